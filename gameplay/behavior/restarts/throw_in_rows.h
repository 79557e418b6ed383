// The throw-in and restart positioning behaviours: after a change of
// possession (game state 14) the thrower-in walks to his spot on the line
// and faces the court, his marker stands in front of him and moves his
// arms, the others walk to their places; after a made basket (game state 8)
// the thrower-in walks to the baseline spot and may pass at once to a
// team-mate who calls for the ball. Also the walks of the rule modes in
// which only some players may take the ball, and the relaxed walk of the
// substitution and restart code.
//
// Throw-in pending: besides game state 14 the throw-in rows run while the
// restart record's throw-in pending word is set. Arrival comes from
// Rules_SteerActorTo. Main thread only.
#pragma once
#include <cstdint>

struct BEHAVIOR_DESC;
struct BEHAVIOR_ENTRY;
struct GAME_ACTOR;

extern const BEHAVIOR_DESC BEHAVIOR_THROW_IN_SPOT;
extern const BEHAVIOR_DESC BEHAVIOR_THROW_IN_HOLD;
extern const BEHAVIOR_DESC BEHAVIOR_THROW_IN_MARKER;
extern const BEHAVIOR_DESC BEHAVIOR_THROW_IN_PLACE;
extern const BEHAVIOR_DESC BEHAVIOR_TAKE_INBOUND_SPOT;
extern const BEHAVIOR_DESC BEHAVIOR_GO_TO_POINT_RESTRICTED;
extern const BEHAVIOR_DESC BEHAVIOR_CARRY_RESTRICTED_BALL;
extern const BEHAVIOR_DESC BEHAVIOR_WAIT_FOR_RESTRICTED_MATE;
extern const BEHAVIOR_DESC BEHAVIOR_WALK_TO_POINT_RELAXED;

int32_t Behavior_UpdateThrowInSpot(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateThrowInHold(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateThrowInMarker(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateThrowInPlace(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateTakeInboundSpot(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateGoToPointRestricted(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateCarryRestrictedBall(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWaitForRestrictedMate(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkToPointRelaxed(GAME_ACTOR* actor, void* params);

// The distance speed of the throw-in walkers: 0.41 below 152.4 cm, rising
// by 0.49 over the next 1219.2 cm (held to 0.41..0.9), 0.91 beyond 1371.6.
float Behavior_GetThrowInDistanceSpeed(float distance);
// The throw-in time a thrower-in draws once he stands at the line with the
// ball: now + 0.35 + 1.2 u.
float Behavior_DrawThrowTime(float now);
// The next arm change of a marker: now + 1.5 u.
float Behavior_DrawArmChangeTime(float now);
// The made-basket thrower-in on the line: within the margin of the spot
// (100 past a baseline, else 66, 100 with rule bit 5, + 30.48 once on the
// line) and no more than 20 cm toward the court.
float Behavior_GetInboundLineMargin(const float spot[4], int32_t on_line);
int32_t Behavior_IsOnInboundLine(const float actor_position[4], const float spot[4], int32_t on_line);
// 1 when an inbound pass was started.
int32_t Behavior_TryQuickInbound(GAME_ACTOR* thrower_in);
// 1 when the actor runs the take-spot row and has come onto his line.
int32_t Behavior_IsThrowerInOnLine(GAME_ACTOR* actor);
// 1 when the actor runs the take-spot row toward a spot out of bounds, has
// not come onto his line and still stands inside the court.
int32_t Behavior_IsThrowerInWalkingInCourt(GAME_ACTOR* actor);

// Pushes: each clears nothing and writes the words its row names.
BEHAVIOR_ENTRY* Behavior_PushTakeInboundSpot(GAME_ACTOR* actor, const float spot[4], int32_t heading);
BEHAVIOR_ENTRY* Behavior_PushThrowInPlaceAt(GAME_ACTOR* actor, const float place[4], int32_t heading);
BEHAVIOR_ENTRY* Behavior_PushThrowInSpot(GAME_ACTOR* actor, const float spot[4], int32_t heading);
BEHAVIOR_ENTRY* Behavior_PushThrowInMarker(GAME_ACTOR* actor, const float spot[4], int32_t heading);
// The hand-over pushes of a dead ball (the hand-over row is the set-play
// rows' BEHAVIOR_HAND_BALL_OVER): unless the row is on top, it is pushed
// on the holder with the target in word 0; null without a holder or
// target. The second hands the ball to the referee nearest to the holder.
BEHAVIOR_ENTRY* Behavior_PushHandBallOver(GAME_ACTOR* holder, GAME_ACTOR* target);
BEHAVIOR_ENTRY* Behavior_PushHandBallToReferee(GAME_ACTOR* holder);
// The referee nearest to the actor; null without referees.
GAME_ACTOR* Behavior_GetNearestReferee(const GAME_ACTOR* actor);
// 1 while the first referee of the list is free (his hold flag clear); the
// rules keep no referees' lock yet, so it never holds the hand-over back.
int32_t Behavior_IsFirstRefereeFree();

// The idle clips the made-basket thrower-in may play while he waits.
constexpr int32_t BEHAVIOR_INBOUND_IDLE_CLIPS = 14;
extern const uint32_t BEHAVIOR_INBOUND_IDLE_CLIP_NAMES[BEHAVIOR_INBOUND_IDLE_CLIPS];
