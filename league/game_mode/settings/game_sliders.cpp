/*
 * Keeps the 59 slider pairs and turns them into changes of gameplay values. Gameplay calls name a
 * side and read the pairs directly, while the menu steps, presets and captures go through a 56-row
 * table of function pointers that work on one shared side index. A side setter that changes a
 * value leads to a capture of both sides into the custom preset, so code that writes many rows
 * must turn tracking off first. Load, reset and restore overwrite the pairs directly and trigger
 * no capture.
 */
#include "league/game_mode/settings/game_sliders.h"

#include <cmath>
#include <cstring>

#include "engine/math/point_table.h"
#include "league/game_mode/settings/game_settings.h"

namespace game_sliders_local {

constexpr GAMEMODE_SLIDER_SERVICES kNoServices = {};
// Never null: it falls back to the empty set, so users test just the single callback they need.
const GAMEMODE_SLIDER_SERVICES* services = &kNoServices;

GAME_SLIDERS sliders = {};
GAME_SLIDERS backup = {};
int32_t backup_valid = 0;
// Holds 0 or 1 at all times, since each writer normalises it; the side accessors index with it
// unchecked. Loops that borrow it must put it back.
int32_t side_index = 0;

// Each preset: the 56 side-0 values in accessor-table order, then the 56
// side-1 values.
using PRESET = float[2][GAMEMODE_SLIDER_ROWS];
// Indexed by side and then by table row, not by slider number. All zero until the first capture.
PRESET custom = {};

int32_t Side(int32_t side) { return side == 1 ? 1 : 0; }

// Asked again on each read, so the sliders drop out and come back with the drill while the stored
// values stay untouched.
int32_t IsDrill() { return services->is_drill_flag_set && services->is_drill_flag_set(GAMEMODE_SLIDER_DRILL_FLAG); }

float Get(int32_t slider, int32_t side) { return IsDrill() ? 0.0f : sliders.values[slider][Side(side)]; }

// Maps -1..1 to 0..1, with neutral 0 at 0.5. This suits just the level sliders: a rating offset of
// 30 would give 15.5. It has no drill test, so callers make their own where they want one.
float Level(int32_t slider, int32_t side) { return (sliders.values[slider][Side(side)] + 1.0f) * 0.5f; }

float Apply(int32_t slider, int32_t side, float value) {
  if (IsDrill()) return value;
  return GameMode_SliderCurve(value, Level(slider, side));
}

// The team byte becomes a factor a from -0.3 at 0, through 0 at 50, to 0.3 at 100. The shifted
// value then goes through the curve of slider 52 + k, so a neutral slider still lets the team's
// setting count.
float ApplyTeamSetting(int32_t k, int32_t side, int32_t team, float x) {
  if (IsDrill()) return x;
  const float s = static_cast<float>(GameMode_GetTeamSetting(18 + 2 * k + (team & 1)));
  const float a = (s * 0.01f - 0.5f) * 0.3f * 2.0f;
  float moved;
  // Below 10 the shift is proportional to the value in both directions, so small values stay
  // small: 8 with a = 0.3 becomes 10.4.
  if (x < 10.0f) {
    moved = x + a * x;
  } else if (a > 0.0f) {
    // A raise takes a share of the room left up to 99, capped at 50 points so that low values
    // don't leap. With a = 0.3, 80 has room 19 and becomes 85.7, while 20 has its room cut to 50
    // and becomes 35.
    float room = 99.0f - x;
    if (room < 0.0f) room = 0.0f;
    if (room > 50.0f) room = 50.0f;
    moved = x + a * room;
  } else {
    // A cut shrinks the distance to 1 rather than to 0: 80 with a = -0.3 becomes 80 - 0.3 * 79 =
    // 56.3.
    moved = x + a * (x - 1.0f);
  }
  return GameMode_SliderCurve(moved, Level(52 + k, side));
}

float SideGet(int32_t slider) { return sliders.values[slider][side_index]; }
void SideSet(int32_t slider, float value) {
  float& stored = sliders.values[slider][side_index];
  // Writing the same value must not count as an edit, or it would switch the selection to the
  // custom preset.
  if (value == stored) return;  // a NaN never compares equal, so it is stored
  stored = value;
  GameMode_CacheSliderValues();
}

// The built-in presets as their non-zero values; the table is built from
// them once.
struct PRESET_VALUE {
  // A slider number, which Fill translates to a table row. Sliders left out of a list stay at 0.
  int32_t slider;
  float side0, side1;
};
constexpr PRESET_VALUE kPreset1[] = {
    {17, 30, 30},        {19, -0.1f, -0.1f}, {20, -0.1f, -0.1f}, {21, -0.1f, -0.1f}, {29, -0.5f, -0.5f},
    {30, 0.75f, 0.75f},  {31, 1, 1},         {33, 0.4f, 0.4f},   {34, 0.4f, 0.4f},   {35, 0.4f, 0.4f},
    {36, 0.4f, 0.4f},    {38, -0.3f, -0.3f}, {49, -0.9f, -0.9f}, {57, 0.6f, 0.6f},
};
// Sliders 54, 56 and 57 differ by side here: side 0 stays neutral and side 1 gets 0.1.
constexpr PRESET_VALUE kPreset2[] = {
    {1, 10, 10},         {3, 5, 5},          {5, 10, 10},        {6, 10, 10},        {13, 60, 60},
    {14, 50, 50},        {15, 10, 10},       {16, 10, 10},       {28, 0.5f, 0.5f},   {29, 0.1f, 0.1f},
    {30, -0.8f, -0.8f},  {31, -0.8f, -0.8f}, {32, -1, -1},       {33, -1, -1},       {34, -1, -1},
    {35, -0.5f, -0.5f},  {36, -0.8f, -0.8f}, {37, -1, -1},       {38, 1, 1},         {44, 0.2f, 0.2f},
    {45, 1, 1},          {46, 1, 1},         {47, -0.5f, -0.5f}, {48, -0.1f, -0.1f}, {54, 0, 0.1f},
    {56, 0, 0.1f},       {57, 0, 0.1f},      {58, 1, 1},
};

}  // namespace game_sliders_local

namespace SLD = game_sliders_local;

// The gameplay families, one body each.
#define GAMEMODE_SLIDER_GETTER(NN) \
  float GameMode_GetSlider##NN(int32_t side) { return SLD::Get(1##NN - 100, side); }
// The pasted 1 keeps NN from being read as an octal literal: 08 would not compile and 010 would
// mean 8. Here 1##08 - 100 is 108 - 100 = 8.
#define GAMEMODE_SLIDER_APPLIER(NN) \
  float GameMode_ApplySlider##NN(int32_t side, float value) { return SLD::Apply(1##NN - 100, side, value); }
// Subtracting 152 gives k directly, the offset from slider 52: NN 58 becomes 158 - 152 = 6, which
// reads team-setting bytes 30 and 31.
#define GAMEMODE_TEAM_SETTING_APPLIER(NN)                                        \
  float GameMode_ApplyTeamSetting##NN(int32_t side, int32_t team, float value) { \
    return SLD::ApplyTeamSetting(1##NN - 152, side, team, value);                \
  }
#define GAMEMODE_SIDE_ACCESSORS(NN)                                        \
  float GameMode_GetSideSlider##NN() { return SLD::SideGet(1##NN - 100); } \
  void GameMode_SetSideSlider##NN(float value) { SLD::SideSet(1##NN - 100, value); }

GAMEMODE_SLIDER_GETTER(00)
GAMEMODE_SLIDER_GETTER(01)
GAMEMODE_SLIDER_GETTER(02)
GAMEMODE_SLIDER_GETTER(03)
GAMEMODE_SLIDER_GETTER(04)
GAMEMODE_SLIDER_GETTER(05)
GAMEMODE_SLIDER_GETTER(06)
GAMEMODE_SLIDER_GETTER(07)
GAMEMODE_SLIDER_GETTER(08)
GAMEMODE_SLIDER_GETTER(09)
GAMEMODE_SLIDER_GETTER(10)
GAMEMODE_SLIDER_GETTER(11)
GAMEMODE_SLIDER_GETTER(12)
GAMEMODE_SLIDER_GETTER(13)
GAMEMODE_SLIDER_GETTER(14)
GAMEMODE_SLIDER_GETTER(15)
GAMEMODE_SLIDER_GETTER(16)
GAMEMODE_SLIDER_GETTER(17)
GAMEMODE_SLIDER_GETTER(19)
GAMEMODE_SLIDER_GETTER(20)
GAMEMODE_SLIDER_GETTER(21)
GAMEMODE_SLIDER_GETTER(22)
GAMEMODE_SLIDER_GETTER(23)
GAMEMODE_SLIDER_GETTER(24)
GAMEMODE_SLIDER_GETTER(25)
GAMEMODE_SLIDER_GETTER(26)
GAMEMODE_SLIDER_GETTER(28)
GAMEMODE_SLIDER_GETTER(29)
GAMEMODE_SLIDER_GETTER(30)
GAMEMODE_SLIDER_GETTER(31)
GAMEMODE_SLIDER_GETTER(32)
GAMEMODE_SLIDER_GETTER(33)
GAMEMODE_SLIDER_GETTER(34)
GAMEMODE_SLIDER_GETTER(35)
GAMEMODE_SLIDER_GETTER(36)
GAMEMODE_SLIDER_GETTER(37)
GAMEMODE_SLIDER_GETTER(38)
GAMEMODE_SLIDER_GETTER(39)
GAMEMODE_SLIDER_GETTER(40)
GAMEMODE_SLIDER_GETTER(41)
GAMEMODE_SLIDER_GETTER(42)

GAMEMODE_SLIDER_APPLIER(02)
GAMEMODE_SLIDER_APPLIER(44)
GAMEMODE_SLIDER_APPLIER(45)
GAMEMODE_SLIDER_APPLIER(46)
GAMEMODE_SLIDER_APPLIER(47)
GAMEMODE_SLIDER_APPLIER(49)
GAMEMODE_SLIDER_APPLIER(50)

GAMEMODE_TEAM_SETTING_APPLIER(52)
GAMEMODE_TEAM_SETTING_APPLIER(53)
GAMEMODE_TEAM_SETTING_APPLIER(54)
GAMEMODE_TEAM_SETTING_APPLIER(55)
GAMEMODE_TEAM_SETTING_APPLIER(56)
GAMEMODE_TEAM_SETTING_APPLIER(57)
GAMEMODE_TEAM_SETTING_APPLIER(58)

GAMEMODE_SIDE_ACCESSORS(00)
GAMEMODE_SIDE_ACCESSORS(01)
GAMEMODE_SIDE_ACCESSORS(03)
GAMEMODE_SIDE_ACCESSORS(04)
GAMEMODE_SIDE_ACCESSORS(05)
GAMEMODE_SIDE_ACCESSORS(06)
GAMEMODE_SIDE_ACCESSORS(07)
GAMEMODE_SIDE_ACCESSORS(08)
GAMEMODE_SIDE_ACCESSORS(09)
GAMEMODE_SIDE_ACCESSORS(10)
GAMEMODE_SIDE_ACCESSORS(11)
GAMEMODE_SIDE_ACCESSORS(12)
GAMEMODE_SIDE_ACCESSORS(13)
GAMEMODE_SIDE_ACCESSORS(14)
GAMEMODE_SIDE_ACCESSORS(15)
GAMEMODE_SIDE_ACCESSORS(16)
GAMEMODE_SIDE_ACCESSORS(17)
GAMEMODE_SIDE_ACCESSORS(18)
GAMEMODE_SIDE_ACCESSORS(19)
GAMEMODE_SIDE_ACCESSORS(20)
GAMEMODE_SIDE_ACCESSORS(21)
GAMEMODE_SIDE_ACCESSORS(22)
GAMEMODE_SIDE_ACCESSORS(23)
GAMEMODE_SIDE_ACCESSORS(24)
GAMEMODE_SIDE_ACCESSORS(25)
GAMEMODE_SIDE_ACCESSORS(26)
GAMEMODE_SIDE_ACCESSORS(27)
GAMEMODE_SIDE_ACCESSORS(28)
GAMEMODE_SIDE_ACCESSORS(29)
GAMEMODE_SIDE_ACCESSORS(30)
GAMEMODE_SIDE_ACCESSORS(31)
GAMEMODE_SIDE_ACCESSORS(32)
GAMEMODE_SIDE_ACCESSORS(33)
GAMEMODE_SIDE_ACCESSORS(34)
GAMEMODE_SIDE_ACCESSORS(35)
GAMEMODE_SIDE_ACCESSORS(36)
GAMEMODE_SIDE_ACCESSORS(37)
GAMEMODE_SIDE_ACCESSORS(38)
GAMEMODE_SIDE_ACCESSORS(39)
GAMEMODE_SIDE_ACCESSORS(40)
GAMEMODE_SIDE_ACCESSORS(41)
GAMEMODE_SIDE_ACCESSORS(44)
GAMEMODE_SIDE_ACCESSORS(45)
GAMEMODE_SIDE_ACCESSORS(46)
GAMEMODE_SIDE_ACCESSORS(47)
GAMEMODE_SIDE_ACCESSORS(48)
GAMEMODE_SIDE_ACCESSORS(49)
GAMEMODE_SIDE_ACCESSORS(50)
GAMEMODE_SIDE_ACCESSORS(51)
GAMEMODE_SIDE_ACCESSORS(52)
GAMEMODE_SIDE_ACCESSORS(53)
GAMEMODE_SIDE_ACCESSORS(54)
GAMEMODE_SIDE_ACCESSORS(55)
GAMEMODE_SIDE_ACCESSORS(56)
GAMEMODE_SIDE_ACCESSORS(57)
GAMEMODE_SIDE_ACCESSORS(58)

#undef GAMEMODE_SLIDER_GETTER
#undef GAMEMODE_SLIDER_APPLIER
#undef GAMEMODE_TEAM_SETTING_APPLIER
#undef GAMEMODE_SIDE_ACCESSORS

namespace game_sliders_local {

#define GAMEMODE_ROW(NN, PAGE, POSITION) \
  { 1##NN - 100, GameMode_GetSideSlider##NN, GameMode_SetSideSlider##NN, PAGE, POSITION }
// Row order is the index order of the presets and of the row arguments in the public calls. Rows
// and slider numbers part ways early: row 2 is slider 3 and row 28 is slider 39. Sliders 2, 42 and
// 43 have no row, so presets and menu steps never touch them.
constexpr GAMEMODE_SLIDER_ROW kRows[GAMEMODE_SLIDER_ROWS] = {
    GAMEMODE_ROW(00, 3, 11), GAMEMODE_ROW(01, 3, 12), GAMEMODE_ROW(03, 3, 7),  GAMEMODE_ROW(04, 3, 9),
    GAMEMODE_ROW(05, 3, 13), GAMEMODE_ROW(06, 3, 14), GAMEMODE_ROW(07, 3, 15), GAMEMODE_ROW(08, 3, 16),
    GAMEMODE_ROW(09, 3, 3),  GAMEMODE_ROW(10, 3, 1),  GAMEMODE_ROW(11, 3, 6),  GAMEMODE_ROW(12, 3, 18),
    GAMEMODE_ROW(13, 3, 5),  GAMEMODE_ROW(14, 3, 4),  GAMEMODE_ROW(15, 3, 8),  GAMEMODE_ROW(16, 3, 2),
    GAMEMODE_ROW(17, 3, 10), GAMEMODE_ROW(18, 1, 9),  GAMEMODE_ROW(19, 1, 10), GAMEMODE_ROW(20, 1, 1),
    GAMEMODE_ROW(21, 1, 2),  GAMEMODE_ROW(22, 1, 3),  GAMEMODE_ROW(23, 1, 4),  GAMEMODE_ROW(24, 1, 6),
    GAMEMODE_ROW(25, 1, 5),  GAMEMODE_ROW(26, 1, 7),  GAMEMODE_ROW(27, 4, 13), GAMEMODE_ROW(28, 1, 8),
    GAMEMODE_ROW(39, 3, 20), GAMEMODE_ROW(40, 3, 21), GAMEMODE_ROW(41, 3, 19), GAMEMODE_ROW(29, 2, 4),
    GAMEMODE_ROW(30, 2, 1),  GAMEMODE_ROW(31, 2, 2),  GAMEMODE_ROW(32, 5, 1),  GAMEMODE_ROW(33, 5, 2),
    GAMEMODE_ROW(34, 5, 3),  GAMEMODE_ROW(35, 5, 4),  GAMEMODE_ROW(36, 5, 5),  GAMEMODE_ROW(37, 5, 6),
    GAMEMODE_ROW(38, 3, 17), GAMEMODE_ROW(44, 4, 8),  GAMEMODE_ROW(45, 0, 0),  GAMEMODE_ROW(46, 4, 9),
    GAMEMODE_ROW(47, 0, 0),  GAMEMODE_ROW(48, 4, 10), GAMEMODE_ROW(49, 4, 11), GAMEMODE_ROW(50, 4, 12),
    GAMEMODE_ROW(51, 2, 3),  GAMEMODE_ROW(52, 4, 1),  GAMEMODE_ROW(53, 4, 2),  GAMEMODE_ROW(54, 4, 3),
    GAMEMODE_ROW(55, 4, 4),  GAMEMODE_ROW(56, 4, 5),  GAMEMODE_ROW(57, 4, 6),  GAMEMODE_ROW(58, 4, 7),
};
#undef GAMEMODE_ROW

// The row of a slider, -1 for the three without one.
constexpr int32_t RowOf(int32_t slider) {
  for (int32_t r = 0; r < GAMEMODE_SLIDER_ROWS; ++r)
    if (kRows[r].slider == slider) return r;
  return -1;
}

// Holds the three fixed presets, index 0 being all neutral. The struct is needed because a
// function can't return a bare array.
struct BUILT_PRESETS {
  PRESET values[3];
};
template <int32_t N>
constexpr void Fill(PRESET& preset, const PRESET_VALUE (&list)[N]) {
  // A listed slider without a row would give index -1. As the table is built in a constant
  // expression, that stops the build instead of writing out of bounds.
  for (const PRESET_VALUE& v : list) {
    preset[0][RowOf(v.slider)] = v.side0;
    preset[1][RowOf(v.slider)] = v.side1;
  }
}
constexpr BUILT_PRESETS BuildPresets() {
  BUILT_PRESETS p = {};
  Fill(p.values[1], kPreset1);
  Fill(p.values[2], kPreset2);
  return p;
}
constexpr BUILT_PRESETS kBuiltIn = BuildPresets();

// Returns a reference, so for the custom preset the caller sees any capture made while it reads.
// An unknown index falls back to the neutral preset 0.
const PRESET& Preset(int32_t preset) {
  if (preset == GAMEMODE_CUSTOM_SLIDER_PRESET) return custom;
  return kBuiltIn.values[preset >= 0 && preset < 3 ? preset : 0];
}

// Reads both sides through the side getters into the custom preset; the
// side index is put back.
void Capture() {
  // The row getters take no side argument, so the shared index is moved to each side in turn. Only
  // getters run here, so a capture can't set off another one.
  const int32_t previous = side_index;
  for (int32_t side = 0; side < 2; ++side) {
    side_index = side;
    for (int32_t r = 0; r < GAMEMODE_SLIDER_ROWS; ++r) custom[side][r] = kRows[r].get();
  }
  side_index = previous;
}

// A rating offset spans -75..75 in steps of 1.5, a level -1..1 in 0.02.
float Limit(int32_t slider) { return slider <= 17 ? 75.0f : 1.0f; }
// Slider 2 is a level but would pass this test as a rating offset; it has no row, and both helpers
// are called with sliders taken from rows.
float Step(int32_t slider) { return slider <= 17 ? 1.5f : 0.02f; }

int32_t StepRow(int32_t row, int32_t up) {
  if (row < 0 || row >= GAMEMODE_SLIDER_ROWS) return 0;
  const GAMEMODE_SLIDER_ROW& r = kRows[row];
  // Going down, limit and step are both negated, so one formula serves both directions.
  const float limit = up ? Limit(r.slider) : -Limit(r.slider);
  const float step = up ? Step(r.slider) : -Step(r.slider);
  const float v = r.get();
  // Less than a full step from the limit, the value lands exactly on it: 74 goes up to 75 and
  // returns 1, and the next step returns 0. Setting the limit itself lets the equality test work
  // despite rounding in repeated 0.02 steps. A value beyond the limit is pulled back to it.
  if (up ? v > limit - step : v < limit - step) {
    if (v == limit) return 0;
    r.set(limit);
  } else {
    r.set(v + step);
  }
  return 1;
}

}  // namespace game_sliders_local

void GameMode_SetSliderServices(const GAMEMODE_SLIDER_SERVICES* services) {
  // Keeps the pointer, not a copy, so the caller's struct must outlive its use here.
  SLD::services = services ? services : &SLD::kNoServices;
}
const GAMEMODE_SLIDER_SERVICES* GameMode_GetSliderServices() { return SLD::services; }

int32_t GameMode_GetTeamSetting(int32_t i) {
  const uint8_t* block = SLD::services->side_block ? SLD::services->side_block() : nullptr;
  // The last accepted index, 43, reads byte 135, the end of the 136-byte side block.
  if (!block || i < 0 || i >= GAMEMODE_TEAM_SETTING_COUNT) return GAMEMODE_TEAM_SETTING_DEFAULT;
  return block[GAMEMODE_TEAM_SETTING_OFFSET + i];
}

float GameMode_SliderCurve(float value, float level) {
  // Level 0.25 halves the value, so 80 becomes 40.
  if (level < 0.5f) return value * 2.0f * level;
  // Pairs of value and weight: the weight grows from 0 at value 0 to 1 at 99. At level 1, a value
  // of 50 has room 49 and weight 0.667, and so becomes about 82.7.
  static constexpr float kPoints[] = {0.0f, 0.0f, 25.0f, 0.333f, 50.0f, 0.667f, 99.0f, 1.0f};
  const float c = Util_EvalPointTable(kPoints, 4, value);
  float room = 99.0f - value;
  if (!(room > 0.0f)) room = 0.0f;
  const float r = value + room * c * ((level - 0.5f) * 2.0f);
  if (r < 0.0f) return 0.0f;
  if (r >= 99.0f) return 99.0f;
  return r;
}

float GameMode_BlendTeamSetting(int32_t side, int32_t team) {
  const float a = static_cast<float>(GameMode_GetTeamSetting(4 + (team & 1))) * 0.01f;
  const float t = SLD::Level(51, side);
  // Both branches give a at t = 0.5, so there is no jump. With a = 0.6, t = 0.25 gives 0.3 and t =
  // 0.75 gives 0.5 * 0.4 + 0.6 = 0.8.
  if (t <= 0.5f) return a * 2.0f * t;
  return (t * 2.0f - 1.0f) * (1.0f - a) + a;
}

int32_t GameMode_GetSliderSide() { return SLD::side_index; }
void GameMode_SetSliderSide(int32_t side) { SLD::side_index = SLD::Side(side); }
void GameMode_ToggleSliderSide() { SLD::side_index = SLD::side_index == 0 ? 1 : 0; }

const GAMEMODE_SLIDER_ROW* GameMode_GetSliderRow(int32_t row) {
  return row >= 0 && row < GAMEMODE_SLIDER_ROWS ? &SLD::kRows[row] : nullptr;
}

int32_t GameMode_NextSliderValue(int32_t row) { return SLD::StepRow(row, 1); }
int32_t GameMode_PreviousSliderValue(int32_t row) { return SLD::StepRow(row, 0); }

int32_t GameMode_GetSliderPercent(int32_t row) {
  if (row < 0 || row >= GAMEMODE_SLIDER_ROWS) return 0;
  const GAMEMODE_SLIDER_ROW& r = SLD::kRows[row];
  const float limit = SLD::Limit(r.slider);
  // Neutral shows as 50, and a rating offset of 30 as 105 / 150 = 70. The result isn't clamped, so
  // a stored value beyond its limit shows below 0 or above 100.
  const float percent = (r.get() + limit) / (2.0f * limit) * 100.0f;
  // Converting a NaN or an infinity to an integer is undefined, so it is caught before the cast.
  if (!std::isfinite(percent)) return 0;
  return static_cast<int32_t>(std::round(percent));
}

void GameMode_ResetSliders() {
  // Bypasses the setters, so neither the selected preset nor the custom values change.
  SLD::sliders = GAME_SLIDERS{};
  SLD::side_index = 0;
}
int32_t GameMode_GetSliderBlockSize() { return GAMEMODE_SLIDER_BLOCK_SIZE; }
void GameMode_SaveSliders(void* buffer) { std::memcpy(buffer, &SLD::sliders, GAMEMODE_SLIDER_BLOCK_SIZE); }

int32_t GameMode_LoadSliders(const void* buffer) {
  std::memcpy(&SLD::sliders, buffer, GAMEMODE_SLIDER_BLOCK_SIZE);
  // An infinite or NaN slider would poison every rating it moves.
  int32_t clean = 1;
  // Repairs the live pairs in place after the copy. A finite value outside the slider's range is
  // kept as it is.
  for (auto& pair : SLD::sliders.values)
    for (float& v : pair)
      if (!std::isfinite(v)) {
        v = 0.0f;
        clean = 0;
      }
  return clean;
}
// Writes through this pointer skip the comparison and the capture; a caller that wants them in the
// custom preset must capture them itself.
GAME_SLIDERS* GameMode_GetSliderBlock() { return &SLD::sliders; }

void GameMode_BackupSliders() {
  // There is one slot: a second backup replaces the first.
  SLD::backup = SLD::sliders;
  SLD::backup_valid = 1;
}
void GameMode_RestoreSliders() {
  if (!SLD::backup_valid) return;
  SLD::sliders = SLD::backup;
  SLD::backup_valid = 0;
}
void GameMode_DiscardSliderBackup() { SLD::backup_valid = 0; }
int32_t GameMode_HasSliderBackup() { return SLD::backup_valid; }

void GameMode_ApplySliderPreset(int32_t preset) {
  // The callers turn tracking off around this; it is turned off here as
  // well, so that a preset's own writes can never be taken as an edit.
  const int32_t tracking = GameMode_IsCustomPresetTracking();
  // Matters most for preset 3, where values refers to the custom preset itself: a capture after
  // the first changed row would overwrite the entries still to be applied with the current
  // sliders.
  GameMode_SetCustomPresetTracking(0);
  const SLD::PRESET& values = SLD::Preset(preset);
  const int32_t previous = SLD::side_index;
  for (int32_t side = 0; side < 2; ++side) {
    SLD::side_index = side;
    for (int32_t r = 0; r < GAMEMODE_SLIDER_ROWS; ++r) SLD::kRows[r].set(values[side][r]);
  }
  SLD::side_index = previous;
  GameMode_SetCustomPresetTracking(tracking);
}

float GameMode_GetSliderPresetValue(int32_t preset, int32_t side, int32_t row) {
  if (preset < 0 || preset >= GAMEMODE_SLIDER_PRESETS || side < 0 || side > 1 || row < 0 ||
      row >= GAMEMODE_SLIDER_ROWS)
    return 0.0f;
  return SLD::Preset(preset)[side][row];
}

void GameMode_CacheSliderValues() {
  if (!GameMode_IsCustomPresetTracking()) return;
  // Captures before selecting, so that preset 3 already holds the edited values when it becomes
  // the selected one.
  SLD::Capture();
  GameMode_SetSliderPreset(GAMEMODE_CUSTOM_SLIDER_PRESET);
}
void GameMode_CaptureCustomPreset() { SLD::Capture(); }

int32_t GameMode_GetSliderSectionSize() { return 4 + GameMode_GetSliderBlockSize(); }

void GameMode_SaveSliderSection(void* buffer) {
  const int32_t preset = GameMode_GetSliderPreset();
  // Copied bytewise, so the buffer needs no particular alignment.
  std::memcpy(buffer, &preset, 4);
  GameMode_SaveSliders(static_cast<uint8_t*>(buffer) + 4);
}

int32_t GameMode_LoadSliderSection(const void* buffer) {
  int32_t preset;
  std::memcpy(&preset, buffer, 4);
  int32_t clean = 1;
  if (preset < 0 || preset >= GAMEMODE_SLIDER_PRESETS) {
    preset = 0;
    clean = 0;
  }
  // Must come before the pairs are loaded: selecting a preset may write its values into the
  // sliders, which would wipe out the saved ones.
  GameMode_SetSliderPreset(preset);
  if (!GameMode_LoadSliders(static_cast<const uint8_t*>(buffer) + 4)) clean = 0;
  // Loading skips the setters, so the custom preset is rebuilt here, after the pairs are in place
  // and independent of the tracking state.
  if (preset == GAMEMODE_CUSTOM_SLIDER_PRESET) GameMode_CaptureCustomPreset();
  return clean;
}
