// The pose pass's actor poses and velocities: world joints from the
// evaluated pose at the root, placements that are jumps for the foot lock,
// and the frame velocity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace actor_poses_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ACTOR_POSES : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(3);
    p_ = Slot(Home(), 1);
    ASSERT_NE(p_, nullptr);
  }
  static float Planar(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }
  default_clips_fixture::LOADED_CLIPS clips_;
  GAME_ACTOR* p_ = nullptr;
};

// A standing player's joints stand where he is: the pelvis at his root, the
// ankles a few centimetres above the floor beside it, and his side A (the
// model's +x) turned with his facing.
TEST_F(ACTOR_POSES, AStandingPlayerIsPosedAtHisRootOnTheFloorTurnedByHisFacing) {
  for (const int32_t facing : {0, 16384, 40000}) {
    SCOPED_TRACE(facing);
    Place(p_, 200.0f, -400.0f);
    Anim_TurnActorTo(p_, facing);
    for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(kFrame);
    const float* root = p_->physics->position;
    const float* pelvis = p_->pose[ANIM_JOINT_PELVIS].m[3];
    EXPECT_NEAR(pelvis[0], root[0], 0.01f);
    EXPECT_NEAR(pelvis[1], root[1], 0.01f);
    EXPECT_NEAR(pelvis[2], root[2], 0.01f);
    EXPECT_GT(root[1], 90.0f) << "the clip's pelvis height";
    for (const int32_t foot : {FOOT_JOINT_A, FOOT_JOINT_B}) {
      const float* ankle = p_->pose[foot].m[3];
      EXPECT_NEAR(ankle[1], ANIM_STANDARD_SKELETON_TABLE.ankle_height, 4.0f) << "on the floor";
      EXPECT_LT(Planar(ankle, root), 45.0f) << "under him";
    }
    float s, c;
    Util_AngleSinCos(Anim_GetActorFacing(p_), &s, &c);
    const float* hip = p_->pose[ANIM_JOINT_HIP_A].m[3];
    EXPECT_GT((hip[0] - root[0]) * c - (hip[2] - root[2]) * s, 5.0f) << "side A turned with the facing";
    EXPECT_NEAR((hip[0] - root[0]) * s + (hip[2] - root[2]) * c, 0.0f, 5.0f);
  }
}

// Only an actor with a clip on its first layer and the standard 21-joint
// block is posed; the others keep their blocks.
TEST_F(ACTOR_POSES, OnlyAnActorWithAClipAndTheStandardBlockIsPosed) {
  EXPECT_EQ(Ball_EvaluateActorPose(nullptr), 0);
  EXPECT_EQ(Ball_EvaluateActorPose(p_), 1);
  const ANIM_CLIP* clip = p_->anim_player->layer_a->clip;
  p_->anim_player->layer_a->clip = nullptr;
  p_->pose[3].m[3][0] = 12345.0f;
  EXPECT_EQ(Ball_EvaluateActorPose(p_), 0);
  EXPECT_EQ(p_->pose[3].m[3][0], 12345.0f);
  p_->anim_player->layer_a->clip = clip;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind != ACTOR_KIND_MOP_BOY && a->kind != ACTOR_KIND_SPECTATOR) continue;
    const ACTOR_MATRIX kept = a->pose[0];
    EXPECT_EQ(Ball_EvaluateActorPose(a), 0) << a->kind;
    EXPECT_EQ(std::memcmp(&kept, &a->pose[0], sizeof kept), 0);
  }
}

// The pass poses each actor twice a frame; the second time, from the same
// clip pose, root and skeleton, it keeps the pose it built. A pose written
// over since, a moved root or a replaced skeleton are built again.
TEST_F(ACTOR_POSES, APoseIsBuiltAgainWhenItsInputsOrItsResultChanged) {
  ASSERT_EQ(Ball_EvaluateActorPose(p_), 1);
  ACTOR_MATRIX built[ACTOR_POSE_JOINTS];
  std::memcpy(built, p_->pose, sizeof built);
  p_->pose[3].m[3][0] = 12345.0f;
  ASSERT_EQ(Ball_EvaluateActorPose(p_), 1);
  EXPECT_EQ(std::memcmp(built, p_->pose, sizeof built), 0) << "an overwritten pose is built again";
  p_->physics->position[0] += 10.0f;
  ASSERT_EQ(Ball_EvaluateActorPose(p_), 1);
  EXPECT_NEAR(p_->pose[ANIM_JOINT_PELVIS].m[3][0], built[ANIM_JOINT_PELVIS].m[3][0] + 10.0f, 0.01f);
  p_->physics->position[0] -= 10.0f;
  const PLAYER_SKELETON standard = *Player_GetStandardSkeleton();
  PLAYER_SKELETON longer = standard;
  longer.offsets[3].y += 5.0f;
  ASSERT_EQ(Player_SetStandardSkeleton(&longer), 1);
  ASSERT_EQ(Ball_EvaluateActorPose(p_), 1);
  const float moved = p_->pose[3].m[3][1] - built[3].m[3][1];
  ASSERT_EQ(Player_SetStandardSkeleton(&standard), 1);
  EXPECT_GT(std::fabs(moved), 1.0f) << "a new skeleton is used at once";
  ASSERT_EQ(Ball_EvaluateActorPose(p_), 1);
  EXPECT_EQ(std::memcmp(built, p_->pose, sizeof built), 0);
}

// A court-side actor the pass left as posed is not posed again in the same
// frame, yet shows what a fresh build gives; a later pass on its own (the
// game start's) still builds him from a moved root.
TEST_F(ACTOR_POSES, ACourtSideActorLeftAsPosedShowsAFreshBuild) {
  GAME_ACTOR* bench = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && !bench; a = a->next_actor)
    if (a->kind == ACTOR_KIND_BENCH && a->anim_player && a->anim_player->layer_a && a->anim_player->layer_a->clip)
      bench = a;
  ASSERT_NE(bench, nullptr);
  for (int32_t f = 0; f < 5; ++f) Player_StepGameFrame(kFrame);
  ASSERT_EQ(Anim_HasLimbTarget(bench->physics), 0);
  ASSERT_EQ(bench->physics->root_modifier.size_factor, 1.0f);
  Ball_StepPlayerPoses(kFrame);
  ACTOR_MATRIX shown[ACTOR_POSE_JOINTS];
  std::memcpy(shown, bench->pose, sizeof shown);
  bench->pose[3].m[3][0] = 12345.0f;  // not the memo's: built again
  ASSERT_EQ(Ball_EvaluateActorPose(bench), 1);
  EXPECT_EQ(std::memcmp(shown, bench->pose, sizeof shown), 0);
  Ball_StepPlayerPoses(kFrame);
  bench->physics->position[0] += 10.0f;
  const float pelvis = bench->pose[ANIM_JOINT_PELVIS].m[3][0];
  Ball_EvaluateActorPoses();
  EXPECT_NEAR(bench->pose[ANIM_JOINT_PELVIS].m[3][0], pelvis + 10.0f, 0.01f);
}

// A player placed while a clip started on a planted foot blends in stays
// where he was put: the placement takes his pose and lock points along and
// marks a teleport, which the frame takes. A position written alone is
// pulled back toward the old foot.
TEST_F(ACTOR_POSES, APlacementDuringAFootLockIsAJumpNotADrag) {
  // He stands (his default would walk him in from beyond the sideline).
  Behavior_ClearStack(p_);
  Behavior_PushWaitParamTime(p_, 10.0f);
  for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(kFrame);
  const auto lock = [this] {
    p_->anim_player->player_flags |= ANIM_PLAYER_BLENDING;
    p_->anim_player->blend_time = 10.0f;
    p_->anim_player->blend_weight = 1.0f;
    Anim_SetFootLockMode(p_, 2);
  };
  const float x = p_->physics->position[0] + 500.0f, z = p_->physics->position[2];
  lock();
  ASSERT_EQ(Ball_PlaceActorAt(p_, x, z), 1);
  EXPECT_EQ(p_->physics->teleport, 1);
  Player_StepGameFrame(kFrame);
  EXPECT_LT(std::hypot(p_->physics->position[0] - x, p_->physics->position[2] - z), 3.0f);
  EXPECT_EQ(p_->physics->teleport, 0) << "the frame's teleport step took the mark";
  lock();
  p_->physics->position[0] -= 500.0f;
  Player_StepGameFrame(kFrame);
  EXPECT_GT(std::fabs(p_->physics->position[0] - (x - 500.0f)), 100.0f) << "the lock pulls a bare write back";
}

// The pass's velocity is the frame's displacement over the frame time (at
// least 1 ms); the game start's pass, at time 0, starts every actor at rest.
TEST_F(ACTOR_POSES, TheVelocityIsTheFramesDisplacementOverItsTime) {
  GAME_ACTOR bare{};
  ACTOR_PHYSICS ph{};
  bare.physics = &ph;
  const struct {
    float dt, want;
  } cases[] = {{kFrame, 3.0f / kFrame}, {0.0f, 3000.0f}, {0.0005f, 3000.0f}, {0.5f, 6.0f}};
  for (const auto& c : cases) {
    ph.previous_position[0] = 10.0f, ph.position[0] = 13.0f;
    ph.previous_position[2] = 4.0f, ph.position[2] = 4.0f - 6.0f;
    Ball_PostAnimateActor(&bare, c.dt);
    EXPECT_FLOAT_EQ(ph.velocity[0], c.want) << c.dt;
    EXPECT_FLOAT_EQ(ph.velocity[2], -2.0f * c.want) << c.dt;
  }
  p_->physics->previous_position[0] = p_->physics->position[0] - 700.0f;
  Ball_PostAnimationPass();
  EXPECT_EQ(p_->physics->velocity[0], 0.0f);
  EXPECT_EQ(p_->physics->velocity[2], 0.0f);
}

// In the match frames a player asked to run, in open court, has his
// running speed along the way he runs.
TEST_F(ACTOR_POSES, ARunningPlayersVelocityInTheMatchFrames) {
  p_->controller->user_slot = 0;
  Place(p_, -700.0f, 1000.0f);
  float before[4] = {};
  for (int32_t f = 0; f < 60; ++f) {
    p_->controller->stick_angle = 16384;
    p_->controller->stick_magnitude = 1.0f;
    std::memcpy(before, p_->physics->position, sizeof before);
    Player_StepGameFrame(kFrame);
  }
  const float* v = p_->physics->velocity;
  const float speed = std::hypot(v[0], v[2]);
  EXPECT_GT(speed, 250.0f);
  EXPECT_LT(speed, 900.0f);
  const float moved[2] = {p_->physics->position[0] - before[0], p_->physics->position[2] - before[2]};
  EXPECT_GT((v[0] * moved[0] + v[2] * moved[1]) / (speed * std::hypot(moved[0], moved[1])), 0.95f)
      << "along his motion";
}

}  // namespace
}  // namespace actor_poses_test
