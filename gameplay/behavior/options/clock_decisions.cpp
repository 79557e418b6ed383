/*
 * Makes the timed and positional choices of the player AI: shot distance and permission, post-up
 * scoring, the end-of-clock action, double-team candidates and whether the way to the basket is
 * open. The functions read the current game, team and animation state afresh on each call and keep
 * nothing between calls; lasting results go to the caller's record and the actor's controller. The
 * end-of-clock step builds on the shot roll, and the handler's option 5 score on the post-up
 * advantage. Distances are in centimetres unless converted to feet. Several choices draw from the
 * game's shared random generator, so adding or dropping a draw shifts later ones.
 */
#include "gameplay/behavior/options/clock_decisions.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/behavior/options/behavior_tables.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/modules/module_tests.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/options/option_seams.h"
#include "gameplay/behavior/options/shot_evaluation.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/courteval/offence/detour.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/option_checks.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/offence/slot_records.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/player_data.h"
#include "league/game_mode/season/match_situation.h"
#include "league/records/ratings/rating_scheme.h"

// Each row holds a matchup edge followed by near, middle and far distances in feet. Rows must rise
// by edge, since the lookup takes the first row above the value and divides by the difference
// between neighbours.
const float BEHAVIOR_POST_EDGE_TABLE[BEHAVIOR_POST_EDGE_ROWS][4] = {
    {-20, 0, 0, 4}, {-10, 0, 8, 10}, {0, 7, 10, 12}, {10, 8.5f, 11, 13}, {20, 10, 12, 14},
};

namespace clock_decisions_local {

namespace pg = player_geometry_inline;

constexpr float kBasketZ = 1274.445f;
constexpr int32_t kLiveState = 10;
constexpr float kShotDepth = 640.08f;
constexpr float kShotFloor = 457.2f;
constexpr float kShotStep = 45.72f;
constexpr float kDrillShotDistance = 91.44f;
// Three pairs of rating and value, passed with a count of 3.
constexpr float kPlanRating[] = {35.0f, 0.0f, 50.0f, 0.5f, 75.0f, 1.0f};
constexpr float kFeetPerCm = 0.0328084f;
constexpr TUNING_CURVE3 kFeedCurve = {0.0f, 0.03f, 1.0f, -1.0f, 0.0f, 1.0f};

float Now() { return GameTimer_GetRootSeconds(); }
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

int32_t Direction(const GAME_ACTOR* a) { return a && a->team ? Actor_GetAttackDirection(a->team) : 1; }
float BasketDistanceSq(const GAME_ACTOR* a) { return Player_DistanceToBasketSquared(a); }
float BasketDistance(const GAME_ACTOR* a) { return std::sqrt(Player_DistanceToBasketSquared(a)); }
int32_t Rating(const GAME_ACTOR* a, int32_t index) { return Player_GetRating(Player_GetActorGameState(a), index); }
uint32_t Flags1(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->flag_word1 : 0u; }
bool Locked(const GAME_ACTOR* a) { return a && a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
bool HasDrillActor(const GAME_ACTOR* a) { return GameType_GetDrillActor(a ? a->team : nullptr) != nullptr; }

const TeamCoachRecord* TeamRecord(const GAME_ACTOR* a) {
  return a && a->team ? Player_GetTeamCoachRecord(a->team->side_index) : nullptr;
}
// A missing team, record or plan entry reads as phase 0, the same as an entry whose code is 0.
int32_t PlanPhase(const GAME_ACTOR* a) {
  const TeamCoachRecord* r = TeamRecord(a);
  return r && r->late_game_plan_entry ? r->late_game_plan_entry->code : 0;
}
bool Designated(const GAME_ACTOR* a) {
  const TeamCoachRecord* r = TeamRecord(a);
  return r && a && r->designated == a;
}

// Reads the n-th four-byte word of the state's parameter bytes; the copy avoids an aliased or
// misaligned read.
int32_t Word(const ANIM_STATE* s, int32_t n) {
  int32_t w;
  std::memcpy(&w, s->params + 4 * n, sizeof w);
  return w;
}

// Projects the actor a quarter of a second ahead in x and z. The velocity is scaled as movement
// per step: with a step of 1/60 second, k is 15 steps. Without physics or with a zero step the
// present position is returned, which also avoids dividing by zero.
void MovedAhead(const GAME_ACTOR* a, float out[2]) {
  const float* p = pg::Position(a);
  const float step = GameTimer_GetLastStep();
  const float k = a && a->physics && step > 0.0f ? 0.25f / step : 0.0f;
  out[0] = p[0] + k * (a && a->physics ? a->physics->velocity[0] : 0.0f);
  out[1] = p[2] + k * (a && a->physics ? a->physics->velocity[2] : 0.0f);
}

}  // namespace clock_decisions_local

namespace CDL = clock_decisions_local;

// Picks a distance at random, weighted by how far the actor's shot rating curve exceeds 20.
// Candidates start at his own distance, capped at 640.08, and come in by 45.72 while above 457.2.
// An actor already within 457.2 has no candidates and keeps his own distance.
float Behavior_PickShotDistance(GAME_ACTOR* actor) {
  const float own = CDL::BasketDistance(actor);
  const float d = own < CDL::kShotDepth ? own : CDL::kShotDepth;
  if (CDL::HasDrillActor(actor)) return CDL::kDrillShotDistance;
  float result = d, sum = 0.0f;
  for (float x = d; x > CDL::kShotFloor; x -= CDL::kShotStep) {
    const float w = Behavior_GetShotRatingCurve(actor, x) - 20.0f;
    if (w < 0.0f) continue;
    sum += w;
    // Every counted step draws; a zero first weight cannot win its draw.
    const float r = CDL::Random();
    // Replacing the choice with probability w / sum gives each candidate its share of the total in
    // one pass. With weights 10 and then 30, the second wins with 30/40 = 0.75 and the first
    // remains with 0.25.
    if (sum > 0.0f && r < w / sum) result = x;
  }
  return result;
}

// Returns 1 with a spot in out, or 0 with out untouched by this function. Kinds 3 and 4 use the
// play's target point and kind 6 the team's spot for the player's court slot; other kinds have
// none.
int32_t Behavior_GetPlaySpot(float out[4], const GAME_ACTOR* actor) {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  const int32_t kind = offence ? TeamAI_GetRecordKind(offence->side_index) : 0;
  if (kind == 3 || kind == 4) {
    // The half court before its play is called (or a player the play does
    // not name) gives no spot: he takes his own.
    if (!Actor_HasPlayTargetPoint(actor)) return 0;
    Actor_GetPlayTargetPoint(out, actor);
    return 1;
  }
  // Without an offence the kind is 0 and the function leaves here, so offence can be dereferenced
  // below.
  if (kind != 6) return 0;
  const int32_t i = TeamAI_GetSlotSpotIndex(offence->side_index, Actor_GetCourtSlot(actor));
  // Index 0 counts as no spot, so the usable range is 1 to RULES_COURT_SPOTS - 1.
  if (i <= 0 || i >= RULES_COURT_SPOTS) return 0;
  const float dir = static_cast<float>(Actor_GetAttackDirection(offence));
  Rules_GetCourtSpot(i, out);
  // Court spots are stored for attack direction 1. Flipping both x and z turns the spot half way
  // round the court, so left and right stay the same from the attackers' view.
  out[0] *= dir;
  out[2] *= dir;
  return 1;
}

int32_t Behavior_MayTakeShot(GAME_ACTOR* actor, const BEHAVIOR_OPTION_REQUEST* request) {
  const int32_t c = Anim_GetStateCategory(actor);
  if ((CDL::Flags1(actor) & 0x40u) || c == 2 || c == 3 || c == 4 || GameType_GetCurrentStateId() != CDL::kLiveState)
    return 0;
  // Phases 1 and 4 forbid the shot outright; phase 2 holds it until less than 10 seconds remain.
  switch (CDL::PlanPhase(actor)) {
    case 1:
    case 4: return 0;
    case 2:
      if (Actor_GetClockTimeLeft() >= 10.0f) return 0;
      break;
    default: break;
  }
  // This request skips the move lock, the last-second test and the distance limits below, but not
  // the state and plan tests above.
  if (request && (request->flags & BEHAVIOR_REQUEST_ANY_ANIMATION)) return 1;
  // A locked actor is refused unless he is in category 0x2a, or in category 0x11 with parameter
  // word 38 still zero.
  const bool waiting_catch = c == 0x11 && actor->anim_state && CDL::Word(actor->anim_state, 38) == 0;
  if (CDL::Locked(actor) && !waiting_catch && c != 0x2a) return 0;
  if (Actor_GetClockTimeLeft() < 1.0f) return 0;
  const float d = CDL::BasketDistance(actor);
  return d >= 167.64f && d <= Behavior_GetRatedRange(actor) ? 1 : 0;
}

// Scores by plan phase, scaled by rating 34 through the plan table. A rating of 50 gives b = 0.5,
// so phase 0 scores 0.1 in the late clock window, and phase 3 scores 0.25 for the designated
// player and 0 for the others. Phases 1 and 4 return -100, far below the other results.
float Behavior_ScoreByPlanPhase(const GAME_ACTOR* actor) {
  const float b = Util_EvalPointTable(CDL::kPlanRating, 3, static_cast<float>(CDL::Rating(actor, 34)));
  const TeamCoachRecord* r = CDL::TeamRecord(actor);
  switch (CDL::PlanPhase(actor)) {
    case 0:
      if (Behavior_IsLateClockWindow()) return b * 0.2f;
      return r && r->late_game_plan_entry && r->late_game_plan_entry->value >= 0.99f ? b * 0.5f : 0.0f;
    case 1:
    case 4: return -100.0f;
    case 3: return CDL::Designated(actor) ? b * 0.5f : 0.0f;
    case 5: return CDL::Designated(actor) ? 1.0f : b * 0.5f;
    default: return 0.0f;
  }
}

// Rates a post-up from 1 (near enough) through 0 (at the middle distance) to -1 (too far). The
// matchup edge sets those distances, so a better edge allows a post-up from further out.
float Behavior_PostUpAdvantage(const GAME_ACTOR* attacker, const GAME_ACTOR* defender) {
  const float v = MultiAnim_GetPostMatchupEdge(attacker, defender, 0);
  // Starting at the last row covers edges of 20 and more, where no row lies above. Together with
  // the clamp on w, edges beyond either end use the end row's distances.
  int32_t k = BEHAVIOR_POST_EDGE_ROWS - 1;
  for (int32_t i = 1; i < BEHAVIOR_POST_EDGE_ROWS; ++i)
    if (BEHAVIOR_POST_EDGE_TABLE[i][0] > v) {
      k = i;
      break;
    }
  const float* lo = BEHAVIOR_POST_EDGE_TABLE[k - 1];
  const float* hi = BEHAVIOR_POST_EDGE_TABLE[k];
  // An edge of 5 falls between rows 0 and 10 with w = 0.5, giving near 7.75, middle 10.5 and far
  // 12.5 feet.
  const float w = CDL::Clamp((v - lo[0]) / (hi[0] - lo[0]), 0.0f, 1.0f);
  const float near_ft = lo[1] + (hi[1] - lo[1]) * w;
  const float mid_ft = lo[2] + (hi[2] - lo[2]) * w;
  const float far_ft = lo[3] + (hi[3] - lo[3]) * w;
  const float f = CDL::BasketDistance(attacker) * CDL::kFeetPerCm;
  // Continuing with those distances, an attacker 9 feet out gets 1 - 1.25/2.75, about 0.55, while
  // one 11.5 feet out takes the next line and gets -1/2 = -0.5.
  if (mid_ft > f) return mid_ft > near_ft ? CDL::Clamp(1.0f - (f - near_ft) / (mid_ft - near_ft), 0.0f, 1.0f) : 1.0f;
  return far_ft > mid_ft ? CDL::Clamp(-(f - mid_ft) / (far_ft - mid_ft), -1.0f, 0.0f) : -1.0f;
}

// Finds the teammate best placed to be fed in the post and returns his score, or -1 with a null
// choice when nobody qualifies.
float Behavior_HandlerOption5Score(GAME_ACTOR** out_chosen, const BEHAVIOR_OPTION_CONTEXT* context,
                                   const BEHAVIOR_OPTION_REQUEST*, GAME_ACTOR* actor) {
  if (out_chosen) *out_chosen = nullptr;
  if (GameType_GetCurrentStateId() != CDL::kLiveState || !context) return -1.0f;
  // In phases 2, 3 and 5 only the designated player may make this feed, and in phase 2 only with
  // less than 10 seconds left.
  switch (CDL::PlanPhase(actor)) {
    case 0: break;
    case 2:
      if (!CDL::Designated(actor) || Actor_GetClockTimeLeft() >= 10.0f) return -1.0f;
      break;
    case 3:
    case 5:
      if (!CDL::Designated(actor)) return -1.0f;
      break;
    default: return -1.0f;
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  // The squared limit is 762 cm. The feed also needs at least 5 seconds left and the ball more
  // than 8 cm from the court's long middle line.
  if (Actor_GetClockTimeLeft() < 5.0f || CDL::BasketDistanceSq(actor) < 580644.0f ||
      (ball && std::fabs(ball->position[0]) <= 8.0f))
    return -1.0f;
  float best = -1.0f;
  const float ax = CDL::pg::Position(actor)[0];
  for (int32_t i = 0; i < context->mate_count; ++i) {
    GAME_ACTOR* c = context->mates[i].mate;
    if (!c) continue;
    const GAME_ACTOR* y = MultiAnim_GetPostUpDefender(c);
    if (!y) continue;
    const float cx = CDL::pg::Position(c)[0];
    // A mate more than 60.96 cm off the middle line must be on the handler's side; one closer to
    // it counts for both sides. The next test limits the pass to about 914.4 cm.
    if (std::fabs(cx) > 60.96f && cx * ax < 0.0f) continue;
    if (Player_GetDistanceSqTo(actor, c) > 836127.375f) continue;
    if (!Player_AreFeetInCourt(c, 0.0f)) continue;
    const float a = Behavior_PostUpAdvantage(c, y);
    const float g = TeamAI_EvalCurve3(&CDL::kFeedCurve, Behavior_GetSituationPassQuality(&context->mates[i].situation));
    if (g < 0.8f) continue;
    // The weaker of the advantage and the pass quality decides: 0.55 and 0.9 score 0.55. The
    // strict comparison below keeps the earlier mate on a tie, and a mate with a negative
    // advantage above -1 can still be chosen.
    const float h = a < g ? a : g;
    if (h > best) {
      best = h;
      if (out_chosen) *out_chosen = c;
    }
  }
  return best;
}

// Rolls for a shot as the clock runs down. A drill actor passes at once; otherwise the actor must
// be at least 228.6 cm from the basket with 3 seconds or more to act.
int32_t Behavior_RollClockEndShot(GAME_ACTOR* actor, const BEHAVIOR_CODE_LIST* nearby) {
  if (CDL::HasDrillActor(actor)) return 1;
  if ((CDL::Flags1(actor) & 0x40u) || CDL::BasketDistanceSq(actor) < 52257.96f || Behavior_GetPlainTimeToAct(actor) < 3.0f)
    return 0;
  if (nearby && Behavior_HasCodeBetween(nearby, -0x8000, 0x8000, 182.88f)) return 0;
  const PLAYERDATA* p = Actor_GetPlayerRow(actor);
  const int32_t v = p ? RosterRecord_GetClockEndAttribute(p) : 0;
  float chance = static_cast<float>(v) / 99.0f;
  const GAME_ACTOR* partner = actor && actor->anim_state ? actor->anim_state->pair_partner : nullptr;
  // An edge over the paired partner closes part of the gap to certainty. An attribute of 50 gives
  // about 0.505; an edge of 15 gives t = 0.5 and raises it to about 0.75. Edges of 10 or less add
  // nothing, and 20 or more make the chance 1.
  if (v >= 10 && partner) {
    const float e = MultiAnim_GetMatchupEdge(actor, partner, 1);
    const float t = CDL::Clamp((e - 10.0f) / 10.0f, 0.0f, 1.0f);
    chance = CDL::Clamp(chance + (1.0f - chance) * t, chance, 1.0f);
  }
  return Util_RandomChance(chance);
}

int32_t Behavior_MayUseMoveKind(GAME_ACTOR* actor, int32_t kind) {
  if (CDL::Flags1(actor) & 0x60u) return 0;
  const uint32_t f = Behavior_GetMoveKindFlags(kind);
  // One of the 0xC bits is required. A kind outside the table has flags 0 and is refused here too.
  if (!(f & 0xCu)) return 0;
  // Kinds without the low two bits are allowed with no time test and no roll.
  if (!(f & 0x3u)) return 1;
  if (Behavior_GetPlainTimeToAct(actor) < 2.5f) return 0;
  if (kind == 4) return 0;
  // The chance runs from 0 at rating 25 to 1 at rating 99, so 62 gives 0.5. The remaining kinds
  // use the same scale with the composite rating.
  if (kind == 3 || kind == 6) return Util_RandomChance((static_cast<float>(CDL::Rating(actor, 45)) - 25.0f) / 74.0f);
  const PLAYERDATA* p = Actor_GetPlayerRow(actor);
  const float composite = p ? static_cast<float>(RosterRecord_GetCompositeRating(p)) : 0.0f;
  return Util_RandomChance((composite - 25.0f) / 74.0f);
}

// Settles the end-of-clock action in a fixed order: decision 1 when the actor is beyond the
// basket's depth, 2 with the time stamped when the shot roll succeeds, and otherwise 3 with a
// possible hold delay.
void Behavior_ClockEndStep(GAME_ACTOR* actor, BEHAVIOR_CLOCK_END_RECORD* record, const BEHAVIOR_CODE_LIST* nearby,
                           float value) {
  if (!actor || !record) return;
  // Input is cleared only for a controller with user slot -1 or with assist flags set; other
  // controllers keep theirs. The mask leaves bit 3 and the bits above 5 as they were.
  if (ACTOR_CONTROLLER* c = actor->controller; c && (c->user_slot == -1 || c->assist_flags != 0)) {
    c->buttons &= ~0x37u;
    c->stick_magnitude = 0.0f;
  }
  Behavior_WriteRequestedMove(actor->controller, 53);
  record->value = value;
  if (std::fabs(CDL::pg::Position(actor)[2]) > CDL::kBasketZ) {
    record->decision = 1;
    return;
  }
  if (Behavior_RollClockEndShot(actor, nearby)) {
    record->decision = 2;
    record->shoot_time = CDL::Now();
    return;
  }
  const int32_t slot = Actor_GetCourtSlot(actor);
  // A held lane clock of the slot leaves time to hold the ball.
  const GameTimer* t = Rules_GetLaneClock(slot >= 0 && slot <= 5 ? slot : 0);
  record->hold_delay = 0.0f;
  // A running lane clock skips both draws and leaves the delay at 0. Otherwise half the cases
  // wait: with value 1, from 1.2 up to 1.8 when late_flag is set, or from 1.0 up to 1.4 when it is
  // not.
  if (!Rules_IsTimerRunning(t) && CDL::Random() < 0.5f)
    record->hold_delay = value + (record->late_flag ? 0.2f + CDL::Random() * 0.6f : CDL::Random() * 0.4f);
  record->decision = 3;
  if (CDL::HasDrillActor(actor)) record->decision = 2;
}

// Tests whether a defender may be sent to double the attacker, reading the caller's record as raw
// words. A non-zero word 35 rules out the first defender of the attacker's slot.
int32_t Behavior_IsDoubleCandidate(const GAME_ACTOR* defender, const GAME_ACTOR* attacker, const int32_t* record) {
  if (!defender || !attacker || !record) return 0;
  const TEAMAI_SLOT_DEFENCE* s = TeamAI_GetSlotDefence(attacker);
  const bool first = s && s->first == defender;
  if (record[35] != 0 && first) return 0;
  const int32_t cd = Anim_GetStateCategory(defender), cx = Anim_GetStateCategory(attacker);
  if (cd == 0x24 && cx != 0x25) return 0;
  if (cd == 0x4b && cx != 0x4b) return 0;
  const int32_t slot = Actor_GetCourtSlot(defender);
  // This guard must come before the read below, which maps slots 1..5 to words 1, 3, 5, 7 and 9,
  // each holding a float.
  if (slot < 1 || slot > 5) return 0;
  float v;
  std::memcpy(&v, &record[2 * slot - 1], sizeof v);
  // The first defender gets a slightly higher limit: a value of 1.55 passes for him and fails for
  // the others.
  if (v >= (first ? 1.6f : 1.5f)) return 0;
  if (TeamAI_GetDoubleTeamSlot(defender) == record[10]) return 1;
  return Player_FindNearestOpponent(defender, nullptr) == attacker ? 1 : 0;
}

// Orders two defenders by their squared distance to the point, both projected ahead; a negative
// result favours p. Swapping p and q flips the sign. Close calls are settled by distance to the
// basket under attack, and the reference's current second defender gets a bonus.
float Behavior_CompareDoubleCandidates(const float point[4], const GAME_ACTOR* p, const GAME_ACTOR* q,
                                       const GAME_ACTOR* reference) {
  float a[2], b[2];
  CDL::MovedAhead(p, a);
  CDL::MovedAhead(q, b);
  const float pa = (point[0] - a[0]) * (point[0] - a[0]) + (point[2] - a[1]) * (point[2] - a[1]);
  const float pb = (point[0] - b[0]) * (point[0] - b[0]) + (point[2] - b[1]) * (point[2] - b[1]);
  float l = pa - pb;
  if (std::fabs(l) < 30.48f) {
    const TEAM_GAME_RECORD* o = Rules_GetState()->offence ? Rules_GetState()->offence : Player_GetTeamGameRecord(0);
    const float bz = static_cast<float>(Actor_GetAttackDirection(o)) * CDL::kBasketZ;
    l = (a[0] * a[0] + (a[1] - bz) * (a[1] - bz)) - (b[0] * b[0] + (b[1] - bz) * (b[1] - bz));
  }
  const TEAMAI_SLOT_DEFENCE* s = TeamAI_GetSlotDefence(reference);
  if (s && s->second == p) l -= 91.44f;
  if (s && s->second == q) l += 91.44f;
  return l;
}

// The gap grows with the distance to the actor's assignment point, between 91.44 and 304.8. At
// 904.8 it is 91.44 + 600 * 0.175 = 196.44, and it reaches the upper limit at 1524. Without an
// assignment point the smallest gap applies.
float Behavior_GetDoubleGap(const GAME_ACTOR* actor) {
  float target[4];
  if (!TeamAI_GetAssignmentPoint(actor, target)) return 91.44f;
  const float t = Player_GetDistanceToPoint(actor, target);
  return CDL::Clamp(91.44f + (t - 304.8f) * 0.175f, 91.44f, 304.8f);
}

// One opponent closes the lane when he is within 304.8 cm and the detour through him is at most
// 182.88. With no opponents the lane is open.
int32_t Behavior_IsDriveLaneOpen(const GAME_ACTOR* actor) {
  if (CDL::HasDrillActor(actor)) return 1;
  const TEAM_GAME_RECORD* d = actor && actor->team ? actor->team->opponent : nullptr;
  for (GAME_ACTOR* q = d ? d->first_player : nullptr; q; q = Actor_GetNextTeammate(q))
    if (Player_GetDistanceSqTo(actor, q) <= 304.8f * 304.8f && CourtEval_DetourThrough(q, actor, 0.0f, 0.0f) <= 182.88f)
      return 0;
  return 1;
}

int32_t Behavior_IsPathToBasketClear(GAME_ACTOR* actor, float range) {
  const float a = CDL::BasketDistance(actor);
  // Opponents further away than the basket, or than the range if that is shorter, are ignored.
  const float limit = a < range ? a : range;
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(CDL::Direction(actor)) * CDL::kBasketZ, 1.0f};
  const int32_t to_basket = CDL::pg::AngleTo(CDL::pg::Position(actor), basket);
  const TEAM_GAME_RECORD* d = actor && actor->team ? actor->team->opponent : nullptr;
  for (GAME_ACTOR* q = d ? d->first_player : nullptr; q; q = Actor_GetNextTeammate(q)) {
    if (Player_GetDistanceSqTo(actor, q) > limit * limit) continue;
    // Both tests must hold for an opponent to block: he lies within the angle limit of the line to
    // the basket and the detour through him is short. One well off to the side or behind does not
    // count, however near.
    if (CDL::pg::AngleGap(Player_GetAngleTo(actor, q), to_basket) <= 12743 &&
        CourtEval_DetourThrough(q, actor, 0.0f, 0.0f) < 4645.152f)
      return 0;
  }
  return 1;
}
