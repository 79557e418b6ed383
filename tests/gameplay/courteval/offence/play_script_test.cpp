#include "gameplay/courteval/offence/play_script.h"

#include <gtest/gtest.h>

#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/behavior/options/option_seams.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "tests/support/match_fixture.h"

namespace play_script_test {

using match_fixture::MATCH_TEST;

int32_t g_moves = 0;
int32_t g_starts = 0;
int32_t g_end_checks = 0;
int32_t g_passes = 0;

class PLAY_SCRIPT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    CourtEval_ResetScripts();
    g_moves = g_starts = g_end_checks = g_passes = 0;
    COURTEVAL_SCRIPT_SERVICES s{};
    s.Ball_MoveScriptActor = [](COURTEVAL_PLAY_SCRIPT*, TEAM_GAME_RECORD*) { return ++g_moves, 1; };
    s.Rules_StartScriptStep = [](COURTEVAL_PLAY_SCRIPT*) { return ++g_starts, 1; };
    s.Rules_CheckScriptEnd = [](TEAM_GAME_RECORD*, COURTEVAL_PLAY_SCRIPT*) { return ++g_end_checks, 0; };
    CourtEval_SetScriptServices(&s);
    // The drill override without its quick flag: the team AI's quick
    // decision takes nothing, so the rows run on their own clocks.
    GameMode_SetOverrideEnabled(1);
    GameType_SetState(GAME_STATE_LIVE);
    GameType_SetRuleWord(4, 5);
    GameTimer_SetRootSeconds(100.0f);
    holder_ = Slot(Home(), 1);
    Place(holder_, 0.0f, 900.0f);
    Ball_AttachToActor(Ball_GetCurrentBall(), holder_);
  }
  void TearDown() override {
    CourtEval_SetScriptServices(nullptr);
    GameMode_SetOverrideEnabled(0);
    CourtEval_ClearDrillFlags(0x100u);
    Behavior_SetOptionSeams(nullptr);
    CourtEval_ResetScripts();
    Rules_ResetState();  // the clocks this test set
    MATCH_TEST::TearDown();
  }
  static COURTEVAL_SCRIPT_MACHINE* Machine() { return &CourtEval_GetScriptRecord(0)->machine; }
  GAME_ACTOR* holder_ = nullptr;
};

TEST_F(PLAY_SCRIPT_TEST, TheShotClockBandCountsEachChangeOnce) {
  struct Case {
    float clock;
    int32_t band;
    int32_t changes[3];
  };
  // The record starts in band 0; 20 s is band 2, 16 s band 1, 8 s band 0.
  const Case cases[] = {
      {20.0f, 2, {0, 0, 1}}, {16.0f, 1, {0, 1, 1}}, {12.0f, 1, {0, 1, 1}},
      {8.0f, 0, {1, 1, 1}},  {8.0f, 0, {1, 1, 1}},  {3.0f, 0, {1, 1, 1}},
  };
  COURTEVAL_SCRIPT_RECORD* r = CourtEval_GetScriptRecord(0);
  for (const Case& c : cases) {
    match_fixture::SetClock(2, c.clock);
    CourtEval_StepScriptMachine(Home());
    EXPECT_EQ(r->band, c.band) << c.clock;
    for (int32_t b = 0; b < 3; ++b) EXPECT_EQ(r->band_changes[b], c.changes[b]) << c.clock << " band " << b;
  }
}

TEST_F(PLAY_SCRIPT_TEST, AShotOrLooseBallRestartsTheMachineInStateFour) {
  for (const int32_t ball_state : {3, 7}) {
    Ball_ReleaseFromHolder(Ball_GetCurrentBall(), ball_state);
    COURTEVAL_SCRIPT_MACHINE* m = Machine();
    m->state = 5;
    m->step_status = 3;
    m->wait_timer = 9.0f;
    Home()->control->phase = 0;
    CourtEval_StepScriptMachine(Home());
    EXPECT_EQ(m->state, 4) << ball_state;
    EXPECT_EQ(m->step_status, 0) << ball_state;
    EXPECT_EQ(m->wait_timer, 0.0f) << "cleared, then counted from its first state-4 frame";
  }
  // A pass in flight leaves an idle machine idle.
  CourtEval_ResetScripts();
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 5);
  CourtEval_StepScriptMachine(Home());
  EXPECT_EQ(Machine()->state, 0);
}

TEST_F(PLAY_SCRIPT_TEST, TheMachineWaitsOutAFastBreakAndATeamWithAUser) {
  Machine()->state = 6;
  Home()->control->phase = 2;
  CourtEval_StepScriptMachine(Home());
  EXPECT_EQ(Machine()->state, 6) << "fast break";
  Home()->control->phase = 0;
  holder_->controller->user_slot = 0;
  CourtEval_StepScriptMachine(Home());
  EXPECT_EQ(Machine()->state, 6) << "a user's team";
  holder_->controller->user_slot = -1;
  CourtEval_StepScriptMachine(Home());
  EXPECT_EQ(Machine()->state, 4);
}

TEST_F(PLAY_SCRIPT_TEST, TwoManCallsNeedTwoASideAndOtherKindsBreakThePlay) {
  struct Case {
    int32_t kind;
    int32_t per_side;
    int32_t hold;
    int32_t result;
    int32_t phase;
    float deadline;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 0, 0.0f},   {3, 1, 0, 0, 0, 0.0f},   {4, 1, 0, 0, 0, 0.0f},  {1, 2, 0, 1, 5, 105.0f},
      {4, 5, 1, 1, 5, 107.0f}, {2, 1, 0, 1, 5, 105.0f}, {7, 1, 0, 1, 6, 0.0f},  {0, 5, 0, 1, 6, 0.0f},
  };
  for (const Case& c : cases) {
    GameType_SetRuleWord(4, c.per_side);
    *CourtEval_GetTwoManCall() = COURTEVAL_TWO_MAN_CALL{};
    Home()->control->phase = 0;
    Home()->control->play_hold = c.hold;
    EXPECT_EQ(CourtEval_CallTwoManPlay(c.kind, Slot(Home(), 2), holder_), c.result) << c.kind << "/" << c.per_side;
    EXPECT_EQ(Home()->control->phase, c.phase) << c.kind << "/" << c.per_side;
    const COURTEVAL_TWO_MAN_CALL* call = CourtEval_GetTwoManCall();
    EXPECT_EQ(call->kind, c.phase == 5 ? c.kind : 0) << c.kind;
    EXPECT_FLOAT_EQ(call->deadline, c.deadline) << c.kind;
  }
  // Without a held ball nothing is called.
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 7);
  Home()->control->phase = 0;
  EXPECT_EQ(CourtEval_CallTwoManPlay(7, Slot(Home(), 2), holder_), 0);
  EXPECT_EQ(Home()->control->phase, 0);
}

TEST_F(PLAY_SCRIPT_TEST, AFailedReadinessOrPairTestRefusesUnlessACallIsPending) {
  COURTEVAL_SCRIPT_SERVICES s{};
  s.is_call_ready = [](GAME_ACTOR*) { return 0; };
  CourtEval_SetScriptServices(&s);
  EXPECT_EQ(CourtEval_CallTwoManPlay(4, Slot(Home(), 2), holder_), 0);
  CourtEval_GetTwoManCall()->pending = 1;
  EXPECT_EQ(CourtEval_CallTwoManPlay(4, Slot(Home(), 2), holder_), 1);
  EXPECT_EQ(CourtEval_GetTwoManCall()->pending, 0);
  s.is_call_ready = nullptr;
  s.pair_test = [](int32_t, int32_t a, int32_t b) { return a == 3 && b == 1 ? 1 : 0; };
  CourtEval_SetScriptServices(&s);
  EXPECT_EQ(CourtEval_CallTwoManPlay(4, Slot(Home(), 2), holder_), 0);
  EXPECT_EQ(CourtEval_CallTwoManPlay(4, Slot(Home(), 3), holder_), 1);
}

TEST_F(PLAY_SCRIPT_TEST, TheScreenCallSetsTheScreenAndKeepsTheRecordOfARunningPlay) {
  static GAME_ACTOR* screened = nullptr;
  static int32_t follow_side = -1;
  COURTEVAL_SCRIPT_SERVICES s{};
  s.choose_screen_side = [](GAME_ACTOR*, GAME_ACTOR*) { return 2; };
  s.set_screen = [](GAME_ACTOR* b, GAME_ACTOR*, int32_t, int32_t, int32_t) { screened = b; };
  s.push_screen_follow = [](GAME_ACTOR*, GAME_ACTOR*, int32_t side) { follow_side = side; };
  CourtEval_SetScriptServices(&s);
  Home()->control->play = 0x11u;  // a packed play word runs
  ASSERT_EQ(CourtEval_CallTwoManPlay(1, Slot(Home(), 4), holder_), 1);
  EXPECT_EQ(screened, holder_);
  EXPECT_EQ(follow_side, 2);
  const COURTEVAL_SCREEN_RECORD* r = CourtEval_GetScreenRecord(0);
  EXPECT_EQ(r->partner, holder_);
  EXPECT_EQ(r->active, 1);
  EXPECT_FLOAT_EQ(r->time, 100.0f);
  Home()->control->play = 0;
  screened = nullptr;
}

TEST_F(PLAY_SCRIPT_TEST, BadStepsCompleteWithoutAMoveAndNothingIsReadPastTheSteps) {
  struct Case {
    const char* what;
    int32_t kind;
    int32_t key;
    int32_t current;
  };
  const Case cases[] = {
      {"kind 14", 14, 0, 0}, {"kind -1", -1, 0, 0}, {"play key 5", 4, 5, 0}, {"play key -1", 4, -1, 0},
      {"index 5", 1, 0, 5}, {"index 9", 1, 0, 9},   {"index -2", 1, 0, -2},
  };
  for (const Case& c : cases) {
    COURTEVAL_PLAY_SCRIPT s{};
    for (COURTEVAL_SCRIPT_STEP& st : s.steps) {
      st.kind = c.kind;
      st.callKey = c.key;
      st.actor = Slot(Home(), 2);
    }
    s.current = c.current;
    s.last = 20;
    s.timer = 3.0f;
    g_moves = g_starts = 0;
    Home()->control->called_play = 0;
    EXPECT_EQ(CourtEval_RunScriptStep(&s, Home()), 0) << c.what;
    EXPECT_EQ(s.current, c.current + 1) << c.what;
    EXPECT_EQ(s.timer, 0.0f) << c.what;
    EXPECT_EQ(g_moves + g_starts, 0) << c.what;
    EXPECT_EQ(Home()->control->called_play, 0) << c.what << ": no call";
  }
}

TEST_F(PLAY_SCRIPT_TEST, APlayKeyStepPostsItsCallOnceTheBallIsHeldLive) {
  struct Case {
    int32_t key;
    uint32_t word;
  };
  for (const Case& c : {Case{1, 3u}, Case{2, 19u}, Case{4, 51u}, Case{0, 67u}}) {
    COURTEVAL_PLAY_SCRIPT s{};
    s.steps[0].kind = 4;
    s.steps[0].callKey = c.key;
    s.last = 1;
    Home()->control->called_play = 0;
    EXPECT_EQ(CourtEval_RunScriptStep(&s, Home()), 0);
    EXPECT_EQ(Home()->control->called_play, static_cast<int32_t>(c.word)) << c.key << ": the offence takes the call";
    EXPECT_EQ(s.current, 1);
  }
  // Out of live play the step moves but waits for its call.
  GameType_SetState(GAME_STATE_DEAD_BALL);
  COURTEVAL_PLAY_SCRIPT s{};
  s.steps[0].kind = 4;
  Home()->control->called_play = 0;
  EXPECT_EQ(CourtEval_RunScriptStep(&s, Home()), 0);
  EXPECT_EQ(Home()->control->called_play, 0);
  EXPECT_EQ(s.current, 0);
  EXPECT_GT(g_moves, 0);
}

TEST_F(PLAY_SCRIPT_TEST, TheLastStepFinishesTheScriptAndTheMachineGoesOnToState6) {
  COURTEVAL_SCRIPT_MACHINE* m = Machine();
  m->state = 5;
  m->script.last = 1;  // two kind-0 steps
  CourtEval_StepScriptMachine(Home());
  EXPECT_EQ(m->state, 5);
  EXPECT_EQ(m->script.current, 1);
  CourtEval_StepScriptMachine(Home());
  EXPECT_EQ(m->state, 6);
  CourtEval_StepScriptMachine(Home());
  EXPECT_EQ(m->state, 4);
}

TEST_F(PLAY_SCRIPT_TEST, OnlyStepsThatDoNotLeaveHimAloneMakeAFarHolderPass) {
  // Kinds 10..13 lie past the ten-entry table; they leave the holder alone.
  for (int32_t kind = 10; kind <= 13; ++kind) EXPECT_EQ(CourtEval_IsLeaveAloneKind(kind), 1) << kind;
  EXPECT_EQ(CourtEval_IsLeaveAloneKind(99), 1);
  struct Case {
    int32_t kind;
    bool passes;
  };
  MULTIANIM_PASS_CHECKS checks{};
  checks.can_pass_to = [](GAME_ACTOR*, GAME_ACTOR*) { return 1; };
  MultiAnim_SetPassChecks(&checks);
  holder_->anim_state->flag_word1 = (holder_->anim_state->flag_word1 & ~0x20u) | 0x40u;
  for (const Case& c : {Case{1, true}, Case{8, true}, Case{3, false}, Case{12, false}, Case{13, false}}) {
    Behavior_ClearStack(holder_);
    COURTEVAL_SCRIPT_MACHINE* m = Machine();
    *m = COURTEVAL_SCRIPT_MACHINE{};
    m->state = 5;
    m->script.steps[0].kind = c.kind;
    m->script.steps[0].timeLimit = 50.0f;
    m->script.steps[0].actor = Slot(Home(), 5);
    Place(Slot(Home(), 5), 600.0f, 0.0f);
    m->script.last = 4;
    CourtEval_StepScriptMachine(Home());
    EXPECT_EQ(Behavior_FindEntry(holder_, &Behavior_PassToReceiver) != nullptr, c.passes) << c.kind;
  }
  MultiAnim_SetPassChecks(nullptr);
}

TEST_F(PLAY_SCRIPT_TEST, ATimedPassTakesItsLimitFromTheHolderThenCountsDownTwoSeconds) {
  COURTEVAL_SCRIPT_SERVICES s{};
  s.timed_pass_values = [](GAME_ACTOR*, float* limit, int32_t* second) { *limit = 1.0f, *second = 3; };
  CourtEval_SetScriptServices(&s);
  COURTEVAL_PLAY_SCRIPT script{};
  COURTEVAL_SCRIPT_STEP& step = script.steps[0];
  step.kind = 10;
  step.timeLimit = 100.0f;
  step.passFlag = 1;
  EXPECT_EQ(CourtEval_StepTimedPass(Home(), &script), 0);
  EXPECT_EQ(step.timeLimit, 1.0f);
  EXPECT_EQ(step.threshold, 3);
  EXPECT_EQ(step.countdown, 2.0f);
  script.timer = 1.5f;
  step.actor = Slot(Home(), 2);  // his move makes no progress here
  GameTimer_StepRoot(1.0f);
  EXPECT_EQ(CourtEval_StepTimedPass(Home(), &script), 0);
  EXPECT_FLOAT_EQ(step.countdown, 1.0f);
  GameTimer_StepRoot(1.5f);
  EXPECT_EQ(CourtEval_StepTimedPass(Home(), &script), 1);
  EXPECT_LT(step.countdown, 0.0f);
}

TEST_F(PLAY_SCRIPT_TEST, ATimedPassThatGoesKeepsTheStepAndAQuickDecisionSendsTheMachineToState1) {
  COURTEVAL_SCRIPT_SERVICES s{};
  s.find_pass_target = [](GAME_ACTOR*, float lead, GAME_ACTOR** t) {
    *t = match_fixture::MATCH_TEST::Slot(match_fixture::MATCH_TEST::Home(), 2);
    return lead == 5.0f ? 1 : 0;
  };
  s.try_pass = [](GAME_ACTOR*, GAME_ACTOR*) { return ++g_passes, 1; };
  CourtEval_SetScriptServices(&s);
  COURTEVAL_PLAY_SCRIPT script{};
  script.steps[0].kind = 10;
  script.steps[0].passChance = 1.0f;
  script.steps[0].countdown = 2.0f;
  script.timer = 1.0f;
  script.pass_step = 3;
  EXPECT_EQ(CourtEval_StepTimedPass(Home(), &script), 0);
  EXPECT_EQ(g_passes, 1);
  script.pass_step = 0;  // the script's pass step looks with lead -1: no target
  EXPECT_EQ(CourtEval_StepTimedPass(Home(), &script), 1);
  // The quick flag lets the quick decision act, through the holder's quick
  // pass.
  CourtEval_SetDrillFlags(0x100u);
  BEHAVIOR_OPTION_SEAMS quick{};
  quick.Actor_TryQuickPass = [](GAME_ACTOR*, int32_t) { return 1; };
  Behavior_SetOptionSeams(&quick);
  Machine()->state = 5;
  EXPECT_EQ(CourtEval_StepTimedPass(Home(), &script), 0);
  EXPECT_EQ(Machine()->state, 1);
}

TEST_F(PLAY_SCRIPT_TEST, AScriptWithoutAStepActorStartsOnceTheBallIsHeldTwoSeconds) {
  COURTEVAL_SCRIPT_MACHINE m{};
  m.state = 3;
  GameTimer_SetRootSeconds(Ball_GetCaughtTime(Ball_GetCurrentBall()) + 1.9f);
  Rules_SetScriptState(5, &m);
  EXPECT_EQ(m.state, 3);
  GameTimer_SetRootSeconds(Ball_GetCaughtTime(Ball_GetCurrentBall()) + 2.0f);
  Rules_SetScriptState(5, &m);
  EXPECT_EQ(m.state, 5);
  m.state = 3;
  m.script.steps[0].actor = holder_;
  GameTimer_SetRootSeconds(Ball_GetCaughtTime(Ball_GetCurrentBall()));
  Rules_SetScriptState(5, &m);
  EXPECT_EQ(m.state, 5);
}

}  // namespace play_script_test
