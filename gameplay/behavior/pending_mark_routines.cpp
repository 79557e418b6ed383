#include "gameplay/behavior/pending_mark_routines.h"

void Behavior_FillMarkDistances(const void*, const GAME_ACTOR*, int32_t, float out[6]) {
  static constexpr float kBase[6] = {22.86f, 27.432f, 32.004f, 60.96f, 91.44f, 274.32f};
  if (out)
    for (int32_t i = 0; i < 6; ++i) out[i] = kBase[i];
}
float Behavior_GetMarkDistanceScale(const GAME_ACTOR*, const float*, int32_t) { return 1.0f; }
float Behavior_GetLaneMarkFactor(const GAME_ACTOR*, const GAME_ACTOR*, int32_t) { return 1.0f; }
float Behavior_GetFarMarkDistance(const GAME_ACTOR*, const float distances[6]) {
  return distances ? distances[5] : 0.0f;
}
void Behavior_StandGroundAgainstHolder(const GAME_ACTOR*, float*, const GAME_ACTOR*, float) {}
int32_t Behavior_SetPostStateStick(GAME_ACTOR*) { return 0; }
int32_t Behavior_IsChargeCourse(const GAME_ACTOR*, const GAME_ACTOR*, int32_t) { return 0; }
void Behavior_AssignTransitionMarks() {}
GAME_ACTOR* Behavior_GetTransitionMark(int32_t) { return nullptr; }
void Behavior_RemoveTransitionMark(const GAME_ACTOR*) {}
int32_t Behavior_MayGoUpForBall(GAME_ACTOR*) { return 0; }
