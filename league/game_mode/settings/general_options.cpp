#include "league/game_mode/settings/general_options.h"

#include <array>
#include <cstring>
#include <initializer_list>

#include "engine/crypto/blowfish.h"
#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/text/format_info.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/state/league_header.h"

namespace general_options_local {

namespace GSF = game_settings_family;

constexpr GAMEMODE_OPTION_SERVICES kNoServices = {};
const GAMEMODE_OPTION_SERVICES* services = &kNoServices;

using TEMPLATE = std::array<uint8_t, GAMEMODE_GENERAL_BLOCK_SIZE>;

constexpr void Put(TEMPLATE& t, int32_t offset, uint32_t v) {
  for (int32_t i = 0; i < 4; ++i) t[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

constexpr uint32_t kHalfBits = 0x3F000000u;  // 0.5f

constexpr TEMPLATE MakeTemplate() {
  TEMPLATE t = {};
  for (int32_t offset : {0, 4, 8, 12, 36, 48, 52, 108, 112, 168, 180, 184, 188, 240, 244, 252, 264, 268, 276})
    Put(t, offset, 1);
  for (int32_t offset = 64; offset <= 96; offset += 4) Put(t, offset, 1);
  Put(t, 100, 2);
  Put(t, 160, 2);
  Put(t, 260, 2);
  Put(t, 304, kHalfBits);
  Put(t, 308, kHalfBits);
  return t;
}
constexpr TEMPLATE kTemplate = MakeTemplate();

// The level offsets in the order of a preset row.
constexpr int32_t kLevelOffsets[GAMEMODE_AUDIO_LEVELS] = {196, 200, 204, 208, 220, 224, 228, 232, 216};
constexpr int32_t kOutsideLevel = 212;
constexpr float kLevelStep = 0.05f;
// Row 5 is the custom row, kept in the settings.
constexpr float kPresets[GAMEMODE_AUDIO_PRESET_COUNT][GAMEMODE_AUDIO_LEVELS] = {
    {1.0f, 0.45f, 0.0f, 0.25f, 0.5f, 0.3f, 0.0f, 0.2f, 0.0f},
    {1.0f, 0.45f, 0.0f, 0.25f, 0.5f, 0.3f, 0.0f, 0.2f, 0.0f},
    {0.0f, 0.65f, 0.0f, 0.25f, 0.6f, 0.2f, 0.0f, 0.2f, 0.0f},
    {0.0f, 0.65f, 0.0f, 0.25f, 0.5f, 0.45f, 0.0f, 0.2f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.3f, 0.2f, 0.2f, 0.0f, 0.2f, 1.0f},
    {},
    {0.5f, 0.9f, 0.0f, 0.45f, 0.2f, 0.2f, 0.0f, 0.5f, 0.0f},
};

constexpr uint32_t kOnOff[2] = {"GAMESETTING_OFF"_kzhash, "GAMESETTING_ON"_kzhash};
constexpr uint32_t kFourWay300[4] = {"GAMESETTING_DISPLAY_0"_kzhash, "GAMESETTING_DISPLAY_1"_kzhash,
                                     "GAMESETTING_DISPLAY_2"_kzhash, "GAMESETTING_DISPLAY_3"_kzhash};

// One id per default entry slot; the audio content decides which resolve.
constexpr uint32_t kDefaultResponses[GAMEMODE_DEFAULT_RESPONSE_COUNT] = {
    "EVENTRESPONSE_DEFAULT_00"_kzhash, "EVENTRESPONSE_DEFAULT_01"_kzhash, "EVENTRESPONSE_DEFAULT_02"_kzhash,
    "EVENTRESPONSE_DEFAULT_03"_kzhash, "EVENTRESPONSE_DEFAULT_04"_kzhash, "EVENTRESPONSE_DEFAULT_05"_kzhash,
    "EVENTRESPONSE_DEFAULT_06"_kzhash, "EVENTRESPONSE_DEFAULT_07"_kzhash, "EVENTRESPONSE_DEFAULT_08"_kzhash,
    "EVENTRESPONSE_DEFAULT_09"_kzhash, "EVENTRESPONSE_DEFAULT_10"_kzhash, "EVENTRESPONSE_DEFAULT_11"_kzhash,
    "EVENTRESPONSE_DEFAULT_12"_kzhash, "EVENTRESPONSE_DEFAULT_13"_kzhash, "EVENTRESPONSE_DEFAULT_14"_kzhash,
    "EVENTRESPONSE_DEFAULT_15"_kzhash, "EVENTRESPONSE_DEFAULT_16"_kzhash, "EVENTRESPONSE_DEFAULT_17"_kzhash,
    "EVENTRESPONSE_DEFAULT_18"_kzhash, "EVENTRESPONSE_DEFAULT_19"_kzhash, "EVENTRESPONSE_DEFAULT_20"_kzhash,
    "EVENTRESPONSE_DEFAULT_21"_kzhash, "EVENTRESPONSE_DEFAULT_22"_kzhash, "EVENTRESPONSE_DEFAULT_23"_kzhash,
    "EVENTRESPONSE_DEFAULT_24"_kzhash, "EVENTRESPONSE_DEFAULT_25"_kzhash, "EVENTRESPONSE_DEFAULT_26"_kzhash,
    "EVENTRESPONSE_DEFAULT_27"_kzhash, "EVENTRESPONSE_DEFAULT_28"_kzhash,
};

// Weekdays Monday first, then months; full and short forms.
constexpr uint32_t kDayNames[7] = {
    "GAMESETTING_DAY_MONDAY"_kzhash,   "GAMESETTING_DAY_TUESDAY"_kzhash, "GAMESETTING_DAY_WEDNESDAY"_kzhash,
    "GAMESETTING_DAY_THURSDAY"_kzhash, "GAMESETTING_DAY_FRIDAY"_kzhash,  "GAMESETTING_DAY_SATURDAY"_kzhash,
    "GAMESETTING_DAY_SUNDAY"_kzhash};
constexpr uint32_t kShortDayNames[7] = {
    "GAMESETTING_DAY_MONDAY_SHORT"_kzhash,   "GAMESETTING_DAY_TUESDAY_SHORT"_kzhash,
    "GAMESETTING_DAY_WEDNESDAY_SHORT"_kzhash, "GAMESETTING_DAY_THURSDAY_SHORT"_kzhash,
    "GAMESETTING_DAY_FRIDAY_SHORT"_kzhash,   "GAMESETTING_DAY_SATURDAY_SHORT"_kzhash,
    "GAMESETTING_DAY_SUNDAY_SHORT"_kzhash};
constexpr uint32_t kMonthNames[12] = {
    "GAMESETTING_MONTH_JANUARY"_kzhash, "GAMESETTING_MONTH_FEBRUARY"_kzhash, "GAMESETTING_MONTH_MARCH"_kzhash,
    "GAMESETTING_MONTH_APRIL"_kzhash,   "GAMESETTING_MONTH_MAY"_kzhash,      "GAMESETTING_MONTH_JUNE"_kzhash,
    "GAMESETTING_MONTH_JULY"_kzhash,    "GAMESETTING_MONTH_AUGUST"_kzhash,   "GAMESETTING_MONTH_SEPTEMBER"_kzhash,
    "GAMESETTING_MONTH_OCTOBER"_kzhash, "GAMESETTING_MONTH_NOVEMBER"_kzhash, "GAMESETTING_MONTH_DECEMBER"_kzhash};
constexpr uint32_t kShortMonthNames[12] = {
    "GAMESETTING_MONTH_JANUARY_SHORT"_kzhash,   "GAMESETTING_MONTH_FEBRUARY_SHORT"_kzhash,
    "GAMESETTING_MONTH_MARCH_SHORT"_kzhash,     "GAMESETTING_MONTH_APRIL_SHORT"_kzhash,
    "GAMESETTING_MONTH_MAY_SHORT"_kzhash,       "GAMESETTING_MONTH_JUNE_SHORT"_kzhash,
    "GAMESETTING_MONTH_JULY_SHORT"_kzhash,      "GAMESETTING_MONTH_AUGUST_SHORT"_kzhash,
    "GAMESETTING_MONTH_SEPTEMBER_SHORT"_kzhash, "GAMESETTING_MONTH_OCTOBER_SHORT"_kzhash,
    "GAMESETTING_MONTH_NOVEMBER_SHORT"_kzhash,  "GAMESETTING_MONTH_DECEMBER_SHORT"_kzhash};

// The pattern sets, by [day first][24-hour clock].
struct CLOCK_PATTERNS {
  const char16_t* short_date;
  const char16_t* short_time;
  const char16_t* long_time;
  const char16_t* date_short_time;
  const char16_t* date_long_time;
  const char16_t* full_short_time;
  const char16_t* full_long_time;
};
constexpr CLOCK_PATTERNS kPatterns[2][2] = {
    {{u"M/d/yyyy", u"h:mm tt", u"h:mm:ss tt", u"M/d/yyyy h:mm tt", u"M/d/yyyy h:mm:ss tt",
      u"dddd, MMMM dd, yyyy h:mm tt", u"dddd, MMMM dd, yyyy h:mm:ss tt"},
     {u"M/d/yyyy", u"H:mm", u"H:mm:ss", u"M/d/yyyy H:mm", u"M/d/yyyy H:mm:ss", u"dddd, MMMM dd, yyyy H:mm",
      u"dddd, MMMM dd, yyyy H:mm:ss"}},
    {{u"d/M/yyyy", u"h:mm tt", u"h:mm:ss tt", u"d/M/yyyy h:mm tt", u"d/M/yyyy h:mm:ss tt",
      u"dddd, MMMM dd, yyyy h:mm tt", u"dddd, MMMM dd, yyyy h:mm:ss tt"},
     {u"d/M/yyyy", u"H:mm", u"H:mm:ss", u"d/M/yyyy H:mm", u"d/M/yyyy H:mm:ss", u"dddd, MMMM dd, yyyy H:mm",
      u"dddd, MMMM dd, yyyy H:mm:ss"}},
};

// The cipher's key schedule lives here only while it is in use.
KZBLOWFISH_CONTEXT cipher;

uint8_t* General() { return GameMode_Settings().general; }
uint8_t* Login() { return General() + GAMEMODE_GENERAL_LOGIN; }

int32_t IsLevelOffset(int32_t offset) {
  for (int32_t o : kLevelOffsets)
    if (o == offset) return 1;
  return 0;
}

void ApplyFormats() {
  if (services->apply_regional_formats) services->apply_regional_formats();
}

void SetRegional(int32_t offset, int32_t value) {
  GSF::WriteWord(General(), offset, value);
  ApplyFormats();
}
int32_t StepRegional(int32_t offset, int32_t high, int32_t delta) {
  if (!GSF::StepWrap(General(), offset, 0, high, delta)) return 0;
  ApplyFormats();
  return 1;
}

int32_t StepAudioPreset(int32_t delta) {
  if (GSF::Network()) return 0;
  int32_t preset = GameMode_GetAudioMode() + delta;
  if (preset >= GAMEMODE_AUDIO_PRESET_COUNT) preset = 0;
  if (preset < 0) preset = GAMEMODE_AUDIO_PRESET_COUNT - 1;
  GSF::WriteWord(General(), GAMEMODE_GENERAL_AUDIO_PRESET, preset);
  GameMode_ApplyAudioPreset();
  GameMode_ApplyAudioPreset();
  return 1;
}
int32_t StepAudioPresetMenu(int32_t delta) {
  if (!StepAudioPreset(delta)) return 0;
  // The last preset belongs to the legends roster's games.
  if (GameMode_GetAudioMode() == GAMEMODE_AUDIO_PRESET_COUNT - 1 &&
      !(GameMode_GetLeagueMode() == 4 && GameMode_GetPlayType() == 6))
    StepAudioPreset(delta);
  return 1;
}

void SetKey(KZBLOWFISH_CONTEXT* context) {
  uint32_t serial = 0;
  if (services->get_system_volume_serial) services->get_system_volume_serial(&serial);
  uint8_t key[8] = {static_cast<uint8_t>(serial), static_cast<uint8_t>(serial >> 8),
                    static_cast<uint8_t>(serial >> 16), static_cast<uint8_t>(serial >> 24), 0, 0, 0, 0};
  File_BlowfishSetKey(context, key, sizeof key);
  volatile uint8_t* wipe = key;
  for (size_t i = 0; i < sizeof key; ++i) wipe[i] = 0;
}
// The derived key must not stay in memory once the cipher is done.
void DropKey(KZBLOWFISH_CONTEXT* context) {
  const uint8_t empty[1] = {0};
  File_BlowfishSetKey(context, empty, sizeof empty);
}

uint32_t EntryWord0(int32_t number) {
  return static_cast<uint32_t>(
      GSF::ReadWord(General(), GAMEMODE_GENERAL_EVENT_ENTRIES + (number - 1) * GAMEMODE_EVENT_RESPONSE_SIZE));
}
int32_t ValidEntry(int32_t number) { return number >= 1 && number <= GAMEMODE_EVENT_RESPONSE_COUNT; }

uint32_t StateWord() { return static_cast<uint32_t>(GSF::ReadWord(General(), GAMEMODE_GENERAL_EVENT_STATE)); }
void SetStateWord(uint32_t v) { GSF::WriteWord(General(), GAMEMODE_GENERAL_EVENT_STATE, static_cast<int32_t>(v)); }
void SetStateBits(uint32_t mask, int32_t shift, uint32_t value) {
  SetStateWord((StateWord() & ~(mask << shift)) | ((value & mask) << shift));
}

const char16_t* Localized(uint32_t id, const char16_t* fallback) {
  const char16_t* text = Util_GetLocalize().FindString(id);
  return text ? text : fallback;
}

}  // namespace general_options_local

namespace GOL = general_options_local;
namespace GSF = game_settings_family;
using GOL::General;

void GameMode_SetOptionServices(const GAMEMODE_OPTION_SERVICES* services) {
  GOL::services = services ? services : &GOL::kNoServices;
}
const GAMEMODE_OPTION_SERVICES* GameMode_GetOptionServices() { return GOL::services; }
const GAMEMODE_OPTION_SERVICES& GameMode_OptionServices() { return *GOL::services; }

// Defaults.
const uint8_t* GameMode_GetGeneralOptionTemplate() { return GOL::kTemplate.data(); }
void GameMode_CopyGeneralOptionTemplate(uint8_t* block) {
  std::memcpy(block, GOL::kTemplate.data(), GAMEMODE_GENERAL_BLOCK_SIZE);
}

void GameMode_SetDefaultGeneralOptions() {
  uint8_t* g = General();
  const int32_t local = !GSF::Network();
  // In a network game only the synchronised field of byte 156 is written.
  GameMode_SetSyncedOption156(0);
  if (local) {
    GSF::WriteWord(g, 0, 1);
    GSF::WriteWord(g, 160, 2);
    GameMode_Settings().general_mode_pointer = nullptr;
    GSF::WriteWord(g, 168, 1);
    GSF::WriteWord(g, 172, 0);
    GSF::WriteWord(g, 176, 0);
    GSF::WriteWord(g, 248, 0);
    for (int32_t offset : {252, 264, 268, 276, 180}) GSF::WriteWord(g, offset, 1);
    GSF::WriteWord(g, 256, 0);
    GSF::WriteWord(g, 260, 2);
    GSF::WriteWord(g, 272, 0);
    for (int32_t offset : {240, 184, 188}) GSF::WriteWord(g, offset, 1);
    GameMode_SetAudioMode(0);
  }
  GSF::WriteFloat(g, 236, 1.0f);
  GSF::WriteFloat(g, 212, 0.8f);
  if (local) {
    GSF::WriteWord(g, 300, 0);
    GSF::WriteFloat(g, 304, 0.5f);
    GSF::WriteFloat(g, 308, 0.5f);
    GSF::WriteWord(g, 244, 1);
    GSF::WriteWord(g, 8, 1);
    GSF::WriteWord(g, 100, 2);
    GSF::WriteWord(g, 296, 0);
  }
}

int32_t GameMode_BuildDefaultEventResponses() {
  GOL::SetStateWord(6);
  GameMode_ClearEventResponses();
  const GAMEMODE_OPTION_SERVICES& s = *GOL::services;
  int32_t filled = 0;
  for (int32_t i = 0; i < GAMEMODE_DEFAULT_RESPONSE_COUNT; ++i) {
    int32_t first = 0, second = 0;
    if (!s.resolve_default_response || !s.resolve_default_response(GOL::kDefaultResponses[i], &first, &second))
      continue;
    const int32_t value = s.derive_response_value ? s.derive_response_value(first, second) : 0;
    GameMode_SetEventResponse(i + 1, 1, first, second, value);
    ++filled;
  }
  if (filled) GOL::SetStateWord((GOL::StateWord() & 7u) | 5u);
  return filled;
}

int32_t GameMode_GetGeneralWord(int32_t offset) {
  if (offset < 0 || offset > GAMEMODE_GENERAL_BLOCK_SIZE - 4) return 0;
  return GSF::ReadWord(General(), offset);
}
void GameMode_SetGeneralWord(int32_t offset, int32_t value) {
  if (offset >= 0 && offset <= GAMEMODE_GENERAL_BLOCK_SIZE - 4) GSF::WriteWord(General(), offset, value);
}
float GameMode_GetGeneralFloat(int32_t offset) {
  if (offset < 0 || offset > GAMEMODE_GENERAL_BLOCK_SIZE - 4) return 0.0f;
  return GSF::ReadFloat(General(), offset);
}
void GameMode_SetGeneralFloat(int32_t offset, float value) {
  if (offset >= 0 && offset <= GAMEMODE_GENERAL_BLOCK_SIZE - 4) GSF::WriteFloat(General(), offset, value);
}

// Guarded options.
#define GAMEMODE_GUARDED(NAME, OFFSET, NETWORK)                                                \
  int32_t GameMode_Get##NAME() { return GSF::GuardedGet(General(), OFFSET, NETWORK); }         \
  void GameMode_Set##NAME(int32_t value) { GSF::GuardedSet(General(), OFFSET, value); }
#define GAMEMODE_CYCLED(NAME, OFFSET, HIGH)                                                            \
  int32_t GameMode_Next##NAME() { return GSF::StepWrap(General(), OFFSET, 0, HIGH, 1); }              \
  int32_t GameMode_Previous##NAME() { return GSF::StepWrap(General(), OFFSET, 0, HIGH, -1); }
#define GAMEMODE_TOGGLED(NAME, OFFSET) \
  int32_t GameMode_Toggle##NAME() { return GSF::Toggle(General(), OFFSET); }

GAMEMODE_GUARDED(MatchStartOption, 0, 1)
GAMEMODE_CYCLED(MatchStartOption, 0, 2)
GAMEMODE_GUARDED(GeneralOption4, 4, 1)
GAMEMODE_GUARDED(FourWayOption12, 12, 1)
GAMEMODE_CYCLED(FourWayOption12, 12, 3)
GAMEMODE_GUARDED(LocalOptionA, 32, 0)
GAMEMODE_TOGGLED(LocalOptionA, 32)
GAMEMODE_GUARDED(GeneralOption36, 36, 1)
GAMEMODE_TOGGLED(GeneralOption36, 36)
GAMEMODE_GUARDED(GeneralOption44, 44, 0)
GAMEMODE_GUARDED(GeneralOption48, 48, 1)
GAMEMODE_GUARDED(GeneralOption52, 52, 1)
GAMEMODE_CYCLED(GeneralOption52, 52, 1)
GAMEMODE_GUARDED(GeneralOption56, 56, 0)
GAMEMODE_GUARDED(FrontEndOption104, 104, 0)
GAMEMODE_GUARDED(TextOption116, 116, 0)
GAMEMODE_GUARDED(ThreeWayOption160, 160, 2)
GAMEMODE_CYCLED(ThreeWayOption160, 160, 2)
GAMEMODE_GUARDED(GeneralOption168, 168, 1)
GAMEMODE_TOGGLED(GeneralOption168, 168)
GAMEMODE_GUARDED(GeneralOption172, 172, 0)
GAMEMODE_TOGGLED(GeneralOption172, 172)
GAMEMODE_GUARDED(ThreeWayOption176, 176, 0)
GAMEMODE_CYCLED(ThreeWayOption176, 176, 2)
GAMEMODE_GUARDED(GeneralOption180, 180, 1)
GAMEMODE_GUARDED(GeneralOption184, 184, 1)
GAMEMODE_GUARDED(GeneralOption188, 188, 1)
GAMEMODE_GUARDED(GeneralOption240, 240, 1)
GAMEMODE_GUARDED(GeneralOption244, 244, 1)
GAMEMODE_TOGGLED(GeneralOption244, 244)
GAMEMODE_GUARDED(GeneralOption248, 248, 0)
GAMEMODE_CYCLED(GeneralOption248, 248, 1)
GAMEMODE_GUARDED(ThreeWayOption252, 252, 1)
GAMEMODE_CYCLED(ThreeWayOption252, 252, 2)
GAMEMODE_GUARDED(GeneralOption256, 256, 0)
GAMEMODE_CYCLED(GeneralOption256, 256, 1)
GAMEMODE_GUARDED(ThreeWayOption260, 260, 2)
GAMEMODE_CYCLED(ThreeWayOption260, 260, 2)
GAMEMODE_GUARDED(GeneralOption264, 264, 1)
GAMEMODE_CYCLED(GeneralOption264, 264, 1)
GAMEMODE_GUARDED(GeneralOption268, 268, 1)
GAMEMODE_CYCLED(GeneralOption268, 268, 1)
GAMEMODE_GUARDED(GeneralOption272, 272, 0)
GAMEMODE_CYCLED(GeneralOption272, 272, 1)
GAMEMODE_GUARDED(GeneralOption276, 276, 1)
GAMEMODE_CYCLED(GeneralOption276, 276, 1)
GAMEMODE_GUARDED(LocalOptionB, 288, 0)
GAMEMODE_GUARDED(GeneralOption296, 296, 0)
GAMEMODE_TOGGLED(GeneralOption296, 296)
GAMEMODE_GUARDED(FourWayOption300, 300, 0)
GAMEMODE_CYCLED(FourWayOption300, 300, 3)
#undef GAMEMODE_GUARDED
#undef GAMEMODE_CYCLED
#undef GAMEMODE_TOGGLED

void GameMode_SetModePointer(void* pointer) {
  if (!GSF::Network()) GameMode_Settings().general_mode_pointer = pointer;
}
void* GameMode_GetModePointer() { return GameMode_Settings().general_mode_pointer; }
void GameMode_SetFranchiseScreenWord(int32_t value) { GSF::GuardedSet(General(), 28, value); }
void GameMode_SetShellWord152(int32_t value) { GSF::GuardedSet(General(), 152, value); }

int32_t GameMode_GetMenuOption(int32_t i) {
  return i >= 0 && i < 7 ? GSF::ReadWord(General(), 64 + 4 * i) : 0;
}
int32_t GameMode_ToggleMenuOption(int32_t i) { return i >= 0 && i < 7 ? GSF::Toggle(General(), 64 + 4 * i) : 0; }
void GameMode_MenuOptionText(int32_t i, void* text_object) {
  if (i >= 0 && i < 7) GSF::PrintTableText(text_object, GOL::kOnOff, 2, GameMode_GetMenuOption(i));
}

int32_t GameMode_GetSyncedOption156() { return GSF::SyncedGet(General(), 156, GAMEMODE_SYNCED_GENERAL_156); }
void GameMode_SetSyncedOption156(int32_t value) {
  GSF::SyncedSet(General(), 156, GAMEMODE_SYNCED_GENERAL_156, value);
}
int32_t GameMode_ToggleSyncedOption156() { return GSF::Toggle(General(), 156); }

int32_t GameMode_GetStadiumDetailLevel() { return GSF::ReadWord(General(), 280); }
void GameMode_SetStadiumDetailLevel(int32_t level) { GSF::WriteWord(General(), 280, level); }
int32_t GameMode_GetPlayerDetailLevel() { return GSF::ReadWord(General(), 284); }
void GameMode_SetPlayerDetailLevel(int32_t level) { GSF::WriteWord(General(), 284, level); }

int32_t GameMode_GetIndexedFlag(int32_t index) {
  if (index == 0) return 1;
  return index == 1 ? GSF::GuardedGet(General(), 292, 0) : 0;
}
void GameMode_SetIndexedFlag(int32_t index, int32_t value) {
  if (index == 1) GSF::GuardedSet(General(), 292, value);
}

uint32_t GameMode_GetFourWayOption300TextId() {
  const int32_t v = GameMode_GetFourWayOption300();
  return v >= 0 && v < 4 ? GOL::kFourWay300[v] : 0;
}
float GameMode_GetDisplayValue304() { return GSF::GuardedGetFloat(General(), 304, 0.5f); }
void GameMode_SetDisplayValue304(float value) { GSF::GuardedSetFloat(General(), 304, value); }
int32_t GameMode_StepUpDisplayValue304() { return GSF::StepFloatUp(General(), 304, 0.01f); }
int32_t GameMode_StepDownDisplayValue304() { return GSF::StepFloatDown(General(), 304, 0.01f); }
float GameMode_GetDisplayValue308() { return GSF::GuardedGetFloat(General(), 308, 0.5f); }
void GameMode_SetDisplayValue308(float value) { GSF::GuardedSetFloat(General(), 308, value); }
int32_t GameMode_StepUpDisplayValue308() { return GSF::StepFloatUp(General(), 308, 0.01f); }
int32_t GameMode_StepDownDisplayValue308() { return GSF::StepFloatDown(General(), 308, 0.01f); }
int32_t GameMode_GetFrontEndWord3516() { return GSF::ReadWord(General(), GAMEMODE_GENERAL_FRONT_END_WORD); }
void GameMode_SetFrontEndWord3516(int32_t value) {
  GSF::WriteWord(General(), GAMEMODE_GENERAL_FRONT_END_WORD, value);
}

int32_t GameMode_IsOnlineAudioOptionSet() {
  return GSF::Network() || GSF::ReadWord(General(), 48) != 0 || GSF::ReadWord(General(), 56) != 0 ? 1 : 0;
}

// Regional formats.
int32_t GameMode_GetHeightUnit() { return GSF::ReadWord(General(), 120); }
void GameMode_SetRegionalOption0(int32_t unit) { GOL::SetRegional(120, unit); }
int32_t GameMode_NextHeightUnit() { return GOL::StepRegional(120, 3, 1); }
int32_t GameMode_PreviousHeightUnit() { return GOL::StepRegional(120, 3, -1); }
int32_t GameMode_GetWeightUnit() { return GSF::ReadWord(General(), 124); }
void GameMode_SetRegionalOption1(int32_t unit) { GOL::SetRegional(124, unit); }
int32_t GameMode_NextWeightUnit() { return GOL::StepRegional(124, 2, 1); }
int32_t GameMode_PreviousWeightUnit() { return GOL::StepRegional(124, 2, -1); }
int32_t GameMode_GetDateOrder() { return GSF::ReadWord(General(), 128); }
void GameMode_SetRegionalOption2(int32_t on) { GOL::SetRegional(128, on); }
int32_t GameMode_GetClockFormat() { return GSF::ReadWord(General(), 132); }
void GameMode_SetRegionalOption3(int32_t on) { GOL::SetRegional(132, on); }
int32_t GameMode_GetDecimalFormat() { return GSF::ReadWord(General(), 136); }
void GameMode_SetRegionalOption4(int32_t on) { GOL::SetRegional(136, on); }
int32_t GameMode_GetRegionalWord140() { return GSF::ReadWord(General(), 140); }
void GameMode_SetRegionalOption5(int32_t value) { GOL::SetRegional(140, value); }
int32_t GameMode_GetRegionalWord144() { return GSF::ReadWord(General(), 144); }
void GameMode_SetRegionalOption6(int32_t value) { GOL::SetRegional(144, value); }

void GameMode_BuildRegionalFormats(FORMAT_INFO* info) {
  if (!info) return;
  const GOL::CLOCK_PATTERNS& p = GOL::kPatterns[GameMode_GetDateOrder() != 0][GameMode_GetClockFormat() != 0];
  const int32_t clock24 = GameMode_GetClockFormat() != 0;
  info->short_date_pattern = p.short_date;
  info->short_time_pattern = p.short_time;
  info->long_time_pattern = p.long_time;
  info->general_short_time_pattern = p.date_short_time;
  info->general_long_time_pattern = p.date_long_time;
  info->full_short_time_pattern = p.full_short_time;
  info->full_long_time_pattern = p.full_long_time;
  // The 24-hour clock has no day-period texts (the formatter reads null as
  // empty).
  info->am_designator = clock24 ? nullptr : u"AM";
  info->pm_designator = clock24 ? nullptr : u"PM";
  const int32_t comma = GameMode_GetDecimalFormat() != 0;
  info->decimal_point = comma ? u',' : u'.';
  info->group_separator = comma ? u'.' : u',';
  const FORMAT_INFO& english = kFormatInfoEnglishUS;
  for (int32_t i = 0; i < 7; ++i) {
    info->day_names[i] = GOL::Localized(GOL::kDayNames[i], english.day_names[i]);
    info->abbreviated_day_names[i] = GOL::Localized(GOL::kShortDayNames[i], english.abbreviated_day_names[i]);
  }
  for (int32_t i = 0; i < 12; ++i) {
    info->month_names[i] = GOL::Localized(GOL::kMonthNames[i], english.month_names[i]);
    info->abbreviated_month_names[i] =
        GOL::Localized(GOL::kShortMonthNames[i], english.abbreviated_month_names[i]);
  }
}

// Value band.
float GameMode_GetBandValue() { return GSF::ReadFloat(General(), 148); }
void GameMode_SetBandValue(float value) { GSF::WriteFloat(General(), 148, value); }
int32_t GameMode_GetValueBand() {
  const float v = GameMode_GetBandValue();
  if (!(v > 0.0f)) return 0;
  if (v <= 15.0f) return 1;
  if (v <= 25.0f) return 2;
  if (v <= 45.0f) return 3;
  return 4;
}

// Audio mix.
int32_t GameMode_GetAudioMode() {
  const int32_t preset = GSF::GuardedGet(General(), GAMEMODE_GENERAL_AUDIO_PRESET, 0);
  return preset >= 0 && preset < GAMEMODE_AUDIO_PRESET_COUNT ? preset : 0;
}
void GameMode_SetAudioMode(int32_t preset) {
  if (GSF::Network()) return;
  GSF::WriteWord(General(), GAMEMODE_GENERAL_AUDIO_PRESET, preset);
  GameMode_ApplyAudioPreset();
}
void GameMode_ApplyAudioPreset() {
  GAME_SETTINGS& s = GameMode_Settings();
  const float* row = GameMode_GetAudioPresetRow(GameMode_GetAudioMode());
  // Applying writes every level: that is no edit of the custom row.
  const int32_t capture = s.audio_capture;
  s.audio_capture = 0;
  for (int32_t i = 0; i < GAMEMODE_AUDIO_LEVELS; ++i) GSF::WriteFloat(s.general, GOL::kLevelOffsets[i], row[i]);
  s.audio_capture = capture;
}
int32_t GameMode_NextAudioPreset() { return GOL::StepAudioPreset(1); }
int32_t GameMode_PreviousAudioPreset() { return GOL::StepAudioPreset(-1); }
int32_t GameMode_NextAudioPresetMenu() { return GOL::StepAudioPresetMenu(1); }
int32_t GameMode_PreviousAudioPresetMenu() { return GOL::StepAudioPresetMenu(-1); }

void GameMode_CaptureCustomAudioPreset() {
  GAME_SETTINGS& s = GameMode_Settings();
  if (!s.audio_capture) return;
  for (int32_t i = 0; i < GAMEMODE_AUDIO_LEVELS; ++i)
    s.audio_custom_row[i] = GSF::ReadFloat(s.general, GOL::kLevelOffsets[i]);
  if (!GSF::Network()) GameMode_SetAudioMode(GAMEMODE_AUDIO_CUSTOM_PRESET);
}
int32_t GameMode_IsAudioCaptureOn() { return GameMode_Settings().audio_capture; }
void GameMode_SetAudioCapture(int32_t on) { GameMode_Settings().audio_capture = on; }

const float* GameMode_GetAudioPresetRow(int32_t preset) {
  if (preset < 0 || preset >= GAMEMODE_AUDIO_PRESET_COUNT) return nullptr;
  if (preset == GAMEMODE_AUDIO_CUSTOM_PRESET) return GameMode_Settings().audio_custom_row;
  return GOL::kPresets[preset];
}

namespace general_options_music_local {
float music_level = 1.0f;
}
void GameMode_SetMusicLevel(float level) { general_options_music_local::music_level = level; }
float GameMode_GetMusicLevel() { return general_options_music_local::music_level; }

float GameMode_GetAudioLevel(int32_t offset) {
  if (offset != GOL::kOutsideLevel && !GOL::IsLevelOffset(offset)) return 0.0f;
  return GSF::ReadFloat(General(), offset);
}
void GameMode_SetAudioLevel(int32_t offset, float level) {
  if (offset == GOL::kOutsideLevel) return GSF::WriteFloat(General(), offset, level);
  if (!GOL::IsLevelOffset(offset)) return;
  GSF::WriteFloat(General(), offset, level);
  GameMode_CaptureCustomAudioPreset();
}
int32_t GameMode_StepUpAudioLevel(int32_t offset) {
  if (offset != GOL::kOutsideLevel && !GOL::IsLevelOffset(offset)) return 0;
  if (!GSF::StepFloatUp(General(), offset, GOL::kLevelStep)) return 0;
  if (offset != GOL::kOutsideLevel) {
    GameMode_CaptureCustomAudioPreset();
    GameMode_CaptureCustomAudioPreset();
  }
  return 1;
}
int32_t GameMode_StepDownAudioLevel(int32_t offset) {
  if (offset != GOL::kOutsideLevel && !GOL::IsLevelOffset(offset)) return 0;
  if (!GSF::StepFloatDown(General(), offset, GOL::kLevelStep)) return 0;
  if (offset != GOL::kOutsideLevel) {
    GameMode_CaptureCustomAudioPreset();
    GameMode_CaptureCustomAudioPreset();
  }
  return 1;
}

// Event responses.
void GameMode_SetEventResponseSwitch0(int32_t on) { GOL::SetStateBits(1u, 0, on ? 1u : 0u); }
void GameMode_SetEventResponseSwitch1(int32_t on) { GOL::SetStateBits(1u, 1, on ? 1u : 0u); }
void GameMode_SetEventResponseSwitch2(int32_t on) { GOL::SetStateBits(1u, 2, on ? 1u : 0u); }
int32_t GameMode_GetEventResponseSwitch2() { return static_cast<int32_t>(GOL::StateWord() >> 2 & 1u); }
int32_t GameMode_GetEventResponseValue() { return static_cast<int32_t>(GOL::StateWord() >> 3 & 0x7FFFu); }
void GameMode_SetEventResponseValue(int32_t value) {
  GOL::SetStateBits(0x7FFFu, 3, static_cast<uint32_t>(value));
}
int32_t GameMode_GetEventResponseHighValue() { return static_cast<int32_t>(GOL::StateWord() >> 18); }

int32_t GameMode_GetEventResponse(int32_t number, int32_t* first_id, int32_t* second_id, int32_t* value) {
  uint32_t word0 = 0;
  int32_t word1 = 0;
  if (GOL::ValidEntry(number)) {
    word0 = GOL::EntryWord0(number);
    word1 = GSF::ReadWord(General(), GAMEMODE_GENERAL_EVENT_ENTRIES + (number - 1) * GAMEMODE_EVENT_RESPONSE_SIZE + 4);
  }
  if (first_id) *first_id = static_cast<int32_t>(word0 >> 1 & 0x7FFFu);
  if (second_id) *second_id = static_cast<int32_t>(word0 >> 16);
  if (value) *value = word1;
  return static_cast<int32_t>(word0 & 1u);
}
void GameMode_SetEventResponse(int32_t number, int32_t in_use, int32_t first_id, int32_t second_id, int32_t value) {
  if (!GOL::ValidEntry(number)) return;
  const uint32_t word0 = (in_use ? 1u : 0u) | (static_cast<uint32_t>(first_id) & 0x7FFFu) << 1 |
                         (static_cast<uint32_t>(second_id) & 0xFFFFu) << 16;
  const int32_t offset = GAMEMODE_GENERAL_EVENT_ENTRIES + (number - 1) * GAMEMODE_EVENT_RESPONSE_SIZE;
  GSF::WriteWord(General(), offset, static_cast<int32_t>(word0));
  GSF::WriteWord(General(), offset + 4, value);
}
void GameMode_ClearEventResponses() {
  for (int32_t n = 1; n <= GAMEMODE_EVENT_RESPONSE_COUNT; ++n) {
    const int32_t offset = GAMEMODE_GENERAL_EVENT_ENTRIES + (n - 1) * GAMEMODE_EVENT_RESPONSE_SIZE;
    GSF::WriteWord(General(), offset, static_cast<int32_t>(GOL::EntryWord0(n) & ~1u));
  }
}
int32_t GameMode_CountEventResponses() {
  int32_t count = 0;
  for (int32_t n = 1; n <= GAMEMODE_EVENT_RESPONSE_COUNT; ++n) count += static_cast<int32_t>(GOL::EntryWord0(n) & 1u);
  return count;
}
void GameMode_ApplyEventResponses() {
  const GAMEMODE_OPTION_SERVICES& s = *GOL::services;
  if (s.reset_event_responses) s.reset_event_responses();
  for (int32_t n = 1; n <= GAMEMODE_EVENT_RESPONSE_COUNT; ++n) {
    int32_t first, second, value;
    if (GameMode_GetEventResponse(n, &first, &second, &value) && s.register_event_response)
      s.register_event_response(first, second, value);
  }
  if (s.finish_event_responses) s.finish_event_responses();
}

// Stored login.
const char* GameMode_GetLoginName() {
  // A saved block may hold no terminator: the name ends at byte 16 whatever.
  uint8_t* login = GOL::Login();
  login[GAMEMODE_LOGIN_NAME_MAX] = 0;
  return reinterpret_cast<const char*>(login);
}
void GameMode_SetLoginName(const char* text) {
  uint8_t* login = GOL::Login();
  std::memset(login, 0, GAMEMODE_LOGIN_NAME_MAX + 1);
  for (int32_t i = 0; text && i < GAMEMODE_LOGIN_NAME_MAX && text[i]; ++i) login[i] = static_cast<uint8_t>(text[i]);
}
void GameMode_SetLoginPassword(const uint8_t* password) {
  if (!password) return;
  GOL::SetKey(&GOL::cipher);
  File_BlowfishEncipher(&GOL::cipher, GOL::Login() + GAMEMODE_LOGIN_PASSWORD, GAMEMODE_LOGIN_PASSWORD_SIZE, password,
                        GAMEMODE_LOGIN_PASSWORD_SIZE);
  GOL::DropKey(&GOL::cipher);
}
const uint8_t* GameMode_GetLoginPassword() {
  uint8_t* out = GameMode_Settings().login_password;
  GOL::SetKey(&GOL::cipher);
  File_BlowfishDecipher(&GOL::cipher, out, GOL::Login() + GAMEMODE_LOGIN_PASSWORD, GAMEMODE_LOGIN_PASSWORD_SIZE);
  GOL::DropKey(&GOL::cipher);
  return out;
}
void GameMode_ExportLogin(uint8_t* login) {
  if (login) std::memcpy(login, GOL::Login(), GAMEMODE_LOGIN_SIZE);
}
void GameMode_ImportLogin(const uint8_t* login) {
  if (login) std::memcpy(GOL::Login(), login, GAMEMODE_LOGIN_SIZE);
}
