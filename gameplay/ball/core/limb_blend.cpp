/*
 * Bends limbs toward the targets held in the actor's physics record and measures the stride from
 * the same joint matrices. Ball_BlendLimbs hands each weighted slot to BlendLimb, which works from
 * a copy of the pose, writes back only finite results and carries the joints below along.
 * Ball_RefreshLockedHands renews hand channels through Anim_SetReachTarget. Ball_DetectStep
 * compares the stride from Ball_GetMoveDirection with the last one in a static table by actor id,
 * so it needs one call a frame after Ball_ResetStepDetection has seeded the table.
 */
#include "gameplay/ball/core/limb_blend.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/body/limb_chain.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/clips/pose_chains.h"

namespace limb_blend_local {

constexpr float kSlowMotion = 45.72f;  // cm/s: below it the stride is measured along the facing
constexpr float kStrideReach = 70.0f;
constexpr float kStrideChangeFactor = 0.0018226887f * 30.0f;

// What one frame leaves for the next: the signed stride, its change from the frame before, and
// whether that frame counted as a step.
struct STEP_RECORD {
  float stride;
  float change;
  int32_t flag;
};
constexpr int32_t kStepRecords = 128;  // by actor id
STEP_RECORD steps[kStepRecords];

STEP_RECORD* StepRecord(const GAME_ACTOR* a) {
  return a && a->id >= 0 && a->id < kStepRecords ? &steps[a->id] : nullptr;
}

int32_t HasStandardPose(const GAME_ACTOR* a) {
  return a->pose && a->kind != ACTOR_KIND_MOP_BOY && a->kind != ACTOR_KIND_SPECTATOR && a->kind != ACTOR_KIND_HEAP;
}

KZVECTOR4 Position(const KZMATRIX& m) { return {m.m[3][0], m.m[3][1], m.m[3][2], 1.0f}; }
KZVECTOR4 Sub(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }
KZVECTOR4 Add(const KZVECTOR4& a, const KZVECTOR4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, 1.0f}; }
KZVECTOR4 Cross(const KZVECTOR4& a, const KZVECTOR4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
float Length(const KZVECTOR4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
KZQUATERNION Conj(const KZQUATERNION& q) { return {q.w, -q.x, -q.y, -q.z}; }
KZQUATERNION Mul(const KZQUATERNION& a, const KZQUATERNION& b) {
  KZQUATERNION out;
  Util_MultiplyQuaternions(&out, &a, &b);
  return out;
}
KZVECTOR4 Turn(const KZQUATERNION& q, const KZVECTOR4& v) {
  KZVECTOR4 out;
  Util_RotateVectorByQuaternion(&q, &v, &out);
  return out;
}
KZQUATERNION Normalised(KZQUATERNION q) {
  const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  // A zero or NaN length fails this negated test and gives the identity instead of a bad division.
  if (!(n > 0.0f)) return {1.0f, 0.0f, 0.0f, 0.0f};
  return {q.w / n, q.x / n, q.y / n, q.z / n};
}

// A joint's world matrix from its orientation, the pose's scale and its place.
void WriteJoint(KZMATRIX* m, const KZQUATERNION& q, float scale, const KZVECTOR4& at) {
  const KZQUATERNION u = Normalised(q);
  Util_QuaternionsToMatrices(&u, 1, m);
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) m->m[r][c] *= scale;
  m->m[3][0] = at.x, m->m[3][1] = at.y, m->m[3][2] = at.z, m->m[3][3] = 1.0f;
}

// The hinge about which the middle joint folds: across the two bones, or,
// for a straight limb, across the upper bone and the way the limb folds
// (the knees bring the foot back, the elbows the hand forward).
KZVECTOR4 Hinge(const GAME_ACTOR* actor, int32_t slot, const KZVECTOR4& upper, const KZVECTOR4& lower) {
  KZVECTOR4 n = Cross(upper, lower);
  float len = Length(n);
  // The cross product's length is both bone lengths times the sine of the bend, so bends above
  // about 0.001 radian pass; the small added term also rejects bones of almost no length.
  if (len > 1e-3f * (Length(upper) * Length(lower) + 1e-6f)) return {n.x / len, n.y / len, n.z / len, 0.0f};
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(Anim_GetActorFacing(actor), &s, &c);
  // With a facing of 0 and an upper bone straight down (0, -1, 0), a foot slot crosses it with (0,
  // 0, -1) and gets the hinge (1, 0, 0); a slot before the feet gets (-1, 0, 0).
  const float way = slot >= LIMB_SLOT_FOOT_A ? -1.0f : 1.0f;
  n = Cross(upper, KZVECTOR4{s * way, 0.0f, c * way, 0.0f});
  len = Length(n);
  if (len > 1e-6f) return {n.x / len, n.y / len, n.z / len, 0.0f};
  // Here the upper bone lies along the facing or has no length, so the level axis at right angles
  // to the facing serves; it has unit length already.
  return {c, 0.0f, -s, 0.0f};
}

// Bends one chain of the pose toward its slot; every joint below the chain
// moves with its parent.
int32_t BlendLimb(GAME_ACTOR* actor, int32_t slot, const LIMB_TARGET& t, float weight) {
  KZMATRIX* pose = reinterpret_cast<KZMATRIX*>(actor->pose);
  KZMATRIX old[PLAYER_SKELETON_JOINTS];
  std::memcpy(old, pose, sizeof old);
  const int32_t ja = LIMB_TARGET_CHAINS[slot][0], jb = LIMB_TARGET_CHAINS[slot][1], jc = LIMB_TARGET_CHAINS[slot][2];
  const KZVECTOR4 a = Position(old[ja]), b = Position(old[jb]), c = Position(old[jc]);
  KZQUATERNION qa, qb, qc;
  const float scale = Util_QuaternionFromScaledMatrix(&qa, &old[ja]);
  Util_QuaternionFromScaledMatrix(&qb, &old[jb]);
  Util_QuaternionFromScaledMatrix(&qc, &old[jc]);

  KZVECTOR4 goal;
  // With the end at height 100 and weight 0.5, a point target at 120 and an offset of 20 both give
  // a goal of 110.
  if (t.target[3] != 0.0f)
    goal = {c.x + (t.target[0] - c.x) * weight, c.y + (t.target[1] - c.y) * weight, c.z + (t.target[2] - c.z) * weight,
            1.0f};
  else
    goal = {c.x + t.target[0] * weight, c.y + t.target[1] * weight, c.z + t.target[2] * weight, 1.0f};

  if (!std::isfinite(goal.x) || !std::isfinite(goal.y) || !std::isfinite(goal.z)) return 0;
  const KZVECTOR4 n = Hinge(actor, slot, Sub(b, a), Sub(c, b));
  // The solver gets the hinge in the root joint's own frame, so the inverse of the root's
  // orientation turns it out of the world.
  const KZVECTOR4 hinge = Turn(Conj(qa), n);
  // The root's second rotation is its own world orientation, so the root's
  // reference is the world and the root's output its new world orientation.
  const LIMB_CHAIN_ROOT root{a, qa, qa};
  const LIMB_CHAIN_JOINT middle{b, qb}, end{c, qc};
  const LIMB_LIMIT_ROW* lim = t.use_limits ? LIMB_LIMIT_TABLE : nullptr;
  LIMB_ROTATION out_root, out_middle, out_end;
  Anim_SolveLimbChain(&root, &middle, &end, &goal, &hinge, lim ? lim[ja].cone : nullptr,
                      lim ? lim[jb].bend : nullptr, lim ? lim[jc].cone : nullptr, &out_root, &out_middle, &out_end);

  const KZQUATERNION ra = Normalised(out_root.rotation);
  const KZQUATERNION rb = Normalised(Mul(ra, out_middle.rotation));
  // Each bone is turned by the change from its joint's old orientation to its new one, the upper
  // first because the lower hangs from the moved middle joint. Bone lengths stay as animated.
  const KZVECTOR4 b2 = Add(a, Turn(Mul(ra, Conj(qa)), Sub(b, a)));
  const KZQUATERNION lower_turn = Mul(rb, Conj(qb));
  const KZVECTOR4 c2 = Add(b2, Turn(lower_turn, Sub(c, b)));
  const KZQUATERNION follow = Normalised(Mul(lower_turn, qc));
  KZQUATERNION rc = follow;
  const int32_t keeps = slot >= LIMB_SLOT_ARM_A ||
                        (actor->anim_state && (actor->anim_state->flag_word1 & ANIM_HANDS_LOCKED));
  if (keeps) {
    // At weight 1 the end has its animated orientation again; at small weights it nearly follows
    // the bone.
    Util_SlerpQuaternions(&rc, &follow, &qc, weight);
    rc = Normalised(rc);
  }
  // A target or a chain that is not finite leaves the pose.
  const float check[] = {ra.w, ra.x, ra.y, ra.z, rb.w, rb.x, rb.y, rb.z, rc.w, rc.x, rc.y, rc.z,
                         b2.x, b2.y, b2.z, c2.x, c2.y, c2.z, scale};
  // This must come before the first WriteJoint, so that a refused limb leaves no half-changed
  // chain.
  for (const float v : check)
    if (!std::isfinite(v)) return 0;
  WriteJoint(&pose[ja], ra, scale, a);
  WriteJoint(&pose[jb], rb, scale, b2);
  WriteJoint(&pose[jc], rc, scale, c2);

  // Parents come before their children: each joint below a changed one
  // keeps its local matrix under the parent's new one.
  bool changed[PLAYER_SKELETON_JOINTS] = {};
  changed[ja] = changed[jb] = changed[jc] = true;
  for (int32_t j = 1; j < PLAYER_SKELETON_JOINTS; ++j) {
    const int32_t p = Player_GetJointParent(j);
    if (changed[j] || p < 0 || !changed[p]) continue;
    KZMATRIX inverse, local;
    // The parent's matrix must be the old one: with the new one, the two products would cancel and
    // leave the joint where it was.
    Util_InvertAffineMatrix(&inverse, &old[p]);
    Util_MultiplyAffine(&local, &old[j], &inverse);
    Util_MultiplyAffine(&pose[j], &local, &pose[p]);
    changed[j] = true;
  }
  return 1;
}

}  // namespace limb_blend_local

namespace LBL = limb_blend_local;

uint32_t Ball_BlendLimbs(GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  static_assert(sizeof(KZMATRIX) == sizeof(ACTOR_MATRIX), "one matrix layout");
  const int32_t posed = LBL::HasStandardPose(actor);
  uint32_t bits = 0;
  // Slots run in order on the same pose, so a later limb starts from what an earlier one moved.
  // Slots 0 and 4 blended give the result 17.
  for (int32_t slot = 0; slot < LIMB_TARGET_SLOTS; ++slot) {
    LIMB_TARGET& t = actor->physics->limb_targets[slot];
    if (!(t.weight > 0.0f)) continue;
    if (posed && LBL::BlendLimb(actor, slot, t, t.weight < 1.0f ? t.weight : 1.0f)) bits |= 1u << slot;
    // Cleared even when nothing was bent, so a target lasts one pass and must be set again to hold
    // the limb.
    t.weight = 0.0f;
  }
  return bits;
}

int32_t Ball_RefreshLockedHands(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !(actor->anim_state->flag_word1 & ANIM_HANDS_LOCKED)) return 0;
  const int32_t frame = GameTimer_GetStepCount();
  int32_t set = 0;
  for (int32_t hand = 0; hand < 2; ++hand) {
    const ANIM_REACH_CHANNEL& ch = actor->anim_state->reach_channels[hand];
    if (ch.state == 0 || ch.stamp == frame) continue;
    // Copied out first, since ch refers to a channel of the very actor passed to the call.
    const KZVECTOR4 target = ch.target;
    Anim_SetReachTarget(actor, hand, &target, ch.weight, ch.argument, 1);
    set = 1;
  }
  return set;
}

// Moving along +z with ankle A at z 150 and B at z 80 gives 70; with the feet the other way round
// it gives -70.
float Ball_GetMoveDirection(const GAME_ACTOR* actor, float* direction) {
  if (direction) direction[0] = direction[1] = direction[2] = direction[3] = 0.0f;
  if (!actor || !actor->physics || !LBL::HasStandardPose(actor)) return 0.0f;
  const float* v = actor->physics->velocity;
  const float speed = Util_Hypot(v[0], v[2]);
  float dx, dz;
  // Near standstill the velocity gives no steady direction and could divide by zero, so the
  // facing's sine and cosine stand in.
  if (speed < LBL::kSlowMotion) {
    Util_AngleSinCos(Anim_GetActorFacing(actor), &dx, &dz);
  } else {
    dx = v[0] / speed;
    dz = v[2] / speed;
  }
  if (direction) direction[0] = dx, direction[2] = dz;
  const float* a = actor->pose[FOOT_JOINT_A].m[3];
  const float* b = actor->pose[FOOT_JOINT_B].m[3];
  return (a[0] - b[0]) * dx + (a[2] - b[2]) * dz;
}

void Ball_DetectStep(GAME_ACTOR* actor) {
  LBL::STEP_RECORD* r = LBL::StepRecord(actor);
  if (!r) return;
  r->flag = 0;
  const float s = Ball_GetMoveDirection(actor, nullptr);
  const float d = s - r->stride;
  const float* v = actor->physics ? actor->physics->velocity : nullptr;
  const float speed = v ? Util_Hypot(v[0], v[2]) : 0.0f;
  const float k = actor->scale;
  // Strides of 60, 70 and 76 at scale 1 give changes of 10 and 6: same sign, shrinking, and 76 is
  // past 70. At 400 cm/s the change may reach about 21.9, so the flag is set; below about 110 cm/s
  // it is not.
  if (d * r->change > 0.0f && std::fabs(d) < std::fabs(r->change) && std::fabs(s) > LBL::kStrideReach * k &&
      std::fabs(d) < speed * LBL::kStrideChangeFactor * k)
    r->flag = 1;
  r->stride = s;
  r->change = d;
}

void Ball_ResetStepDetection(GAME_ACTOR* actor) {
  // A change of 0 makes the sign product 0, so the first detection after a reset cannot set the
  // flag.
  if (LBL::STEP_RECORD* r = LBL::StepRecord(actor)) *r = {Ball_GetMoveDirection(actor, nullptr), 0.0f, 0};
}

int32_t Ball_IsStepFlagSet(const GAME_ACTOR* actor) {
  const LBL::STEP_RECORD* r = LBL::StepRecord(actor);
  return r ? r->flag : 0;
}
