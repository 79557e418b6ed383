// The rules' court geometry and steering as the offence behaviours use
// them: points in bounds, in the lane or beyond the three-point line of the
// attacked basket (the offence's), the point of a court zone, and steering
// an actor's stick toward a point. The court is 1524 x 2865.12 with the
// baskets at z = +-1274.445; the lane is 487.68 wide and reaches 579.12
// from the baseline; the three-point line is 723.9 from the basket and
// 670.56 from the centre line in the corners (past depth 1005.84). No court zone has a point
// yet. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/collision/actor_steering.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr float RULES_COURT_HALF_WIDTH = 762.0f;
constexpr float RULES_COURT_HALF_LENGTH = 1432.56f;

// 1 when the point lies strictly inside the court lines moved out by the
// margin (a negative margin shrinks the court); 0 for no point.
int32_t Rules_IsPointInBounds(const float point[4], float margin);
// 1 when the point lies in bounds and in the lane of the attacked basket,
// both grown by the margin.
int32_t Rules_IsPointInLane(const float point[4], float margin);
// 1 when the point lies in the lane of the basket at the end z = direction
// (+1 or -1) grown by the margin; the court lines are not tested.
int32_t Rules_IsPointInLaneFor(const float point[4], float direction, float margin);
// 1 when the point lies outside the three-point line grown by the margin:
// deeper than 1005.84 toward the attacked basket the corner lines at
// |x| = 670.56 apply, nearer the arc; a point on the line is not beyond.
int32_t Rules_IsPointBeyondArc(const float point[4], float margin);
// The point's distance outside that line (negative inside) at the
// offence's end: past the split depth |x| less the corner line's, nearer
// the distance from the basket less the arc's radius.
float Rules_GetDistanceBeyondArc(const float point[4]);
// The planar (x, z) distance from p to the line through a and b; to a when
// a and b coincide.
float Rules_GetDistanceToLine(const float p[4], const float a[4], const float b[4]);
// The point of a court zone: 1, or 0 and centre court for a zone without one.
int32_t Rules_ZoneToPoint(float out[4], int32_t zone);
// The squared planar distance from the actor to the basket at z = side x
// its team's attack direction x 1274.445 (side +1 the basket it attacks,
// -1 the one it defends); 15240 x 15240 for an actor whose flag word has
// bit 0 or 1, and for one without a team, court side or physics record.
float Rules_GetBasketDistanceSquared(const GAME_ACTOR* actor, int32_t side);
// The heading from the actor to the basket the offence attacks (the one
// its own team attacks while no team has the ball); 0 without a physics
// record.
int32_t Rules_GetAngleToBasket(const GAME_ACTOR* actor);
// The heading from the actor to the basket its own team attacks (direction
// 1 without a team or court side); 0 without a physics record.
int32_t Rules_GetAngleToOwnBasket(const GAME_ACTOR* actor);
// At the other actor, the angle between the way to the offence's basket and
// the way to the actor (16-bit, 0..0x8000); 0x8000 when either is missing.
int32_t Rules_GetAngleOffBasketLine(const GAME_ACTOR* actor, const GAME_ACTOR* other);
// 1 when that angle is at most the limit.
int32_t Rules_IsWithinBasketLineAngle(const GAME_ACTOR* actor, const GAME_ACTOR* other, int32_t limit);
// The heading from the actor to the point (planar); 0 without a physics
// record or a point.
int32_t Rules_GetAngleToPoint(const GAME_ACTOR* actor, const float point[4]);
// The planar heading from one court point to another; 0 for a missing one.
int32_t Rules_HeadingToPoint(const float from[4], const float to[4]);
// Rules_IsPointInBounds on the actor's position; 0 without a physics record.
int32_t Rules_IsActorInBounds(const GAME_ACTOR* actor, float margin);
// Moves the point inside the court by the margin (x and z clamped).
void Rules_KeepInsideCourt(float point[4], float margin);

// 3 when the actor stands within the tolerance of the point (planar; a
// tolerance of 0 or less is 45.72), or in live play within the tolerance +
// 53.34 while planted: the stick magnitude is released. Otherwise 0: the
// speed is capped by the locomotion band of 0.4 within 91.44 and of 0.625
// within 182.88, the heading is straight at the point in mode 0 and bent
// around the other players in modes 1 to 3 (Rules_ComputeSteerControl), and
// buttons 3, 5 and 9 are released.
constexpr float RULES_STEER_DEFAULT_TOLERANCE = 45.72f;
constexpr int32_t RULES_STEER_ARRIVED = 3;
int32_t Rules_SteerActorTo(GAME_ACTOR* actor, const float point[4], float speed, float tolerance, int32_t mode = 1);
// The direct heading from the actor to the point and the magnitude, with
// no obstacle avoided.
void Rules_SteerRaw(const GAME_ACTOR* actor, const GAME_ACTOR* other, const float point[4], float magnitude,
                    int32_t flag, int32_t kind, ACTOR_STEER_OUTPUT* out);
// The rules' end of a pass that waited too long for its receiver; there is
// no pending pass to end yet.
void Rules_CancelPassWait(GAME_ACTOR* actor);

// 1 when the actor stands beyond the three-point line: all four foot points
// of its pose, or its position without a pose.
int32_t Rules_IsActorBeyondArc(const GAME_ACTOR* actor);
// 1 when a foot point of the pose at most 5.08 high stands on the offence's
// back half; 0 without a pose.
int32_t Rules_IsActorTouchingBackcourt(const GAME_ACTOR* actor);

// The court spot table: 21 spots in a team's attack frame (x, 0, z, 1;
// spot 0 the centre, meaning no spot); index outside 0..20 gives spot 0.
constexpr int32_t RULES_COURT_SPOTS = 21;
void Rules_GetCourtSpot(int32_t index, float out[4]);
// The spot of the mask nearest the point (planar) in the team's attack
// frame; 0 when the mask names none of 0..20. Ties go to the lower spot.
int32_t Rules_FindNearestSpot(const TEAM_GAME_RECORD* team, const float point[4], uint32_t mask);
// Rules_IsPointInLane on the actor's position: the lane of the basket the
// offence attacks, whichever team the actor plays for, so an attacker and
// his defender stand in the same lane. 0 without a position.
int32_t Rules_IsActorInLane(const GAME_ACTOR* actor, float margin);
// 1 when the actor stands outside the court rectangle (762 x 1432.56)
// grown by the margin on both axes.
int32_t Rules_IsOutOfCourtBy(const GAME_ACTOR* actor, float margin);

// The three-point line, the lane and the free-throw line of the basket at
// z = d x 1274.445 (d the attack direction, +1 or -1).
// The signed distance beyond the line: |x| - 670.56 deeper than 1005.84,
// else the distance to the basket - 723.9; 0 for no point.
float Rules_GetThreePointLineDistance(const float point[4], float direction);
// The same for the offence's basket.
float Rules_GetOffenceThreePointLineDistance(const float point[4]);
// 1 when some foot of the actor is beyond the arc and some is not.
int32_t Rules_IsActorOnThreePointLine(const GAME_ACTOR* actor);
// 1 when no foot is deeper than the free-throw line (853.44) toward the
// basket the actor's own team attacks (+z without a team).
int32_t Rules_IsActorBehindFreeThrowLine(const GAME_ACTOR* actor);
// 1 when every foot has x x side >= 243.84 (outside that lane line).
int32_t Rules_IsActorOutsideLaneSide(const GAME_ACTOR* actor, int32_t side);
// 1 when the depth is greater than the actor's depth toward the offence's
// basket.
int32_t Rules_IsActorShortOfDepth(const GAME_ACTOR* actor, float depth);
// (0, 0, d x 1274.445) - position with y 0, d the given team's attack
// direction (+1 without one); zeros without a physics record.
void Rules_GetVectorToTeamBasket(const GAME_ACTOR* actor, const TEAM_GAME_RECORD* team, float out[4]);
// The heading from the offence's basket to the actor; 0 without a physics
// record.
int32_t Rules_GetAngleFromBasket(const GAME_ACTOR* actor);
// 1 when the heading from the actor to the other is less than the limit
// away from the given heading.
int32_t Rules_IsAngleToActorWithin(const GAME_ACTOR* actor, const GAME_ACTOR* other, int32_t heading, int32_t limit);
// 0 when the third actor is the actor or the other; else 1 when the
// actor's facing is more than a quarter turn from both its heading to the
// offence's basket and the attack heading (0 for +z, 0x8000 for -z).
int32_t Rules_IsFacingAwayFromAttack(const GAME_ACTOR* actor, const GAME_ACTOR* other, const GAME_ACTOR* third);
// The heading from the actor to the target minus a reference heading
// (signed 16-bit): the heading to the offence's basket within 762 of it,
// the attack heading beyond 1066.8, blended linearly between.
int32_t Rules_GetBlendedAimAngle(const float target[4], const GAME_ACTOR* actor);

// The side of the court a team or player stands on: with an actor, the z
// of his stand spot for his kind (his position without one; a spot within
// 60.96 of centre court gives way to (822.96, 0, 0), the actor keeping no
// reference point of his own): +1 when positive, else -1. Without an actor
// -1 for the first team record, +1 for any other.
float Rules_GetStandSideSign(const TEAM_GAME_RECORD* team, GAME_ACTOR* actor);

// A route's check: the actor bound for the segment's second point, the
// heading of the segment and the distance to its end when it was set.
struct RULES_ROUTE_CHECK {
  int32_t check;  // 0: nothing to check
  const GAME_ACTOR* actor;
  float first[4];
  float second[4];
  int32_t heading;  // 16-bit
  float distance;
};
// 1 without a check; else 0 when the segment's heading has turned more
// than a quarter turn from the recorded one or the actor is more than 91.44
// further from the second point than recorded; else 1.
int32_t Rules_IsRouteCheckValid(const RULES_ROUTE_CHECK* route);

// 1 when the gameplay time is past the stored time.
int32_t Rules_IsPastTime(const float* stored_time);

struct ANIM_CLIP;
// How well a travel clip started from the facing brings the actor to the
// target at the wanted facing: the turn its start takes to lay its root
// travel (over its length less 1/6 s) on the heading to the target, plus
// the turn still wanted once it has played, both in 16-bit angle units;
// lower is better, 0 for a clip that needs no turn. Side -1 plays the
// mirrored clip, which the caller passes. The largest float for no clip.
float Rules_ScoreTravelHeading(int32_t facing, int32_t wanted, const ANIM_CLIP* clip, int32_t side, int32_t heading);
