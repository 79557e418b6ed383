#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "camera/core/camera_settings.h"
#include "camera/gameplay/gameplay_presets.h"

namespace gameplay_settings_test {

std::vector<uint8_t> Block() {
  std::vector<uint8_t> b(Camera_GetGameplaySettingsSize());
  Camera_SaveGameplaySettings(b.data());
  return b;
}
int32_t Word(const std::vector<uint8_t>& b, size_t at) {
  int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

class GameplaySettings : public ::testing::Test {
 protected:
  void SetUp() override { Camera_ResetGameplaySettings(); }
  void TearDown() override { Camera_ResetGameplaySettings(); }
};

TEST_F(GameplaySettings, ResetGivesTheTableDefaults) {
  const std::vector<uint8_t> b = Block();
  ASSERT_EQ(b.size(), 696u);
  EXPECT_EQ(Word(b, 0), 27);
  const int32_t selection[11] = {0, 0, 4, 5, 5, 6, 23, 26, 5, 0, 7};
  for (int32_t c = 0; c < 11; ++c) EXPECT_EQ(Word(b, 4 + 4 * c), selection[c]) << c;
  const int32_t preset0[6] = {5, 5, 0, 0, 0, 0}, preset4[6] = {10, 1, 0, 1, 0, 0}, preset5[6] = {3, 10, 1, 0, 1, 0};
  for (int32_t w = 0; w < 6; ++w) {
    EXPECT_EQ(Word(b, 48 + 4 * w), preset0[w]);
    EXPECT_EQ(Word(b, 48 + 24 * 4 + 4 * w), preset4[w]);
    EXPECT_EQ(Word(b, 48 + 24 * 5 + 4 * w), preset5[w]);
  }
  EXPECT_EQ(Word(b, 48 + 24 * 26), 5);  // preset 26 is the last one held
}

TEST_F(GameplaySettings, BlockRoundTripsByteForByteAndLeavesPreset27Out) {
  Camera_GetPresetSettings(3)->zoom = 9;
  Camera_GetPresetSettings(26)->mirror = 1;
  Camera_SetContextSelection(0, 12);
  const std::vector<uint8_t> saved = Block();
  Camera_GetPresetSettings(27)->zoom = 2;  // never saved
  EXPECT_EQ(Block(), saved);

  Camera_ResetGameplaySettings();
  ASSERT_NE(Block(), saved);
  Camera_LoadGameplaySettings(saved.data());
  EXPECT_EQ(Block(), saved);
  EXPECT_EQ(Camera_GetPresetSettings(3)->zoom, 9);
  EXPECT_EQ(Camera_GetContextSelection(0), 12);
  Camera_LoadGameplaySettings(nullptr);
  EXPECT_EQ(Block(), saved);
}

// A wrong format word or a selection entry outside 0..27 resets every
// setting, preset 27's too.
TEST_F(GameplaySettings, DamagedBlockResetsEverySettingToItsDefault) {
  const std::vector<uint8_t> defaults = Block();
  struct CASE {
    size_t at;
    int32_t value;
  } cases[] = {{0, 26}, {0, 0}, {4 + 4 * 10, 28}, {4, -1}};
  for (const CASE& c : cases) {
    Camera_GetPresetSettings(8)->height = 7;
    Camera_GetPresetSettings(27)->lane = 0;
    Camera_SetContextSelection(5, 1);
    std::vector<uint8_t> bad = Block();
    std::memcpy(bad.data() + c.at, &c.value, 4);
    Camera_LoadGameplaySettings(bad.data());
    EXPECT_EQ(Block(), defaults) << c.at;
    EXPECT_EQ(Camera_GetPresetSettings(27)->lane, 1) << c.at;
  }
}

// Callers outside 0..27 get preset 0's defaults and change nothing.
TEST_F(GameplaySettings, PresetOutsideTheTableAnswersPreset0Defaults) {
  const std::vector<uint8_t> before = Block();
  for (int32_t preset : {-1, 28, 1000}) {
    GameplayCameraSettings* s = Camera_GetPresetSettings(preset);
    EXPECT_EQ(s->zoom, 5);
    EXPECT_EQ(s->height, 5);
    s->zoom = 1;
    Camera_ResetPresetSettings(preset);
    Camera_GetPresetRanges(preset)->zoom_min = 3;
    EXPECT_EQ(Camera_GetPresetName(preset), Camera_GetPresetName(0));
    EXPECT_EQ(Camera_GetPresetRow(preset), nullptr);
  }
  EXPECT_EQ(Block(), before);
  EXPECT_EQ(Camera_GetPresetRanges(0)->zoom_min, 5);
  EXPECT_EQ(Camera_GetPresetSettings(28)->zoom, 5);
}

TEST_F(GameplaySettings, RowsShareTheirNamedRecords) {
  EXPECT_EQ(Camera_GetPresetName(23), Camera_GetPresetName(24));
  EXPECT_NE(Camera_GetPresetName(22), Camera_GetPresetName(23));
  EXPECT_EQ(Camera_GetPresetRanges(16), Camera_GetPresetRanges(23));
  EXPECT_EQ(Camera_GetPresetRanges(5), Camera_GetPresetRanges(24));
  EXPECT_NE(Camera_GetPresetRanges(5), Camera_GetPresetRanges(6));
  for (int32_t p : {19, 20}) EXPECT_EQ(Camera_GetPresetRanges(p)->zoom_max, 0);
  for (int32_t p : {0, 26}) EXPECT_EQ(Camera_GetPresetRanges(p)->height_min, Camera_GetPresetRanges(p)->height_max);
  EXPECT_EQ(Camera_GetPresetRanges(18)->context_filter, 7);
  EXPECT_EQ(Camera_GetPresetRow(25)->kind, 8);
}

}  // namespace gameplay_settings_test
