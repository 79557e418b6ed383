#include "gameplay/ball/core/ball_game_order.h"

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/ball/core/carried_objects.h"
#include "gameplay/ball/core/driven_objects.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "gameplay/teamai/offence/offence_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "engine/math/angle.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/pose_eval.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/ball/core/limb_blend.h"

namespace ball_game_order_local {
// Mop boys, spectators and the extra actors keep other skeletons (or a
// single joint) in their pose blocks.
int32_t HasStandardPoseBlock(const GAME_ACTOR* a) {
  return a->kind != ACTOR_KIND_MOP_BOY && a->kind != ACTOR_KIND_SPECTATOR && a->kind != ACTOR_KIND_HEAP;
}
// The last pose each actor was given, with what it was built from: the frame
// poses every actor twice (before and after its corrections), and most of
// them (the bench, the officials) have not changed in between.
struct POSE_MEMO {
  uint32_t skeleton_generation;
  KZMATRIX root;
  ANIM_JOINT local[PLAYER_SKELETON_JOINTS];
  KZMATRIX world[PLAYER_SKELETON_JOINTS];
  // Set when the actor's pass bent a limb of its pose at bent_root: the
  // re-pose after the pass keeps that pose while the root is unchanged.
  int32_t bent;
  KZMATRIX bent_root;
  // Set by the court-side pass for the actor it left exactly as posed (no
  // size correction, no limb target): the re-pose that follows would find
  // the same root, local pose and shown pose, and is skipped.
  const GAME_ACTOR* settled;
};
constexpr int32_t kPoseMemos = 128;  // by actor id
POSE_MEMO pose_memos[kPoseMemos];
BALL_HOLD_RECORD hold = {0, 0.0f, 0, 0, 0, 1};
BALL_POSE_PASS_TRACE trace = nullptr;
}  // namespace ball_game_order_local

// The ball records themselves are game_ball.cpp's.

BALL_HOLD_RECORD* Ball_GetHoldRecord() { return &ball_game_order_local::hold; }
void Ball_ResetHoldRecord() { ball_game_order_local::hold = BALL_HOLD_RECORD{0, 0.0f, 0, 0, 0, 1}; }


void Ball_StartPlayType7() {}
void Ball_StepReplayGuard(float) {}

void Ball_PostAnimationPass() {
  // The game start's pass, at time 0: its placements are no motion, so the
  // velocity divides no jump by the minimum frame time (it would read as
  // kilometres a second until the first frame).
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (ACTOR_PHYSICS* ph = a->physics) std::memcpy(ph->previous_position, ph->position, sizeof ph->position);
    Ball_PostAnimateActor(a, 0.0f);
    if (a->kind == ACTOR_KIND_PLAYER) Ball_ResetStepDetection(a);
  }
}

namespace ball_game_order_local {
void BuildRoot(const GAME_ACTOR* actor, KZMATRIX* root);
// The pose block moved along with the root (the contact response moves
// the root in the plane after the pose was built, and keeps its bends).
void ShiftPose(GAME_ACTOR* actor, const float* from) {
  const float* to = actor->physics->position;
  const float d[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
  if (!actor->pose || !HasStandardPoseBlock(actor) || (d[0] == 0.0f && d[1] == 0.0f && d[2] == 0.0f)) return;
  for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j)
    for (int32_t c = 0; c < 3; ++c) actor->pose[j].m[3][c] += d[c];
}
// A player the gameplay skips (out of the play) keeps his pose as it is
// evaluated: only his limbs are blended.
int32_t IsInactivePlayer(const GAME_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER && (a->flags & ACTOR_FLAG_SKIP); }

int32_t EvaluatePose(GAME_ACTOR* actor);

uint32_t PostAnimate(GAME_ACTOR* actor, float dt, int32_t contact) {
  if (!actor || !actor->physics) return 0;
  // The frame's velocity, before the corrections move the root.
  ACTOR_PHYSICS* ph = actor->physics;
  const float span = dt > 0.001f ? dt : 0.001f;
  for (int32_t c = 0; c < 3; ++c) ph->velocity[c] = (ph->position[c] - ph->previous_position[c]) / span;
  ph->velocity[3] = 0.0f;
  const int32_t in_memo = EvaluatePose(actor) == 2;
  uint32_t mask = 0;
  bool untouched = false;
  if (IsInactivePlayer(actor)) {
    if (Anim_HasLimbTarget(ph)) mask |= Ball_BlendLimbs(actor);
  } else {
    const bool sized = ph->root_modifier.size_factor != 1.0f;
    Anim_StepSizeCorrection(actor);
    const bool target = Anim_HasLimbTarget(ph);
    if (target) mask |= Ball_BlendLimbs(actor);
    if (contact) {
      const float before[3] = {ph->position[0], ph->position[1], ph->position[2]};
      if (Anim_StepFootLock(actor)) {
        mask |= BALL_POST_FOOT_LOCK;
        ShiftPose(actor, before);
      }
    }
    // Without a size factor, a limb target or the contact response nothing
    // here touched the limb targets, the root or the pose.
    untouched = !sized && !target && !contact;
    if (!untouched && Anim_HasLimbTarget(ph)) mask |= Ball_BlendLimbs(actor);
    untouched = untouched && in_memo;
  }
  if (actor->id >= 0 && actor->id < kPoseMemos) {
    POSE_MEMO& memo = pose_memos[actor->id];
    memo.bent = (mask & ~BALL_POST_FOOT_LOCK) != 0;
    if (memo.bent) BuildRoot(actor, &memo.bent_root);
    memo.settled = untouched ? actor : nullptr;
  }
  return mask;
}
}  // namespace ball_game_order_local

uint32_t Ball_PostAnimateActor(GAME_ACTOR* actor, float dt) {
  return ball_game_order_local::PostAnimate(actor, dt, 1);
}

namespace ball_game_order_local {
// While a start blends in, the pose on show runs from the previous one
// (the frozen pose, or the old layers played on) to the evaluated one.
const ANIM_JOINT* BlendedIn(const ANIM_PLAYER* p, ANIM_JOINT* scratch) {
  if (!(p->player_flags & ANIM_PLAYER_BLENDING) || !(p->blend_weight < 1.0f)) return p->pose;
  const ANIM_JOINT* old = p->old_pose;
  if (!p->hold_old_pose || !old) {
    const ANIM_LAYER* a = p->old_layer_a;
    if (!a || !a->clip) return p->pose;
    const int32_t with_b = (p->player_flags & ANIM_PLAYER_OLD_B_BLENDS) && p->old_layer_b && p->old_layer_b->clip;
    const ANIM_LAYER_PAIR pair = {a, p->old_layer_b, p->old_mask};
    Anim_SampleLayerPair(p, &pair, p->joint_mask, p->old_mask, with_b, with_b, scratch);
    old = scratch;
  }
  Anim_BlendPoseMasked(old, p->pose, p->joint_mask, 0u, p->joint_map, p->blend_weight, scratch);
  return scratch;
}
}  // namespace ball_game_order_local

namespace ball_game_order_local {
void BuildRoot(const GAME_ACTOR* actor, KZMATRIX* root) {
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(Anim_GetActorFacing(actor), &s, &c);
  const float k = actor->scale;
  const float* at = actor->physics->position;
  *root = KZMATRIX{};
  root->m[0][0] = c * k, root->m[0][2] = -s * k;
  root->m[1][1] = k;
  root->m[2][0] = s * k, root->m[2][2] = c * k;
  root->m[3][0] = at[0], root->m[3][1] = at[1], root->m[3][2] = at[2], root->m[3][3] = 1.0f;
}
}  // namespace ball_game_order_local

namespace ball_game_order_local {
// 0: no pose evaluated; 1: posed without a memo; 2: posed, and the memo
// holds the root, local pose and world pose the actor shows.
int32_t EvaluatePose(GAME_ACTOR* actor) {
  if (!actor || !actor->pose || !actor->physics || !ball_game_order_local::HasStandardPoseBlock(actor)) return 0;
  const ANIM_PLAYER* p = actor->anim_player;
  if (!p || !p->pose || !p->layer_a || !p->layer_a->clip) return 0;
  ANIM_JOINT pose[ANIM_POSE_JOINTS];
  // The model frame turned by the facing the ball code reads the hands in
  // (Ball_LocalToWorld), scaled, with the pelvis at the root; the root's
  // height is what the clip's root track gave it.
  KZMATRIX root;
  ball_game_order_local::BuildRoot(actor, &root);
  static_assert(sizeof(KZMATRIX) == sizeof(ACTOR_MATRIX), "one matrix layout");
  static_assert(PLAYER_SKELETON_JOINTS == ACTOR_POSE_JOINTS, "one joint count");
  const ANIM_JOINT* local = ball_game_order_local::BlendedIn(p, pose);
  // Bytes compared, so the memo answers only for exactly the same inputs,
  // and only while the actor still shows the pose it made.
  POSE_MEMO* memo = actor->id >= 0 && actor->id < kPoseMemos ? &pose_memos[actor->id] : nullptr;
  const uint32_t generation = Player_GetSkeletonGeneration();
  if (memo && memo->skeleton_generation == generation && std::memcmp(&memo->root, &root, sizeof root) == 0 &&
      std::memcmp(memo->local, local, sizeof memo->local) == 0 &&
      std::memcmp(memo->world, actor->pose, sizeof memo->world) == 0)
    return 2;
  if (!memo) {
    KZMATRIX world[PLAYER_SKELETON_JOINTS];
    Player_BuildWorldMatrices(world, local, &root);
    std::memcpy(actor->pose, world, sizeof world);
    return 1;
  }
  // Built in the memo, then shown.
  Player_BuildWorldMatrices(memo->world, local, &root);
  std::memcpy(actor->pose, memo->world, sizeof memo->world);
  memo->skeleton_generation = generation;
  memo->root = root;
  std::memcpy(memo->local, local, sizeof memo->local);
  return 2;
}
}  // namespace ball_game_order_local

int32_t Ball_EvaluateActorPose(GAME_ACTOR* actor) { return ball_game_order_local::EvaluatePose(actor) ? 1 : 0; }

void Ball_EvaluateActorPoses() {
  namespace L = ball_game_order_local;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->id >= 0 && a->id < L::kPoseMemos) {
      const bool settled = L::pose_memos[a->id].settled == a;
      L::pose_memos[a->id].settled = nullptr;
      if (settled) continue;
    }
    // A pose whose limbs the pass bent stands while its root does.
    if (a->physics && a->id >= 0 && a->id < L::kPoseMemos && L::pose_memos[a->id].bent) {
      KZMATRIX root;
      L::BuildRoot(a, &root);
      if (std::memcmp(&root, &L::pose_memos[a->id].bent_root, sizeof root) == 0) continue;
      L::pose_memos[a->id].bent = 0;
    }
    Ball_EvaluateActorPose(a);
  }
}
// The frame's three object lists, in their order: the objects an
// animation carries, the driven objects (sampled, their velocity estimated,
// then shifted), and the driven balls.
namespace ball_game_order_local {
void StepDrivenObjects(float dt) {
  Ball_UpdateDrivenObjects(dt);
  Ball_EstimateDrivenVelocities(dt);
  Ball_ShiftDrivenObjects();
}
void StepCarriedObjects(float) { Ball_UpdateCarriedObjects(); }
void StepDrivenBalls(float) { Ball_UpdateDrivenBalls(); }
void (*const object_lists[3])(float) = {&StepCarriedObjects, &StepDrivenObjects, &StepDrivenBalls};
}  // namespace ball_game_order_local

void Ball_UpdatePropListA(float dt) { ball_game_order_local::object_lists[0](dt); }
void Ball_UpdatePropListB(float dt) { ball_game_order_local::object_lists[1](dt); }
void Ball_UpdatePropListC(float dt) { ball_game_order_local::object_lists[2](dt); }

void Ball_ApplyActorTeleports() {
  // A move marked as a teleport is no motion: the pose pass's velocity and
  // the contact sweeps start from where the actor now stands.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    ACTOR_PHYSICS* ph = a->physics;
    if (!ph || !ph->teleport) continue;
    std::memcpy(ph->previous_position, ph->position, sizeof ph->position);
    ph->teleport = 0;
  }
}
void Ball_SetPosePassTrace(BALL_POSE_PASS_TRACE trace) { ball_game_order_local::trace = trace; }

int32_t Ball_ReachForCaughtPass(GAME_ACTOR* receiver) {
  GAME_BALL* ball = Anim_CatchBall(receiver);
  GAME_ACTOR* passer = ball ? ball->last_holder : nullptr;
  const bool pass = ball && ball->state == 5;
  if (!TeamAI_StepCatchBall(receiver)) return 0;
  Rules_OnPassCaught(passer, receiver);
  if (pass && ball->holder == receiver) TeamAI_DecideOnCatch(receiver, passer);
  return 1;
}

void Ball_StepPlayerPoses(float dt) {
  const BALL_POSE_PASS_TRACE trace = ball_game_order_local::trace;
  // The players first, then the bench and court-side actors.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind != ACTOR_KIND_PLAYER) continue;
    if (trace) trace(BALL_POSE_PASS_PLAYER, a);
    Ball_RefreshLockedHands(a);
    ball_game_order_local::PostAnimate(a, dt, 1);
    Ball_DetectStep(a);
    if (Anim_GetStateCategory(a) == 0x11) Ball_ReachForCaughtPass(a);
  }
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind == ACTOR_KIND_PLAYER) continue;
    if (trace) trace(BALL_POSE_PASS_OTHER, a);
    // The bench and court-side actors without the contact response.
    ball_game_order_local::PostAnimate(a, dt, 0);
  }
  Ball_EvaluateActorPoses();
  if (trace) trace(BALL_POSE_PASS_LIST_A, nullptr);
  Ball_UpdatePropListA(dt);
  if (trace) trace(BALL_POSE_PASS_LIST_B, nullptr);
  Ball_UpdatePropListB(dt);
  if (trace) trace(BALL_POSE_PASS_LIST_C, nullptr);
  Ball_UpdatePropListC(dt);
}
void Ball_RecordActorVelocities() {}
