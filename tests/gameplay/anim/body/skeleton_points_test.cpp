// Skeleton points read from the pose the pass built, and the shot contest
// that measures them.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/body/skeleton_points.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace skeleton_points_test {
namespace {

// Each test places actors in a live game, steps whole frames so that their poses are built, and
// only then asks for points. The point functions are checked directly against the joint matrices
// in the actor's pose. The contest is evaluated twice on one frozen scene, first with no seams and
// then with the skeleton functions plugged in, so the two totals can be compared.
constexpr float kFrame = 1.0f / 60.0f;

class SKELETON_POINTS : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(3);
    p_ = Slot(Home(), 1);
    ASSERT_NE(p_, nullptr);
  }
  // An ASSERT leaves only the test body, so clearing the seams here also covers a contest test
  // that stops early with its local seams installed.
  void TearDown() override {
    TeamAI_SetShotSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  default_clips_fixture::LOADED_CLIPS clips_;
  GAME_ACTOR* p_ = nullptr;
};

TEST_F(SKELETON_POINTS, PointsAreThePosedJointsAndNoneWithoutAPose) {
  Place(p_, 150.0f, -300.0f);
  for (int32_t f = 0; f < 5; ++f) Player_StepGameFrame(kFrame);
  float out[4];
  for (const int32_t joint : {ANIM_JOINT_PELVIS, ANIM_JOINT_HAND_A, ANIM_JOINT_HEAD, ANIM_JOINT_HAND_B}) {
    ASSERT_EQ(Anim_GetBonePoint(p_, joint, out), 1) << joint;
    // A joint's position is row 3 of its matrix, and the comparison is exact because the point
    // should be that position unaltered.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(out[i], p_->pose[joint].m[3][i]) << joint;
    EXPECT_EQ(out[3], 1.0f);
  }
  ASSERT_EQ(Anim_GetBodyPoint(p_, out), 1);
  EXPECT_GT(out[1], 30.48f) << "a standing player is not lying";
  EXPECT_EQ(Anim_GetBonePoint(p_, ANIM_STANDARD_JOINTS, out), 0) << "past the skeleton";
  EXPECT_EQ(Anim_GetBonePoint(p_, -1, out), 0);
  // Only the clip pointer is taken away while the pose matrices stay filled, so the zero results
  // come from the missing clip. It is put back because the player outlives these checks.
  const ANIM_CLIP* clip = p_->anim_player->layer_a->clip;
  p_->anim_player->layer_a->clip = nullptr;
  EXPECT_EQ(Anim_GetBonePoint(p_, ANIM_JOINT_HEAD, out), 0) << "no clip, no pose on show";
  EXPECT_EQ(Anim_GetBallHandPoint(p_, out), 0);
  p_->anim_player->layer_a->clip = clip;
  EXPECT_EQ(Anim_GetBonePoint(nullptr, 0, out), 0);
}

// Holding the ball, the ball hand is the hand nearer the ball; without it
// the point between both hands.
TEST_F(SKELETON_POINTS, TheBallHandIsTheHandNearerTheBall) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Place(p_, 0.0f, 0.0f);
  for (int32_t f = 0; f < 3; ++f) Player_StepGameFrame(kFrame);
  // These point into the live pose rather than at copies, so no frame may be stepped while they
  // serve as expected values.
  const float* a = p_->pose[ANIM_JOINT_HAND_A].m[3];
  const float* b = p_->pose[ANIM_JOINT_HAND_B].m[3];
  float out[4];
  // The midpoint applies only to a player without the ball, so it is skipped if he already holds
  // one.
  if (Ball_GetActorBall(p_) == nullptr) {
    ASSERT_EQ(Anim_GetBallHandPoint(p_, out), 1);
    for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(out[i], 0.5f * (a[i] + b[i]), 1e-4f);
  }
  Ball_SetHolder(ball, p_);
  ball->state = 1;
  for (const float* hand : {a, b}) {
    // The ball sits 2 units off the hand in x, so returning the ball's own position would fail the
    // exact comparison below.
    const float at[4] = {hand[0] + 2.0f, hand[1], hand[2], 1.0f};
    Ball_PlaceActionBall(ball, at);
    ASSERT_EQ(Anim_GetBallHandPoint(p_, out), 1);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(out[i], hand[i]);
  }
}

// A defender 80 cm in front of the shooter on his line to the basket
// contests through his skeleton's points (hands, elbows, head against the
// shooter's ball hand and ball), as much as his plain position does.
TEST_F(SKELETON_POINTS, TheContestMeasuresTheDefendersSkeleton) {
  GAME_ACTOR* shooter = p_;
  const float d = static_cast<float>(Actor_GetAttackDirection(shooter->team));
  int32_t i = 0;
  // The index also advances past the shooter, leaving a gap in the row; the defender is lined up
  // here too and moved afterwards.
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    if (a != shooter) Place(a, -700.0f + 20.0f * static_cast<float>(i), -d * 900.0f);
  GAME_ACTOR* defender = Slot(Away(), 1);
  ASSERT_NE(defender, nullptr);
  Place(shooter, 0.0f, d * (1274.445f - 500.0f));
  Place(defender, 0.0f, d * (1274.445f - 420.0f));
  for (int32_t f = 0; f < 5; ++f) Player_StepGameFrame(kFrame);
  TEAMAI_CONTEST_RESULT plain{};
  TeamAI_SetShotSeams(nullptr);
  TeamAI_EvaluateContest(shooter, &plain, 2);
  TEAMAI_SHOT_SEAMS seams{};
  seams.Anim_GetBodyPoint = &Anim_GetBodyPoint;
  seams.Anim_GetBallHandPoint = &Anim_GetBallHandPoint;
  seams.Anim_GetBonePoint = &Anim_GetBonePoint;
  TeamAI_SetShotSeams(&seams);
  TEAMAI_CONTEST_RESULT posed{};
  // No frame runs between the two evaluations, so both see the same positions and poses.
  TeamAI_EvaluateContest(shooter, &posed, 2);
  EXPECT_GT(posed.total, 0.0f);
  EXPECT_EQ(posed.defender, defender);
  EXPECT_GE(posed.total, plain.total);
}

}  // namespace
}  // namespace skeleton_points_test
