/*
 * Separates overlapping actors once per frame: Actor_StepPlayerContacts handles the players, then
 * calls Actor_StepOtherContacts for the rest. The pair collection ticks body timers and records
 * motion, a search fills a sorted pair list, and Actor_PushApart takes the pairs one at a time,
 * each seeing the positions that earlier pushes left. One CONTACT_STEP_RECORD on the stack carries
 * pairs, steps and limb predictions between the stages, so their order matters. The trace and
 * search pointers are global state that outlives a frame.
 */
#include "gameplay/actors/collision/contact_pass.h"

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/player_contact.h"

namespace contact_pass_local {

CONTACT_STEP_TRACE trace = nullptr;
CONTACT_PAIR_SEARCH search = nullptr;  // null: SearchPairs

constexpr float kContactPointShare = 0.35f;  // from joint 15 toward the position
constexpr float kSlowMotion = 0.1f;
constexpr float kPushAtTouch = 914.4f;
constexpr float kPushFalloff = 883.92f;
constexpr float kStrengthFactor = 1.0f;
constexpr float kMinMotionSquared = 2.54f;
constexpr float kCarryFactor = 0.0f;
constexpr int32_t kJointContact = 15;

void Trace(int32_t stage, const CONTACT_STEP_RECORD* record) {
  if (trace) trace(stage, record);
}

bool TakesPart(const GAME_ACTOR* a) {
  return !(a->flags & ACTOR_FLAG_SKIP) && a->body && (a->body->flags & COLLISION_BODY_CONTACTS);
}

// Stops at 0 instead of going negative: 3 becomes 2, 2 becomes 1, and 1 or anything lower becomes
// 0.
void CountDown(COLLISION_BODY* b) { b->countdown = b->countdown >= 2 ? b->countdown - 1 : 0; }

// Returns a pointer into the live physics record, not a copy, so a later move shows through it. An
// actor without physics reads as standing at the origin.
const float* Position(const GAME_ACTOR* a) {
  static const float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a->physics ? a->physics->position : kOrigin;
}

// Joint 15's translation, the position without a pose.
const float* JointPoint(const GAME_ACTOR* a) { return a->pose ? a->pose[kJointContact].m[3] : Position(a); }

// Blends in the floor plane, so out[1] holds z, not y. With the joint at x 100 and the position at
// x 80, the point is 100 - 20 * 0.35 = 93.
void ContactPoint(const GAME_ACTOR* a, float out[2]) {
  const float* j = JointPoint(a);
  const float* p = Position(a);
  out[0] = j[0] + (p[0] - j[0]) * kContactPointShare;
  out[1] = j[2] + (p[2] - j[2]) * kContactPointShare;
}

// The frame's motion: the velocity (cm/s) over the frame time. A second's
// worth would meet a body a whole stride away and push it off.
void Motion(const GAME_ACTOR* a, int32_t slow, float dt, float out[2]) {
  // Without physics the motion stays zero. Otherwise 600 cm/s at dt 1/60 gives 10 cm for the
  // frame, or 1 cm when slow is set.
  out[0] = out[1] = 0.0f;
  if (!a->physics) return;
  const float k = (slow ? kSlowMotion : 1.0f) * dt;
  out[0] = a->physics->velocity[0] * k;
  out[1] = a->physics->velocity[2] * k;
}

// The entry's two words act as one 64-bit set: id 5 sets bit 5 of word, id 40 sets bit 8 of flags.
// An id outside 0..63 leaves no mark. Bits are only added here, so the entry has to be cleared at
// the start of the frame.
void MarkContact(COLLISION_BODY* body, int32_t id) {
  if (id < 0 || id >= 64) return;
  BODY_HISTORY_ENTRY* e = Actor_GetBodyHistoryEntry(body);
  if (id < 32)
    e->word |= 1u << id;
  else
    e->flags |= 1u << (id - 32);
}

// Which of the two bodies a push may move.
void DecideMovers(const COLLISION_BODY* a, const COLLISION_BODY* b, bool* move_a, bool* move_b) {
  *move_a = *move_b = true;
  // The tests run from strongest to weakest and the first that decides returns: fixed bodies, then
  // priority, then a position set this frame. If none decides, both bodies stay movable.
  if (b->flags & COLLISION_BODY_FIXED) {
    *move_b = false;
    return;
  }
  if (a->flags & COLLISION_BODY_FIXED) {
    *move_a = false;
    return;
  }
  const bool pa = (a->flags & COLLISION_BODY_PRIORITY_BITS) != 0;
  const bool pb = (b->flags & COLLISION_BODY_PRIORITY_BITS) != 0;
  // The higher number holds its ground: priorities 3 and 1 move the second body only. Equal
  // priorities move both.
  if (pa && pb) {
    if (a->priority > b->priority) *move_a = false;
    if (b->priority > a->priority) *move_b = false;
    return;
  }
  // A body with any priority bit stands firm against one with none, whatever their priority
  // numbers say.
  if (pa != pb) {
    (pa ? *move_a : *move_b) = false;
    return;
  }
  const bool sa = (a->flags & COLLISION_BODY_POSITION_SET) != 0;
  const bool sb = (b->flags & COLLISION_BODY_POSITION_SET) != 0;
  if (sa && !sb) *move_a = false;
  if (sb && !sa) *move_b = false;
}

void ApplyPush(GAME_ACTOR* a, const float push[4]) {
  const float* p = Position(a);
  // Copied before the move because p points at the live position; afterwards p[0] and p[2] already
  // hold the new place.
  const float before[2] = {p[0], p[2]};
  Actor_SetPlanarPosition(a, p[0] + push[0], p[2] + push[2]);
  COLLISION_BODY* b = a->body;
  // Adds the distance really covered, not the push asked for, so the total stays right if the
  // setter places the actor elsewhere. Without physics both readings are the fixed origin and
  // nothing is added.
  b->accumulated_push[0] += p[0] - before[0];
  b->accumulated_push[2] += p[2] - before[1];
  b->accumulated_push[1] = 0.0f;
  b->carry_timer = 0.0f;
}

// The caller must leave room for one more entry. The strict comparison stops behind equal
// distances: inserting 100 into 100, 400 gives 100, new 100, 400.
void InsertPair(ACTOR_CONTACT_PAIR* pairs, int32_t* count, GAME_ACTOR* first, GAME_ACTOR* second, float d2) {
  int32_t i = *count;
  while (i > 0 && pairs[i - 1].distance_squared > d2) {
    pairs[i] = pairs[i - 1];
    --i;
  }
  pairs[i] = ACTOR_CONTACT_PAIR{};
  pairs[i].first = first;
  pairs[i].second = second;
  pairs[i].distance_squared = d2;
  pairs[i].kind = CONTACT_PAIR_BODY;
  ++*count;
}

// Up to two pairs with the ball holder move to the front, in list order.
void BallPairsFirst(ACTOR_CONTACT_PAIR* pairs, int32_t count) {
  // Each ball pair is lifted out and the ones before it shift back by one, so the rest keep their
  // distance order. With ball pairs at 3 and 5 of six, the result is 3, 5, 0, 1, 2, 4.
  int32_t front = 0;
  for (int32_t i = 0; i < count && front < 2; ++i) {
    if (!Actor_IsHoldingBall(pairs[i].first) && !Actor_IsHoldingBall(pairs[i].second)) continue;
    const ACTOR_CONTACT_PAIR moved = pairs[i];
    for (int32_t k = i; k > front; --k) pairs[k] = pairs[k - 1];
    pairs[front++] = moved;
  }
}

// A result of -1 means the actor has no row in the ten-row tables, so every caller tests it before
// indexing.
int32_t SlotOf(const GAME_ACTOR* a) {
  const PLAYER_ACTOR* p = Actor_AsPlayer(a);
  return p && p->pool_index >= 0 && p->pool_index < CONTACT_SLOTS ? p->pool_index : -1;
}

}  // namespace contact_pass_local

namespace CPL = contact_pass_local;

void Actor_SetContactStepTrace(CONTACT_STEP_TRACE trace) { CPL::trace = trace; }

// The parameters run from b to a, the slow flags included, while the push direction runs from a to
// b. A return of 1 means the push was applied; 0 also covers a touch that was marked but taken by
// a callback or left unpushed.
int32_t Actor_PushApart(GAME_ACTOR* b, float combined_radius, float dt, int32_t slow_b, int32_t slow_a,
                        GAME_ACTOR* a) {
  if (!a || !b || a == b || !a->body || !b->body) return 0;
  COLLISION_BODY* body_a = a->body;
  COLLISION_BODY* body_b = b->body;
  const float r = combined_radius;
  float ca[2], cb[2], ma[2], mb[2];
  CPL::ContactPoint(a, ca);
  CPL::ContactPoint(b, cb);
  CPL::Motion(a, slow_a, dt, ma);
  CPL::Motion(b, slow_b, dt, mb);
  // Measured at the start of the frame, before any motion is added. A gap above r on either axis
  // alone already rules the pair out.
  if (std::fabs(ca[0] - cb[0]) > r || std::fabs(ca[1] - cb[1]) > r) return 0;

  bool move_a = false, move_b = false;
  CPL::DecideMovers(body_a, body_b, &move_a, &move_b);

  // From A toward B; points on top of each other separate along z.
  float n[2] = {cb[0] - ca[0], cb[1] - ca[1]};
  // The length is tested before the division, since coinciding points would otherwise give a NaN
  // direction that spreads into both positions.
  const float len = std::sqrt(n[0] * n[0] + n[1] * n[1]);
  if (len > 0.0f)
    n[0] /= len, n[1] /= len;
  else
    n[0] = 0.0f, n[1] = 1.0f;
  // The direction points from A to B, so A retreats when its motion runs against it and B when its
  // motion runs along it. With n = (1, 0), a motion of (-3, 0) is away for A but toward A for B.
  const bool away_a = ma[0] * n[0] + ma[1] * n[1] < 0.0f;
  const bool away_b = mb[0] * n[0] + mb[1] * n[1] > 0.0f;
  if (away_a && away_b) return 0;
  // A retreating actor is treated as standing still, so its flight cannot cancel the other's
  // approach. It also drops to the minimum weight when the push is shared out below.
  if (away_a) ma[0] = ma[1] = 0.0f;
  if (away_b) mb[0] = mb[1] = 0.0f;

  // Closest approach of the two points over the frame.
  const float d0[2] = {ca[0] - cb[0], ca[1] - cb[1]};
  const float m[2] = {ma[0] - mb[0], ma[1] - mb[1]};
  const float mm = m[0] * m[0] + m[1] * m[1];
  // The clamp keeps the closest approach inside this frame. With d0 = (-50, 0) and m = (20, 0), t
  // would be 2.5; clamped to 1 it leaves a distance of 30. Equal motions have mm 0 and use the
  // starting distance.
  float t = mm > 0.0f ? -(d0[0] * m[0] + d0[1] * m[1]) / mm : 0.0f;
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  const float cx = d0[0] + t * m[0], cz = d0[1] + t * m[1];
  const float closest = std::sqrt(cx * cx + cz * cz);
  if (!(closest < r)) return 0;
  // Two distances are in play: r decides whether a touch is marked and callbacks run, while the
  // sum of the capped radii decides whether the bodies are pushed.
  const float capped = body_a->capped_radius + body_b->capped_radius;
  const bool capped_hit = closest < capped;
  CPL::MarkContact(body_a, b->id);
  CPL::MarkContact(body_b, a->id);

  // A capped sum of zero can never be a capped hit, so the fallback of 1 just keeps the division
  // out of the values handed to the callbacks.
  const float ratio = capped > 0.0f ? closest / capped : 1.0f;
  // The push weakens linearly as the distance grows: 914.4 at ratio 0, 472.44 at 0.5 and 30.48 at
  // 1. At dt 1/60 these come to 15.24, 7.874 and 0.508 cm, split between the movable bodies.
  const float strength = (CPL::kPushAtTouch - ratio * CPL::kPushFalloff) * CPL::kStrengthFactor;
  float wa = ma[0] * ma[0] + ma[1] * ma[1];
  float wb = mb[0] * mb[0] + mb[1] * mb[1];
  // The floor keeps the divisor positive and gives two still actors half each. If A moves 10 cm
  // and B stands, A takes 100 / 102.54, about 97.5 percent.
  wa = wa < CPL::kMinMotionSquared ? CPL::kMinMotionSquared : wa;
  wb = wb < CPL::kMinMotionSquared ? CPL::kMinMotionSquared : wb;
  // If one body may not move, the other takes the whole push; if neither may, both shares are
  // zero.
  const float share_a = move_a ? (move_b ? wa / (wa + wb) : 1.0f) : 0.0f;
  const float share_b = move_b ? (move_a ? wb / (wa + wb) : 1.0f) : 0.0f;
  const float step = strength * dt;
  float push_a[4] = {-n[0] * step * share_a, 0.0f, -n[1] * step * share_a, 0.0f};
  float push_b[4] = {n[0] * step * share_b, 0.0f, n[1] * step * share_b, 0.0f};

  // Callbacks only between actors of one kind.
  if (a->kind == b->kind && MultiAnim_RunContactCallbacks(a, b, push_a, push_b, capped_hit ? 1 : 0)) return 0;
  // Tested this late so that marks and callbacks also happen for a light touch or between two
  // immovable bodies.
  if (!capped_hit || (!move_a && !move_b)) return 0;

  // The factors are applied after the callbacks, which therefore receive the unscaled pushes.
  const float fa = Actor_GetPushFactor(a, b, 1);
  const float fb = Actor_GetPushFactor(b, a, 1);
  for (int32_t c = 0; c < 4; ++c) push_a[c] *= fa, push_b[c] *= fb;
  if (move_a) CPL::ApplyPush(a, push_a);
  if (move_b) CPL::ApplyPush(b, push_b);
  return 1;
}

namespace contact_pass_local {

// Each pair goes in by insertion as it is met, so pairs at one distance
// keep the order they were met in.
int32_t SearchPairsAsMet(ACTOR_CONTACT_PAIR* pairs, int32_t capacity) {
  int32_t count = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!CPL::TakesPart(p)) continue;
    const float* pp = CPL::Position(p);
    // Once the list is full the later pairs are dropped, even nearer ones. Ten players make at
    // most 45 pairs, which fit in 46.
    for (GAME_ACTOR* q = Actor_GetNextOfKind(p); q && count < capacity; q = Actor_GetNextOfKind(q)) {
      if (!CPL::TakesPart(q) || Actor_AreLinked(p, q)) continue;
      const float* qp = CPL::Position(q);
      const float dx = qp[0] - pp[0], dy = qp[1] - pp[1], dz = qp[2] - pp[2];
      const float d2 = dx * dx + dy * dy + dz * dz;
      if (d2 <= CONTACT_PAIR_RANGE_SQUARED) CPL::InsertPair(pairs, &count, p, q, d2);
    }
  }
  return count;
}

// The built-in search: the players that take part gathered once, with
// their positions, then every pair of them met in list order; the pairs
// within range sorted by insertion on a small key (so pairs at one
// distance keep the order they were met in) and each record written once.
// A list longer than the gathering holds goes pair by pair as met.
int32_t SearchPairs(ACTOR_CONTACT_PAIR* pairs, int32_t capacity) {
  constexpr int32_t kGathered = 32;
  GAME_ACTOR* who[kGathered];
  float at[kGathered][3];
  int32_t n = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!TakesPart(p)) continue;
    // Nothing has been written to pairs yet, so the fallback can start over on the whole player
    // list.
    if (n == kGathered) return SearchPairsAsMet(pairs, capacity);
    const float* pp = Position(p);
    who[n] = p;
    at[n][0] = pp[0], at[n][1] = pp[1], at[n][2] = pp[2];
    ++n;
  }
  // Sorting shifts these small keys instead of whole pair records. The indices fit in a byte
  // because at most 32 players are gathered.
  struct KEY {
    float d2;
    uint8_t first, second;
  } keys[CONTACT_PAIR_CAPACITY];
  if (capacity > CONTACT_PAIR_CAPACITY) return SearchPairsAsMet(pairs, capacity);
  int32_t count = 0;
  for (int32_t i = 0; i < n && count < capacity; ++i)
    for (int32_t j = i + 1; j < n && count < capacity; ++j) {
      const float dx = at[j][0] - at[i][0], dy = at[j][1] - at[i][1], dz = at[j][2] - at[i][2];
      const float d2 = dx * dx + dy * dy + dz * dz;
      // The negated test also rejects a NaN distance, which a plain "greater than" would let into
      // the sort.
      if (!(d2 <= CONTACT_PAIR_RANGE_SQUARED) || Actor_AreLinked(who[i], who[j])) continue;
      int32_t k = count++;
      for (; k > 0 && keys[k - 1].d2 > d2; --k) keys[k] = keys[k - 1];
      keys[k] = KEY{d2, static_cast<uint8_t>(i), static_cast<uint8_t>(j)};
    }
  for (int32_t k = 0; k < count; ++k) {
    pairs[k] = ACTOR_CONTACT_PAIR{};
    pairs[k].first = who[keys[k].first];
    pairs[k].second = who[keys[k].second];
    pairs[k].distance_squared = keys[k].d2;
    pairs[k].kind = CONTACT_PAIR_BODY;
  }
  return count;
}

}  // namespace contact_pass_local

void Actor_SetContactPairSearch(CONTACT_PAIR_SEARCH search) { CPL::search = search; }

// Call it once per frame, since every call ticks the body countdowns. Rows of velocities without a
// matching player are left as they were, so the caller clears the table beforehand.
int32_t Actor_CollectContactPairs(float (*velocities)[4], ACTOR_CONTACT_PAIR* pairs, int32_t capacity) {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if ((p->flags & ACTOR_FLAG_SKIP) || !p->body) continue;
    // Ticks before the contacts flag is tested, so the countdown of a body with contacts switched
    // off still runs out.
    CPL::CountDown(p->body);
    if (!(p->body->flags & COLLISION_BODY_CONTACTS)) continue;
    const int32_t slot = CPL::SlotOf(p);
    // A quarter of the frame's movement belongs to each limb sub-step: 8 cm moved since the
    // previous position gives 2.
    if (velocities && slot >= 0 && p->physics)
      for (int32_t c = 0; c < 4; ++c)
        velocities[slot][c] = (p->physics->position[c] - p->physics->previous_position[c]) * 0.25f;
  }
  int32_t count = (CPL::search ? CPL::search : &CPL::SearchPairs)(pairs, capacity);
  // A replacement search is not trusted with the count: a value outside the range would send the
  // later loops past the array.
  count = count < 0 ? 0 : (count > capacity ? capacity : count);
  CPL::BallPairsFirst(pairs, count);
  return count;
}

void Actor_StepPlayerContacts(float dt) {
  // Starts fully zeroed, which the later stages rely on: slot sums are added to, limb pushes are
  // compared with what is stored, and slots without a player must read as invalid.
  CONTACT_STEP_RECORD step{};
  CPL::Trace(1, &step);
  Actor_SetContactFrame(Actor_GetContactFrame() + 1);

  CPL::Trace(2, &step);
  const float last_step = GameTimer_GetLastStep();
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    COLLISION_BODY* b = p->body;
    if (!b) continue;
    *Actor_GetBodyHistoryEntry(b) = BODY_HISTORY_ENTRY{};
    // DecideMovers lets a body with this flag hold its place, so a flag left from the last frame
    // would make it immovable without cause.
    b->flags &= ~COLLISION_BODY_POSITION_SET;
    b->carry_timer -= last_step;
    if (b->carry_timer <= 0.0f) {
      for (float& v : b->pending) v = 0.0f;
      b->carry_timer = 0.0f;
    } else {
      for (float& v : b->pending) v *= CPL::kCarryFactor;
      if (p->physics) {
        p->physics->position[0] += b->pending[0];
        p->physics->position[2] += b->pending[2];
      }
    }
    // Must come before any push of this frame, because ApplyPush adds to this total during stage
    // 4.
    for (float& v : b->accumulated_push) v = 0.0f;
    if (b->flags & COLLISION_BODY_COURT_PUSH) {
      BODY_CONTACT_RECORD* frame = b->link ? b->link->contact : nullptr;
      if (frame) {
        float spread[4];
        Actor_GetFootSpread(spread, p);
        frame->court_allowance[0] = spread[0];
        frame->court_allowance[1] = spread[2];
      }
      Actor_PushBackInsideCourt(p, frame, b, dt);
    }
    if (b->flags & COLLISION_BODY_HOLD_CHECK) Actor_UpdateBlockedMovement(p);
  }

  CPL::Trace(3, &step);
  step.pair_count = Actor_CollectContactPairs(step.velocities, step.pairs, CONTACT_PAIR_CAPACITY);

  CPL::Trace(4, &step);
  // Runs in list order and moves the actors at once, so reordering the pairs changes where
  // everyone ends up.
  for (int32_t i = 0; i < step.pair_count; ++i) {
    ACTOR_CONTACT_PAIR& pair = step.pairs[i];
    if (pair.kind == CONTACT_PAIR_BODY)
      pair.result = Actor_PushApart(pair.second, pair.first->body->radius + pair.second->body->radius, dt,
                                    Actor_TouchedPlayerThisFrame(pair.second->body),
                                    Actor_TouchedPlayerThisFrame(pair.first->body), pair.first);
    else if (pair.kind == CONTACT_PAIR_NO_PUSH)
      pair.result = 1;
  }

  CPL::Trace(5, &step);
  // Has to run before the next stage, which empties accumulated_push for every player with a slot.
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (COLLISION_BODY* b = p->body)
      for (int32_t c = 0; c < 4; ++c) b->pending[c] += b->accumulated_push[c];

  CPL::Trace(6, &step);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    COLLISION_BODY* b = p->body;
    const int32_t slot = CPL::SlotOf(p);
    if (!b || slot < 0) continue;
    for (int32_t c = 0; c < 4; ++c) {
      // Splits the body push over the sub-steps and parks it in the record: 8 cm is kept as 2, and
      // stage 8 multiplies it back to 8. The body's own total reads zero while the limbs are
      // predicted.
      const float quarter = b->accumulated_push[c] * 0.25f;
      step.slot_sums[slot][c] += quarter;
      step.slot_copies[slot][c] = quarter;
      b->accumulated_push[c] = 0.0f;
    }
  }

  CPL::Trace(7, &step);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const int32_t slot = CPL::SlotOf(p);
    if (!p->body || slot < 0) continue;
    Actor_UpdateLimbMask(p);
    // The sub-steps read their motion from the prediction itself, so it has to be filled in first.
    // The value dates from stage 3, before this frame's body pushes.
    for (int32_t c = 0; c < 4; ++c) step.limbs.predictions[slot].step[c] = step.velocities[slot][c];
  }
  // Actor_PredictLimbsForSubstep passes over inactive pairs. Every collected pair is enabled,
  // including those whose bodies were not pushed.
  for (int32_t i = 0; i < step.pair_count; ++i) step.pairs[i].limb.active = 1;
  for (int32_t c = 0; c < LIMB_SUBSTEPS; ++c)
    Actor_PredictLimbsForSubstep(&step.limbs, step.pairs, c, step.pair_count);

  CPL::Trace(8, &step);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    COLLISION_BODY* b = p->body;
    const int32_t slot = CPL::SlotOf(p);
    if (!b || slot < 0) continue;
    for (int32_t c = 0; c < 4; ++c) b->accumulated_push[c] = step.slot_copies[slot][c] * 4.0f;
  }

  CPL::Trace(9, &step);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const int32_t slot = CPL::SlotOf(p);
    if (p->body && slot >= 0) Actor_SettleLimbs(p, &step.limbs.pushes[slot]);
  }
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p->body) Actor_UpdateBlockedMovement(p);

  CPL::Trace(10, &step);
  Actor_StepOtherContacts(dt);
}

// The spectators are the crowd's: which of them it lends, and at which
// seat, follows the presentation (its close-up members, its busy time), so
// a lent spectator's body pushes nobody and marks no touch; a player
// running into the seats meets the crowd through its own reaction instead.
void Actor_StepOtherContacts(float dt) {
  // A player without a team counts as one of the others; team players were already handled and
  // keep their history entry here.
  auto other = [](const GAME_ACTOR* a) { return a->kind != ACTOR_KIND_PLAYER || !a->team; };
  auto takes_part = [](const GAME_ACTOR* a) { return a->kind != ACTOR_KIND_SPECTATOR && CPL::TakesPart(a); };
  // A loop of its own, since clearing inside the pair loop would wipe marks that an earlier actor
  // had just left on a later one.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!other(a) || !a->body) continue;
    *Actor_GetBodyHistoryEntry(a->body) = BODY_HISTORY_ENTRY{};
    a->body->flags &= ~COLLISION_BODY_POSITION_SET;
  }
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!other(a) || !takes_part(a)) continue;
    CPL::CountDown(a->body);
    const float* pa = CPL::JointPoint(a);
    // Starting behind a means that a pair is met at most once.
    for (GAME_ACTOR* q = a->next_actor; q; q = q->next_actor) {
      if (!takes_part(q)) continue;
      const float sum = a->body->radius + q->body->radius;
      const float* pq = CPL::JointPoint(q);
      // The link chain is walked only for a pair close enough to push.
      if (std::fabs(pa[0] - pq[0]) < 2.0f * sum && std::fabs(pa[2] - pq[2]) < 2.0f * sum && !Actor_AreLinked(a, q))
        Actor_PushApart(q, sum, dt, Actor_TouchedPlayerThisFrame(a->body), Actor_TouchedPlayerThisFrame(q->body),
                        a);
    }
    // Comes after all pairs of this actor, so it works from the position the pushes left.
    Actor_UpdateBlockedMovement(a);
  }
}
