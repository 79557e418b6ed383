#include <gtest/gtest.h>

#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/teamai/offence/set_play_phase.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"
#include "tests/support/play_table_rows.h"
#include "gameplay/behavior/decisions/route_wait_rows.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/ball/plays/play_table.h"
#include "tools/play/play_data_writer.h"

namespace set_play_phase_test {

class SetPlayPhase : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetRuleWord(4, 5);
    GameType_SetState(10);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    match_fixture::SetClock(4, 100.0f);
    holder_ = Slot(Home(), 1);
    Place(holder_, 0.0f, 600.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), holder_);
    // A running play of kind 2 (the late-game plan's code) whose current
    // step belongs to the holder.
    TeamCoachRecord* r = Home()->control;
    r->late_game_plan_entry = &plan_;
    r->phase = TEAM_COACH_PHASE_SET_PLAY;
    r->play_step = 2;
    SetPlayState* run = Ball_GetSetPlayState();
    run->block.targets_valid = 1;
    run->block.ball_slot = 0;
    run->players[0] = holder_;
  }
  void TearDown() override {
    PlayTableRows_Set(nullptr, 0);
    *Ball_GetSetPlayState() = SetPlayState{};
    Actor_ClearSetPlay(Home());
    Home()->control->late_game_plan_entry = nullptr;
    GameMode_SetOverrideEnabled(0);
    CourtEval_ClearDrillFlags(~0u);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* holder_ = nullptr;
  ACTOR_LATE_PLAN_ENTRY plan_{2, 1.0f};
};

TEST_F(SetPlayPhase, AKindTwoPlayEndsUnderFifteenSecondsOnTheClock) {
  TeamCoachRecord* r = Home()->control;
  Rules_GetState()->game_clock.value = 16.0f;
  TeamAI_StepSetPlayPhase(Home());
  EXPECT_EQ(r->play_end, 0) << "16 s: it keeps running";
  EXPECT_EQ(r->phase, TEAM_COACH_PHASE_SET_PLAY);
  Rules_GetState()->game_clock.value = 14.0f;
  TeamAI_StepSetPlayPhase(Home());
  EXPECT_EQ(r->play_end, 1);
}

TEST_F(SetPlayPhase, AUsersPlayWithoutItsEndBreaksAfterFourteenSeconds) {
  TeamCoachRecord* r = Home()->control;
  r->flags |= TEAM_COACH_FLAG_USER;
  GameTimer_SetRootSeconds(30.0f);
  r->phase_time = 20.0f;
  TeamAI_StepSetPlayPhase(Home());
  EXPECT_EQ(r->phase, TEAM_COACH_PHASE_SET_PLAY) << "10 s";
  r->phase_time = 15.0f;
  TeamAI_StepSetPlayPhase(Home());
  EXPECT_EQ(r->phase, TEAM_COACH_PHASE_BROKEN) << "15 s without the end flag";
  EXPECT_EQ(r->phase_time, 30.0f);
  // With the end flag set the play is not broken.
  r->phase = TEAM_COACH_PHASE_SET_PLAY;
  r->phase_time = 0.0f;
  r->play_end = 1;
  TeamAI_StepSetPlayPhase(Home());
  EXPECT_EQ(r->phase, TEAM_COACH_PHASE_SET_PLAY);
}

TEST_F(SetPlayPhase, AHalfCourtDrillMovesOnlyThePhaseStart) {
  TeamCoachRecord* r = Home()->control;
  GameMode_SetOverrideEnabled(1);
  CourtEval_SetDrillFlags(DRILL_FLAG_HALF_COURT);
  GameTimer_SetRootSeconds(12.0f);
  r->phase = 2;
  r->play_done = 5;
  TeamAI_SetPossessionPhaseNow(r, TEAM_COACH_PHASE_FREE);
  EXPECT_EQ(r->phase, 2);
  EXPECT_EQ(r->play_done, 5);
  EXPECT_EQ(r->phase_time, 12.0f);
  CourtEval_ClearDrillFlags(DRILL_FLAG_HALF_COURT);
  TeamAI_SetPossessionPhaseNow(r, TEAM_COACH_PHASE_FREE);
  EXPECT_EQ(r->phase, TEAM_COACH_PHASE_FREE);
  EXPECT_EQ(r->play_done, 0);
}

// A play that finished (its shot, a turnover) has no current step: the
// team chooses again, and without a called play the default motion starts
// and sends its players to their spots, instead of the team standing on
// the finished play for the rest of the game.
TEST_F(SetPlayPhase, AFinishedPlayIsFollowedByTheDefaultMotion) {
  ASSERT_NE(PlayTableRows_SetBytes(PlayWriter_Build(PlayWriter_DefaultPlays())), nullptr);
  plan_ = {0, 0.0f};
  TeamCoachRecord* r = Home()->control;
  SetPlayState* run = Ball_GetSetPlayState();
  run->finished = 1;
  TeamAI_StepSetPlayPhase(Home());
  EXPECT_EQ(r->phase, TEAM_COACH_PHASE_SET_PLAY);
  ASSERT_EQ(r->play_step, 0);
  // No play is drawn for a team without a play-call tendency: the default.
  TeamAI_StepSetPlayPhase(Home());
  ASSERT_EQ(r->play_step, 1);
  EXPECT_EQ(r->play & 0xFu, ACTOR_PLAY_KIND_SCRIPT);
  TeamAI_StepSetPlayPhase(Home());
  EXPECT_EQ(r->play_step, 2);
  ASSERT_NE(run->data, nullptr);
  EXPECT_EQ(run->finished, 0);
  EXPECT_EQ(run->players[Ball_PlayHandlerSlot(run->data)], holder_);
  // Every other player was sent toward his spot.
  for (int32_t slot = 2; slot <= 5; ++slot) EXPECT_NE(Behavior_GetTop(Slot(Home(), slot)), nullptr) << slot;
  // The play runs: after its first step's delay its first pass waits on
  // the holder.
  Ball_RunSetPlay(run, 1.0f / 60.0f);
  Ball_RunSetPlay(run, 1.0f);
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(holder_);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->row, &BEHAVIOR_WAIT_PASS_OPTIONS);
}

// A play chosen while the shot is in the air ends at once; the players it
// would space keep their rows (the rebound positioning), or every frame of
// the flight would pull them to the play's spots.
TEST_F(SetPlayPhase, APlayStartedWithTheBallInTheAirSpacesNobody) {
  ASSERT_NE(PlayTableRows_SetBytes(PlayWriter_Build(PlayWriter_DefaultPlays())), nullptr);
  plan_ = {0, 0.0f};
  TeamCoachRecord* r = Home()->control;
  static const BEHAVIOR_DESC marker = {Behavior_StayUpdate, nullptr, 0, &marker};
  for (int32_t slot = 2; slot <= 5; ++slot) {
    Behavior_ClearStack(Slot(Home(), slot));
    Behavior_Push(Slot(Home(), slot), &marker);
  }
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 3);
  r->play_step = 0;
  TeamAI_StepSetPlayPhase(Home());
  ASSERT_EQ(r->play_step, 1);
  TeamAI_StepSetPlayPhase(Home());
  EXPECT_EQ(r->play_step, 2);
  for (int32_t slot = 2; slot <= 5; ++slot) EXPECT_TRUE(Behavior_IsTopRow(Slot(Home(), slot), &marker)) << slot;
}

}  // namespace set_play_phase_test
