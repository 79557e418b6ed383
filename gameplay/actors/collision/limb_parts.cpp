/*
 * Turns joint positions into body parts, decides which limb chains may react, and converts touches
 * between parts into chain pushes. Actor_ResolveLimbPair is the centre: it builds both sides'
 * parts, compares their planar bounds, hands them to Actor_CollideLimbParts and adds the result to
 * the callers' totals. Its self tests read the body's joint_exclusion, so Actor_UpdateLimbMask has
 * to run before them. Other functions keep or query state held in the collision body: the
 * linked_actor ring, the contact history and the reaction records.
 */
#include "gameplay/actors/collision/limb_parts.h"

#include <cmath>

#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_contact.h"
#include "gameplay/actors/collision/limb_reactions.h"
#include "gameplay/anim/body/skeleton_points.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/collision_ops.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_state_row.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/team_game_record.h"

namespace limb_parts_local {

// The last column's bits are row numbers of this table, so moving a row means rewriting the masks.
// Row 9 has 1544 = 1024 + 512 + 8, bits 10, 9 and 3: the part that goes on from joint 15, itself,
// and the sphere on joint 13.
constexpr LIMB_PART_ROW kParts[LIMB_PART_COUNT] = {
    {12, 11.0f, 12, 11.0f, 31},  {0, 16.0f, 0, 16.0f, 31},    {19, 11.0f, 19, 11.0f, 2079},
    {13, 11.0f, 13, 11.0f, 543}, {6, 17.0f, 6, 17.0f, 31},    {2, 7.0f, 4, 6.0f, 96},
    {1, 9.0f, 2, 7.0f, 98},      {8, 7.0f, 10, 6.0f, 384},    {7, 9.0f, 8, 7.0f, 386},
    {13, 8.0f, 15, 6.0f, 1544},  {15, 6.0f, 17, 5.0f, 1536},  {19, 8.0f, 21, 6.0f, 6148},
    {21, 6.0f, 23, 5.0f, 6144},
};

// kJointChains below is this table turned round, from end joint to row, and kChainBlockers repeats
// the bend joints whose weight is above 0, so a changed row must be changed there too. Row 2 ends
// at joint 15, so kJointChains[15] is 2; it bends 15 and 9, so those two bits block it. Row
// numbers are also the bit numbers of the enable masks.
constexpr LIMB_CHAIN_ROW kChains[LIMB_CHAIN_COUNT] = {
    {12, {{10, 0.0f}, {9, 1.0f}}},  {18, {{16, 0.0f}, {9, 1.0f}}},  {15, {{15, 0.7f}, {9, 0.3f}}},
    {7, {{6, 1.0f}, {0, 0.0f}}},    {3, {{2, 1.0f}, {0, 0.0f}}},    {13, {{12, 0.7f}, {9, 0.3f}}},
    {19, {{18, 0.7f}, {9, 0.3f}}},  {14, {{13, 0.7f}, {12, 0.3f}}}, {20, {{19, 0.7f}, {18, 0.3f}}},
    {8, {{7, 0.7f}, {6, 0.3f}}},    {4, {{3, 0.7f}, {2, 0.3f}}},
};

// Joints 0..20.
constexpr int32_t kJointChains[BODY_REACTION_JOINTS] = {-1, -1, -1, 4, 10, -1, -1, 3, 9, -1, -1,
                                                        -1, 0,  5,  7, 2,  -1, -1, 1, 6, 8};

// The coarse test's sphere radius of each predicted joint.
constexpr float kJointSpheres[BODY_JOINTS] = {18.0f, 13.0f, 9.0f,  8.0f, 9.0f,  8.0f, 18.0f, 13.0f, 9.0f,
                                              8.0f,  9.0f,  8.0f,  12.5f, 9.0f, 7.0f, 6.0f,  6.0f,  5.0f,
                                              10.0f, 9.0f,  7.0f,  6.0f, 6.0f,  5.0f, 10.0f};

// Chains by animation category (the top byte of the state id).
constexpr uint16_t kCategoryChains[64] = {
    0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff,  // 0..7
    0x7ff, 0x7ff, 0x618, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff,  // 8..15
    0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x618, 0x618,  // 16..23
    0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x618, 0x7ff,  // 24..31
    0x618, 0x618, 0x618, 0x7ff, 0x7ff, 0x7ff, 0x618, 0x618,  // 32..39
    0x000, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x618, 0x618,  // 40..47
    0x618, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff,  // 48..55
    0x618, 0x618, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff, 0x7ff,  // 56..63
};

constexpr uint32_t Bit(int32_t j) { return 1u << j; }
// A chain is also kept still while one of these joints is bent.
constexpr uint32_t kChainBlockers[LIMB_CHAIN_COUNT] = {
    Bit(9),           Bit(9),           Bit(15) | Bit(9),  Bit(6),           Bit(2),          Bit(12) | Bit(9),
    Bit(18) | Bit(9), Bit(13) | Bit(12), Bit(19) | Bit(18), Bit(7) | Bit(6), Bit(3) | Bit(2),
};

int32_t IsCapJoint(int32_t j) { return j == 4 || j == 8 || j == 14 || j == 20 ? 1 : 0; }

// A part joint as the actor's model maps it: its animation player's joint
// map (the identity without one).
int32_t SkeletonJoint(const GAME_ACTOR* actor, int32_t joint) {
  // A joint outside the map's rows passes through unchanged. The result serves the chain lookup
  // alone; positions and joint bits keep the part table's own joint numbers.
  const ANIM_JOINT_MAP* map = actor && actor->anim_player ? actor->anim_player->joint_map : nullptr;
  return map && joint >= 0 && joint < ANIM_POSE_JOINTS ? map->rows[joint].slot : joint;
}

uint32_t BentJoints(const GAME_ACTOR* actor) {
  if (!actor || !actor->body || !actor->body->reactions) return 0;
  uint32_t bent = 0;
  // The exact comparison with 0 works because Actor_RecoverLimbBend clamps a strength that runs
  // out to exactly 0.
  for (int32_t j = 0; j < BODY_REACTION_JOINTS; ++j)
    if (actor->body->reactions->reactions[j].strength != 0.0f) bent |= Bit(j);
  return bent;
}

void ResetReaction(LIMB_REACTION* r, float blend) {
  *r = LIMB_REACTION{};
  r->blend = blend;
  // The identity, w first: bends multiply their steps onto this offset.
  r->offset = KZQUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace limb_parts_local

namespace LPL = limb_parts_local;

const LIMB_PART_ROW* Actor_GetLimbPartTable() { return LPL::kParts; }
const LIMB_CHAIN_ROW* Actor_GetLimbChainTable() { return LPL::kChains; }

// Part joints go up to 23 but reactions stop at 20, so without a joint map 21 and 23 arrive here
// and must get -1.
int32_t Actor_GetJointChain(int32_t joint) {
  return joint >= 0 && joint < BODY_REACTION_JOINTS ? LPL::kJointChains[joint] : -1;
}

// joints needs at least 24 entries, as the table reaches joint 23. A sphere part gets the same
// point at both ends and a single joint bit. Row 9 without a joint map gives joint_bits 0x2000 |
// 0x8000 = 0xA000, chain_a 5 (joint 13) and chain_b 2 (joint 15).
void Actor_BuildLimbParts(LIMB_PART out[LIMB_PART_COUNT], const float (*joints)[4], const GAME_ACTOR* actor) {
  for (int32_t i = 0; i < LIMB_PART_COUNT; ++i) {
    const LIMB_PART_ROW& row = LPL::kParts[i];
    LIMB_PART& p = out[i];
    for (int32_t c = 0; c < 4; ++c) {
      p.a[c] = joints[row.joint_a][c];
      p.b[c] = joints[row.joint_b][c];
    }
    p.radius_a = row.radius_a;
    p.radius_b = row.radius_b;
    p.cap_a = LPL::IsCapJoint(row.joint_a);
    p.cap_b = LPL::IsCapJoint(row.joint_b);
    p.joint_bits = LPL::Bit(row.joint_a) | LPL::Bit(row.joint_b);
    p.chain_a = Actor_GetJointChain(LPL::SkeletonJoint(actor, row.joint_a));
    p.chain_b = Actor_GetJointChain(LPL::SkeletonJoint(actor, row.joint_b));
  }
}

uint32_t Actor_GetLimbEnableMask(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  const int32_t category = Anim_GetStateCategory(actor);
  uint32_t mask = category >= 0 && category < 64 ? LPL::kCategoryChains[category] : LIMB_CHAINS_ALL;
  // A newly entered state lets no chain react until the delay has passed, whatever its category
  // allows.
  if (Anim_GetStateRunTime(actor) < LIMB_ENABLE_DELAY) return 0;
  // Masking can only remove chains: 0x7FF becomes 0x618, while category 40 stays at 0.
  if (Actor_IsHoldingBall(actor)) mask &= LIMB_CHAINS_LEGS;
  return mask;
}

// A set bit keeps that joint still. The mask is rebuilt from the base on each call, then gains the
// end joint of every chain that is disabled or blocked. The returned joints are those bent at the
// time of the call, so bends applied afterwards are not among them.
uint32_t Actor_UpdateLimbMask(GAME_ACTOR* actor) {
  if (!actor || !actor->body) return 0;
  COLLISION_BODY* body = actor->body;
  body->joint_exclusion = LIMB_JOINT_EXCLUSION_BASE;
  body->joint_exclusion_copy = 0;
  // No animation player plays layered from an outside pose source yet, so
  // the reactions are never handed over to one.
  const uint32_t enabled = Actor_GetLimbEnableMask(actor);
  const uint32_t bent = LPL::BentJoints(actor);
  for (int32_t c = 0; c < LIMB_CHAIN_COUNT; ++c) {
    // With joint 9 bent, chains 0, 1, 2, 5 and 6 are blocked, so their end joints 12, 18, 15, 13
    // and 19 are added even when the enable mask allows them.
    if ((enabled & LPL::Bit(c)) && !(bent & LPL::kChainBlockers[c])) continue;
    body->joint_exclusion |= LPL::Bit(LPL::kChains[c].end_joint);
  }
  body->joint_exclusion_copy = body->joint_exclusion;
  return bent;
}

namespace limb_parts_local {
// x and z ranges of the parts with their radii.
void PartBounds(const LIMB_PART* parts, float lo[2], float hi[2]) {
  lo[0] = lo[1] = 3.4028235e38f;
  hi[0] = hi[1] = -3.4028235e38f;
  for (int32_t i = 0; i < LIMB_PART_COUNT; ++i)
    for (int32_t k = 0; k < 2; ++k) {
      // k 0 takes x and k 1 takes z; height plays no part. A part emptied for a self test counts
      // as a point at the origin, which widens both sides alike and so cannot separate them.
      const float c = k ? parts[i].a[2] : parts[i].a[0], d = k ? parts[i].b[2] : parts[i].b[0];
      const float ra = parts[i].radius_a, rb = parts[i].radius_b;
      lo[k] = std::fmin(lo[k], std::fmin(c - ra, d - rb));
      hi[k] = std::fmax(hi[k], std::fmax(c + ra, d + rb));
    }
}
}  // namespace limb_parts_local

// The callers' pushes are added to and never cleared here, so they have to start at zero.
// relative_velocity is q's motion less p's; swapping the actors means negating it.
int32_t Actor_ResolveLimbPair(GAME_ACTOR* p, const float (*p_joints)[4], LIMB_CHAIN_PUSHES* p_pushes, GAME_ACTOR* q,
                              const float (*q_joints)[4], LIMB_CHAIN_PUSHES* q_pushes,
                              const float relative_velocity[4]) {
  if (!p || !q || !p_joints || !q_joints || !p_pushes || !q_pushes) return 0;
  const bool self = p == q;
  LIMB_PART parts_p[LIMB_PART_COUNT], parts_q[LIMB_PART_COUNT];
  Actor_BuildLimbParts(parts_p, p_joints, p);
  Actor_BuildLimbParts(parts_q, q_joints, q);
  const uint32_t mask_p = Actor_GetLimbEnableMask(p);
  const uint32_t mask_q = self ? mask_p : Actor_GetLimbEnableMask(q);
  if (self && p->body) {
    // A part whose joints are all kept still takes no part against itself.
    for (LIMB_PART& part : parts_p)
      if ((part.joint_bits & ~p->body->joint_exclusion) == 0) {
        // Zero joint bits mark the part as empty for Actor_CollideLimbParts. The chains need -1
        // because 0 would name chain 0. Part 12 is out under the base mask already, since joints
        // 21 and 23 are both in it.
        part = LIMB_PART{};
        part.chain_a = part.chain_b = -1;
      }
    // Copying carries the emptied parts to the other side. It also means that q_joints has no
    // effect when an actor with a body is tested against itself.
    for (int32_t i = 0; i < LIMB_PART_COUNT; ++i) parts_q[i] = parts_p[i];
  }
  float lo_p[2], hi_p[2], lo_q[2], hi_q[2];
  LPL::PartBounds(parts_p, lo_p, hi_p);
  LPL::PartBounds(parts_q, lo_q, hi_q);
  // A cheap way out before up to 13 x 13 part tests. Bounds that just touch still go on.
  if (lo_p[0] > hi_q[0] || lo_q[0] > hi_p[0] || lo_p[1] > hi_q[1] || lo_q[1] > hi_p[1]) return 0;
  // Fresh records keep this pair's longest pushes apart from the running totals, so pushes from
  // different pairs add up instead of competing.
  LIMB_CHAIN_PUSHES out_p{}, out_q{};
  const int32_t hit = Actor_CollideLimbParts(parts_p, parts_q, self ? 1 : 0, relative_velocity, mask_p, mask_q,
                                             &out_p, &out_q);
  if (!hit) return 0;
  for (int32_t c = 0; c < LIMB_CHAIN_COUNT; ++c)
    for (int32_t e = 0; e < 4; ++e) {
      p_pushes->push[c][e] += out_p.push[c][e];
      if (!self) q_pushes->push[c][e] += out_q.push[c][e];
    }
  return 1;
}

int32_t Actor_SkeletonsOverlap(const float (*a)[4], const float (*b)[4]) {
  for (int32_t i = 0; i < BODY_JOINTS; ++i)
    for (int32_t j = 0; j < BODY_JOINTS; ++j) {
      float d2 = 0.0f;
      for (int32_t c = 0; c < 4; ++c) {
        // The fourth component counts towards the distance too, so both skeletons need the same
        // value there.
        const float d = a[i][c] - b[j][c];
        d2 += d * d;
      }
      const float r = LPL::kJointSpheres[i] + LPL::kJointSpheres[j];
      // Spheres that exactly touch do not overlap. Joints 0 and 12 give 18 + 12.5 = 30.5, squared
      // 930.25: centres 30 apart (900) overlap, 31 apart (961) do not.
      if (r * r > d2) return 1;
    }
  return 0;
}

namespace limb_parts_local {
// The joint spheres of a posed player, ids by joint.
void PosedSpheres(const GAME_ACTOR* actor, COLLISION_SPHERE (&out)[ACTOR_CONTACT_JOINTS]) {
  // kJointSpheres has BODY_JOINTS entries, so ACTOR_CONTACT_JOINTS must not exceed that.
  for (int32_t j = 0; j < ACTOR_CONTACT_JOINTS; ++j) {
    const float* t = actor->pose[j].m[3];
    out[j] = COLLISION_SPHERE{};
    out[j].centre = KZVECTOR4{t[0], t[1], t[2], 1.0f};
    out[j].radius = kJointSpheres[j] * actor->scale;
    out[j].id = j;
  }
}
}  // namespace limb_parts_local

int32_t Actor_CollisionShapesOverlap(GAME_ACTOR* a, GAME_ACTOR* b, uint32_t mask_a, uint32_t mask_b) {
  if (!a || !b || a == b || !Anim_HasWorldPose(a) || !Anim_HasWorldPose(b)) return 0;
  COLLISION_SPHERE sa[ACTOR_CONTACT_JOINTS], sb[ACTOR_CONTACT_JOINTS];
  LPL::PosedSpheres(a, sa);
  LPL::PosedSpheres(b, sb);
  const COLLISION_SPHERE_SET set_a{ACTOR_CONTACT_JOINTS, sa}, set_b{ACTOR_CONTACT_JOINTS, sb};
  return Actor_GetContactJointBits(&set_a, &set_b, mask_a, mask_b) ? 1 : 0;
}

float Actor_GetJointSphereRadius(int32_t joint) {
  return joint >= 0 && joint < BODY_JOINTS ? LPL::kJointSpheres[joint] : 0.0f;
}

// Gives the largest x and z distances from the physics position, each axis on its own, so the two
// may come from different points. Offsets of (12, 5) and (5, 8) give x 12 and z 8. Without a pose
// only the previous position counts; without physics all is 0.
void Actor_GetFootSpread(float out[4], const GAME_ACTOR* actor) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (!actor || !actor->physics) return;
  const float* p = actor->physics->position;
  auto widen = [&](const float* q) {
    const float dx = std::fabs(q[0] - p[0]), dz = std::fabs(q[2] - p[2]);
    if (dx > out[0]) out[0] = dx;
    if (dz > out[2]) out[2] = dz;
  };
  if (actor->pose) {
    widen(actor->pose[0].m[3]);
    widen(actor->pose[8].m[3]);
    widen(actor->pose[4].m[3]);
  }
  widen(actor->physics->previous_position);
}

int32_t Actor_IsHandlerInPushState(const GAME_ACTOR* actor) {
  if (!actor || !Actor_IsHoldingBall(actor)) return 0;
  if (!(Anim_GetStateRowFlags(actor) & ANIM_ROW_PUSH_STATE)) return 0;
  switch (Anim_GetStateCategory(actor)) {
    // These categories answer 0 even when their row carries the push flag.
    case 10: case 22: case 23: case 38: case 39: case 48:
      return 0;
    default:
      return 1;
  }
}

// Three actors become 0 to 1, 1 to 2, 2 to 0. A null entry leaves the ring open at that point.
// Older links are overwritten, not undone, so an actor still in another ring should be unlinked
// first.
void Actor_LinkActors(GAME_ACTOR* const* group, int32_t count) {
  if (!group || count < 2 || count > 4) return;
  for (int32_t i = 0; i < count; ++i)
    if (group[i] && group[i]->body) group[i]->body->linked_actor = group[(i + 1) % count];
}

// Dissolves the whole ring, not just this body's link. Each next pointer is read before it is
// cleared, and the walk ends on returning to the start, at a missing link or body, or after five
// bodies.
void Actor_UnlinkBody(COLLISION_BODY* body) {
  COLLISION_BODY* b = body;
  for (int32_t n = 0; n < 5 && b; ++n) {
    GAME_ACTOR* next = b->linked_actor;
    b->linked_actor = nullptr;
    if (!next || next->body == body) break;
    b = next->body;
  }
}

// Four steps cover the largest ring. In a closed ring the walk comes back to its start, so an
// actor counts as linked with itself.
int32_t Actor_AreLinked(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  if (!actor || !other || !actor->body) return 0;
  const GAME_ACTOR* a = actor->body->linked_actor;
  for (int32_t n = 0; n < 4 && a; ++n) {
    if (a == other) return 1;
    a = a->body ? a->body->linked_actor : nullptr;
  }
  return 0;
}

int32_t Actor_TouchedPlayerThisFrame(const COLLISION_BODY* body) {
  if (!body) return 0;
  // Only bits 0 to 9 of the current frame's word are looked at; bit n stands for the actor with id
  // n, as in MostTouched.
  return body->history[Actor_GetContactFrame()].word & 0x3FFu ? 1 : 0;
}

// Counts history entries, not bits: a frame that matches several bits, or both masks, adds one.
int32_t Actor_CountRecentTouches(const GAME_ACTOR* actor, uint32_t mask_low, uint32_t mask_high) {
  if (!actor || !actor->body) return 0;
  int32_t n = 0;
  for (const BODY_HISTORY_ENTRY& e : actor->body->history)
    if ((e.word & mask_low) || (e.flags & mask_high)) ++n;
  return n;
}

int32_t Actor_TouchedRecently(const GAME_ACTOR* actor, uint32_t mask, int32_t frames) {
  if (!actor || !actor->body) return 0;
  const int32_t now = Actor_GetContactFrame();
  for (int32_t k = 0; k < frames && k < BODY_HISTORY; ++k)
    if (actor->body->history[(now - k + BODY_HISTORY) % BODY_HISTORY].word & mask) return 1;
  return 0;
}

namespace limb_parts_local {
GAME_ACTOR* MostTouched(const GAME_ACTOR* actor, GAME_ACTOR* first, bool teammates) {
  GAME_ACTOR* best = nullptr;
  int32_t best_count = 0;
  for (GAME_ACTOR* p = first; p; p = teammates ? Actor_GetNextTeammate(p) : Actor_GetNextOfKind(p)) {
    // The id is used as a shift count, so it must lie in 0..31.
    if (p == actor || p->id < 0 || p->id >= 32) continue;
    const int32_t n = Actor_CountRecentTouches(actor, 1u << p->id, 0);
    // Strictly greater, so a tie keeps the earlier player in the list and nobody is returned when
    // no touches are found.
    if (n > best_count) best = p, best_count = n;
  }
  return best;
}
}  // namespace limb_parts_local

GAME_ACTOR* Actor_FindMostTouchedPlayer(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  return LPL::MostTouched(actor, Actor_GetFirstPlayer(), false);
}

GAME_ACTOR* Actor_FindMostTouchedTeammate(const GAME_ACTOR* actor) {
  if (!actor || !actor->team) return nullptr;
  return LPL::MostTouched(actor, actor->team->first_player, true);
}

void Actor_ResetLimbReactions(LIMB_REACTION* reactions) {
  if (!reactions) return;
  for (int32_t j = 0; j < BODY_REACTION_JOINTS; ++j) LPL::ResetReaction(&reactions[j], 0.5f);
}

// Blend starts at 0 here, not at 0.5; Actor_RecoverLimbBend sets it back to 0.5 once it finds the
// joint at zero strength.
void Actor_ClearLimbReactions(GAME_ACTOR* actor) {
  if (!actor || !actor->body || !actor->body->reactions) return;
  for (LIMB_REACTION& r : actor->body->reactions->reactions) LPL::ResetReaction(&r, 0.0f);
}

// Overwrites the whole record, so nothing held in it before survives. part_table points at the
// shared constant table and is not owned by the record.
void Actor_InitBodyWorkRecord(GAME_ACTOR*, BODY_REACTION_RECORD* record) {
  if (!record) return;
  *record = BODY_REACTION_RECORD{};
  record->kind_word = 141;
  record->part_table = LPL::kParts;
  for (float& l : record->limits) l = -1.0f;
  Actor_ResetLimbReactions(record->reactions);
  record->bent_mask = 0;
  record->last_word = -1;
}

void Actor_LimitLimbPush(int32_t i, const LIMB_SEGMENT* a, float out[4], const float (*b)[4], float scale) {
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  const float dt = GameTimer_GetLastStep();
  if (!(dt > 0.0f) || !a || !b) return;
  float len2 = 0.0f;
  for (int32_t c = 0; c < 3; ++c) {
    out[c] = (a[i].point[c] - b[i][c]) * scale / dt;
    len2 += out[c] * out[c];
  }
  // Shortens the vector without turning it. A gap of 30 along x with scale 1 and a step of 0.02
  // gives 1500, so k is 0.6096 and the result is 914.4.
  if (len2 > LIMB_PUSH_LIMIT * LIMB_PUSH_LIMIT) {
    const float k = LIMB_PUSH_LIMIT / std::sqrt(len2);
    for (int32_t c = 0; c < 3; ++c) out[c] *= k;
  }
}
