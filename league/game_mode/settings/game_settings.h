// GAME_SETTINGS: the one record of the next match and its options. Every
// option has its own small accessors; nothing else touches the storage.
//
// The network rule: while the network-game flag is set, the options both
// machines must agree on (play type, difficulty, rule switch 6, quarter
// length, slider preset, the uniforms and front-end words 0 and 14) are
// read from and written to the online services' synchronised match record:
// without a record they read 0 (the uniforms 0x80000000, "none") and
// writes do nothing, and the local word is left alone either way. Every
// guarded option reads its fixed neutral value and ignores writes; plain
// accessors ignore the flag. Clearing the flag brings the local values
// back.
//
// Menu callbacks take no argument and return 1 when they changed the
// value; all of them refuse (0) in a network game. Text callbacks print
// entry v of the option's text-id table into the menu item's text object,
// v being what the getter returns.
//
// What the settings need of the layers above (the synchronised record,
// the animation module's hardest-level flag, text printing) and of the
// sliders (applying a preset) comes through GAMEMODE_SETTINGS_SERVICES;
// without it there is no synchronised record and nothing is printed.
// Main thread only; the record has no lock.
#pragma once
#include <cstdint>

struct TEAMDATA;
struct STADIUMDATA;

struct GAMEMODE_SETTINGS_SERVICES {
  // The current network match's record (byte offsets 0..44 used), or null.
  uint8_t* (*synced_match_record)();
  void (*clear_hardest_level_flag)();
  // Writes the preset's values into both sides' sliders.
  void (*apply_slider_preset)(int32_t preset);
  // Prints a localized text into a menu item's text object; argument is
  // the roster record the text takes, or null.
  void (*print_text)(void* text_object, uint32_t text_id, const void* argument);
};
// Null restores the empty world.
void GameMode_SetSettingsServices(const GAMEMODE_SETTINGS_SERVICES* services);
const GAMEMODE_SETTINGS_SERVICES* GameMode_GetSettingsServices();

// Byte offsets of the synchronised match record's fields.
constexpr int32_t GAMEMODE_SYNCED_QUARTER = 0;
constexpr int32_t GAMEMODE_SYNCED_DIFFICULTY = 4;
constexpr int32_t GAMEMODE_SYNCED_SLIDER_PRESET = 8;
constexpr int32_t GAMEMODE_SYNCED_HOME_UNIFORM = 20;
constexpr int32_t GAMEMODE_SYNCED_AWAY_UNIFORM = 24;
constexpr int32_t GAMEMODE_SYNCED_GENERAL_156 = 28;
constexpr int32_t GAMEMODE_SYNCED_FRONT_END_0 = 32;
constexpr int32_t GAMEMODE_SYNCED_FRONT_END_14 = 36;
constexpr int32_t GAMEMODE_SYNCED_PLAY_TYPE = 40;
constexpr int32_t GAMEMODE_SYNCED_RULE_SWITCH_6 = 44;
constexpr int32_t GAMEMODE_SYNCED_RECORD_SIZE = 48;
// A uniform read without a synchronised record: no uniform. Any index
// outside the team's uniform list means none.
constexpr int32_t GAMEMODE_NO_UNIFORM = static_cast<int32_t>(0x80000000u);

constexpr int32_t GAMEMODE_MATCH_BLOCK_SIZE = 440;
constexpr int32_t GAMEMODE_FRONT_END_BLOCK_SIZE = 60;
constexpr int32_t GAMEMODE_FRANCHISE_BLOCK_SIZE = 116;
constexpr int32_t GAMEMODE_GENERAL_BLOCK_SIZE = 3588;

// Network-game flag (set by the online services only).
void GameMode_SetNetworkGame(int32_t flag);
int32_t GameMode_IsNetworkGame();

// Synced options.
int32_t GameMode_GetPlayType();  // 0..8
void GameMode_SetPlayType(int32_t type);
int32_t GameMode_GetDifficulty();  // 0..4
// Any level but 4 also clears the animation module's hardest-level flag.
void GameMode_SetDifficulty(int32_t level);
uint32_t GameMode_GetDifficultyTextId();
int32_t GameMode_NextDifficulty();
int32_t GameMode_PreviousDifficulty();
void GameMode_DifficultyText(void* text_object);
int32_t GameMode_GetRuleSwitch6();
void GameMode_SetRuleSwitch6(int32_t on);
int32_t GameMode_ToggleRuleSwitch6();
void GameMode_RuleSwitch6Text(void* text_object);
int32_t GameMode_GetQuarterMinutes();  // 1..12
int32_t GameMode_GetQuarterSeconds();
void GameMode_SetQuarterMinutes(int32_t minutes);
uint32_t GameMode_GetQuarterTextId();
// The quarter text of a length in minutes (shared with the franchise
// quarter length); 0 outside 1..12.
uint32_t GameMode_GetQuarterTextIdFor(int32_t minutes);
int32_t GameMode_NextQuarterMinutes();
int32_t GameMode_PreviousQuarterMinutes();
void GameMode_QuarterText(void* text_object);
int32_t GameMode_GetSliderPreset();  // 0..3
// Stores the preset (in a network game the record's value is the one
// applied) and applies it without capturing the custom preset.
void GameMode_SetSliderPreset(int32_t preset);
int32_t GameMode_NextSliderPreset();
int32_t GameMode_PreviousSliderPreset();
void GameMode_SliderPresetText(void* text_object);
int32_t GameMode_GetHomeUniform();
void GameMode_SetHomeUniform(int32_t index);
int32_t GameMode_GetAwayUniform();
void GameMode_SetAwayUniform(int32_t index);
int32_t GameMode_GetFrontEndValue();  // front-end word 0
void GameMode_SetFrontEndValue(int32_t value);
int32_t GameMode_GetSyncedFrontEndValue();  // front-end word 14
void GameMode_SetSyncedFrontEndValue(int32_t value);

// The sliders' custom-preset tracking switch (initially 1).
int32_t GameMode_IsCustomPresetTracking();
void GameMode_SetCustomPresetTracking(int32_t on);

// Guarded match options (network value in brackets).
int32_t GameMode_GetRuleSwitch4();  // (0)
int32_t GameMode_ToggleRuleSwitch4();
float GameMode_GetBalanceA();  // (0.5)
void GameMode_SetBalanceA(float value);
int32_t GameMode_StepUpBalanceA();
int32_t GameMode_StepDownBalanceA();
float GameMode_GetBalanceB();  // (0.5)
void GameMode_SetBalanceB(float value);
int32_t GameMode_StepUpBalanceB();
int32_t GameMode_StepDownBalanceB();
int32_t GameMode_GetReplayOption28();  // (0)
int32_t GameMode_GetReplayOption32();  // (0)
int32_t GameMode_GetSpecialGameMarker();  // (0)
void GameMode_SetSpecialGameMarker(int32_t marker);
// 1 outside a network game when the marker is 1.
int32_t GameMode_IsSpecialGameMarked();
// The match situation at offset 56 (0 none, 1..5 the special kinds;
// match_situation.h); a plain word, cleared by the match reset.
int32_t GameMode_GetMatchSituation();
void GameMode_SetMatchSituation(int32_t situation);
int32_t GameMode_GetPlayTypeOption();  // (0)
void GameMode_SetPlayTypeOption(int32_t option);
// The rules option word the ball and rules code read, the match block's
// otherwise unused word at 172 (0, cleared by both resets; guarded).
int32_t GameMode_GetRulesOptionWord();
void GameMode_SetRulesOptionWord(int32_t value);
// The custom-game words at match offsets 64, 68, .. 104 (0), the word at
// 108 (1) and the floats at 112 and 116 (0.0). From 68 on they are the set
// situation a play type 7 game starts from: possession (0 home, 1 away,
// 2 jump ball), restart spot 0..3, home and away score, counters 1 of home
// and away, counters 2 of home and away, counters 3 of home and away,
// period, game clock and shot clock in seconds.
int32_t GameMode_GetCustomGameWord64();
void GameMode_SetCustomGameWord64(int32_t value);
int32_t GameMode_GetSituationValue0();
void GameMode_SetSituationValue0(int32_t value);
int32_t GameMode_GetSituationValue1();
void GameMode_SetSituationValue1(int32_t value);
int32_t GameMode_GetSituationValue2();
void GameMode_SetSituationValue2(int32_t value);
int32_t GameMode_GetSituationValue3();
void GameMode_SetSituationValue3(int32_t value);
int32_t GameMode_GetSituationValue4();
void GameMode_SetSituationValue4(int32_t value);
int32_t GameMode_GetSituationValue5();
void GameMode_SetSituationValue5(int32_t value);
int32_t GameMode_GetSituationValue6();
void GameMode_SetSituationValue6(int32_t value);
int32_t GameMode_GetSituationValue7();
void GameMode_SetSituationValue7(int32_t value);
int32_t GameMode_GetSituationValue8();
void GameMode_SetSituationValue8(int32_t value);
int32_t GameMode_GetSituationValue9();
void GameMode_SetSituationValue9(int32_t value);
int32_t GameMode_GetSituationValue10();
void GameMode_SetSituationValue10(int32_t value);
float GameMode_GetSituationValue11();
void GameMode_SetSituationValue11(float value);
float GameMode_GetSituationValue12();
void GameMode_SetSituationValue12(float value);
// Match on/off options at offsets 124 (1), 128 (1), 132 (0), 140 (0) and,
// not guarded, the one at 188 with only its callbacks.
int32_t GameMode_GetMatchOption124();
int32_t GameMode_ToggleMatchOption124();
void GameMode_MatchOption124Text(void* text_object);
int32_t GameMode_GetMatchOption128();
void GameMode_SetMatchOption128(int32_t on);
int32_t GameMode_ToggleMatchOption128();
void GameMode_MatchOption128Text(void* text_object);
int32_t GameMode_GetMatchOption132();
void GameMode_SetMatchOption132(int32_t on);
int32_t GameMode_ToggleMatchOption132();
void GameMode_MatchOption132Text(void* text_object);
int32_t GameMode_GetMatchOption140();
void GameMode_SetMatchOption140(int32_t on);
int32_t GameMode_ToggleMatchOption140();
void GameMode_MatchOption140Text(void* text_object);
int32_t GameMode_ToggleMatchOption188();
void GameMode_MatchOption188Text(void* text_object);
// The game speed at offset 136 is game_speed.h's.
int32_t GameMode_GetRuleTableIndex();  // (0)
void GameMode_SetRuleTableIndex(int32_t index);
int32_t GameMode_GetShellOption160();  // (0)
void GameMode_SetShellOption160(int32_t value);
void GameMode_SetShellOption164(int32_t value);  // not guarded
int32_t GameMode_GetGameTypeCount();  // (1)
void GameMode_SetGameTypeCount(int32_t count);
int32_t GameMode_GetShellOption180();  // (1)
void GameMode_SetShellOption180(int32_t value);
int32_t GameMode_GetFrontEndOption184();  // (1)
void GameMode_SetFrontEndOption184(int32_t value);
int32_t GameMode_GetCareerOption();  // (0)
void GameMode_SetCareerOption(int32_t on);
int32_t GameMode_GetMatchCounter();  // (13)
// One up, saturating at 9000000 (then 0).
int32_t GameMode_StepMatchCounter();

// The two option-mask words at match offset 148 (not guarded).
uint32_t* GameMode_GetOptionMask();
void GameMode_SetOptionMask(const uint32_t* words);
// The high word when it is 1..6, else 0.
int32_t GameMode_GetOptionMaskLevel();

// Guarded front-end words.
int32_t GameMode_GetPlayVariant();  // (0)
void GameMode_SetPlayVariant(int32_t variant);
// 1 when the play type is 4, no network game is active and the variant is 2.
int32_t GameMode_IsLocalVariant2();
// The local override switch (0 in a network game); off until set.
int32_t GameMode_IsOverrideEnabled();
void GameMode_SetOverrideEnabled(int32_t on);
int32_t GameMode_GetModeWord2();  // (0)
void GameMode_SetModeWord2(int32_t value);
int32_t GameMode_IsDrillActive();  // (0)
void GameMode_SetDrillActive(int32_t on);
int32_t GameMode_GetTargetScore();  // (21)
void GameMode_SetTargetScore(int32_t score);
int32_t GameMode_GetWinningMargin();  // (2)
void GameMode_SetWinningMargin(int32_t margin);
void GameMode_SetFrontEndPointer(void* pointer);  // ignored in a network game
int32_t GameMode_GetModeWord7();  // (0)
void GameMode_SetModeWord7(int32_t value);
int32_t GameMode_GetModeWord8();  // (1)
void GameMode_SetModeWord8(int32_t value);
// How many of a side's five on-court places stay empty: the small-sided
// modes, drills and contests set them, the game restart clears them, and
// the frame's parking sync parks that many of the side's players.
int32_t GameMode_GetHomeVacantPlaces();  // (0)
void GameMode_SetHomeVacantPlaces(int32_t places);
int32_t GameMode_GetAwayVacantPlaces();  // (0)
void GameMode_SetAwayVacantPlaces(int32_t places);
int32_t GameMode_GetLocalOptionC();  // (0)
void GameMode_SetLocalOptionC(int32_t value);
int32_t GameMode_GetShellWord13();  // (0)
// Local option D: a plain flag word (0 until set); the end of the game
// waits for a running screen fade while it is set.
int32_t GameMode_GetLocalOptionD();
void GameMode_SetLocalOptionD(int32_t value);
// The session flag: set, the quarter break's substitution panel leaves.
int32_t GameMode_GetSessionFlag();  // (0)
void GameMode_SetSessionFlag(int32_t value);
// Local options E..J: plain words, fixed in a network game (E 2, F 1, G 1,
// H 0, I 1, J 1); E is 2 until set.
int32_t GameMode_GetLocalOptionE();
int32_t GameMode_IsLocalOptionEOne();
int32_t GameMode_GetLocalOptionF();
int32_t GameMode_GetLocalOptionG();
int32_t GameMode_GetLocalOptionH();
int32_t GameMode_GetLocalOptionI();
int32_t GameMode_GetLocalOptionJ();
// Option 0..5 (E..J); any other index is ignored, as is a network game.
void GameMode_SetLocalOptionEJ(int32_t option, int32_t value);

uint8_t* GameMode_GetFrontEndBlock();
int32_t GameMode_GetFrontEndBlockSize();  // 60

// Words beside the saved blocks.
int32_t GameMode_GetPlaySetupFlag2();
void GameMode_SetPlaySetupFlag2(int32_t value);
int32_t GameMode_GetPlaySetupFlag3();
void GameMode_SetPlaySetupFlag3(int32_t value);
// No operation sets it: it reads null until cleared again.
void* GameMode_GetFrontEndMarker();
void GameMode_ClearFrontEndMarker();
uint64_t GameMode_GetReservedValue();
int32_t GameMode_IsFixedMatchupActive();

// Play set-up (plain).
// The current user: one of the menu framework's user-slot records, or none.
struct USER_SLOT;
USER_SLOT* GameMode_GetCurrentUser();
void GameMode_SetCurrentUser(USER_SLOT* record);
// The on-screen keyboard's layout: nonzero the alphabetical one, 0 the
// QWERTY one.
int32_t GameMode_GetKeyboardLayout();
void GameMode_SetKeyboardLayout(int32_t layout);
// The game-wide default favourite team id for new users (16-bit, 0xFFFF
// none), set by the player-account screens.
int32_t GameMode_GetDefaultFavouriteTeam();
void GameMode_SetDefaultFavouriteTeam(int32_t team_id);
// The current user record becomes that user's record (nothing for a user
// outside 0..9).
void GameMode_SetUserRecordToCurrent(int32_t user);
STADIUMDATA* GameMode_GetVenue();
void GameMode_SetVenue(STADIUMDATA* venue);
// The kind of the game's venue: bits 17-21 of its word 12, the kind the
// venue walks admit by; 0 without a venue.
int32_t GameMode_GetVenueKind();
TEAMDATA* GameMode_GetHomeTeam();
TEAMDATA* GameMode_GetAwayTeam();
// The two match values of a local game, the first fields of a replay video
// export's description: the home and the away team's ids; 0 in a network
// game or without the team.
int32_t GameMode_GetMatchValueA();
int32_t GameMode_GetMatchValueB();
// Store the side's team and choose its default uniform
// (GameMode_SelectHomeUniform or GameMode_SelectAwayUniform with flags 0).
void GameMode_SetHomeTeam(TEAMDATA* team);
void GameMode_SetAwayTeam(TEAMDATA* team);
TEAMDATA* GameMode_GetSavedHomeTeam();
void GameMode_SetSavedHomeTeam(TEAMDATA* team);
TEAMDATA* GameMode_GetSavedAwayTeam();
void GameMode_SetSavedAwayTeam(TEAMDATA* team);
void* GameMode_GetHomeSideRecord();
void GameMode_SetHomeSideRecord(void* record);
void* GameMode_GetAwaySideRecord();
void GameMode_SetAwaySideRecord(void* record);

// Coach profiles 0..68 of the two sides' head coaches.
constexpr int32_t GAMEMODE_COACH_PROFILE_MAX = 68;
int32_t GameMode_GetHomeCoachProfile();
void GameMode_SetHomeCoachProfile(int32_t profile);
int32_t GameMode_GetAwayCoachProfile();
void GameMode_SetAwayCoachProfile(int32_t profile);
int32_t GameMode_NextHomeCoachProfile();
int32_t GameMode_PreviousHomeCoachProfile();
int32_t GameMode_NextAwayCoachProfile();
int32_t GameMode_PreviousAwayCoachProfile();
// The text takes the roster's 220-byte table-19 record whose key (its
// first word) equals the profile.
void GameMode_HomeCoachProfileText(void* text_object);
void GameMode_AwayCoachProfileText(void* text_object);
int32_t GameMode_GetCursorMaximum();  // 68

// The stereo display settings: the settings hold no stereo fields, so the
// display stays flat (mode 0) at the neutral depth and convergence.
int32_t GameMode_GetStereoMode();
float GameMode_GetStereoDepth();
float GameMode_GetStereoConvergence();
