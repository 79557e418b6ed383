#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/carried_objects.h"
#include "gameplay/ball/core/driven_objects.h"
#include "gameplay/ball/core/hand_records.h"
#include "gameplay/multianim/passes/guard_stance.h"
#include "gameplay/players/clips/pose_chains.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace driven_objects_test {

using default_clips_fixture::LOADED_CLIPS;

class DrivenObjects : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    Ball_SetDrivenObjectList(nullptr, 0);
    Ball_SetCarriedObjectList(nullptr, 0);
    Ball_ClearBallDrivers();
    Ball_ClearDrivenObjects();
    GAME_START_TEST::TearDown();
  }
  // A seeded live game (the caller holds the default set loaded) and that
  // clip of the set.
  void StartWith(uint32_t name, const ANIM_CLIP** clip) {
    StartLiveGame(3);
    *clip = LOADED_CLIPS::Clip(name);
  }
  // A player at (100, 0, 200) facing +x.
  static GAME_ACTOR* Owner() {
    GAME_ACTOR* a = Actor_GetFirstPlayer();
    Place(a, 100.0f, 200.0f);
    a->physics->position[1] = 0.0f;
    Anim_TurnActorTo(a, 0x4000);
    return a;
  }
  // The local point turned by the owner's facing plus his position.
  static void Expected(const GAME_ACTOR* a, const float local[3], float out[3]) {
    float s = 0.0f, c = 0.0f;
    Util_AngleSinCos(Anim_GetActorFacing(a), &s, &c);
    out[0] = local[0] * c + local[2] * s + a->physics->position[0];
    out[1] = local[1] + a->physics->position[1];
    out[2] = local[2] * c - local[0] * s + a->physics->position[2];
  }
  static void ExpectNear3(const float* got, const float* want, float eps = 1e-3f) {
    for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], eps) << "component " << i;
  }
};

TEST_F(DrivenObjects, TheGameStartResetsTheObjectsSetsUpTheListAndTheHoop) {
  BALL_DRIVEN_OBJECT* dirty = Ball_GetDrivenObject(50);
  dirty->transform[0][0] = 7.0f;
  dirty->ring_index = 3;
  dirty->driver.scale = 2.0f;
  const BALL_OBJECT_DRIVER stale = {reinterpret_cast<const ANIM_CLIP*>(dirty), 1.0f, nullptr, 1.0f};
  Ball_SetBallDriver(0, &stale);
  GAME_ACTOR* owner = Actor_GetFirstPlayer();
  const BALL_DRIVEN_LIST_ENTRY list[2] = {{owner, 1.5f}, {nullptr, 1.0f}};
  Ball_SetDrivenObjectList(list, 2);
  StartLiveGame(3);

  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(dirty->transform[i][i], 1.0f);
  EXPECT_EQ(dirty->ring_index, 0);
  EXPECT_EQ(dirty->driver.scale, 0.0f);
  EXPECT_EQ(Ball_GetBallDriver(0), nullptr) << "a driver carried into the next match";
  // The list's entries get records 0 and 1 with their owner and scale; the
  // shared animation is not in the shipped set, so neither is driven.
  EXPECT_EQ(Ball_GetDrivenObject(0)->driver.owner, owner);
  EXPECT_EQ(Ball_GetDrivenObject(0)->driver.scale, 1.5f);
  EXPECT_EQ(Ball_GetDrivenObject(1)->driver.scale, 1.0f);
  EXPECT_EQ(Ball_GetDrivenObject(0)->state.orientation[0], 1.0f);
  EXPECT_EQ(Ball_GetDrivenObject(2)->driver.scale, 0.0f);

  EXPECT_FLOAT_EQ(MultiAnim_GetBallRimConstants()->words[20], Ball_GetRadius()) << "hoop set for the ball scale";
  int32_t n = 0;
  const BALL_BODY_TRIANGLE* t = Ball_GetBodyTriangles(&n);
  ASSERT_GT(n, 0);
  for (int32_t i = 0; i < n; ++i)
    EXPECT_NEAR(std::hypot(t[i].normal[0], t[i].normal[1], t[i].normal[2]), 1.0f, 1e-5f) << "triangle " << i;
}

TEST_F(DrivenObjects, TheFrameSamplesEstimatesAndShiftsADrivenObject) {
  LOADED_CLIPS clips;
  const ANIM_CLIP* clip = nullptr;
  StartWith(ANIM_CLIP_WALK, &clip);
  ASSERT_NE(clip, nullptr);
  GAME_ACTOR* a = Owner();
  BALL_DRIVEN_OBJECT* o = Ball_GetDrivenObject(3);
  o->driver = BALL_OBJECT_DRIVER{clip, 0.5f, a, 2.0f};
  float first[3], second[3];
  for (int32_t frame = 0; frame < 2; ++frame) {
    o->driver.time = 0.5f + 0.25f * static_cast<float>(frame);
    const ANIM_ROOT_SAMPLE r = Anim_SampleRoot(clip, o->driver.time);
    const float local[3] = {r.x * 2.0f, r.y * 2.0f, r.z * 2.0f};
    Expected(a, local, frame ? second : first);
    Ball_StepPlayerPoses(0.1f);
  }
  ExpectNear3(o->state.position, second);
  ExpectNear3(o->transform[3], second);
  EXPECT_NEAR(o->state.position_m[0], second[0] * 0.01f, 1e-5f);
  // Velocity of the last frame; the ring holds both frames and the mean is
  // a quarter of their sum.
  EXPECT_EQ(o->ring_index, 2);
  for (int32_t i = 0; i < 3; ++i) {
    const float v1 = first[i] / 0.1f, v2 = (second[i] - first[i]) / 0.1f;
    EXPECT_NEAR(o->state.velocity[i], v2, 0.05f);
    EXPECT_NEAR(o->velocity_ring[1][i], v1, 0.05f);
    EXPECT_NEAR(o->mean_velocity[i], 0.25f * (v1 + v2), 0.05f);
    EXPECT_NEAR(o->reference[0][i], second[i], 1e-3f) << "the movement is added to the references";
    EXPECT_EQ(o->previous_position[i], o->state.position[i]);
  }
  EXPECT_NEAR(o->mean_length, std::hypot(o->mean_velocity[0], o->mean_velocity[2]), 1e-3f);
  // The transform turns by the owner's facing (+x forward).
  EXPECT_NEAR(o->transform[2][0], 1.0f, 1e-5f);
  EXPECT_EQ(Ball_GetDrivenObject(4)->state.position[0], 0.0f) << "an object without a driver stays";
}

TEST_F(DrivenObjects, ADrivenBallFollowsItsDriverAndTheOthersKeepTheirState) {
  LOADED_CLIPS clips;
  const ANIM_CLIP* clip = nullptr;
  StartWith(ANIM_CLIP_JOG, &clip);
  ASSERT_NE(clip, nullptr);
  GAME_ACTOR* a = Owner();
  GAME_BALL* head = Ball_GetFirstBall();
  ASSERT_NE(head->next, nullptr);
  const BALL_OBJECT_DRIVER d = {clip, 0.3f, a, 1.0f};
  Ball_SetBallDriver(head->index, &d);
  const float other_before = head->next->kinematic->position[0];
  Ball_StepPlayerPoses(1.0f / 60.0f);
  const ANIM_ROOT_SAMPLE r = Anim_SampleRoot(clip, 0.3f);
  const float local[3] = {r.x, r.y, r.z};
  float want[3];
  Expected(a, local, want);
  ExpectNear3(head->kinematic->position, want);
  EXPECT_NEAR(head->kinematic->position_m[2], want[2] * 0.01f, 1e-5f);
  EXPECT_EQ(head->next->kinematic->position[0], other_before);
}

TEST_F(DrivenObjects, HandTransformsFromThePoseByKind) {
  StartLiveGame(3);
  GAME_ACTOR* a = Owner();
  a->scale = 2.0f;
  for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) a->anim_player->pose[j].rotation = KZQUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
  const BALL_HAND_RECORD* r = Ball_GetHandRecord(0);
  ASSERT_NE(r, nullptr);
  // Both hand joints placed so that their offsets land on one point T.
  const float T[3] = {50.0f, 120.0f, -30.0f}, U[3] = {60.0f, 100.0f, -10.0f};
  auto place = [&](int32_t joint, const float* offset, const float* at) {
    ACTOR_MATRIX& m = a->pose[joint];
    std::memset(&m, 0, sizeof m);
    for (int32_t i = 0; i < 3; ++i) m.m[i][i] = 1.0f, m.m[3][i] = at[i] - offset[i] / a->scale;
    m.m[3][3] = 1.0f;
  };
  place(ANIM_JOINT_HAND_A, r->offset_a, T);
  place(ANIM_JOINT_HAND_B, r->offset_b, T);
  float p[4], q[4];
  ASSERT_EQ(Ball_GetHandTransformFromPose(0, p, q, a, 0.0f, 3), 1);
  ExpectNear3(p, T);
  // The common (identity) orientation turned by the facing of +x.
  EXPECT_NEAR(q[0], std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(std::fabs(q[2]), std::sqrt(0.5f), 1e-5f);

  place(ANIM_JOINT_HAND_B, r->offset_b, U);
  const struct {
    int32_t kind;
    float want[3];
  } cases[] = {{2, {T[0], T[1], T[2]}}, {1, {U[0], U[1], U[2]}}, {0, {U[0], U[1], U[2]}},
               {3, {0.5f * (T[0] + U[0]), 0.5f * (T[1] + U[1]), 0.5f * (T[2] + U[2])}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_EQ(Ball_GetHandTransformFromPose(0, p, q, a, 0.0f, c.kind), 1);
    ExpectNear3(p, c.want);
  }
  EXPECT_EQ(Ball_GetHandTransformFromPose(BALL_STATIC_RECORDS + 5, p, q, a, 0.0f, 3), 0) << "no hand record";
  EXPECT_EQ(p[0], 0.0f);
  EXPECT_EQ(q[0], 1.0f);
}

TEST_F(DrivenObjects, EvaluatedHandsOfBothKindsAverageTheTwoHands) {
  LOADED_CLIPS clips;
  const ANIM_CLIP* clip = nullptr;
  StartWith(ANIM_CLIP_RUN, &clip);
  ASSERT_NE(clip, nullptr);
  GAME_ACTOR* a = Owner();
  float p14[4], p20[4], both[4], q[4];
  ASSERT_EQ(Ball_GetHandTransformBlend(a, 0, clip, 0.2f, nullptr, 0.0f, 0.0f, 2, p14, q), 1);
  ASSERT_EQ(Ball_GetHandTransformBlend(a, 0, clip, 0.2f, nullptr, 0.0f, 0.0f, 0, p20, q), 1);
  ASSERT_EQ(Ball_GetHandTransformBlend(a, 0, clip, 0.2f, nullptr, 0.0f, 0.0f, 3, both, q), 1);
  EXPECT_GT(std::fabs(p14[0] - p20[0]), 10.0f) << "the two hands are apart";
  for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(both[i], 0.5f * (p14[i] + p20[i]), 1e-3f);
  EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-4f);
  // A full blend into the same clip at the same time changes nothing.
  float blended[4];
  Ball_GetHandTransformBlend(a, 0, clip, 0.2f, clip, 0.2f, 1.0f, 3, blended, q);
  ExpectNear3(blended, both);
  // The animation alone, without an actor, places the ball the same way by
  // each kind; no animation or no hand record gives none.
  for (int32_t kind : {0, 2, 3}) {
    SCOPED_TRACE(kind);
    float want[4], got[4], qa[4], qb[4];
    ASSERT_EQ(Ball_GetHandTransformBlend(a, 0, clip, 0.3f, nullptr, 0.0f, 0.0f, kind, want, qa), 1);
    ASSERT_EQ(Ball_SampleHandPose(clip, 0, 0.3f, kind, got, qb), 1);
    ExpectNear3(got, want);
    for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(qb[i], qa[i], 1e-5f);
  }
  EXPECT_EQ(Ball_SampleHandPose(nullptr, 0, 0.3f, 3, blended, q), 0);
  EXPECT_EQ(Ball_SampleHandPose(clip, BALL_STATIC_RECORDS + 5, 0.3f, 3, blended, q), 0);
  EXPECT_EQ(blended[0], 0.0f);
  EXPECT_EQ(q[0], 1.0f);
}

// The ball hand at a gameplay time: the current clip moved on by the time
// from now at the layer's rate, in the hand the hand bits name, turned and
// moved into the court; outside the clip, or without a clip, none.
TEST_F(DrivenObjects, TheBallHandAtAGameplayTimeFollowsTheClipInTheNamedHand) {
  LOADED_CLIPS clips;
  const ANIM_CLIP* clip = nullptr;
  StartWith(ANIM_CLIP_RUN, &clip);
  ASSERT_NE(clip, nullptr);
  GAME_ACTOR* a = Owner();
  a->scale = 1.1f;
  ANIM_LAYER* layer = a->anim_player->layer_a;
  layer->clip = clip;
  layer->time = 0.2f;
  layer->rate = 0.5f;
  const float now = GameTimer_GetRootSeconds();
  const struct {
    uint32_t bits;
    int32_t kind;
  } hands[] = {{3u, 3}, {2u, 2}, {1u, 0}, {0u, 0}};
  for (const auto& h : hands) {
    SCOPED_TRACE(h.bits);
    a->anim_state->flag_word1 = (a->anim_state->flag_word1 & ~3u) | h.bits;
    float local[4], q[4], want[3], got[4];
    ASSERT_EQ(Ball_GetHandTransformBlend(a, 0, clip, 0.2f + 0.4f * 0.5f, nullptr, 0.0f, 0.0f, h.kind, local, q), 1);
    for (int32_t i = 0; i < 3; ++i) local[i] *= a->scale;
    Expected(a, local, want);
    ASSERT_EQ(Player_GetBallHandPosition(a, got, now + 0.4f), 1);
    ExpectNear3(got, want);
    EXPECT_EQ(got[3], 1.0f);
  }
  float untouched[4] = {-7.0f, -7.0f, -7.0f, -7.0f};
  EXPECT_EQ(Player_GetBallHandPosition(a, untouched, now - 1.0f), 0) << "before the clip's start";
  EXPECT_EQ(Player_GetBallHandPosition(a, untouched, now + 2.0f * clip->duration + 1.0f), 0) << "past its end";
  layer->clip = nullptr;
  EXPECT_EQ(Player_GetBallHandPosition(a, untouched, now), 0);
  EXPECT_EQ(untouched[0], -7.0f);
}

TEST_F(DrivenObjects, CarriedObjectsFollowTheirOwnersBoneInFrameListA) {
  LOADED_CLIPS clips;
  const ANIM_CLIP* clip = nullptr;
  StartWith(ANIM_CLIP_WALK, &clip);
  ASSERT_NE(clip, nullptr);
  GAME_ACTOR* a = Owner();
  a->scale = 1.25f;
  ANIM_LAYER* layer = a->anim_player->layer_a;
  layer->clip = clip;
  layer->time = 0.4f;
  BALL_KINEMATIC_STATE carried{}, parked{};
  parked.position[0] = 77.0f;
  BALL_CARRIED_OBJECT records[2] = {{a, 0u, ANIM_JOINT_HEAD, &carried}, {nullptr, 0u, 0, &parked}};
  Ball_SetCarriedObjectList(records, 2);
  Ball_StepPlayerPoses(1.0f / 60.0f);
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  Anim_SamplePose(clip, Anim_GetStandardJointMap(), layer->time, PLAYER_SKELETON_MASK, 0, pose);
  KZMATRIX root{}, world[PLAYER_SKELETON_JOINTS];
  for (int32_t i = 0; i < 4; ++i) root.m[i][i] = 1.0f;
  Player_BuildWorldMatrices(world, pose, &root);
  const float local[3] = {world[ANIM_JOINT_HEAD].m[3][0] * 1.25f, world[ANIM_JOINT_HEAD].m[3][1] * 1.25f,
                          world[ANIM_JOINT_HEAD].m[3][2] * 1.25f};
  float want[3];
  Expected(a, local, want);
  ExpectNear3(carried.position, want);
  EXPECT_NEAR(carried.position_m[1], want[1] * 0.01f, 1e-5f);
  EXPECT_EQ(parked.position[0], 77.0f) << "an object without an owner keeps its state";
}

TEST_F(DrivenObjects, FreeingThePhysicsBlocksDropsOnlyTheHeapRecords) {
  Ball_AllocateBalls(12);
  Ball_SetUpPhysics();
  ASSERT_NE(Ball_GetHandRecord(11), nullptr);
  Ball_FreePhysicsBlocksAndRecorder();
  // The states go out in list order (the head first), so the last two
  // balls of the list had the heap's.
  int32_t n = 0;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next, ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(b->kinematic == nullptr, n >= BALL_STATIC_RECORDS);
  }
  EXPECT_EQ(Ball_GetHandRecord(10), nullptr);
  EXPECT_NE(Ball_GetHandRecord(9), nullptr);
  Ball_FreePhysicsBlocks();  // nothing left to free
  EXPECT_NE(Ball_GetFirstBall()->kinematic, nullptr);
}

}  // namespace driven_objects_test
