// GAME_SLIDERS: the user's tuning of the simulation. 59 sliders, each a pair
// of floats {side 0, the user's side; side 1, the computer's}. Sliders 0, 1
// and 3..17 are rating offsets (-75..75 rating points), the others levels
// -1..1; 0 is neutral everywhere. Nothing clamps a stored value: the menu
// keeps them in range.
//
// Gameplay reads a side explicitly (GameMode_GetSliderNN, the curve and
// team-setting appliers). The menu and the presets go through the 56-row
// accessor table (sliders 0, 1, 3..28, 39, 40, 41, 29..38, 44..58), whose
// members act on the current side index. Any change through a side setter
// captures both sides into the custom preset 3 and selects it, unless the
// settings' custom-preset tracking is off (it is while a preset is applied).
//
// While a tutorial drill with drill flag bit 30 runs (outside a network
// game), the getters read 0 and the appliers return their input; the
// team-setting blend of slider 51 has no such test. The drill test and the
// team-setting bytes (byte i is byte 92 + i of the match's side block, in
// home/away pairs, 50 without a head coach) come from the layers above
// through GAMEMODE_SLIDER_SERVICES; without them no drill runs and every
// team setting reads 50.
//
// The save section is 476 bytes, little-endian: the selected preset index,
// then the 59 pairs in slider order. The side index, the backup and presets
// 1..3 are not saved; preset 3 is rebuilt from the loaded values when the
// saved index is 3. Main thread only; the record has no lock.
#pragma once
#include <cstdint>

constexpr int32_t GAMEMODE_SLIDER_COUNT = 59;
constexpr int32_t GAMEMODE_SLIDER_ROWS = 56;
constexpr int32_t GAMEMODE_SLIDER_PRESETS = 4;
constexpr int32_t GAMEMODE_CUSTOM_SLIDER_PRESET = 3;
constexpr int32_t GAMEMODE_SLIDER_BLOCK_SIZE = 472;
constexpr int32_t GAMEMODE_SLIDER_SECTION_SIZE = 476;
// The drill flag that turns the sliders off.
constexpr uint32_t GAMEMODE_SLIDER_DRILL_FLAG = 1u << 30;
// Where the team-setting bytes start in the match's side block.
constexpr int32_t GAMEMODE_TEAM_SETTING_OFFSET = 92;
constexpr int32_t GAMEMODE_TEAM_SETTING_COUNT = 44;
constexpr int32_t GAMEMODE_TEAM_SETTING_DEFAULT = 50;

struct GAME_SLIDERS {
  float values[GAMEMODE_SLIDER_COUNT][2];  // [slider][side]
};
static_assert(sizeof(GAME_SLIDERS) == GAMEMODE_SLIDER_BLOCK_SIZE, "slider block");

struct GAMEMODE_SLIDER_SERVICES {
  // 1 while a tutorial drill runs outside a network game with any bit of
  // the mask in its first drill flag word.
  int32_t (*is_drill_flag_set)(uint32_t mask);
  // The match's 136-byte side block, or null when there is none.
  const uint8_t* (*side_block)();
};
// Null restores the empty world.
void GameMode_SetSliderServices(const GAMEMODE_SLIDER_SERVICES* services);
const GAMEMODE_SLIDER_SERVICES* GameMode_GetSliderServices();

// Team-setting byte i (0..43; 50 outside that or without a side block).
int32_t GameMode_GetTeamSetting(int32_t i);

// The curve that moves a value v (0..99) by a level t (0..1): below 0.5 it
// scales v towards 0 (no clamp), above it moves v towards 99, faster for
// high values, clamped to 0..99. Level 0.5 leaves v as it is.
float GameMode_SliderCurve(float value, float level);

// Gameplay readers; side is 0 or 1 (anything else reads side 0).
float GameMode_GetSlider00(int32_t side);
float GameMode_GetSlider01(int32_t side);
float GameMode_GetSlider02(int32_t side);
float GameMode_GetSlider03(int32_t side);
float GameMode_GetSlider04(int32_t side);
float GameMode_GetSlider05(int32_t side);
float GameMode_GetSlider06(int32_t side);
float GameMode_GetSlider07(int32_t side);
float GameMode_GetSlider08(int32_t side);
float GameMode_GetSlider09(int32_t side);
float GameMode_GetSlider10(int32_t side);
float GameMode_GetSlider11(int32_t side);
float GameMode_GetSlider12(int32_t side);
float GameMode_GetSlider13(int32_t side);
float GameMode_GetSlider14(int32_t side);
float GameMode_GetSlider15(int32_t side);
float GameMode_GetSlider16(int32_t side);
float GameMode_GetSlider17(int32_t side);
float GameMode_GetSlider19(int32_t side);
float GameMode_GetSlider20(int32_t side);
float GameMode_GetSlider21(int32_t side);
float GameMode_GetSlider22(int32_t side);
float GameMode_GetSlider23(int32_t side);
float GameMode_GetSlider24(int32_t side);
float GameMode_GetSlider25(int32_t side);
float GameMode_GetSlider26(int32_t side);
float GameMode_GetSlider28(int32_t side);
float GameMode_GetSlider29(int32_t side);
float GameMode_GetSlider30(int32_t side);
float GameMode_GetSlider31(int32_t side);
float GameMode_GetSlider32(int32_t side);
float GameMode_GetSlider33(int32_t side);
float GameMode_GetSlider34(int32_t side);
float GameMode_GetSlider35(int32_t side);
float GameMode_GetSlider36(int32_t side);
float GameMode_GetSlider37(int32_t side);
float GameMode_GetSlider38(int32_t side);
float GameMode_GetSlider39(int32_t side);
float GameMode_GetSlider40(int32_t side);
float GameMode_GetSlider41(int32_t side);
float GameMode_GetSlider42(int32_t side);

// The value moved by the curve at the slider's level (slider + 1) / 2.
float GameMode_ApplySlider02(int32_t side, float value);
float GameMode_ApplySlider44(int32_t side, float value);
float GameMode_ApplySlider45(int32_t side, float value);
float GameMode_ApplySlider46(int32_t side, float value);
float GameMode_ApplySlider47(int32_t side, float value);
float GameMode_ApplySlider49(int32_t side, float value);
float GameMode_ApplySlider50(int32_t side, float value);

// Slider 51 of the side blended with team setting byte 4 + team (0 or 1):
// a 0..1 level, the club's setting scaled towards 0 by a low slider or
// pulled towards 1 by a high one.
float GameMode_BlendTeamSetting(int32_t side, int32_t team);

// Slider 52 + k: the value shifted by up to +-30% by team setting byte
// 18 + 2k + team (none at 50), then moved by the curve at the slider's
// level.
float GameMode_ApplyTeamSetting52(int32_t side, int32_t team, float value);
float GameMode_ApplyTeamSetting53(int32_t side, int32_t team, float value);
float GameMode_ApplyTeamSetting54(int32_t side, int32_t team, float value);
float GameMode_ApplyTeamSetting55(int32_t side, int32_t team, float value);
float GameMode_ApplyTeamSetting56(int32_t side, int32_t team, float value);
float GameMode_ApplyTeamSetting57(int32_t side, int32_t team, float value);
float GameMode_ApplyTeamSetting58(int32_t side, int32_t team, float value);

// Per-side access through the current side index. A setter stores only a
// value that differs from the stored one (a NaN always differs) and then
// calls GameMode_CacheSliderValues.
float GameMode_GetSideSlider00();
float GameMode_GetSideSlider01();
float GameMode_GetSideSlider03();
float GameMode_GetSideSlider04();
float GameMode_GetSideSlider05();
float GameMode_GetSideSlider06();
float GameMode_GetSideSlider07();
float GameMode_GetSideSlider08();
float GameMode_GetSideSlider09();
float GameMode_GetSideSlider10();
float GameMode_GetSideSlider11();
float GameMode_GetSideSlider12();
float GameMode_GetSideSlider13();
float GameMode_GetSideSlider14();
float GameMode_GetSideSlider15();
float GameMode_GetSideSlider16();
float GameMode_GetSideSlider17();
float GameMode_GetSideSlider18();
float GameMode_GetSideSlider19();
float GameMode_GetSideSlider20();
float GameMode_GetSideSlider21();
float GameMode_GetSideSlider22();
float GameMode_GetSideSlider23();
float GameMode_GetSideSlider24();
float GameMode_GetSideSlider25();
float GameMode_GetSideSlider26();
float GameMode_GetSideSlider27();
float GameMode_GetSideSlider28();
float GameMode_GetSideSlider29();
float GameMode_GetSideSlider30();
float GameMode_GetSideSlider31();
float GameMode_GetSideSlider32();
float GameMode_GetSideSlider33();
float GameMode_GetSideSlider34();
float GameMode_GetSideSlider35();
float GameMode_GetSideSlider36();
float GameMode_GetSideSlider37();
float GameMode_GetSideSlider38();
float GameMode_GetSideSlider39();
float GameMode_GetSideSlider40();
float GameMode_GetSideSlider41();
float GameMode_GetSideSlider44();
float GameMode_GetSideSlider45();
float GameMode_GetSideSlider46();
float GameMode_GetSideSlider47();
float GameMode_GetSideSlider48();
float GameMode_GetSideSlider49();
float GameMode_GetSideSlider50();
float GameMode_GetSideSlider51();
float GameMode_GetSideSlider52();
float GameMode_GetSideSlider53();
float GameMode_GetSideSlider54();
float GameMode_GetSideSlider55();
float GameMode_GetSideSlider56();
float GameMode_GetSideSlider57();
float GameMode_GetSideSlider58();
void GameMode_SetSideSlider00(float value);
void GameMode_SetSideSlider01(float value);
void GameMode_SetSideSlider03(float value);
void GameMode_SetSideSlider04(float value);
void GameMode_SetSideSlider05(float value);
void GameMode_SetSideSlider06(float value);
void GameMode_SetSideSlider07(float value);
void GameMode_SetSideSlider08(float value);
void GameMode_SetSideSlider09(float value);
void GameMode_SetSideSlider10(float value);
void GameMode_SetSideSlider11(float value);
void GameMode_SetSideSlider12(float value);
void GameMode_SetSideSlider13(float value);
void GameMode_SetSideSlider14(float value);
void GameMode_SetSideSlider15(float value);
void GameMode_SetSideSlider16(float value);
void GameMode_SetSideSlider17(float value);
void GameMode_SetSideSlider18(float value);
void GameMode_SetSideSlider19(float value);
void GameMode_SetSideSlider20(float value);
void GameMode_SetSideSlider21(float value);
void GameMode_SetSideSlider22(float value);
void GameMode_SetSideSlider23(float value);
void GameMode_SetSideSlider24(float value);
void GameMode_SetSideSlider25(float value);
void GameMode_SetSideSlider26(float value);
void GameMode_SetSideSlider27(float value);
void GameMode_SetSideSlider28(float value);
void GameMode_SetSideSlider29(float value);
void GameMode_SetSideSlider30(float value);
void GameMode_SetSideSlider31(float value);
void GameMode_SetSideSlider32(float value);
void GameMode_SetSideSlider33(float value);
void GameMode_SetSideSlider34(float value);
void GameMode_SetSideSlider35(float value);
void GameMode_SetSideSlider36(float value);
void GameMode_SetSideSlider37(float value);
void GameMode_SetSideSlider38(float value);
void GameMode_SetSideSlider39(float value);
void GameMode_SetSideSlider40(float value);
void GameMode_SetSideSlider41(float value);
void GameMode_SetSideSlider44(float value);
void GameMode_SetSideSlider45(float value);
void GameMode_SetSideSlider46(float value);
void GameMode_SetSideSlider47(float value);
void GameMode_SetSideSlider48(float value);
void GameMode_SetSideSlider49(float value);
void GameMode_SetSideSlider50(float value);
void GameMode_SetSideSlider51(float value);
void GameMode_SetSideSlider52(float value);
void GameMode_SetSideSlider53(float value);
void GameMode_SetSideSlider54(float value);
void GameMode_SetSideSlider55(float value);
void GameMode_SetSideSlider56(float value);
void GameMode_SetSideSlider57(float value);
void GameMode_SetSideSlider58(float value);

int32_t GameMode_GetSliderSide();
// Anything but 1 selects side 0.
void GameMode_SetSliderSide(int32_t side);
void GameMode_ToggleSliderSide();

// One row of the accessor table: the slider it reaches, its side
// accessors and its place in the slider menu (page 1..5 and position from
// 1; page 0 for a row the menu does not show).
struct GAMEMODE_SLIDER_ROW {
  int32_t slider;
  float (*get)();
  void (*set)(float value);
  int32_t page;
  int32_t position;
};
// Null for a row outside 0..55.
const GAMEMODE_SLIDER_ROW* GameMode_GetSliderRow(int32_t row);

// The slider menu's edits of a row on the current side: steps of 1.5 for
// a rating offset, 0.02 for a level; a step past the limit clamps to it.
// 1 when the value moved, 0 at the limit (or for a row outside 0..55).
int32_t GameMode_NextSliderValue(int32_t row);
int32_t GameMode_PreviousSliderValue(int32_t row);
// The value's place within its range, in percent to the nearest whole
// number (0 for a row outside 0..55).
int32_t GameMode_GetSliderPercent(int32_t row);

// The block.
// All 59 pairs to 0 and the side index to 0 (not the backup or presets).
void GameMode_ResetSliders();
int32_t GameMode_GetSliderBlockSize();  // 472
void GameMode_SaveSliders(void* buffer);
// Reads 472 bytes; a value that is not finite (a damaged save) reads 0.
// 1 when every value was kept, 0 when one had to be mended.
int32_t GameMode_LoadSliders(const void* buffer);
GAME_SLIDERS* GameMode_GetSliderBlock();

// One backup of the pairs: restore puts it back once, then it is spent.
void GameMode_BackupSliders();
void GameMode_RestoreSliders();
void GameMode_DiscardSliderBackup();
int32_t GameMode_HasSliderBackup();

// Writes a preset's values (0..3; anything else is preset 0) into both
// sides through the side setters, custom-preset tracking off meanwhile;
// the side index is kept.
void GameMode_ApplySliderPreset(int32_t preset);
// The preset's value of a row for a side (0 outside the table).
float GameMode_GetSliderPresetValue(int32_t preset, int32_t side, int32_t row);
// With custom-preset tracking on, captures both sides into preset 3 and
// selects it; with tracking off nothing.
void GameMode_CacheSliderValues();
// Captures both sides into preset 3 whatever the tracking, selecting
// nothing.
void GameMode_CaptureCustomPreset();

// The save section.
int32_t GameMode_GetSliderSectionSize();  // 476
void GameMode_SaveSliderSection(void* buffer);
// Selects and applies the saved preset (an index outside 0..3 reads 0),
// loads the saved pairs over it and, for preset 3, captures them into the
// custom preset. 1 when the section read clean, 0 when the index or a
// value had to be mended (what could be read is loaded all the same).
int32_t GameMode_LoadSliderSection(const void* buffer);
