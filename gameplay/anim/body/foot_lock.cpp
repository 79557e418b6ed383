#include "gameplay/anim/body/foot_lock.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/clip/collision_ops.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"

const int32_t LIMB_TARGET_CHAINS[LIMB_TARGET_SLOTS][3] = {{12, 13, 14}, {18, 19, 20}, {10, 12, 13},
                                                          {16, 18, 19}, {6, 7, 8},    {2, 3, 4}};

namespace foot_lock_local {

constexpr float kFootLocal[3] = {0.0f, -6.0f, 14.0f};
constexpr float kNoDistance = 3.4028235e38f;

// Joint matrices in the actor's pose block (the kinds with larger
// skeletons carry more).
int32_t PoseBlockJoints(const GAME_ACTOR* a) {
  return a->kind == ACTOR_KIND_MOP_BOY     ? ACTOR_MOP_BOY_POSE_JOINTS
         : a->kind == ACTOR_KIND_SPECTATOR ? ACTOR_SPECTATOR_POSE_JOINTS
                                           : ACTOR_POSE_JOINTS;
}

void Copy4(float* to, const float* from) {
  for (int32_t c = 0; c < 4; ++c) to[c] = from[c];
}

// A point written into a slot takes the y of the height-only target the
// slot holds, so that the two corrections add up.
void AddHeightOnly(const LIMB_TARGET* slot, float point[4]) {
  if (Anim_IsHeightOnlyTarget(slot)) point[1] += slot->target[1];
}

}  // namespace foot_lock_local

namespace FLL = foot_lock_local;

// ------------------------------------------------------------------ slots

LIMB_TARGET* Anim_GetLimbTarget(ACTOR_PHYSICS* physics, int32_t slot) {
  if (!physics || slot < 0 || slot >= LIMB_TARGET_SLOTS) return nullptr;
  return &physics->limb_targets[slot];
}

int32_t Anim_IsHeightOnlyTarget(const LIMB_TARGET* t) {
  return t && t->weight > 0.0f && t->target[0] == 0.0f && t->target[2] == 0.0f && t->target[3] == 0.0f;
}

void Anim_SetLimbTarget(ACTOR_PHYSICS* physics, int32_t slot, const float target[4], float weight,
                        int32_t use_limits) {
  LIMB_TARGET* t = Anim_GetLimbTarget(physics, slot);
  if (!t || !target) return;
  t->weight = weight;
  FLL::Copy4(t->target, target);
  t->use_limits = use_limits;
}

int32_t Anim_HasLimbTarget(const ACTOR_PHYSICS* physics) {
  if (!physics) return 0;
  for (const LIMB_TARGET& t : physics->limb_targets)
    if (t.weight > 0.0f) return 1;
  return 0;
}

void Anim_ClearLimbTargets(ACTOR_PHYSICS* physics) {
  if (!physics) return;
  for (LIMB_TARGET& t : physics->limb_targets) t.weight = 0.0f, t.use_limits = 0;
}

void Anim_SetRigChannel(ACTOR_PHYSICS* physics, int32_t slot, float target[4], float weight, int32_t use_limits) {
  LIMB_TARGET* t = Anim_GetLimbTarget(physics, slot);
  if (!t || !target) return;
  if (target[3] != 0.0f) FLL::AddHeightOnly(t, target);
  Anim_SetLimbTarget(physics, slot, target, weight, use_limits);
}

void Anim_ClearRigChannel(ACTOR_PHYSICS* physics, int32_t slot) {
  if (LIMB_TARGET* t = Anim_GetLimbTarget(physics, slot)) t->weight = 0.0f, t->use_limits = 0;
}

void Anim_GetFootPoint(const GAME_ACTOR* actor, int32_t joint, float out[4]) {
  for (int32_t c = 0; c < 4; ++c) out[c] = 0.0f;
  if (!actor || !actor->pose || joint < 0 || joint >= FLL::PoseBlockJoints(actor)) return;
  const float(*m)[4] = actor->pose[joint].m;
  for (int32_t c = 0; c < 4; ++c)
    out[c] = FLL::kFootLocal[0] * m[0][c] + FLL::kFootLocal[1] * m[1][c] + FLL::kFootLocal[2] * m[2][c] + m[3][c];
}

// ------------------------------------------------------------ foot lock

void Anim_ApplyFootLock(int32_t slot, const float d[4], float lock_point[4], float other_point[4],
                        ACTOR_PHYSICS* physics, float claim, float root) {
  if (!physics || !d || !lock_point || !other_point) return;
  float v[4];
  for (int32_t c = 0; c < 4; ++c) v[c] = claim * d[c];
  if (LIMB_TARGET* t = Anim_GetLimbTarget(physics, slot)) {
    int32_t claims = 0;
    if (t->weight == 0.0f) {
      t->weight = 1.0f;
      t->target[1] = 0.0f;
      t->target[3] = 0.0f;
      claims = 1;
    } else if (t->weight == 1.0f && t->target[0] == 0.0f && t->target[2] == 0.0f && t->target[3] == 0.0f) {
      claims = 1;
    }
    if (claims) {
      t->target[0] = v[0];
      t->target[2] = v[2];
      for (int32_t c = 0; c < 4; ++c) lock_point[c] += v[c];
    }
  }
  float* p = physics->position;
  p[0] += root * d[0];
  p[2] += root * d[2];
  for (int32_t c = 0; c < 4; ++c) {
    lock_point[c] += root * d[c];
    other_point[c] += root * d[c];
  }
}

int32_t Anim_StepFootLock(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return 0;
  ANIM_STATE* s = actor->anim_state;
  float a[4], b[4];
  Anim_GetFootPoint(actor, FOOT_JOINT_A, a);
  Anim_GetFootPoint(actor, FOOT_JOINT_B, b);
  const int32_t blending = actor->anim_player && (actor->anim_player->player_flags & 1u);
  float* stored_a = s->foot_lock_points[0];
  float* stored_b = s->foot_lock_points[1];
  if (blending && (s->foot_lock_mode == 2 || s->foot_lock_mode == 3)) {
    const int32_t on_a = s->foot_lock_mode == 2;
    const float* now = on_a ? a : b;
    const float* before = on_a ? stored_a : stored_b;
    float d[4];
    for (int32_t c = 0; c < 4; ++c) d[c] = before[c] - now[c];
    FLL::Copy4(stored_a, a);
    FLL::Copy4(stored_b, b);
    Anim_ApplyFootLock(on_a ? LIMB_SLOT_FOOT_A : LIMB_SLOT_FOOT_B, d, on_a ? stored_a : stored_b,
                       on_a ? stored_b : stored_a, actor->physics, FOOT_LOCK_CLAIM_SHARE, FOOT_LOCK_ROOT_SHARE);
    return 1;
  }
  // A lock lasts exactly as long as the blend-in it was started with.
  s->foot_lock_mode = 1;
  FLL::Copy4(stored_a, a);
  FLL::Copy4(stored_b, b);
  s->pivot_foot_a = s->pivot_foot_b = 0;
  return 0;
}

// ------------------------------------------------------- turning in place

void Anim_CorrectPivotTurn(GAME_ACTOR* actor, int32_t turn) {
  if (!actor || !actor->anim_state || !actor->physics || !actor->pose) return;
  const ANIM_STATE* s = actor->anim_state;
  ACTOR_PHYSICS* ph = actor->physics;
  if (!(s->pivot_foot_a > 0) && !(s->pivot_foot_b > 0)) return;
  int32_t joint = FOOT_JOINT_A;
  if (s->pivot_foot_a > 0 && s->pivot_foot_b > 0) {
    const int32_t h = static_cast<int32_t>(Util_Atan2Angle16(ph->velocity[0], ph->velocity[2]));
    const int32_t diff = static_cast<int16_t>(static_cast<uint16_t>(h - ph->facing));
    const float f = std::abs(diff) > 0x4000 ? -1.0f : 1.0f;  // moving backwards
    if (std::trunc(static_cast<float>(turn) * f) < 0.0f) joint = FOOT_JOINT_B;
  } else if (s->pivot_foot_b > 0) {
    joint = FOOT_JOINT_B;
  }
  float p[4];
  Anim_GetFootPoint(actor, joint, p);
  const float* root = actor->pose[0].m[3];
  const float ax = p[0] - root[0], az = p[2] - root[2];
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(turn, &sn, &cs);
  const float rx = cs * ax + sn * az;
  const float rz = cs * az - sn * ax;
  ph->position[0] += ax - rx;
  ph->position[2] += az - rz;
}

void Anim_PlaceRoot(GAME_ACTOR* actor, float x, float z) {
  if (!actor || !actor->physics) return;
  const float h = actor->anim_player ? actor->anim_player->root_height : 0.0f;
  float* p = actor->physics->position;
  p[0] = x, p[1] = h * actor->scale, p[2] = z, p[3] = 1.0f;
}

// ------------------------------------------------------- size correction

LIMB_TARGET* Anim_SetScaledFootTarget(const float anchor[4], float point[4], int32_t slot, ACTOR_PHYSICS* physics,
                                      float factor, int32_t along, float weight) {
  LIMB_TARGET* t = Anim_GetLimbTarget(physics, slot);
  if (!t || !anchor || !point) return t;
  float e[4];
  for (int32_t c = 0; c < 4; ++c) e[c] = (point[c] - anchor[c]) * (factor - 1.0f);
  if (along) {
    const float* u = physics->root_modifier.size_direction;
    const float k = u[0] * e[0] + u[1] * e[1] + u[2] * e[2] + u[3] * e[3];
    for (int32_t c = 0; c < 4; ++c) e[c] = u[c] * k;
  }
  for (int32_t c = 0; c < 4; ++c) point[c] += e[c];
  FLL::AddHeightOnly(t, point);
  Anim_SetLimbTarget(physics, slot, point, weight, 1);
  return t;
}

void Anim_SetScaledHandTarget(const float anchor[4], float point[4], const GAME_ACTOR* partner, int32_t slot,
                              ACTOR_PHYSICS* physics, float factor, float partner_factor,
                              const COLLISION_SPHERE_SET* shapes, float weight) {
  LIMB_TARGET* t = Anim_GetLimbTarget(physics, slot);
  if (!t || !anchor || !point) return;
  point[0] = anchor[0] + (point[0] - anchor[0]) * factor;
  point[2] = anchor[2] + (point[2] - anchor[2]) * factor;
  point[1] = point[1] * factor;
  float r = FLL::kNoDistance;
  if (partner && partner->physics) {
    const float* q = partner->physics->position;
    point[0] += (point[0] - q[0]) * (partner_factor - 1.0f);
    point[2] += (point[2] - q[2]) * (partner_factor - 1.0f);
    point[1] = point[1] * partner_factor;
    if (shapes) {
      const KZVECTOR4 at = {point[0], point[1], point[2], point[3]};
      r = Util_DistanceToSphereSet(shapes, &at);
    }
  }
  FLL::AddHeightOnly(t, point);
  if (r < SIZE_HAND_REACH) Anim_SetLimbTarget(physics, slot, point, (1.0f - r / SIZE_HAND_REACH) * weight, 1);
}

void Anim_StepSizeCorrection(GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return;
  ACTOR_PHYSICS* ph = actor->physics;
  ROOT_MODIFIER& m = ph->root_modifier;
  const float s = m.size_factor;
  if (s == 1.0f) return;
  const float since = GameTimer_GetRootSeconds() - m.size_start_time;
  const float g = since < SIZE_RAMP_SECONDS ? 5.0f * since : 1.0f;

  float* p = ph->position;
  const float* prev = ph->previous_position;
  const float old_x = p[0], old_z = p[2];
  p[0] = prev[0] + s * (p[0] - prev[0]);
  p[2] = prev[2] + s * (p[2] - prev[2]);
  const float dx = p[0] - old_x, dz = p[2] - old_z;
  if (actor->pose) {
    int32_t joints = actor->anim_player ? actor->anim_player->joint_count : 0;
    if (joints > FLL::PoseBlockJoints(actor)) joints = FLL::PoseBlockJoints(actor);
    for (int32_t j = 0; j < joints; ++j) actor->pose[j].m[3][0] += dx, actor->pose[j].m[3][2] += dz;
  }
  if (actor->pose2) actor->pose2[0].m[3][0] += dx, actor->pose2[0].m[3][2] += dz;
  if (!actor->pose) return;

  auto joint_at = [actor](int32_t j, float out[4]) { FLL::Copy4(out, actor->pose[j].m[3]); };
  if (m.partner_factor != 1.0f) {
    for (const int32_t slot : {LIMB_SLOT_FOOT_A, LIMB_SLOT_FOOT_B}) {
      float point[4];
      joint_at(slot == LIMB_SLOT_FOOT_A ? FOOT_JOINT_A : FOOT_JOINT_B, point);
      point[0] += (point[0] - p[0]) * (s - 1.0f);
      point[2] += (point[2] - p[2]) * (s - 1.0f);
      point[3] += (point[3] - p[3]) * (s - 1.0f);
      FLL::AddHeightOnly(&ph->limb_targets[slot], point);
      Anim_SetLimbTarget(ph, slot, point, g, 1);
    }
    for (const int32_t slot : {LIMB_SLOT_HAND_A, LIMB_SLOT_HAND_B}) {
      float point[4];
      joint_at(slot == LIMB_SLOT_HAND_A ? HAND_JOINT_A : HAND_JOINT_B, point);
      Anim_SetScaledHandTarget(p, point, m.size_partner, slot, ph, s, m.partner_factor, m.size_partner_shapes, g);
    }
    return;
  }
  if (m.size_direction_dirty) {
    float v[4];
    Anim_GetRootVelocity(actor, v);
    const KZVECTOR4 in = {v[0], v[1], v[2], v[3]};
    const KZVECTOR4 u = Util_NormalizeVec4(&in);
    m.size_direction[0] = u.x, m.size_direction[1] = u.y, m.size_direction[2] = u.z, m.size_direction[3] = u.w;
    m.size_direction_dirty = 0;
  }
  for (const int32_t slot : {LIMB_SLOT_FOOT_A, LIMB_SLOT_FOOT_B}) {
    float point[4];
    joint_at(slot == LIMB_SLOT_FOOT_A ? FOOT_JOINT_A : FOOT_JOINT_B, point);
    Anim_SetScaledFootTarget(p, point, slot, ph, s, 1, g);
  }
}
