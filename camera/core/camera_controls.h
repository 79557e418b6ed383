// What the replay screens ask of the cameras: the 28 broadcast cameras
// (the gameplay camera's presets, with their side flag), the 48 preset
// cameras of the second set (the camera sites) and the stages of the
// active camera set by hand. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct CAMERA_OBJECT;

// The current user's camera: the current set's active camera (null while
// the camera system is off).
CAMERA_OBJECT* Camera_GetActiveCamera();

int32_t Camera_IsBroadcastCameraAvailable(int32_t n);
// The side flag (the preset's mirror word) and whether the camera has two
// sides; 0 outside 0..27.
int32_t Camera_GetBroadcastCameraSide(int32_t n);
void Camera_SetBroadcastCameraSide(int32_t n, int32_t side);
int32_t Camera_IsBroadcastCameraTwoSided(int32_t n);
// Broadcast camera n on the active camera: at once with reset, else
// blended over 0.6 s. The source and line name the requester.
void Camera_RequestBroadcastCamera(int32_t n, int32_t reset, const char* source, int32_t line);

int32_t Camera_HasPresetCamera(int32_t n);
int32_t Camera_IsPresetCameraUsable(int32_t n, const CAMERA_OBJECT* camera);

// The position stage: preset camera n of the second set, a fixed point, or
// following the focus at an offset (relative mode).
void Camera_SetPositionPreset(CAMERA_OBJECT* camera, int32_t n);
void Camera_SetPositionFixed(CAMERA_OBJECT* camera, const KZVECTOR4* point);
void Camera_SetPositionRelative(CAMERA_OBJECT* camera, const KZVECTOR4* offset);
// Relative: the stage switched to relative mode where it stands, and its
// offset from the focus; else the point it stands at.
KZVECTOR4 Camera_ReadPositionStage(CAMERA_OBJECT* camera, int32_t relative);
// The focus stage on a subject kind (6: the ball, the recorded one in a
// reel); on a point, where a point already followed moves without a cut.
void Camera_SetFocusMode(CAMERA_OBJECT* camera, int32_t mode);
void Camera_AimFocusAt(CAMERA_OBJECT* camera, const KZVECTOR4* point, int32_t moved);
// The lens stage: with the preset flag the value is the frame width at the
// focus (cm), without it the focal length (mm).
void Camera_SetLensValue(CAMERA_OBJECT* camera, int32_t preset, float value);
// The look's transition time, with the hand-held and depth-of-field effects off.
void Camera_SetReplayEffects(CAMERA_OBJECT* camera, float transition_time);

// The instant replay's preset cameras: gameplay camera type n shot at once
// (a cut) on a camera pushed over the active one, updated with dt and the
// resulting eye and focus answered; the pushed camera is popped again, so
// the live camera keeps its own shot. Without the camera system or for a
// type outside the 28 the pose comes back unchanged.
void Camera_ApplyReplayType(int32_t type, const float eye[4], const float target[4], float dt, float out_eye[4],
                            float out_target[4]);
// The active camera's depth of field between its near set (on, sharp at
// the focus) and its far set (off) by the near set's weight t: the
// renderer's depth of field is a switch and a distance, so any weight of
// the near set turns it on and none turns it off.
void Camera_BlendReplayFocus(float t);
