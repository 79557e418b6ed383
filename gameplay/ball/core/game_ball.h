// The ball records as gameplay reads them: each free (no holder) and at
// rest at centre court until game code hands it to an actor; its kinematic
// state (ball_physics.h) comes with the game start's physics reset. Before the first game start the current ball is
// the first static record; the game start's allocation of the match's
// balls (ball_game_order.h) makes the list head current. Holding the ball
// is an attachment of kind 1 in the holder's attachment list, kept in step
// with the holder word. The record (GAME_BALL) is declared in
// gameplay/actors/game_ball_types.h. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"

GAME_BALL* Ball_GetCurrentBall();
// The current ball's last holder; null without a ball or a holder yet.
GAME_ACTOR* Ball_GetLastHolder();
// The ball becomes the current ball when it is one of the list's; else
// nothing changes.
void Ball_SetCurrentBall(GAME_BALL* ball);
// Moves the ball's attachment to the actor (null frees the ball); the old
// holder becomes the last holder and the gameplay time the catch time and
// the take time; the rebound prediction is cleared (kind 0, no catch-height
// time).
void Ball_SetHolder(GAME_BALL* ball, GAME_ACTOR* actor);
// The release into a state the caller chooses: the holder becomes the
// shooter (the last thrower) and the last holder; a player holder letting
// go into state 4 ends the shot first (Rules_OnShotEnded); into state 8 the
// ball leaves at 609.6 cm/s at most, its direction kept. The ball leaves
// the holder's list, names no pass target, flags 0x6000000 clear, and the
// former holder's control state is reset. Every release stamps the release
// state and time (and the state's start) and zeroes the held-move tracker;
// a free ball changes only those.
constexpr float BALL_RELEASE_SPEED_LIMIT = 609.6f;
void Ball_ReleaseFromHolder(GAME_BALL* ball, int32_t state);
// The current ball loose at the point (cm, w 1) with its model-space copy
// refreshed; a held ball leaves its holder first (state 7), except in the
// local-variant mode. Nothing without a current ball or a point.
void Ball_PlaceLooseAt(const float point[4]);
constexpr uint32_t BALL_FLAG_ATTACH_CLEARED = 0x6000000u;
// The ball leaves its holder (state 7), then the actor holds it (state 1),
// flags 0x6000000 cleared and the state time stamped. Nothing for a null
// ball; a null actor leaves the ball loose.
void Ball_AttachToActor(GAME_BALL* ball, GAME_ACTOR* actor);
// Frees the current ball and clears it to its start state; it keeps its
// number and its place in the ball list.
void Ball_ResetCurrentBall();
// 1 when the ball is dead (state 9) or its shot has been decided: the
// shot state hands over to the shot-over state (4) once the flight is
// resolved, so that state is the resolved shot. 0 for a null ball.
int32_t Ball_IsShotOver(const GAME_BALL* ball);
// Clears the ball's velocities and spins.
void Ball_StopMotion(GAME_BALL* ball);
// The ball module's drawing scale: 0.95 from the ball set-up on.
float Ball_GetScale();
// The ball's side tracking; with no possession rules reading it yet the
// ball keeps no side record.
void Ball_UpdateSideTracking(GAME_BALL* ball);
// 1 when the actor's attachment list holds a ball.
int32_t Actor_IsHoldingBall(const GAME_ACTOR* actor);
// The actor's planar velocity (x and z of its physics record, y and w 0)
// into out, and its length; 0 and a null vector without a physics record.
float Ball_GetActorPhysicsTarget(float out[4], const GAME_ACTOR* actor);
// The actor's position moved ahead by its velocity x min(time, 1), height 0;
// the origin without a physics record.
void Ball_PredictGroundPosition(float out[4], const GAME_ACTOR* actor, float time);
// The gameplay time the ball's holder took it (0 after the reset); 0 for null.
float Ball_GetCaughtTime(const GAME_BALL* ball);
// The ball code's screen query: for a state of category 0x23 the state's
// set word, for the screen descriptor its record's test. No screen state
// keeps a set word or a record yet, so 0.
int32_t Ball_GetScreenState(const GAME_ACTOR* actor);
