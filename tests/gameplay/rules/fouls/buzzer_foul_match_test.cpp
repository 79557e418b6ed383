// Fouls called as a period's clock runs out, in a started match stepped
// frame by frame: the free throws they award are shot before the period
// ends, their points land in that period, and only then does the period or
// the game end.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "tests/support/match_fixture.h"

namespace buzzer_foul_match_test {
namespace {

using match_fixture::GAME_START_TEST;
constexpr float kFrame = 1.0f / 60.0f;

// What the frames showed: free throws let go by the fouled player while
// his period lasted, the lowest clock at a release, and the period and
// state at the end.
struct RUN {
  int32_t throws = 0;
  float clock_at_throw = 1e9f;
  bool period_over = false;
  int32_t period_after = 0, state_after = 0;
};

class BUZZER_FOUL_MATCH : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved_ = *Ball_GetActionSeams();
    BALL_ACTION_SEAMS s = saved_;
    // Every free throw is good: each one's point shows where it landed.
    s.MultiAnim_GetFreeThrowRate = [](const GAME_ACTOR*, int32_t, float* rate) -> int32_t {
      *rate = 1.0f;
      return 1;
    };
    Ball_SetActionSeams(&s);
    BALL_FRAME_SEAMS f{};
    f.Rules_OnBallThroughHoop = &Rules_OnBallThroughHoop;
    Ball_SetFrameSeams(&f);
  }
  void TearDown() override {
    Ball_SetFrameSeams(nullptr);
    Ball_SetActionSeams(&saved_);
    Rules_SetGameOver(0);
    GAME_START_TEST::TearDown();
  }
  // Live play in the period with the clock given, no score yet, the home
  // slot-1 player holding the ball.
  void Stage(int32_t period, float clock) {
    StartLiveGame(10);
    match_fixture::SetClock(period, clock);
    match_fixture::ClearTeamBoxes();
    Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  }
  // Frames until the period is over and 3 s more (free throws without a
  // clip go by their count, 25 s each, and the side that trails after them
  // may stop the last fraction of a second with a timeout).
  static RUN Play(const GAME_ACTOR* fouled, int32_t period) {
    RUN run;
    const GAME_BALL* ball = Ball_GetCurrentBall();
    int32_t after = -1, was = ball->state;
    for (int32_t f = 0; f < 60 * 180 && after != 0; ++f, after -= after > 0 ? 1 : 0) {
      Player_StepGameFrame(kFrame);
      const int32_t state = GameType_GetCurrentStateId();
      if (ball->state == 3 && was != 3 && ball->shooter == fouled && Rules_GetState()->period == period) {
        ++run.throws;
        run.clock_at_throw = std::min(run.clock_at_throw, Rules_GetState()->game_clock.value);
      }
      was = ball->state;
      if (state == 12 && after < 0) after = 180, run.period_over = true;
    }
    run.period_after = Rules_GetState()->period;
    run.state_after = GameType_GetCurrentStateId();
    return run;
  }
  static int32_t Points(int32_t side, int32_t period) {
    return Player_GetBoxPoints(match_fixture::TeamBox(side), period);
  }

 private:
  BALL_ACTION_SEAMS saved_{};
};

// A shooting foul, and a common foul with the fouling team in the penalty,
// at 0.3 s left in the second period and in a scoreless fourth, and in the
// clock's last frames (0.11 s, just above the least a shooting foul is
// called at; 0.01 s for the common foul): the stopped clock never reads 0,
// both free throws are shot in the period, every point they make lands in
// its own row, and then the half ends or the game ends, won by those points.
TEST_F(BUZZER_FOUL_MATCH, FreeThrowsFromAFoulAtTheBuzzerAreShotBeforeThePeriodEnds) {
  struct CASE {
    int32_t period;
    bool shooting;
    float clock;
  } const cases[] = {{2, true, 0.3f}, {4, true, 0.3f}, {2, false, 0.3f}, {4, false, 0.3f},
                     {4, true, 0.11f}, {2, false, 0.01f}, {4, false, 0.01f}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "period " << c.period << (c.shooting ? " shooting" : " penalty") << " at "
                                    << c.clock);
    Stage(c.period, c.clock);
    GAME_ACTOR* fouled = Slot(Home(), 1);
    GAME_ACTOR* fouler = Slot(Away(), 1);
    if (c.shooting) {
      ASSERT_EQ(Rules_CallShootingFoul(fouler, fouled, 1), 1);
    } else {
      Away()->court_side->period_fouls = 10;
      ASSERT_EQ(Rules_CallPersonalFoul(fouler, fouled), 1);
    }
    EXPECT_EQ(GameType_GetCurrentStateId(), 18);
    const RUN run = Play(fouled, c.period);
    EXPECT_EQ(run.throws, 2) << "both free throws in the period";
    EXPECT_GT(run.clock_at_throw, 0.0f) << "shot with the foul's moment left on the clock";
    EXPECT_LE(run.clock_at_throw, 0.3f);
    EXPECT_GE(Points(0, c.period), 1) << "the first throw is good";
    EXPECT_EQ(Points(0, c.period), Points(0, 0)) << "in the period of the foul";
    EXPECT_EQ(Points(1, 0), 0);
    EXPECT_TRUE(run.period_over);
    EXPECT_EQ(run.period_after, c.period + 1);
    if (c.period == 4) {
      EXPECT_EQ(run.state_after, 12);
      EXPECT_EQ(Rules_GetGameFlow()->winning_team, Home());
    } else {
      EXPECT_NE(run.state_after, 12) << "the next period follows";
    }
  }
}

}  // namespace
}  // namespace buzzer_foul_match_test
