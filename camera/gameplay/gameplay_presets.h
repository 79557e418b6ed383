// The gameplay camera's 28 presets: each row names its solver kind, the
// ranges the settings menu offers, the default settings and the live
// settings every gameplay camera on that preset shares.
//
// A preset index outside 0..27 answers preset 0's defaults (a copy: writing
// through it changes no row) and changes nothing. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t CAMERA_PRESET_COUNT = 28;

// Six words, in the saved block's order.
struct GameplayCameraSettings {
  int32_t zoom;
  int32_t height;
  int32_t fixed_height;
  int32_t lane;
  int32_t flip;
  int32_t mirror;
};
static_assert(sizeof(GameplayCameraSettings) == 24, "six words");

struct GameplayCameraRanges {
  int32_t effect_level;  // render effect slot 2
  int32_t context_filter;  // 0, 1, 5, 7 or 8
  int32_t zoom_min;
  int32_t zoom_max;
  int32_t height_min;
  int32_t height_max;
  int32_t offer_fixed_height;
  int32_t offer_lane;
  int32_t offer_flip;
  int32_t offer_mirror;
  int32_t blocked_presentation;  // 1: usable while the presentation is blocked
};
static_assert(sizeof(GameplayCameraRanges) == 44, "eleven words");

struct GameplayCameraPreset {
  uint32_t name;
  int32_t kind;  // solver kind 0..11
  GameplayCameraRanges* ranges;
  const GameplayCameraSettings* defaults;
  GameplayCameraSettings live;
  const void* standard_record;
  const void* wide_record;
};

// Null outside 0..27.
GameplayCameraPreset* Camera_GetPresetRow(int32_t preset);
GameplayCameraSettings* Camera_GetPresetSettings(int32_t preset);
const GameplayCameraSettings* Camera_GetPresetDefaults(int32_t preset);
void Camera_ResetPresetSettings(int32_t preset);
uint32_t Camera_GetPresetName(int32_t preset);
GameplayCameraRanges* Camera_GetPresetRanges(int32_t preset);
