#include "camera/core/camera_settings.h"

#include <cstring>
#include <initializer_list>

#include "camera/gameplay/gameplay_presets.h"

namespace camera_settings_local {

constexpr int32_t kDefaultSelection[CAMERA_CONTEXTS] = {0, 0, 4, 5, 5, 6, 23, 26, 5, 0, 7};
int32_t selection[CAMERA_CONTEXTS] = {0, 0, 4, 5, 5, 6, 23, 26, 5, 0, 7};

constexpr uint32_t kSelectionAt = 4;
constexpr uint32_t kLiveAt = kSelectionAt + 4 * CAMERA_CONTEXTS;
static_assert(kLiveAt + CAMERA_SAVED_PRESETS * sizeof(GameplayCameraSettings) == CAMERA_SETTINGS_SIZE);

void Put(uint8_t* at, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int32_t i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
int32_t Get(const uint8_t* at) {
  uint32_t v = 0;
  for (int32_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(v);
}

int32_t IsSound(const uint8_t* in) {
  if (Get(in) != CAMERA_SETTINGS_FORMAT) return 0;
  for (int32_t c = 0; c < CAMERA_CONTEXTS; ++c) {
    const int32_t preset = Get(in + kSelectionAt + 4 * c);
    if (preset < 0 || preset >= CAMERA_PRESET_COUNT) return 0;
  }
  return 1;
}

}  // namespace camera_settings_local

namespace CSL = camera_settings_local;

uint32_t Camera_GetGameplaySettingsSize() { return CAMERA_SETTINGS_SIZE; }

void Camera_SaveGameplaySettings(void* buffer) {
  if (!buffer) return;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  CSL::Put(out, CAMERA_SETTINGS_FORMAT);
  for (int32_t c = 0; c < CAMERA_CONTEXTS; ++c) CSL::Put(out + CSL::kSelectionAt + 4 * c, CSL::selection[c]);
  uint8_t* at = out + CSL::kLiveAt;
  for (int32_t p = 0; p < CAMERA_SAVED_PRESETS; ++p) {
    const GameplayCameraSettings& s = *Camera_GetPresetSettings(p);
    for (int32_t word : {s.zoom, s.height, s.fixed_height, s.lane, s.flip, s.mirror}) {
      CSL::Put(at, word);
      at += 4;
    }
  }
}

void Camera_LoadGameplaySettings(const void* buffer) {
  if (!buffer) return;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  if (!CSL::IsSound(in)) {
    Camera_ResetGameplaySettings();
    return;
  }
  for (int32_t c = 0; c < CAMERA_CONTEXTS; ++c) CSL::selection[c] = CSL::Get(in + CSL::kSelectionAt + 4 * c);
  const uint8_t* at = in + CSL::kLiveAt;
  for (int32_t p = 0; p < CAMERA_SAVED_PRESETS; ++p) {
    GameplayCameraSettings& s = *Camera_GetPresetSettings(p);
    for (int32_t* word : {&s.zoom, &s.height, &s.fixed_height, &s.lane, &s.flip, &s.mirror}) {
      *word = CSL::Get(at);
      at += 4;
    }
  }
}

void Camera_ResetGameplaySettings() {
  std::memcpy(CSL::selection, CSL::kDefaultSelection, sizeof CSL::selection);
  for (int32_t p = 0; p < CAMERA_PRESET_COUNT; ++p) Camera_ResetPresetSettings(p);
}

int32_t Camera_GetContextSelection(int32_t context) {
  return context >= 0 && context < CAMERA_CONTEXTS ? CSL::selection[context] : 0;
}

void Camera_SetContextSelection(int32_t context, int32_t preset) {
  if (context < 0 || context >= CAMERA_CONTEXTS || preset < 0 || preset >= CAMERA_PRESET_COUNT) return;
  CSL::selection[context] = preset;
}
