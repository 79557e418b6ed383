// The offence's movement rows around the ball holder: the open-spot run and
// the off-ball cut (move 54), the support of a holding team-mate, the
// spacing spot and the spot beside a team-mate, the step into the
// frontcourt, the wait for a ball handler, the follow of the nearest
// team-mate, the jog near a team-mate and the walk to a point. Each update
// steers with the rules' steering (Rules_SteerActorTo) to the point its
// launcher writes and pops when its aim is reached. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// v(0) the spot, w4 the speed: runs there requesting move 54; pops on
// arrival or once the actor holds the ball.
int32_t Behavior_UpdateOpenSpotMove54(GAME_ACTOR* actor, void* params);
// v(0) the point: cuts there at full speed requesting move 54; pops on
// arrival or once the actor holds the ball.
int32_t Behavior_UpdateSteerMove54(GAME_ACTOR* actor, void* params);
// v(0) the spot in the actor's half: stands while his move is locked, then
// cuts there requesting move 54; pops on arrival, with the ball, or once the
// spot or the ball lies in the other half.
int32_t Behavior_UpdateHoldUntilStateAllows(GAME_ACTOR* actor, void* params);
// v(0) the open spot, w4 the speed: runs there and stands; pops once the
// actor holds the ball.
int32_t Behavior_UpdateSupportTeamHolder(GAME_ACTOR* actor, void* params);
// v(0) the spot (x, z; its fourth word may carry another value): steers
// there and stands; pops once the actor holds the ball.
int32_t Behavior_UpdateStandAtSpot(GAME_ACTOR* actor, void* params);
// w0 set while stepping: from the wrong half steps 152.4 into the half his
// team attacks, then pops; anywhere else pops at once.
int32_t Behavior_UpdateStepToFrontcourt(GAME_ACTOR* actor, void* params);
// Stands until the current ball has an on-court holder, then pops.
int32_t Behavior_UpdateWaitForBallHandler(GAME_ACTOR* actor, void* params);
// w5 the start: follows the nearest team-mate for 5 s, then pops.
int32_t Behavior_UpdateFollowNearestMate(GAME_ACTOR* actor, void* params);
// v(0) the point, w7 the stick magnitude: jogs there, pops on arrival.
int32_t Behavior_UpdateJogNearTeammate(GAME_ACTOR* actor, void* params);
// v(0) the positioning point: runs there and pops, uncovering the row
// below it (the post-up set's sequence).
int32_t Behavior_UpdatePlayOptionPositioning(GAME_ACTOR* actor, void* params);
// w0..w3 the point (kept inside the court), w7 the speed: walks there, pops
// on arrival.
int32_t Behavior_UpdateMoveToPointThenAct(GAME_ACTOR* actor, void* params);
