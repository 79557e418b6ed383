#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace behavior_game_order_test {

using match_fixture::MATCH_TEST;

std::vector<std::string> heard;
void HearStep(const char* name) { heard.emplace_back(name); }
void HearControl(const GAME_ACTOR* a, const char* step) {
  heard.push_back(std::string(a->kind == ACTOR_KIND_PLAYER ? "p" : "o") + std::to_string(a->id) + " " + step);
}
void HearHook(ACTOR_CONTROLLER* c, int32_t move) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller == c) heard.push_back("p" + std::to_string(a->id) + " hook " + std::to_string(move));
}

// Writes stick 0.7 at angle 0x1000 every run, and requests the move of
// word 0 when it is set.
int32_t Drive(GAME_ACTOR* a, void* params) {
  a->controller->stick_magnitude = 0.7f;
  a->controller->stick_angle = 0x1000;
  if (const int32_t move = Behavior_GetWord(params, 0)) Behavior_WriteRequestedMove(a->controller, move);
  return BEHAVIOR_STAY;
}
const BEHAVIOR_DESC kDrive = {&Drive, nullptr, 0, &kDrive};

TEST(BehaviorGameStart, RunsItsStepsInOrder) {
  heard.clear();
  Behavior_SetStartTrace(&HearStep);
  Behavior_StartGame();
  Behavior_SetStartTrace(nullptr);
  const std::vector<std::string> expected = {
      "Behavior_StartModule3",          "Behavior_ClearStackPool",  "Behavior_AttachStacks",
      "Behavior_ResetTrackedEvents",    "Behavior_RunHookByIndex",  "Behavior_RunSideHookByIndex",
      "Behavior_RestartSidelineActors", "Behavior_RunStartHookAll", "Behavior_RunCrowdStart",
      "GameType_RunStartHooks",         "module counters",          "Behavior_StartModule1",
      "module scratch records",         "module globals",           "Behavior_StartModule2",
      "Behavior_PrefetchTwoAnims"};
  EXPECT_EQ(heard, expected);
}

class CONTROL_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetState(GAME_STATE_LIVE);
    heard.clear();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->on_move_changed = &HearHook;
  }
  void TearDown() override {
    Behavior_SetControlTrace(nullptr);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) *a->controller = ACTOR_CONTROLLER{};
    MATCH_TEST::TearDown();
  }
  std::string Name(const GAME_ACTOR* a) { return "p" + std::to_string(a->id); }
};

TEST_F(CONTROL_TEST, OnePassInATenPlayerMatch) {
  // Home slot 1 a human, home slot 2 assisted with the keep-move bit; every
  // other player a computer.
  GAME_ACTOR* human = Slot(Home(), 1);
  GAME_ACTOR* assisted = Slot(Home(), 2);
  human->controller->user_slot = 0;
  assisted->controller->user_slot = 1;
  assisted->controller->assist_flags = BEHAVIOR_ASSIST_KEEP_MOVE;
  Behavior_SetControlTrace(&HearControl);
  Actor_UpdateAllControl(-1);

  std::vector<std::string> expected;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const std::string n = Name(p);
    if (p == human) {
      // His stack gathers loose balls (flag bit 0 from the attach).
      expected.push_back(n + " human");
      expected.push_back(n + " gather");
      continue;
    }
    for (const char* step : {" restore", " hook 0", " run"}) expected.push_back(n + step);
    if (p == assisted) {
      expected.push_back(n + " keep move");
      expected.push_back(n + " hook 0");
    }
  }
  std::vector<std::string> players(heard.begin(), heard.begin() + static_cast<long>(expected.size()));
  EXPECT_EQ(players, expected);
  int32_t others = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) others += a->kind != ACTOR_KIND_PLAYER;
  ASSERT_EQ(heard.size(), expected.size() + static_cast<size_t>(others));
  for (size_t i = expected.size(); i < heard.size(); ++i) EXPECT_EQ(heard[i].substr(0, 1), "o") << heard[i];

  // Live play, home on offence: every computer player got his default row.
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p == human) {
      EXPECT_EQ(p->behavior_stack->count, 0);
      continue;
    }
    const BEHAVIOR_DESC* row = Behavior_GetTop(p)->row;
    EXPECT_EQ(row, p->team == Home() ? &Behavior_SpotThenMove54 : &BEHAVIOR_GUARD_MAN) << Name(p);
  }
}

TEST_F(CONTROL_TEST, WhoKeepsHisMoveAndWhatTheRestoreKeeps) {
  GAME_ACTOR* a = Slot(Home(), 3);
  BEHAVIOR_ENTRY* drive = Behavior_Push(a, &kDrive);
  struct CASE {
    const char* name;
    int32_t user;
    uint32_t assist;
    int32_t requested;  // by the stack
    int32_t move_before;
    int32_t move_after;
    bool restored;
  };
  const CASE cases[] = {
      {"computer: a move lasts one frame", -1, 0, 0, 12, 0, true},
      {"computer: the stack's move", -1, 0, 33, 12, 33, true},
      {"assisted, move 124 with bit 17", 0, BEHAVIOR_ASSIST_KEEP_MOVE_100_124, 0, 124, 124, false},
      {"assisted, move 110 with bit 17", 0, BEHAVIOR_ASSIST_KEEP_MOVE_100_124, 0, 110, 0, true},
      {"assisted, move 107", 0, 1u << 3, 0, 107, 107, false},
      {"assisted, bit 20 puts the move back", 0, BEHAVIOR_ASSIST_KEEP_MOVE, 33, 12, 0, true},
      {"assisted, bit 20 over a kept move", 0, BEHAVIOR_ASSIST_KEEP_MOVE | BEHAVIOR_ASSIST_KEEP_MOVE_100_124, 33, 124,
       124, false},
  };
  for (const CASE& c : cases) {
    Behavior_SetWord(drive->params, 0, c.requested);
    ACTOR_CONTROLLER* ctl = a->controller;
    ctl->user_slot = c.user;
    ctl->assist_flags = c.assist;
    ctl->requested_move = c.move_before;
    ctl->buttons = BEHAVIOR_LIVE_BUTTONS | 0x3u;
    ctl->stick_magnitude = 0.1f;
    *a->behavior_stack->saved_control = BEHAVIOR_SAVED_CONTROL{0.3f, 0x800, 0x10u, 99, 0, 0};
    Actor_UpdateControllers(-1);
    EXPECT_EQ(ctl->requested_move, c.move_after) << c.name;
    EXPECT_EQ(ctl->buttons, c.restored ? 0x10u | BEHAVIOR_LIVE_BUTTONS : BEHAVIOR_LIVE_BUTTONS | 0x3u) << c.name;
    EXPECT_FLOAT_EQ(ctl->stick_magnitude, 0.7f) << c.name << ": the stack ran";
  }
}

TEST_F(CONTROL_TEST, TheStackHoldKeepsTheRestoredState) {
  GAME_ACTOR* a = Slot(Away(), 2);
  Behavior_Push(a, &kDrive);
  *a->behavior_stack->saved_control = BEHAVIOR_SAVED_CONTROL{0.3f, 0x800, 0x10u, 0, 5, 0};
  a->flags |= ACTOR_FLAG_SKIP;
  Actor_UpdateControllers(-1);
  EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.3f);
  EXPECT_EQ(a->controller->stick_angle, 0x800);
  EXPECT_EQ(a->controller->move_arg, 5);
  EXPECT_EQ(a->controller->requested_move, 0);
  a->flags &= ~ACTOR_FLAG_SKIP;
}

TEST_F(CONTROL_TEST, TheNearestToTheBallGathersUnlessTwoASide) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 7;
  ball->position[0] = 0.0f;
  ball->position[2] = 0.0f;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Place(a, 1000.0f, 1000.0f);
  GAME_ACTOR* near = Slot(Home(), 1);
  GAME_ACTOR* far = Slot(Home(), 2);
  Place(near, 50.0f, 0.0f);
  Place(far, 400.0f, 0.0f);
  for (GAME_ACTOR* h : {near, far}) {
    h->controller->user_slot = h == near ? 0 : 1;
    h->behavior_stack->flags |= BEHAVIOR_STACK_FLAG0;
  }
  Behavior_SetControlTrace(&HearControl);
  for (uint32_t per_side : {5u, 2u}) {
    GameType_SetRuleWord(4, per_side);
    heard.clear();
    Actor_UpdateControllers(-1);
    int32_t gathers = 0;
    for (const std::string& s : heard) gathers += s.find("gather") != std::string::npos;
    EXPECT_EQ(gathers, per_side == 5 ? 1 : 2) << per_side;
  }
}

TEST_F(CONTROL_TEST, LiveDefenceTakesOverAfterOneSecond) {
  GAME_ACTOR* d = Slot(Away(), 1);
  GAME_ACTOR* o = Slot(Home(), 1);
  for (GAME_ACTOR* a : {d, o}) a->controller->assist_flags = BEHAVIOR_ASSIST_BIT6;
  Actor_UpdateControllers(-1);
  EXPECT_EQ(o->controller->assist_flags & BEHAVIOR_ASSIST_BIT6, 0u) << "offence from the first frame";
  EXPECT_NE(d->controller->assist_flags & BEHAVIOR_ASSIST_BIT6, 0u);
  GameTimer_StepRoot(1.5f);
  game_type_fixture::AddStateTime(1.5f);
  Actor_UpdateControllers(-1);
  EXPECT_EQ(d->controller->assist_flags & BEHAVIOR_ASSIST_BIT6, 0u) << "defence once the state lasted 1 s";
}

// A match started in the game start's own order with the default clip set
// loaded, stepped frame by frame.
class BENCH_FRAME_TEST : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Player_StartGame(1);
  }
  static float Time(const GAME_ACTOR* a) { return a->anim_player->layer_a->time; }
};

TEST_F(BENCH_FRAME_TEST, ActiveBenchActorsPlayOnAndSkippedOnesOnlyWhenTheyStillAnimate) {
  GAME_ACTOR* active = Home()->first_bench;
  ASSERT_NE(active, nullptr);
  GAME_ACTOR* skipped = Actor_GetNextOfKind(active);
  GAME_ACTOR* animating = Actor_GetNextOfKind(skipped);
  ASSERT_NE(animating, nullptr);
  for (GAME_ACTOR* a : {active, skipped, animating}) {
    ASSERT_NE(a->anim_player, nullptr);
    ASSERT_NE(a->anim_player->layer_a->clip, nullptr) << "the bench plays its default clip";
  }
  // The first frame starts the bench clips; count from there.
  Player_StepGameFrame(1.0f / 60.0f);
  skipped->flags |= ACTOR_FLAG_SKIP;
  animating->flags |= ACTOR_FLAG_SKIP | ACTOR_FLAG_BENCH_ANIMATES;
  const float t_active = Time(active), t_skipped = Time(skipped), t_animating = Time(animating);
  for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_GT(Time(active), t_active);
  EXPECT_EQ(Time(skipped), t_skipped);
  EXPECT_GT(Time(animating), t_animating);
}

}  // namespace behavior_game_order_test
