// Which game camera the gameplay view uses. A career player on the bench
// switches the view to camera 25 and his return brings the camera before
// it back. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t CAMERA_BENCH_VIEW = 25;

// The game camera in use (0 at program start).
int32_t Camera_GetGameCamera();
void Camera_SetGameCamera(int32_t camera);
// Remembers the camera in use and selects camera 25; nothing when 25 is in use.
void Camera_UseCamera25();
// Selects the remembered camera again; nothing unless camera 25 is in use.
void Camera_RestoreCamera();
