/*
 * Gives typed access to the franchise words inside the shared settings object, addressing the
 * block by word number and converting to byte offsets at one place. Reads pass a network value and
 * the connection state to the settings helpers, while writes and menu steps go through helpers
 * that take the block itself. The connection pointer lives in its own member of the settings, not
 * in the block. Text functions read through the same getters as the game, so a menu shows the
 * value that is in force.
 */
#include "league/game_mode/settings/franchise_options.h"

#include <initializer_list>

#include "engine/hash/name_hash.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/state/league_header.h"

namespace franchise_options_local {

namespace GSF = game_settings_family;

// The settings helpers take byte offsets: word 12 is found at byte 48.
constexpr int32_t Offset(int32_t word) { return word * 4; }

uint8_t* Block() { return GameMode_Settings().franchise; }
// Tests the live pointer, not word 14 of the block, which stays 0 and would always read as
// unconnected.
int32_t HasConnection() { return GameMode_Settings().online_franchise != nullptr ? 1 : 0; }
int32_t Get(int32_t word, int32_t network) { return GSF::FranchiseGet(Offset(word), network, HasConnection()); }
// No range check is made here; a caller that stores a value outside an option's range keeps it
// until the next step or default write.
void Set(int32_t word, int32_t value) { GSF::GuardedSet(Block(), Offset(word), value); }
int32_t Wrap(int32_t word, int32_t low, int32_t high, int32_t delta) {
  return GSF::StepWrap(Block(), Offset(word), low, high, delta);
}

// The getter's value in a network game without a connection, by word.
constexpr int32_t kNetwork[GAMEMODE_FRANCHISE_WORDS] = {0, 0, 0, 1, 0, 0, 5, 0, 0, 0, 0, 0, 3, 0, 0,
                                                        0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0};
// Seconds per time step by interval index.
constexpr int32_t kIntervals[15] = {3600,  1,     5,     30,    60,    600,   1800, 3600,
                                    7200,  10800, 14400, 21600, 28800, 43200, 86400};

constexpr uint32_t kOnOff[2] = {"GAMESETTING_OFF"_kzhash, "GAMESETTING_ON"_kzhash};
constexpr uint32_t kModeText[3] = {"FRANCHISE_MODE_0"_kzhash, "FRANCHISE_MODE_1"_kzhash, "FRANCHISE_MODE_2"_kzhash};
constexpr uint32_t kFourWayText[4] = {"FRANCHISE_OPTION_0"_kzhash, "FRANCHISE_OPTION_1"_kzhash,
                                      "FRANCHISE_OPTION_2"_kzhash, "FRANCHISE_OPTION_3"_kzhash};
constexpr uint32_t kSeasonText[4] = {"FRANCHISE_SEASON_LENGTH_0"_kzhash, "FRANCHISE_SEASON_LENGTH_1"_kzhash,
                                     "FRANCHISE_SEASON_LENGTH_2"_kzhash, "FRANCHISE_SEASON_LENGTH_3"_kzhash};
constexpr uint32_t kCountText[4] = {"FRANCHISE_COUNT_0"_kzhash, "FRANCHISE_COUNT_1"_kzhash,
                                    "FRANCHISE_COUNT_2"_kzhash, "FRANCHISE_COUNT_3"_kzhash};

// Gate for the functions that take a word number from outside. Word 14, the connection slot, and
// word 12, the season length, fail it, so a toggle can't overwrite them.
int32_t IsSwitch(int32_t word) {
  return word == 11 || word == 13 || (word >= 16 && word <= 19) ? 1 : 0;
}
// Takes the option number, not the word: option 3 is word 23. Option 8 is left out although its
// text prints as on/off, so it is set but not toggled.
int32_t IsOnOffOption(int32_t n) { return n == 3 || n == 4 || n == 5 || n == 7 ? 1 : 0; }

// Touches 15 of the 29 words. Words 0 to 5, 11, 14, 16, 19, 20, 21, 26 and 28 keep what the block
// held, so a caller wanting a fully known block must zero it first.
void WriteDefaults(uint8_t* block) {
  GSF::WriteWord(block, Offset(6), 12);
  for (int32_t word : {24, 25, 27, 22, 17, 18}) GSF::WriteWord(block, Offset(word), 1);
  for (int32_t word : {23, 7, 8, 9, 10, 13, 15}) GSF::WriteWord(block, Offset(word), 0);
  GSF::WriteWord(block, Offset(12), 3);
}

}  // namespace franchise_options_local

namespace FOL = franchise_options_local;
namespace GSF = game_settings_family;

void GameMode_SetDefaultFranchiseOptions() {
  if (!GSF::Network()) FOL::WriteDefaults(FOL::Block());
}
// Called while the global settings object is still being constructed, so it must write through the
// argument alone and not look at the network flag or the shared block.
void GameMode_WriteDefaultFranchiseBlock(uint8_t* block) { FOL::WriteDefaults(block); }

int32_t GameMode_GetFranchiseWord(int32_t word) {
  return word >= 0 && word < GAMEMODE_FRANCHISE_WORDS ? GSF::ReadWord(FOL::Block(), FOL::Offset(word)) : 0;
}

int32_t GameMode_GetFranchiseMode() { return FOL::Get(0, 0); }
void GameMode_SetFranchiseMode(int32_t value) { FOL::Set(0, value); }
int32_t GameMode_NextFranchiseMode() { return FOL::Wrap(0, 0, 2, 1); }
int32_t GameMode_PreviousFranchiseMode() { return FOL::Wrap(0, 0, 2, -1); }
void GameMode_FranchiseModeText(void* text_object) {
  GSF::PrintTableText(text_object, FOL::kModeText, 3, GameMode_GetFranchiseMode());
}
int32_t GameMode_GetFranchiseWord1() { return FOL::Get(1, 0); }
void GameMode_SetFranchiseWord1(int32_t value) { FOL::Set(1, value); }
int32_t GameMode_ToggleFranchiseWord1() { return GSF::Toggle(FOL::Block(), FOL::Offset(1)); }
void GameMode_FranchiseWord1Text(void* text_object) {
  GSF::PrintTableText(text_object, FOL::kOnOff, 2, GameMode_GetFranchiseWord1());
}
int32_t GameMode_GetFranchiseLookupValue() { return FOL::Get(2, 0); }
void GameMode_SetFranchiseLookupValue(int32_t value) { FOL::Set(2, value); }

int32_t GameMode_GetPlayoffAdvanceChoice() { return FOL::Get(3, 1); }
void GameMode_SetPlayoffAdvanceChoice(int32_t choice) { FOL::Set(3, choice); }
int32_t GameMode_GetAdvanceIntervalIndex() { return FOL::Get(4, 0); }
void GameMode_SetAdvanceIntervalIndex(int32_t index) { FOL::Set(4, index); }
int32_t GameMode_GetQuickAdvance() { return FOL::Get(5, 0); }
void GameMode_SetQuickAdvance(int32_t on) { FOL::Set(5, on); }

int32_t GameMode_GetAdvanceIntervalSeconds() {
  // Uses the first table entry, the same 3600 seconds that a bad index falls back to.
  if (GSF::Network() && !FOL::HasConnection()) return FOL::kIntervals[0];
  int32_t index = GSF::ReadWord(FOL::Block(), FOL::Offset(4));
  // Indices up to 8 (7200 seconds or less) hold in the playoffs too; the longer ones are replaced
  // by a step picked from word 3.
  if (index > 8 && GameMode_GetSeasonPhase() == LEAGUE_HEADER_PLAYOFF_PHASE) {
    const int32_t choice = GSF::ReadWord(FOL::Block(), FOL::Offset(3));
    // Choice 0 gives index 13 (43200 s), 1 gives 12 (28800 s) and 2 gives 11 (21600 s). A choice
    // outside 0..2 gives index 0, 3600 s.
    index = choice >= 0 && choice <= 2 ? 13 - choice : 0;
  }
  return index >= 0 && index < 15 ? FOL::kIntervals[index] : FOL::kIntervals[0];
}

int32_t GameMode_GetFranchiseQuarterMinutes() { return FOL::Get(6, 5); }
void GameMode_SetFranchiseQuarterMinutes(int32_t minutes) { FOL::Set(6, minutes); }
// Cycles within 1..12: a step up from 12 stores 1, a step down from 1 stores 12.
int32_t GameMode_NextFranchiseQuarterMinutes() { return FOL::Wrap(6, 1, 12, 1); }
int32_t GameMode_PreviousFranchiseQuarterMinutes() { return FOL::Wrap(6, 1, 12, -1); }
uint32_t GameMode_GetFranchiseQuarterTextId() { return GameMode_GetQuarterTextIdFor(GameMode_GetFranchiseQuarterMinutes()); }
void GameMode_FranchiseQuarterText(void* text_object) {
  const uint32_t id = GameMode_GetFranchiseQuarterTextId();
  const GAMEMODE_SETTINGS_SERVICES& s = GameMode_SettingsServices();
  // A length outside 1..12 has text id 0, and then the text object is left untouched.
  if (id && s.print_text) s.print_text(text_object, id, nullptr);
}

// Index i selects word 7 + i. The check matters because i = 4 would land on word 11, an on/off
// switch.
int32_t GameMode_GetFranchiseFourWay(int32_t i) { return i >= 0 && i < 4 ? FOL::Get(7 + i, 0) : 0; }
void GameMode_SetFranchiseFourWay(int32_t i, int32_t value) {
  if (i >= 0 && i < 4) FOL::Set(7 + i, value);
}
int32_t GameMode_NextFranchiseFourWay(int32_t i) { return i >= 0 && i < 4 ? FOL::Wrap(7 + i, 0, 3, 1) : 0; }
int32_t GameMode_PreviousFranchiseFourWay(int32_t i) { return i >= 0 && i < 4 ? FOL::Wrap(7 + i, 0, 3, -1) : 0; }
void GameMode_FranchiseFourWayText(int32_t i, void* text_object) {
  if (i >= 0 && i < 4) GSF::PrintTableText(text_object, FOL::kFourWayText, 4, GameMode_GetFranchiseFourWay(i));
}

int32_t GameMode_GetFranchiseSwitch(int32_t word) {
  // The switch test comes first and also keeps the index into kNetwork within the table.
  return FOL::IsSwitch(word) ? FOL::Get(word, FOL::kNetwork[word]) : 0;
}
void GameMode_SetFranchiseSwitch(int32_t word, int32_t on) {
  if (FOL::IsSwitch(word)) FOL::Set(word, on);
}
int32_t GameMode_ToggleFranchiseSwitch(int32_t word) {
  return FOL::IsSwitch(word) ? GSF::Toggle(FOL::Block(), FOL::Offset(word)) : 0;
}
void GameMode_FranchiseSwitchText(int32_t word, void* text_object) {
  if (FOL::IsSwitch(word)) GSF::PrintTableText(text_object, FOL::kOnOff, 2, GameMode_GetFranchiseSwitch(word));
}

int32_t GameMode_GetSeasonLengthSetting() { return FOL::Get(12, 3); }
void GameMode_SetSeasonLengthSetting(int32_t setting) { FOL::Set(12, setting); }
int32_t GameMode_NextSeasonLengthSetting() { return FOL::Wrap(12, 0, 3, 1); }
int32_t GameMode_PreviousSeasonLengthSetting() { return FOL::Wrap(12, 0, 3, -1); }
void GameMode_SeasonLengthText(void* text_object) {
  GSF::PrintTableText(text_object, FOL::kSeasonText, 4, GameMode_GetSeasonLengthSetting());
}

void* GameMode_GetOnlineFranchise() { return GameMode_Settings().online_franchise; }
void GameMode_SetOnlineFranchise(void* connection) {
  // The connection must be stored before the network flag is raised; afterwards the call is
  // ignored, and the getters would keep answering with the fixed network values.
  if (!GSF::Network()) GameMode_Settings().online_franchise = connection;
}
int32_t GameMode_IsOnlineFranchiseGame() {
  if (!FOL::HasConnection()) return 0;
  const int32_t type = GameMode_GetPlayType();
  return type == 1 || type == 2 ? 1 : 0;
}

// Option n is word 20 + n. The network values written here repeat the kNetwork entries that the
// option text uses, so change both together or the menu and the game will disagree.
int32_t GameMode_GetFranchiseOption0() { return FOL::Get(20, 0); }
int32_t GameMode_GetFranchiseOption1() { return FOL::Get(21, 0); }
int32_t GameMode_GetFranchiseOption2() { return FOL::Get(22, 1); }
int32_t GameMode_GetFranchiseOption3() { return FOL::Get(23, 0); }
int32_t GameMode_GetFranchiseOption4() { return FOL::Get(24, 1); }
int32_t GameMode_GetFranchiseOption5() { return FOL::Get(25, 1); }
int32_t GameMode_GetFranchiseOption6() { return FOL::Get(26, 0); }
int32_t GameMode_GetFranchiseOption7() { return FOL::Get(27, 1); }
int32_t GameMode_GetFranchiseOption8() { return FOL::Get(28, 0); }
void GameMode_SetFranchiseOption(int32_t n, int32_t value) {
  if (n >= 0 && n <= 8) FOL::Set(20 + n, value);
}
int32_t GameMode_NextFranchiseCount() {
  // Stops at the bounds: 29 steps to 30 and returns 1, and a further step returns 0 with nothing
  // stored.
  return GSF::StepSaturate(FOL::Block(), FOL::Offset(22), 1, GAMEMODE_FRANCHISE_COUNT_MAX, 1);
}
int32_t GameMode_PreviousFranchiseCount() {
  return GSF::StepSaturate(FOL::Block(), FOL::Offset(22), 1, GAMEMODE_FRANCHISE_COUNT_MAX, -1);
}
int32_t GameMode_ToggleFranchiseOption(int32_t n) {
  return FOL::IsOnOffOption(n) ? GSF::Toggle(FOL::Block(), FOL::Offset(20 + n)) : 0;
}
void GameMode_FranchiseOptionText(int32_t n, void* text_object) {
  if (n == 2) return GSF::PrintTableText(text_object, FOL::kCountText, 4, GameMode_GetFranchiseOption2());
  if (!FOL::IsOnOffOption(n) && n != 8) return;
  // Here n is 3, 4, 5, 7 or 8, so the word is 23 to 28 and stays inside kNetwork.
  GSF::PrintTableText(text_object, FOL::kOnOff, 2, FOL::Get(20 + n, FOL::kNetwork[20 + n]));
}

int32_t GameMode_GetFranchiseRequestPayloadSize() { return 12; }
