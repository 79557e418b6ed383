// The help rotation between a rotation target and the defender's own man.
#include <gtest/gtest.h>

#include "gameplay/actors/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_rows.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/help_defence.h"
#include "gameplay/behavior/launch_support.h"
#include "gameplay/courteval/defender_slots.h"
#include "gameplay/courteval/guard_spots.h"
#include "gameplay/courteval/help_entries.h"
#include "gameplay/teamai/slot_states.h"
#include "gameplay/courteval/team_control.h"
#include "gameplay/gametype/game_type_rules.h"
#include "tests/support/match_fixture.h"

namespace help_defence_test {

using match_fixture::MATCH_TEST;

// The installed court evaluation: the split spot at a fixed point with the
// flags, done once `split_done`; the switch and the readiness recorded.
float spot_x = 0.0f;
uint32_t spot_flags = 0;
bool split_done = false;
int32_t split_type = 0;
GAME_ACTOR* switched = nullptr;
int32_t switch_forced = -1;
bool ready = false;

class HELP_ROTATE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    CourtEval_ResetDefenderSlots();
    GameType_SetState(GAMETYPE_STATE_LIVE);
    GameTimer_SetRootSeconds(50.0f);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
      if (a->physics) Place(a, -3000.0f - 40.0f * static_cast<float>(i), 400.0f);
    spot_x = 300.0f;
    spot_flags = 0;
    split_done = false;
    split_type = 0;
    switched = nullptr;
    switch_forced = -1;
    ready = false;
    d = Slot(Away(), 1);
    target = Slot(Home(), 2);
    own = Slot(Home(), 1);
    Place(d, 0.0f, 0.0f);
    Place(target, 400.0f, 300.0f);
    Place(own, -200.0f, 300.0f);
    CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)] = own;
    d->controller->user_slot = -1;
    Behavior_ClearStack(d);
    e = Behavior_Push(d, &BEHAVIOR_HELP_ROTATE);
    Behavior_PutFloat(e, 0, 3.4028235e38f);
    Behavior_PutActor(e, BEHAVIOR_HELP_ROTATE_TARGET, target);
    Behavior_PutFloat(e, BEHAVIOR_HELP_ROTATE_END, 50.75f);
    Behavior_PutWord(e, BEHAVIOR_HELP_ROTATE_MODE, 1);
  }
  void TearDown() override {
    CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)] = nullptr;
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    CourtEval_SetSpotServices(nullptr);
    CourtEval_ResetDefenderSlots();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  void Install() {
    COURTEVAL_SPOT_SERVICES s{};
    s.CourtEval_ComputeSplitSpot = [](COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR*, int32_t t) {
      split_type = t;
      spot->point[0] = spot_x;
      spot->point[2] = 0.0f;
      spot->point[3] = 1.0f;
      spot->flags = spot_flags;
      return split_done ? 0 : t;
    };
    s.CourtEval_SwitchAssignment = [](GAME_ACTOR*, GAME_ACTOR* o, int32_t forced) {
      switched = o;
      switch_forced = forced;
    };
    s.CourtEval_IsDefenderReady = [](GAME_ACTOR*) { return ready ? 1 : 0; };
    CourtEval_SetSpotServices(&s);
  }
  const BEHAVIOR_DESC* Frame(float t) {
    GameTimer_SetRootSeconds(t);
    Behavior_RunStack(d);
    return Behavior_GetTop(d) ? Behavior_GetTop(d)->row : nullptr;
  }
  int32_t Mode() { return Behavior_GetWord(e->params, BEHAVIOR_HELP_ROTATE_MODE); }
  GAME_ACTOR* Tracked() { return CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d))->tracked_opponent; }
  GAME_ACTOR* d = nullptr;
  GAME_ACTOR* target = nullptr;
  GAME_ACTOR* own = nullptr;
  BEHAVIOR_ENTRY* e = nullptr;
};

// He runs to the split spot of his mode (flag 0x40: full stick); after the
// end time mode 1 steps to 4; he stops once the split reports done.
TEST_F(HELP_ROTATE_TEST, HeCoversAtTheSplitSpotStepsHisModeAndEndsWhenItIsDone) {
  Install();
  EXPECT_EQ(Frame(50.0f), &BEHAVIOR_HELP_ROTATE);
  EXPECT_EQ(split_type, 1);
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);
  spot_flags = GUARD_SPOT_CLOSE_MODE;
  Frame(50.5f);
  EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(Mode(), 1) << "before the end time";
  Frame(50.8f);
  EXPECT_EQ(Mode(), 4);
  EXPECT_EQ(split_type, 4);
  split_done = true;
  EXPECT_EQ(Frame(50.9f), nullptr);
}

// The target with the ball is taken over at once (forced); in mode 7 his
// own man with the ball is taken back (not forced); mode 6 waits for the
// target's defender to be ready.
TEST_F(HELP_ROTATE_TEST, TheBallDecidesTheSwitchAndModeSixWaitsForReadiness) {
  Install();
  Behavior_PutWord(e, BEHAVIOR_HELP_ROTATE_MODE, 6);
  Frame(51.0f);
  EXPECT_EQ(Mode(), 6) << "not ready";
  ready = true;
  Ball_SetHolder(Ball_GetCurrentBall(), own);
  Frame(51.1f);
  EXPECT_EQ(Mode(), 7) << "ready: the own man is not taken before mode 7";
  EXPECT_EQ(switched, nullptr);
  EXPECT_EQ(Frame(51.2f), nullptr);
  EXPECT_EQ(switched, own);
  EXPECT_EQ(switch_forced, 0);
  EXPECT_EQ(Tracked(), own);

  e = Behavior_Push(d, &BEHAVIOR_HELP_ROTATE);
  Behavior_PutActor(e, BEHAVIOR_HELP_ROTATE_TARGET, target);
  Ball_SetHolder(Ball_GetCurrentBall(), target);
  EXPECT_EQ(Frame(51.3f), nullptr);
  EXPECT_EQ(switched, target);
  EXPECT_EQ(switch_forced, 1);
  EXPECT_EQ(Tracked(), target);
}

// Without court evaluation's split the rotation is done at once and the
// defender stands.
TEST_F(HELP_ROTATE_TEST, WithoutTheSplitEntryTheRotationEndsAtOnce) {
  d->controller->stick_magnitude = 0.8f;
  EXPECT_EQ(Frame(50.0f), nullptr);
  EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 0.0f);
}

// The installed double-team spot at a fixed point, with the spread asked;
// the danger and its spread factor.
int32_t asked_spread = -1;
float threat = 0.0f;

class HELP_ON_BALL_TEST : public MATCH_TEST {
 public:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    CourtEval_ResetDefenderSlots();
    CourtEval_ResetHelpEntries();
    GameType_SetState(GAMETYPE_STATE_LIVE);
    GameTimer_SetRootSeconds(50.0f);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
      if (a->physics) Place(a, -3000.0f - 40.0f * static_cast<float>(i), 400.0f);
    spot_x = 600.0f;
    asked_spread = -1;
    threat = 0.5f;
    d = Slot(Away(), 2);
    target = Slot(Home(), 1);
    own = Slot(Home(), 2);
    Place(d, 0.0f, 0.0f);
    Place(target, 100.0f, 0.0f);
    Place(own, -300.0f, 0.0f);
    CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)] = own;
    CourtEval_GetTeamControl(Away())->primary_help = d;
    COURTEVAL_HELP_ENTRY* h = CourtEval_GetHelpEntry(d);
    h->help_target = target;
    h->help_flag = 1;
    d->controller->user_slot = -1;
    Behavior_ClearStack(d);
    e = Behavior_Push(d, &BEHAVIOR_HELP_ON_BALL);
    Behavior_PutFloat(e, 0, 3.4028235e38f);
    Behavior_PutActor(e, BEHAVIOR_HELP_ON_BALL_TARGET, target);
    Behavior_PutFloat(e, BEHAVIOR_HELP_ON_BALL_FIRST_END, 50.75f);
    Behavior_PutWord(e, BEHAVIOR_HELP_ON_BALL_SPREAD, 10923);
  }
  void TearDown() override {
    TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Away());
    control->assigned_opponents[Actor_GetCourtSlot(d)] = nullptr;
    control->primary_help = nullptr;
    TeamAI_GetHelpRecord()->mode = 0;
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    CourtEval_SetSpotServices(nullptr);
    CourtEval_ResetHelpEntries();
    CourtEval_ResetDefenderSlots();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  void Install() {
    COURTEVAL_SPOT_SERVICES s{};
    s.CourtEval_ComputeDoubleTeamSpot = [](COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR*, GAME_ACTOR*, int32_t spread) {
      asked_spread = spread;
      spot->point[0] = spot_x;
      spot->point[2] = 0.0f;
      spot->point[3] = 1.0f;
      spot->flags = 0;
      return 1;
    };
    s.CourtEval_GetBallHandlerThreat = [](GAME_ACTOR*) { return threat; };
    s.CourtEval_GetHelpSpreadFactor = [](float u) { return 2.0f * u; };
    CourtEval_SetSpotServices(&s);
  }
  const BEHAVIOR_DESC* Frame(float t) {
    GameTimer_SetRootSeconds(t);
    Behavior_RunStack(d);
    return Behavior_GetTop(d) ? Behavior_GetTop(d)->row : nullptr;
  }
  bool Sprinting() { return (d->controller->buttons & 0x1u) != 0; }
  GAME_ACTOR* d = nullptr;
  GAME_ACTOR* target = nullptr;
  GAME_ACTOR* own = nullptr;
  BEHAVIOR_ENTRY* e = nullptr;
};

// The spread is the pushed angle scaled by the danger's factor; far from
// the spot he sprints, and lets go once the target is nearly as far from
// it (0.85 of the target's distance); the first approach hurries from
// 91.44 cm on.
TEST_F(HELP_ON_BALL_TEST, HeSprintsToTheDoubleTeamSpotAtTheScaledSpread) {
  Install();
  Place(target, 900.0f, 0.0f);
  EXPECT_EQ(Frame(50.0f), &BEHAVIOR_HELP_ON_BALL);
  EXPECT_EQ(asked_spread, 10923);
  EXPECT_TRUE(Sprinting()) << "600 from the spot, the target 300";
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);
  Place(target, 1400.0f, 0.0f);
  Frame(50.1f);
  EXPECT_FALSE(Sprinting()) << "0.85 x 800 is past his 600";

  threat = 0.25f;
  Place(target, 900.0f, 0.0f);
  Place(d, 450.0f, 0.0f);
  Frame(50.2f);
  EXPECT_EQ(asked_spread, 5461);
  EXPECT_FALSE(Sprinting()) << "150 from the spot: no hurry";
  Behavior_PutWord(e, BEHAVIOR_HELP_ON_BALL_FIRST_APPROACH, 1);
  Place(target, 700.0f, 0.0f);
  Frame(50.3f);
  EXPECT_TRUE(Sprinting()) << "the first approach hurries beyond 91.44";
  Place(target, 2000.0f, 0.0f);
  Frame(50.4f);
  EXPECT_EQ(Behavior_GetWord(e->params, BEHAVIOR_HELP_ON_BALL_FIRST_APPROACH), 0);
}

// After the first phase the help ends when the help entry, the primary
// role or the man changed, and when far he stands behind the target's
// facing; before it, none of that is asked.
TEST_F(HELP_ON_BALL_TEST, AfterItsFirstPhaseTheHelpEndsWhenItsRoleIsGone) {
  Install();
  struct CASE {
    const char* what;
    void (*change)(HELP_ON_BALL_TEST*);
    bool ends;
  };
  const CASE cases[] = {
      {"all holds", [](HELP_ON_BALL_TEST*) {}, false},
      {"not the primary helper",
       [](HELP_ON_BALL_TEST*) { CourtEval_GetTeamControl(Away())->primary_help = nullptr; }, true},
      {"the entry names another", [](HELP_ON_BALL_TEST* t) { CourtEval_GetHelpEntry(t->d)->help_target = t->own; },
       true},
      {"the target is his man",
       [](HELP_ON_BALL_TEST* t) { CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(t->d)] = t->target; },
       true},
      {"far and behind the target",
       [](HELP_ON_BALL_TEST* t) {
         t->Place(t->target, 0.0f, 0.0f);
         t->Place(t->d, 0.0f, -300.0f);
         t->target->anim_player->sin_heading = 0.0f;
         t->target->anim_player->cos_heading = 1.0f;
       },
       true},
      {"far but in front of the target",
       [](HELP_ON_BALL_TEST* t) {
         t->Place(t->target, 0.0f, 0.0f);
         t->Place(t->d, 0.0f, 300.0f);
         t->target->anim_player->sin_heading = 0.0f;
         t->target->anim_player->cos_heading = 1.0f;
       },
       false},
  };
  for (const CASE& k : cases) {
    TearDown();
    SetUp();
    Install();
    k.change(this);
    EXPECT_EQ(Frame(50.7f), &BEHAVIOR_HELP_ON_BALL) << k.what << ": the first phase";
    EXPECT_EQ(Frame(50.8f) == nullptr, k.ends) << k.what;
  }
}

// Outside live play and in a double team it ends; without court
// evaluation's spot the helper stands.
TEST_F(HELP_ON_BALL_TEST, WithoutASpotHeStandsAndOutsideLivePlayItEnds) {
  d->controller->stick_magnitude = 0.8f;
  EXPECT_EQ(Frame(50.0f), &BEHAVIOR_HELP_ON_BALL);
  EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 0.0f);
  TeamAI_GetHelpRecord()->mode = 3;
  EXPECT_EQ(Frame(50.1f), nullptr);
  TeamAI_GetHelpRecord()->mode = 0;
  Behavior_Push(d, &BEHAVIOR_HELP_ON_BALL);
  Behavior_PutActor(Behavior_GetTop(d), BEHAVIOR_HELP_ON_BALL_TARGET, target);
  GameType_SetState(8);
  EXPECT_EQ(Frame(50.2f), nullptr);
}

}  // namespace help_defence_test
