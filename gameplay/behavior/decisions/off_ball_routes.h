// The curved routes of computer attackers without the ball and the small
// decisions of the transition and loose-ball behaviours. A route is a
// quadratic curve in its team's attack frame (+z toward the basket it
// attacks: a court point (x, z) is (d x, d z), for route kinds 1 and 3 only
// z is turned), kept as a 25-word record at the start of the route
// behaviour's parameter block; the follower moves the record's target
// point P3 along the curve in sixteenths. The route module's words (side
// sign, halving switch, mode word) are the actor core's
// (actors/offence/route_module.h). Draws come from the game generator. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/modules/placement_routines.h"

struct GAME_ACTOR;
struct GAME_BALL;

// The route record (BEHAVIOR_ROUTE_RECORD) is placement_routines.h's.

// The constant route table: per kind three frame points (x, z), and the
// follow-up row of kinds 1 and 3.
struct BEHAVIOR_ROUTE_ROW {
  float points[3][2];
};
extern const BEHAVIOR_ROUTE_ROW BEHAVIOR_ROUTE_TABLE[BEHAVIOR_ROUTE_KINDS];
extern const BEHAVIOR_ROUTE_ROW BEHAVIOR_ROUTE_FOLLOW_UP;

// The actor's court point in his team's frame for the route kind (w 1).
void Behavior_ToRouteFrame(const GAME_ACTOR* actor, int32_t kind, const float court[4], float out[4]);

// Zeroes the points and words, sets the kind, rolls the flag (rating 10
// over (62, 0), (80, 1)) and stamps now + 4; returns the rolled flag.
int32_t Behavior_InitRouteRecord(int32_t kind, GAME_ACTOR* actor, BEHAVIOR_ROUTE_RECORD* record);
// The record's kind row with its x scaled, from the actor's frame point.
void Behavior_StartRouteKind(float x_scale, GAME_ACTOR* actor, BEHAVIOR_ROUTE_RECORD* record);
// The kind row on the ball handler's side (chosen once a game), run
// without the angle test.
void Behavior_StartRouteOnBallSide(BEHAVIOR_ROUTE_RECORD* record, GAME_ACTOR* actor);
// A short curve to the row's first point when it lies within 45 degrees of
// straight ahead (its control point halfway in z), else the row's second
// leg; the halving rule after.
void Behavior_StartRouteTowardRow(const BEHAVIOR_ROUTE_ROW* row, BEHAVIOR_ROUTE_RECORD* record, GAME_ACTOR* actor,
                                  const float start[4]);
void Behavior_StartRouteFromRow(const BEHAVIOR_ROUTE_ROW* row, const float start[4], BEHAVIOR_ROUTE_RECORD* record,
                                GAME_ACTOR* actor, int32_t mirror);
// The cut's stages: the first leg, the row's leg, then the follow-up row
// for kinds 1 (mirrored) and 3.
void Behavior_StepCutRoute(BEHAVIOR_ROUTE_RECORD* record, GAME_ACTOR* actor, int32_t kind);
// Moves P3 along the curve while the runner is near it or off its line;
// 1 once the curve is used up.
int32_t Behavior_AdvanceRouteTarget(BEHAVIOR_ROUTE_RECORD* record, const float frame_point[4], GAME_ACTOR* actor);
// The runner's stick magnitude and sprint button by the route's stage and
// kind, the ball handler and the near-basket mark.
void Behavior_SetRouteRunControl(GAME_ACTOR* actor, BEHAVIOR_ROUTE_RECORD* record, int32_t kind,
                                 const float target[4]);

GAME_ACTOR* Behavior_FindOpponentNearestBasket(const GAME_ACTOR* actor);
int32_t Behavior_IsBallDroppingNearAssignment(const GAME_ACTOR* actor);
int32_t Behavior_MayRunToBasket(const GAME_ACTOR* actor);
int32_t Behavior_ShouldComeBackToHolder(const GAME_ACTOR* actor);
GAME_ACTOR* Behavior_FindDefenderAhead(const GAME_ACTOR* actor, float range_squared);
// 1 when the screen of the block (words 0 and 2 its spot, 4 its play
// situation word, 6 its start time, 7 its mark) ends: the holder heading
// past or onto the screener, a team-mate posting at the spot, or its time
// up in team mode 6.
int32_t Behavior_ShouldEndScreen(GAME_ACTOR* actor, const void* screen_block);
// With the ball's chase bit: a defender during the first seconds of the
// game state (by the distance), the restart actor at once, the designated
// player or the recorded shooter staying near his assignment, any other
// attacker when no opponent is nearer the point than the distance.
int32_t Behavior_MayChaseLooseBall(const GAME_BALL* ball, GAME_ACTOR* actor, const float point[4], float distance);
// The attacker's half of that test, without the chase bit: the restart
// actor at once, the designated player or the recorded shooter of a ball
// with the chase bit staying near his assignment, any other attacker when
// no opponent is nearer the point than the distance.
int32_t Behavior_MayAttackerChaseLooseBall(const GAME_BALL* ball, GAME_ACTOR* actor, const float point[4],
                                           float distance);
int32_t Behavior_IsDoubleTeamed(const GAME_ACTOR* actor);
GAME_ACTOR* Behavior_GetDefenderOf(const GAME_ACTOR* actor, const GAME_ACTOR* other);
int32_t Behavior_IsFarFromAssignedOpponent(const GAME_ACTOR* actor);
