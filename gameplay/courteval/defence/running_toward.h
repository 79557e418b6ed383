// Court evaluation's tests of a player running toward or facing a point:
// his planar speed and the angle between his velocity, or his heading, and
// the direction to the point. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 when the actor moves at least min_speed (cm/s) with a velocity heading
// within `angle` (16-bit) of the heading to the point; 0 otherwise.
int32_t CourtEval_IsRunningToward(const GAME_ACTOR* actor, const float point[4], int32_t angle, float min_speed);
// 1 when the actor's heading lies within the limit (16-bit angle units) of
// the planar direction to the point; 0 for an actor without records.
int32_t CourtEval_IsFacingPoint(const GAME_ACTOR* actor, const float point[4], int32_t limit);
