// The release of a ball in a match: the holder becomes the shooter, a
// release into state 8 is held to 609.6 cm/s with its direction kept, a
// player's release into state 4 ends the shot first (a bench actor's does
// not), and every release stamps its state and time, clears the pass
// target, the release marks and the held-move tracker; a free ball only
// restamps.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace ball_release_test {

using match_fixture::MATCH_TEST;

class RELEASE_MATCH : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(42.0f);
    ball_ = Ball_GetCurrentBall();
    saved_ = ball_->kinematic;
    kinematic_ = BALL_KINEMATIC_STATE{};
    kinematic_.mass = 0.6f;
    ball_->kinematic = &kinematic_;
  }
  void TearDown() override {
    ball_->kinematic = saved_;
    MATCH_TEST::TearDown();
  }
  // The ball in the actor's hands with the marks a release must clear.
  void HeldBy(GAME_ACTOR* actor) {
    Ball_SetHolder(ball_, actor);
    ball_->flags = 0x6000000u | 0x1u;
    ball_->receiver = Slot(Home(), 5);
    ball_->held_move_deadline = 3.0f;
    ball_->held_move_count = 2;
    ball_->held_move_latch = 1;
  }
  GAME_BALL* ball_ = nullptr;
  BALL_KINEMATIC_STATE* saved_ = nullptr;
  BALL_KINEMATIC_STATE kinematic_{};
};

TEST_F(RELEASE_MATCH, AReleaseIntoStateEightIsHeldToTheLimitSpeed) {
  struct CASE {
    float speed, after;
  };
  for (const CASE c : {CASE{900.0f, 609.6f}, CASE{500.0f, 500.0f}}) {
    HeldBy(Slot(Home(), 1));
    // Along (0.6, 0, 0.8).
    kinematic_.velocity[0] = 0.6f * c.speed;
    kinematic_.velocity[2] = 0.8f * c.speed;
    Ball_ReleaseFromHolder(ball_, 8);
    const float* v = kinematic_.velocity;
    EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[2] * v[2]), c.after, 1e-3f) << c.speed;
    EXPECT_NEAR(v[0] / v[2], 0.75f, 1e-6f) << "the direction is kept";
    EXPECT_FLOAT_EQ(kinematic_.velocity_m[2], v[2] * 0.01f);
    EXPECT_FLOAT_EQ(kinematic_.momentum[2], 0.6f * v[2] * 0.01f);
  }
  // Another state keeps the speed.
  HeldBy(Slot(Home(), 1));
  kinematic_.velocity[2] = 900.0f;
  Ball_ReleaseFromHolder(ball_, 7);
  EXPECT_FLOAT_EQ(kinematic_.velocity[2], 900.0f);
}

TEST_F(RELEASE_MATCH, EveryReleaseStampsItselfAndClearsTheMarks) {
  GAME_ACTOR* holder = Slot(Home(), 2);
  HeldBy(holder);
  Rules_GetState()->shot_attempt = 1;
  Ball_ReleaseFromHolder(ball_, 5);
  EXPECT_EQ(ball_->holder, nullptr);
  EXPECT_EQ(Actor_IsHoldingBall(holder), 0);
  EXPECT_EQ(ball_->shooter, holder);
  EXPECT_EQ(ball_->last_holder, holder);
  EXPECT_EQ(ball_->state, 5);
  EXPECT_EQ(ball_->release_state, 5);
  EXPECT_FLOAT_EQ(ball_->release_time, 42.0f);
  EXPECT_EQ(ball_->flags, 0x1u);
  EXPECT_EQ(ball_->receiver, nullptr);
  EXPECT_EQ(ball_->held_move_deadline, 0.0f);
  EXPECT_EQ(ball_->held_move_count, 0);
  EXPECT_EQ(ball_->held_move_latch, 0);
  EXPECT_EQ(Rules_GetState()->shot_attempt, 0) << "the former holder's control state is reset";

  // A free ball: only the state, the stamps and the shooter (none now).
  ball_->flags = 0x6000000u;
  ball_->receiver = holder;
  GameTimer_SetRootSeconds(43.0f);
  Ball_ReleaseFromHolder(ball_, 7);
  EXPECT_EQ(ball_->state, 7);
  EXPECT_EQ(ball_->release_state, 7);
  EXPECT_FLOAT_EQ(ball_->release_time, 43.0f);
  EXPECT_EQ(ball_->shooter, nullptr);
  EXPECT_EQ(ball_->receiver, nullptr);
  EXPECT_EQ(ball_->flags, 0x6000000u);
  EXPECT_EQ(ball_->last_holder, holder);
}

TEST_F(RELEASE_MATCH, APlayersReleaseIntoStateFourEndsTheShotFirst) {
  GAME_ACTOR* bench = Actor_GetKindHead(ACTOR_KIND_BENCH);
  ASSERT_NE(bench, nullptr);
  struct CASE {
    GAME_ACTOR* holder;
    int32_t state, shot_word_after;
  };
  for (const CASE c : {CASE{Slot(Home(), 1), 4, 0}, CASE{bench, 4, 1}, CASE{Slot(Home(), 1), 7, 1}}) {
    HeldBy(c.holder);
    ball_->shot_word = 1;
    Ball_ReleaseFromHolder(ball_, c.state);
    EXPECT_EQ(ball_->shot_word, c.shot_word_after) << c.holder->kind << " " << c.state;
    EXPECT_EQ(ball_->state, c.state);
  }
}

}  // namespace ball_release_test
