#include "camera/core/camera_module.h"

void Camera_InitModule() {}
