#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/actors/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/live_play_hooks.h"
#include "gameplay/behavior/restart_steps.h"
#include "gameplay/behavior/set_play_rows.h"
#include "gameplay/courteval/pass_evaluation.h"
#include "gameplay/courteval/restart_seams.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/restart_seams.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/restart_seams.h"
#include "tests/support/match_fixture.h"

namespace live_play_hooks_test {

using match_fixture::MATCH_TEST;

std::vector<std::string> g_trace;
int32_t g_phase_ends = 0;
float g_lane_value = 0.0f;

class LIVE_PLAY_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameTimer_SetRootSeconds(30.0f);
    g_trace.clear();
    g_phase_ends = 0;
    MULTIANIM_RESTART_SEAMS seams{};
    seams.end_possession_phase = [](TEAM_GAME_RECORD*) { ++g_phase_ends; };
    MultiAnim_SetRestartSeams(&seams);
  }
  void TearDown() override {
    MultiAnim_SetRestartSeams(nullptr);
    CourtEval_SetRestartSeams(nullptr);
    TeamAI_SetRestartSeams(nullptr);
    CourtEval_SetPassEvaluator(nullptr);
    Behavior_SetEnterLivePlayTrace(nullptr);
    Behavior_ResetRestartModules();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
};

TEST_F(LIVE_PLAY_TEST, LeavingPhaseTwoEndsItOnce) {
  TeamCoachRecord* rec = Home()->control;
  GameType_SetState(10);
  TeamAI_SetPossessionPhaseNow(rec, 2);
  EXPECT_EQ(g_phase_ends, 0);
  GameTimer_SetRootSeconds(31.0f);
  TeamAI_SetPossessionPhaseNow(rec, 3);
  EXPECT_EQ(g_phase_ends, 1);
  EXPECT_FLOAT_EQ(TeamAI_GetPhaseEndTime(), 31.0f);
  TeamAI_SetPossessionPhaseNow(rec, 4);
  TeamAI_SetPossessionPhaseNow(rec, 0);
  EXPECT_EQ(g_phase_ends, 1);
  EXPECT_EQ(rec->phase, 0);
  // Phase 6 needs live play.
  GameType_SetState(8);
  TeamAI_SetPossessionPhaseNow(rec, 6);
  EXPECT_EQ(rec->phase, 0);
}

TEST_F(LIVE_PLAY_TEST, TheEasedSteerSprintsFrom18288AndRunsFullFrom36576) {
  GAME_ACTOR* a = Slot(Home(), 1);
  struct CASE {
    float distance;
    bool sprint;
    float speed;
  };
  const CASE cases[] = {{10.0f, false, 0.0f},
                        {182.87f, false, 0.4f + 0.3f * (1.0f - (365.76f - 182.87f) * 0.0027340332f)},
                        {182.88f, true, 0.4f + 0.3f * (1.0f - (365.76f - 182.88f) * 0.0027340332f)},
                        {365.75f, true, 0.4f + 0.3f * (1.0f - 0.01f * 0.0027340332f)},
                        {365.76f, true, 1.0f},
                        {800.0f, true, 1.0f}};
  for (const CASE& c : cases) {
    Place(a, 0.0f, 0.0f);
    a->controller->buttons = 0;
    const float point[4] = {0.0f, 0.0f, c.distance, 1.0f};
    const int32_t arrived = Behavior_SteerEased(a, point, 0);
    EXPECT_EQ(arrived, c.distance <= 15.24f ? 1 : 0) << c.distance;
    if (!arrived) {
      EXPECT_EQ((a->controller->buttons & 1u) != 0, c.sprint) << c.distance;
      EXPECT_NEAR(Behavior_GetEasedSpeed(c.distance, 0), c.speed, 1e-5f) << c.distance;
    }
  }
  EXPECT_FLOAT_EQ(Behavior_GetEasedSpeed(100.0f, 1u), 1.0f) << "flag bit 0 runs at full speed";
}

TEST_F(LIVE_PLAY_TEST, TheStartOfLivePlayRunsItsStepsInOrder) {
  Behavior_SetEnterLivePlayTrace([](const char* s) { g_trace.emplace_back(s); });
  Behavior_EnterLivePlay();
  const std::vector<std::string> expected = {"defenders off the line spots", "defence frame", "defence phase 0",
                                             "control state", "possession start", "jump-ball start"};
  EXPECT_EQ(g_trace, expected);
  EXPECT_FLOAT_EQ(Away()->control->phase_time, 30.0f);
}

TEST_F(LIVE_PLAY_TEST, TheHolderPassesToACallerWhosePassQualityAtHisSlotIsAtLeastPointEight) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* caller = Slot(Home(), 3);
  CourtEval_SetPassEvaluator([](COURTEVAL_PASS_EVALUATION* r, GAME_ACTOR*, GAME_ACTOR* receiver, uint32_t mask) {
    EXPECT_EQ(mask, BEHAVIOR_CALLED_PASS_MODE);
    r->count = COURTEVAL_PASS_ENTRIES;
    r->entries[Actor_GetCourtSlot(receiver)].value = g_lane_value;
  });
  for (const float v : {0.79f, 0.8f, 0.95f}) {
    g_lane_value = v;
    EXPECT_EQ(Behavior_EvaluateCalledPass(holder, caller, 1), v >= 0.8f ? 1 : 0) << v;
  }
  CourtEval_SetPassEvaluator(nullptr);
  EXPECT_EQ(Behavior_EvaluateCalledPass(holder, caller, 1), 0) << "without an evaluation nobody passes";
}

TEST_F(LIVE_PLAY_TEST, TheOffenceStartsItsPlayOnceItHasAHolderAndItsPlayFlag) {
  Rules_GetState()->offence = Home();
  TeamCoachRecord* play = Home()->control;
  play->phase = 0;
  play->flags = 0x4u;
  TeamAI_RunOffencePlayState();
  EXPECT_EQ(play->phase, 0) << "no holder: nothing happens";
  EXPECT_EQ(play->flags & 0x4u, 0x4u);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  TeamAI_RunOffencePlayState();
  EXPECT_EQ(play->phase, 2);
  EXPECT_EQ(play->flags & 0x4u, 0u);
  EXPECT_FLOAT_EQ(play->phase_time, 30.0f);
  // In phase 3 the offence update may take the frame from the set-play step.
  static int32_t set_play_steps = 0;
  set_play_steps = 0;
  TEAMAI_RESTART_SEAMS seams{};
  seams.step_set_play_phase = [](TEAM_GAME_RECORD*) { ++set_play_steps; };
  seams.update_offence = [](TEAM_GAME_RECORD*) { return 1; };
  TeamAI_SetRestartSeams(&seams);
  play->phase = 3;
  TeamAI_RunOffencePlayState();
  EXPECT_EQ(set_play_steps, 0);
  seams.update_offence = nullptr;
  TeamAI_SetRestartSeams(&seams);
  TeamAI_RunOffencePlayState();
  EXPECT_EQ(set_play_steps, 1);
}

TEST_F(LIVE_PLAY_TEST, TheRestartRepairSendsAStrayBallToTheThrowerIn) {
  GAME_ACTOR* stray = Slot(Away(), 2);
  GAME_ACTOR* thrower = Slot(Home(), 1);
  Behavior_SetDeadBallRole(19, thrower);
  Ball_SetHolder(Ball_GetCurrentBall(), stray);
  Behavior_FixUpRestart();
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(stray);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->row, &BEHAVIOR_HAND_BALL_OVER);
  EXPECT_EQ(static_cast<GAME_ACTOR*>(Behavior_GetParams<BEHAVIOR_HAND_BALL_OVER_PARAMS>(const_cast<BEHAVIOR_ENTRY*>(top))->target),
            thrower);
  EXPECT_NE(stray->controller->assist_flags & 0x2000u, 0u);
  const int32_t count = stray->behavior_stack->count;
  Behavior_FixUpRestart();
  EXPECT_EQ(stray->behavior_stack->count, count) << "one hand-over";
  // The thrower-in himself keeps the ball.
  Ball_SetHolder(Ball_GetCurrentBall(), thrower);
  const int32_t thrower_count = thrower->behavior_stack->count;
  Behavior_FixUpRestart();
  EXPECT_EQ(thrower->behavior_stack->count, thrower_count);
}

int32_t g_masks = 0;
int32_t StayRow(GAME_ACTOR*, void*) { return 0; }
const BEHAVIOR_DESC kRunRow = {&StayRow, nullptr, 0, &kRunRow};

TEST_F(LIVE_PLAY_TEST, ACoveredHolderAwayFromHisMarkLeavesTheCrowdedRunUnlessPinned) {
  COURTEVAL_RESTART_SEAMS seams{};
  seams.count_marking_masks = [](const GAME_ACTOR*) { return g_masks; };
  CourtEval_SetRestartSeams(&seams);
  GameType_SetState(10);
  struct CASE {
    int32_t masks;
    bool holder;
    float distance;
    bool pinned;
    int32_t result;
    int32_t popped;
  };
  for (const CASE& c : {CASE{4, true, 300.0f, false, 2, 1}, CASE{5, true, 300.0f, true, 2, 0},
                        CASE{3, true, 300.0f, false, 0, 0}, CASE{4, false, 300.0f, false, 0, 0},
                        CASE{4, true, 100.0f, false, 0, 0}}) {
    g_masks = c.masks;
    GAME_ACTOR* a = Slot(Home(), 2);
    Behavior_ClearStack(a);
    Behavior_Push(a, &kRunRow);
    Behavior_Push(a, &kRunRow);
    if (c.pinned) a->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
    Place(a, 0.0f, 0.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), c.holder ? a : Slot(Home(), 1));
    alignas(16) unsigned char step[BEHAVIOR_PARAM_BYTES] = {};
    const float mark[4] = {c.distance, 0.0f, 0.0f, 1.0f};
    for (int32_t i = 0; i < 4; ++i) Behavior_SetWordFloat(step, i, mark[i]);
    Behavior_SetWord(step, 4, 2);
    EXPECT_EQ(Behavior_StepRunToMarkCrowded(a, step), c.result) << c.masks << " " << c.distance;
    EXPECT_EQ(a->behavior_stack->count, 2 - c.popped);
    if (c.result == 0) EXPECT_GT(a->controller->stick_magnitude, 0.0f) << "he steers to the mark";
    a->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
    Behavior_ClearStack(a);
  }
  g_masks = 0;
}

}  // namespace live_play_hooks_test
