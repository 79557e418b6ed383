#include "camera/core/game_camera_choice.h"

namespace game_camera_choice_local {
int32_t current = 0;
int32_t remembered = 0;
}  // namespace game_camera_choice_local

namespace GCC = game_camera_choice_local;

int32_t Camera_GetGameCamera() { return GCC::current; }
void Camera_SetGameCamera(int32_t camera) { GCC::current = camera; }

void Camera_UseCamera25() {
  if (GCC::current == CAMERA_BENCH_VIEW) return;
  GCC::remembered = GCC::current;
  GCC::current = CAMERA_BENCH_VIEW;
}

void Camera_RestoreCamera() {
  if (GCC::current != CAMERA_BENCH_VIEW) return;
  GCC::current = GCC::remembered;
}
