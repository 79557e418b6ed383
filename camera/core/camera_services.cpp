#include "camera/core/camera_services.h"

namespace {
CAMERA_SERVICES& Table() {
  static CAMERA_SERVICES table = Camera_EmptyServices();
  return table;
}
}  // namespace

CAMERA_SERVICES Camera_EmptyServices() { return CAMERA_SERVICES{}; }

void Camera_SetServices(const CAMERA_SERVICES* services) {
  Table() = services ? *services : Camera_EmptyServices();
}

const CAMERA_SERVICES& Camera_GetServices() { return Table(); }
