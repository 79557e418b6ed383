// A whole game by the clock: the game type's update runs the game flow
// frame by frame from the start of play to game over.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gametype_game_order.h"
#include "gameplay/gametype/normal/normal_game_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace full_game_test {

constexpr float kFrame = 1.0f / 60.0f;
// Four 60-s quarters, a 60-s overtime and the stoppages between them.
constexpr int32_t kFrameBudget = 60 * 60 * 7;

class FULL_GAME_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved_minutes_ = GameMode_GetQuarterMinutes();
    GameMode_SetQuarterMinutes(1);
  }
  void TearDown() override {
    GameMode_SetQuarterMinutes(saved_minutes_);
    GameType_ResetTimeoutRules();
    Ball_ResetGameplay(0);
    GameTimer_SetRootSeconds(0.0f);
    GAME_START_TEST::TearDown();
  }
  // The clip-driven actions: the tip is won by the jumper of the team whose
  // turn it is, each throw-in completes half a second into the dead ball.
  static void StandInForClips(TEAM_GAME_RECORD* tip_winner) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    const int32_t state = GameType_GetCurrentStateId();
    if (state == 7 && GameType_GetStateTime() > 0.5f) {
      GAME_ACTOR* jumper = Slot(tip_winner, 5);
      Ball_ReleaseFromHolder(ball, 8);
      Ball_SetHolder(ball, jumper);
      Rules_OnPossessionGained(jumper, ball);
    } else if (state == 8 && GameType_GetStateTime() > 0.5f) {
      TEAM_GAME_RECORD* team = Rules_GetState()->inbound_team ? Rules_GetState()->inbound_team : Rules_GetState()->offence;
      GAME_ACTOR* inbounder = Slot(team, 1);
      GAME_ACTOR* receiver = Slot(team, 2);
      Ball_ReleaseFromHolder(ball, 8);
      Ball_SetHolder(ball, receiver);
      Ball_StartLivePlay(inbounder, receiver);
      Rules_OnPossessionGained(receiver, ball);
    }
  }
  int32_t saved_minutes_ = 0;
};

TEST_F(FULL_GAME_TEST, ClockRunsToGameEnd) {
  Util_GetGameRandomGenerator().Seed(7);
  Player_StartGame(1);
  GameType_SetRuleWord(0, 1u);  // the shot clock in use
  GAMETYPE_TIMEOUT_RULES timeouts;
  timeouts.overtime_full_addition = 2;
  timeouts.overtime_full_carry = 1;
  timeouts.overtime_short_addition = 1;
  timeouts.overtime_short_carry = 0;
  GameType_SetTimeoutRules(timeouts);
  RULES_STATE* r = Rules_GetState();
  ASSERT_EQ(r->period_length, 60.0f);
  GameType_SetState(1);

  std::vector<int32_t> trace = {1};
  TEAM_GAME_RECORD* inbound[5] = {};
  int32_t direction[5] = {};
  float period_clock[6] = {};
  bool scored[2] = {false, false};
  int32_t frames = 0;
  for (; frames < kFrameBudget && !(Rules_IsGameOver() && GameType_GetCurrentStateId() == 12); ++frames) {
    GameTimer_StepRoot(kFrame);
    GameType_Update();
    const int32_t state = GameType_GetCurrentStateId();
    if (trace.empty() || trace.back() != state) trace.push_back(state);
    if (state == 8 && GameType_GetStateTime() > 0.2f && r->period >= 2 && r->period <= 4 && !inbound[r->period]) {
      inbound[r->period] = r->inbound_team;
      EXPECT_EQ(r->offence, r->inbound_team) << "entering the dead ball gives the throw-in team the ball";
      direction[r->period] = Home()->court_side->attack_direction;
      period_clock[r->period] = r->game_clock.value;
    }
    if (state == 7 && r->period == 5) period_clock[5] = r->game_clock.value;
    // The chosen baskets: home in period 1, away in period 4 to tie it, home
    // in overtime to win.
    if (state == 10 && r->period == 1 && r->game_clock.value < 30.0f && !scored[0]) {
      Player_AddBoxPoints(match_fixture::TeamBox(0), 2, 0);
      scored[0] = true;
    }
    if (state == 10 && r->period == 4 && r->game_clock.value < 30.0f && !scored[1]) {
      Player_AddBoxPoints(match_fixture::TeamBox(1), 2, 3);
      scored[1] = true;
    }
    if (state == 10 && r->period == 5 && r->game_clock.value < 30.0f && Rules_GetScoreMargin(Home()) == 0)
      Player_AddBoxPoints(match_fixture::TeamBox(0), 3, 4);
    StandInForClips(Home());
  }
  ASSERT_LT(frames, kFrameBudget) << "the game never ended; last state " << GameType_GetCurrentStateId();

  EXPECT_EQ(GameType_GetCurrentStateId(), 12);
  EXPECT_EQ(Rules_IsGameOver(), 1);
  EXPECT_EQ(Rules_GetWinningTeam(), Home());
  EXPECT_EQ(r->period, 6) << "four periods and one overtime";
  // Home took the opening tip: away inbounds in periods 2 and 3, home in 4.
  EXPECT_EQ(inbound[2], Away());
  EXPECT_EQ(inbound[3], Away());
  EXPECT_EQ(inbound[4], Home());
  EXPECT_EQ(direction[3], -direction[2]) << "both teams change baskets in period 3";
  EXPECT_EQ(direction[4], direction[3]) << "and keep them in period 4";
  EXPECT_EQ(Away()->court_side->attack_direction, -Home()->court_side->attack_direction);
  for (int32_t p = 2; p <= 4; ++p) EXPECT_FLOAT_EQ(period_clock[p], 60.0f) << p;
  EXPECT_FLOAT_EQ(period_clock[5], 60.0f) << "the overtime of 60-s periods";
  // Overtime timeouts: 2 + min(left, 1) full and 1 + min(left, 0) short.
  EXPECT_EQ(Home()->court_side->timeouts[0], 3);
  EXPECT_EQ(Home()->court_side->timeouts[1], 1);

  // Start of play, the tip, live play; nobody shoots, so each 60-s period
  // has two shot-clock whistles (18, then the throw-in 8) before its end
  // (11, 12) and the next period's throw-in; the tie's overtime starts with
  // a jump ball (7).
  const std::vector<int32_t> period = {10, 18, 8, 10, 18, 8, 10, 11, 12};
  std::vector<int32_t> recorded = {1, 7};
  for (int32_t p = 1; p <= 5; ++p) {
    recorded.insert(recorded.end(), period.begin(), period.end());
    if (p < 5) recorded.push_back(p < 4 ? 8 : 7);
  }
  EXPECT_EQ(trace, recorded);
}

// Through the program's frame step with no clip carrying a tip or a throw-
// in: the tip ends by its count, the throw-in's hand-over and count bring
// the ball in, and the clock never stays stopped.
TEST_F(FULL_GAME_TEST, RestartsWithoutClipsLeaveByTheirCounts) {
  Util_GetGameRandomGenerator().Seed(7);
  Player_StartGame(1);
  GameType_SetState(1);
  RULES_STATE* r = Rules_GetState();
  int32_t frames = 0;
  const auto run_until_live = [&](int32_t budget) {
    for (int32_t f = 0; f < budget && GameType_GetCurrentStateId() != 10; ++f, ++frames) Player_StepGameFrame(kFrame);
  };
  run_until_live(60 * 6);
  ASSERT_EQ(GameType_GetCurrentStateId(), 10) << "the tip";
  EXPECT_EQ(Rules_AreClocksRunning(), 1);
  const float spot[4] = {-335.28f, 0.0f, -1537.56f * static_cast<float>(Away()->court_side->attack_direction), 1.0f};
  Rules_SetThrowInSpot(Away(), spot);
  r->inbounder = nullptr;
  GameType_SetState(8);
  run_until_live(60 * 10);
  ASSERT_EQ(GameType_GetCurrentStateId(), 10) << "the throw-in";
  EXPECT_EQ(r->offence, Away());
  EXPECT_EQ(Rules_AreClocksRunning(), 1);
}

// Free throws through the program's frame step with the default clip set:
// the shooter gets the ball on his spot at the line for each shot, his
// free-throw clip releases it, a make scores through the hoop as the
// program's seam has it, and after the last one play goes on (live for a
// miss, the throw-in after a make).
TEST_F(FULL_GAME_TEST, AFreeThrowTripLeavesByItsShots) {
  default_clips_fixture::LOADED_CLIPS clips;
  BALL_FRAME_SEAMS seams = *Ball_GetFrameSeams();
  seams.Rules_OnBallThroughHoop = &Rules_OnBallThroughHoop;
  Ball_SetFrameSeams(&seams);
  Util_GetGameRandomGenerator().Seed(11);
  Player_StartGame(1);
  GameType_SetState(1);
  int32_t frames = 0;
  for (; frames < 60 * 8 && GameType_GetCurrentStateId() != 10; ++frames) Player_StepGameFrame(kFrame);
  ASSERT_EQ(GameType_GetCurrentStateId(), 10);
  GAME_ACTOR* shooter = Slot(Home(), 2);
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
  s->award = RULES_FREE_THROW_AWARD{shooter, 3, 2, 2, 0};
  Rules_GetState()->free_throw_kind = 3;
  const int32_t margin = Rules_GetScoreMargin(Home());
  Player_StartFreeThrows();
  ASSERT_EQ(GameType_GetCurrentStateId(), 14);
  float line[4];
  Behavior_GetFreeThrowShooterSpot(line, shooter);
  int32_t releases = 0;
  int32_t made_before_last = 0;
  for (frames = 0; frames < 60 * 40 && GameType_GetCurrentStateId() == 14; ++frames) {
    const int32_t before = ball->state;
    Player_StepGameFrame(kFrame);
    if (ball->state == 3 && before != 3) {
      ++releases;
      if (releases == 2) made_before_last = s->award.taken;
      EXPECT_EQ(ball->shooter, shooter);
      EXPECT_NEAR(shooter->physics->position[0], line[0], 1.0f);
      EXPECT_NEAR(shooter->physics->position[2], line[2], 10.0f) << "from the line";
    }
  }
  EXPECT_NE(GameType_GetCurrentStateId(), 14) << "left after " << frames << " frames, shots left " << s->award.left;
  EXPECT_EQ(s->award.left, 0);
  EXPECT_EQ(releases, 2);
  // The last shot's flight ends in play: through the hoop the throw-in.
  for (int32_t f = 0; f < 60 * 5 && GameType_GetCurrentStateId() == 10 && ball->state == 3; ++f)
    Player_StepGameFrame(kFrame);
  const bool last_made = s->award.taken > made_before_last;
  EXPECT_EQ(GameType_GetCurrentStateId(), last_made ? 8 : 10) << "made " << s->award.taken;
  EXPECT_EQ(Rules_GetScoreMargin(Home()) - margin, s->award.taken) << "one point a make";
  Ball_SetFrameSeams(nullptr);
}

// A game start is a new game: the last one's opening possession and
// winner are gone, so the period throw-ins follow this game's tip.
TEST_F(FULL_GAME_TEST, AGameStartForgetsTheLastGamesOpeningTeamAndWinner) {
  Player_StartGame(1);
  Rules_GetGameFlow()->opening_team = Away();
  Rules_GetGameFlow()->winning_team = Away();
  Player_StartGame(1);
  EXPECT_EQ(Rules_GetGameFlow()->opening_team, nullptr);
  EXPECT_EQ(Rules_GetGameFlow()->winning_team, nullptr);
  EXPECT_EQ(Rules_GetPeriodInboundTeam(2), Away()) << "the first team record opens without a tip";
}

}  // namespace full_game_test
