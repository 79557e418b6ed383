#include "camera/core/camera_module.h"

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"

void Camera_InitModule() {}

int32_t Camera_IsGameplayCameraActive() {
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  if (!c) return 0;
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (s.Arena_IsSceneCameraActive && s.Arena_IsSceneCameraActive()) return 0;
  if (s.Presentation_IsTeaserActive && s.Presentation_IsTeaserActive()) return 0;
  return c->focus.targets[0].kind == 2 && c->position.source == CAMERA_POSITION_GAMEPLAY && c->lens.source == 3;
}

int32_t Camera_GetGameplayCameraSetting() { return 0; }

const CAMERA_GAME_OBJECT* Camera_GetFocusSubject() {
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  return c ? c->focus.targets[0].object : nullptr;
}

const KZVECTOR4* Camera_GetFocusStagePoint() {
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  return c ? &c->focus.output_point : nullptr;
}

const KZVECTOR4* Camera_GetPositionStagePoint() {
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  return c ? &c->position.position : nullptr;
}

int32_t Camera_GetGameplayPreset(const CAMERA_OBJECT* c) {
  return c && c->position.source == CAMERA_POSITION_GAMEPLAY ? c->position.gameplay.preset : -1;
}

int32_t Camera_GetGameplayKind(const CAMERA_OBJECT* c) {
  return c && c->position.source == CAMERA_POSITION_GAMEPLAY ? c->position.gameplay.kind : -1;
}

int32_t Camera_GetPlacementIndex(const CAMERA_OBJECT* c) {
  return c && c->position.source == CAMERA_POSITION_SITE ? c->position.site_record.site : -1;
}

float Camera_GetNearPlaneOverride(const CAMERA_OBJECT* c) { return Camera_GetGameplayPreset(c) == 25 ? 2.0f : -1.0f; }

int32_t Camera_GetSystemKind() { return Camera_GetSystemState().on ? Camera_GetSystemState().kind : 0; }
int32_t Camera_GetSetCount() { return Camera_GetSystemState().on ? Camera_GetSystemState().set_count : 0; }
int32_t Camera_GetCurrentSet() { return Camera_GetSystemState().on ? Camera_GetSystemState().current_set : 0; }

void Camera_SetCurrentSet(int32_t index) {
  CAMERA_SYSTEM_STATE& s = Camera_GetSystemState();
  if (!s.on) return;
  s.current_set = index < 0 ? 0 : (index > s.set_count - 1 ? s.set_count - 1 : index);
}

int32_t Camera_IsInReset() { return Camera_GetSystemState().on ? Camera_GetSystemState().in_reset : 0; }
