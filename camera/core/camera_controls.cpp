#include "camera/core/camera_controls.h"

#include <cstring>

#include "camera/core/camera_object.h"
#include "camera/core/camera_system.h"
#include "camera/gameplay/gameplay_presets.h"
#include "camera/gameplay/gameplay_selection.h"
#include "camera/sites/site_table.h"

CAMERA_OBJECT* Camera_GetActiveCamera() { return Camera_GetCurrentCamera(); }

int32_t Camera_IsBroadcastCameraAvailable(int32_t n) {
  return Camera_GetPresetRow(n) && Camera_IsPresetAvailable(n) ? 1 : 0;
}

int32_t Camera_GetBroadcastCameraSide(int32_t n) {
  const GameplayCameraSettings* s = Camera_GetPresetRow(n) ? Camera_GetPresetSettings(n) : nullptr;
  return s && s->mirror ? 1 : 0;
}

void Camera_SetBroadcastCameraSide(int32_t n, int32_t side) {
  if (GameplayCameraSettings* s = Camera_GetPresetRow(n) ? Camera_GetPresetSettings(n) : nullptr)
    s->mirror = side ? 1 : 0;
}

int32_t Camera_IsBroadcastCameraTwoSided(int32_t n) {
  const GameplayCameraRanges* r = Camera_GetPresetRow(n) ? Camera_GetPresetRanges(n) : nullptr;
  return r && r->offer_mirror ? 1 : 0;
}

void Camera_RequestBroadcastCamera(int32_t n, int32_t reset, const char*, int32_t) {
  CAMERA_OBJECT* c = Camera_GetActiveCamera();
  if (!c || !Camera_GetPresetRow(n)) return;
  if (reset) Camera_ResetToGameplay();
  else Camera_BlendCameraToGameplay(c, 3, 0.6f);
  Camera_SetPositionGameplay(&c->position, n, c);
}

int32_t Camera_HasPresetCamera(int32_t n) { return n >= 0 && n < CAMERA_SITE_COUNT ? 1 : 0; }

int32_t Camera_IsPresetCameraUsable(int32_t n, const CAMERA_OBJECT* camera) {
  return Camera_HasPresetCamera(n) && Camera_IsSiteUsable(n, camera ? &camera->focus : nullptr) ? 1 : 0;
}

void Camera_SetPositionPreset(CAMERA_OBJECT* camera, int32_t n) {
  if (camera && Camera_HasPresetCamera(n)) Camera_SetPositionSite(&camera->position, n, camera, 0);
}

void Camera_SetPositionFixed(CAMERA_OBJECT* camera, const KZVECTOR4* point) {
  if (camera) Camera_SetPositionPoint(&camera->position, point, camera);
}

void Camera_SetPositionRelative(CAMERA_OBJECT* camera, const KZVECTOR4* offset) {
  if (camera) Camera_SetPositionOffset(&camera->position, offset, camera);
}

KZVECTOR4 Camera_ReadPositionStage(CAMERA_OBJECT* camera, int32_t relative) {
  if (!camera) return {0.0f, 0.0f, 0.0f, 1.0f};
  if (!relative) return camera->position.position;
  // Switching the source takes the offset from where the stage stands now.
  Camera_SetPositionSource(&camera->position, CAMERA_POSITION_OFFSET, camera);
  return camera->position.offset_record.offset;
}

void Camera_SetFocusMode(CAMERA_OBJECT* camera, int32_t mode) {
  if (camera) Camera_SetFocusSource(&camera->focus, mode);
}

void Camera_AimFocusAt(CAMERA_OBJECT* camera, const KZVECTOR4* point, int32_t moved) {
  if (!camera || !point) return;
  CAMERA_FOCUS& f = camera->focus;
  if (moved && f.target_count == 1 && f.targets[0].kind == 1) {
    f.targets[0].point = *point;
    f.targets[0].point.w = 1.0f;
    return;
  }
  Camera_SetFocusPoint(&f, point);
}

void Camera_SetLensValue(CAMERA_OBJECT* camera, int32_t preset, float value) {
  if (!camera) return;
  CAMERA_LENS& lens = camera->lens;
  lens.multiplier = 1.0f;
  if (preset) {
    lens.source = 1;
    lens.frame_width = value;
  } else {
    lens.source = 0;
    lens.focal_length = value;
  }
}

void Camera_SetReplayEffects(CAMERA_OBJECT* camera, float transition_time) {
  if (!camera) return;
  camera->color_effects.looks[0].transition_value = transition_time;
  camera->handheld_effect.enabled = 0;
  camera->depth_of_field.enabled = 0;
}

void Camera_ApplyReplayType(int32_t type, const float eye[4], const float target[4], float dt, float out_eye[4],
                            float out_target[4]) {
  std::memmove(out_eye, eye, 4 * sizeof(float));
  std::memmove(out_target, target, 4 * sizeof(float));
  CAMERA_OBJECT* live = Camera_GetActiveCamera();
  if (!live || !Camera_GetPresetRow(type)) return;
  Camera_PushCamera();
  CAMERA_OBJECT* c = Camera_GetActiveCamera();
  // A set whose four cameras are in use has none to push.
  if (c == live) return;
  // The cut that follows starts the shot from the type's own pose.
  Camera_SetPositionGameplay(&c->position, type, c);
  Camera_RequestCut();
  Camera_Update(dt, -1.0f);
  const KZVECTOR4* e = Camera_GetEyePosition();
  const KZVECTOR4* f = Camera_GetFocusPoint();
  if (e && f) {
    const float shot_eye[4] = {e->x, e->y, e->z, e->w}, shot_target[4] = {f->x, f->y, f->z, f->w};
    std::memcpy(out_eye, shot_eye, sizeof shot_eye);
    std::memcpy(out_target, shot_target, sizeof shot_target);
  }
  Camera_PopCamera();
}

void Camera_BlendReplayFocus(float t) {
  CAMERA_OBJECT* c = Camera_GetActiveCamera();
  if (!c) return;
  c->depth_of_field.enabled = t > 0.0f ? 1 : 0;
  c->depth_of_field.focus_offset = 0.0f;
  // The renderer's switch follows at the next publication.
  c->depth_of_field.reset = 1;
}
