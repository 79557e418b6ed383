#include "gameplay/behavior/decisions/route_wait_rows.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "engine/memory/window.h"
#include "gameplay/actors/offence/pass_evaluation.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/possession/possession_record.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/behavior/options/option_seams.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/multianim/passes/pass_flow.h"
#include "gameplay/courteval/offence/passer_follow_up.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace route_wait_rows_test {

using match_fixture::MATCH_TEST;

// Whether a pass fits the two players, and how often that was asked.
int32_t g_fit = 1;
int32_t g_fit_calls = 0;
int32_t g_post = 0;
int32_t g_play_call_ends = 0;

class ROUTE_WAIT_ROWS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_fit = 1;
    g_fit_calls = 0;
    g_post = g_play_call_ends = 0;
    MULTIANIM_PASS_CHECKS checks{};
    checks.can_pass_to = [](GAME_ACTOR*, GAME_ACTOR*) {
      ++g_fit_calls;
      return g_fit;
    };
    MultiAnim_SetPassChecks(&checks);
    BEHAVIOR_ROUTE_WAIT_SERVICES s{};
    s.is_post_player = [](GAME_ACTOR*) { return g_post; };
    s.MultiAnim_EndPlayCall = [](GAME_ACTOR*) { ++g_play_call_ends; };
    Behavior_SetRouteWaitServices(&s);
    // The drill override without its quick flag: the team AI's quick
    // decision takes nothing, so the rows run on their own clocks.
    GameMode_SetOverrideEnabled(1);
    StageHomePass();
    holder_ = Slot(Home(), 1);
    receiver_ = Slot(Home(), 2);
    items_ = static_cast<uint32_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(items_, nullptr);
  }
  void TearDown() override {
    Behavior_SetRouteWaitServices(nullptr);
    MultiAnim_SetPassChecks(nullptr);
    GameMode_SetOverrideEnabled(0);
    CourtEval_ClearDrillFlags(0x100u);
    Behavior_SetOptionSeams(nullptr);
    CourtEval_ResetPossessionRecord();
    Rules_ResetState();  // the rules' words this test set
    Window_FreePages(items_, KZWINDOW_GRANULE);
    MATCH_TEST::TearDown();
  }
  void At(float t) { GameTimer_SetRootSeconds(t); }
  // The world that makes the pass evaluation answer so: no pass fitting, a
  // defender in the lane (open but scored below the threshold) or the
  // defence far away (pass now). A receiver away from his spot is covered
  // while the lane is checked.
  void Answer(int32_t answer) {
    g_fit = answer != ACTOR_PASS_NONE;
    if (answer == ACTOR_PASS_OPEN_BELOW)
      Place(Slot(Away(), 2), 200.0f, 600.0f);
    else
      Place(Slot(Away(), 2), -550.0f, -1000.0f);
  }
  // One frame of the holder's stack; 1 when it asked for the pass.
  int32_t Run() {
    holder_->controller->move_arg = 0;
    Behavior_RunStack(holder_);
    return holder_->controller->move_arg == Actor_GetCourtSlot(receiver_) ? 1 : 0;
  }
  BEHAVIOR_PASS_RECEIVER_ENTRY Entry() const {
    BEHAVIOR_PASS_RECEIVER_ENTRY e{};
    e.spot[0] = 400.0f, e.spot[2] = 900.0f, e.spot[3] = 1.0f;
    e.receiver = receiver_;
    return e;
  }
  // One item: the point (x, z) in the item's signed 12-bit fields.
  BEHAVIOR_PACKED_ROUTE Route(int32_t x, int32_t z) {
    items_[0] = (static_cast<uint32_t>(x) & 0xfffu) << 8 | (static_cast<uint32_t>(z) & 0xfffu) << 20;
    BEHAVIOR_PACKED_ROUTE r{};
    r.items = items_;
    r.count = 1;
    r.scale[0] = r.scale[1] = 2.0f;
    return r;
  }
  bool OnTop(const BEHAVIOR_DESC* row) { return Behavior_IsTopRow(holder_, row) != 0; }
  GAME_ACTOR* holder_ = nullptr;
  GAME_ACTOR* receiver_ = nullptr;
  uint32_t* items_ = nullptr;
};

TEST_F(ROUTE_WAIT_ROWS_TEST, ACoveredReceiverIsGivenUpAfterTwoSecondsStillNearHisSpotElseSeven) {
  struct Case {
    const char* what;
    float still;
    float x;
    float give_up;
  };
  // 150 cm off his spot he is near it (175) but outside the lane's 100.
  const Case cases[] = {
      {"still near his spot", 0.5f, 550.0f, 2.0f},
      {"still 200 cm away", 0.5f, 600.0f, 7.0f},
      {"moving near his spot", 0.2f, 550.0f, 7.0f},
  };
  for (const bool single : {false, true}) {
    for (const Case& c : cases) {
      Behavior_ClearStack(holder_);
      At(100.0f);
      Place(receiver_, c.x, 900.0f);
      receiver_->anim_state->stand_still_time = c.still;
      const BEHAVIOR_PASS_RECEIVER_ENTRY e = Entry();
      if (single)
        ASSERT_NE(Behavior_PushPassOrDribble(holder_, receiver_, e.spot, nullptr), nullptr);
      else
        ASSERT_NE(Behavior_PushPassToTargets(holder_, &e, 1, 0), nullptr);
      Answer(ACTOR_PASS_NOW);
      EXPECT_EQ(Run(), 0) << "first seen covered at 100: " << c.what;
      At(100.0f + c.give_up - 0.05f);
      EXPECT_EQ(Run(), 0) << c.what << (single ? " (single)" : "");
      At(100.0f + c.give_up + 0.05f);
      EXPECT_EQ(Run(), 1) << "the lane no longer checked: " << c.what << (single ? " (single)" : "");
    }
  }
}

TEST_F(ROUTE_WAIT_ROWS_TEST, EitherPassWaitOnTopCountsAsAPassOnTopAndNothingElseDoes) {
  Behavior_ClearStack(holder_);
  EXPECT_EQ(Behavior_IsPassOnTop(holder_), 0) << "empty stack";
  EXPECT_EQ(Behavior_IsPassOnTop(nullptr), 0);
  const BEHAVIOR_PASS_RECEIVER_ENTRY e = Entry();
  ASSERT_NE(Behavior_PushPassToTargets(holder_, &e, 1, 0), nullptr);
  EXPECT_EQ(Behavior_IsPassOnTop(holder_), 1) << "the wait for listed receivers";
  ASSERT_NE(Behavior_Push(holder_, &BEHAVIOR_RUN_ROUTE), nullptr);
  EXPECT_EQ(Behavior_IsPassOnTop(holder_), 0) << "a route run above it";
  Behavior_ClearStack(holder_);
  ASSERT_NE(Behavior_PushPassOrDribble(holder_, receiver_, e.spot, nullptr), nullptr);
  EXPECT_EQ(Behavior_IsPassOnTop(holder_), 1) << "the wait for one receiver";
}

TEST_F(ROUTE_WAIT_ROWS_TEST, GivingUpEarlyTakesHalfASecondForTheComputerAndTwoForAUser) {
  struct Case {
    int32_t user_slot;
    uint32_t assist;
    float limit;
  };
  for (const Case& c : {Case{-1, 0u, 0.5f}, Case{0, 0u, 2.0f}, Case{0, 0x100000u, 0.5f}}) {
    Behavior_ClearStack(holder_);
    holder_->controller->user_slot = c.user_slot;
    holder_->controller->assist_flags = c.assist;
    At(100.0f);
    const BEHAVIOR_PASS_RECEIVER_ENTRY e = Entry();
    Behavior_PushPassToTargets(holder_, &e, 1, 1);
    Answer(ACTOR_PASS_OPEN_BELOW);
    g_play_call_ends = 0;
    Behavior_RunStack(holder_);
    At(100.0f + c.limit - 0.05f);
    Behavior_RunStack(holder_);
    EXPECT_TRUE(OnTop(&BEHAVIOR_WAIT_PASS_OPTIONS)) << c.user_slot << " " << c.assist;
    At(100.0f + c.limit + 0.05f);
    Behavior_RunStack(holder_);
    EXPECT_FALSE(OnTop(&BEHAVIOR_WAIT_PASS_OPTIONS)) << c.user_slot << " " << c.assist;
    EXPECT_EQ(g_play_call_ends, 1);
  }
  holder_->controller->user_slot = -1;
  holder_->controller->assist_flags = 0;
}

TEST_F(ROUTE_WAIT_ROWS_TEST, TheOptionsWaitEndsThePlayThreeSecondsAfterAnOpenReceiverFourForAPostPlayer) {
  struct Case {
    int32_t post;
    int32_t state;
    float end;  // 0: never
  };
  for (const Case& c : {Case{0, GAME_STATE_LIVE, 3.0f}, Case{1, GAME_STATE_LIVE, 4.0f},
                        Case{0, GAME_STATE_DEAD_BALL, 0.0f}}) {
    Behavior_ClearStack(holder_);
    GameType_SetState(c.state);
    Rules_GetState()->inbound_count = 1;
    g_post = c.post;
    At(100.0f);
    const BEHAVIOR_PASS_RECEIVER_ENTRY e = Entry();
    Behavior_PushPassToTargets(holder_, &e, 1, 0);
    Answer(ACTOR_PASS_OPEN_BELOW);
    Behavior_RunStack(holder_);
    const float end = c.end > 0.0f ? c.end : 20.0f;
    At(100.0f + end - 0.05f);
    Behavior_RunStack(holder_);
    EXPECT_TRUE(OnTop(&BEHAVIOR_WAIT_PASS_OPTIONS)) << c.post << "/" << c.state;
    At(100.0f + end + 0.05f);
    Behavior_RunStack(holder_);
    EXPECT_EQ(OnTop(&BEHAVIOR_WAIT_PASS_OPTIONS), c.end == 0.0f) << c.post << "/" << c.state;
    EXPECT_EQ(CourtEval_GetPossessionRecord()->pass_wait, 1);
  }
  Rules_GetState()->inbound_count = 0;
}

// At a throw-in the wait asks its team's running play kind (the late-game
// plan code) while the coach record holds a packed play word, which is no
// record to read a kind through: the wait runs and passes to the open
// receiver with or without a plan.
TEST_F(ROUTE_WAIT_ROWS_TEST, AThrowInWaitWithAPackedPlayWordReadsThePlanCode) {
  const ACTOR_LATE_PLAN_ENTRY plan{4, 1.0f};
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Rules_GetState()->inbound_count = 1;
  for (const ACTOR_LATE_PLAN_ENTRY* p : {static_cast<const ACTOR_LATE_PLAN_ENTRY*>(nullptr), &plan}) {
    Behavior_ClearStack(holder_);
    Home()->control->play = 0x11u | (2u << 20);  // a row play, receiver slot 2
    Home()->control->late_game_plan_entry = p;
    EXPECT_EQ(Actor_GetTeamPlayRecordWord(Home()), p ? 4 : 0);
    At(100.0f);
    const BEHAVIOR_PASS_RECEIVER_ENTRY e = Entry();
    Behavior_PushPassToTargets(holder_, &e, 1, 0);
    Answer(ACTOR_PASS_NOW);
    EXPECT_EQ(Run(), 1) << (p ? "plan code 4" : "no plan");
  }
  Home()->control->play = 0;
  Home()->control->late_game_plan_entry = nullptr;
  Rules_GetState()->inbound_count = 0;
}

TEST_F(ROUTE_WAIT_ROWS_TEST, AnOpenReceiverGetsThePassAndACoveredOneStopsTheWalk) {
  BEHAVIOR_PASS_RECEIVER_ENTRY e[2] = {Entry(), Entry()};
  e[1].receiver = Slot(Home(), 3);
  Behavior_PushPassToTargets(holder_, e, 2, 0);
  Answer(ACTOR_PASS_NOW);
  Behavior_RunStack(holder_);
  EXPECT_EQ(holder_->controller->move_arg, 2) << "the pass goes to the first receiver's slot";
  EXPECT_TRUE(OnTop(&BEHAVIOR_WAIT_PASS_OPTIONS));
  // A holder who lost the ball pops the wait.
  Ball_AttachToActor(Ball_GetCurrentBall(), receiver_);
  Behavior_RunStack(holder_);
  EXPECT_FALSE(OnTop(&BEHAVIOR_WAIT_PASS_OPTIONS));
}

// No pass fitting stops the walk and the wait goes on; a receiver just
// refused a pass ends it: the options wait ends the play, the receiver
// wait gives way to its route.
TEST_F(ROUTE_WAIT_ROWS_TEST, AReceiverRefusedAPassEndsEitherWait) {
  const BEHAVIOR_PASS_RECEIVER_ENTRY e = Entry();
  const BEHAVIOR_PACKED_ROUTE route = Route(-100, 300);
  Behavior_PushPassToTargets(holder_, &e, 1, 0);
  Answer(ACTOR_PASS_NONE);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(OnTop(&BEHAVIOR_WAIT_PASS_OPTIONS)) << "no pass now, no refusal";
  MultiAnim_MarkPassRefused(receiver_);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(OnTop(&BEHAVIOR_WAIT_PASS_OPTIONS));
  Behavior_ClearStack(holder_);
  Behavior_PushPassOrDribble(holder_, receiver_, e.spot, &route);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(OnTop(&BEHAVIOR_RUN_ROUTE));
  EXPECT_EQ(holder_->behavior_stack->count, 1) << "the wait is gone";
}

// The whole way with the built pass checks: the wait asks for the pass,
// the receiver stands past the end line when the pass request state is
// entered, the ball code's choice refuses him, and the next frame of the
// wait ends it instead of asking again.
TEST_F(ROUTE_WAIT_ROWS_TEST, ARequestRefusedPastTheEndLineEndsTheWaitOnTheNextFrame) {
  MultiAnim_SetPassChecks(nullptr);
  const BEHAVIOR_PASS_RECEIVER_ENTRY e = Entry();
  Behavior_PushPassToTargets(holder_, &e, 1, 0);
  Answer(ACTOR_PASS_NOW);
  ASSERT_EQ(Run(), 1);
  Place(receiver_, 400.0f, -1646.0f);
  CourtEval_HandlePassRequest(holder_);
  EXPECT_EQ(receiver_->anim_state->pass_refused, 1);
  EXPECT_EQ(Run(), 0) << "no second request";
  EXPECT_FALSE(OnTop(&BEHAVIOR_WAIT_PASS_OPTIONS));
}

TEST_F(ROUTE_WAIT_ROWS_TEST, ASingleReceiverWaitTurnsIntoItsRouteOneSecondAfterHeIsSeenOpen) {
  const BEHAVIOR_PASS_RECEIVER_ENTRY e = Entry();
  const BEHAVIOR_PACKED_ROUTE route = Route(-100, 300);
  Behavior_PushPassOrDribble(holder_, receiver_, e.spot, &route);
  Answer(ACTOR_PASS_OPEN_BELOW);
  Behavior_RunStack(holder_);
  At(100.95f);
  Behavior_RunStack(holder_);
  EXPECT_TRUE(OnTop(&BEHAVIOR_WAIT_PASS_RECEIVER));
  At(101.05f);
  Behavior_RunStack(holder_);
  ASSERT_TRUE(OnTop(&BEHAVIOR_RUN_ROUTE));
  const auto* p = Behavior_GetParams<BEHAVIOR_RUN_ROUTE_PARAMS>(Behavior_GetTop(holder_));
  EXPECT_EQ(p->route.count, 1);
  EXPECT_FLOAT_EQ(p->end_point[0], -200.0f);
  EXPECT_FLOAT_EQ(p->end_point[2], 600.0f);
  EXPECT_EQ(holder_->behavior_stack->count, 1) << "the wait is gone";
  // In game state 8 the receiver wait is not run at all.
  Behavior_ClearStack(holder_);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Behavior_PushPassOrDribble(holder_, receiver_, e.spot, &route);
  Behavior_RunStack(holder_);
  EXPECT_FALSE(OnTop(&BEHAVIOR_WAIT_PASS_RECEIVER));
}

TEST_F(ROUTE_WAIT_ROWS_TEST, EveryRowGivesTheFrameToAQuickDecisionThatActs) {
  // The quick flag lets the quick decision act, through the holder's quick
  // pass.
  CourtEval_SetDrillFlags(0x100u);
  BEHAVIOR_OPTION_SEAMS quick{};
  quick.Actor_TryQuickPass = [](GAME_ACTOR*, int32_t) { return 1; };
  Behavior_SetOptionSeams(&quick);
  const BEHAVIOR_PASS_RECEIVER_ENTRY e = Entry();
  const BEHAVIOR_PACKED_ROUTE route = Route(10, 10);
  EXPECT_EQ(CourtEval_StepWaitPassOptions(holder_, Behavior_EntryParams(Behavior_PushPassToTargets(holder_, &e, 1, 0))),
            BEHAVIOR_RUN_AGAIN);
  EXPECT_EQ(CourtEval_StepWaitPassReceiver(holder_,
                                           Behavior_EntryParams(Behavior_PushPassOrDribble(holder_, receiver_, e.spot, &route))),
            BEHAVIOR_RUN_AGAIN);
  Ball_AttachToActor(Ball_GetCurrentBall(), receiver_);  // a runner with the ball
  EXPECT_EQ(CourtEval_StepRunRoute(receiver_, Behavior_EntryParams(Behavior_PushRunRoute(receiver_, &route))),
            BEHAVIOR_RUN_AGAIN);
  EXPECT_EQ(CourtEval_StepRunRouteChoice(receiver_, Behavior_EntryParams(Behavior_PushRunRouteChoice(receiver_, &route, 1))),
            BEHAVIOR_RUN_AGAIN);
  EXPECT_EQ(g_fit_calls, 0) << "nothing was evaluated";
}

TEST_F(ROUTE_WAIT_ROWS_TEST, BadRouteAndReceiverCountsReadNothingPastTheirItems) {
  BEHAVIOR_PACKED_ROUTE route = Route(50, 50);
  route.count = BEHAVIOR_ROUTE_MAX_ITEMS + 1;
  float end[4];
  Behavior_GetRouteEndPoint(&route, end);
  EXPECT_EQ(end[0], 0.0f);
  EXPECT_EQ(end[2], 0.0f);
  route.count = 0;
  Behavior_GetRouteEndPoint(&route, end);
  EXPECT_EQ(end[0], 0.0f);
  ASSERT_NE(Behavior_PushRunRoute(receiver_, &route), nullptr);
  Behavior_RunStack(receiver_);
  EXPECT_FALSE(Behavior_IsTopRow(receiver_, &BEHAVIOR_RUN_ROUTE)) << "a route without items counts as arrived";
  const BEHAVIOR_PASS_RECEIVER_ENTRY e = Entry();
  for (const int32_t count : {-1, 5, 1000}) {
    BEHAVIOR_ENTRY* entry = Behavior_PushPassToTargets(holder_, &e, count, 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Behavior_GetParams<BEHAVIOR_WAIT_PASS_OPTIONS_PARAMS>(entry)->count, 0) << count;
    Behavior_ClearStack(holder_);
  }
  EXPECT_EQ(Behavior_PushRunRouteChoice(receiver_, &route, 0), nullptr);
  EXPECT_EQ(Behavior_PushRunRouteChoice(receiver_, &route, 5), nullptr);
}

}  // namespace route_wait_rows_test
