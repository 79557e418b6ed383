// The camera module's start-up before cameras exist: nothing to set up.
// The camera system is not on yet, so no camera takes the gameplay
// camera's position and lens.
#pragma once
#include <cstdint>

void Camera_InitModule();
// 1 when the camera system is on and the active camera takes position and
// lens from the gameplay camera; 0 while no camera exists.
int32_t Camera_IsGameplayCameraActive();
// The gameplay camera's current setting value (its attract-play value
// while no controller slot is in use, else its play value); no gameplay
// camera exists before the camera system does, so 0.
int32_t Camera_GetGameplayCameraSetting();
// 1 when the picture shows live play: 0 only while a replay reel plays or a
// director shot hides it; the program runs no reel and has no director, so
// live play always shows.
int32_t Camera_IsGameplayVisible();
