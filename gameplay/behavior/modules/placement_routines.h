// The placement routines of the behaviour modules that the steering,
// line-up and restart code call: the repulsion terms of a direction fan, the
// openness of a passing or driving lane, the spots of the steering
// behaviour's slots, the referees' spots, the jump-ball line-up, the side
// and grid spots, the rim spot, the arc and centre-line holds, the line-up
// across the court, the route end spots and a few small geometric tests.
//
// Positions are planar (x, z; heights 0) in centimetres from centre court;
// d is the offence's attack direction where a routine says so. Routines
// write only their outputs (and, where said, the caller's record). Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct BEHAVIOR_DIRECTION_FAN;

// ------------------------------------------------------------------ fan

// The repulsion of every other active actor of the all-actor list whose
// class the fan's class word lets repel (and, for an on-court player, whose
// pool bit is in the player mask), within min(start-to-target, 609.6) of
// the fan's start: values and scores of the indexes in use; the team-mate
// term (class bit 0x800) only for an actor without the ball.
void Behavior_AddRepulsion(BEHAVIOR_DIRECTION_FAN* fan, const GAME_ACTOR* actor);
// The four court walls' repulsion on the scores; the ball holder's back
// wall moves to the half line while the backcourt word is 0.
void Behavior_AddWallRepulsion(const GAME_ACTOR* actor, BEHAVIOR_DIRECTION_FAN* fan);
// 1 when both have the same team record and both are of kinds 1, 2, 4 or 5.
int32_t Behavior_AreTeamMates(const GAME_ACTOR* actor, const GAME_ACTOR* other);

// The openness of the lane from p to q against the defenders: 1.0 with no
// defender ahead of p, lower for every defender near the lane (below 0 with
// two hard on it).
float Behavior_GetPassValue(const GAME_ACTOR* const* defenders, int32_t count, const float p[4], const float q[4]);

// --------------------------------------------------------------- spots

// The steering behaviour's slot block: words 0-3 the spot written, word 4
// the reference actor (its handle, 0 none), word 5 the slot, word 6 the
// side sign (+1.0 or -1.0, renewed with a 152.4 hysteresis).
struct BEHAVIOR_STEER_SLOT_BLOCK {
  float spot[4];
  uint32_t reference;
  int32_t slot;
  float side;
};
static_assert(sizeof(BEHAVIOR_STEER_SLOT_BLOCK) == 28, "words 0..6");
void Behavior_GetSteerSlotSpot(BEHAVIOR_STEER_SLOT_BLOCK* block);
// The spot of a referee of role 1, 2 or 3 (the kind index); (0, 0, 0, 1)
// for any other role.
void Behavior_GetRefereeSpot(const GAME_ACTOR* referee, float out[4]);

// The jump-ball offset tables: planar offsets (x, z) from the restart point
// by slot index 0..4 (4 the jumper) and f (0 at the centre line, 1 when
// the restart point's |z| is above 30.48). Table A for a team attacking
// toward +z (and an actor without a team record), B toward -z.
extern const float BEHAVIOR_JUMP_OFFSETS_A[5][2][2];
extern const float BEHAVIOR_JUMP_OFFSETS_B[5][2][2];
// The scaled offset (x, 0, z, 0): 1, or 0 with out untouched for a slot
// index outside 0..4. The jumpers' offsets are scaled by their model scale.
int32_t Behavior_GetJumpBallOffset(const GAME_ACTOR* actor, float out[4], int32_t slot_index);
void Behavior_GetJumpBallLineUpSpot(const GAME_ACTOR* actor, float out[4]);
int32_t Behavior_TestJumpBallSide(const GAME_ACTOR* actor);
// The tip-off placement of an on-court player (either pass): put on his
// jump-ball line-up spot by the placement step, facing the restart point.
// Others are left where they stand.
void Behavior_PlaceForTipOff(GAME_ACTOR* actor, int32_t pass);
// The spot beside the side line level with the actor.
void Behavior_GetSideSpot(const GAME_ACTOR* actor, float out[4]);
// A 5 x 5 grid around the origin (grid set), else eight places across the
// court in rows toward the attacked basket.
void Behavior_GetGridSpot(int32_t index, const float origin[4], float out[4], int32_t grid);
void Behavior_GetRimSpot(const GAME_ACTOR* actor, float out[4]);
// On the offence's half a point within 723.9 of the attacked basket moves
// out to 784.86 along the same direction.
void Behavior_PushOutOfArc(float point[4]);
// The actor's x held to +-670.56 and at least 152.4 (365.76 in play types 4
// and 5) on the side of the line-up record's second point.
float Behavior_ClampX(const GAME_ACTOR* actor);
// The line-up record's second point's x, whose sign picks the half.
void Behavior_SetLineUpSideX(float x);
// A place across the court at the centre line, by the actor's rank in x
// among the on-court players (not the inbounder), with random offsets.
void Behavior_GetLineUpSpot(const GAME_ACTOR* actor, float out[4]);

// --------------------------------------------------------------- routes

constexpr int32_t BEHAVIOR_ROUTE_KINDS = 6;
// One spot per route kind, in a team's attack frame (x, z).
extern const float BEHAVIOR_ROUTE_END_SPOTS[BEHAVIOR_ROUTE_KINDS][2];
// The 25-word route record at the start of a route behaviour's parameter
// block (off_ball_routes.h runs it): the curve's start, control and end
// points and the target point P3 in the attack frame, the stage and the
// step in sixteenths.
struct BEHAVIOR_ROUTE_RECORD {
  float p0[4];  // start of the current curve (frame, w 1)
  float p1[4];  // control point
  float p2[4];  // end point
  float p3[4];  // the target the behaviour steers to
  int32_t stage;  // 0 first leg, 1 second leg, 2 finished
  int32_t step;   // 0..16
  int32_t done;   // 1: a follow-up was added, or the route runs straight
  int32_t kind;   // 0..5
  float stamp;    // now + 4 at initialisation
  int32_t near_basket;  // came within 213.36 of the attacked basket
  int32_t rolled;
  int32_t word23;
  int32_t walk;  // the behaviour makes the runner walk
};
static_assert(sizeof(BEHAVIOR_ROUTE_RECORD) == 25 * 4, "words 0..24");
void Behavior_RouteFramePointToCourt(const float point[4], int32_t kind, int32_t direction, float out[4]);
// done 2, the target P3 the kind's end spot (the kind held to 0..5), walk 0.
void Behavior_HeadForRouteEndSpot(BEHAVIOR_ROUTE_RECORD* route);

// ---------------------------------------------------------------- tests

// The pass lane test: the actor between the ball and the other actor
// (short of it by 91.44) within the distance of that line.
int32_t Behavior_IsNearSegment(const GAME_ACTOR* actor, const GAME_ACTOR* other, float distance);
// 1 when the facing is within 2730 (15 degrees) of the angle.
int32_t Behavior_IsFacingWithin(const GAME_ACTOR* actor, int32_t angle);
// The ball point of the actor's clip at its time, scaled by the model scale
// and turned by the facing (x, y, z, 0); 0 without a clip.
void Behavior_GetHandOffset(const GAME_ACTOR* actor, float out[4]);
// Sorting comparators by |z|: negative, 0 or positive.
int32_t Behavior_CompareAbsZ(const GAME_ACTOR* a, const GAME_ACTOR* b);
int32_t Behavior_CompareAbsZRows(const float a[4], const float b[4]);
