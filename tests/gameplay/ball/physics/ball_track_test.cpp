#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/ball/physics/ball_track.h"
#include "gameplay/ball/core/game_ball.h"
#include "tests/support/match_fixture.h"

namespace ball_track_test {

using match_fixture::MATCH_TEST;

// The arc meets both keys and bulges up under 926.592 cm/s²; a straight
// segment is linear; x and z are linear either way.
TEST(BALL_TRACK, TheArcBetweenKeysMeetsBothEnds) {
  const BALL_TRACK_KEY a{1.0f, {0.0f, 100.0f, 0.0f, 1.0f}, nullptr, nullptr, 0};
  const BALL_TRACK_KEY b{2.0f, {100.0f, 200.0f, -50.0f, 1.0f}, nullptr, nullptr, 0};
  float p[4];
  Ball_InterpolateTrackKeys(&a, &b, p, 0, 1.0f);
  EXPECT_FLOAT_EQ(p[1], 100.0f);
  Ball_InterpolateTrackKeys(&a, &b, p, 0, 2.0f);
  EXPECT_NEAR(p[1], 200.0f, 1e-3f);
  Ball_InterpolateTrackKeys(&a, &b, p, 0, 1.5f);
  EXPECT_FLOAT_EQ(p[0], 50.0f);
  EXPECT_FLOAT_EQ(p[2], -25.0f);
  EXPECT_NEAR(p[1], 150.0f + 463.296f * 0.25f, 1e-3f);
  EXPECT_EQ(p[3], 1.0f);
  Ball_InterpolateTrackKeys(&a, &b, p, 1, 1.5f);
  EXPECT_FLOAT_EQ(p[1], 150.0f);
}

class BALL_TRACK_MATCH : public MATCH_TEST {
 protected:
  void TearDown() override {
    Ball_ResetTracks();
    MATCH_TEST::TearDown();
  }
};

// Before the first key the base pose, between free keys the arc, on a key
// that names an actor the ball sits on him and is handed to him on the last
// segment, once; after the last key the last pose.
TEST_F(BALL_TRACK_MATCH, TheTrackHandsTheBallToTheLastKeysActor) {
  Start();
  GAME_ACTOR* catcher = Slot(Home(), 2);
  Place(catcher, 300.0f, 400.0f);
  BALL_TRACK* t = Ball_GetTrack(0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Ball_GetTrack(10), nullptr);
  *t = BALL_TRACK{};
  t->in_use = 1;
  t->base_position[1] = 50.0f;
  t->base_orientation[0] = 2.0f;
  t->keys[0] = {0.5f, {0.0f, 100.0f, 0.0f, 1.0f}, nullptr, nullptr, 0};
  t->keys[1] = {1.0f, {0.0f, 140.0f, 0.0f, 1.0f}, catcher, nullptr, 0};
  t->keys[2] = {1.5f, {0.0f, 140.0f, 0.0f, 1.0f}, nullptr, nullptr, 0};
  t->count = 3;
  GAME_BALL* ball = Ball_GetCurrentBall();
  float p[4], q[4];
  ASSERT_EQ(Ball_EvaluateTrack(q, 0, nullptr, ball, 0.2f, p), 1);
  EXPECT_EQ(p[1], 50.0f);
  Ball_EvaluateTrack(q, 0, nullptr, ball, 0.75f, p);
  EXPECT_NEAR(p[1], 120.0f + 463.296f * 0.25f * 0.25f, 1e-3f);
  EXPECT_EQ(ball->holder, nullptr);
  Ball_EvaluateTrack(q, 0, nullptr, ball, 1.2f, p);
  EXPECT_NEAR(p[0], 300.0f, 1e-3f);
  EXPECT_NEAR(p[2], 400.0f, 1e-3f);
  EXPECT_EQ(ball->holder, catcher);
  EXPECT_EQ(ball->shooter, catcher);
  EXPECT_EQ(t->current_actor, catcher);
  EXPECT_FLOAT_EQ(q[0], 1.0f) << "the reference orientation renormalised at the new attachment";
  Ball_EvaluateTrack(q, 0, nullptr, ball, 2.0f, p);
  EXPECT_EQ(p[1], 140.0f);
  t->in_use = 0;
  p[1] = -1.0f;
  EXPECT_EQ(Ball_EvaluateTrack(q, 0, nullptr, ball, 0.2f, p), 0);
  EXPECT_EQ(p[1], -1.0f);
}

// Without a ball channel the default pose.
TEST(BALL_TRACK, AnAnimationWithoutABallChannelGivesTheDefaultPose) {
  float p[4] = {}, q[4] = {};
  Ball_SamplePoseFromAnimation(nullptr, p, 0.3f, q);
  EXPECT_EQ(p[1], 120.0f);
  EXPECT_EQ(p[3], 1.0f);
  EXPECT_EQ(q[0], 1.0f);
}

}  // namespace ball_track_test
