// Small ball-module operations on actors: turning and placing them, the
// angle to a point and the speed fraction (the predicted ground position
// is game_ball.h's).
// None keeps state. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Turns the actor by the wanted 16-bit turn held to +-rate (angle units a
// second) x the frame step; returns the turn applied (0 changes nothing).
int32_t Ball_TurnActorBy(GAME_ACTOR* actor, int32_t turn, int32_t rate);
// The same at 200 degrees a second in state category 0x2a, 150 otherwise.
int32_t Ball_TurnActorLimited(int32_t turn, GAME_ACTOR* actor);
// Turns both actors by the angle and swings a about b (b stays put).
void Ball_RotatePair(GAME_ACTOR* a, GAME_ACTOR* b, int32_t angle);
// Signed 16-bit (heading - the direction from -> to); its absolute value
// into out_absolute when given.
int32_t Ball_AngleToPoint(int32_t heading, const float from[4], const float to[4], int32_t* out_absolute);
// The planar speed over the actor's top speed (365.76 cm/s at rating 25 or
// less, 548.64 at 100; rating 26, 25 for actors that are not on-court
// players), at most 1; the direction is the velocity's angle, or the
// facing with fraction 0 when not moving.
void Ball_GetSpeedFraction(const GAME_ACTOR* actor, float* out_fraction, int32_t* out_direction);
