/*
 * Turns each chain's push into limited rotations of its bend joints and lets them fade again.
 * Bending stores an offset and full strength in the body's reaction records; recovery lowers that
 * strength on later calls until it is exactly 0, and until then the joint counts as reacting and
 * weakens new pushes. Separate from this are a sphere against segment test and the filter for
 * contacts during a ball contest, which works on one record shared by the whole program.
 */
#include "gameplay/actors/collision/limb_reactions.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/court/player_geometry.h"

namespace limb_reactions_local {

// Actor_GetContestContact hands out a writable pointer to this single record;
// Actor_AcceptContestContact reads it and fills in first_toucher.
CONTEST_CONTACT_RECORD contest{};

constexpr KZQUATERNION kRest = {1.0f, 0.0f, 0.0f, 0.0f};
constexpr float kTeammateReachSquared = 33445.098f;  // 182.88 cm

LIMB_REACTION* Reaction(GAME_ACTOR* actor, int32_t joint) {
  if (!actor || !actor->body || !actor->body->reactions || joint < 0 || joint >= BODY_REACTION_JOINTS)
    return nullptr;
  return &actor->body->reactions->reactions[joint];
}

// Does no null checks, so the caller must have made sure of the body and its reactions.
uint32_t Reacting(const GAME_ACTOR* actor) {
  uint32_t m = 0;
  for (int32_t j = 0; j < BODY_REACTION_JOINTS; ++j)
    if (actor->body->reactions->reactions[j].strength != 0.0f) m |= 1u << j;
  return m;
}

KZQUATERNION Normalised(const KZQUATERNION& q) {
  const float l = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (!(l > 0.0f)) return kRest;
  return {q.w / l, q.x / l, q.y / l, q.z / l};
}

const float* JointPoint(const GAME_ACTOR* actor, int32_t joint) { return actor->pose[joint].m[3]; }

// A world direction in the joint's frame (the rows of its transform); a
// joint without a posed frame is taken as the world's.
KZVECTOR4 InJointFrame(const GAME_ACTOR* actor, int32_t joint, const float d[3]) {
  const ACTOR_MATRIX& m = actor->pose[joint];
  KZVECTOR4 v{0.0f, 0.0f, 0.0f, 0.0f};
  float* out[3] = {&v.x, &v.y, &v.z};
  float axes = 0.0f;
  for (int32_t r = 0; r < 3; ++r) {
    *out[r] = d[0] * m.m[r][0] + d[1] * m.m[r][1] + d[2] * m.m[r][2];
    axes += m.m[r][0] * m.m[r][0] + m.m[r][1] * m.m[r][1] + m.m[r][2] * m.m[r][2];
  }
  // An all-zero transform would turn every direction into zero, so the world direction is used as
  // it is.
  if (axes == 0.0f) v = {d[0], d[1], d[2], 0.0f};
  return v;
}

// On false the vector is left as it was.
bool Unit(KZVECTOR4* v) {
  const float l = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
  if (!(l > 0.0f)) return false;
  v->x /= l, v->y /= l, v->z /= l;
  return true;
}

}  // namespace limb_reactions_local

namespace LRL = limb_reactions_local;

CONTEST_CONTACT_RECORD* Actor_GetContestContact() { return &LRL::contest; }

// Returns the bits of the joints it bent. already_bent holds those bent by earlier chains in the
// same pass, and pose must have an entry for each reaction joint.
uint32_t Actor_BendLimbChain(int32_t chain, GAME_ACTOR* actor, const float push[4], uint32_t already_bent,
                             KZQUATERNION* pose) {
  if (chain < 0 || chain >= LIMB_CHAIN_COUNT || !actor || !actor->pose || !actor->body ||
      !actor->body->reactions || !push || !pose)
    return 0;
  // No push bends nothing, halved or not: most chains, most frames.
  if (push[0] == 0.0f && push[1] == 0.0f && push[2] == 0.0f) return 0;
  const LIMB_CHAIN_ROW& row = Actor_GetLimbChainTable()[chain];
  const uint32_t reacting = LRL::Reacting(actor);
  float p[3] = {push[0], push[1], push[2]};
  // Strengths are read live, so a joint bent by an earlier chain in this pass halves the push as
  // well, on top of the repeat factor below.
  if (reacting & ((1u << row.end_joint) | (1u << row.bend[0].joint) | (1u << row.bend[1].joint)))
    for (float& v : p) v *= 0.5f;
  if (p[0] == 0.0f && p[1] == 0.0f && p[2] == 0.0f) return 0;
  const float dt = GameTimer_GetLastStep();
  uint32_t bent = 0;
  const float* end = LRL::JointPoint(actor, row.end_joint);
  for (const LIMB_BEND_JOINT& bj : row.bend) {
    // The weight acts as a switch here; its size does not scale the turn.
    if (!(bj.weight > 0.0f)) continue;
    const int32_t j = bj.joint;
    const float factor = already_bent & (1u << j) ? LIMB_REPEAT_FACTOR : 1.0f;
    const float* at = LRL::JointPoint(actor, j);
    const float from[3] = {end[0] - at[0], end[1] - at[1], end[2] - at[2]};
    // The turn wanted is the one that swings the chain's end from where it is to where the push
    // would put it. An end at (10, 0, 0) pushed by (0, 10, 0) points to (10, 10, 0), which is 45
    // degrees.
    const float to[3] = {from[0] + p[0], from[1] + p[1], from[2] + p[2]};
    KZVECTOR4 u = LRL::InJointFrame(actor, j, from);
    KZVECTOR4 v = LRL::InJointFrame(actor, j, to);
    // With the end on the joint itself, or pushed exactly onto it, there is no direction to turn
    // to.
    if (!LRL::Unit(&u) || !LRL::Unit(&v)) continue;
    KZQUATERNION turn;
    Util_QuaternionBetweenVectors(&turn, &u, &v);
    turn = LRL::Normalised(turn);
    // w is the cosine of half the angle, hence the doubling; a full turn is 65536. For 45 degrees
    // the half angle is 0.0625 turns, giving 4096 x 2 = 8192.
    const float angle = Util_AcosTurns(turn.w) * 65536.0f * 2.0f;
    if (!(angle > 0.0f)) continue;
    // Aims at half a turn per second but covers at least a tenth of the angle and never more than
    // all of it. With dt 0.02 and angle 8192, 655.36 / 8192 = 0.08 is raised to 0.1. The repeat
    // factor comes after this clamp.
    float fraction = dt * 32768.0f / angle;
    fraction = fraction < 0.1f ? 0.1f : (fraction > 1.0f ? 1.0f : fraction);
    KZQUATERNION step;
    Util_SlerpQuaternions(&step, &LRL::kRest, &turn, fraction * factor);
    step = LRL::Normalised(step);
    Util_MultiplyQuaternions(&pose[j], &pose[j], &step);
    LIMB_REACTION* r = LRL::Reaction(actor, j);
    Util_MultiplyQuaternions(&r->offset, &r->offset, &step);
    // The offset gathers steps over many frames; normalising keeps rounding errors from building
    // up.
    r->offset = LRL::Normalised(r->offset);
    r->strength = 1.0f;
    bent |= 1u << j;
  }
  return bent;
}

uint32_t Actor_BendLimbsByPush(GAME_ACTOR* actor, const LIMB_CHAIN_PUSHES* pushes) {
  if (!actor || !pushes || !actor->body || !actor->body->reactions) return 0;
  // Without skeletons (the rendering engine's player models bring them) the
  // joints rest at the identity; the joint limits and the pose rebuild have
  // nothing to work on yet.
  KZQUATERNION pose[BODY_REACTION_JOINTS];
  for (KZQUATERNION& q : pose) q = LRL::kRest;
  uint32_t bent = 0;
  // Chain order matters: chains 0 and 1 both bend joint 9, so when both are pushed the second gets
  // the repeat factor.
  for (int32_t c = 0; c < LIMB_CHAIN_COUNT; ++c) bent |= Actor_BendLimbChain(c, actor, pushes->push[c], bent, pose);
  actor->body->reactions->bent_mask = bent;
  return bent;
}

int32_t Actor_RecoverLimbBend(int32_t joint, GAME_ACTOR* actor) {
  LIMB_REACTION* r = LRL::Reaction(actor, joint);
  if (!r) return 0;
  // The offset is dropped on the call after the strength ran out; the call that brings it to 0
  // still returns 1.
  if (r->strength == 0.0f) {
    r->offset = LRL::kRest;
    r->blend = 0.5f;
    return 0;
  }
  // The offset eased by the strength goes onto the joint's rotation once the
  // player models' skeletons pose joints; until then only the reaction moves
  // on.
  const float dt = GameTimer_GetLastStep();
  r->strength -= dt * LIMB_RECOVERY_RATE;
  // A negative strength would still differ from 0 and keep the joint reacting.
  if (r->strength < 0.0f) r->strength = 0.0f;
  r->blend += dt * LIMB_BLEND_RATE;
  if (r->blend > 1.0f) r->blend = 1.0f;
  return 1;
}

int32_t Actor_SphereLimbContact(const float a[4], LIMB_CONTACT* out, const float c[4], float ball_radius,
                                const float b[4], float segment_radius, float limit) {
  if (!a || !out || !c || !b) return 0;
  const float r = ball_radius + segment_radius;
  const float ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float len2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
  float t = 0.0f;
  // A segment of zero length keeps t at 0 and is tested as a sphere at a.
  if (len2 > 0.0f) t = ((c[0] - a[0]) * ab[0] + (c[1] - a[1]) * ab[1] + (c[2] - a[2]) * ab[2]) / len2;
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  const float s[3] = {a[0] + t * ab[0], a[1] + t * ab[1], a[2] + t * ab[2]};
  float d[3] = {c[0] - s[0], c[1] - s[1], c[2] - s[2]};
  const float dist = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // On a miss out is left untouched; an exact touch counts as contact.
  if (dist > r) return 0;
  // A centre lying on the segment gives no direction, so the normal falls back to straight up.
  float n[3] = {0.0f, 1.0f, 0.0f};
  if (dist > 0.0f) n[0] = d[0] / dist, n[1] = d[1] / dist, n[2] = d[2] / dist;
  const float reach = r + LIMB_CONTACT_SKIN;
  for (int32_t k = 0; k < 3; ++k) {
    out->point[k] = s[k] + n[k] * reach;
    out->normal[k] = n[k];
  }
  out->point[3] = 1.0f;
  out->normal[3] = 0.0f;
  // limit caps the reported parameter only; the contact point was taken from the uncapped t.
  out->parameter = t > limit ? limit : t;
  out->radius = reach;
  return 1;
}

int32_t Actor_AcceptContestContact(GAME_ACTOR* actor, uint32_t bits) {
  CONTEST_CONTACT_RECORD& k = LRL::contest;
  if (!actor) return 0;
  // Once the time limit has passed, any actor gets 1 and the rules below no longer apply.
  if (GameTimer_GetRootSeconds() > k.time_limit) return 1;
  // Under owner_only the owner needs a bit from 9 upwards: 511 is refused, 512 is not. Standing
  // before the block test, this keeps block from affecting the owner.
  if (actor == k.owner) return k.owner_only && bits < 512 ? 0 : 1;
  if (k.block) return 0;
  const int32_t category = Anim_GetStateCategory(actor);
  // The team AI flags no per-player AI record and the multi-actor animations
  // have no contest state yet, so neither is tested.
  if (category == 41 || category == 42 || category == 19 || MultiAnim_IsInContactState(actor->anim_state)) return 1;
  if (k.owner_only && !(bits & (1u << 15))) return 0;
  if (!k.owner || actor->team != k.owner->team) {
    // The first opponent to get this far claims the contest and is itself answered 0; other
    // opponents then get 1. A contact on bit 0 or 9 whose link id differs from contact_id returns
    // 1 without claiming.
    if (k.first_toucher && k.first_toucher != actor) return 1;
    const int32_t linked_id = actor->body && actor->body->link ? actor->body->link->word : 0;
    if ((bits & ((1u << 0) | (1u << 9))) && linked_id != k.contact_id) return 1;
    k.first_toucher = actor;
    return 0;
  }
  // A teammate is refused only for bit 0 and only near the point: 150 away gives 22500 and 0, 200
  // away gives 40000 and 1.
  if (!(bits & 1u)) return 1;
  return Player_GetDistanceSqToPoint(actor, k.point) >= LRL::kTeammateReachSquared ? 1 : 0;
}
