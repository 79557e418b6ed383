#include "camera/core/camera_sync.h"

uint32_t Camera_GetSyncValue() { return 0; }
