/*
 * Owns the single settings object and implements the shared step, toggle and print helpers that
 * the option files build on. Options live as four-byte words at byte offsets in a match block and
 * a front-end block, while teams, venue and profiles are plain members. Getters and setters pass
 * through synced or guarded helpers, and menu steps refuse with 0 in a network game. Text
 * printing, slider presets and the difficulty hook go out through a replaceable service table
 * whose entries may be null. The object is filled with defaults at start-up, before a reset has
 * run.
 */
#include "league/game_mode/settings/game_settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/record_fields.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

namespace game_settings_local {

constexpr GAMEMODE_SETTINGS_SERVICES kNoServices = {};
// Never null: without a real table it points at the empty one, so callers test single entries and
// not the pointer.
const GAMEMODE_SETTINGS_SERVICES* services = &kNoServices;

// The match-block defaults that hold before any reset has run.
GAME_SETTINGS MakeSettings() {
  using namespace game_settings_family;
  // Zeroes the whole object first; the writes below list just the defaults that differ from zero.
  // Offsets into the match block are in bytes.
  GAME_SETTINGS g = {};
  uint8_t* m = g.match;
  WriteWord(m, 4, 1);
  WriteWord(m, 8, 1);
  WriteWord(m, 12, 1);
  // Offsets 16 and 20 are the two balance values, at the middle of their 0..1 range, the same
  // value their getters give for a network game.
  WriteFloat(m, 16, 0.5f);
  WriteFloat(m, 20, 0.5f);
  WriteWord(m, 24, 1);
  WriteWord(m, 36, 5);
  // Offsets 44 and 48 are the home and away uniforms. Zero is a valid selection, as setting a team
  // selects 0, so the start value has to be -1.
  WriteWord(m, 44, -1);
  WriteWord(m, 48, -1);
  WriteWord(m, 108, 1);
  WriteWord(m, 120, 2);
  WriteWord(m, 124, 1);
  WriteWord(m, 128, 1);
  WriteFloat(m, 136, 0.5f);
  // Offsets 148 and 152 are the two words GameMode_GetOptionMask exposes. The first has all bits
  // set except bit 25; the second is also read as the mask level, where 6 is the highest accepted
  // value.
  WriteWord(m, 148, static_cast<int32_t>(0xFDFFFFFFu));
  WriteWord(m, 152, 6);
  WriteWord(m, 156, 1);
  WriteWord(m, 168, 1);
  WriteWord(m, 176, 1);
  WriteWord(m, 180, 1);
  WriteWord(m, 184, 1);
  WriteWord(m, 436, 13);
  // Front-end words are numbered, hence the times four. Word 4 is the target score and word 5 the
  // winning margin; both defaults equal the network values in their getters.
  WriteWord(g.front_end, 4 * 4, 21);
  WriteWord(g.front_end, 5 * 4, 2);
  WriteWord(g.front_end, 8 * 4, 1);
  g.custom_preset_tracking = 1;
  // This call and the next run before the global object is finished, so they are handed the local
  // blocks. They must not reach for GameMode_Settings().
  GameMode_CopyGeneralOptionTemplate(g.general);
  GameMode_WriteDefaultFranchiseBlock(g.franchise);
  g.audio_capture = 1;
  return g;
}
// Built at start-up by calling into other source files, so a static initialiser elsewhere can't
// rely on the defaults being in place yet.
GAME_SETTINGS settings = MakeSettings();

constexpr uint32_t kOnOff[2] = {"GAMESETTING_OFF"_kzhash, "GAMESETTING_ON"_kzhash};
constexpr uint32_t kDifficulty[5] = {"GAMESETTING_DIFFICULTY_0"_kzhash, "GAMESETTING_DIFFICULTY_1"_kzhash,
                                     "GAMESETTING_DIFFICULTY_2"_kzhash, "GAMESETTING_DIFFICULTY_3"_kzhash,
                                     "GAMESETTING_DIFFICULTY_4"_kzhash};
// Indexed by minutes; entry 0 is unused.
constexpr uint32_t kQuarter[13] = {
    0,
    "GAMESETTING_QUARTER_1"_kzhash,
    "GAMESETTING_QUARTER_2"_kzhash,
    "GAMESETTING_QUARTER_3"_kzhash,
    "GAMESETTING_QUARTER_4"_kzhash,
    "GAMESETTING_QUARTER_5"_kzhash,
    "GAMESETTING_QUARTER_6"_kzhash,
    "GAMESETTING_QUARTER_7"_kzhash,
    "GAMESETTING_QUARTER_8"_kzhash,
    "GAMESETTING_QUARTER_9"_kzhash,
    "GAMESETTING_QUARTER_10"_kzhash,
    "GAMESETTING_QUARTER_11"_kzhash,
    "GAMESETTING_QUARTER_12"_kzhash,
};
constexpr uint32_t kSliderPreset[4] = {"GAMESETTING_SLIDERS_0"_kzhash, "GAMESETTING_SLIDERS_1"_kzhash,
                                       "GAMESETTING_SLIDERS_2"_kzhash, "GAMESETTING_SLIDERS_3"_kzhash};
constexpr uint32_t kCoachProfileText = "GAMESETTING_COACH_PROFILE"_kzhash;
constexpr int32_t kCoachProfileTable = 19;

// Cycles through 0..GAMEMODE_COACH_PROFILE_MAX: a step up from the maximum gives 0, a step down
// from 0 gives the maximum. Unlike the option steps it has no network test and always returns 1.
int32_t StepProfile(int32_t* profile, int32_t delta) {
  int32_t v = *profile + delta;
  if (v > GAMEMODE_COACH_PROFILE_MAX) v = 0;
  if (v < 0) v = GAMEMODE_COACH_PROFILE_MAX;
  *profile = v;
  return 1;
}

// Finds the table record whose leading four bytes equal the profile number and passes it as the
// text's argument. With no match the text is still printed, with a null argument. The profile is a
// key, not a row index, so the table may be in any order.
void ProfileText(void* text_object, int32_t profile) {
  if (!services->print_text) return;
  const void* found = nullptr;
  const int32_t count = RosterData_GetTableCount(kCoachProfileTable);
  for (int32_t i = 0; i < count && !found; ++i) {
    const void* record = RosterData_GetTableRecord(kCoachProfileTable, i);
    if (!record) break;
    int32_t key;
    // The record is untyped memory; copying the key out avoids assuming its type or alignment.
    std::memcpy(&key, record, 4);
    if (key == profile) found = record;
  }
  services->print_text(text_object, kCoachProfileText, found);
}

void ApplyPreset(int32_t preset) {
  // Applying a preset writes every slider; that must not itself be taken
  // as an edit of the custom preset.
  const int32_t tracking = settings.custom_preset_tracking;
  settings.custom_preset_tracking = 0;
  // Without this service the preset number chosen by the caller is still stored, but no slider
  // changes.
  if (services->apply_slider_preset) services->apply_slider_preset(preset);
  // Puts back the saved value rather than 1, so tracking that was off before the preset stays off.
  settings.custom_preset_tracking = tracking;
}

int32_t StepPreset(int32_t delta) {
  if (settings.play.network_game) return 0;
  // Adding 4 keeps the sum from going negative before the mask: from 0 a step down gives 3 & 3 =
  // 3, and from 3 a step up gives 8 & 3 = 0. Going through the setter also applies the sliders.
  GameMode_SetSliderPreset((GameMode_GetSliderPreset() + delta + 4) & 3);
  return 1;
}

}  // namespace game_settings_local

namespace GSL = game_settings_local;
namespace GSF = game_settings_family;

// Hands out the live object by reference; writes through it skip the network checks, which belong
// to the accessor functions.
GAME_SETTINGS& GameMode_Settings() { return GSL::settings; }
const GAMEMODE_SETTINGS_SERVICES& GameMode_SettingsServices() { return *GSL::services; }

// Stores the pointer and copies nothing, so the table must outlive its use. Null brings back the
// empty table.
void GameMode_SetSettingsServices(const GAMEMODE_SETTINGS_SERVICES* services) {
  GSL::services = services ? services : &GSL::kNoServices;
}
const GAMEMODE_SETTINGS_SERVICES* GameMode_GetSettingsServices() { return GSL::services; }

namespace game_settings_family {

// Going past one bound lands on the other: with 1..12, a step up from 12 stores 1 and a step down
// from 1 stores 12. A stored value far outside is pulled in as well: 20 stepped down is 19, still
// above 12, and becomes 1. The result 0 means refused, not unchanged.
int32_t StepWrap(uint8_t* block, int32_t offset, int32_t low, int32_t high, int32_t delta) {
  if (Network()) return 0;
  int32_t v = ReadWord(block, offset) + delta;
  if (v > high) v = low;
  if (v < low) v = high;
  WriteWord(block, offset, v);
  return 1;
}

// Unlike StepWrap it reports 0 when the value already sits at or beyond the bound in the step's
// direction, and stores nothing. Stepping back from beyond a bound lands on it: with a limit of
// 30, a stored 40 stepped down becomes 30.
int32_t StepSaturate(uint8_t* block, int32_t offset, int32_t low, int32_t high, int32_t delta) {
  if (Network()) return 0;
  const int32_t v = ReadWord(block, offset);
  if ((delta > 0 && v >= high) || (delta < 0 && v <= low)) return 0;
  int32_t next = v + delta;
  if (next > high) next = high;
  if (next < low) next = low;
  WriteWord(block, offset, next);
  return 1;
}

int32_t Toggle(uint8_t* block, int32_t offset) {
  if (Network()) return 0;
  // Any nonzero word counts as on, so a stored 5 toggles to 0 and the next toggle gives 1.
  WriteWord(block, offset, ReadWord(block, offset) == 0 ? 1 : 0);
  return 1;
}

// The steps land on the grid n / N of the range 0..1 (N = 1 / step): a
// value stepped up and down any number of times comes back to the same
// float, where adding and taking the step would drift by rounding.
int32_t StepFloat(uint8_t* block, int32_t offset, float step, int32_t delta) {
  if (Network()) return 0;
  const float v = ReadFloat(block, offset);
  // An exact float comparison works here because the last grid points, 0 / N and N / N, are
  // exactly 0 and 1.
  if (v == (delta > 0 ? 1.0f : 0.0f)) return 0;
  // A step of 0.01 gives a grid of 100. A step of zero or less gives a grid of 1, which avoids the
  // division and leaves just the values 0 and 1.
  const long grid = step > 0.0f ? std::lround(1.0f / step) : 1;
  // Finds the nearest grid point: 0.5 on a grid of 100 is 50, so a step up stores 51 / 100. An
  // infinite or NaN value counts as point 0, since rounding it to an integer has no usable result.
  const long at = std::isfinite(v) ? std::lround(static_cast<double>(v) * static_cast<double>(grid)) : 0;
  // Pulls stray values back into range: 1.7 stepped up would be point 171 and becomes 100, that is
  // 1.0.
  const long n = std::clamp(at + delta, 0L, grid);
  WriteFloat(block, offset, static_cast<float>(n) / static_cast<float>(grid));
  return 1;
}

int32_t StepFloatUp(uint8_t* block, int32_t offset, float step) { return StepFloat(block, offset, step, 1); }
int32_t StepFloatDown(uint8_t* block, int32_t offset, float step) { return StepFloat(block, offset, step, -1); }

// A value outside the table prints nothing and leaves the text object as it was, so callers can
// pass stored values unchecked.
void PrintTableText(void* text_object, const uint32_t* ids, int32_t count, int32_t v) {
  const GAMEMODE_SETTINGS_SERVICES& s = GameMode_SettingsServices();
  if (!s.print_text || v < 0 || v >= count) return;
  s.print_text(text_object, ids[v], nullptr);
}

}  // namespace game_settings_family

namespace game_settings_local {
uint8_t* Match() { return settings.match; }
uint8_t* FrontEnd() { return settings.front_end; }
// Turns a front-end word number into a byte offset: word 14 is byte 56.
constexpr int32_t kFrontEnd(int32_t word) { return word * 4; }
}  // namespace game_settings_local
using game_settings_local::FrontEnd;
using game_settings_local::kFrontEnd;
using game_settings_local::Match;

// Stores the flag alone and rewrites no option. The value is kept as given, so tests must compare
// with zero, not with 1.
void GameMode_SetNetworkGame(int32_t flag) { GSL::settings.play.network_game = flag; }
int32_t GameMode_IsNetworkGame() { return GSL::settings.play.network_game != 0 ? 1 : 0; }

// Synced options.
int32_t GameMode_GetPlayType() { return GSF::SyncedGet(Match(), 0, GAMEMODE_SYNCED_PLAY_TYPE); }
void GameMode_SetPlayType(int32_t type) { GSF::SyncedSet(Match(), 0, GAMEMODE_SYNCED_PLAY_TYPE, type); }

int32_t GameMode_GetDifficulty() { return GSF::SyncedGet(Match(), 4, GAMEMODE_SYNCED_DIFFICULTY); }
void GameMode_SetDifficulty(int32_t level) {
  GSF::SyncedSet(Match(), 4, GAMEMODE_SYNCED_DIFFICULTY, level);
  // Level 4 is the last of the five levels. Choosing another one tells the service to clear its
  // flag; choosing 4 leaves that flag alone.
  if (level != 4 && GSL::services->clear_hardest_level_flag) GSL::services->clear_hardest_level_flag();
}
uint32_t GameMode_GetDifficultyTextId() {
  // Id 0 stands for a level outside 0..4.
  const int32_t level = GameMode_GetDifficulty();
  return level >= 0 && level < 5 ? GSL::kDifficulty[level] : 0;
}
int32_t GameMode_NextDifficulty() {
  if (GSF::Network()) return 0;
  // Goes through the setter instead of StepWrap so that the clear hook runs too: from 4 the step
  // gives 0, and the hook is called. Levels above 4 also go to 0.
  GameMode_SetDifficulty(GameMode_GetDifficulty() >= 4 ? 0 : GameMode_GetDifficulty() + 1);
  return 1;
}
int32_t GameMode_PreviousDifficulty() {
  if (GSF::Network()) return 0;
  // Wraps from 0 to 4, the one downward step that ends at the top level and so skips the clear
  // hook for a stored level in range.
  GameMode_SetDifficulty(GameMode_GetDifficulty() <= 0 ? 4 : GameMode_GetDifficulty() - 1);
  return 1;
}
void GameMode_DifficultyText(void* text_object) {
  GSF::PrintTableText(text_object, GSL::kDifficulty, 5, GameMode_GetDifficulty());
}

int32_t GameMode_GetRuleSwitch6() { return GSF::SyncedGet(Match(), 8, GAMEMODE_SYNCED_RULE_SWITCH_6); }
void GameMode_SetRuleSwitch6(int32_t on) { GSF::SyncedSet(Match(), 8, GAMEMODE_SYNCED_RULE_SWITCH_6, on); }
int32_t GameMode_ToggleRuleSwitch6() { return GSF::Toggle(Match(), 8); }
void GameMode_RuleSwitch6Text(void* text_object) {
  GSF::PrintTableText(text_object, GSL::kOnOff, 2, GameMode_GetRuleSwitch6());
}

int32_t GameMode_GetQuarterMinutes() { return GSF::SyncedGet(Match(), 36, GAMEMODE_SYNCED_QUARTER); }
int32_t GameMode_GetQuarterSeconds() { return GameMode_GetQuarterMinutes() * 60; }
void GameMode_SetQuarterMinutes(int32_t minutes) { GSF::SyncedSet(Match(), 36, GAMEMODE_SYNCED_QUARTER, minutes); }
// Also serves the franchise quarter length. Minutes index the table directly, which is why its
// entry 0 is a filler; 0 and values above 12 give id 0.
uint32_t GameMode_GetQuarterTextIdFor(int32_t minutes) {
  return minutes >= 1 && minutes <= 12 ? GSL::kQuarter[minutes] : 0;
}
uint32_t GameMode_GetQuarterTextId() { return GameMode_GetQuarterTextIdFor(GameMode_GetQuarterMinutes()); }
int32_t GameMode_NextQuarterMinutes() { return GSF::StepWrap(Match(), 36, 1, 12, 1); }
int32_t GameMode_PreviousQuarterMinutes() { return GSF::StepWrap(Match(), 36, 1, 12, -1); }
void GameMode_QuarterText(void* text_object) {
  // Skips the filler entry by shifting both table and index: 12 minutes is index 11 of the shifted
  // table, and 0 minutes is index -1, which the print helper rejects.
  GSF::PrintTableText(text_object, GSL::kQuarter + 1, 12, GameMode_GetQuarterMinutes() - 1);
}

int32_t GameMode_GetSliderPreset() { return GSF::SyncedGet(Match(), 40, GAMEMODE_SYNCED_SLIDER_PRESET); }
void GameMode_SetSliderPreset(int32_t preset) {
  // In a network game the record holds the agreed preset: apply what it
  // reads back, not what was asked.
  GSF::SyncedSet(Match(), 40, GAMEMODE_SYNCED_SLIDER_PRESET, preset);
  if (GSF::Network()) preset = GameMode_GetSliderPreset();
  GSL::ApplyPreset(preset);
}
int32_t GameMode_NextSliderPreset() { return GSL::StepPreset(1); }
int32_t GameMode_PreviousSliderPreset() { return GSL::StepPreset(-1); }
void GameMode_SliderPresetText(void* text_object) {
  GSF::PrintTableText(text_object, GSL::kSliderPreset, 4, GameMode_GetSliderPreset());
}

int32_t GameMode_GetHomeUniform() {
  return GSF::SyncedGet(Match(), 44, GAMEMODE_SYNCED_HOME_UNIFORM, GAMEMODE_NO_UNIFORM);
}
void GameMode_SetHomeUniform(int32_t index) { GSF::SyncedSet(Match(), 44, GAMEMODE_SYNCED_HOME_UNIFORM, index); }
int32_t GameMode_GetAwayUniform() {
  return GSF::SyncedGet(Match(), 48, GAMEMODE_SYNCED_AWAY_UNIFORM, GAMEMODE_NO_UNIFORM);
}
void GameMode_SetAwayUniform(int32_t index) { GSF::SyncedSet(Match(), 48, GAMEMODE_SYNCED_AWAY_UNIFORM, index); }

int32_t GameMode_GetFrontEndValue() { return GSF::SyncedGet(FrontEnd(), 0, GAMEMODE_SYNCED_FRONT_END_0); }
void GameMode_SetFrontEndValue(int32_t value) { GSF::SyncedSet(FrontEnd(), 0, GAMEMODE_SYNCED_FRONT_END_0, value); }
int32_t GameMode_GetSyncedFrontEndValue() {
  return GSF::SyncedGet(FrontEnd(), kFrontEnd(14), GAMEMODE_SYNCED_FRONT_END_14);
}
void GameMode_SetSyncedFrontEndValue(int32_t value) {
  GSF::SyncedSet(FrontEnd(), kFrontEnd(14), GAMEMODE_SYNCED_FRONT_END_14, value);
}

// Tells whether slider writes count as edits of the custom preset; applying a preset clears it for
// the duration of the call.
int32_t GameMode_IsCustomPresetTracking() { return GSL::settings.custom_preset_tracking; }
void GameMode_SetCustomPresetTracking(int32_t on) { GSL::settings.custom_preset_tracking = on; }

// Guarded match options.
int32_t GameMode_GetRuleSwitch4() { return GSF::GuardedGet(Match(), 12, 0); }
// For guarded options, the last argument of the getter is the value used in a network game.
// Toggling needs no such value, as it refuses there.
int32_t GameMode_ToggleRuleSwitch4() { return GSF::Toggle(Match(), 12); }
float GameMode_GetBalanceA() { return GSF::GuardedGetFloat(Match(), 16, 0.5f); }
void GameMode_SetBalanceA(float value) { GSF::GuardedSetFloat(Match(), 16, value); }
// Moves on a grid of 100 points: from the default 0.5, fifty steps reach 1.0 and the next one
// returns 0.
int32_t GameMode_StepUpBalanceA() { return GSF::StepFloatUp(Match(), 16, 0.01f); }
int32_t GameMode_StepDownBalanceA() { return GSF::StepFloatDown(Match(), 16, 0.01f); }
float GameMode_GetBalanceB() { return GSF::GuardedGetFloat(Match(), 20, 0.5f); }
void GameMode_SetBalanceB(float value) { GSF::GuardedSetFloat(Match(), 20, value); }
int32_t GameMode_StepUpBalanceB() { return GSF::StepFloatUp(Match(), 20, 0.01f); }
int32_t GameMode_StepDownBalanceB() { return GSF::StepFloatDown(Match(), 20, 0.01f); }
int32_t GameMode_GetReplayOption28() { return GSF::GuardedGet(Match(), 28, 0); }
int32_t GameMode_GetReplayOption32() { return GSF::GuardedGet(Match(), 32, 0); }
int32_t GameMode_GetSpecialGameMarker() { return GSF::GuardedGet(Match(), 52, 0); }
void GameMode_SetSpecialGameMarker(int32_t marker) { GSF::GuardedSet(Match(), 52, marker); }
// Asks for exactly 1: another nonzero marker does not count, and in a network game the answer is 0
// whatever is stored.
int32_t GameMode_IsSpecialGameMarked() { return !GSF::Network() && GSF::ReadWord(Match(), 52) == 1 ? 1 : 0; }
// Read and written without the network guard, unlike its neighbours, so a situation set during a
// network game is stored and read back as it is.
int32_t GameMode_GetMatchSituation() { return GSF::ReadWord(Match(), 56); }
void GameMode_SetMatchSituation(int32_t situation) { GSF::WriteWord(Match(), 56, situation); }
int32_t GameMode_GetPlayTypeOption() { return GSF::GuardedGet(Match(), 60, 0); }
void GameMode_SetPlayTypeOption(int32_t option) { GSF::GuardedSet(Match(), 60, option); }
int32_t GameMode_GetRulesOptionWord() { return GSF::GuardedGet(Match(), 172, 0); }
void GameMode_SetRulesOptionWord(int32_t value) { GSF::GuardedSet(Match(), 172, value); }

// Generates a guarded getter and setter for one integer word of the match block. OFFSET is in
// bytes and NETWORK is the getter's network-game value. The semicolon after the setter's body is
// inside the macro, so the uses below take none.
#define GAMEMODE_CUSTOM_WORD(NAME, OFFSET, NETWORK)                                   \
  int32_t GameMode_Get##NAME() { return GSF::GuardedGet(Match(), OFFSET, NETWORK); } \
  void GameMode_Set##NAME(int32_t value) { GSF::GuardedSet(Match(), OFFSET, value); }
// The offsets run from 64 to 108 in steps of four without a gap. Value 10 has network value 1,
// matching its start-up default. Values 11 and 12 follow at 112 and 116 but hold floats, so they
// are written out by hand.
GAMEMODE_CUSTOM_WORD(CustomGameWord64, 64, 0)
GAMEMODE_CUSTOM_WORD(SituationValue0, 68, 0)
GAMEMODE_CUSTOM_WORD(SituationValue1, 72, 0)
GAMEMODE_CUSTOM_WORD(SituationValue2, 76, 0)
GAMEMODE_CUSTOM_WORD(SituationValue3, 80, 0)
GAMEMODE_CUSTOM_WORD(SituationValue4, 84, 0)
GAMEMODE_CUSTOM_WORD(SituationValue5, 88, 0)
GAMEMODE_CUSTOM_WORD(SituationValue6, 92, 0)
GAMEMODE_CUSTOM_WORD(SituationValue7, 96, 0)
GAMEMODE_CUSTOM_WORD(SituationValue8, 100, 0)
GAMEMODE_CUSTOM_WORD(SituationValue9, 104, 0)
GAMEMODE_CUSTOM_WORD(SituationValue10, 108, 1)
#undef GAMEMODE_CUSTOM_WORD
float GameMode_GetSituationValue11() { return GSF::GuardedGetFloat(Match(), 112, 0.0f); }
void GameMode_SetSituationValue11(float value) { GSF::GuardedSetFloat(Match(), 112, value); }
float GameMode_GetSituationValue12() { return GSF::GuardedGetFloat(Match(), 116, 0.0f); }
void GameMode_SetSituationValue12(float value) { GSF::GuardedSetFloat(Match(), 116, value); }

int32_t GameMode_GetMatchOption124() { return GSF::GuardedGet(Match(), 124, 1); }
int32_t GameMode_ToggleMatchOption124() { return GSF::Toggle(Match(), 124); }
void GameMode_MatchOption124Text(void* text_object) {
  GSF::PrintTableText(text_object, GSL::kOnOff, 2, GameMode_GetMatchOption124());
}
int32_t GameMode_GetMatchOption128() { return GSF::GuardedGet(Match(), 128, 1); }
void GameMode_SetMatchOption128(int32_t on) { GSF::GuardedSet(Match(), 128, on); }
int32_t GameMode_ToggleMatchOption128() { return GSF::Toggle(Match(), 128); }
void GameMode_MatchOption128Text(void* text_object) {
  GSF::PrintTableText(text_object, GSL::kOnOff, 2, GameMode_GetMatchOption128());
}
int32_t GameMode_GetMatchOption132() { return GSF::GuardedGet(Match(), 132, 0); }
void GameMode_SetMatchOption132(int32_t on) { GSF::GuardedSet(Match(), 132, on); }
int32_t GameMode_ToggleMatchOption132() { return GSF::Toggle(Match(), 132); }
void GameMode_MatchOption132Text(void* text_object) {
  GSF::PrintTableText(text_object, GSL::kOnOff, 2, GameMode_GetMatchOption132());
}
int32_t GameMode_GetMatchOption140() { return GSF::GuardedGet(Match(), 140, 0); }
void GameMode_SetMatchOption140(int32_t on) { GSF::GuardedSet(Match(), 140, on); }
int32_t GameMode_ToggleMatchOption140() { return GSF::Toggle(Match(), 140); }
void GameMode_MatchOption140Text(void* text_object) {
  GSF::PrintTableText(text_object, GSL::kOnOff, 2, GameMode_GetMatchOption140());
}
int32_t GameMode_ToggleMatchOption188() { return GSF::Toggle(Match(), 188); }
void GameMode_MatchOption188Text(void* text_object) {
  // This option has no getter, so the text reads the stored word directly.
  GSF::PrintTableText(text_object, GSL::kOnOff, 2, GSF::ReadWord(Match(), 188));
}
int32_t GameMode_GetRuleTableIndex() { return GSF::GuardedGet(Match(), 144, 0); }
void GameMode_SetRuleTableIndex(int32_t index) { GSF::GuardedSet(Match(), 144, index); }
int32_t GameMode_GetShellOption160() { return GSF::GuardedGet(Match(), 160, 0); }
void GameMode_SetShellOption160(int32_t value) { GSF::GuardedSet(Match(), 160, value); }
// Stored without the network guard, in contrast to option 160 beside it.
void GameMode_SetShellOption164(int32_t value) { GSF::WriteWord(Match(), 164, value); }
int32_t GameMode_GetGameTypeCount() { return GSF::GuardedGet(Match(), 168, 1); }
void GameMode_SetGameTypeCount(int32_t count) { GSF::GuardedSet(Match(), 168, count); }
int32_t GameMode_GetShellOption180() { return GSF::GuardedGet(Match(), 180, 1); }
void GameMode_SetShellOption180(int32_t value) { GSF::GuardedSet(Match(), 180, value); }
int32_t GameMode_GetFrontEndOption184() { return GSF::GuardedGet(Match(), 184, 1); }
void GameMode_SetFrontEndOption184(int32_t value) { GSF::GuardedSet(Match(), 184, value); }
int32_t GameMode_GetCareerOption() { return GSF::GuardedGet(Match(), 192, 0); }
void GameMode_SetCareerOption(int32_t on) { GSF::GuardedSet(Match(), 192, on); }
int32_t GameMode_GetMatchCounter() { return GSF::GuardedGet(Match(), 436, 13); }
// Counts up from the default 13 and stops at 9000000; at the limit, or in a network game, it
// returns 0 and stores nothing.
int32_t GameMode_StepMatchCounter() { return GSF::StepSaturate(Match(), 436, 0, 9000000, 1); }

// Returns a pointer into the live match block, two words long. Writes through it take effect at
// once and pass no network check; a change to the second word also changes the mask level.
uint32_t* GameMode_GetOptionMask() { return reinterpret_cast<uint32_t*>(Match() + 148); }
// Reads eight bytes, so the argument must point at two words. The second one replaces the mask
// level.
void GameMode_SetOptionMask(const uint32_t* words) { std::memcpy(Match() + 148, words, 8); }
int32_t GameMode_GetOptionMaskLevel() {
  // The level is the second mask word, byte 152. A value outside 1..6 reads as 0, so a caller can
  // treat 0 as no valid level.
  const int32_t level = GSF::ReadWord(Match(), 152);
  return level >= 1 && level <= 6 ? level : 0;
}

// Guarded front-end words.
int32_t GameMode_GetPlayVariant() { return GSF::GuardedGet(FrontEnd(), kFrontEnd(1), 0); }
void GameMode_SetPlayVariant(int32_t variant) { GSF::GuardedSet(FrontEnd(), kFrontEnd(1), variant); }
int32_t GameMode_IsLocalVariant2() {
  // The variant counts only under play type 4: a stored variant 2 with another play type gives 0.
  return GameMode_GetPlayType() == 4 && !GSF::Network() && GameMode_GetPlayVariant() == 2 ? 1 : 0;
}
int32_t GameMode_GetModeWord2() { return GSF::GuardedGet(FrontEnd(), kFrontEnd(2), 0); }
void GameMode_SetModeWord2(int32_t value) { GSF::GuardedSet(FrontEnd(), kFrontEnd(2), value); }
int32_t GameMode_IsDrillActive() { return GSF::GuardedGet(FrontEnd(), kFrontEnd(3), 0); }
void GameMode_SetDrillActive(int32_t on) { GSF::GuardedSet(FrontEnd(), kFrontEnd(3), on); }
int32_t GameMode_GetTargetScore() { return GSF::GuardedGet(FrontEnd(), kFrontEnd(4), 21); }
void GameMode_SetTargetScore(int32_t score) { GSF::GuardedSet(FrontEnd(), kFrontEnd(4), score); }
int32_t GameMode_GetWinningMargin() { return GSF::GuardedGet(FrontEnd(), kFrontEnd(5), 2); }
void GameMode_SetWinningMargin(int32_t margin) { GSF::GuardedSet(FrontEnd(), kFrontEnd(5), margin); }
// The pointer has its own member instead of a slot among the four-byte words, so copying the
// front-end block does not carry it along.
void GameMode_SetFrontEndPointer(void* pointer) {
  if (!GSF::Network()) GSL::settings.front_end_pointer = pointer;
}
int32_t GameMode_GetModeWord7() { return GSF::GuardedGet(FrontEnd(), kFrontEnd(7), 0); }
void GameMode_SetModeWord7(int32_t value) { GSF::GuardedSet(FrontEnd(), kFrontEnd(7), value); }
int32_t GameMode_GetModeWord8() { return GSF::GuardedGet(FrontEnd(), kFrontEnd(8), 1); }
void GameMode_SetModeWord8(int32_t value) { GSF::GuardedSet(FrontEnd(), kFrontEnd(8), value); }
int32_t GameMode_GetHomeVacantPlaces() { return GSF::GuardedGet(FrontEnd(), kFrontEnd(9), 0); }
void GameMode_SetHomeVacantPlaces(int32_t places) { GSF::GuardedSet(FrontEnd(), kFrontEnd(9), places); }
int32_t GameMode_GetAwayVacantPlaces() { return GSF::GuardedGet(FrontEnd(), kFrontEnd(10), 0); }
void GameMode_SetAwayVacantPlaces(int32_t places) { GSF::GuardedSet(FrontEnd(), kFrontEnd(10), places); }
int32_t GameMode_GetLocalOptionC() { return GSF::GuardedGet(FrontEnd(), kFrontEnd(12), 0); }
void GameMode_SetLocalOptionC(int32_t value) { GSF::GuardedSet(FrontEnd(), kFrontEnd(12), value); }
int32_t GameMode_GetShellWord13() { return GSF::GuardedGet(FrontEnd(), kFrontEnd(13), 0); }

namespace game_settings_local {
// These two values sit outside the settings object, so replacing or copying that object does not
// touch them. They have no network rule either.
int32_t local_option_d = 0;
int32_t session_flag = 0;
}  // namespace game_settings_local
int32_t GameMode_GetLocalOptionD() { return GSL::local_option_d; }
void GameMode_SetLocalOptionD(int32_t value) { GSL::local_option_d = value; }
int32_t GameMode_GetSessionFlag() { return GSL::session_flag; }
void GameMode_SetSessionFlag(int32_t value) { GSL::session_flag = value; }

// Exposes the raw words of the front-end block for copying as a whole;
// GameMode_GetFrontEndBlockSize gives the matching length.
uint8_t* GameMode_GetFrontEndBlock() { return FrontEnd(); }
namespace game_settings_local {
// The index is not checked here; the getters below pass the constants 0 to 5. In a network game
// the stored option is not read at all.
int32_t LocalOption(int32_t option, int32_t network) {
  return GameMode_IsNetworkGame() ? network : settings.local_options[option];
}
}  // namespace game_settings_local
int32_t GameMode_GetLocalOptionE() { return GSL::LocalOption(0, 2); }
int32_t GameMode_IsLocalOptionEOne() { return GameMode_GetLocalOptionE() == 1 ? 1 : 0; }
int32_t GameMode_GetLocalOptionF() { return GSL::LocalOption(1, 1); }
int32_t GameMode_GetLocalOptionG() { return GSL::LocalOption(2, 1); }
int32_t GameMode_GetLocalOptionH() { return GSL::LocalOption(3, 0); }
int32_t GameMode_GetLocalOptionI() { return GSL::LocalOption(4, 1); }
int32_t GameMode_GetLocalOptionJ() { return GSL::LocalOption(5, 1); }
void GameMode_SetLocalOptionEJ(int32_t option, int32_t value) {
  // Options E to J are numbered 0 to 5, so the array bound is enforced here, where the index comes
  // from the caller.
  if (option < 0 || option >= 6 || GameMode_IsNetworkGame()) return;
  GSL::settings.local_options[option] = value;
}

int32_t GameMode_GetFrontEndBlockSize() { return GAMEMODE_FRONT_END_BLOCK_SIZE; }

// The names count flags from 1 and the array from 0: flag 2 is entry 1 and flag 3 is entry 2.
int32_t GameMode_GetPlaySetupFlag2() { return GSL::settings.play_setup_flags[1]; }
void GameMode_SetPlaySetupFlag2(int32_t value) { GSL::settings.play_setup_flags[1] = value; }
int32_t GameMode_GetPlaySetupFlag3() { return GSL::settings.play_setup_flags[2]; }
void GameMode_SetPlaySetupFlag3(int32_t value) { GSL::settings.play_setup_flags[2] = value; }
void* GameMode_GetFrontEndMarker() { return GSL::settings.front_end_marker; }
void GameMode_ClearFrontEndMarker() { GSL::settings.front_end_marker = nullptr; }
uint64_t GameMode_GetReservedValue() { return GSL::settings.reserved_value; }
// Reads the first entry of the matchup array as the active mark.
int32_t GameMode_IsFixedMatchupActive() { return GSL::settings.fixed_matchup[0]; }

// Play set-up.
USER_SLOT* GameMode_GetCurrentUser() { return GSL::settings.play.current_user; }
void GameMode_SetCurrentUser(USER_SLOT* record) { GSL::settings.play.current_user = record; }
// Shares the pointer: the user's slot refers to the same record as the current user, which may be
// null.
void GameMode_SetUserRecordToCurrent(int32_t user) { GameMode_SetUserRecord(user, GameMode_GetCurrentUser()); }
int32_t GameMode_GetKeyboardLayout() { return GSL::settings.play.keyboard_layout; }
void GameMode_SetKeyboardLayout(int32_t layout) { GSL::settings.play.keyboard_layout = layout; }
int32_t GameMode_GetDefaultFavouriteTeam() { return GSL::settings.play.default_favourite_team; }
void GameMode_SetDefaultFavouriteTeam(int32_t team_id) {
  // Keeps the low 16 bits, so -1 is stored and read back as 65535; compare with that value and not
  // with -1.
  GSL::settings.play.default_favourite_team = team_id & 0xFFFF;
}
STADIUMDATA* GameMode_GetVenue() { return GSL::settings.play.venue; }
void GameMode_SetVenue(STADIUMDATA* venue) { GSL::settings.play.venue = venue; }
int32_t GameMode_GetVenueKind() {
  const STADIUMDATA* venue = GSL::settings.play.venue;
  if (!venue) return 0;
  uint32_t word = 0;
  // The venue is read by byte position, so a change to the record's layout must be matched here.
  std::memcpy(&word, reinterpret_cast<const uint8_t*>(venue) + 48, sizeof word);
  // Takes bits 17 to 21, a value of 0..31: a word of 0x000A0000 gives 5. Without a venue the
  // result is 0, which can't be told from a stored kind of 0.
  return static_cast<int32_t>(word >> 17 & 0x1Fu);
}
TEAMDATA* GameMode_GetHomeTeam() { return GSL::settings.play.home; }
TEAMDATA* GameMode_GetAwayTeam() { return GSL::settings.play.away; }
namespace game_settings_local {
// Gives the team's id, or 0 when no team is set or a network game is running, so 0 must not be
// taken as proof that the side is empty.
int32_t MatchValue(const TEAMDATA* team) { return team && !GameMode_IsNetworkGame() ? team->team_id : 0; }
}  // namespace game_settings_local
int32_t GameMode_GetMatchValueA() { return GSL::MatchValue(GSL::settings.play.home); }
int32_t GameMode_GetMatchValueB() { return GSL::MatchValue(GSL::settings.play.away); }
// Selecting uniform 0 after the store discards the uniform chosen for the previous team. Callers
// therefore set the team first and a particular uniform afterwards; the other order loses the
// choice.
void GameMode_SetHomeTeam(TEAMDATA* team) {
  GSL::settings.play.home = team;
  GameMode_SelectHomeUniform(0);
}
void GameMode_SetAwayTeam(TEAMDATA* team) {
  GSL::settings.play.away = team;
  GameMode_SelectAwayUniform(0);
}
TEAMDATA* GameMode_GetSavedHomeTeam() { return GSL::settings.play.default_home; }
// Changes the remembered team alone: the team in play and its uniform stay as they are.
void GameMode_SetSavedHomeTeam(TEAMDATA* team) { GSL::settings.play.default_home = team; }
TEAMDATA* GameMode_GetSavedAwayTeam() { return GSL::settings.play.default_away; }
void GameMode_SetSavedAwayTeam(TEAMDATA* team) { GSL::settings.play.default_away = team; }
void* GameMode_GetHomeSideRecord() { return GSL::settings.play.home_side_record; }
// Keeps the bare pointer and takes no ownership; the caller has to clear it before the record goes
// away.
void GameMode_SetHomeSideRecord(void* record) { GSL::settings.play.home_side_record = record; }
void* GameMode_GetAwaySideRecord() { return GSL::settings.play.away_side_record; }
void GameMode_SetAwaySideRecord(void* record) { GSL::settings.play.away_side_record = record; }

int32_t GameMode_GetHomeCoachProfile() { return GSL::settings.play.home_coach_profile; }
// Stores the number unchecked. A step repairs an oversized one: a result above the maximum goes to
// 0.
void GameMode_SetHomeCoachProfile(int32_t profile) { GSL::settings.play.home_coach_profile = profile; }
int32_t GameMode_GetAwayCoachProfile() { return GSL::settings.play.away_coach_profile; }
void GameMode_SetAwayCoachProfile(int32_t profile) { GSL::settings.play.away_coach_profile = profile; }
int32_t GameMode_NextHomeCoachProfile() { return GSL::StepProfile(&GSL::settings.play.home_coach_profile, 1); }
int32_t GameMode_PreviousHomeCoachProfile() { return GSL::StepProfile(&GSL::settings.play.home_coach_profile, -1); }
int32_t GameMode_NextAwayCoachProfile() { return GSL::StepProfile(&GSL::settings.play.away_coach_profile, 1); }
int32_t GameMode_PreviousAwayCoachProfile() { return GSL::StepProfile(&GSL::settings.play.away_coach_profile, -1); }
void GameMode_HomeCoachProfileText(void* text_object) {
  GSL::ProfileText(text_object, GSL::settings.play.home_coach_profile);
}
void GameMode_AwayCoachProfileText(void* text_object) {
  GSL::ProfileText(text_object, GSL::settings.play.away_coach_profile);
}
// The same limit the profile steps wrap on, so a menu cursor and the stepping agree.
int32_t GameMode_GetCursorMaximum() { return GAMEMODE_COACH_PROFILE_MAX; }

// The local override switch: kept here until the front end's debug options
// that set it exist; a network game never sees it.
namespace game_settings_override {
int32_t local_override = 0;
}  // namespace game_settings_override
// The network test is in the getter, not the setter: a value stored during a network game is
// hidden and shows once the game is over.
int32_t GameMode_IsOverrideEnabled() { return GSF::Network() ? 0 : game_settings_override::local_override; }
// Folds nonzero values to 1, so the getter answers 0 or 1.
void GameMode_SetOverrideEnabled(int32_t on) { game_settings_override::local_override = on ? 1 : 0; }

// The three stereo values are constants: mode 0, with depth and convergence at 0.5, and nothing is
// stored for them.
int32_t GameMode_GetStereoMode() { return 0; }
float GameMode_GetStereoDepth() { return 0.5f; }
float GameMode_GetStereoConvergence() { return 0.5f; }
