// The gameplay camera's user settings and their saved block, before the
// gameplay camera's presets exist: the selection block (one preset index
// per camera context 0..10) and the live settings of presets 0..26 (zoom,
// height and four switches each) are kept for real. With no preset table
// yet every preset's default settings are zero, so a reset zeroes the live
// settings; the selection starts at its defaults.
//
// The saved block is 696 bytes: the format word 27, the eleven selection
// entries, then the 27 presets' six words in index order. A read refuses
// (0) a block whose format word is not 27 or whose selection names a
// preset outside 0..27, and keeps the current settings. Main thread only.
#pragma once
#include <cstdint>

constexpr uint32_t CAMERA_SETTINGS_SIZE = 696;
constexpr int32_t CAMERA_SETTINGS_FORMAT = 27;
constexpr int32_t CAMERA_CONTEXTS = 11;
constexpr int32_t CAMERA_SAVED_PRESETS = 27;
constexpr int32_t CAMERA_PRESETS = 28;

uint32_t Camera_GetSettingsSize();
void Camera_WriteSettings(void* buffer);
int32_t Camera_ReadSettings(const void* image);
// The check Camera_ReadSettings makes first: 1 when the block may load.
int32_t Camera_CheckSettings(const void* image);
// Live settings of every preset back to their defaults.
void Camera_ResetGameplaySettings();
