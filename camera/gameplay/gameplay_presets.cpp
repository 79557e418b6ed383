#include "camera/gameplay/gameplay_presets.h"

#include "camera/core/startup_objects.h"

#include "camera/gameplay/gameplay_records.h"
#include "engine/hash/name_hash.h"

namespace gameplay_presets_local {

// Zoom, height, fixed-height, lane, flip, mirror.
constexpr GameplayCameraSettings kDefaults[CAMERA_PRESET_COUNT] = {
    {5, 5, 0, 0, 0, 0},  {5, 5, 0, 0, 0, 0}, {5, 5, 0, 0, 0, 0}, {5, 5, 0, 1, 0, 0}, {10, 1, 0, 1, 0, 0},
    {3, 10, 1, 0, 1, 0}, {5, 5, 1, 1, 0, 0}, {5, 5, 1, 0, 0, 0}, {10, 1, 0, 1, 0, 0}, {5, 5, 0, 0, 0, 0},
    {5, 5, 0, 1, 0, 0},  {5, 5, 0, 0, 0, 0}, {5, 5, 0, 0, 0, 0}, {5, 5, 0, 1, 1, 0}, {5, 5, 0, 1, 0, 0},
    {5, 5, 0, 1, 0, 0},  {5, 5, 0, 0, 1, 0}, {5, 5, 0, 0, 0, 0}, {5, 5, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},  {5, 5, 0, 0, 0, 0}, {8, 1, 0, 0, 0, 0}, {5, 5, 0, 0, 1, 0}, {1, 10, 1, 0, 1, 0},
    {5, 5, 0, 0, 0, 0},  {5, 5, 0, 0, 0, 0}, {5, 5, 0, 1, 0, 0},
};

constexpr int32_t kKinds[CAMERA_PRESET_COUNT] = {10, 9, 9, 3, 3, 1, 2, 4, 0, 3, 0, 0, 0, 1,
                                                 0,  0, 1, 1, 0, 5, 6, 7, 7, 1, 1, 8, 11, 3};
constexpr int32_t kFilters[CAMERA_PRESET_COUNT] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0,
                                                   0, 1, 1, 0, 7, 1, 8, 1, 1, 1, 0, 1, 0, 0};

constexpr const char* kNames[CAMERA_PRESET_COUNT] = {
    "BROADCAST",    "VENUE_HIGH",    "VENUE_LOW",     "SIDELINE",  "SIDELINE_LOW",   "BASELINE",    "ORBIT",
    "PLAYER_LOCK",  "COURTSIDE",     "SIDELINE_WIDE", "END_ZONE",  "STADIUM",        "PRESS_ROW",   "BASELINE_HIGH",
    "DUNK_RAIL",    "UPPER_DECK",    "DRILL_HIGH",    "DRILL_LOW", "CONTEST_FLOOR",  "SPECTATOR",   "FIXED_SHOT",
    "PLAYER_FRONT", "PLAYER_CLOSE",  "DRILL",         "DRILL",     "BENCH",          "SHELL_SCENE", "STREET"};

// Every row but the shared ones has its own ranges record; 16 and 23 share
// theirs (and their data records), 5 and 24 theirs.
constexpr int32_t kRangesOf[CAMERA_PRESET_COUNT] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                    14, 15, 16, 17, 18, 19, 20, 21, 22, 16, 5,  25, 26, 27};

GameplayCameraRanges MakeRanges(int32_t preset) {
  const int32_t kind = kKinds[preset];
  GameplayCameraRanges r{1, kFilters[preset], 1, 10, 1, 10, 0, 0, 0, 0, 0};
  if (preset == 0 || preset == 26) r.zoom_min = r.zoom_max = r.height_min = r.height_max = 5;
  if (preset == 19 || preset == 20) r = GameplayCameraRanges{1, kFilters[preset], 0, 0, 0, 0, 0, 0, 0, 0, 0};
  r.offer_fixed_height = kind == 1 || kind == 2 || kind == 4;
  r.offer_lane = kind == 0 || kind == 3 || kind == 2;
  r.offer_flip = kind == 1;
  // The broadcast, venue and fixed cameras stay usable while a presentation
  // blocks the others.
  r.blocked_presentation = kind == 10 || kind == 9 || kind == 5 || kind == 6 || kind == 8 || kind == 11;
  return r;
}

struct TABLE {
  GameplayCameraRanges ranges[CAMERA_PRESET_COUNT];
  GameplayCameraPreset rows[CAMERA_PRESET_COUNT];
};

// Filled in place: the rows point into the table's own ranges records.
int32_t Fill(TABLE& t) {
  for (int32_t i = 0; i < CAMERA_PRESET_COUNT; ++i) t.ranges[i] = MakeRanges(i);
  for (int32_t i = 0; i < CAMERA_PRESET_COUNT; ++i) {
    GameplayCameraPreset& row = t.rows[i];
    row.name = Util_HashNameConst(kNames[i]);
    row.kind = kKinds[i];
    row.ranges = &t.ranges[kRangesOf[i]];
    row.defaults = &kDefaults[i];
    row.live = kDefaults[i];
    row.standard_record = Camera_GetPresetRecord(i, 0);
    row.wide_record = Camera_GetPresetRecord(i, 1);
  }
  return 1;
}
// Built by the program's start-up list (or on first use): each preset's
// live settings start as a copy of its defaults.
TABLE& Table() {
  static TABLE t;
  static const int32_t filled = Fill(t);
  (void)filled;
  return t;
}

// Handed out for an index outside the table: refilled on every call.
GameplayCameraSettings spare_settings;
GameplayCameraRanges spare_ranges;

int32_t InTable(int32_t preset) { return preset >= 0 && preset < CAMERA_PRESET_COUNT; }

}  // namespace gameplay_presets_local

namespace GPL = gameplay_presets_local;

GameplayCameraPreset* Camera_GetPresetRow(int32_t preset) {
  return GPL::InTable(preset) ? &GPL::Table().rows[preset] : nullptr;
}

GameplayCameraSettings* Camera_GetPresetSettings(int32_t preset) {
  if (GPL::InTable(preset)) return &GPL::Table().rows[preset].live;
  GPL::spare_settings = GPL::kDefaults[0];
  return &GPL::spare_settings;
}

const GameplayCameraSettings* Camera_GetPresetDefaults(int32_t preset) {
  return &GPL::kDefaults[GPL::InTable(preset) ? preset : 0];
}

void Camera_ResetPresetSettings(int32_t preset) {
  if (GPL::InTable(preset)) GPL::Table().rows[preset].live = GPL::kDefaults[preset];
}

uint32_t Camera_GetPresetName(int32_t preset) { return GPL::Table().rows[GPL::InTable(preset) ? preset : 0].name; }

GameplayCameraRanges* Camera_GetPresetRanges(int32_t preset) {
  if (GPL::InTable(preset)) return GPL::Table().rows[preset].ranges;
  GPL::spare_ranges = GPL::Table().ranges[0];
  return &GPL::spare_ranges;
}

void Camera_BuildPresetTable() { (void)GPL::Table(); }
