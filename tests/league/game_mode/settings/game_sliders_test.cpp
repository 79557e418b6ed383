/*
 * Drives the slider and game settings code through its public calls and compares the live values,
 * presets and menu steps with fixed numbers. Two fake service tables supply the drill state and a
 * block of team setting bytes, so no running match is needed. The fixture installs both tables and
 * calls Fresh, which rebuilds the shared global state. The tests write slider values directly
 * through Value, or through the real setters when the capture into custom preset 3 is the point.
 * Long case lists call Fresh again before each case, because a case leaves its edits behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/game_sliders.h"

namespace game_sliders_test {

int32_t drill = 0;
// Answers nonzero only when drill is on and the mask contains the drill flag, so a query for other
// flags reads 0 even during a drill.
int32_t IsDrillFlagSet(uint32_t mask) { return drill && (mask & GAMEMODE_SLIDER_DRILL_FLAG) != 0; }
// Backing store for the team settings. They start at GAMEMODE_TEAM_SETTING_OFFSET, one byte each,
// and the code under test reads them through the pointer from SideBlock.
uint8_t side_block[136];
const uint8_t* SideBlock() { return side_block; }

constexpr GAMEMODE_SETTINGS_SERVICES kSettings = {nullptr, nullptr, GameMode_ApplySliderPreset, nullptr};
constexpr GAMEMODE_SLIDER_SERVICES kSliders = {IsDrillFlagSet, SideBlock};

// Preset values are addressed by row, not by slider number, so the tests convert with this search.
// For example slider 39 sits in row 28. A slider without a row, such as 42, gives -1.
int32_t Row(int32_t slider) {
  for (int32_t r = 0; r < GAMEMODE_SLIDER_ROWS; ++r)
    if (GameMode_GetSliderRow(r)->slider == slider) return r;
  return -1;
}
// Reference into the live block. Writing through it bypasses the setters, so it triggers no
// capture, ignores the current side and also reaches sliders that have no row.
float& Value(int32_t slider, int32_t side) { return GameMode_GetSliderBlock()->values[slider][side]; }
void SetTeamSetting(int32_t i, int32_t v) { side_block[GAMEMODE_TEAM_SETTING_OFFSET + i] = static_cast<uint8_t>(v); }

// Neutral sliders on side 0, preset 0 selected, tracking on, an empty
// custom preset, no drill and every team setting 50.
void Fresh() {
  GameMode_SetCustomPresetTracking(1);
  // Reset comes before the capture, so that the custom preset is filled with zeros rather than
  // with what the last case left. Reset also returns the current side to 0.
  GameMode_ResetSliders();
  GameMode_CaptureCustomPreset();
  GameMode_SetSliderPreset(0);
  // Drops a backup left by an earlier case, which a later restore would otherwise bring back.
  GameMode_DiscardSliderBackup();
  drill = 0;
  std::memset(side_block, 0, sizeof side_block);
  for (int32_t i = 0; i < GAMEMODE_TEAM_SETTING_COUNT; ++i) SetTeamSetting(i, 50);
}

// Fixture that isolates the global slider and settings state. Settings are copied before anything
// is changed and written back as the last step of TearDown, after Fresh has altered them.
class Sliders : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GameMode_Settings();
    GameMode_SetSettingsServices(&kSettings);
    GameMode_SetSliderServices(&kSliders);
    Fresh();
  }
  void TearDown() override {
    // Runs while both service tables are still installed; they are detached afterwards.
    Fresh();
    GameMode_SetSliderServices(nullptr);
    GameMode_SetSettingsServices(nullptr);
    GameMode_Settings() = saved;
  }
  GAME_SETTINGS saved;
};

// A section with the given index and one edited value.
void LoadSection(int32_t preset, int32_t slider, int32_t side, float v) {
  uint8_t section[GAMEMODE_SLIDER_SECTION_SIZE] = {};
  std::memcpy(section, &preset, 4);
  std::memcpy(section + 4 + 8 * slider + 4 * side, &v, 4);
  GameMode_LoadSliderSection(section);
}

TEST_F(Sliders, CurvesBlendsPresetsAndSections) {
  struct CASE {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing and work on the
    // global state. A tolerance of 0 demands an exact match.
    float (*run)();
    float expected;
    float tolerance;
  };
  const CASE cases[] = {
      {"curve (60, 1)", [] { return GameMode_SliderCurve(60, 1); }, 88.66f, 0.01f},
      {"curve (60, 0)", [] { return GameMode_SliderCurve(60, 0); }, 0, 0},
      {"curve (99, 1)", [] { return GameMode_SliderCurve(99, 1); }, 99, 0},
      {"curve (120, 0.25) is not clamped", [] { return GameMode_SliderCurve(120, 0.25f); }, 60, 0},
      {"curve (40, 0.5) leaves the value", [] { return GameMode_SliderCurve(40, 0.5f); }, 40, 0},
      {"blend, slider -1",
       [] {
         // The first argument picks the side of the slider and the second picks the team setting.
         // Slider -1 pulls the blend to 0 and slider 1 to 1, while slider 0 gives the setting
         // divided by 100, so 50 reads 0.5.
         Value(51, 1) = -1;
         return GameMode_BlendTeamSetting(1, 0);
       },
       0, 0},
      {"blend, slider 0", [] { return GameMode_BlendTeamSetting(0, 1); }, 0.5f, 1e-6f},
      {"blend, slider 1",
       [] {
         Value(51, 0) = 1;
         return GameMode_BlendTeamSetting(0, 0);
       },
       1, 1e-6f},
      {"blend reads the team's own byte",
       [] {
         SetTeamSetting(5, 80);
         return GameMode_BlendTeamSetting(0, 1);
       },
       0.8f, 1e-6f},
      {"team setting 100 on 95",
       [] {
         // Settings for sliders 52 and up start at 18 with two bytes per slider. Slider 55 is
         // three further on and the second argument is 1, so the byte is 18 + 6 + 1 = 25.
         SetTeamSetting(18 + 2 * 3 + 1, 100);
         return GameMode_ApplyTeamSetting55(0, 1, 95);
       },
       96.2f, 1e-4f},
      {"team setting 0 on 95",
       [] {
         SetTeamSetting(18, 0);
         return GameMode_ApplyTeamSetting52(1, 0, 95);
       },
       66.8f, 1e-4f},
      {"team setting 50 leaves the value", [] { return GameMode_ApplyTeamSetting58(0, 0, 95); }, 95, 0},
      {"team setting then the curve of its slider",
       [] {
         // The setting is 50, which leaves 60 unchanged, so the result is the curve of slider 54
         // alone, about 88.66.
         Value(54, 1) = 1;
         return GameMode_ApplyTeamSetting54(1, 0, 60);
       },
       GameMode_SliderCurve(60, 1), 1e-4f},
      {"apply at slider 0 leaves the value", [] { return GameMode_ApplySlider46(1, 33); }, 33, 0},
      {"apply moves by the side's level",
       [] {
         // A level of -0.5 takes half of the input away: 60 becomes 30.
         Value(49, 1) = -0.5f;
         return GameMode_ApplySlider49(1, 60);
       },
       30, 1e-5f},
      {"getter reads the side",
       [] {
         Value(13, 1) = 12;
         return GameMode_GetSlider13(1);
       },
       12, 0},
      {"drill: getter reads 0",
       [] {
         Value(17, 0) = 30;
         drill = 1;
         return GameMode_GetSlider17(0);
       },
       0, 0},
      {"drill: apply returns its input",
       [] {
         Value(44, 0) = 1;
         drill = 1;
         return GameMode_ApplySlider44(0, 60);
       },
       60, 0},
      {"drill: team setting returns its input",
       [] {
         SetTeamSetting(18, 100);
         drill = 1;
         return GameMode_ApplyTeamSetting52(0, 0, 95);
       },
       95, 0},
      {"drill spares slider 51",
       [] {
         // Drill does not neutralise this slider: the blend stays 1 instead of falling back to
         // 0.5.
         Value(51, 0) = 1;
         drill = 1;
         return GameMode_BlendTeamSetting(0, 0);
       },
       1, 1e-6f},
      {"an equal value captures nothing",
       [] {
         // Preset 1 already holds 30 and -0.1 in these sliders, so neither setter sees a change.
         // The sum is 1 + 0; a capture would have given 3 + 30.
         GameMode_SetSliderPreset(1);
         GameMode_SetSideSlider17(30);
         GameMode_SetSideSlider19(-0.1f);
         return static_cast<float>(GameMode_GetSliderPreset()) + GameMode_GetSliderPresetValue(3, 0, Row(17));
       },
       1, 0},
      {"preset 2: slider 54 side 0",
       [] {
         // Preset 2 differs between the sides: sliders 54, 56 and 57 are 0 on side 0 and 0.1 on
         // side 1.
         GameMode_SetSliderPreset(2);
         return Value(54, 0);
       },
       0, 0},
      {"preset 2: slider 54 side 1",
       [] {
         GameMode_SetSliderPreset(2);
         return Value(54, 1);
       },
       0.1f, 0},
      {"preset 2: slider 56 side 0",
       [] {
         GameMode_SetSliderPreset(2);
         return Value(56, 0);
       },
       0, 0},
      {"preset 2: slider 56 side 1",
       [] {
         GameMode_SetSliderPreset(2);
         return Value(56, 1);
       },
       0.1f, 0},
      {"preset 2: slider 57 side 0",
       [] {
         GameMode_SetSliderPreset(2);
         return Value(57, 0);
       },
       0, 0},
      {"preset 2: slider 57 side 1",
       [] {
         GameMode_SetSliderPreset(2);
         return Value(57, 1);
       },
       0.1f, 0},
      {"preset 2: slider 13 both sides",
       [] {
         GameMode_SetSliderPreset(2);
         return Value(13, 0) + Value(13, 1);
       },
       120, 0},
      {"section 3: index",
       [] {
         LoadSection(3, 30, 1, 0.5f);
         return static_cast<float>(GameMode_GetSliderPreset());
       },
       3, 0},
      {"section 3: the custom preset equals the loaded values",
       [] {
         // Loading index 3 also fills the custom preset. Side 1 gives 0.5 and side 0 gives 0, so
         // the sum is 0.5.
         LoadSection(3, 30, 1, 0.5f);
         return GameMode_GetSliderPresetValue(3, 1, Row(30)) + GameMode_GetSliderPresetValue(3, 0, Row(30));
       },
       0.5f, 0},
      {"section 1: index stays 1",
       [] {
         LoadSection(1, 17, 0, 12);
         return static_cast<float>(GameMode_GetSliderPreset());
       },
       1, 0},
      {"section 1: the loaded value replaces the preset's",
       [] {
         // The loaded 12 wins over the 30 that preset 1 holds, although the index still says 1.
         LoadSection(1, 17, 0, 12);
         return Value(17, 0);
       },
       12, 0},
      {"section 1: the preset and the custom preset are kept",
       [] {
         // The stored preset keeps 30 and the custom preset keeps 0. A capture of the loaded 12
         // would make the sum 42.
         LoadSection(1, 17, 0, 12);
         return GameMode_GetSliderPresetValue(1, 0, Row(17)) + GameMode_GetSliderPresetValue(3, 0, Row(17));
       },
       30, 0},
  };
  for (const CASE& c : cases) {
    Fresh();
    EXPECT_NEAR(c.run(), c.expected, c.tolerance) << c.what;
  }
}

TEST_F(Sliders, AccessorTableReachesEachSliderOnTheCurrentSide) {
  std::set<int32_t> sliders;
  // Tracking is off so that these test values are not captured into the custom preset.
  GameMode_SetCustomPresetTracking(0);
  for (int32_t side = 0; side < 2; ++side) {
    GameMode_SetSliderSide(side);
    for (int32_t r = 0; r < GAMEMODE_SLIDER_ROWS; ++r) {
      const GAMEMODE_SLIDER_ROW* row = GameMode_GetSliderRow(r);
      sliders.insert(row->slider);
      // Each row gets its own value, which exposes two rows sharing a slider. Quarters are exact
      // in a float, so equality is a fair check. Values such as 55.25 also show that the setters
      // do not clamp.
      row->set(0.25f + static_cast<float>(r));
      EXPECT_EQ(Value(row->slider, side), 0.25f + static_cast<float>(r)) << r;
      // On the first pass the other side is still 0; on the second it must still hold what the
      // first pass wrote.
      EXPECT_EQ(Value(row->slider, 1 - side), side ? 0.25f + static_cast<float>(r) : 0.0f) << r;
      EXPECT_EQ(row->get(), 0.25f + static_cast<float>(r)) << r;
    }
  }
  // The set drops duplicates, so 56 means that the rows name 56 different sliders.
  EXPECT_EQ(sliders.size(), 56u);
  for (int32_t missing : {2, 42, 43}) EXPECT_EQ(sliders.count(missing), 0u) << missing;
  // The order of the rows, which is also the order of preset values.
  const int32_t order[] = {28, 39, 40, 41, 29};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(GameMode_GetSliderRow(27 + i)->slider, order[i]);
  EXPECT_EQ(GameMode_GetSliderRow(56), nullptr);
  EXPECT_EQ(GameMode_GetSliderRow(-1), nullptr);
  // Each menu page lists its rows at positions 1..n without a gap.
  const int32_t page_sizes[6] = {2, 10, 4, 21, 13, 6};  // page 0: not shown
  for (int32_t page = 0; page <= 5; ++page) {
    std::set<int32_t> positions;
    for (int32_t r = 0; r < GAMEMODE_SLIDER_ROWS; ++r)
      if (GameMode_GetSliderRow(r)->page == page) positions.insert(GameMode_GetSliderRow(r)->position);
    if (page == 0) {
      EXPECT_EQ(positions, (std::set<int32_t>{0})) << "45 and 47";
      continue;
    }
    // A set of n different integers with minimum 1 and maximum n has no gap. A position used twice
    // would shrink the set and fail here.
    EXPECT_EQ(static_cast<int32_t>(positions.size()), page_sizes[page]) << page;
    EXPECT_EQ(*positions.begin(), 1) << page;
    EXPECT_EQ(*positions.rbegin(), page_sizes[page]) << page;
  }
}

TEST_F(Sliders, AnEditCapturesBothSidesIntoTheCustomPreset) {
  GameMode_SetSliderPreset(2);
  GameMode_SetSliderSide(1);
  // Only side 1 is edited, but the capture takes both sides: side 0 contributes the -0.8 that
  // preset 2 put there.
  GameMode_SetSideSlider30(0.5f);
  EXPECT_EQ(GameMode_GetSliderPreset(), 3);
  EXPECT_EQ(GameMode_GetSliderSide(), 1);
  EXPECT_EQ(GameMode_GetSliderPresetValue(3, 1, Row(30)), 0.5f);
  EXPECT_EQ(GameMode_GetSliderPresetValue(3, 0, Row(30)), -0.8f);
  EXPECT_EQ(GameMode_GetSliderPresetValue(3, 1, Row(54)), 0.1f) << "the rest of preset 2 comes along";
  EXPECT_EQ(Value(30, 0), -0.8f) << "selecting the capture leaves the values";
  EXPECT_EQ(Value(30, 1), 0.5f);

  // A NaN always differs, so it is stored and captured.
  GameMode_SetSideSlider31(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(GameMode_GetSliderPresetValue(3, 1, Row(31))));

  // Without tracking an edit is stored and nothing else happens.
  Fresh();
  GameMode_SetCustomPresetTracking(0);
  GameMode_SetSideSlider30(0.5f);
  EXPECT_EQ(Value(30, 0), 0.5f);
  EXPECT_EQ(GameMode_GetSliderPreset(), 0);
  EXPECT_EQ(GameMode_GetSliderPresetValue(3, 0, Row(30)), 0.0f);
  // Caching the values must not fill the custom preset either while tracking is off.
  GameMode_CacheSliderValues();
  EXPECT_EQ(GameMode_GetSliderPresetValue(3, 0, Row(30)), 0.0f);
}

TEST_F(Sliders, ApplyingAPresetWritesBothSidesWithoutCapturing) {
  GameMode_SetSliderSide(1);
  GameMode_ApplySliderPreset(1);
  // Both sides are written, yet the current side and the tracking switch must read afterwards as
  // they did before.
  EXPECT_EQ(GameMode_GetSliderSide(), 1);
  EXPECT_EQ(GameMode_IsCustomPresetTracking(), 1);
  EXPECT_EQ(GameMode_GetSliderPreset(), 0) << "applying selects nothing";
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_EQ(Value(17, side), 30.0f);
    EXPECT_EQ(Value(57, side), 0.6f);
    EXPECT_EQ(Value(0, side), 0.0f);
  }
  EXPECT_EQ(GameMode_GetSliderPresetValue(3, 0, Row(17)), 0.0f);
  // Sliders without a row keep what they hold.
  Value(42, 0) = 0.7f;
  GameMode_ApplySliderPreset(0);
  EXPECT_EQ(Value(17, 0), 0.0f);
  EXPECT_EQ(Value(42, 0), 0.7f);
  // An index outside the table is the neutral preset.
  GameMode_ApplySliderPreset(2);
  GameMode_ApplySliderPreset(9);
  EXPECT_EQ(Value(13, 1), 0.0f);
}

TEST_F(Sliders, MenuStepsClampAtTheLimitsAndShowPercent) {
  // One menu step: up selects next or previous, moved is the expected return value, and after and
  // percent describe the state that follows.
  struct CASE {
    int32_t slider;
    float start;
    int32_t up;
    int32_t moved;
    float after;
    int32_t percent;
  };
  // A step is a hundredth of the range: 1.5 for -75..75 and 0.02 for -1..1. Percent is the
  // position in that range, so 1.5 gives 76.5 / 150 = 51. A step past the end lands on the limit:
  // 74 + 1.5 becomes 75 and still counts as moved, while a step from 75 returns 0.
  const CASE cases[] = {
      {0, 0.0f, 1, 1, 1.5f, 51},     {0, 74.0f, 1, 1, 75.0f, 100},   {0, 75.0f, 1, 0, 75.0f, 100},
      {0, -74.0f, 0, 1, -75.0f, 0},  {0, -75.0f, 0, 0, -75.0f, 0},   {13, 0.0f, 0, 1, -1.5f, 49},
      {30, 0.0f, 1, 1, 0.02f, 51},   {30, 0.99f, 1, 1, 1.0f, 100},   {30, 1.0f, 1, 0, 1.0f, 100},
      {30, -1.0f, 0, 0, -1.0f, 0},   {58, 0.5f, 0, 1, 0.48f, 74},    {27, -0.985f, 0, 1, -1.0f, 0},
  };
  for (const CASE& c : cases) {
    Fresh();
    GameMode_SetSliderSide(1);
    const int32_t row = Row(c.slider);
    // The start value is written directly so that it is not captured itself; a switch to preset 3
    // can then come only from the step.
    Value(c.slider, 1) = c.start;
    const int32_t moved = c.up ? GameMode_NextSliderValue(row) : GameMode_PreviousSliderValue(row);
    EXPECT_EQ(moved, c.moved) << c.slider << " from " << c.start;
    EXPECT_NEAR(Value(c.slider, 1), c.after, 1e-6f) << c.slider << " from " << c.start;
    EXPECT_EQ(Value(c.slider, 0), 0.0f);
    EXPECT_EQ(GameMode_GetSliderPercent(row), c.percent) << c.slider << " from " << c.start;
    // Only a change is captured.
    EXPECT_EQ(GameMode_GetSliderPreset(), moved ? 3 : 0) << c.slider << " from " << c.start;
  }
  // Row 56 is one past the last row and -1 lies before the first; both calls answer 0.
  EXPECT_EQ(GameMode_NextSliderValue(56), 0);
  EXPECT_EQ(GameMode_GetSliderPercent(-1), 0);
}

TEST_F(Sliders, SideIndexBackupAndReset) {
  GameMode_ToggleSliderSide();
  EXPECT_EQ(GameMode_GetSliderSide(), 1);
  GameMode_ToggleSliderSide();
  EXPECT_EQ(GameMode_GetSliderSide(), 0);
  GameMode_SetSliderSide(7);
  EXPECT_EQ(GameMode_GetSliderSide(), 0);

  Value(20, 1) = 0.3f;
  GameMode_BackupSliders();
  GameMode_ApplySliderPreset(2);
  GameMode_RestoreSliders();
  EXPECT_EQ(Value(20, 1), 0.3f);
  EXPECT_EQ(Value(13, 0), 0.0f);
  // The first restore used up the backup, so this second one changes nothing and the 60 from
  // preset 2 stays.
  GameMode_ApplySliderPreset(2);
  GameMode_RestoreSliders();
  EXPECT_EQ(Value(13, 0), 60.0f) << "one backup restores once";
  // This backup holds 60 in slider 13. If the discard did not work, the restore after the reset
  // would bring that 60 back.
  GameMode_BackupSliders();
  GameMode_DiscardSliderBackup();
  GameMode_ResetSliders();
  GameMode_RestoreSliders();
  EXPECT_EQ(Value(13, 0), 0.0f);

  GameMode_SetSliderSide(1);
  // Slider 42 has no row, so applying a preset leaves it alone, but a reset clears it.
  Value(42, 1) = 0.2f;
  GameMode_ResetSliders();
  EXPECT_EQ(GameMode_GetSliderSide(), 0);
  EXPECT_EQ(Value(42, 1), 0.0f);
}

TEST_F(Sliders, SectionRoundTripAndDamagedSections) {
  GameMode_SetSliderPreset(2);
  // Slider 43 has no row either; its value survives only if the section stores the whole block
  // rather than the rows.
  Value(43, 1) = -0.4f;
  uint8_t section[GAMEMODE_SLIDER_SECTION_SIZE];
  // 4 bytes of index plus 59 sliders times 2 sides times 4 bytes, which is 4 + 472.
  ASSERT_EQ(GameMode_GetSliderSectionSize(), 476);
  GameMode_SaveSliderSection(section);
  int32_t index;
  std::memcpy(&index, section, 4);
  EXPECT_EQ(index, 2);
  // A copy by value, because Fresh overwrites the live block before the comparison.
  GAME_SLIDERS before = *GameMode_GetSliderBlock();
  EXPECT_EQ(std::memcmp(section + 4, &before, 472), 0);

  Fresh();
  EXPECT_EQ(GameMode_LoadSliderSection(section), 1);
  EXPECT_EQ(GameMode_GetSliderPreset(), 2);
  EXPECT_EQ(std::memcmp(GameMode_GetSliderBlock(), &before, 472), 0);

  // A saved index outside 0..3 reads 0; a value that is not finite reads 0.
  for (int32_t bad : {4, -1, 0x7FFFFFFF}) {
    Fresh();
    // Starts from preset 1, so that the 0 read below must come from the load.
    GameMode_SetSliderPreset(1);
    std::memcpy(section, &bad, 4);
    // A result of 0 does not mean that nothing was loaded: the index is replaced by 0 while the
    // slider values are still taken over.
    EXPECT_EQ(GameMode_LoadSliderSection(section), 0) << bad;
    EXPECT_EQ(GameMode_GetSliderPreset(), 0) << bad;
    EXPECT_EQ(std::memcmp(GameMode_GetSliderBlock(), &before, 472), 0) << bad;
  }
  const float inf = std::numeric_limits<float>::infinity();
  // Offset 4 + 8 * 5 is slider 5 on side 0. The index becomes valid again below, so the 0 result
  // is due to the infinity alone.
  std::memcpy(section + 4 + 8 * 5, &inf, 4);
  const int32_t custom = 3;
  std::memcpy(section, &custom, 4);
  EXPECT_EQ(GameMode_LoadSliderSection(section), 0);
  EXPECT_EQ(Value(5, 0), 0.0f);
  // The custom preset receives the replaced 0, not the infinity from the section.
  EXPECT_EQ(GameMode_GetSliderPresetValue(3, 0, Row(5)), 0.0f);
  EXPECT_EQ(Value(13, 0), 60.0f) << "the rest is loaded";
}

TEST_F(Sliders, TeamSettingsComeFromTheSideBlock) {
  SetTeamSetting(4, 70);
  // Marks the byte just before the settings. A read at index -1 without a range check would return
  // 9 instead of the neutral 50.
  side_block[GAMEMODE_TEAM_SETTING_OFFSET - 1] = 9;
  EXPECT_EQ(GameMode_GetTeamSetting(4), 70);
  EXPECT_EQ(GameMode_GetTeamSetting(-1), 50);
  EXPECT_EQ(GameMode_GetTeamSetting(GAMEMODE_TEAM_SETTING_COUNT), 50);
  // Without services the stored 70 is out of reach and the setting falls back to 50, which leaves
  // the 95 below unchanged.
  GameMode_SetSliderServices(nullptr);
  EXPECT_EQ(GameMode_GetTeamSetting(4), 50) << "no match, no coach";
  EXPECT_EQ(GameMode_ApplyTeamSetting52(0, 0, 95), 95.0f);
}

}  // namespace game_sliders_test
