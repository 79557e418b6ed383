// The gaze mode requests of the behaviours, by mode number. The gaze
// controller (gaze_controller.h) takes its modes as records and nothing
// maps the behaviours' numbers onto them, so the request is a named seam
// that forwards to an installed routine; the program installs none, and
// without one nobody turns his head on such a request. Tests install a
// routine; null restores the world without one. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Mode numbers as the behaviours name them.
using TEAMAI_GAZE_MODE_FN = void (*)(GAME_ACTOR* actor, int32_t mode, int32_t argument);
void TeamAI_SetGazeModeService(TEAMAI_GAZE_MODE_FN fn);

void TeamAI_SetGazeMode(GAME_ACTOR* actor, int32_t mode, int32_t argument);
