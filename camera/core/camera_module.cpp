#include "camera/core/camera_module.h"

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

int32_t Camera_IsGameplayVisible() { return 1; }
