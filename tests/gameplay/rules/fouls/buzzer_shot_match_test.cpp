// Shots in the air as a period's clock runs out, in a started match stepped
// frame by frame: one released before the buzzer is decided in its own
// period before the period or the game ends; one released after it, or a
// ball that drops in once the period is over, never scores.
#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_search.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/fouls/rule_tests.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "tests/support/match_fixture.h"

namespace buzzer_shot_match_test {
namespace {

using match_fixture::GAME_START_TEST;
constexpr float kFrame = 1.0f / 60.0f;

// The game state in which the ball last passed down through the hoop.
int32_t g_through_state = -1;

// What the frames showed: the game state and period after the last frame
// that left the shot in the air, the state after the frame that decided it
// (the ball left state 3), whether a review ran, and the period and state
// at the end.
struct RUN {
  int32_t up_state = -1, up_period = -1, decided_state = -1;
  bool reviewed = false;
  int32_t period_after = 0, state_after = 0;
};

class BUZZER_SHOT_MATCH : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    BALL_FRAME_SEAMS s{};
    s.Rules_OnBallThroughHoop = [](GAME_BALL* ball, int32_t side) {
      g_through_state = GameType_GetCurrentStateId();
      Rules_OnBallThroughHoop(ball, side);
    };
    Ball_SetFrameSeams(&s);
    g_through_state = -1;
  }
  void TearDown() override {
    Ball_SetFrameSeams(nullptr);
    Rules_SetGameOver(0);
    GAME_START_TEST::TearDown();
  }
  // Live play in the period with the clock given and the home lead; every
  // player but the home shooter far off.
  void Stage(int32_t period, float clock, int32_t home_lead) {
    StartLiveGame(10);
    match_fixture::SetClock(period, clock);
    match_fixture::SetMargin(home_lead);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      if (a != Shooter()) Place(a, -700.0f + 20.0f * static_cast<float>(i), -900.0f * Dir());
  }
  // The home slot-1 player's counting two from 500 cm (about a second in
  // the air), made or missed.
  static void Shoot(uint32_t flags) {
    GAME_ACTOR* shooter = Shooter();
    Place(shooter, 100.0f, Dir() * (1274.445f - 500.0f));
    GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    Ball_SetHolder(ball, shooter);
    BALL_KINEMATIC_STATE* k = ball->kinematic;
    const float release[3] = {100.0f, 230.0f, Dir() * (1274.445f - 480.0f)};
    for (int32_t j = 0; j < 3; ++j) k->position[j] = release[j], k->velocity[j] = 0.0f;
    Ball_SyncFromCentimetres(k);
    Ball_SyncPositionFromCentimetres(k);
    Ball_MirrorIntoRecord(ball);
    Ball_ReleaseFromHolder(ball, 3);
    Ball_ReleaseShot(shooter, ball, nullptr, 0.0f, flags);
    Rules_MarkShotCounts(shooter, ball);
  }
  // Frames until the period is over and 3 s more.
  static RUN Play() {
    RUN run;
    const GAME_BALL* ball = Ball_GetCurrentBall();
    int32_t after = -1;
    for (int32_t f = 0; f < 60 * 12 && after != 0; ++f, after -= after > 0 ? 1 : 0) {
      const bool up = ball->state == 3;
      Player_StepGameFrame(kFrame);
      const int32_t state = GameType_GetCurrentStateId();
      if (ball->state == 3) {
        run.up_state = state;
        run.up_period = Rules_GetState()->period;
      } else if (up && run.decided_state < 0) {
        run.decided_state = state;
      }
      if (state == 13) run.reviewed = true;
      if (state == 12 && after < 0) after = 180;
    }
    run.period_after = Rules_GetState()->period;
    run.state_after = GameType_GetCurrentStateId();
    return run;
  }
  static GAME_ACTOR* Shooter() { return Slot(Home(), 1); }
  static float Dir() { return static_cast<float>(Actor_GetAttackDirection(Player_GetTeamGameRecord(0))); }
  static int32_t Points(int32_t side, int32_t period) {
    return Player_GetBoxPoints(match_fixture::TeamBox(side), period);
  }
};

// Released half a second before the clock runs out, at the end of the
// second period and of the game (home 10 up: not a close shot, no review):
// the period waits for the shot, a basket lands in the period's own row,
// and only then does the period end or the game end with its winner.
TEST_F(BUZZER_SHOT_MATCH, AShotReleasedBeforeTheBuzzerIsDecidedInItsOwnPeriod) {
  struct CASE {
    int32_t period;
    uint32_t flags;
    int32_t points;
  } const cases[] = {{2, BALL_SHOT_FLAG_MAKE, 2}, {4, BALL_SHOT_FLAG_MAKE, 2}, {4, BALL_SHOT_FLAG_MISS, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "period " << c.period << " points " << c.points);
    Stage(c.period, 0.5f, 10);
    g_through_state = -1;
    Shoot(c.flags);
    const RUN run = Play();
    EXPECT_EQ(run.up_state, 11) << "the clock ran out with the shot in the air";
    EXPECT_EQ(run.up_period, c.period) << "and its period waited";
    EXPECT_EQ(run.decided_state, 12) << "the frame that decides it ends the period";
    EXPECT_EQ(g_through_state, c.points ? 11 : -1);
    EXPECT_EQ(Points(0, c.period), c.points) << "in the period it was released in";
    EXPECT_EQ(Points(0, c.period + 1), 0);
    EXPECT_FALSE(run.reviewed);
    if (c.period == 4) {
      EXPECT_EQ(run.period_after, 5);
      EXPECT_EQ(run.state_after, 12);
      EXPECT_EQ(Rules_GetGameFlow()->winning_team, Home());
    } else {
      EXPECT_EQ(run.period_after, 3) << "the next period follows";
      EXPECT_NE(run.state_after, 12);
    }
  }
}

// A tied game's shot released as the clock runs out is close: its basket
// goes to review, then counts in the fourth period and decides the game.
TEST_F(BUZZER_SHOT_MATCH, ACloseBuzzerBeaterIsReviewedThenCounts) {
  Stage(4, 0.05f, 0);
  Shoot(BALL_SHOT_FLAG_MAKE);
  const RUN run = Play();
  EXPECT_TRUE(run.reviewed);
  EXPECT_EQ(run.up_period, 4);
  EXPECT_EQ(Points(0, 4), 2);
  EXPECT_EQ(Points(0, 5), 0);
  EXPECT_EQ(run.period_after, 5) << "no overtime: the basket broke the tie";
  EXPECT_EQ(run.state_after, 12);
  EXPECT_EQ(Rules_GetGameFlow()->winning_team, Home());
  EXPECT_EQ(Rules_GetScoringState()->buzzer_shot_pending, 0);
}

// A shot let go once the clock has run out at the game's end (home 10 up,
// so not a close shot) does not hold the end: the game ends with it in the
// air and its basket, dropping in after the game is over, scores nothing.
TEST_F(BUZZER_SHOT_MATCH, AShotReleasedAfterTheBuzzerNeverScores) {
  Stage(4, 0.0f, 10);
  for (int32_t f = 0; f < 60 && GameType_GetCurrentStateId() != 11; ++f) Player_StepGameFrame(kFrame);
  ASSERT_EQ(GameType_GetCurrentStateId(), 11);
  Player_StepGameFrame(kFrame);
  Shoot(BALL_SHOT_FLAG_MAKE);
  const RUN run = Play();
  EXPECT_EQ(run.up_period, 5) << "the game did not wait for it";
  EXPECT_EQ(run.up_state, 12);
  EXPECT_EQ(run.decided_state, 12);
  EXPECT_FALSE(run.reviewed);
  for (int32_t period = 1; period <= 5; ++period) EXPECT_EQ(Points(0, period), 0) << period;
  EXPECT_EQ(g_through_state, 12) << "it dropped in after the game was over";
  EXPECT_EQ(run.period_after, 5);
}

}  // namespace
}  // namespace buzzer_shot_match_test
