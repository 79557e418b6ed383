// The team-play challenges in a started match: FASTBREAK's stops by stage
// parity, SCREEN_AND_ROLL's screen bonus and stage-2 time-out,
// FULL_COURT_PRESSURE's press bonus and its shot-clock values.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/coach/coach_settings.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/team_play_challenges.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/gameplay/drills/challenge_match_fixture.h"
#include "tests/support/match_fixture.h"

namespace team_play_challenges_test {
namespace {

class TEAM_PLAY : public challenge_match_fixture::CHALLENGE_MATCH_TEST {
 protected:
  ChallengeRecord* Play(int32_t kind) {
    StartSingle(kind, 37);
    trainee_ = GameType_GetChallengeRoleActor(kind, 0);
    InPlay();
    return GameType_GetDrillRecord();
  }
  static void InPlay() {
    GameType_GetChallengeHookState()->clock_running = 1;
    GameType_GetChallengeHookState()->attempt_over = 0;
  }
  GAME_ACTOR* trainee_ = nullptr;
};

TEST_F(TEAM_PLAY, FastbreakStealsCountOnlyInOddStages) {
  struct CASE {
    int32_t used;  // attempts used: three a stage
    uint32_t flag;
    int32_t points;
  };
  const CASE cases[] = {{0, 0x200, 0}, {3, 0x400, 150}, {6, 0x200, 0}, {9, 0x400, 150}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.used);
    ChallengeRecord* r = Play(CHALLENGE_KIND_FASTBREAK);
    (*r)[11] = c.used;
    EXPECT_EQ(GameType_GetFastbreakFlag(), c.flag);
    GameType_OnFastbreakEvent(19);
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], c.points);
    EXPECT_EQ(GameType_GetChallengeHookState()->attempt_over, 1);
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
  }
}

// The end bonus: 25 a point of the trainee's team's lead, with its line;
// level or behind gives nothing and no line.
TEST_F(TEAM_PLAY, TheFastbreakEndBonusPaysTheTraineesLead) {
  struct CASE {
    int32_t lead;
    int32_t points;
  };
  const CASE cases[] = {{4, 100}, {1, 25}, {0, 0}, {-6, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.lead);
    ChallengeRecord* r = Play(CHALLENGE_KIND_FASTBREAK);
    ASSERT_NE(trainee_, nullptr);
    match_fixture::SetMargin(trainee_->team->side_index == 0 ? c.lead : -c.lead);
    const int32_t before = (*r)[CHALLENGE_WORD_SCORE];
    const int32_t lines = GameType_GetChallengeResultCount(GameType_GetChallengeResultList());
    GameType_FinishChallengeRecord(r, 1);
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE] - before, c.points);
    EXPECT_EQ(GameType_GetChallengeResultCount(GameType_GetChallengeResultList()) - lines, c.points ? 1 : 0);
    EXPECT_EQ((*r)[CHALLENGE_WORD_DONE], 1);
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
  }
}

// The attempt start: the held 8-second shot clock, the break's coach
// settings, the ball to the attacking side (home in even stages, away in
// odd ones), the defence in control state 20; the first attempt clears the
// period points, a later one keeps them; stage 6 goes back to 2.
TEST_F(TEAM_PLAY, AFastbreakAttemptSetsUpTheClockTheSettingsAndTheBall) {
  struct CASE {
    int32_t used;
    int32_t attacking_side;
    bool clears;
  };
  const CASE cases[] = {{0, 0, true}, {3, 1, false}};
  const int32_t target = GameMode_GetTargetScore(), margin = GameMode_GetWinningMargin();
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.used);
    ChallengeRecord* r = Play(CHALLENGE_KIND_FASTBREAK);
    (*r)[11] = c.used;
    TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
    home->box_score->period_rows[1][0] = 7;
    GameType_SetCoachFastBreak(1, 60);
    GameType_StartFastbreakAttempt();
    EXPECT_EQ(Rules_GetShotClockLength(), 8.0f);
    EXPECT_EQ(Rules_GetShotClock(), 8.0f);
    EXPECT_NE(Rules_GetShotClockTimer()->timerFlags & GAMETIMER_HELD, 0u);
    for (int32_t side = 0; side < 2; ++side) {
      EXPECT_EQ(GameType_GetCoachSetting(side, COACH_SETTING_TEMPO), 100);
      EXPECT_EQ(GameType_GetCoachSetting(side, COACH_SETTING_FAST_BREAK), 0);
      EXPECT_EQ(GameType_GetCoachSetting(side, COACH_SETTING_OFFENSIVE_REBOUNDING), 0);
    }
    EXPECT_EQ(GameMode_GetTargetScore(), 9999);
    const GAME_BALL* ball = Ball_GetCurrentBall();
    ASSERT_NE(ball->holder, nullptr);
    EXPECT_EQ(ball->holder->team, Player_GetTeamGameRecord(c.attacking_side));
    EXPECT_EQ(ball->holder->flags & CHALLENGE_ACTOR_PARKED, 0u);
    EXPECT_EQ(home->box_score->period_rows[1][0], c.clears ? 0 : 7);
    EXPECT_EQ(GameType_GetChallengeStage(), 2);
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
  }
  GameMode_SetTargetScore(target);
  GameMode_SetWinningMargin(margin);
}

// The FASTBREAK frame: a ball dropped in live play (state 8) goes loose;
// a stop by the shot clock in the foul state pays 75 in an odd stage.
TEST_F(TEAM_PLAY, AFastbreakFrameLoosensADroppedBallAndAShotClockStopPays) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_FASTBREAK);
  (*r)[11] = 3;
  GameType_StartFastbreakAttempt();
  InPlay();
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_ReleaseFromHolder(ball, 8);
  GameType_UpdateFastbreakFrame(1.0f / 60.0f);
  EXPECT_EQ(ball->state, 7);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 0);
  Rules_GetState()->shot_clock.value = 0.0f;
  GameType_SetState(18);
  GameType_UpdateFastbreakFrame(1.0f / 60.0f);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 75);
}

TEST_F(TEAM_PLAY, TheScreenBonusPaysOnceAndAStageTwoTimeOutPays150) {
  ChallengeRecord* r = Play(CHALLENGE_KIND_SCREEN_AND_ROLL);
  (*r)[11] = 5;  // stage 1: the trainee screens
  GameType_StartScreenAndRollAttempt();
  InPlay();
  GameType_OnScreenAndRollPick(trainee_, nullptr, 0, 0);
  GameType_OnScreenAndRollPick(trainee_, nullptr, 0, 0);
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 100);
  (*r)[11] = 10;  // stage 2: the trainee defends
  GameType_StartScreenAndRollAttempt();
  InPlay();
  EXPECT_EQ(GameType_GetScreenAndRollFlag(), 0x100u);
  GameType_GetChallengeHookState()->timeout();
  EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 250);
}

TEST_F(TEAM_PLAY, ThePressBonusPaysOnceOnTheTraineesPossessionAndATurnoverAddsTheClock) {
  struct CASE {
    int32_t used;       // attempts used: even left, the trainee's team presses
    bool own_ball;
    int32_t bonus;
  };
  const CASE cases[] = {{1, true, 150}, {0, false, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.used);
    ChallengeRecord* r = Play(CHALLENGE_KIND_FULL_COURT_PRESSURE);
    (*r)[10] = c.used;
    RULES_STATE* rules = Rules_GetState();
    rules->offence = c.own_ball ? trainee_->team : trainee_->team->opponent;
    rules->defence = rules->offence->opponent;
    GameType_SetCoachFastBreak(0, 60);
    GameType_StartFullCourtPressureAttempt();
    InPlay();
    // A 24-second clock; the inbound behind the offence's own baseline; the
    // sides' tempo up, fast break and offensive rebounding off.
    EXPECT_EQ(Rules_GetShotClockLength(), 24.0f);
    EXPECT_EQ(rules->inbound_team, rules->offence);
    EXPECT_FLOAT_EQ(rules->inbound_spot[0], -335.28f);
    EXPECT_FLOAT_EQ(rules->inbound_spot[2], -static_cast<float>(Actor_GetAttackDirection(rules->offence)) * 1537.56f);
    EXPECT_EQ(GameType_GetCoachSetting(0, COACH_SETTING_FAST_BREAK), 0);
    EXPECT_EQ(GameType_GetCoachSetting(1, COACH_SETTING_TEMPO), 100);
    rules->defence_touched_ball = 1;
    GameType_UpdateFullCourtPressureFrame(1.0f / 60.0f);
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], 0);
    rules->defence_touched_ball = 0;  // over half court
    GameType_UpdateFullCourtPressureFrame(1.0f / 60.0f);
    GameType_UpdateFullCourtPressureFrame(1.0f / 60.0f);
    EXPECT_EQ((*r)[CHALLENGE_WORD_SCORE], c.bonus);
    CourtEval_EndDrill();
    GameType_ResetChallengeSession();
  }
  // Pressing (ten left), a turnover with 20 s on a 24-second clock.
  ChallengeRecord* r = Play(CHALLENGE_KIND_FULL_COURT_PRESSURE);
  GameType_SetRuleBit(0, 0, 1);
  RULES_STATE* rules = Rules_GetState();
  rules->shot_clock_length = 24.0f;
  rules->shot_clock.value = 20.0f;
  int32_t sign = 0;
  EXPECT_EQ(GameType_GetPressureSide(&sign), 0x400u);
  EXPECT_EQ(sign, 1);
  GameType_OnPressureOutcome(28);
  EXPECT_FLOAT_EQ(GameType_GetPressureValue(r, 0), 20.0f);
  EXPECT_FLOAT_EQ(r->Float(9), 0.0f);
}

}  // namespace
}  // namespace team_play_challenges_test
