#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/crypto/blowfish.h"
#include "engine/text/format_info.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/general_options.h"

namespace general_options_test {

namespace GSF = game_settings_family;

uint8_t record[GAMEMODE_SYNCED_RECORD_SIZE];
uint8_t* Record() { return record; }
constexpr GAMEMODE_SETTINGS_SERVICES kSettingsServices = {Record, nullptr, nullptr, nullptr};

uint32_t serial = 0;
int32_t formats_applied = 0;
std::vector<std::string> calls;
std::vector<uint32_t> resolvable;  // default ids the fake audio module knows
bool recording = false;
std::vector<uint32_t> asked;

const GAMEMODE_OPTION_SERVICES kServices = {
    .get_system_volume_serial = [](uint32_t* out) { *out = serial; },
    .apply_regional_formats = [] { ++formats_applied; },
    .reset_event_responses = [] { calls.push_back("reset"); },
    .register_event_response =
        [](int32_t a, int32_t b, int32_t v) {
          calls.push_back(std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(v));
        },
    .finish_event_responses = [] { calls.push_back("finish"); },
    .resolve_default_response =
        [](uint32_t id, int32_t* a, int32_t* b) {
          if (recording) asked.push_back(id);
          for (size_t i = 0; i < resolvable.size(); ++i)
            if (resolvable[i] == id) {
              *a = static_cast<int32_t>(i) + 10;
              *b = static_cast<int32_t>(i) + 20;
              return 1;
            }
          return 0;
        },
    .derive_response_value = [](int32_t a, int32_t b) { return a * b; },
};

class GeneralOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GameMode_Settings();
    std::memset(record, 0, sizeof record);
    serial = 0;
    formats_applied = 0;
    calls.clear();
    resolvable.clear();
    asked.clear();
    GameMode_SetSettingsServices(&kSettingsServices);
    GameMode_SetOptionServices(&kServices);
  }
  void TearDown() override {
    GameMode_SetOptionServices(nullptr);
    GameMode_SetSettingsServices(nullptr);
    GameMode_Settings() = saved;
  }
  static std::vector<float> Levels() {
    std::vector<float> v;
    for (int32_t offset : {196, 200, 204, 208, 220, 224, 228, 232, 216}) v.push_back(GameMode_GetAudioLevel(offset));
    return v;
  }
  static std::vector<float> Row(int32_t preset) {
    const float* row = GameMode_GetAudioPresetRow(preset);
    return std::vector<float>(row, row + GAMEMODE_AUDIO_LEVELS);
  }
  GAME_SETTINGS saved;
};

// Every guarded word: its template value locally, its network value in a
// network game, and a network write that changes nothing.
TEST_F(GeneralOptions, GuardedWordsFollowTheTemplateAndTheNetworkColumn) {
  struct WORD {
    int32_t offset;
    int32_t initial;
    int32_t network;
    int32_t (*get)();
    void (*set)(int32_t);
  };
  const WORD words[] = {
      {0, 1, 1, GameMode_GetMatchStartOption, GameMode_SetMatchStartOption},
      {12, 1, 1, GameMode_GetFourWayOption12, GameMode_SetFourWayOption12},
      {32, 0, 0, GameMode_GetLocalOptionA, GameMode_SetLocalOptionA},
      {36, 1, 1, GameMode_GetGeneralOption36, GameMode_SetGeneralOption36},
      {48, 1, 1, GameMode_GetGeneralOption48, GameMode_SetGeneralOption48},
      {56, 0, 0, GameMode_GetGeneralOption56, GameMode_SetGeneralOption56},
      {160, 2, 2, GameMode_GetThreeWayOption160, GameMode_SetThreeWayOption160},
      {176, 0, 0, GameMode_GetThreeWayOption176, GameMode_SetThreeWayOption176},
      {188, 1, 1, GameMode_GetGeneralOption188, GameMode_SetGeneralOption188},
      {252, 1, 1, GameMode_GetThreeWayOption252, GameMode_SetThreeWayOption252},
      {260, 2, 2, GameMode_GetThreeWayOption260, GameMode_SetThreeWayOption260},
      {276, 1, 1, GameMode_GetGeneralOption276, GameMode_SetGeneralOption276},
      {288, 0, 0, GameMode_GetLocalOptionB, GameMode_SetLocalOptionB},
      {296, 0, 0, GameMode_GetGeneralOption296, GameMode_SetGeneralOption296},
  };
  GameMode_CopyGeneralOptionTemplate(GameMode_Settings().general);
  for (const WORD& w : words) {
    SCOPED_TRACE(w.offset);
    EXPECT_EQ(w.get(), w.initial);
    w.set(w.initial + 5);
    EXPECT_EQ(w.get(), w.initial + 5);
    GameMode_SetNetworkGame(1);
    EXPECT_EQ(w.get(), w.network);
    w.set(77);
    GameMode_SetNetworkGame(0);
    EXPECT_EQ(w.get(), w.initial + 5);
  }
  EXPECT_FLOAT_EQ(GSF::ReadFloat(GameMode_GetGeneralOptionTemplate(), 304), 0.5f);
  EXPECT_EQ(GSF::ReadWord(GameMode_GetGeneralOptionTemplate(), 312), 0);
}

TEST_F(GeneralOptions, AudioPresetsWrapApplyAndRefuseInANetworkGame) {
  GameMode_SetAudioMode(6);
  EXPECT_EQ(GameMode_NextAudioPreset(), 1);
  EXPECT_EQ(GameMode_GetAudioMode(), 0);
  EXPECT_EQ(Levels(), Row(0));
  EXPECT_EQ(GameMode_PreviousAudioPreset(), 1);
  EXPECT_EQ(GameMode_GetAudioMode(), 6);
  EXPECT_EQ(Levels(), Row(6));
  // Outside a legends-roster game the menu passes preset 6 by.
  GameMode_SetAudioMode(5);
  EXPECT_EQ(GameMode_NextAudioPresetMenu(), 1);
  EXPECT_EQ(GameMode_GetAudioMode(), 0);
  EXPECT_EQ(GameMode_PreviousAudioPresetMenu(), 1);
  EXPECT_EQ(GameMode_GetAudioMode(), 5);
  GameMode_SetNetworkGame(1);
  EXPECT_EQ(GameMode_NextAudioPreset(), 0);
  GameMode_SetAudioMode(3);
  GameMode_SetNetworkGame(0);
  EXPECT_EQ(GameMode_GetAudioMode(), 5);
}

TEST_F(GeneralOptions, OneLevelChangeCapturesTheCustomRowAndSelectsIt) {
  GameMode_SetAudioMode(2);
  std::vector<float> expected = Row(2);
  GameMode_SetAudioLevel(200, 0.3f);
  expected[1] = 0.3f;
  EXPECT_EQ(GameMode_GetAudioMode(), GAMEMODE_AUDIO_CUSTOM_PRESET);
  EXPECT_EQ(Row(GAMEMODE_AUDIO_CUSTOM_PRESET), expected);
  EXPECT_EQ(Levels(), expected);
  // The level outside the presets is no edit of the mix.
  GameMode_SetAudioMode(1);
  EXPECT_EQ(GameMode_StepUpAudioLevel(212), 1);
  EXPECT_EQ(GameMode_GetAudioMode(), 1);
  EXPECT_EQ(Row(GAMEMODE_AUDIO_CUSTOM_PRESET), expected);
  // With capture off an edit stays an edit of the current preset.
  GameMode_SetAudioCapture(0);
  GameMode_SetAudioLevel(196, 0.1f);
  EXPECT_EQ(GameMode_GetAudioMode(), 1);
  EXPECT_EQ(Row(GAMEMODE_AUDIO_CUSTOM_PRESET), expected);
}

TEST_F(GeneralOptions, ASavedPresetOutsideTheTableReadsZero) {
  for (int32_t stored : {7, -1, 1000}) {
    GSF::WriteWord(GameMode_Settings().general, GAMEMODE_GENERAL_AUDIO_PRESET, stored);
    EXPECT_EQ(GameMode_GetAudioMode(), 0);
    GameMode_ApplyAudioPreset();
    EXPECT_EQ(Levels(), Row(0));
  }
}

TEST_F(GeneralOptions, ValueBands) {
  const struct {
    float value;
    int32_t band;
  } cases[] = {{-3.0f, 0}, {0.0f, 0}, {0.1f, 1}, {15.0f, 1}, {15.5f, 2},
               {25.0f, 2}, {25.5f, 3}, {45.0f, 3}, {45.5f, 4}};
  for (const auto& c : cases) {
    GameMode_SetBandValue(c.value);
    EXPECT_EQ(GameMode_GetValueBand(), c.band) << c.value;
  }
}

TEST_F(GeneralOptions, RegionalFormatsFollowTheirWords) {
  const struct {
    int32_t day_first, clock24, comma;
    const char16_t* short_date;
    const char16_t* date_time;
    const char16_t* long_time;
    const char16_t* am;
    char16_t decimal;
  } cases[] = {
      {0, 0, 0, u"M/d/yyyy", u"M/d/yyyy h:mm tt", u"h:mm:ss tt", u"AM", u'.'},
      {1, 0, 0, u"d/M/yyyy", u"d/M/yyyy h:mm tt", u"h:mm:ss tt", u"AM", u'.'},
      {1, 1, 1, u"d/M/yyyy", u"d/M/yyyy H:mm", u"H:mm:ss", nullptr, u','},
      {0, 1, 0, u"M/d/yyyy", u"M/d/yyyy H:mm", u"H:mm:ss", nullptr, u'.'},
  };
  for (const auto& c : cases) {
    GameMode_SetRegionalOption2(c.day_first);
    GameMode_SetRegionalOption3(c.clock24);
    GameMode_SetRegionalOption4(c.comma);
    EXPECT_EQ(GameMode_GetDateOrder(), c.day_first) << "the roster's date texts follow the same switch";
    FORMAT_INFO info = kFormatInfoEnglishUS;
    GameMode_BuildRegionalFormats(&info);
    EXPECT_EQ(std::u16string(info.short_date_pattern), c.short_date);
    EXPECT_EQ(std::u16string(info.general_short_time_pattern), c.date_time);
    EXPECT_EQ(std::u16string(info.long_time_pattern), c.long_time);
    if (c.am)
      EXPECT_EQ(std::u16string(info.am_designator), c.am);
    else
      EXPECT_EQ(info.am_designator, nullptr) << "the 24-hour clock has no day-period texts";
    EXPECT_EQ(info.decimal_point, c.decimal);
    EXPECT_NE(info.group_separator, c.decimal);
    // No localization is bound: the English names stand.
    EXPECT_EQ(std::u16string(info.month_names[0]), std::u16string(kFormatInfoEnglishUS.month_names[0]));
  }
  EXPECT_EQ(formats_applied, 12);
}

TEST_F(GeneralOptions, LoginNameKeepsSixteenCharactersAndIsAlwaysTerminated) {
  GameMode_SetLoginName("abcdefghijklmnopqrst");
  EXPECT_EQ(std::string(GameMode_GetLoginName()), "abcdefghijklmnop");
  GameMode_SetLoginName(nullptr);
  EXPECT_EQ(std::string(GameMode_GetLoginName()), "");
  uint8_t damaged[GAMEMODE_LOGIN_SIZE];
  std::memset(damaged, 'x', sizeof damaged);
  GameMode_ImportLogin(damaged);
  EXPECT_EQ(std::string(GameMode_GetLoginName()), std::string(16, 'x'));
}

TEST_F(GeneralOptions, PasswordIsTheEngineCipherUnderTheSerialKey) {
  serial = 0x12345678u;
  uint8_t password[GAMEMODE_LOGIN_PASSWORD_SIZE];
  for (int32_t i = 0; i < GAMEMODE_LOGIN_PASSWORD_SIZE; ++i) password[i] = static_cast<uint8_t>(i * 7 + 1);
  GameMode_SetLoginPassword(password);

  KZBLOWFISH_CONTEXT context;
  const uint8_t key[8] = {0x78, 0x56, 0x34, 0x12, 0, 0, 0, 0};
  File_BlowfishSetKey(&context, key, sizeof key);
  uint8_t expected[GAMEMODE_LOGIN_PASSWORD_SIZE];
  File_BlowfishEncipher(&context, expected, sizeof expected, password, sizeof password);
  uint8_t login[GAMEMODE_LOGIN_SIZE];
  GameMode_ExportLogin(login);
  EXPECT_EQ(std::memcmp(login + GAMEMODE_LOGIN_PASSWORD, expected, sizeof expected), 0);
  EXPECT_EQ(std::memcmp(GameMode_GetLoginPassword(), password, sizeof password), 0);

  // Another machine cannot read it back.
  serial = 0x12345679u;
  EXPECT_NE(std::memcmp(GameMode_GetLoginPassword(), password, sizeof password), 0);
}

TEST_F(GeneralOptions, EventResponseEntriesAreOneBasedAndApplyInOrder) {
  GameMode_ClearEventResponses();
  GameMode_SetEventResponse(1, 1, 0x7FFF, 0xFFFF, -5);
  GameMode_SetEventResponse(3, 0, 4, 5, 6);
  GameMode_SetEventResponse(400, 1, 0x18001, 0x10002, 9);  // ids keep their widths
  GameMode_SetEventResponse(0, 1, 1, 1, 1);
  GameMode_SetEventResponse(401, 1, 1, 1, 1);
  int32_t a, b, v;
  EXPECT_EQ(GameMode_GetEventResponse(1, &a, &b, &v), 1);
  EXPECT_EQ(a, 0x7FFF);
  EXPECT_EQ(b, 0xFFFF);
  EXPECT_EQ(v, -5);
  EXPECT_EQ(GameMode_GetEventResponse(3, &a, &b, &v), 0);
  EXPECT_EQ(GameMode_GetEventResponse(400, &a, &b, &v), 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(GameMode_GetEventResponse(401, &a, &b, &v), 0);
  EXPECT_EQ(GameMode_CountEventResponses(), 2);
  GameMode_ApplyEventResponses();
  EXPECT_EQ(calls, (std::vector<std::string>{"reset", "32767,65535,-5", "1,2,9", "finish"}));
  GameMode_ClearEventResponses();
  EXPECT_EQ(GameMode_CountEventResponses(), 0);
}

TEST_F(GeneralOptions, DefaultEventResponsesFillOnlyTheSlotsTheAudioModuleResolves) {
  GameMode_SetEventResponse(20, 1, 1, 1, 1);
  EXPECT_EQ(GameMode_BuildDefaultEventResponses(), 0);
  EXPECT_EQ(GameMode_GetGeneralWord(GAMEMODE_GENERAL_EVENT_STATE), 6);
  EXPECT_EQ(GameMode_CountEventResponses(), 0);

  // Learn the default ids from one pass, then resolve those of slots 2
  // and 5 only.
  recording = true;
  GameMode_BuildDefaultEventResponses();
  recording = false;
  ASSERT_EQ(asked.size(), static_cast<size_t>(GAMEMODE_DEFAULT_RESPONSE_COUNT));
  resolvable = {asked[2], asked[5]};

  EXPECT_EQ(GameMode_BuildDefaultEventResponses(), 2);
  EXPECT_EQ(GameMode_GetGeneralWord(GAMEMODE_GENERAL_EVENT_STATE), 7);
  int32_t a, b, v;
  EXPECT_EQ(GameMode_GetEventResponse(3, &a, &b, &v), 1);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 20);
  EXPECT_EQ(v, 200);
  EXPECT_EQ(GameMode_GetEventResponse(6, &a, &b, &v), 1);
  EXPECT_EQ(v, 11 * 21);
  EXPECT_EQ(GameMode_CountEventResponses(), 2);
}

TEST_F(GeneralOptions, TheModePointerNeverComesBackFromASavedBlock) {
  int32_t live = 0;
  GameMode_SetModePointer(&live);
  uint8_t saved_block[GAMEMODE_GENERAL_BLOCK_SIZE];
  std::memset(saved_block, 0xA5, sizeof saved_block);
  std::memcpy(GameMode_Settings().general, saved_block, sizeof saved_block);
  EXPECT_EQ(GameMode_GetModePointer(), &live);
  GameMode_SetNetworkGame(1);
  GameMode_SetModePointer(nullptr);
  GameMode_SetNetworkGame(0);
  EXPECT_EQ(GameMode_GetModePointer(), &live);
}

TEST_F(GeneralOptions, DefaultsInANetworkGameWriteOnlyTheSyncedWordAndTheFloats) {
  GSF::WriteWord(record, GAMEMODE_SYNCED_GENERAL_156, 9);
  GameMode_SetGeneralWord(0, 2);
  GameMode_SetGeneralWord(260, 0);
  GameMode_SetNetworkGame(1);
  GameMode_SetDefaultGeneralOptions();
  GameMode_SetNetworkGame(0);
  EXPECT_EQ(GSF::ReadWord(record, GAMEMODE_SYNCED_GENERAL_156), 0);
  EXPECT_EQ(GameMode_GetGeneralWord(0), 2);
  EXPECT_EQ(GameMode_GetGeneralWord(260), 0);
  EXPECT_FLOAT_EQ(GameMode_GetGeneralFloat(212), 0.8f);
  EXPECT_FLOAT_EQ(GameMode_GetGeneralFloat(236), 1.0f);

  GameMode_SetAudioMode(4);
  GameMode_SetDefaultGeneralOptions();
  EXPECT_EQ(GameMode_GetGeneralWord(0), 1);
  EXPECT_EQ(GameMode_GetGeneralWord(260), 2);
  EXPECT_EQ(GameMode_GetAudioMode(), 0);
  EXPECT_EQ(Levels(), Row(0));
}

}  // namespace general_options_test
