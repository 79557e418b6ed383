#include "camera/core/camera_module.h"

void Camera_InitModule() {}

int32_t Camera_IsGameplayCameraActive() { return 0; }

int32_t Camera_GetGameplayCameraSetting() { return 0; }

int32_t Camera_IsGameplayVisible() { return 1; }
