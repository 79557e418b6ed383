// The general option block of GAME_SETTINGS: the 3588 bytes of options a
// player sets once and keeps (display, regional formats, the audio mix,
// presentation and gameplay switches, the level-of-detail mirrors of the
// configuration, the custom event-response entries and the stored online
// login). It is saved as it stands in memory: 32-bit little-endian words
// at byte offsets.
//
// Accessors follow the settings network rule: guarded getters read their
// network value and guarded setters ignore writes while the network-game
// flag is set; plain accessors ignore the flag; menu callbacks refuse in a
// network game. A word the table calls "not guarded" is plain.
//
// Byte 20 (a pointer set by the mode code) is never kept in the block:
// its live value lives beside it, so reading a saved block can never bring
// back a stale pointer. The block's word stays 0.
//
// The stored login is only obfuscated (Blowfish keyed by the machine's
// serial): its name and password are never logged or printed anywhere but
// on the screens that edit them.
//
// What the options need above the league (the machine serial, publishing
// the regional formats, the audio event-response registry) comes through
// GAMEMODE_OPTION_SERVICES; without it the serial is 0, nothing is
// published and no audio id resolves. Main thread only.
#pragma once
#include <cstdint>

struct FORMAT_INFO;

struct GAMEMODE_OPTION_SERVICES {
  // The 32-bit serial that keys the stored password; 0 when unreadable.
  void (*get_system_volume_serial)(uint32_t* serial);
  // Builds the formats from the regional words and publishes them.
  void (*apply_regional_formats)();
  // The audio module's event-response registry, called in this order:
  // reset, register each response, finish.
  void (*reset_event_responses)();
  void (*register_event_response)(int32_t first_id, int32_t second_id, int32_t value);
  void (*finish_event_responses)();
  // A default response id into its pair of ids: 1 when it resolves.
  int32_t (*resolve_default_response)(uint32_t response_id, int32_t* first_id, int32_t* second_id);
  // The value the audio module derives from a pair.
  int32_t (*derive_response_value)(int32_t first_id, int32_t second_id);
};
// Null restores the empty world.
void GameMode_SetOptionServices(const GAMEMODE_OPTION_SERVICES* services);
const GAMEMODE_OPTION_SERVICES* GameMode_GetOptionServices();
const GAMEMODE_OPTION_SERVICES& GameMode_OptionServices();

// Layout.
constexpr int32_t GAMEMODE_GENERAL_AUDIO_PRESET = 192;
constexpr int32_t GAMEMODE_GENERAL_EVENT_STATE = 312;
constexpr int32_t GAMEMODE_GENERAL_EVENT_ENTRIES = 316;
constexpr int32_t GAMEMODE_EVENT_RESPONSE_COUNT = 400;
constexpr int32_t GAMEMODE_EVENT_RESPONSE_SIZE = 8;
constexpr int32_t GAMEMODE_GENERAL_FRONT_END_WORD = 3516;
constexpr int32_t GAMEMODE_GENERAL_LOGIN = 3520;
constexpr int32_t GAMEMODE_LOGIN_SIZE = 68;
constexpr int32_t GAMEMODE_LOGIN_NAME_MAX = 16;  // characters, then a zero
constexpr int32_t GAMEMODE_LOGIN_PASSWORD = 17;  // offset in the login
constexpr int32_t GAMEMODE_LOGIN_PASSWORD_SIZE = 40;
// The match reset keeps these two areas across the template copy.
constexpr int32_t GAMEMODE_GENERAL_KEPT_EVENTS_SIZE = 3204;  // 312..3515
constexpr int32_t GAMEMODE_GENERAL_KEPT_LOGIN_SIZE = 68;     // 3520..3587
constexpr int32_t GAMEMODE_AUDIO_PRESET_COUNT = 7;
constexpr int32_t GAMEMODE_AUDIO_CUSTOM_PRESET = 5;
constexpr int32_t GAMEMODE_AUDIO_LEVELS = 9;
constexpr int32_t GAMEMODE_DEFAULT_RESPONSE_COUNT = 29;

// Defaults.
// The constant 3588-byte template the resets copy over the block.
const uint8_t* GameMode_GetGeneralOptionTemplate();
// Copies the template over a block of GAMEMODE_GENERAL_BLOCK_SIZE bytes.
void GameMode_CopyGeneralOptionTemplate(uint8_t* block);
// The general-block writes of the default settings, in their order: the
// local words (outside a network game; in one, the synchronised field of
// byte 156 becomes 0), the audio preset 0 applied, the floats 236 = 1.0 and
// 212 = 0.8 always. The detail levels (280, 284) come from the
// configuration and are the caller's.
void GameMode_SetDefaultGeneralOptions();
// Rebuilds the event-response entries from the default list: state word
// 6, every in-use bit clear, then one entry per default id the audio module
// resolves; state 7 when any was filled. Returns the entries filled.
int32_t GameMode_BuildDefaultEventResponses();

// Plain words by offset, for the resets and save sections.
int32_t GameMode_GetGeneralWord(int32_t offset);
void GameMode_SetGeneralWord(int32_t offset, int32_t value);
float GameMode_GetGeneralFloat(int32_t offset);
void GameMode_SetGeneralFloat(int32_t offset, float value);

// Guarded options (network value in brackets); menu callbacks as listed.
int32_t GameMode_GetMatchStartOption();  // byte 0, 0..2 (1)
void GameMode_SetMatchStartOption(int32_t value);
int32_t GameMode_NextMatchStartOption();
int32_t GameMode_PreviousMatchStartOption();
int32_t GameMode_GetGeneralOption4();  // (1)
void GameMode_SetGeneralOption4(int32_t value);
int32_t GameMode_GetFourWayOption12();  // 0..3 (1)
void GameMode_SetFourWayOption12(int32_t value);
int32_t GameMode_NextFourWayOption12();
int32_t GameMode_PreviousFourWayOption12();
// Byte 20: set ignored in a network game; kept outside the block.
void GameMode_SetModePointer(void* pointer);
void* GameMode_GetModePointer();
void GameMode_SetFranchiseScreenWord(int32_t value);  // byte 28, set ignored
int32_t GameMode_GetLocalOptionA();  // byte 32 (0)
void GameMode_SetLocalOptionA(int32_t value);
int32_t GameMode_ToggleLocalOptionA();
int32_t GameMode_GetGeneralOption36();  // (1)
void GameMode_SetGeneralOption36(int32_t value);
int32_t GameMode_ToggleGeneralOption36();
int32_t GameMode_GetGeneralOption44();  // (0)
void GameMode_SetGeneralOption44(int32_t value);
int32_t GameMode_GetGeneralOption48();  // (1)
void GameMode_SetGeneralOption48(int32_t value);
int32_t GameMode_GetGeneralOption52();  // (1)
void GameMode_SetGeneralOption52(int32_t value);
int32_t GameMode_NextGeneralOption52();
int32_t GameMode_PreviousGeneralOption52();
int32_t GameMode_GetGeneralOption56();  // (0)
void GameMode_SetGeneralOption56(int32_t value);
// The seven menu options at bytes 64 + 4 i (i = 0..6), not guarded.
int32_t GameMode_GetMenuOption(int32_t i);
int32_t GameMode_ToggleMenuOption(int32_t i);
void GameMode_MenuOptionText(int32_t i, void* text_object);
int32_t GameMode_GetFrontEndOption104();  // (0)
void GameMode_SetFrontEndOption104(int32_t value);
int32_t GameMode_GetTextOption116();  // (0)
void GameMode_SetTextOption116(int32_t value);
void GameMode_SetShellWord152(int32_t value);  // set ignored
// Byte 156 lives in the synchronised record in a network game.
int32_t GameMode_GetSyncedOption156();
void GameMode_SetSyncedOption156(int32_t value);
int32_t GameMode_ToggleSyncedOption156();
int32_t GameMode_GetThreeWayOption160();  // 0..2 (2)
void GameMode_SetThreeWayOption160(int32_t value);
int32_t GameMode_NextThreeWayOption160();
int32_t GameMode_PreviousThreeWayOption160();
int32_t GameMode_GetGeneralOption168();  // (1)
void GameMode_SetGeneralOption168(int32_t value);
int32_t GameMode_ToggleGeneralOption168();
int32_t GameMode_GetGeneralOption172();  // (0)
void GameMode_SetGeneralOption172(int32_t value);
int32_t GameMode_ToggleGeneralOption172();
int32_t GameMode_GetThreeWayOption176();  // 0..2 (0)
void GameMode_SetThreeWayOption176(int32_t value);
int32_t GameMode_NextThreeWayOption176();
int32_t GameMode_PreviousThreeWayOption176();
int32_t GameMode_GetGeneralOption180();  // (1)
void GameMode_SetGeneralOption180(int32_t value);
int32_t GameMode_GetGeneralOption184();  // (1)
void GameMode_SetGeneralOption184(int32_t value);
int32_t GameMode_GetGeneralOption188();  // (1)
void GameMode_SetGeneralOption188(int32_t value);
int32_t GameMode_GetGeneralOption240();  // (1)
void GameMode_SetGeneralOption240(int32_t value);
int32_t GameMode_GetGeneralOption244();  // (1)
void GameMode_SetGeneralOption244(int32_t value);
int32_t GameMode_ToggleGeneralOption244();
int32_t GameMode_GetGeneralOption248();  // (0)
void GameMode_SetGeneralOption248(int32_t value);
int32_t GameMode_NextGeneralOption248();
int32_t GameMode_PreviousGeneralOption248();
int32_t GameMode_GetThreeWayOption252();  // 0..2 (1)
void GameMode_SetThreeWayOption252(int32_t value);
int32_t GameMode_NextThreeWayOption252();
int32_t GameMode_PreviousThreeWayOption252();
int32_t GameMode_GetGeneralOption256();  // (0)
void GameMode_SetGeneralOption256(int32_t value);
int32_t GameMode_NextGeneralOption256();
int32_t GameMode_PreviousGeneralOption256();
int32_t GameMode_GetThreeWayOption260();  // 0..2 (2)
void GameMode_SetThreeWayOption260(int32_t value);
int32_t GameMode_NextThreeWayOption260();
int32_t GameMode_PreviousThreeWayOption260();
int32_t GameMode_GetGeneralOption264();  // (1)
void GameMode_SetGeneralOption264(int32_t value);
int32_t GameMode_NextGeneralOption264();
int32_t GameMode_PreviousGeneralOption264();
int32_t GameMode_GetGeneralOption268();  // (1)
void GameMode_SetGeneralOption268(int32_t value);
int32_t GameMode_NextGeneralOption268();
int32_t GameMode_PreviousGeneralOption268();
int32_t GameMode_GetGeneralOption272();  // (0)
void GameMode_SetGeneralOption272(int32_t value);
int32_t GameMode_NextGeneralOption272();
int32_t GameMode_PreviousGeneralOption272();
int32_t GameMode_GetGeneralOption276();  // (1)
void GameMode_SetGeneralOption276(int32_t value);
int32_t GameMode_NextGeneralOption276();
int32_t GameMode_PreviousGeneralOption276();
// Level-of-detail mirrors of the configuration (not guarded).
int32_t GameMode_GetStadiumDetailLevel();
void GameMode_SetStadiumDetailLevel(int32_t level);
int32_t GameMode_GetPlayerDetailLevel();  // 0..2
void GameMode_SetPlayerDetailLevel(int32_t level);
int32_t GameMode_GetLocalOptionB();  // byte 288 (0)
void GameMode_SetLocalOptionB(int32_t value);
// Index 0 is always 1, index 1 is byte 292 (0 in a network game), any
// other 0; only index 1 can be set.
int32_t GameMode_GetIndexedFlag(int32_t index);
void GameMode_SetIndexedFlag(int32_t index, int32_t value);
int32_t GameMode_GetGeneralOption296();  // (0)
void GameMode_SetGeneralOption296(int32_t value);
int32_t GameMode_ToggleGeneralOption296();
int32_t GameMode_GetFourWayOption300();  // 0..3 (0)
void GameMode_SetFourWayOption300(int32_t value);
int32_t GameMode_NextFourWayOption300();
int32_t GameMode_PreviousFourWayOption300();
uint32_t GameMode_GetFourWayOption300TextId();
float GameMode_GetDisplayValue304();  // (0.5), steps of 0.01
void GameMode_SetDisplayValue304(float value);
int32_t GameMode_StepUpDisplayValue304();
int32_t GameMode_StepDownDisplayValue304();
float GameMode_GetDisplayValue308();  // (0.5)
void GameMode_SetDisplayValue308(float value);
int32_t GameMode_StepUpDisplayValue308();
int32_t GameMode_StepDownDisplayValue308();
int32_t GameMode_GetFrontEndWord3516();  // not guarded
void GameMode_SetFrontEndWord3516(int32_t value);
// 1 in a network game or when byte 48 or byte 56 is nonzero.
int32_t GameMode_IsOnlineAudioOptionSet();

// Regional formats (not guarded): seven options, 0 the height unit, 1 the
// weight unit, 2 the date order, 3 the clock format, 4 the decimal format,
// 5 and 6 two stored words. Each setter stores its option and re-applies
// the formats.
int32_t GameMode_GetHeightUnit();  // 0..3: 0 and 1 inches, 2 and 3 centimetres
void GameMode_SetRegionalOption0(int32_t unit);
int32_t GameMode_NextHeightUnit();
int32_t GameMode_PreviousHeightUnit();
int32_t GameMode_GetWeightUnit();  // 0..2: 1 kilograms
void GameMode_SetRegionalOption1(int32_t unit);
int32_t GameMode_NextWeightUnit();
int32_t GameMode_PreviousWeightUnit();
// Non-zero: the day before the month in date texts.
int32_t GameMode_GetDateOrder();
void GameMode_SetRegionalOption2(int32_t on);
int32_t GameMode_GetClockFormat();  // non-zero: the 24-hour clock
void GameMode_SetRegionalOption3(int32_t on);
int32_t GameMode_GetDecimalFormat();  // non-zero: decimal commas
void GameMode_SetRegionalOption4(int32_t on);
int32_t GameMode_GetRegionalWord140();
void GameMode_SetRegionalOption5(int32_t value);
int32_t GameMode_GetRegionalWord144();
void GameMode_SetRegionalOption6(int32_t value);
// Fills the date, time and number patterns, the day-period texts and the
// weekday and month names (from the localization, the English names where
// it has none) over whatever else info holds. The texts are constants or
// the localization's: a publisher copies what it keeps.
void GameMode_BuildRegionalFormats(FORMAT_INFO* info);

// The float at byte 148 (not guarded) and its band: 0 for 0 or less, 1 up
// to 15, 2 up to 25, 3 up to 45, 4 above.
float GameMode_GetBandValue();
void GameMode_SetBandValue(float value);
int32_t GameMode_GetValueBand();

// Audio mix. The audio mode (byte 192, 0..6; 0 in a network game and for a
// stored value outside 0..6) selects a row of nine levels; row 5 is the
// custom row that edits capture.
int32_t GameMode_GetAudioMode();
// Outside a network game: store and apply.
void GameMode_SetAudioMode(int32_t preset);
// Copies the selected row into the nine levels, capture off meanwhile.
void GameMode_ApplyAudioPreset();
// Wrap 0..6 both ways; refused in a network game.
int32_t GameMode_NextAudioPreset();
int32_t GameMode_PreviousAudioPreset();
// The options menu's steps: preset 6 is passed over unless the league mode
// is 4 and the play type 6.
int32_t GameMode_NextAudioPresetMenu();
int32_t GameMode_PreviousAudioPresetMenu();
// While capture is on (initially): the nine levels become row 5 and,
// outside a network game, preset 5 is selected and applied.
void GameMode_CaptureCustomAudioPreset();
int32_t GameMode_IsAudioCaptureOn();
void GameMode_SetAudioCapture(int32_t on);
// Row p of the preset table (row 5 the custom row), null outside 0..6.
const float* GameMode_GetAudioPresetRow(int32_t preset);
// The nine levels, by byte offset: 196, 200, 204, 208, 216, 220, 224, 228,
// 232 (not guarded). A set stores and captures; steps of 0.05 capture
// twice. Byte 212 is a level outside the presets: its set only stores.
float GameMode_GetAudioLevel(int32_t offset);
void GameMode_SetAudioLevel(int32_t offset, float level);
int32_t GameMode_StepUpAudioLevel(int32_t offset);
int32_t GameMode_StepDownAudioLevel(int32_t offset);

// The music level the staged scenes set to 0 while they speak and give
// back at their end (1.0 at start).
void GameMode_SetMusicLevel(float level);
float GameMode_GetMusicLevel();

// Event-response state word (not guarded).
void GameMode_SetEventResponseSwitch0(int32_t on);
void GameMode_SetEventResponseSwitch1(int32_t on);
void GameMode_SetEventResponseSwitch2(int32_t on);
int32_t GameMode_GetEventResponseSwitch2();
int32_t GameMode_GetEventResponseValue();  // bits 3-17
void GameMode_SetEventResponseValue(int32_t value);
int32_t GameMode_GetEventResponseHighValue();  // bits 18-31
// Entries numbered 1..400. Get returns the in-use bit and writes the two
// ids and the value (each pointer may be null); a number outside 1..400
// reads as unused and zero, and is never written.
int32_t GameMode_GetEventResponse(int32_t number, int32_t* first_id, int32_t* second_id, int32_t* value);
void GameMode_SetEventResponse(int32_t number, int32_t in_use, int32_t first_id, int32_t second_id, int32_t value);
void GameMode_ClearEventResponses();
int32_t GameMode_CountEventResponses();
// Resets the audio module's responses, registers every in-use entry in
// entry order, and finishes the update.
void GameMode_ApplyEventResponses();

// Stored online login (not guarded).
// The name, always terminated at byte 16.
const char* GameMode_GetLoginName();
// At most 16 characters and a zero; null stores the empty name.
void GameMode_SetLoginName(const char* text);
// Enciphers 40 bytes into the login.
void GameMode_SetLoginPassword(const uint8_t* password);
// Deciphers them into the settings' 40-byte buffer and returns it.
const uint8_t* GameMode_GetLoginPassword();
void GameMode_ExportLogin(uint8_t* login);
void GameMode_ImportLogin(const uint8_t* login);
