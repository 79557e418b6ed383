/*
 * Ranks rows of recorded animation geometry against where the actors stand and returns the winner.
 * The usual path brings positions and angles into a common frame through the small helpers, drops
 * rows by flags or ranges, then keeps the lowest cost. The contact and facing pair searches share
 * two steps: MultiAnim_MakePartnerQuery places the partner once, and MultiAnim_PartnerFitCost
 * prices each animation against that placement. Static state holds the services, the named rows
 * with their in-use marks, the facing pair cells and the contact results, so some returned
 * pointers lead into storage that later calls rewrite.
 */
#include "gameplay/anim/pairs/pair_searches.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/choice/candidate_pickers.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/players/clips/resource_fixups.h"
#include "gameplay/players/clips/multi_anim_types.h"
#include "gameplay/players/court/state_predicates.h"
#include "engine/input/actor_controller.h"

namespace pair_searches_local {

ANIM_PAIR_SEARCH_SERVICES services = {};
ANIM_NAMED_REACTION_ROW* named_rows = nullptr;
int32_t named_count = 0;
int32_t in_use[ANIM_NAMED_REACTION_ROWS] = {};

// Wraps an angle to -32768..32767, so a difference takes the short way round: 0x7000 - (-0x7000) =
// 57344 becomes -8192. Going through unsigned types keeps the low 16 bits of a negative input.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }

const float* Position(const GAME_ACTOR* a) {
  // A null actor, or one without physics, counts as standing at the origin; searches that must not
  // accept that test physics themselves.
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

int32_t Direction(const float from[4], const float to[4]) {
  // x goes in first and z second, which puts angle 0 along +z; swapping them would turn every
  // heading built here.
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}

// A scale of 0 reads as 1, because Anim_FindFacingEntry divides by the result.
float Scale(const GAME_ACTOR* a) { return a && a->scale != 0.0f ? a->scale : 1.0f; }

// Works on 32 bits, so the -32768 that Short can return becomes 32768 and still fails the
// tolerance tests.
int32_t Abs(int32_t a) { return a < 0 ? -a : a; }

float EntryFloat(const ANIM_MULTI_CLIP* m, int32_t k, int32_t w) {
  float f;
  // The entry words are integers that hold float bits in places; copying the bytes reads them
  // without a value conversion or an aliasing violation.
  std::memcpy(&f, &Anim_MultiClipEntries(m)[k].words[w], sizeof f);
  return f;
}

// One slot per graph row, so a returned pointer stays valid after the search; a later search that
// finds the same row improving its best cost rewrites that slot.
ANIM_CONTACT_CANDIDATE contact_candidates[ANIM_CONTACT_GRAPH_MAX_ROWS] = {};
ANIM_REF facing_pairs[ANIM_FACING_PAIR_ROWS] = {};

float DistanceSq(const float a[4], const float b[4]) {
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  return dx * dx + dz * dz;
}

void OwnBasket(const GAME_ACTOR* actor, float out[4]) {
  Actor_GetBasketPoint(out, Actor_GetAttackDirection(actor ? actor->team : nullptr));
}

}  // namespace pair_searches_local

namespace PSL = pair_searches_local;

const ANIM_EVENT_ROW* Anim_FindFacingEntry(const GAME_ACTOR* actor, const ANIM_FACING_QUERY* query) {
  const ANIM_REF_TABLES* tables = Anim_GetRefTables();
  if (!query || !tables) return nullptr;
  const float* p = PSL::Position(actor);
  const float scale = PSL::Scale(actor);
  float s, c;
  Util_AngleSinCos(query->heading, &s, &c);
  const float dx = query->target[0] - p[0], dz = query->target[2] - p[2];
  // Turns the offset into the query's frame, r across and f ahead, and divides by the scale
  // because the marks are compared at model scale 1. At heading 0 this gives r = dx / scale and f
  // = dz / scale.
  const float r = (c * dx - s * dz) / scale;
  const float f = (s * dx + c * dz) / scale;
  const float wanted = query->travel / scale;
  const ANIM_EVENT_ROW* best = nullptr;
  float best_d2 = 0.0f;
  for (int32_t i = 0; i < tables->event_rows.count; ++i) {
    const ANIM_EVENT_ROW& row = tables->event_rows.rows[i];
    // Dropping rows whose travel is not positive also keeps the division below from meeting a
    // zero.
    if (row.kind != query->kind || !(row.travel > 0.0f)) continue;
    const float ratio = wanted / row.travel;
    // With a wanted travel of 90, a row of 100 gives 0.9 and stays, one of 130 gives 0.69 and one
    // of 80 gives 1.125, and both drop out.
    if (ratio < 0.75f || ratio > 1.0f) continue;
    const float mx = query->mirror ? -row.mark_x : row.mark_x;
    const float ex = mx - r, ez = row.mark_z - f;
    const float d2 = ex * ex + ez * ez;
    if (!best || d2 < best_d2) {
      best = &row;
      best_d2 = d2;
    }
  }
  return best;
}

int32_t Anim_GetApproachHeading(const float target[4], const GAME_ACTOR* actor, float travel, int32_t angle) {
  const float* p = PSL::Position(actor);
  const float dx = target[0] - p[0], dz = target[2] - p[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  const int32_t h = PSL::Direction(p, target);
  // Standing on the target leaves nothing to divide by, so the plain direction is returned.
  if (!(d > 0.0f)) return h;
  float q = 0.0f;
  // Law of sines on the triangle of actor, clip end and target: the sine of the bend is the sine
  // of the turn times travel / d. A turn of 0x4000 with travel 50 and d 100 gives q = 0.5, a bend
  // of 5461, and the result h + 10923.
  Util_AngleSinCos(0x8000 - angle, &q, nullptr);
  q = q * travel / d;
  // A q beyond 1 has no arcsine: the travel is too long for the distance at this turn. The negated
  // test rejects a NaN as well.
  if (!(q >= -1.0f && q <= 1.0f)) return h;
  const int32_t bend = static_cast<int32_t>(Util_AsinTurns(q) * 65536.0f);
  return PSL::Short(h + angle - bend);
}

const ANIM_TWO_REF_ROW* Anim_PickApproachEntry(int32_t count, const GAME_ACTOR* actor, const ANIM_TWO_REF_ROW* rows,
                                               const float target[4], int32_t kind, int32_t left, int32_t alternate,
                                               int32_t* out_turn) {
  if (out_turn) *out_turn = 0;
  if (!rows || !target) return nullptr;
  // Flag bit 2 is asked for when exactly one of left and alternate is set; with both or neither
  // set, rows pass with or without it.
  uint32_t required = (left != 0) != (alternate != 0) ? 4u : 0u;
  if (kind == 1 || kind == 2) required |= 1u;
  const int32_t facing = Anim_GetActorFacing(actor);
  const ANIM_TWO_REF_ROW* best = nullptr;
  // The start value lies above any possible cost, so a row that passes the flags can win even when
  // its heading is outside the 30 degree band.
  int32_t best_cost = 65536, best_turn = 0;
  ANIM_UNIFORM_RESERVOIR ties;
  for (int32_t i = 0; i < count; ++i) {
    const ANIM_TWO_REF_ROW& row = rows[i];
    if ((row.flags & required) != required) continue;
    const int32_t v = left ? row.end_direction : -row.end_direction;
    const int32_t h = Anim_GetApproachHeading(target, actor, row.forward_travel, v);
    // 2731 is 15 degrees. The sum is not wrapped, so the value sent to out_turn can leave the
    // signed 16-bit range.
    const int32_t t = alternate ? h + 2731 : h - 2731;
    const int32_t e = PSL::Short(t - facing);
    // Costs are counted from the edge of a band of 5461 (30 degrees) either side: e = -5000 costs
    // 0 and e = 6000 costs 539. Rows inside the band therefore tie and share the draw.
    const int32_t cost = e < -5461 ? -5461 - e : (e > 5461 ? e - 5461 : 0);
    if (cost < best_cost) {
      best_cost = cost;
      // A lower cost starts a fresh reservoir; otherwise the rows already beaten would still weigh
      // in the draw among the new ties.
      ties = ANIM_UNIFORM_RESERVOIR{};
    } else if (cost > best_cost) {
      continue;
    }
    if (ties.Offer()) {
      best = &row;
      best_turn = t;
    }
  }
  if (best && out_turn) *out_turn = best_turn;
  return best;
}

// The rows are not copied, so the caller's table must outlive its installation. The marks go by
// index and would point at the wrong rows after a change of table, hence the clearing.
void Anim_SetNamedReactionRows(ANIM_NAMED_REACTION_ROW* rows, int32_t count) {
  PSL::named_rows = rows && count > 0 ? rows : nullptr;
  PSL::named_count = PSL::named_rows ? (count < ANIM_NAMED_REACTION_ROWS ? count : ANIM_NAMED_REACTION_ROWS) : 0;
  std::memset(PSL::in_use, 0, sizeof PSL::in_use);
}

ANIM_NAMED_REACTION_ROW* Anim_GetNamedReactionRows(int32_t* count) {
  if (count) *count = PSL::named_count;
  return PSL::named_rows;
}

int32_t Anim_GetNamedReactionInUse(int32_t index) {
  return index >= 0 && index < ANIM_NAMED_REACTION_ROWS ? PSL::in_use[index] : 0;
}

void Anim_SetNamedReactionInUse(int32_t index, int32_t value) {
  if (index >= 0 && index < ANIM_NAMED_REACTION_ROWS) PSL::in_use[index] = value;
}

// The in-use marks are looked up by the index in rows, so rows must line up with the installed
// table from its first row. Indices past the mark table read as free.
int32_t Anim_PickNamedReactionRow(ANIM_NAMED_REACTION_ROW* rows, ANIM_NAMED_REACTION_PICK* out, int32_t count,
                                  uint32_t mask, uint32_t value, uint32_t name_hash) {
  if (!out) return 0;
  *out = ANIM_NAMED_REACTION_PICK{};
  ANIM_UNIFORM_RESERVOIR fits;
  for (int32_t i = 0; rows && i < count; ++i) {
    ANIM_NAMED_REACTION_ROW& row = rows[i];
    if (row.name_hash != name_hash) continue;
    if (Anim_GetNamedReactionInUse(i) && !(row.flags & ANIM_NAMED_REACTION_SHARED)) continue;
    // Exchanges bits 2 and 3 and keeps the rest: 0x4 becomes 0x8. With mask 0xc and value 0x8, a
    // row flagged 0x4 fits as mirrored alone. A row with both bits or neither looks the same both
    // ways and can enter the draw twice.
    const uint32_t swapped = (row.flags & ~0xcu) | ((row.flags & 0x4u) << 1) | ((row.flags & 0x8u) >> 1);
    const uint32_t offers[2] = {row.flags, swapped};
    for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
      // The mask test must come before Offer, since an offer made for a row that does not fit
      // would skew the uniform draw.
      if ((offers[mirrored] & mask) != value || !fits.Offer()) continue;
      *out = {&row, mirrored, i};
    }
  }
  return out->row ? 1 : 0;
}

void Anim_SetPairSearchServices(const ANIM_PAIR_SEARCH_SERVICES* services) {
  PSL::services = services ? *services : ANIM_PAIR_SEARCH_SERVICES{};
}
const ANIM_PAIR_SEARCH_SERVICES& Anim_GetPairSearchServices() { return PSL::services; }

int32_t Anim_GetSideSpot(const GAME_ACTOR* actor, const int32_t* spot_row, float out_point[4], int32_t* out_heading) {
  ANIM_OBSTACLE_BOX box{};
  // Without the service or a box nothing is written to the outputs, so the caller must look at the
  // result first.
  if (!PSL::services.Actor_FirstObstacle || !PSL::services.Actor_FirstObstacle(1u << 3, &box)) return 0;
  const float* p = PSL::Position(actor);
  const float z = p[2] < -152.4f ? -152.4f : (p[2] > 152.4f ? 152.4f : p[2]);
  const float point[4] = {609.6f, 0.0f, z, 1.0f};
  const int32_t h = PSL::Direction(p, point);
  int32_t off = PSL::Short(0x4000 - h);
  off = off < -2731 ? -2731 : (off > 2731 ? 2731 : off);
  float out[4] = {point[0], point[1], point[2], point[3]};
  // Moves the x of the returned point alone; the heading was already measured to x 609.6. With x
  // values 600 and 700, a negative sign value gives 639.04 and any other gives 660.96.
  if (spot_row && spot_row[5]) out[0] = box.sign_value < 0.0f ? box.x_values[1] - 60.96f : box.x_values[0] + 60.96f;
  if (out_point) std::memcpy(out_point, out, sizeof out);
  if (out_heading) *out_heading = 0x4000 + off;
  return 1;
}

// ------------------------------------------------------------ placement fit

void MultiAnim_MakePartnerQuery(MULTI_ANIM_PARTNER_QUERY* out, const float position[4], int32_t facing,
                                const GAME_ACTOR* partner) {
  if (!out) return;
  // A null partner is placed at the origin, while position is read unchecked and must be valid. A
  // partner 100 cm along +x comes out as x = 100 at facing 0, and as z = 100 at facing 0x4000.
  const float* q = PSL::Position(partner);
  const float dx = q[0] - position[0], dz = q[2] - position[2];
  float s, c;
  Util_AngleSinCos(facing, &s, &c);
  out->x = c * dx - s * dz;
  out->z = s * dx + c * dz;
  out->heading = PSL::Short(Anim_GetRootMotionFacing(partner) - facing);
}

float MultiAnim_PartnerFitCost(const MULTI_ANIM_PARTNER_QUERY* query, const ANIM_MULTI_CLIP* animation,
                               int32_t participant, float time, float scale, float distance_weight,
                               float angle_weight) {
  // The sign is tested before the cast, because a negative participant would turn into a huge
  // unsigned number.
  if (!query || !animation || participant < 0 || static_cast<uint32_t>(participant) >= animation->actor_count)
    return MULTI_ANIM_NO_SCORE;
  float x = PSL::EntryFloat(animation, participant, 0);
  float z = PSL::EntryFloat(animation, participant, 1);
  // The third word is an integer angle, unlike the two float offsets before it.
  int32_t heading = static_cast<int32_t>(Anim_MultiClipEntries(animation)[participant].words[2]);
  const ANIM_CLIP* first = Anim_GetMultiClipActorClip(animation, 0);
  const ANIM_CLIP* own = Anim_GetMultiClipActorClip(animation, participant);
  if (time > 0.0f && first && own) {
    // Both move by their root motion; the offset is then seen from where
    // the first participant stands and faces at the time.
    ANIM_ROOT_DELTA d0{}, d1{};
    Anim_SampleRootDelta(first, 0.0f, time, &d0);
    Anim_SampleRootDelta(own, 0.0f, time, &d1);
    float s, c;
    Util_AngleSinCos(heading, &s, &c);
    // The participant's own travel is recorded in his frame, so it is turned by his starting
    // heading before it joins the offset; the first participant's travel is then taken off. The
    // second rotation, by the first participant's turn, must come after both.
    const float wx = x + d1.dx * c + d1.dz * s - d0.dx;
    const float wz = z + d1.dz * c - d1.dx * s - d0.dz;
    Util_AngleSinCos(d0.heading, &s, &c);
    x = c * wx - s * wz;
    z = s * wx + c * wz;
    heading = heading + d1.heading - d0.heading;
  }
  const float ex = x * scale - query->x, ez = z * scale - query->z;
  // The wrap keeps headings on either side of the half turn close together; without it a small
  // difference could cost almost a full turn.
  const float eh = static_cast<float>(PSL::Short(query->heading - heading)) * angle_weight;
  return (ex * ex + ez * ez) * distance_weight * distance_weight + eh * eh;
}

// ------------------------------------------------------------ pair searches

const ANIM_CONTACT_CANDIDATE* Anim_FindContactCandidate(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t facing,
                                                        int32_t mirror, int32_t use_event) {
  return Anim_FindContactCandidateIn(Anim_GetContactGraph(), actor, partner, facing, mirror, use_event);
}

const ANIM_CONTACT_CANDIDATE* Anim_FindContactCandidateIn(const void* data, GAME_ACTOR* actor, GAME_ACTOR* partner,
                                                          int32_t facing, int32_t mirror, int32_t use_event) {
  const auto* graph = static_cast<const ANIM_GRAPH*>(data);
  if (!graph || !actor || !actor->physics || !partner) return nullptr;
  const auto* rows = static_cast<const ANIM_CONTACT_GRAPH_ROW*>(Window_FromOffset(graph->list_f));
  if (!rows) return nullptr;
  const float* p = actor->physics->position;
  // The basket is taken as a point on the court's long axis, on the side the team attacks.
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(Actor_GetAttackDirection(actor->team)) * 1274.445f, 1.0f};
  const int32_t b = PSL::Direction(p, basket);
  const int32_t v = static_cast<int32_t>(Util_Atan2Angle16(actor->physics->velocity[0], actor->physics->velocity[2]));
  int32_t g = PSL::Short(v - b);
  // Negating the angle lets ranges recorded for one side serve the mirrored play too.
  if (mirror) g = PSL::Short(-g);
  MULTI_ANIM_PARTNER_QUERY query{};
  MultiAnim_MakePartnerQuery(&query, p, facing, partner);
  const int32_t n = graph->list_f_count < static_cast<uint32_t>(ANIM_CONTACT_GRAPH_MAX_ROWS)
                        ? static_cast<int32_t>(graph->list_f_count)
                        : ANIM_CONTACT_GRAPH_MAX_ROWS;
  int32_t best = -1;
  float best_cost = 1.0f;
  for (int32_t i = 0; i < n; ++i) {
    const ANIM_CONTACT_GRAPH_ROW& row = rows[i];
    // Both ends are included, and the range does not wrap: a row whose low angle is above its high
    // angle matches nothing.
    if (g < row.low_angle || g > row.high_angle) continue;
    const ANIM_GRAPH_NODE* node = row.entry.get();
    ANIM_MULTI_CLIP* own = node ? node->resource.get() : nullptr;
    ANIM_MULTI_CLIP* counterpart = own ? own->link.get() : nullptr;
    const ANIM_MULTI_CLIP* animation = mirror ? own : counterpart;
    // Just the animation that will be measured has to exist. When mirrored that is the row's own,
    // so the candidate returned can carry a null counterpart.
    if (!animation) continue;
    // A negative event time is raised to 0, which measures the recorded starting placement.
    const float t = use_event ? std::fmax(Anim_GetEventTime(Anim_GetMultiClipActorClip(animation, 0), 38), 0.0f) : 0.0f;
    // The actor stands as participant 0 and the partner is priced as participant 1. An error of
    // 60.96 cm alone, or of 90 degrees alone, costs about 1.0, the limit set above.
    const float cost = MultiAnim_PartnerFitCost(&query, animation, 1, t, PSL::Scale(actor), ANIM_PAIR_DISTANCE_WEIGHT,
                                                1.0f / 16384.0f);
    if (cost < best_cost) {
      best_cost = cost;
      best = i;
      PSL::contact_candidates[i] = ANIM_CONTACT_CANDIDATE{counterpart, own, row.kind_value};
    }
  }
  return best >= 0 ? &PSL::contact_candidates[best] : nullptr;
}

const ANIM_SCREEN_ROW* Anim_FindScreenCandidate(int32_t angle, GAME_ACTOR* other, GAME_ACTOR* mover, int32_t mirror,
                                                int32_t need_inside) {
  const ANIM_SCREEN_TABLE& table = Anim_GetModuleTables()->screen_rows;
  if (!table.rows || !other || !other->physics || !mover || !mover->physics) return nullptr;
  // Mirroring negates the across axis and the angles, while the distance ahead stays as it is.
  const int32_t sign = mirror ? -1 : 1;
  const float* o = other->physics->position;
  const float* m = mover->physics->position;
  float sn, cs;
  Util_AngleSinCos(angle, &sn, &cs);
  const float dx = o[0] - m[0], dz = o[2] - m[2];
  const float gx = cs * dx - sn * dz, gz = sn * dx + cs * dz;
  const float d2 = gx * gx + gz * gz;
  const int32_t bearing = PSL::Short(sign * static_cast<int32_t>(Util_Atan2Angle16(gx, gz)));
  const int32_t other_heading = PSL::Short(sign * PSL::Short(other->physics->facing - angle));
  const int32_t mover_heading = PSL::Short(sign * PSL::Short(mover->physics->facing - angle));
  const ANIM_SCREEN_ROW* best = nullptr;
  float best_cost = 3716.1216f;  // 60.96 cm squared
  for (int32_t i = 0; i < table.count; ++i) {
    const ANIM_SCREEN_ROW& row = table.rows[i];
    // The length of the recorded offset is also the greatest distance allowed, so a pair standing
    // farther apart is dropped even when the error would be small.
    if (d2 > row.partner_offset_x * row.partner_offset_x + row.partner_offset_z * row.partner_offset_z) continue;
    // 9103 is 50 degrees and is itself rejected, whereas the bearing test below accepts a
    // difference equal to its tolerance.
    if (PSL::Abs(PSL::Short(mover_heading - row.start_heading)) >= 9103) continue;
    if (PSL::Abs(PSL::Short(other_heading - row.partner_heading)) >= 9103) continue;
    if (PSL::Abs(PSL::Short(bearing - row.partner_bearing)) > row.angle_tolerance) continue;
    if (need_inside && !row.stays_inside) continue;
    const float ex = static_cast<float>(sign) * gx - row.partner_offset_x, ez = gz - row.partner_offset_z;
    const float cost = ex * ex + ez * ez;
    if (cost < best_cost) {
      best_cost = cost;
      best = &row;
    }
  }
  return best;
}

ANIM_REF* Anim_GetFacingPairRows() { return PSL::facing_pairs; }

ANIM_MULTI_CLIP* Anim_FindFacingPairCandidate(GAME_ACTOR* actor, GAME_ACTOR* partner) {
  if (!actor || !partner) return nullptr;
  MULTI_ANIM_PARTNER_QUERY query{};
  MultiAnim_MakePartnerQuery(&query, PSL::Position(actor), Anim_GetActorFacing(actor), partner);
  ANIM_MULTI_CLIP* best = nullptr;
  // Angles weigh twice as much as in the contact search: 45 degrees costs 1 and 90 degrees costs
  // 4, so a partner 90 degrees off still fits if he stands within about 60 cm of the recorded
  // spot.
  float best_cost = 5.0f;
  for (ANIM_REF& ref : PSL::facing_pairs) {
    ANIM_MULTI_CLIP* animation = Anim_GetRefMultiAnimation(&ref);
    if (!animation) continue;
    const float cost = MultiAnim_PartnerFitCost(&query, animation, 1, 0.0f, PSL::Scale(actor),
                                                ANIM_PAIR_DISTANCE_WEIGHT, 1.0f / 8192.0f);
    if (cost < best_cost) {
      best_cost = cost;
      best = animation;
    }
  }
  return best;
}

const ANIM_DIRECTION_ROW* Anim_FindBumpCandidate(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  const ANIM_REF_TABLES* tables = Anim_GetRefTables();
  if (!tables || !actor || !actor->physics || !other || !other->physics) return nullptr;
  const float* p = actor->physics->position;
  const float* q = other->physics->position;
  const int32_t h = actor->physics->facing;
  const ANIM_DIRECTION_ROW* best = nullptr;
  float best_d2 = 0.0f;
  for (int32_t i = 0; i < tables->direction_rows.count; ++i) {
    const ANIM_DIRECTION_ROW& row = tables->direction_rows.rows[i];
    float s, c;
    Util_AngleSinCos(h + row.direction, &s, &c);
    const float point[4] = {p[0] + row.distance * s, 0.0f, p[2] + row.distance * c, 1.0f};
    const float d2 = PSL::DistanceSq(point, q);
    if (!best || d2 < best_d2) {
      best = &row;
      best_d2 = d2;
    }
  }
  // The limit can wait until the end because the nearest point decides: if it fails, the others
  // fail too.
  return best && std::sqrt(best_d2) < 60.96f ? best : nullptr;
}

const ANIM_CHOICE* Anim_PickChoiceByAngle(int32_t angle, const ANIM_CHOICE* const* list) {
  const ANIM_CHOICE* best = nullptr;
  int32_t best_error = 0;
  for (int32_t i = 0; list && list[i]; ++i) {
    const ANIM_CHOICE* e = list[i];
    // Unsigned 16-bit differences let a range cross 0. From 0xF000 to 0x1000 the span is 0x2000;
    // angle 0x0800 lies 0x1800 into it and passes, while 0x2000 lies 0x3000 in and is dropped.
    const uint16_t span = static_cast<uint16_t>(e->max_angle - e->min_angle);
    const uint16_t into = static_cast<uint16_t>(angle - e->min_angle);
    if (span != 0 && span < into) continue;
    const int32_t error = PSL::Abs(PSL::Short(angle - e->center_angle));
    if (!best || error < best_error) {
      best = e;
      best_error = error;
    }
  }
  return best;
}

int32_t Anim_IsNearBasketFacing(const GAME_ACTOR* actor, int32_t angle) {
  if (!actor || !actor->physics) return 0;
  if (actor->controller && (actor->controller->buttons & (1u << 2))) return 0;
  float own[4];
  PSL::OwnBasket(actor, own);
  if (!(PSL::DistanceSq(own, actor->physics->position) < 1881286.5f)) return 0;
  float offence[4];
  Actor_GetAttackBasketPoint(offence);
  // Measured from the basket out to the actor, the reverse of the direction
  // Anim_PickBasketApproachChoice uses for its near list.
  return PSL::Abs(PSL::Short(PSL::Direction(offence, actor->physics->position) - angle)) < 8192 ? 1 : 0;
}

const ANIM_CHOICE* Anim_PickBasketApproachChoice(int32_t angle_a, const GAME_ACTOR* actor,
                                                       const ANIM_BASKET_APPROACH_LISTS* lists, int32_t angle_b,
                                                       int32_t mirror, int32_t* out_near) {
  if (!actor || !actor->physics || !lists) return nullptr;
  float own[4];
  PSL::OwnBasket(actor, own);
  const float d2 = PSL::DistanceSq(own, actor->physics->position);
  // Returns before out_near is written, as does the middle band below, so the flag means something
  // only when a choice comes back.
  if (d2 < 301005.88f) return nullptr;  // 548.64 cm
  const int32_t side = mirror ? 0 : 1;
  if (Anim_IsNearBasketFacing(actor, angle_a)) {
    float offence[4];
    Actor_GetAttackBasketPoint(offence);
    const int32_t to_basket = PSL::Direction(actor->physics->position, offence);
    // When no near entry holds the angle, control falls through to the far list, which still asks
    // for its own distance.
    if (const ANIM_CHOICE* e = Anim_PickChoiceByAngle(PSL::Short(to_basket - angle_b), lists->near_lists[side])) {
      if (out_near) *out_near = 1;
      return e;
    }
  }
  if (d2 < 449650.72f) return nullptr;  // 670.56 cm
  if (out_near) *out_near = 0;
  return Anim_PickChoiceByAngle(PSL::Short(angle_a - angle_b), lists->far_lists[side]);
}
