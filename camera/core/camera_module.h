// The camera module's start-up (nothing to set up) and the gameplay
// camera queries.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

void Camera_InitModule();
// 1 when the camera system is on, no arena scene camera owns the view, no
// pregame teaser runs, and the current camera follows the gameplay camera:
// focus source 2, position source 3, lens source 3.
int32_t Camera_IsGameplayCameraActive();
// The gameplay camera's current setting value (its attract-play value
// while no controller slot is in use, else its play value); no gameplay
// camera exists before the camera system does, so 0.
int32_t Camera_GetGameplayCameraSetting();

struct CAMERA_OBJECT;
struct CAMERA_GAME_OBJECT;
// Queries of the camera system; 0, null or -1 while it is off.
const CAMERA_GAME_OBJECT* Camera_GetFocusSubject();
const KZVECTOR4* Camera_GetFocusStagePoint();
const KZVECTOR4* Camera_GetPositionStagePoint();
// The gameplay camera's preset and solver kind in position source 3, else -1.
int32_t Camera_GetGameplayPreset(const CAMERA_OBJECT* camera);
int32_t Camera_GetGameplayKind(const CAMERA_OBJECT* camera);
// The site's placement index in position source 4, else -1.
int32_t Camera_GetPlacementIndex(const CAMERA_OBJECT* camera);
// 2.0 for preset 25 on the gameplay camera, else -1.0.
float Camera_GetNearPlaneOverride(const CAMERA_OBJECT* camera);
int32_t Camera_GetSystemKind();
int32_t Camera_GetSetCount();
int32_t Camera_GetCurrentSet();
// Clamped to 0..set count - 1.
void Camera_SetCurrentSet(int32_t index);
int32_t Camera_IsInReset();
