/*
 * Scores a shot by comparing the room a shooter needs with the room the defenders leave him, and
 * adds separate scores for late-game plans and for passes. The caller first fills a shot context
 * with time, pace and plan. Behavior_ScoreShotOpenness turns that into an urgency, blends the
 * ratings and open distances of two neighbouring distance zones, and sets the result against the
 * smallest defender clearance around cones that point at the basket. Two function-local caches,
 * for the urgency and for the cone angles, are shared by all calls and have no lock.
 */
#include "gameplay/behavior/options/shot_evaluation.h"

#include <cfloat>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/late_game.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_queries.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "league/game_mode/settings/game_settings.h"

// Rows 0 and 1 are the near and far cone of a handler who shoots himself, rows 2 and 3 those of a
// receiver. Behavior_MinDefenderClearance picks a pair by its first index, so the order is fixed.
// Angles are 16-bit with 0x10000 as a full turn: 0x1555 is about 30 degrees and 0x1C72 about 40.
const BEHAVIOR_SHOT_CONE_ROW BEHAVIOR_SHOT_CONE_ROWS[4] = {
    {76.2f, 0x1555, 0x4000, 0x8000, 60.96f},
    {121.92f, 0x1555, 0x6AAB, 0x78E4, 30.48f},
    {76.2f, 0x1C72, 0x6AAB, 0x8000, 60.96f},
    {121.92f, 0x1555, 0x6AAB, 0x78E4, 30.48f},
};

namespace shot_evaluation_local {

namespace pg = player_geometry_inline;

constexpr float kBasketZ = 1274.445f;
constexpr float kPlayStateCap = 18.0f;
constexpr int32_t kCappedPlayState = 2;
constexpr int32_t kThreePointPlan = 4;

// Zone distances: 5 and 4 at 152.4, 3 at 365.76, 2 at 579.12, 1 and 0 at 762.
constexpr float kZoneDistance[BEHAVIOR_SHOT_ZONES] = {762.0f, 762.0f, 579.12f, 365.76f, 152.4f, 152.4f};
// How far the room may lie above or below the needed distance before the openness score reaches 1
// or -1.
constexpr float kZoneMargin[BEHAVIOR_SHOT_ZONES] = {182.88f, 182.88f, 152.4f, 121.92f, 91.44f, 91.44f};
constexpr int32_t kZoneRating[BEHAVIOR_SHOT_ZONES] = {33, 33, 32, 31, 30, 30};
constexpr float kSlotOneFactor[BEHAVIOR_SHOT_ZONES] = {0.5f, 0.5f, 0.6f, 1.0f, 1.0f, 1.0f};

// A zone's needed room against the shooter's rating, as pairs of rating and distance. A better
// rating needs less room, and L is the value Behavior_GetShotContextUrgency returns.
struct ZONE_CURVES {
  float open[8];   // L = 1
  float tight[8];  // L = 0
  int32_t count;
};
// Rows with three pairs leave the last two floats at zero; count keeps the table lookup from
// reading them as a fourth point.
constexpr ZONE_CURVES kZoneCurves[BEHAVIOR_SHOT_ZONES] = {
    {{0, 762.0f, 30, 396.24f, 40, 274.32f, 99, 152.4f}, {0, 609.6f, 30, 304.8f, 40, 182.88f, 99, 60.96f}, 4},
    {{0, 548.64f, 30, 487.68f, 40, 335.28f, 99, 243.84f}, {0, 426.72f, 30, 274.32f, 40, 182.88f, 99, 121.92f}, 4},
    {{0, 609.6f, 40, 426.72f, 60, 243.84f, 99, 152.4f}, {0, 304.8f, 40, 213.36f, 60, 91.44f, 99, 60.96f}, 4},
    {{0, 121.92f, 50, 60.96f, 99, 30.48f}, {0, 60.96f, 50, 30.48f, 99, 0.0f}, 3},
    {{0, 76.2f, 50, 30.48f, 99, 0.0f}, {0, 76.2f, 50, 15.24f, 99, 0.0f}, 3},
    {{0, 0.0f, 50, 0.0f, 99, 0.0f}, {0, 0.0f, 50, 0.0f, 99, 0.0f}, 3},
};

constexpr TUNING_CURVE3 kPaceLow = {0.0f, 0.5f, 1.0f, 6.0f, 10.0f, 14.0f};
constexpr TUNING_CURVE3 kPaceHigh = {0.0f, 0.5f, 1.0f, 12.0f, 18.0f, 24.0f};

constexpr float kLongRange = 792.48f;
constexpr float kFarRange = 1432.56f;
constexpr float kFarCurve[] = {kFarRange, -2.0f, 2865.12f, -3.0f};
constexpr float kBackboardPlane = 1325.88f;
constexpr float kBackboardNear = 304.8f;
constexpr float kUprightHeight = 60.96f;

constexpr float kPlanCurve[] = {20.0f, 0.0f, 50.0f, 0.7f, 70.0f, 1.0f};
constexpr float kThreeCurve[] = {15.0f, 0.0f, 30.0f, 0.7f, 50.0f, 1.0f};
constexpr int32_t kThreePointRuleWord = 0;
constexpr int32_t kThreePointRuleBit = 22;
constexpr float kNearBasketReach = 487.68f;
constexpr float kNearBasketCurve[] = {121.92f, 0.5f, 304.8f, 0.0f, 365.76f, -1.0f};
constexpr float kNearPassCurve[] = {182.88f, 0.9f, 365.76f, 0.55f, 548.64f, 0.65f, 762.0f, 0.9f};
constexpr int32_t kPostedCategory = 0x4B;
constexpr float kTargetRange = 457.2f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Clamped between a and b in whichever order they come.
float ClampBetween(float v, float a, float b) { return a < b ? Clamp(v, a, b) : Clamp(v, b, a); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float Table(const float* points, int32_t pairs, float x) { return Util_EvalPointTable(points, pairs, x); }

int32_t Direction(const GAME_ACTOR* a) { return a && a->team ? Actor_GetAttackDirection(a->team) : 1; }
float BasketDistance(const GAME_ACTOR* a) { return std::sqrt(Player_DistanceToBasketSquared(a)); }

const TeamCoachRecord* TeamRecord(const GAME_ACTOR* a) {
  return a && a->team ? Player_GetTeamCoachRecord(a->team->side_index) : nullptr;
}
const ACTOR_LATE_PLAN_ENTRY* Plan(const TeamCoachRecord* r) { return r ? r->late_game_plan_entry : nullptr; }
int32_t PlanKind(const ACTOR_LATE_PLAN_ENTRY* p) { return p ? p->code : 0; }

// Projects p on the segment from a to b on the floor plane and clamps the foot to the ends. A
// segment of no length gives the distance to a.
float SegmentDistance(const float p[4], const float a[4], const float b[4]) {
  const float ux = b[0] - a[0], uz = b[2] - a[2];
  const float vx = p[0] - a[0], vz = p[2] - a[2];
  const float len2 = ux * ux + uz * uz;
  float t = len2 > 0.0f ? (vx * ux + vz * uz) / len2 : 0.0f;
  t = Clamp(t, 0.0f, 1.0f);
  const float dx = vx - t * ux, dz = vz - t * uz;
  return std::sqrt(dx * dx + dz * dz);
}

// The action state whose current entry has flag bits 0 and 31 and not 12.
bool IsCommittedAction(GAME_ACTOR* a) {
  // The state is tested first because the locomotion block is read as the action state's data.
  if (!a->anim_state || a->anim_state->desc != &ANIM_STATE_ACTION) return false;
  const LOCOMOTION_ENTRY* r = MultiAnim_LocomotionBlock(a->anim_state)->active.entry;
  return r && (r->flags_a & 0x80000001u) == 0x80000001u && !(r->flags_a & 0x1000u);
}

// The rows' two half-angles, worked out once.
void HalfAngleSinCos(int32_t angle, float* s, float* c) {
  static float sines[2], cosines[2];
  static bool ready = false;
  if (!ready) {
    Util_AngleSinCos(0x1555, &sines[0], &cosines[0]);
    Util_AngleSinCos(0x1C72, &sines[1], &cosines[1]);
    ready = true;
  }
  if (angle == 0x1555 || angle == 0x1C72) {
    const int32_t i = angle == 0x1555 ? 0 : 1;
    *s = sines[i];
    *c = cosines[i];
    return;
  }
  // A row with some other half-angle still gets a correct result; it is just worked out again on
  // each call.
  Util_AngleSinCos(angle, s, c);
}

// The edge points at heading +- the row's half-angle, from the heading's
// sine and cosine and the half-angle's.
void PlaceEdges(BEHAVIOR_SHOT_CONE* c, float sh, float ch) {
  float sa, ca;
  HalfAngleSinCos(c->row.half_angle, &sa, &ca);
  const float r = c->row.radius;
  // Angle sums: sh * ca + ch * sa is the sine of heading plus half-angle. Left is thus the edge on
  // the side of positive bearings, which is what ConeClearance relies on when it picks an edge by
  // the sign of delta.
  c->left[0] = c->origin[0] + r * (sh * ca + ch * sa);
  c->left[1] = 0.0f;
  c->left[2] = c->origin[2] + r * (ch * ca - sh * sa);
  c->left[3] = 1.0f;
  c->right[0] = c->origin[0] + r * (sh * ca - ch * sa);
  c->right[1] = 0.0f;
  c->right[2] = c->origin[2] + r * (ch * ca + sh * sa);
  c->right[3] = 1.0f;
}

// The cone of rows[0] and, when far is given, that of rows[1] around the
// same heading toward the basket the shooter attacks.
void BuildConePair(const BEHAVIOR_SHOT_CONE_ROW* rows, const GAME_ACTOR* shooter, BEHAVIOR_SHOT_CONE* near_cone,
                   BEHAVIOR_SHOT_CONE* far_cone) {
  const float* p = pg::Position(shooter);
  near_cone->origin[0] = p[0];
  near_cone->origin[1] = 0.0f;
  near_cone->origin[2] = p[2];
  near_cone->origin[3] = 1.0f;
  float basket[4];
  Player_GetTeamAttackBasket(basket, shooter);
  near_cone->heading = pg::AngleTo(near_cone->origin, basket);
  near_cone->row = rows[0];
  float sh, ch;
  Util_AngleSinCos(near_cone->heading, &sh, &ch);
  PlaceEdges(near_cone, sh, ch);
  if (!far_cone) return;
  *far_cone = *near_cone;
  // The copy brings origin and heading along. The row must be replaced before PlaceEdges, which
  // takes the radius and half-angle from it.
  far_cone->row = rows[1];
  PlaceEdges(far_cone, sh, ch);
}

// The clearance against one cone of a defender at p, its signed bearing
// off the cone's heading and its distance from the origin.
float ConeClearance(const BEHAVIOR_SHOT_CONE& cone, const float p[4], int32_t delta, float dist) {
  const int32_t abs_delta = delta < 0 ? -delta : delta;
  // Inside the cone the room is the distance past its radius: with row 0 a defender 200 away
  // straight ahead leaves 123.8, and one closer than 76.2 leaves 0.
  if (abs_delta < cone.row.half_angle) {
    const float r = dist - cone.row.radius;
    return r > 0.0f ? r : 0.0f;
  }
  const float edge = SegmentDistance(p, cone.origin, delta >= 1 ? cone.left : cone.right);
  const float span = static_cast<float>(cone.row.back_angle - cone.row.side_angle);
  // Outside the cone, a defender farther round toward the shooter's back counts as farther away.
  // With row 0 the bonus starts at bearing 0x4000 and is full at 0x8000, so at 0x6000 it is half
  // of 60.96, or 30.48. A row whose two angles are equal gets the bonus as one step instead of a
  // division by zero.
  const float bonus = span != 0.0f ? static_cast<float>(abs_delta - cone.row.side_angle) * cone.row.back_bonus / span
                                   : (abs_delta >= cone.row.side_angle ? cone.row.back_bonus : 0.0f);
  return edge + ClampBetween(bonus, 0.0f, cone.row.back_bonus);
}

}  // namespace shot_evaluation_local

namespace SEL = shot_evaluation_local;

// Must run before the context is scored. The actor may be null or without a team; the time is then
// left uncapped.
void Behavior_InitShotContext(BEHAVIOR_SHOT_CONTEXT* out, const GAME_ACTOR* actor) {
  if (!out) return;
  float t = Actor_GetClockTimeLeft();
  const int32_t state = actor && actor->team ? TeamAI_GetRecordKind(actor->team->side_index) : 0;
  // In this state a long clock counts as 18 seconds at most, which can lower the urgency value for
  // sides with a slow pace.
  if (state == SEL::kCappedPlayState && t > SEL::kPlayStateCap) t = SEL::kPlayStateCap;
  out->time = t;
  // The side's pace: its tempo setting, moved by its plan and, late on, by
  // the time and the margin (0.5 without a team).
  out->pace = Actor_GetTeamAggressiveness(actor ? actor->team : nullptr);
  // The plan is that of the side on offence, whichever team the actor belongs to. With no offence
  // set the flag is 0.
  const TeamCoachRecord* o =
      Rules_GetState()->offence ? Player_GetTeamCoachRecord(Rules_GetState()->offence->side_index) : nullptr;
  out->three_point_plan = SEL::PlanKind(SEL::Plan(o)) == SEL::kThreePointPlan ? 1 : 0;
}

// Despite the name, 1 means plenty of time and 0 means hurried. The pace sets the two times
// between which the value climbs: at pace 0.5 they are 10 and 18 seconds, so 14 seconds left gives
// 0.5. A null context counts as plenty of time.
float Behavior_GetShotContextUrgency(const BEHAVIOR_SHOT_CONTEXT* context) {
  if (!context) return 1.0f;
  // One choice asks it once a shooter with the same clock and pace: the
  // last answer is kept.
  static bool kept = false;
  static float last_time = 0.0f, last_pace = 0.0f, last = 0.0f;
  // The kept answer is matched on time and pace alone, by exact equality. Any further input to the
  // formula must be added to this test, or a stale value comes back.
  if (kept && context->time == last_time && context->pace == last_pace) return last;
  const float a = TeamAI_EvalCurve3(&SEL::kPaceLow, context->pace);
  const float b = TeamAI_EvalCurve3(&SEL::kPaceHigh, context->pace);
  kept = true;
  last_time = context->time;
  last_pace = context->pace;
  last = b > a ? SEL::Clamp((context->time - a) / (b - a), 0.0f, 1.0f) : (context->time >= b ? 1.0f : 0.0f);
  return last;
}

// The rating that fits the zone, cut for court slot 1 when there is time to find a better shot. In
// zone 2 the factor is 0.6, so at urgency 0.5 a rating of 80 becomes 80 * 0.8 = 64; at urgency 0
// it stays 80. A zone out of range gives 0.
float Behavior_GetZoneShotRating(const GAME_ACTOR* shooter, int32_t court_slot, float urgency, int32_t zone) {
  if (zone < 0 || zone >= BEHAVIOR_SHOT_ZONES) return 0.0f;
  float rating = static_cast<float>(Player_GetRating(Player_GetActorGameState(shooter), SEL::kZoneRating[zone]));
  if (court_slot == 1 && GameMode_GetPlayType() != 6) {
    const float c = SEL::kSlotOneFactor[zone];
    rating *= SEL::ClampBetween(1.0f + (c - 1.0f) * urgency, c, 1.0f);
  }
  return rating;
}

// The room a shooter of this rating wants, between the tight curve at urgency 0 and the open one
// at 1. For zone 2 and rating 40 these are 213.36 and 426.72, so urgency 0.5 asks for 320.04.
float Behavior_GetZoneOpenDistance(int32_t zone, float rating, float urgency) {
  if (zone < 0 || zone >= BEHAVIOR_SHOT_ZONES) return 0.0f;
  const SEL::ZONE_CURVES& z = SEL::kZoneCurves[zone];
  const float a = SEL::Table(z.open, z.count, rating);
  const float b = SEL::Table(z.tight, z.count, rating);
  return SEL::ClampBetween(b + (a - b) * urgency, a, b);
}

void Behavior_BuildShotCone(const BEHAVIOR_SHOT_CONE_ROW* row, const GAME_ACTOR* shooter, BEHAVIOR_SHOT_CONE* out) {
  if (!row || !out) return;
  SEL::BuildConePair(row, shooter, out, nullptr);
}

float Behavior_GetConeClearance(const GAME_ACTOR* defender, const BEHAVIOR_SHOT_CONE* cone) {
  if (!cone) return FLT_MAX;
  const float* d = SEL::pg::Position(defender);
  const float p[4] = {d[0], 0.0f, d[2], 1.0f};
  const int32_t a = SEL::pg::AngleTo(cone->origin, p);
  const float dx = p[0] - cone->origin[0], dz = p[2] - cone->origin[2];
  // The cast to 16 bits wraps the difference into half a turn either way: bearing 0x0800 against
  // heading 0xF800 gives 0x1000 instead of -0xF000. Without it a defender just across the wrap
  // would seem to stand behind the shooter.
  return SEL::ConeClearance(*cone, p, static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a - cone->heading))),
                            std::sqrt(dx * dx + dz * dz));
}

// The smallest room any counted opponent leaves the shooter, or FLT_MAX when none counts. For a
// receiver the room the defence gains during the pass is taken off, so the result can be negative.
float Behavior_MinDefenderClearance(const GAME_ACTOR* shooter, float pass_length, int32_t handler_shoots) {
  const float e = SEL::BasketDistance(shooter);
  const BEHAVIOR_SHOT_CONE_ROW* rows = &BEHAVIOR_SHOT_CONE_ROWS[handler_shoots ? 0 : 2];
  // Both cones share the origin and the heading: one sine and cosine for
  // the pair, and one bearing and distance per defender for both.
  BEHAVIOR_SHOT_CONE near_cone, far_cone;
  SEL::BuildConePair(rows, shooter, &near_cone, &far_cone);
  // A defender's clearance is never below his distance less the larger
  // radius (inside a cone it is that distance, outside it the distance to
  // an edge no longer than the radius, plus a bonus of at least 0), so one
  // who cannot beat the smallest so far is skipped without his bearing.
  // The nearest is measured first.
  const float reach = near_cone.row.radius > far_cone.row.radius ? near_cone.row.radius : far_cone.row.radius;
  const TEAM_GAME_RECORD* opponents = shooter && shooter->team ? shooter->team->opponent : nullptr;
  // The physics test also protects the two helpers below, which read the position without
  // checking; call them just for defenders who passed this one.
  const auto counts = [](const GAME_ACTOR* d) {
    return !(d->flags & 3u) && d->physics && d->physics->position[1] >= SEL::kUprightHeight;
  };
  const auto distance = [&near_cone](const GAME_ACTOR* d) {
    const float dx = d->physics->position[0] - near_cone.origin[0], dz = d->physics->position[2] - near_cone.origin[2];
    return std::sqrt(dx * dx + dz * dz);
  };
  const auto clearance = [&](const GAME_ACTOR* d, float dist) {
    const float p[4] = {d->physics->position[0], 0.0f, d->physics->position[2], 1.0f};
    const int32_t a = SEL::pg::AngleTo(near_cone.origin, p);
    const int32_t delta = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a - near_cone.heading)));
    // At or inside 365.76 the blend is the near cone alone, from 579.12 on
    // the far one alone (beyond it exactly).
    if (e <= 365.76f) return SEL::ConeClearance(near_cone, p, delta, dist);
    if (e > 579.12f) return SEL::ConeClearance(far_cone, p, delta, dist);
    const float c1 = SEL::ConeClearance(near_cone, p, delta, dist);
    const float c2 = SEL::ConeClearance(far_cone, p, delta, dist);
    // Between the two distances the cones are mixed by the shooter's distance to the basket: at
    // 472.44, halfway through the 213.36 between them, both count half. The clamp keeps rounding
    // from leaving the range of the two.
    return SEL::ClampBetween(c1 + (e - 365.76f) * (c2 - c1) / 213.36f, c1, c2);
  };
  // The defenders who count with their distances (a team past the array's
  // size has its rest measured after them), the nearest first.
  constexpr int32_t kKept = 16;
  const GAME_ACTOR* kept[kKept];
  float kept_dist[kKept];
  int32_t n = 0, nearest = -1;
  const GAME_ACTOR* rest = nullptr;
  for (GAME_ACTOR* d = opponents ? opponents->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    if (!counts(d)) continue;
    if (n == kKept) {
      // The list walk resumes from this defender further down, so those past the array are still
      // measured, though they take no part in the choice of the nearest.
      rest = d;
      break;
    }
    kept[n] = d;
    kept_dist[n] = distance(d);
    if (nearest < 0 || kept_dist[n] < kept_dist[nearest]) nearest = n;
    ++n;
  }
  // Starting from the nearest tends to give a small value at once, so that the bound in consider
  // can skip more of the others. The order does not change the result.
  float c = nearest >= 0 ? clearance(kept[nearest], kept_dist[nearest]) : FLT_MAX;
  const auto consider = [&](const GAME_ACTOR* d, float dist) {
    if (dist - reach >= c) return;
    const float v = clearance(d, dist);
    if (v < c) c = v;
  };
  for (int32_t i = 0; i < n; ++i)
    if (i != nearest) consider(kept[i], kept_dist[i]);
  for (const GAME_ACTOR* d = rest; d; d = Actor_GetNextTeammate(d))
    if (counts(d)) consider(d, distance(d));
  if (!handler_shoots) {
    // The share of the pass length taken off is 0.1 up to 1066.8 and grows to 0.2 at 1219.2. A
    // pass of 600 costs 60 + 30.48 = 90.48, one of 1219.2 costs 243.84 + 30.48 = 274.32.
    const float k = SEL::Clamp(0.1f + (pass_length - 1066.8f) / 1524.0f, 0.1f, 0.2f);
    c -= k * pass_length + 30.48f;
  }
  return c;
}

// Near the basket and up to the long range the score runs from -1, covered, through 0, just the
// room he needs, to 1, wide open. Farther out it falls below -1 whatever the room. The handler is
// used to tell an own shot from a pass and to measure that pass.
float Behavior_ScoreShotOpenness(const GAME_ACTOR* shooter, const GAME_ACTOR* handler,
                                 const BEHAVIOR_SHOT_CONTEXT* context) {
  const int32_t self = shooter == handler ? 1 : 0;
  const float l = Behavior_GetShotContextUrgency(context);
  const float p = SEL::BasketDistance(shooter);
  // The arc test reads both feet; inside 579.12 only the three-point plan
  // and the game type's pair test ask it.
  const int32_t kind = GameType_GetCurrentKind();
  const int32_t beyond =
      p >= 579.12f || kind == 7 || (context && context->three_point_plan) ? Rules_IsActorBeyondArc(shooter) : 0;
  int32_t u, q;
  // Picks the two zones the distance lies between, u the nearer and q the farther. Close in, an
  // own shot starts from zone 5 and a receiver's from zone 4; from 579.12 on, the arc decides
  // between zones 0 and 1.
  if (p < 365.76f) {
    u = self ? 5 : 4;
    q = 3;
  } else if (p < 579.12f) {
    u = 3;
    q = 2;
  } else {
    u = 2;
    q = beyond ? 0 : 1;
  }
  // A three-point plan refuses a shot inside the arc, and beyond 1432.56
  // the long-range curve no longer depends on the room: neither needs it.
  if (context && context->three_point_plan && !beyond) return -1.0f;
  if (p > SEL::kFarRange) return SEL::Table(SEL::kFarCurve, 2, p);
  const int32_t slot = Actor_GetCourtSlot(shooter);
  const float near_d = SEL::kZoneDistance[u], far_d = SEL::kZoneDistance[q];
  // Position between the two zone distances: at 670.56, between 579.12 and 762, t is 0.5. It goes
  // below 0 right at the basket and above 1 past the farther distance.
  const float t = (p - near_d) / (far_d - near_d);
  // Outside 0 .. 1 the clamped blend is one zone's: the other's rating and
  // open distance are not read.
  const float ru = t < 1.0f ? Behavior_GetZoneShotRating(shooter, slot, l, u) : 0.0f;
  // Needed even when the blend is all the nearer zone's, because the refusal below tests it.
  const float rq = Behavior_GetZoneShotRating(shooter, slot, l, q);
  float score;
  // A farther-zone rating below 1 means he does not take such shots, however open he is. The
  // refusal skips the defender search, but the score still goes through the long-range curve
  // below.
  const bool refused = (beyond && kind == 7 && GameType_GetPlayerPairValue(shooter) == 19) ||
                       (rq < 1.0f && (((q == 0 || q == 1) && p > 579.12f) || (q == 2 && p > 304.8f)));
  if (refused) {
    score = -1.0f;
  } else {
    const float du = t < 1.0f ? Behavior_GetZoneOpenDistance(u, ru, l) : 0.0f;
    const float dq = t > 0.0f ? Behavior_GetZoneOpenDistance(q, rq, l) : 0.0f;
    const float base = t <= 0.0f ? du : (t >= 1.0f ? dq : SEL::ClampBetween(SEL::Lerp(du, dq, t), du, dq));
    const float margin = SEL::ClampBetween(SEL::Lerp(SEL::kZoneMargin[u], SEL::kZoneMargin[q], t),
                                           SEL::kZoneMargin[u], SEL::kZoneMargin[q]);
    // The score is 0 at the needed room and changes over one margin each way. With base 300 and
    // margin 120, a clearance of 360 gives 0.5 and one of 240 gives -0.5. The lower end stops at
    // 0, so base 60 with the same margin scales over 60 and a clearance of 30 gives -0.5.
    const float up = base + margin;
    const float down = base - margin > 0.0f ? base - margin : 0.0f;
    const float c = Behavior_MinDefenderClearance(shooter, self ? 0.0f : Player_GetDistanceTo(handler, shooter), self);
    if (base < c) score = SEL::Clamp((c - base) / (up - base), 0.0f, 1.0f);
    else if (base > down) score = SEL::Clamp((c - down) / (base - down) - 1.0f, -1.0f, 0.0f);
    else score = c >= base ? 0.0f : -1.0f;  // base 0: no room below it to scale over
  }
  if (p > SEL::kLongRange) {
    // Joins the score at 792.48 to the far curve without a jump. By 830.58 a positive score has
    // dropped to 0 while a negative one holds, and at 1432.56 both reach -2, the value the far
    // curve starts with.
    const float curve[] = {SEL::kLongRange,   score,           830.58f,         score < 0.0f ? score : 0.0f,
                           SEL::kFarCurve[0], SEL::kFarCurve[1], SEL::kFarCurve[2], SEL::kFarCurve[3]};
    return SEL::Table(curve, 4, p);
  }
  // Multiplying by the attack direction makes dz grow toward the attacked basket for both teams.
  const float dz = static_cast<float>(SEL::Direction(shooter)) * SEL::pg::Position(shooter)[2];
  if (p < SEL::kBackboardNear && dz > SEL::kBackboardPlane) {
    // Past the plane of the backboard the score sinks to -1 within 30.48: a score of 0.5 becomes
    // -0.25 at 15.24 behind it. This can only lower the score.
    const float t = SEL::ClampBetween(score + (dz - SEL::kBackboardPlane) * (-1.0f - score) / 30.48f, score, -1.0f);
    if (t < score) return t;
  }
  return score;
}

// A late-game value whose extremes settle the choice: -100 under a plan of code 1, 100 when time
// is about to run out. Otherwise it is a small bonus or malus from the plan and the shooter's
// rating. The order matters, as the code 1 plan wins even over an expiring clock.
float Behavior_ScoreEndGamePlan(const GAME_ACTOR* shooter) {
  const TeamCoachRecord* record = SEL::TeamRecord(shooter);
  const ACTOR_LATE_PLAN_ENTRY* plan = SEL::Plan(record);
  const int32_t kind = SEL::PlanKind(plan);
  if (kind == 1) return -100.0f;
  const float g = Rules_GetGameClock();
  const float t = Actor_GetClockTimeLeft();
  const auto margin = [shooter] { return shooter ? Rules_GetScoreMargin(shooter->team) : 0; };
  // Once this branch is taken with t at 2 or more, the game clock needs no test of its own, since
  // g is above t.
  if (Rules_AreClocksRunning() && g > t) {
    if (t < 2.0f) return 100.0f;
  } else if (g < 2.0f) {
    const float dz = static_cast<float>(SEL::Direction(shooter)) * SEL::pg::Position(shooter)[2];
    // With the game clock nearly out, a shooter more than 609.6 back on his own side of the court
    // forces the shot only from the fourth period on and when his team is tied or behind.
    if ((Rules_GetCurrentPeriod() >= 4 && margin() <= 0) || dz > -609.6f) return 100.0f;
  }
  // The shot rating is worked out only on the paths that read it: most
  // calls (no plan, outside the late window) answer 0 without it.
  const auto r = [shooter] { return Behavior_GetShotRatingCurve(shooter, SEL::BasketDistance(shooter)); };
  // Turns the shot rating into a share from 0 at rating 20 through 0.7 at 50 to 1 at 70. In the
  // late window a rating of 50 thus adds 0.15 * 0.7 = 0.105.
  const auto e = [&r] { return SEL::Table(SEL::kPlanCurve, 3, r()); };
  const bool designated = record && shooter && record->designated == shooter;
  switch (kind) {
    case 0:
      if (Behavior_IsLateClockWindow()) return 0.15f * e();
      return plan && plan->value >= 0.99f ? 0.3f * e() : 0.0f;
    // Applies just while the team is behind, and then exactly as code 3.
    case 2:
      if (margin() >= 0) return 0.0f;
      [[fallthrough]];
    case 3:
      if (designated) return 0.15f * e();
      // Players other than the designated one are held back slightly before the fourth period,
      // unless their rating is 75 or more.
      return Rules_GetCurrentPeriod() < 4 && r() < 75.0f ? -0.1f : 0.0f;
    // Counts only behind the arc and where the game type sets the rule bit: a rating of 30 there
    // gives 0.5 * 0.7 = 0.35.
    case 4:
      if (GameType_TestRuleBit(SEL::kThreePointRuleWord, SEL::kThreePointRuleBit) && Rules_IsActorBeyondArc(shooter))
        return 0.5f * SEL::Table(SEL::kThreeCurve, 3, r());
      return 0.0f;
    case 5:
      return designated ? 0.3f * e() : 0.0f;
    default:
      return 0.0f;
  }
}

float Behavior_GetSituationPassQuality(const MOVE_DECISION* record) {
  const MOVE_OPTION* o = MoveDecision_GetCurrentOption(record);
  return o ? o->openness : 0.0f;
}

// The lower of two scores, so a good pass cannot make up for a poor spot or the reverse: h rates
// how near the target point is to the basket, v how good the pass is for its length. A handler too
// far out, a candidate in the posted category or a missing entry gives -1.
float Behavior_ScoreNearBasketPass(const GAME_ACTOR* handler, const MOVE_DECISION* entry,
                                   const GAME_ACTOR* candidate) {
  if (SEL::BasketDistance(handler) > SEL::kNearBasketReach || Anim_GetStateCategory(candidate) == SEL::kPostedCategory)
    return -1.0f;
  if (!entry) return -1.0f;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float d1 = Util_Hypot(entry->target_point[0] - basket[0], entry->target_point[2] - basket[2]);
  const float h = SEL::Table(SEL::kNearBasketCurve, 3, d1);
  const float d2 = Player_GetDistanceToPoint(handler, entry->target_point);
  const float t = SEL::Table(SEL::kNearPassCurve, 4, d2);
  // Here t is the pass quality that scores 0, with quality 0 at -1 and quality 1 at 1. A pass of
  // 365.76 asks for just 0.55, while one of 182.88 or 762 asks for 0.9.
  const TUNING_CURVE3 variant = {0.0f, t, 1.0f, -1.0f, 0.0f, 1.0f};
  const float v = TeamAI_EvalCurve3(&variant, Behavior_GetSituationPassQuality(entry));
  return h < v ? h : v;
}

// The pass value against the opponents, less up to 0.15 for the way the receiver has to go to the
// point. Up to 182.88 costs nothing, 548.64 costs 0.075, and 914.4 or more the full 0.15.
float Behavior_ScorePassToPoint(GAME_ACTOR* passer, const float point[4], const GAME_ACTOR* receiver) {
  if (!point) return 0.0f;
  const GAME_ACTOR* defenders[ACTOR_PLAYER_POOL];
  int32_t n = 0;
  const TEAM_GAME_RECORD* opponents = passer && passer->team ? passer->team->opponent : nullptr;
  // The size test keeps the array from overflowing; opponents past the pool size are left out.
  for (GAME_ACTOR* d = opponents ? opponents->first_player : nullptr; d && n < ACTOR_PLAYER_POOL;
       d = Actor_GetNextTeammate(d))
    defenders[n++] = d;
  const float b = Behavior_GetPassValue(defenders, n, SEL::pg::Position(passer), point);
  const float d = Player_GetDistanceToPoint(receiver, point);
  return b - 0.15f * SEL::Clamp((d - 182.88f) / 731.52f, 0.0f, 1.0f);
}

int32_t Behavior_IsInCommittedAction(GAME_ACTOR* actor) { return actor && SEL::IsCommittedAction(actor) ? 1 : 0; }

// Finds the first teammate whose top behaviour names this actor by handle, or who is in a
// committed action close to him. With a match *out_mate is that teammate, otherwise null.
int32_t Behavior_IsTargetOfTeammate(const GAME_ACTOR* actor, GAME_ACTOR** out_mate) {
  GAME_ACTOR* q = actor && actor->team ? actor->team->first_player : nullptr;
  for (; q; q = Actor_GetNextTeammate(q)) {
    if (q == actor) continue;
    // Written before the tests so that both returns of 1 leave the right teammate in it; the end
    // of the function clears it again.
    if (out_mate) *out_mate = q;
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(q);
    const uint32_t handle = Actor_GetHandle(actor);
    // The handle sits at a different word in each of the two behaviours, so the row must be
    // checked before the word is read.
    if (top && ((top->row == &Behavior_PlayOption && Behavior_GetWord(top->params, 21) == static_cast<int32_t>(handle)) ||
                (top->row == &Behavior_PinnedEntry && Behavior_GetWord(top->params, 12) == static_cast<int32_t>(handle))))
      return 1;
    const ACTOR_CONTROLLER* c = q->controller;
    // The action test below is for teammates with a controller that has a user slot and no assist
    // flags; the handle test above covers all teammates.
    if (!c || c->user_slot == -1 || c->assist_flags != 0) continue;
    const bool committed = SEL::IsCommittedAction(q) || Anim_GetStateCategory(q) == 0x23;
    if (committed && Player_GetDistanceTo(actor, q) < SEL::kTargetRange) return 1;
  }
  if (out_mate) *out_mate = nullptr;
  return 0;
}
