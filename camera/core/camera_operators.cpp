#include "camera/core/camera_operators.h"

float Camera_GetOperatorScale() { return 1.0f * 0.95f; }
int32_t Camera_GetOperatorMode() { return 0; }
