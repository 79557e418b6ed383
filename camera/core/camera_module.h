// The camera module's start-up (nothing to set up) and the gameplay
// camera queries.
#pragma once
#include <cstdint>

void Camera_InitModule();
// 1 when the camera system is on, no arena scene camera owns the view, no
// pregame teaser runs, and the current camera follows the gameplay camera:
// focus source 2, position source 3, lens source 3.
int32_t Camera_IsGameplayCameraActive();
// The gameplay camera's current setting value (its attract-play value
// while no controller slot is in use, else its play value); no gameplay
// camera exists before the camera system does, so 0.
int32_t Camera_GetGameplayCameraSetting();
// 1 when the picture shows live play: 0 only while a replay reel plays or a
// director shot hides it; the program runs no reel and has no director, so
// live play always shows.
int32_t Camera_IsGameplayVisible();
