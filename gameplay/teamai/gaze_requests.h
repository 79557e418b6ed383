// The gaze mode requests of the behaviours. The gaze controller of the team
// AI (its mode table and per-actor records) is not built, so the request is
// a named seam that forwards to an installed routine; without one nobody
// turns his head. Tests install a routine; null restores the world without
// a gaze controller. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Mode numbers as the behaviours name them.
using TEAMAI_GAZE_MODE_FN = void (*)(GAME_ACTOR* actor, int32_t mode, int32_t argument);
void TeamAI_SetGazeModeService(TEAMAI_GAZE_MODE_FN fn);

void TeamAI_SetGazeMode(GAME_ACTOR* actor, int32_t mode, int32_t argument);
