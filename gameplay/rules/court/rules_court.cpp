/*
 * Answers the rules' questions about court geometry and steers actors towards points. The court is
 * centred on the origin with the baskets on the z axis, so multiplying z by an attack direction of
 * 1 or -1 turns either end into a positive depth. Actor tests fetch the body position or the foot
 * points and put them through point tests. Headings are 16-bit angles with 0 along positive z, and
 * their differences are wrapped to a signed 16 bits before use. Rules_SteerActorTo writes its
 * result into the actor's controller, while Rules_SteerRaw only fills the caller's output.
 */
#include "gameplay/rules/court/rules_court.h"

#include "gameplay/rules/flow/match_clock.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/services/stance_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/basket_angles.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/court/rules_steering.h"

namespace rules_court_local {
// Distance of either basket from the centre of the court; multiplied by a direction it gives the
// basket's z.
constexpr float kBasketZ = 1274.445f;
constexpr float kLaneHalfWidth = 243.84f;
constexpr float kLaneTop = 853.44f;
// Measured from the basket, not from the centre. At depth 1005.84 the arc is about 672 from the
// middle line, so it meets the straight corner line at 670.56 almost without a step.
constexpr float kArcRadius = 723.9f;
constexpr float kCornerX = 670.56f;
constexpr float kCornerDepth = 1005.84f;
// The steering's arrival slack for a planted actor in live play, and the
// two slow-down radii with the locomotion bands they cap the speed at.
constexpr float kPlantedSlack = 53.34f;
constexpr float kSlowRadius = 91.44f;
constexpr float kSlowBand = 0.4f;
constexpr float kNearRadius = 182.88f;
constexpr float kNearBand = 0.625f;
constexpr uint32_t kSteerClearedButtons = 0x228u;  // bits 3, 5 and 9

// Takes no actor, so it has no fallback to an actor's own side as OffenceDirection below has.
float AttackDirection() { return static_cast<float>(Rules_GetOffenceDirection()); }

// The attack direction of the actor's own team: 1 without a team or side.
int32_t OwnDirection(const GAME_ACTOR* actor) {
  return actor->team && actor->team->court_side ? actor->team->court_side->attack_direction : 1;
}
// The offence's attack direction; the actor's own while no team has the ball.
float OffenceDirection(const GAME_ACTOR* actor) {
  const RULES_STATE* r = Rules_GetState();
  const TEAM_GAME_RECORD* offence = r ? r->offence : nullptr;
  if (offence && offence->court_side) return static_cast<float>(offence->court_side->attack_direction);
  return static_cast<float>(OwnDirection(actor));
}

// The 16-bit difference of two headings, 0..0x8000.
int32_t AngleDifference(int32_t a, int32_t b) { return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a - b)))); }

// Runs the test on each foot of the actor (its position when the skeleton
// gives none): 1 when every foot passes (need_all) or some foot passes.
template <typename Test>
int32_t TestFeet(const GAME_ACTOR* actor, bool need_all, Test test) {
  if (!actor || !actor->physics) return 0;
  float foot[4];
  // Foot 0 decides whether the skeleton gives feet at all; without it the body position stands in
  // as the single point tested.
  if (!Player_GetActorFootPoint(actor, 0, foot)) return test(actor->physics->position) ? 1 : 0;
  for (int32_t n = 0; n < PLAYER_FOOT_POINTS; ++n) {
    // Foot 0 is still in the buffer from the test above; a later foot that cannot be read is
    // skipped and does not count as a failure.
    if (n > 0 && !Player_GetActorFootPoint(actor, n, foot)) continue;
    // The first foot that settles the answer ends the loop: a failing one when every foot must
    // pass, a passing one when a single foot is enough.
    if (test(foot) != need_all) return need_all ? 0 : 1;
  }
  return need_all ? 1 : 0;
}
}  // namespace rules_court_local

namespace RCTL = rules_court_local;

// A positive margin widens the court and a negative one narrows it; a point exactly on the
// resulting line is out.
int32_t Rules_IsPointInBounds(const float point[4], float margin) {
  if (!point) return 0;
  return std::fabs(point[0]) < RULES_COURT_HALF_WIDTH + margin && std::fabs(point[2]) < RULES_COURT_HALF_LENGTH + margin
             ? 1
             : 0;
}

// The bounds test is needed as well because the lane test has no limit behind the basket: without
// it a point far past the baseline would count as in the lane.
int32_t Rules_IsPointInLane(const float point[4], float margin) {
  return Rules_IsPointInBounds(point, margin) && Rules_IsPointInLaneFor(point, RCTL::AttackDirection(), margin) ? 1 : 0;
}

// With direction -1 a point at z -900 has depth 900, past the lane's top at 853.44, so it is in
// the lane while its x stays within 243.84 of the middle.
int32_t Rules_IsPointInLaneFor(const float point[4], float direction, float margin) {
  if (!point) return 0;
  const float depth = point[2] * direction;
  return depth > RCTL::kLaneTop - margin && std::fabs(point[0]) < RCTL::kLaneHalfWidth + margin ? 1 : 0;
}

// A positive margin asks the point to be that much further out. The corner rule matters: at x 700
// and depth 1100 a point is only about 721 from the basket, inside the arc's radius, yet it is
// beyond the line because 700 exceeds 670.56.
int32_t Rules_IsPointBeyondArc(const float point[4], float margin) {
  if (!point) return 0;
  // Past the corner region's start the straight corner lines apply, not the arc.
  if (point[2] * RCTL::AttackDirection() > RCTL::kCornerDepth) return std::fabs(point[0]) - margin > RCTL::kCornerX ? 1 : 0;
  const float dz = point[2] - RCTL::AttackDirection() * RCTL::kBasketZ;
  return point[0] * point[0] + dz * dz > (RCTL::kArcRadius + margin) * (RCTL::kArcRadius + margin) ? 1 : 0;
}

// Signed: negative inside the line, positive beyond it. In the corner it measures sideways to the
// straight line, elsewhere along the radius from the basket.
float Rules_GetDistanceBeyondArc(const float point[4]) {
  if (!point) return 0.0f;
  if (point[2] * RCTL::AttackDirection() > RCTL::kCornerDepth) return std::fabs(point[0]) - RCTL::kCornerX;
  const float dz = point[2] - RCTL::AttackDirection() * RCTL::kBasketZ;
  return std::sqrt(point[0] * point[0] + dz * dz) - RCTL::kArcRadius;
}

float Rules_GetDistanceToLine(const float p[4], const float a[4], const float b[4]) {
  const float dx = b[0] - a[0];
  const float dz = b[2] - a[2];
  const float length = std::sqrt(dx * dx + dz * dz);
  // A line through one point has no direction: the distance is to that point.
  if (length == 0.0f) return std::sqrt((p[0] - a[0]) * (p[0] - a[0]) + (p[2] - a[2]) * (p[2] - a[2]));
  // The cross product is twice the area of the triangle p, a, b; divided by the base length it
  // leaves the height, which is the distance to the endless line through a and b, not to the
  // segment between them.
  const float cross = p[2] * dx + p[0] * (a[2] - b[2]) + (b[2] * a[0] - a[2] * b[0]);
  return std::fabs(cross) / length;
}

int32_t Rules_ZoneToPoint(float out[4], int32_t) {
  if (!out) return 0;
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  return 0;
}

void Rules_KeepInsideCourt(float point[4], float margin) {
  if (!point) return;
  // Kept at 0 or more so that a margin larger than half the court collapses the range to the
  // middle; a negative half width would hand std::clamp a lower bound above its upper one, which
  // is undefined.
  const float hw = std::max(0.0f, RULES_COURT_HALF_WIDTH - margin);
  const float hl = std::max(0.0f, RULES_COURT_HALF_LENGTH - margin);
  point[0] = std::clamp(point[0], -hw, hw);
  point[2] = std::clamp(point[2], -hl, hl);
}

int32_t Rules_SteerActorTo(GAME_ACTOR* actor, const float point[4], float speed, float tolerance, int32_t mode) {
  if (!actor || !point || !actor->physics) return 0;
  if (tolerance <= 0.0f) tolerance = RULES_STEER_DEFAULT_TOLERANCE;
  const float dx = point[0] - actor->physics->position[0];
  const float dz = point[2] - actor->physics->position[2];
  const float d = std::sqrt(dx * dx + dz * dz);
  const bool live = GameType_GetCurrentStateId() == GAME_STATE_LIVE;
  // Planted feet widen the arrival circle in live play, so a tolerance of 20 already counts as
  // arrived within 73.34. This saves a standing actor from stepping off again for a small
  // remainder.
  if (d < tolerance || (live && d < tolerance + RCTL::kPlantedSlack && Anim_IsPlanted(actor))) {
    // Arrival only releases the stick; its angle and the buttons keep their last values.
    if (actor->controller) actor->controller->stick_magnitude = 0.0f;
    return RULES_STEER_ARRIVED;
  }
  // The caps only ever lower the requested speed, and the inner radius is tested first because a
  // distance under 91.44 is also under 182.88.
  if (d < RCTL::kSlowRadius)
    speed = std::min(speed, Anim_GetLocomotionSpeed(actor, RCTL::kSlowBand));
  else if (d < RCTL::kNearRadius)
    speed = std::min(speed, Anim_GetLocomotionSpeed(actor, RCTL::kNearBand));
  int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xFFFF;
  float magnitude = speed;
  // Heading and magnitude start as the straight line at the capped speed; mode 0 keeps them, and
  // other modes let the avoidance adjust both.
  if (mode != 0) Rules_ComputeSteerControl(&heading, &magnitude, actor, point, speed, mode, RULES_STEER_ALL_PLAYERS);
  if (actor->controller) {
    actor->controller->buttons &= ~RCTL::kSteerClearedButtons;
    actor->controller->stick_angle = heading;
    // Clamped last, since neither the caller's speed nor the avoidance result is limited to the
    // stick's range before this.
    actor->controller->stick_magnitude = std::clamp(magnitude, 0.0f, 1.0f);
  }
  return 0;
}

// The output is filled before the other arguments are checked, so a missing actor or point still
// leaves heading 0 and the given magnitude. Distance plays no part: there is no arrival test,
// slow-down or avoidance.
void Rules_SteerRaw(const GAME_ACTOR* actor, const GAME_ACTOR*, const float point[4], float magnitude, int32_t,
                    int32_t, ACTOR_STEER_OUTPUT* out) {
  if (!out) return;
  out->heading = 0;
  out->speed_factor = magnitude;
  if (!actor || !point || !actor->physics) return;
  const float dx = point[0] - actor->physics->position[0];
  const float dz = point[2] - actor->physics->position[2];
  out->heading = static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xFFFF;
}

void Rules_CancelPassWait(GAME_ACTOR*) {}

// The basket has x 0, so the vector to it is the negated x and the difference in z. Its end
// follows the offence, and the actor's own team when no team has the ball.
int32_t Rules_GetAngleToBasket(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  const float d = RCTL::OffenceDirection(actor);
  return static_cast<int32_t>(Util_Atan2Angle16(-actor->physics->position[0],
                                                d * RCTL::kBasketZ - actor->physics->position[2]));
}

// Own means the basket the actor's team attacks, whichever team has the ball, so for a defender it
// is at the other end from Rules_GetAngleToBasket when the teams attack opposite ends.
int32_t Rules_GetAngleToOwnBasket(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  const float d = static_cast<float>(RCTL::OwnDirection(actor));
  return static_cast<int32_t>(Util_Atan2Angle16(-actor->physics->position[0],
                                                d * RCTL::kBasketZ - actor->physics->position[2]));
}

// A missing actor reads as the widest angle, half a turn, so that it does not look well lined up.
int32_t Rules_GetAngleOffBasketLine(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  if (!actor || !other || !actor->physics || !other->physics) return 0x8000;
  return Ball_GetAngleOffBasketLine(actor->physics->position, other->physics->position);
}

// The presence checks are repeated because a limit of 0x8000 or more would accept the value
// returned for a missing actor.
int32_t Rules_IsWithinBasketLineAngle(const GAME_ACTOR* actor, const GAME_ACTOR* other, int32_t limit) {
  return actor && other && actor->physics && other->physics && Rules_GetAngleOffBasketLine(actor, other) <= limit ? 1
                                                                                                                 : 0;
}

int32_t Rules_GetAngleToPoint(const GAME_ACTOR* actor, const float point[4]) {
  if (!actor || !actor->physics || !point) return 0;
  const float* p = actor->physics->position;
  return static_cast<int32_t>(Util_Atan2Angle16(point[0] - p[0], point[2] - p[2]));
}

int32_t Rules_HeadingToPoint(const float from[4], const float to[4]) {
  if (!from || !to) return 0;
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}

int32_t Rules_IsActorInBounds(const GAME_ACTOR* actor, float margin) {
  return actor && actor->physics ? Rules_IsPointInBounds(actor->physics->position, margin) : 0;
}

// Side 1 picks the basket the actor's team attacks and -1 the opposite one. The distance stays
// squared, so compare it with squares; actors with either of the two low flag bits set, or without
// the needed records, get a value far larger than the court allows.
float Rules_GetBasketDistanceSquared(const GAME_ACTOR* actor, int32_t side) {
  constexpr float kFar = 15240.0f * 15240.0f;
  if (!actor || (actor->flags & 3u) || !actor->physics || !actor->team || !actor->team->court_side) return kFar;
  const float z = static_cast<float>(side * actor->team->court_side->attack_direction) * RCTL::kBasketZ;
  const float dx = actor->physics->position[0];
  const float dz = actor->physics->position[2] - z;
  return dx * dx + dz * dz;
}

int32_t Rules_IsActorBeyondArc(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  float foot[4];
  if (!Player_GetActorFootPoint(actor, 0, foot)) return Rules_IsPointBeyondArc(actor->physics->position, 0.0f);
  if (!Rules_IsPointBeyondArc(foot, 0.0f)) return 0;
  // Each foot must be read and be beyond the line. Unlike TestFeet, an unreadable later foot makes
  // the answer 0.
  for (int32_t n = 1; n < PLAYER_FOOT_POINTS; ++n)
    if (!Player_GetActorFootPoint(actor, n, foot) || !Rules_IsPointBeyondArc(foot, 0.0f)) return 0;
  return 1;
}

int32_t Rules_IsActorTouchingBackcourt(const GAME_ACTOR* actor) {
  // A foot in the air over the back half touches nothing.
  constexpr float kFloorContact = 5.08f;
  const float d = RCTL::AttackDirection();
  float foot[4];
  // One foot on the floor is enough, and the halfway line itself does not count as backcourt.
  // There is no fallback to the body position: without readable feet the answer is 0.
  for (int32_t n = 0; n < PLAYER_FOOT_POINTS; ++n)
    if (Player_GetActorFootPoint(actor, n, foot) && foot[1] <= kFloorContact && d * foot[2] < 0.0f) return 1;
  return 0;
}

// The spots are laid out for a team attacking towards positive z, so a user must turn them for the
// other direction. An index outside the table gives spot 0, the centre.
void Rules_GetCourtSpot(int32_t index, float out[4]) {
  static constexpr float kSpots[RULES_COURT_SPOTS][2] = {
      {0.0f, 0.0f},      {0.0f, 1041.0f},   {0.0f, 1272.0f},   {0.0f, 480.0f},    {320.0f, 555.0f},
      {-320.0f, 555.0f}, {590.0f, 745.0f},  {-590.0f, 745.0f}, {730.0f, 990.0f},  {-730.0f, 990.0f},
      {730.0f, 1272.0f}, {-730.0f, 1272.0f}, {0.0f, 720.0f},   {455.0f, 900.0f},  {-455.0f, 900.0f},
      {530.0f, 1272.0f}, {-530.0f, 1272.0f}, {250.0f, 900.0f},  {-250.0f, 900.0f}, {250.0f, 1170.0f},
      {-250.0f, 1170.0f}};
  const int32_t i = index >= 0 && index < RULES_COURT_SPOTS ? index : 0;
  out[0] = kSpots[i][0], out[1] = 0.0f, out[2] = kSpots[i][1], out[3] = 1.0f;
}

int32_t Rules_IsActorInLane(const GAME_ACTOR* actor, float margin) {
  if (!actor || !actor->physics) return 0;
  return Rules_IsPointInLane(actor->physics->position, margin);
}

int32_t Rules_FindNearestSpot(const TEAM_GAME_RECORD* team, const float point[4], uint32_t mask) {
  if (!point) return 0;
  const float d = team && team->court_side && team->court_side->attack_direction < 0 ? -1.0f : 1.0f;
  // Spot 0 may be in the mask, so "none yet" is -1, not 0.
  int32_t best = -1;
  float best_distance = 0.0f;
  for (int32_t s = 0; s < RULES_COURT_SPOTS; ++s) {
    if (!(mask & (1u << s))) continue;
    float p[4];
    Rules_GetCourtSpot(s, p);
    // Both coordinates change sign for a team attacking the other way, a half turn about the
    // centre: spot 4 at (320, 555) becomes (-320, -555).
    const float dx = d * p[0] - point[0], dz = d * p[2] - point[2];
    const float distance = dx * dx + dz * dz;
    // The strict comparison lets the lowest index win a tie. An empty mask ends in 0, which the
    // caller cannot tell from spot 0 being chosen.
    if (best < 0 || distance < best_distance) best = s, best_distance = distance;
  }
  return best < 0 ? 0 : best;
}

int32_t Rules_IsOutOfCourtBy(const GAME_ACTOR* actor, float margin) {
  if (!actor || !actor->physics) return 0;
  const float* p = actor->physics->position;
  return std::fabs(p[0]) > 762.0f + margin || std::fabs(p[2]) > 1432.56f + margin ? 1 : 0;
}

// The same signed measure as Rules_GetDistanceBeyondArc, but for the end the caller names.
float Rules_GetThreePointLineDistance(const float point[4], float direction) {
  if (!point) return 0.0f;
  if (point[2] * direction > RCTL::kCornerDepth) return std::fabs(point[0]) - RCTL::kCornerX;
  const float dz = point[2] - direction * RCTL::kBasketZ;
  return std::sqrt(point[0] * point[0] + dz * dz) - RCTL::kArcRadius;
}

float Rules_GetOffenceThreePointLineDistance(const float point[4]) {
  return Rules_GetThreePointLineDistance(point, RCTL::AttackDirection());
}

// He is on the line when some foot is beyond it and some foot is not. With a single point to test,
// as when the body position stands in for the feet, both tests agree and the answer is 0.
int32_t Rules_IsActorOnThreePointLine(const GAME_ACTOR* actor) {
  const auto beyond = [](const float* p) { return Rules_IsPointBeyondArc(p, 0.0f) != 0; };
  return RCTL::TestFeet(actor, false, beyond) && !RCTL::TestFeet(actor, true, beyond) ? 1 : 0;
}

int32_t Rules_IsActorBehindFreeThrowLine(const GAME_ACTOR* actor) {
  // Checked before the direction is fetched, because OwnDirection reads the actor without a test
  // of its own.
  if (!actor) return 0;
  const float d = static_cast<float>(RCTL::OwnDirection(actor));
  return RCTL::TestFeet(actor, true, [d](const float* p) { return p[2] * d <= RCTL::kLaneTop; });
}

// Side 1 asks for x of at least 243.84 and side -1 for x of at most -243.84, in world coordinates,
// so left and right do not swap with the attack direction.
int32_t Rules_IsActorOutsideLaneSide(const GAME_ACTOR* actor, int32_t side) {
  const float s = static_cast<float>(side);
  return RCTL::TestFeet(actor, true, [s](const float* p) { return p[0] * s >= RCTL::kLaneHalfWidth; });
}

int32_t Rules_IsActorShortOfDepth(const GAME_ACTOR* actor, float depth) {
  if (!actor || !actor->physics) return 0;
  return depth > actor->physics->position[2] * RCTL::OffenceDirection(actor) ? 1 : 0;
}

void Rules_GetVectorToTeamBasket(const GAME_ACTOR* actor, const TEAM_GAME_RECORD* team, float out[4]) {
  if (!out) return;
  // Zeroed first so that a missing actor leaves a zero vector and not the caller's old contents.
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (!actor || !actor->physics) return;
  out[0] = -actor->physics->position[0];
  out[2] = static_cast<float>(Actor_GetAttackDirection(team)) * RCTL::kBasketZ - actor->physics->position[2];
}

// The vector runs from the basket to the actor, so the heading is half a turn from that of
// Rules_GetAngleToBasket.
int32_t Rules_GetAngleFromBasket(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0;
  const float d = RCTL::OffenceDirection(actor);
  return static_cast<int32_t>(Util_Atan2Angle16(actor->physics->position[0],
                                                actor->physics->position[2] - d * RCTL::kBasketZ));
}

int32_t Rules_IsAngleToActorWithin(const GAME_ACTOR* actor, const GAME_ACTOR* other, int32_t heading, int32_t limit) {
  if (!actor || !other || !other->physics) return 0;
  // An angle equal to the limit fails here, whereas Rules_IsWithinBasketLineAngle accepts it.
  return RCTL::AngleDifference(Rules_GetAngleToPoint(actor, other->physics->position), heading) < limit ? 1 : 0;
}

int32_t Rules_IsFacingAwayFromAttack(const GAME_ACTOR* actor, const GAME_ACTOR* other, const GAME_ACTOR* third) {
  // The other two actors serve only this early exit; it also applies when both are null, since
  // they then compare equal.
  if (!actor || third == actor || third == other) return 0;
  const int32_t facing = Anim_GetActorFacing(actor);
  const int32_t attack = RCTL::OffenceDirection(actor) >= 0.0f ? 0 : 0x8000;
  // He must face more than a quarter turn away from both the basket and straight up the court.
  // Facing 0x6000 with the basket at 0x1000 and the attack at 0, the differences are 0x5000 and
  // 0x6000; the smaller still exceeds 0x4000.
  const int32_t off = std::min(RCTL::AngleDifference(facing, Rules_GetAngleToBasket(actor)),
                               RCTL::AngleDifference(facing, attack));
  return off > 0x4000 ? 1 : 0;
}

int32_t Rules_GetBlendedAimAngle(const float target[4], const GAME_ACTOR* actor) {
  // The reference turns from the basket to straight up the court between
  // 762 and 1066.8 (one foot in 0.0032808394 of a unit per centimetre).
  constexpr float kBlendStart = 762.0f;
  constexpr float kBlendPerUnit = 0.0032808394f;
  if (!actor || !actor->physics || !target) return 0;
  // At 914.4 from the basket g is 0.5. With the basket at heading 0x1000 and the attack at 0, the
  // reference is 0x0800, and a target at 0x1800 gives 0x1000.
  const float g = std::clamp((Rules_GetDistanceToBasket(actor) - kBlendStart) * kBlendPerUnit, 0.0f, 1.0f);
  const int32_t h = Rules_GetAngleToBasket(actor);
  const int32_t e = Rules_GetAngleToPoint(actor, target);
  const int32_t attack = RCTL::OffenceDirection(actor) >= 0.0f ? 0 : -0x8000;
  // Wrapped to a signed turn before scaling, so that the blend goes the short way; from 0xF000 to
  // 0 it turns by 0x1000 and not back through nearly the full circle.
  const int32_t turn = static_cast<int16_t>(static_cast<uint16_t>(attack - h));
  const int32_t reference = h + static_cast<int32_t>(g * static_cast<float>(turn));
  return static_cast<int16_t>(static_cast<uint16_t>(e - reference));
}

float Rules_GetStandSideSign(const TEAM_GAME_RECORD* team, GAME_ACTOR* actor) {
  constexpr float kCentreRadiusSquared = 3716.1216f;  // 60.96 squared
  constexpr float kFallback[4] = {822.96f, 0.0f, 0.0f, 1.0f};
  // Without a position the team alone decides: -1 for game record 0 and 1 for any other.
  if (!actor || !actor->physics) return team == Player_GetTeamGameRecord(0) ? -1.0f : 1.0f;
  float spot[4];
  int32_t heading = 0;
  if (Player_GetKindStandPosition(actor, spot, &heading) == PLAYER_STAND_NONE)
    for (int32_t k = 0; k < 4; ++k) spot[k] = actor->physics->position[k];
  // Near the centre the sign of z would flip on tiny movements. The replacement spot has z 0,
  // which is not above 0, so such an actor gets -1.
  if (spot[0] * spot[0] + spot[2] * spot[2] < kCentreRadiusSquared)
    for (int32_t k = 0; k < 4; ++k) spot[k] = kFallback[k];
  return spot[2] > 0.0f ? 1.0f : -1.0f;
}

int32_t Rules_IsRouteCheckValid(const RULES_ROUTE_CHECK* route) {
  constexpr int32_t kTurnLimit = 0x4000;
  constexpr float kDistanceSlack = 91.44f;
  // A missing route, or one whose check is off, counts as valid.
  if (!route || !route->check) return 1;
  // The line from the first point to the second may differ from the stored heading by at most a
  // quarter turn.
  if (RCTL::AngleDifference(Rules_HeadingToPoint(route->first, route->second), route->heading) > kTurnLimit) return 0;
  if (route->actor && route->actor->physics) {
    const float* p = route->actor->physics->position;
    const float dx = route->second[0] - p[0], dz = route->second[2] - p[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    // The actor may be up to 91.44 further from the second point than the stored distance: with
    // 500 stored, the route fails beyond 591.44.
    if (d > route->distance + kDistanceSlack) return 0;
  }
  return 1;
}

int32_t Rules_IsPastTime(const float* stored_time) {
  return stored_time && GameTimer_GetRootSeconds() > *stored_time ? 1 : 0;
}

float Rules_ScoreTravelHeading(int32_t facing, int32_t wanted, const ANIM_CLIP* clip, int32_t side, int32_t heading) {
  (void)side;  // the mirrored clip carries its own root
  // The score is an amount of turning, so the largest float ranks a missing clip behind every real
  // one.
  if (!clip) return FLT_MAX;
  ANIM_ROOT_DELTA root{};
  Anim_SampleRootDelta(clip, 0.0f, clip->duration - 1.0f / 6.0f, &root);
  const int32_t along = static_cast<int32_t>(Util_Atan2Angle16(root.dx, root.dz));
  auto wrap = [](int32_t a) { return static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a))); };
  // This is the turn that lines the clip's direction of travel up with the wanted heading; what
  // remains after it and the clip's own rotation is the second part. With facing 0, heading
  // 0x2000, travel along 0x1000, clip rotation 0x1000 and wanted facing 0x3000, both parts are
  // 0x1000 and the score is 8192.
  const int32_t start_turn = wrap(heading - along - facing);
  const int32_t left = wrap(wanted - (facing + start_turn + root.heading));
  return static_cast<float>(std::abs(start_turn) + std::abs(left));
}
