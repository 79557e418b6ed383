// The franchise option block of GAME_SETTINGS: 29 words (116 bytes, word w
// at byte 4 w) of franchise-league options, saved with the league settings.
//
// Getters follow the franchise rule: the stored word outside a network game
// or while an online-franchise connection is set, else the word's fixed
// network value, so a plain network match never sees the local franchise
// options while an online franchise shares them. Setters ignore writes in
// a network game; menu callbacks refuse there.
//
// Word 14 is the online-franchise connection. Its live value is kept
// beside the block, never in it: reading a saved block keeps the live
// connection and a save can never bring back a stale one. The block's word
// stays 0. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t GAMEMODE_FRANCHISE_WORDS = 29;
constexpr int32_t GAMEMODE_FRANCHISE_CONNECTION_WORD = 14;
constexpr int32_t GAMEMODE_FRANCHISE_COUNT_MAX = 30;  // word 22

// The franchise writes of the default settings (outside a network game):
// word 6 = 12, words 24, 25, 27, 22, 17, 18 = 1, 23, 7..10, 13, 15 = 0 and
// word 12 = 3. In a network game nothing.
void GameMode_SetDefaultFranchiseOptions();
// The same defaults written into a block of 116 bytes, whatever the flag
// (the record's state before any reset).
void GameMode_WriteDefaultFranchiseBlock(uint8_t* block);

// The stored word w (0..28) whatever the flag; 0 outside the block.
int32_t GameMode_GetFranchiseWord(int32_t word);

// Words 0..2.
int32_t GameMode_GetFranchiseMode();  // word 0, 0..2 (0)
void GameMode_SetFranchiseMode(int32_t value);
int32_t GameMode_NextFranchiseMode();
int32_t GameMode_PreviousFranchiseMode();
void GameMode_FranchiseModeText(void* text_object);
int32_t GameMode_GetFranchiseWord1();  // (0)
void GameMode_SetFranchiseWord1(int32_t value);
int32_t GameMode_ToggleFranchiseWord1();
void GameMode_FranchiseWord1Text(void* text_object);
int32_t GameMode_GetFranchiseLookupValue();  // word 2 (0)
void GameMode_SetFranchiseLookupValue(int32_t value);

// Online-franchise timing.
int32_t GameMode_GetPlayoffAdvanceChoice();  // word 3, 0..2 (1)
void GameMode_SetPlayoffAdvanceChoice(int32_t choice);
int32_t GameMode_GetAdvanceIntervalIndex();  // word 4, 0..14 (0)
void GameMode_SetAdvanceIntervalIndex(int32_t index);
int32_t GameMode_GetQuickAdvance();  // word 5 (0)
void GameMode_SetQuickAdvance(int32_t on);
// Seconds of one online-franchise time step, by word 4: 3600 in a network
// game without a connection; in the playoffs an index above 8 becomes 13,
// 12 or 11 for word 3 = 0, 1 or 2. An index outside the table reads 3600.
int32_t GameMode_GetAdvanceIntervalSeconds();

// Word 6: the franchise quarter length, 1..12 cycled (5).
int32_t GameMode_GetFranchiseQuarterMinutes();
void GameMode_SetFranchiseQuarterMinutes(int32_t minutes);
int32_t GameMode_NextFranchiseQuarterMinutes();
int32_t GameMode_PreviousFranchiseQuarterMinutes();
uint32_t GameMode_GetFranchiseQuarterTextId();
void GameMode_FranchiseQuarterText(void* text_object);

// Words 7..10: four-way options 0..3 cycled (0); i = 0..3.
int32_t GameMode_GetFranchiseFourWay(int32_t i);
void GameMode_SetFranchiseFourWay(int32_t i, int32_t value);
int32_t GameMode_NextFranchiseFourWay(int32_t i);
int32_t GameMode_PreviousFranchiseFourWay(int32_t i);
void GameMode_FranchiseFourWayText(int32_t i, void* text_object);

// On/off words 11, 13 and 16..19 (network values 0, except 1 for 17 and
// 18).
int32_t GameMode_GetFranchiseSwitch(int32_t word);
void GameMode_SetFranchiseSwitch(int32_t word, int32_t on);
int32_t GameMode_ToggleFranchiseSwitch(int32_t word);
void GameMode_FranchiseSwitchText(int32_t word, void* text_object);

// Word 12: the season length setting 0..3 cycled (3); the league turns it
// into 14, 29, 58 or 82 games.
int32_t GameMode_GetSeasonLengthSetting();
void GameMode_SetSeasonLengthSetting(int32_t setting);
int32_t GameMode_NextSeasonLengthSetting();
int32_t GameMode_PreviousSeasonLengthSetting();
void GameMode_SeasonLengthText(void* text_object);

// Word 14: the connection, read whatever the flag; stored only outside a
// network game (the online services set it before they raise the flag).
void* GameMode_GetOnlineFranchise();
void GameMode_SetOnlineFranchise(void* connection);
// 1 with a connection and a play type (synchronised) of 1 or 2.
int32_t GameMode_IsOnlineFranchiseGame();

// Words 20..28 are franchise options 0..8 (network values: 2 is 1, 4 is 1,
// 5 is 1, 7 is 1, the others 0).
int32_t GameMode_GetFranchiseOption0();
int32_t GameMode_GetFranchiseOption1();
int32_t GameMode_GetFranchiseOption2();  // the bounded count, 1..30
int32_t GameMode_GetFranchiseOption3();
int32_t GameMode_GetFranchiseOption4();
int32_t GameMode_GetFranchiseOption5();
int32_t GameMode_GetFranchiseOption6();
int32_t GameMode_GetFranchiseOption7();
int32_t GameMode_GetFranchiseOption8();
// Option n (0..8) stored, outside a network game.
void GameMode_SetFranchiseOption(int32_t n, int32_t value);
// Option 2 saturates at 1 and 30: 0 when already at the bound.
int32_t GameMode_NextFranchiseCount();
int32_t GameMode_PreviousFranchiseCount();
// Options 3, 4, 5 and 7 are on/off and toggle; 2 prints from its own
// four-entry table, 3, 4, 5, 7 and 8 from the off/on table.
int32_t GameMode_ToggleFranchiseOption(int32_t n);
void GameMode_FranchiseOptionText(int32_t n, void* text_object);

// The payload size the online-franchise draft-admin, replace-play and
// reward-camp requests report.
int32_t GameMode_GetFranchiseRequestPayloadSize();  // 12
