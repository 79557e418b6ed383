/*
 * Drives the config value table against the renderer, the system state and the keyboard module, in
 * both directions. Main_ApplyVideoSettings pushes table values out to the texture limits, the
 * render flags, six numbered options and the user language; Main_StoreDisplayModeInConfig pulls
 * the actual mode and the same options back in. The tests work on shared state, so the fixture
 * copies the language, the display mode and the table before each test and puts them back
 * afterwards. The last test also uses the table's text form, with an early snapshot standing for
 * the file an interrupted run leaves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/system.h"
#include "engine/hash/name_hash.h"
#include "engine/input/accessibility_keys.h"
#include "render/device/texture_limits.h"
#include "render/display/display.h"
#include "render/frame/frame_cycle.h"
#include "shell/config/config.h"

namespace config_video_test {

namespace {

class ConfigVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    language_ = Util_GetSystem()->user_language;
    saved_mode_ = *Gfx_GetDisplaySettings();
    // The copy has to come before the loop below overwrites the defaults; otherwise TearDown would
    // hand this fixture's table to later tests.
    kept_ = Main_GetConfigValues();
    for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key)
      Main_SetConfigDefault(key, MAIN_CONFIG_KEYS[key].default_value);
    Main_ResetConfigToDefaults();
  }
  void TearDown() override {
    Util_GetSystem()->user_language = language_;
    Gfx_ApplyDisplaySettings(&saved_mode_);
    // The program's defaults and values as they were: later tests of the
    // binary save and load with them.
    Main_GetConfigValues() = kept_;
  }
  MAIN_CONFIG_VALUES kept_{};
  // A length of zero or less becomes an empty string, so a search for a line in it finds nothing
  // and the expectation fails there.
  static std::string Text() {
    char text[MAIN_CONFIG_TEXT_CAPACITY];
    int32_t length = Main_FormatConfigText(text, sizeof(text));
    return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
  }
  uint32_t language_ = 0;
  GFX_DISPLAY_MODE saved_mode_{};
};

TEST_F(ConfigVideoTest, ApplyHandsTheValuesToTheRenderer) {
  // Floor reflection 1 gives 16 and 0 gives 32; shader detail 1 gives 3 and 0 gives 4. The third
  // row mixes them, 16 | 4 = 20, to show that the two settings contribute separately. A texture
  // size of 1024 is applied as 4096, while 512 and 256 pass unchanged.
  struct CASE {
    int32_t texture_size, applied;
    int32_t floor, shader;
    uint32_t flags;
  } cases[] = {{1024, 4096, 1, 1, 16u | 3u}, {512, 512, 0, 0, 32u | 4u}, {256, 256, 1, 0, 16u | 4u}};
  for (const CASE& c : cases) {
    Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_MAXTEXTURESIZE, c.texture_size);
    Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_FLOORREFLECTION, c.floor);
    Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL, c.shader);
    Main_ApplyVideoSettings();
    EXPECT_EQ(Gfx_GetMaxTextureSize(0), c.applied);
    EXPECT_EQ(Gfx_GetMaxTextureSize(1), c.applied);
    EXPECT_EQ(Gfx_GetRenderFlags(), c.flags);
  }
  // The place in this array is the renderer's option number: keys[3] is vsync, so it is set to 103
  // and option 3 must return 103. Distinct values make swapped options show up.
  const int32_t keys[6] = {MAIN_CONFIG_STALL_CPU_ON_END_FRAME, MAIN_CONFIG_LIMIT_FLIP_QUEUE_LENGTH,
                           MAIN_CONFIG_LIMIT_FLIP_QUEUE_LENGTH_SLEEP, MAIN_CONFIG_VIDEOSETTING_VSYNC,
                           MAIN_CONFIG_MAIN_LOGICAL_THREAD, MAIN_CONFIG_GPU_LOGICAL_THREAD};
  for (int32_t option = 0; option < 6; ++option) Main_SetConfigValue(keys[option], 100 + option);
  Main_ApplyVideoSettings();
  for (int32_t option = 0; option < 6; ++option) EXPECT_EQ(Gfx_GetOption(option), 100 + option) << option;

  // LANGUAGE 0 leaves the user's language; anything else becomes it.
  Util_GetSystem()->user_language = "French"_kzhash;
  Main_ApplyVideoSettings();
  EXPECT_EQ(Util_GetSystem()->user_language, "French"_kzhash);
  Main_SetConfigValue(MAIN_CONFIG_LANGUAGE, static_cast<int32_t>("Italian"_kzhash));
  Main_ApplyVideoSettings();
  EXPECT_EQ(Util_GetSystem()->user_language, "Italian"_kzhash);
}

TEST_F(ConfigVideoTest, StoreTakesTheActualDisplayModeBack) {
  GFX_DISPLAY_MODE mode = saved_mode_;
  mode.width = 1280;
  mode.height = 720;
  mode.refresh_rate = 75;
  mode.colour_bits = 24;
  mode.alpha_bits = 8;
  mode.windowed = 1;
  ASSERT_EQ(Gfx_ApplyDisplaySettings(&mode), 1);
  for (int32_t option = 0; option < 6; ++option) Gfx_SetOption(option, 10 + option);
  // Cleared by hand so that the 1 expected below can only come from the store itself.
  Main_GetConfigValues().value_set[MAIN_CONFIG_VIDEOSETTING_WIDTH] = 0;
  Main_StoreDisplayModeInConfig();
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_WIDTH), 1280);
  EXPECT_EQ(Main_GetConfigValues().value_set[MAIN_CONFIG_VIDEOSETTING_WIDTH], 1);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_HEIGHT), 720);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_REFRESHRATE), 75);
  // The stored depth is colour plus alpha: 24 + 8 = 32.
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_COLORDEPTH), 32);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_WINDOWMODE), 1);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_VSYNC), 13);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_STALL_CPU_ON_END_FRAME), 10);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_LIMIT_FLIP_QUEUE_LENGTH), 11);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_LIMIT_FLIP_QUEUE_LENGTH_SLEEP), 12);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_MAIN_LOGICAL_THREAD), 14);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_GPU_LOGICAL_THREAD), 15);
}

TEST_F(ConfigVideoTest, AccessibilityKeysAcrossCleanAndInterruptedRuns) {
  // Start-up: the captured settings go into the file, marked as saved.
  Main_StoreDisplayModeInConfig();
  std::string at_start = Text();
  EXPECT_NE(at_start.find("\r\nACCESSIBILITYKEY_SAVED = 1\r\n"), std::string::npos);
  EXPECT_NE(at_start.find("\r\nSTICKYKEY = 0\r\n"), std::string::npos);
  // A clean exit clears the mark and stores the language.
  Util_GetSystem()->user_language = "Spanish"_kzhash;
  EXPECT_EQ(Main_StoreLanguageInConfig(), "Spanish"_kzhash);
  std::string at_exit = Text();
  EXPECT_NE(at_exit.find("\r\nACCESSIBILITYKEY_SAVED = 0\r\n"), std::string::npos);
  // The hash is written as a signed decimal, so one with its top bit set appears in the file as a
  // negative number.
  EXPECT_NE(at_exit.find("\r\nLANGUAGE = " + std::to_string(static_cast<int32_t>("Spanish"_kzhash)) + "\r\n"),
            std::string::npos);

  // The process was terminated after the start-up write: the next start
  // hands the stored words to the keyboard module to restore.
  ASSERT_EQ(Main_ReadConfigText(at_start.c_str(), static_cast<int64_t>(at_start.size())), 1);
  // Reading the start-up text has just turned the saved mark back to 1 after the clean exit set it
  // to 0. Three different words are used so that a mix-up between the keys would show.
  Main_SetConfigValue(MAIN_CONFIG_STICKYKEY, 0x1FE);
  Main_SetConfigValue(MAIN_CONFIG_TOGGLEKEY, 0x3A);
  Main_SetConfigValue(MAIN_CONFIG_FILTERKEY, 0x7E);
  Main_SyncAccessibilityKeys();
  EXPECT_EQ(Controller_GetStickyKeysFlags(), 0x1FEu);
  EXPECT_EQ(Controller_GetToggleKeysFlags(), 0x3Au);
  EXPECT_EQ(Controller_GetFilterKeysFlags(), 0x7Eu);
  EXPECT_EQ(Main_GetConfigValue(MAIN_CONFIG_STICKYKEY), 0x1FE) << "the stored words stay";
}

}  // namespace

}  // namespace config_video_test
