#include "camera/core/camera_rate.h"

namespace camera_rate_local {
int32_t half_rate_switch = 0;
int32_t (*is_match_updating)() = nullptr;
}  // namespace camera_rate_local

void Camera_SetHalfRateSwitch(int32_t on) { camera_rate_local::half_rate_switch = on ? 1 : 0; }
void Camera_SetMatchUpdatingQuery(int32_t (*is_match_updating)()) {
  camera_rate_local::is_match_updating = is_match_updating;
}
int32_t Camera_IsHalfRate() {
  namespace L = camera_rate_local;
  return L::half_rate_switch || (L::is_match_updating && L::is_match_updating()) ? 1 : 0;
}
