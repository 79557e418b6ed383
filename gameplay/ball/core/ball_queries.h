// Small ball-module operations on actors: turning and placing them, the
// angle to a point and the speed fraction (the predicted ground position
// is game_ball.h's).
// None keeps state. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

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

// The team's player nearest the point who may take the current ball: its
// bit in the player's move mask, no ball held, actor flag bits 0-1 clear,
// not holding on in a state of category 0x34 or 0x2f, and not under the
// move lock unless in category 0x34, 0x2f or 0x26 or flag word B's bit 0
// lets it; the ball's latest shooter only once 0.16 s into its state. A
// strictly nearer player replaces the choice; null and +infinity when none.
GAME_ACTOR* Ball_FindNearestTaker(const TEAM_GAME_RECORD* team, float* out_distance, const float point[4]);
// Places the actor at (x, its height, z) (teleport mark, Actor_MoveBy): 1;
// 0 for none or while an
// animation holds its body.
int32_t Ball_PlaceActorAt(GAME_ACTOR* actor, float x, float z);
// Whether the current ball's holder may be helped to a shot from where it
// stands: 1 when the offence has no user player; 0 in the local second
// variant or without an on-court holder; 1 for a computer-controlled holder
// or one with assist flags; 0 beyond court slot 2; else 1 unless the holder
// is more than 670.56 cm into its attack half.
int32_t Ball_HolderInShootingRange();
// 1 when no player of the opposing team is nearer the actor than the
// squared planar distance (one exactly on it is outside); 0 for none.
int32_t Ball_IsOpen(const GAME_ACTOR* actor, float radius_sq);
