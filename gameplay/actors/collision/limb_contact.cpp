/*
 * Predicts where players' limbs will be in each quarter of the frame, finds overlapping limb
 * capsules and turns the overlaps into pushes per limb chain. Actor_PredictLimbsForSubstep drives
 * one sub-step: it predicts all players, collides the active pairs, then tests each touched player
 * against itself. LIMB_SUBSTEP_STATE is shared by all sub-steps and gathers the pushes, which
 * Actor_SettleLimbs finally turns into bends. Its arrays are indexed by the player's pool index,
 * and the sub-steps must run in order from 0.
 */
#include "gameplay/actors/collision/limb_contact.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/actors/collision/contact_pass.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

// AsCapsule copies the leading bytes of a part straight into a capsule, so a moved field would
// silently feed wrong shapes to the overlap test.
static_assert(offsetof(LIMB_PART, a) == offsetof(COLLISION_CAPSULE, a) &&
                  offsetof(LIMB_PART, radius_a) == offsetof(COLLISION_CAPSULE, radius_a) &&
                  offsetof(LIMB_PART, cap_a) == offsetof(COLLISION_CAPSULE, cap_a) &&
                  offsetof(LIMB_PART, b) == offsetof(COLLISION_CAPSULE, b) &&
                  offsetof(LIMB_PART, radius_b) == offsetof(COLLISION_CAPSULE, radius_b) &&
                  offsetof(LIMB_PART, cap_b) == offsetof(COLLISION_CAPSULE, cap_b),
              "a part starts as a capsule");
static_assert(LIMB_PREDICTION_SLOTS == CONTACT_SLOTS, "one prediction per contact slot");

namespace limb_contact_local {

// The order pairs with the rows of a prediction's extra offsets: row 0 goes to joint 13, row 1 to
// joint 19.
constexpr int32_t kExtraJoints[LIMB_EXTRA_JOINTS] = {13, 19, 12, 2, 8, 15, 21, 17, 23, 4, 10};
constexpr float kNearHalf = 0.5f;

// While this is zero, a self test skips every part pair, so nobody's limbs collide with their own
// body.
uint32_t self_group_mask = 0;

COLLISION_CAPSULE AsCapsule(const LIMB_PART& p) {
  COLLISION_CAPSULE c;
  std::memcpy(&c, &p, sizeof c);
  return c;
}

int32_t SlotOf(const GAME_ACTOR* a) {
  const PLAYER_ACTOR* p = a ? Actor_AsPlayer(a) : nullptr;
  return p && p->pool_index >= 0 && p->pool_index < LIMB_PREDICTION_SLOTS ? p->pool_index : -1;
}

// One end in an enabled chain is enough. A negative chain means that end has none, and it must be
// tested before the shift.
bool TakesPart(const LIMB_PART& p, uint32_t mask) {
  return (p.chain_a >= 0 && (mask >> p.chain_a & 1u)) || (p.chain_b >= 0 && (mask >> p.chain_b & 1u));
}

// A chain keeps the longer of its stored and new push.
void Offer(LIMB_CHAIN_PUSHES* out, int32_t chain, const float push[3], float share) {
  if (chain < 0 || chain >= LIMB_CHAIN_COUNT) return;
  float* stored = out->push[chain];
  const float v[3] = {push[0] * share, push[1] * share, push[2] * share};
  const float now = stored[0] * stored[0] + stored[1] * stored[1] + stored[2] * stored[2];
  // Keeping the longest push rather than the sum stops several touching parts from throwing one
  // limb too far. A stored length of 3 yields to 4 but not to another 3.
  if (v[0] * v[0] + v[1] * v[1] + v[2] * v[2] <= now) return;
  stored[0] = v[0], stored[1] = v[1], stored[2] = v[2], stored[3] = 0.0f;
}

bool IsCorePart(int32_t i) { return i >= 1 && i <= 4; }

// A body whose joint records were never written (every joint of the last
// pose and of the pose it moves to at exactly 0) has nothing to predict:
// taken as a pose it would stand every such player's limbs at the court's
// origin, all of them touching every frame.
bool HoldsPose(const BODY_LIMB_RECORD& now, const BODY_CONTACT_RECORD& work) {
  // Any value but +0 and -0 (NaN included), read as bits without a branch
  // per value: every player is asked on every contact sub-step.
  uint32_t any = 0;
  for (int32_t j = 0; j < BODY_JOINTS; ++j)
    for (int32_t e = 0; e < 4; ++e)
      any |= (std::bit_cast<uint32_t>(now.joints[j][e]) | std::bit_cast<uint32_t>(work.target_joints[j][e])) &
             0x7fffffffu;
  return any != 0;
}

}  // namespace limb_contact_local

namespace LCL = limb_contact_local;

const int32_t* Actor_GetLimbExtraJoints() { return LCL::kExtraJoints; }
void Actor_SetSelfContactGroupMask(uint32_t mask) { LCL::self_group_mask = mask; }
uint32_t Actor_GetSelfContactGroupMask() { return LCL::self_group_mask; }

int32_t Actor_CollideLimbParts(const LIMB_PART* parts1, const LIMB_PART* parts2, int32_t self,
                               const float relative_velocity[4], uint32_t mask1, uint32_t mask2,
                               LIMB_CHAIN_PUSHES* out1, LIMB_CHAIN_PUSHES* out2) {
  if (!parts1 || !parts2 || !out1 || !out2) return 0;
  const LIMB_PART_ROW* rows = Actor_GetLimbPartTable();
  int32_t result = 0;
  for (int32_t i = 0; i < LIMB_PART_COUNT; ++i) {
    const LIMB_PART& pi = parts1[i];
    if (!pi.joint_bits) continue;  // an emptied entry
    const bool takes_i = LCL::TakesPart(pi, mask1);
    const COLLISION_CAPSULE ci = LCL::AsCapsule(pi);
    // A self test starts behind i, so no part meets itself and no pair is tested twice.
    for (int32_t j = self ? i + 1 : 0; j < LIMB_PART_COUNT; ++j) {
      if (self && (rows[i].exclusion >> j & 1u)) continue;
      const LIMB_PART& pj = parts2[j];
      if (!pj.joint_bits) continue;
      const bool takes_j = LCL::TakesPart(pj, mask2);
      if (!takes_i && !takes_j) continue;
      // Parts sharing a joint meet there in any pose, so their overlap says nothing about a
      // collision.
      if (self && ((pi.joint_bits & pj.joint_bits) || !((pi.joint_bits | pj.joint_bits) & LCL::self_group_mask)))
        continue;
      const COLLISION_CAPSULE cj = LCL::AsCapsule(pj);
      KZVECTOR4 push{};
      float s = 1.0f, t = 1.0f;
      if (!Actor_OverlapCapsuleCapsule(&ci, &cj, &push, &s, &t)) continue;
      // The position tested is the one on the other part: with i = 2, a touch at t = 0.3 is
      // ignored and one at 0.7 counts. A limb may thus overlap the core near its own first end.
      if (self && ((LCL::IsCorePart(i) && t < LCL::kNearHalf) || (LCL::IsCorePart(j) && s < LCL::kNearHalf)))
        continue;
      float p[3] = {push.x, push.y, push.z};
      const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      float extra[3] = {0.0f, 0.0f, 0.0f};
      float u = 0.0f;
      if (len > 0.0f && relative_velocity) {
        const float n[3] = {p[0] / len, p[1] / len, p[2] / len};
        // Relative motion is actor 2's minus actor 1's. With a push of (4, 0, 0) and a motion of
        // (2, 0, 0), u is 2; after halving, the first side gets 2 + 1 = 3 and the second -2. With
        // the motion reversed they get 2 and -3.
        u = n[0] * relative_velocity[0] + n[1] * relative_velocity[1] + n[2] * relative_velocity[2];
        for (int32_t c = 0; c < 3; ++c) extra[c] = u * n[c];
      }
      // Two players share the separation evenly; in a self test each side is offered the full
      // depth.
      if (!self)
        for (int32_t c = 0; c < 3; ++c) p[c] *= 0.5f, extra[c] *= 0.5f;
      float first[3], second[3];
      for (int32_t c = 0; c < 3; ++c) {
        first[c] = u > 0.0f ? p[c] + extra[c] : p[c];
        // Mirrors the first side: a motion driving into actor 2 adds to its push.
        second[c] = u < 0.0f ? -p[c] + extra[c] : -p[c];
      }
      // The ends share by where the touch lies: s = 0.25 offers 0.75 of the push to chain_a and
      // 0.25 to chain_b.
      LCL::Offer(out1, pi.chain_a, first, 1.0f - s);
      LCL::Offer(out1, pi.chain_b, first, s);
      LCL::Offer(out2, pj.chain_a, second, 1.0f - t);
      LCL::Offer(out2, pj.chain_b, second, t);
      result = (takes_i ? 1 : 0) | (takes_j ? 2 : 0);
    }
  }
  return result;
}

int32_t Actor_PredictPlayerLimbs(LIMB_PREDICTION* out, GAME_ACTOR* actor, const float step[4], int32_t c) {
  if (!out || !actor || !actor->body || !actor->body->limb || !actor->body->link ||
      !actor->body->link->contact || !actor->physics)
    return 0;
  const BODY_LIMB_RECORD* now = actor->body->limb;
  const BODY_CONTACT_RECORD* work = actor->body->link->contact;
  // Returning 0 marks the slot invalid in the caller, which keeps this player out of the pair
  // tests.
  if (!LCL::HoldsPose(*now, *work)) return 0;
  // Sub-steps 0..3 become 1..4 quarters. At c = 1 a joint going from 10 to 18 stands at 14, plus
  // twice the velocity and the offset.
  const float k = static_cast<float>(c + 1);
  for (int32_t e = 0; e < 4; ++e) {
    out->step[e] = step ? step[e] : 0.0f;
    out->velocity[e] = work->velocity[e];
    out->root[e] = actor->physics->previous_position[e] + k * out->step[e] + work->offset[e];
  }
  for (int32_t j = 0; j < BODY_JOINTS; ++j)
    for (int32_t e = 0; e < 4; ++e)
      out->joints[j][e] = now->joints[j][e] + (work->target_joints[j][e] - now->joints[j][e]) * (k * 0.25f) +
                          k * work->velocity[e] + work->offset[e];
  // Added onto freshly written joints, so predicting the same sub-step again does not pile the
  // offsets up.
  for (int32_t x = 0; x < LIMB_EXTRA_JOINTS; ++x)
    for (int32_t e = 0; e < 4; ++e) out->joints[LCL::kExtraJoints[x]][e] += out->extra[x][e];
  return 1;
}

int32_t Actor_CollideLimbPair(ACTOR_CONTACT_PAIR* pair, LIMB_SUBSTEP_STATE* state, int32_t c, int32_t* touched) {
  if (!pair || !state) return 0;
  const int32_t s1 = LCL::SlotOf(pair->first), s2 = LCL::SlotOf(pair->second);
  if (s1 < 0 || s2 < 0 || s1 == s2 || !state->valid[s1] || !state->valid[s2]) return 0;
  LIMB_PREDICTION& p1 = state->predictions[s1];
  LIMB_PREDICTION& p2 = state->predictions[s2];
  // Worked out at sub-step 0 and reused by the later ones.
  if (c == 0)
    for (int32_t e = 0; e < 4; ++e) pair->limb.relative_velocity[e] = p2.step[e] - p1.step[e];
  if (!Actor_SkeletonsOverlap(p1.joints, p2.joints)) return 0;
  if (!Actor_ResolveLimbPair(pair->first, p1.joints, &state->pushes[s1], pair->second, p2.joints,
                             &state->pushes[s2], pair->limb.relative_velocity))
    return 0;
  // Rebuilds both players at the same sub-step, so later pairs meet the limbs as this contact left
  // them.
  Actor_PredictPlayerLimbs(&p1, pair->first, p1.step, c);
  Actor_PredictPlayerLimbs(&p2, pair->second, p2.step, c);
  if (touched) touched[s1] = touched[s2] = 1;
  return 1;
}

void Actor_PredictLimbsForSubstep(LIMB_SUBSTEP_STATE* state, ACTOR_CONTACT_PAIR* pairs, int32_t c,
                                  int32_t count) {
  if (!state) return;
  GAME_ACTOR* by_slot[LIMB_PREDICTION_SLOTS] = {};
  // All players are predicted before any pair is tested; otherwise a pair could compare one
  // player's new pose with another's old one.
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const int32_t slot = LCL::SlotOf(p);
    if (slot < 0 || (p->flags & ACTOR_FLAG_SKIP)) continue;
    by_slot[slot] = p;
    state->valid[slot] = Actor_PredictPlayerLimbs(&state->predictions[slot], p, state->predictions[slot].step, c);
  }
  // Counts for this sub-step alone, unlike state->touched, which stays set for the rest of the
  // step.
  int32_t touched[LIMB_PREDICTION_SLOTS] = {};
  for (int32_t i = 0; pairs && i < count; ++i)
    if (pairs[i].limb.active) Actor_CollideLimbPair(&pairs[i], state, c, touched);
  static const float kStill[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  for (int32_t slot = 0; slot < LIMB_PREDICTION_SLOTS; ++slot) {
    if (!touched[slot] || !by_slot[slot]) continue;
    state->touched[slot] = 1;
    const float(*joints)[4] = state->predictions[slot].joints;
    // The same actor, joints and pushes stand on both sides, and a body has no motion relative to
    // itself, hence the zero velocity.
    Actor_ResolveLimbPair(by_slot[slot], joints, &state->pushes[slot], by_slot[slot], joints, &state->pushes[slot],
                          kStill);
  }
}

void Actor_SettleLimbs(GAME_ACTOR* actor, const LIMB_CHAIN_PUSHES* pushes) {
  if (!actor || !actor->body || !actor->body->reactions) return;
  // Each joint either bends or recovers in a frame, never both. Without pushes no bit is set and
  // all of them recover.
  const uint32_t bent = pushes ? Actor_BendLimbsByPush(actor, pushes) : 0;
  for (int32_t j = 0; j < BODY_REACTION_JOINTS; ++j)
    if (!(bent >> j & 1u)) Actor_RecoverLimbBend(j, actor);
}
