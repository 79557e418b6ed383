/*
 * Checks that the settings and slider rows write live program state to a payload and bring the
 * same bytes back. The fixture fills one table for saving and one for loading, and the tests call
 * through these tables. A settings payload is a 46144-byte snapshot followed by 696 bytes of
 * camera settings, and its length must match exactly. The tests change global state between
 * writing and restoring, so a match can only come from the restore.
 */
#include "shell/save/settings_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/settings/custom_audio.h"
#include "camera/core/camera_settings.h"
#include "frontend/create_player/edit_section.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/settings_sections.h"
#include "shell/main/league/section_services.h"
#include "shell/save/save_load.h"
#include "shell/save/save_services.h"
#include "shell/save/save_types.h"

namespace settings_rows_test {

// Keeps a copy of the global game settings around each test, since restoring a payload overwrites
// them.
class SettingsRows : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GameMode_Settings();
    // Section services go in before the rows are used, as the snapshot carries sections owned by
    // other modules.
    Main_InstallSectionServices();
    Main_FillSettingsSaveRows(&save_);
    Main_FillSettingsLoadRows(&load_);
  }
  void TearDown() override {
    GameMode_SetSectionServices(nullptr);
    GameMode_SetResetServices(nullptr);
    GameMode_Settings() = saved_;
  }
  GAME_SETTINGS saved_;
  // Both tables start zeroed, so an entry the fill functions do not set stays null.
  SAVE_SERVICES save_{};
  SAVE_LOAD_SERVICES load_{};
};

// "STG" is the snapshot then the camera settings; the audio, controller and
// create-player sections inside it come back byte for byte.
TEST_F(SettingsRows, SettingsRowWritesAndRestoresTheSnapshotAndCameraSettings) {
  ASSERT_EQ(save_.settings_snapshot_size(), 46144u);
  ASSERT_EQ(save_.camera_settings_size(), 696u);
  std::vector<uint8_t> audio(AUDIO_CUSTOM_SAVE_SIZE), edit(PLAYERCREATE_EDIT_SECTION_SIZE);
  Audio_ResetCustomAudio();
  Audio_SetCustomTeamSound(AUDIO_CUSTOM_ALL_TEAMS, 3, 0x1234u);
  Audio_SetCustomPlayerSound(77, 13, 0xBEEFu);
  Audio_SaveCustomAudio(audio.data());
  // Neighbouring bytes differ, so a section restored at a shifted offset would not compare equal.
  for (size_t i = 0; i < edit.size(); ++i) edit[i] = static_cast<uint8_t>(i * 3 + 2);
  PlayerCreate_ReadEditSection(edit.data());
  std::vector<uint8_t> camera(696);
  Camera_SaveGameplaySettings(camera.data());
  // Presets start at offset 4 with four bytes per context, so context 2 is at 4 + 4 * 2 = 12.
  camera[4 + 8] = 9;  // context 2 takes preset 9
  Camera_LoadGameplaySettings(camera.data());

  std::vector<uint8_t> payload(46144 + 696);
  save_.write_settings_snapshot(payload.data());
  save_.write_camera_settings(payload.data() + 46144);
  std::vector<uint8_t> zero_audio(audio.size()), zero_edit(edit.size()), blank(696);
  // Live sections are overwritten with zeros after the payload is written; otherwise the
  // comparisons below would pass even if the restore did nothing.
  Audio_LoadCustomAudio(zero_audio.data());
  PlayerCreate_ReadEditSection(zero_edit.data());
  Camera_ResetGameplaySettings();
  // The first 48 bytes keep a valid format and presets, so this block is accepted. Context 2 then
  // moves to preset 4 and the remaining bytes are zero, unlike the saved block.
  std::memcpy(blank.data(), camera.data(), 48);
  blank[4 + 8] = 4;
  Camera_LoadGameplaySettings(blank.data());

  // One byte short of 46840 is refused with 0, and the full length is then accepted.
  EXPECT_EQ(load_.restore_settings(payload.data(), static_cast<uint32_t>(payload.size() - 1)), 0);
  ASSERT_EQ(load_.restore_settings(payload.data(), static_cast<uint32_t>(payload.size())), 1);
  std::vector<uint8_t> out(audio.size());
  Audio_SaveCustomAudio(out.data());
  EXPECT_EQ(out, audio);
  out.resize(edit.size());
  PlayerCreate_WriteEditSection(out.data());
  EXPECT_EQ(out, edit);
  out.resize(696);
  Camera_SaveGameplaySettings(out.data());
  EXPECT_EQ(out, camera);
}

// A camera block of another format, or naming a preset past 27, resets
// the camera settings to their defaults as the row restores.
TEST_F(SettingsRows, CameraSettingsOfAnotherFormatResetToTheDefaults) {
  std::vector<uint8_t> defaults(696), bad(696), after(696);
  Camera_ResetGameplaySettings();
  Camera_SaveGameplaySettings(defaults.data());
  // Offset 0 holds the format and offset 16 the preset of context 3. Each pass spoils one of them,
  // with 28 being the first preset out of range.
  for (int32_t at : {0, 4 + 4 * 3}) {
    bad = defaults;
    // These two bytes differ from the defaults while being acceptable in themselves, so a block
    // that was only partly rejected would show up in the comparison.
    bad[4 + 8] = 9;
    bad[48] = 7;
    bad[at] = at == 0 ? 26 : 28;
    std::vector<uint8_t> payload(46144 + 696);
    save_.write_settings_snapshot(payload.data());
    std::memcpy(payload.data() + 46144, bad.data(), bad.size());
    // Moves the live selection too, so matching the defaults needs a real reset and not just a
    // skipped load.
    Camera_SetContextSelection(2, 9);
    // A bad camera block does not fail the restore: the row still returns 1.
    ASSERT_EQ(load_.restore_settings(payload.data(), static_cast<uint32_t>(payload.size())), 1);
    Camera_SaveGameplaySettings(after.data());
    EXPECT_EQ(after, defaults) << at;
  }
}

TEST_F(SettingsRows, SliderRowsCarryTheSliderSection) {
  for (int32_t type : {SAVE_TYPE_SLIDERS, SAVE_TYPE_SHARE_SLIDERS}) {
    ASSERT_EQ(save_.payload_size(type), 476u);
    // Without this reset the second type would start with the 0.25 loaded by the first, and its
    // load would prove nothing.
    GameMode_ResetSliders();
    std::vector<uint8_t> section(476);
    GameMode_SaveSliderSection(section.data());
    const float value = 0.25f;
    // Changes one float inside the section, at offset 4 + 8 * 40 = 324. 0.25 is exact in binary,
    // so the byte comparison is not upset by rounding.
    std::memcpy(section.data() + 4 + 8 * 40, &value, 4);
    EXPECT_EQ(load_.read_payload(type, section.data(), 475), 0);
    ASSERT_EQ(load_.read_payload(type, section.data(), 476), 1);
    std::vector<uint8_t> out(476);
    save_.write_payload(type, out.data());
    EXPECT_EQ(out, section);
  }
  // A type these rows do not serve reports size 0 and refuses to read, here even with a null
  // pointer and no bytes.
  EXPECT_EQ(save_.payload_size(SAVE_TYPE_DRAFT_CLASS), 0u);
  EXPECT_EQ(load_.read_payload(SAVE_TYPE_DRAFT_CLASS, nullptr, 0), 0);
}

}  // namespace settings_rows_test
