#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"

#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/jump_reach.h"
#include "gameplay/ball/shots/warm_up_shots.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace warm_up_shots_test {

// A live default game with the default clips loaded before its start, so
// the game start resolved the jump table.
class WARM_UP_SHOTS : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(3);
    ball = Ball_GetCurrentBall();
    Ball_ReleaseFromHolder(ball, 7);
    jumper = Slot(Home(), 5);
  }
  // The ball at that height over the jumper, moving up at vy.
  void BallAt(float height, float vy) {
    const float at[4] = {jumper->physics->position[0], height, jumper->physics->position[2], 1.0f};
    Ball_PlaceActionBall(ball, at);
    const float v[4] = {0.0f, vy, 0.0f, 0.0f};
    Ball_SetActionVelocity(ball, v);
  }
  default_clips_fixture::LOADED_CLIPS clips;
  GAME_BALL* ball = nullptr;
  GAME_ACTOR* jumper = nullptr;
};

// Every row resolves the warm-up shot's events and the top of its jump;
// the ball is let go over the head, off the row's hands. A row naming no
// loaded clip keeps no events.
TEST_F(WARM_UP_SHOTS, TheJumpTableTakesItsValuesFromTheWarmUpShots) {
  const BALL_WARM_UP_SHOT_ROW* rows = Ball_GetWarmUpShotTable();
  for (int32_t i = 0; i < BALL_WARM_UP_SHOT_ROWS; ++i) {
    const BALL_WARM_UP_SHOT_ROW& r = rows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(r.hand_kind, i % 4) << "kinds 0..3 twice";
    ASSERT_NE(r.animations[0].animation.get(), nullptr);
    ASSERT_NE(r.animations[1].animation.get(), nullptr);
    EXPECT_NEAR(r.off_time, 0.4f, 1e-4f);
    EXPECT_NEAR(r.contact_time, 0.7f, 1e-4f);
    EXPECT_NEAR(r.on_time, 1.0f, 1e-4f);
    EXPECT_NEAR(r.top_time, 0.7f, BALL_WARM_UP_TOP_STEP);
    EXPECT_NEAR(r.top_height - r.off_height, 0.5f * 980.0f * 0.3f * 0.3f, 3.0f) << "a ballistic rise of 0.3 s";
    EXPECT_NEAR(r.on_height, r.off_height, 1.0f);
    EXPECT_GT(r.ball_offset[1], 70.0f) << "over the head";
  }
  // Hand A's row and hand B's mirror hold the ball on opposite sides; two
  // hands hold it between.
  EXPECT_LT(rows[0].ball_offset[0] * rows[1].ball_offset[0], 0.0f);
  EXPECT_LT(std::fabs(rows[2].ball_offset[0]), std::fabs(rows[0].ball_offset[0]));
  BALL_WARM_UP_SHOT_ROW none = rows[0];
  none.animations[0] = {ANIM_NO_ANIMATION_HASH, {}};
  Ball_ResolveWarmUpShotRow(&none);
  EXPECT_EQ(none.contact_time, -FLT_MAX);
  EXPECT_EQ(none.ball_offset[1], 0.0f);
}

// The two-hand jump reaches a ball let go below the row's reach, not one
// well above it; a ball coming down fast is met lower, and a rising ball
// only by the jumper who gets up sooner (rating 99 against 25). The jump
// ball asks the same.
TEST_F(WARM_UP_SHOTS, TheTwoHandJumpReachesTheBallByItsTimeAndHeight) {
  const BALL_WARM_UP_SHOT_ROW& row = Ball_GetWarmUpShotTable()[2];
  jumper->scale = 1.0f;
  const float reach = row.top_height + row.ball_offset[1] + 1.0f;  // at the top of any jump that gets there
  PLAYER_GAME_STATE* st = Player_GetActorGameState(jumper);
  const struct {
    int32_t rating;
    float height, vy;
    int32_t reached;
  } cases[] = {{60, reach - 10.0f, 0.0f, 1},    {60, reach + 100.0f, 0.0f, 0},  {60, reach + 60.0f, -400.0f, 1},
               {99, reach - 55.0f, 400.0f, 1},  {25, reach - 55.0f, 400.0f, 0}, {99, reach + 200.0f, 0.0f, 0}};
  for (const auto& k : cases) {
    st->rating_cache[39] = k.rating;
    BallAt(k.height, k.vy);
    EXPECT_EQ(Ball_CanReachBallByJumping(jumper), k.reached) << k.rating << " " << k.height - reach << " " << k.vy;
    EXPECT_EQ(Ball_IsBallInJumpReach(jumper), k.reached) << k.rating << " " << k.height - reach << " " << k.vy;
  }
}

// A warm-up shot is wanted where a user's stick points once pushed beyond
// 0.9; otherwise toward the end the shooter's team attacks, turned by a
// whole number of degrees from -10 to 30, each draw one of the game
// generator's.
TEST_F(WARM_UP_SHOTS, TheWantedShotDirectionFollowsAPushedStickElseTheAttackedEndTurned) {
  for (TEAM_GAME_RECORD* team : {Home(), Away()}) {
    GAME_ACTOR* a = Slot(team, 2);
    ACTOR_CONTROLLER* c = a->controller;
    ASSERT_NE(c, nullptr);
    c->user_slot = -1;
    c->stick_magnitude = 1.0f;
    c->stick_angle = 0x1234;
    const int32_t end = Actor_GetAttackDirection(team) < 0 ? 0x8000 : 0;
    int32_t low = 1000, high = -1000;
    for (int32_t i = 0; i < 400; ++i) {
      RANDOM_GENERATOR once = Util_GetGameRandomGenerator();
      once.Next();
      const int32_t d = static_cast<int16_t>(Ball_GetWantedShotDirection(a) - end);
      EXPECT_EQ(Util_GetGameRandomGenerator().last, once.last) << "one draw";
      const int32_t degrees = static_cast<int32_t>(std::lround(d * 360.0 / 65536.0));
      EXPECT_NEAR(d, degrees * 65536 / 360, 1) << "whole degrees";
      low = std::min(low, degrees);
      high = std::max(high, degrees);
    }
    EXPECT_EQ(low, -10) << "a computer's stick is not asked";
    EXPECT_EQ(high, 30);
    c->user_slot = 0;
    const struct {
      float magnitude;
      bool stick;
    } cases[] = {{0.95f, true}, {0.9f, false}, {0.5f, false}};
    for (const auto& k : cases) {
      c->stick_magnitude = k.magnitude;
      const int32_t d = static_cast<int16_t>(Ball_GetWantedShotDirection(a) - end);
      if (k.stick)
        EXPECT_EQ(Ball_GetWantedShotDirection(a), 0x1234);
      else
        EXPECT_TRUE(d >= -1821 && d <= 5462) << k.magnitude << " " << d;
    }
    c->user_slot = -1;
  }
}

}  // namespace warm_up_shots_test
