/*
 * Checks when a running set play ends or breaks and how a possession phase is changed. The fixture
 * sets up a live set play for the home team, with the ball holder in its current step; each test
 * then alters a clock, a flag or the phase start and steps the phase or sets it directly. Most of
 * this state is shared game state, so it is put back after each test.
 */
#include <gtest/gtest.h>

#include "gameplay/actors/set_play.h"
#include "gameplay/actors/team_coach_record.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/ball/set_play_runner.h"
#include "gameplay/behavior/live_play_hooks.h"
#include "gameplay/courteval/drill_block.h"
#include "gameplay/teamai/set_play_phase.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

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
    // The coach record keeps a pointer to a member of this fixture, so TearDown must clear it
    // before the fixture is gone.
    r->late_game_plan_entry = &plan_;
    r->phase = TEAM_COACH_PHASE_SET_PLAY;
    r->play_step = 2;
    SetPlayState* run = Ball_GetSetPlayState();
    run->block.targets_valid = 1;
    // Slot 0 and players[0] go together: the slot names the holder only through this array.
    run->block.ball_slot = 0;
    run->players[0] = holder_;
  }
  void TearDown() override {
    *Ball_GetSetPlayState() = SetPlayState{};
    Actor_ClearSetPlay(Home());
    Home()->control->late_game_plan_entry = nullptr;
    // These two undo the drill test's settings, which would otherwise carry over into later tests.
    GameMode_SetOverrideEnabled(0);
    CourtEval_ClearDrillFlags(~0u);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* holder_ = nullptr;
  ACTOR_LATE_PLAN_ENTRY plan_{2, 1.0f};
};

TEST_F(SetPlayPhase, AKindTwoPlayEndsUnderFifteenSecondsOnTheClock) {
  TeamCoachRecord* r = Home()->control;
  // Replaces the 100 s set in SetUp. The two values lie on either side of the 15 s limit.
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
  // phase_time is the moment the phase began, so the play has run 30 - 20 = 10 s here and 30 - 15
  // = 15 s below. The game clock is still at 100 s, well clear of the 15 s ending.
  GameTimer_SetRootSeconds(30.0f);
  r->phase_time = 20.0f;
  TeamAI_StepSetPlayPhase(Home());
  EXPECT_EQ(r->phase, TEAM_COACH_PHASE_SET_PLAY) << "10 s";
  r->phase_time = 15.0f;
  TeamAI_StepSetPlayPhase(Home());
  EXPECT_EQ(r->phase, TEAM_COACH_PHASE_BROKEN) << "15 s without the end flag";
  // Breaking the play also restarts the phase time at the present moment.
  EXPECT_EQ(r->phase_time, 30.0f);
  // With the end flag set the play is not broken.
  r->phase = TEAM_COACH_PHASE_SET_PLAY;
  // Now 30 s have passed, far beyond the limit, so the end flag is what keeps the phase.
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
  r->phase_counter = 5;
  TeamAI_SetPossessionPhaseNow(r, TEAM_COACH_PHASE_FREE);
  EXPECT_EQ(r->phase, 2);
  EXPECT_EQ(r->phase_counter, 5);
  EXPECT_EQ(r->phase_time, 12.0f);
  // The override stays on, so the drill flag alone makes the difference: the same call now changes
  // the phase and resets its counter.
  CourtEval_ClearDrillFlags(DRILL_FLAG_HALF_COURT);
  TeamAI_SetPossessionPhaseNow(r, TEAM_COACH_PHASE_FREE);
  EXPECT_EQ(r->phase, TEAM_COACH_PHASE_FREE);
  EXPECT_EQ(r->phase_counter, 0);
}

}  // namespace set_play_phase_test
