// The gameplay camera's saved user settings: the selection block (one
// preset index per camera context 0..10) and the live settings of presets
// 0..26 (preset 27 always starts from its defaults and is never saved).
//
// The block is 696 bytes of little-endian words: the format word 27, the
// eleven selection entries, then presets 0..26's six words in index order.
// A block whose format word is not 27 or whose selection names a preset
// outside 0..27 resets every setting to its default instead of loading.
// Main thread only.
#pragma once
#include <cstdint>

constexpr uint32_t CAMERA_SETTINGS_SIZE = 696;
constexpr int32_t CAMERA_SETTINGS_FORMAT = 27;
constexpr int32_t CAMERA_CONTEXTS = 11;
constexpr int32_t CAMERA_SAVED_PRESETS = 27;

uint32_t Camera_GetGameplaySettingsSize();
void Camera_SaveGameplaySettings(void* buffer);
// Null does nothing.
void Camera_LoadGameplaySettings(const void* buffer);
// Selection and every preset's live settings back to their defaults.
void Camera_ResetGameplaySettings();

// The selection block: 0 for a context outside 0..10; a store outside
// 0..10 or of a preset outside 0..27 does nothing.
int32_t Camera_GetContextSelection(int32_t context);
void Camera_SetContextSelection(int32_t context, int32_t preset);
