#include "camera/core/camera_settings.h"

#include <cstring>

namespace camera_settings_local {

constexpr int32_t kWordsPerPreset = 6;
constexpr int32_t kDefaultSelection[CAMERA_CONTEXTS] = {0, 0, 4, 5, 5, 6, 23, 26, 5, 0, 7};

struct SETTINGS {
  int32_t format;
  int32_t selection[CAMERA_CONTEXTS];
  int32_t live[CAMERA_SAVED_PRESETS][kWordsPerPreset];
};
static_assert(sizeof(SETTINGS) == CAMERA_SETTINGS_SIZE, "camera settings block");

SETTINGS MakeSettings() {
  SETTINGS s = {};
  s.format = CAMERA_SETTINGS_FORMAT;
  std::memcpy(s.selection, kDefaultSelection, sizeof s.selection);
  return s;
}
SETTINGS settings = MakeSettings();

}  // namespace camera_settings_local

uint32_t Camera_GetSettingsSize() { return CAMERA_SETTINGS_SIZE; }

void Camera_WriteSettings(void* buffer) {
  if (buffer) std::memcpy(buffer, &camera_settings_local::settings, CAMERA_SETTINGS_SIZE);
}

int32_t Camera_CheckSettings(const void* image) {
  namespace L = camera_settings_local;
  if (!image) return 0;
  L::SETTINGS read;
  std::memcpy(&read, image, CAMERA_SETTINGS_SIZE);
  if (read.format != CAMERA_SETTINGS_FORMAT) return 0;
  for (int32_t preset : read.selection)
    if (preset < 0 || preset >= CAMERA_PRESETS) return 0;
  return 1;
}

int32_t Camera_ReadSettings(const void* image) {
  namespace L = camera_settings_local;
  if (!Camera_CheckSettings(image)) return 0;
  std::memcpy(&L::settings, image, CAMERA_SETTINGS_SIZE);
  return 1;
}

void Camera_ResetGameplaySettings() {
  std::memset(camera_settings_local::settings.live, 0, sizeof camera_settings_local::settings.live);
}
