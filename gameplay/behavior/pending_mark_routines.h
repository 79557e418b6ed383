// The marking routines the guard movement calls whose own module (the
// defensive marking routines) is still on its way: the answers of a world
// without those routines. Removed when that module lands.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The six base guard distances.
void Behavior_FillMarkDistances(const void* block, const GAME_ACTOR* actor, int32_t flag, float out[6]);
// 1: no scale.
float Behavior_GetMarkDistanceScale(const GAME_ACTOR* actor, const float target[4], int32_t hurry);
float Behavior_GetLaneMarkFactor(const GAME_ACTOR* actor, const GAME_ACTOR* other, int32_t wide);
// D[5].
float Behavior_GetFarMarkDistance(const GAME_ACTOR* actor, const float distances[6]);
// Leaves the target.
void Behavior_StandGroundAgainstHolder(const GAME_ACTOR* marked, float target[4], const GAME_ACTOR* actor,
                                       float last_distance);
// 0: no post stick written.
int32_t Behavior_SetPostStateStick(GAME_ACTOR* actor);
// 0: no charge course.
int32_t Behavior_IsChargeCourse(const GAME_ACTOR* handler, const GAME_ACTOR* defender, int32_t flag);
// The box-out partners are not assigned: nobody is picked up.
void Behavior_AssignTransitionMarks();
GAME_ACTOR* Behavior_GetTransitionMark(int32_t court_slot);
void Behavior_RemoveTransitionMark(const GAME_ACTOR* actor);
// 0: no rebound jump.
int32_t Behavior_MayGoUpForBall(GAME_ACTOR* actor);
