// The request layer: one block of camera-wide words (director shot shown,
// the focus hint, the preset override and the first-person mode) with the
// hooks the camera system calls at start, shut-down, on a reset and when
// the director takes over. Main thread only.
#pragma once
#include <cstdint>

struct CAMERA_REQUEST_BLOCK {
  int32_t director_shot_shown;
  int32_t focus_hint;  // +1 or -1, 0 until set
  int32_t override_active;
  int32_t saved_preset;
  int32_t first_person;
  int32_t saved_draw_mode;
  int32_t unused[6];
};
static_assert(sizeof(CAMERA_REQUEST_BLOCK) == 48, "twelve words");
const CAMERA_REQUEST_BLOCK& Camera_GetRequestBlock();

// Clears the block; with the flag, resets every set's camera to gameplay
// (the current set stays current); then effect slot 2 goes to level 1.
void Camera_ResetRequests(int32_t reset_cameras);
void Camera_ReleaseRequests();
void Camera_SetFocusHint(int32_t attack_direction);
int32_t Camera_GetFocusHint();
// 1 while a director shot is on screen or the match update runs.
int32_t Camera_IsShowingDirectorShot();
// Brackets moments watched through preset 25 (the bench and the dunk
// contest's player moments); nesting does nothing.
void Camera_BeginPresetOverride();
void Camera_EndPresetOverride();
void Camera_PrepareDirectorRequests();
void Camera_RestoreOverridePreset();
