// The small read-only questions gameplay, presentation and statistics ask
// about players: where a player is and whether a point lies on the court
// or in his facing arc, which records belong to a player, which on-court
// player fills a court slot, and a few scalar helpers. None allocates or
// fails: a lookup that finds nothing gives null, and an actor without a
// physics record stands at the origin. Main thread only.
#pragma once
#include <cstdint>

struct ACTOR_ATTACHMENT;
struct GAME_ACTOR;
struct ACTOR_PHYSICS;
struct PLAYERDATA;
struct TEAMDATA;
struct TEAM_GAME_RECORD;
struct PLAYER_GAME_STATE;
struct BoxScoreBlock;

constexpr float PLAYER_COURT_HALF_WIDTH = 762.0f;
constexpr float PLAYER_COURT_HALF_LENGTH = 1432.56f;

// ------------------------------------------------- court and geometry

// 1 when the point lies inside the court (half extents 762 x 1432.56) by
// the margin: the smallest of its four distances to the lines, each grown
// by the margin, is not negative (a point on a line is inside; a negative
// margin shrinks the court). A NaN coordinate is outside.
int32_t Player_IsInsideCourt(const float point[4], float margin);
int32_t Player_IsActorInsideCourt(const GAME_ACTOR* actor);
int32_t Player_IsActorInsideCourtBy(const GAME_ACTOR* actor, float margin);
// 1 when the 16-bit difference of the actor's facing and the direction to
// the point is below half the arc (integer halving): an arc of 0 never holds.
int32_t Player_IsPointInFacingArc(const GAME_ACTOR* actor, const float point[4], int32_t arc);
// 1 when the 16-bit difference of the actor's facing and the direction to
// the point is at most the angle.
int32_t Player_FacesWithin(const GAME_ACTOR* actor, const float point[4], int32_t angle);
// Whether the actor's way to the target passes clear of the other actor: 0
// when the actor is more than 121.92 cm farther from the other than the
// target is; otherwise 1 when, seen from the other, the directions to the
// target and to the actor differ by at most the angle, else 0. Planar.
int32_t Player_IsSpotClearOf(const GAME_ACTOR* actor, const GAME_ACTOR* other, const float target[4], int32_t angle);
// Moves a stand spot sideways out of the reach of the court-side obstacles:
// toward the centre line by the actor's body radius (plus 60.96 when the
// mode is 0) and a further 45.72 cm; 1. (A spot inside a court-side
// obstacle would leave it by the obstacle's own exit, but the containment
// and exit tests that asks of the collision shapes are not among their
// operations, so no obstacle is consulted.)
int32_t Behavior_AdjustStandSpot(const GAME_ACTOR* actor, float point[4], int32_t mode);
// The falling root t of (c / 2) t² + a t + b / 30.48 = 0 (b in cm); 0 when
// there is none.
float Player_SolveBallisticTime(float a, float b, float c);

// ------------------------------------------------- small math

// ya at x <= a, yc at x >= c, linear in 1 / x between.
float Player_InterpolateInverse(float a, float ya, float c, float yc, float x);
int32_t Player_AngleOfVector(float x, float z);
int32_t Player_Sign(float v);
int32_t Player_GetMaxRating();

// ------------------------------------------------- actor accessors

// Copies the four-float position; the physics record (null without one,
// when out is the origin).
ACTOR_PHYSICS* Player_GetPosition(const GAME_ACTOR* actor, float out[4]);
// The same with y 0.
ACTOR_PHYSICS* Player_GetFloorPosition(const GAME_ACTOR* actor, float out[4]);
float Player_GetX(const GAME_ACTOR* actor);
float Player_GetZ(const GAME_ACTOR* actor);
// The first node of kind 4 (a carried object) in the actor's attached-node
// list, null when none.
ACTOR_ATTACHMENT* Player_FindAttachedNode(const GAME_ACTOR* actor);
// The attack-direction word of the team's court side; 1 without a team or side.
int32_t Player_GetAttackDirection(const GAME_ACTOR* actor);
// Bit 0 (move lock) of the animation state's flags; 0 without a state.
int32_t Player_IsMoveLocked(const GAME_ACTOR* actor);
// Players: the next team-mate, after the last the team's first player;
// bench actors: the next on the bench; others null.
GAME_ACTOR* Player_GetNextInOrder(const GAME_ACTOR* actor);
// The player of kinds 1 and 2, else null.
PLAYERDATA* Player_GetMatchPlayerOf(const GAME_ACTOR* actor);
// The height (cm) of the actor's player; 0 without one.
float Player_GetHeight(const GAME_ACTOR* actor);
// The rating-modifier float of the actor's per-game state; 0 without one.
float Player_GetRatingModifierValue(const GAME_ACTOR* actor);
// The actor the player's state names when it is an on-court actor.
GAME_ACTOR* Player_GetOnCourtActorOf(const PLAYERDATA* player);
// The box-score block at the head of the rules record of the player's
// state; null for a player without per-game state.
BoxScoreBlock* Player_GetGameStats(const PLAYERDATA* player);
// The upper-cased CRC-32 of the display name (given and family name joined
// by one space, in the row's name order); 0 for null.
uint32_t Player_GetNameHash(const PLAYERDATA* player);

// ------------------------------------------------- team lookups

// The on-court player of the team's list with that court slot.
GAME_ACTOR* Player_FindBySlot(const TEAM_GAME_RECORD* team, int32_t slot);
GAME_ACTOR* Player_FindByMatchPlayer(const TEAM_GAME_RECORD* team, const PLAYERDATA* player);
PLAYERDATA* Player_GetHomeMatchPlayerBySlot(int32_t slot);
PLAYERDATA* Player_GetAwayMatchPlayerBySlot(int32_t slot);
// The in-match team copy of the record's side.
TEAMDATA* Player_GetGameTeamData(const TEAM_GAME_RECORD* team);
// Home for 0, away for any other flag.
TEAM_GAME_RECORD* Player_GetTeamRecord(int32_t side_flag);
// Away when the state's player has a side bit (0xc00 of word 29), else home.
TEAM_GAME_RECORD* Player_GetTeamRecordOfPlayer(const PLAYER_GAME_STATE* state);
