#include <gtest/gtest.h>

#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/ball/flow/game_flow.h"
#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/teamai/events/restart_seams.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "tests/support/game_type_fixture.h"

namespace game_state_steps_test {

int32_t g_defence_frames = 0;

class STATE_STEPS_TEST : public ::testing::Test {
  game_type_fixture::NORMAL_GAME game_type_;
 protected:
  void SetUp() override {
    GameType_ResetStates();
    GameType_ResetStateSteps();
    g_defence_frames = 0;
    // The live-play entry runs the defence frame once per entry, and the
    // live-play step once per frame (through the defence's reset).
    TeamAI_SetDefenceFrameTrace([](int32_t step, const GAME_ACTOR*) { g_defence_frames += step == 0; });
  }
  void TearDown() override {
    TeamAI_SetDefenceFrameTrace(nullptr);
    GameType_ResetStates();
    Behavior_ResetRestartModules();
  }
};

TEST_F(STATE_STEPS_TEST, TheTableHoldsTheFlowAndThenTheTipOffTheInboundAndLivePlay) {
  EXPECT_EQ(GameType_FindStateStep(7)->step, &GameState_UpdateTipOff);
  EXPECT_EQ(GameType_FindStateStep(8)->flow, &Ball_FlowDeadBall);
  EXPECT_EQ(GameType_FindStateStep(8)->step, &GameState_UpdateInboundRestart);
  EXPECT_EQ(GameType_FindStateStep(10)->enter, &Behavior_EnterLivePlay);
  EXPECT_EQ(GameType_FindStateStep(17)->flow, &Ball_FlowTimeout);
  for (const int32_t state : {0, 5, 6, 11, 19, 20}) EXPECT_EQ(GameType_FindStateStep(state), nullptr) << state;
}

TEST_F(STATE_STEPS_TEST, AStatesEntryRunsOncePerEntryAndItsStepEveryFrame) {
  // The entry's run (it comes with the first step) and one run per step.
  GameType_SetState(10);
  for (int32_t f = 0; f < 3; ++f) GameType_StepCurrentState();
  EXPECT_EQ(g_defence_frames, 1 + 3);
  GameType_SetState(10);  // a new entry into the same state, and its step
  GameType_StepCurrentState();
  EXPECT_EQ(g_defence_frames, 4 + 1 + 1);
  GameType_SetState(11);  // no row: nothing runs
  GameType_StepCurrentState();
  EXPECT_EQ(g_defence_frames, 6);
}

}  // namespace game_state_steps_test
