// The current game type's rule words and game-state ring as gameplay reads
// and moves them. Every answer comes from the current game type; without
// one the rules are null, bit tests and state queries answer 0 and setting
// a word or a state does nothing. Beside the ring the layer keeps the
// gameplay time live play last started and a count of the sets. The per-
// side user words are kept for the game types that use them. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/game_type_current.h"

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;


// Defaults: 0xFDFFFFFF, 6, 0x58, 2, 5 players per side, 0, 2, 0.
void GameType_InitRules(GameTypeRules* rules);
// The game settings' two-word copy: words 0 and 1 only.
void GameType_InitSettingsRules(uint32_t words[2]);

// The current game type's eight words; null without one.
const uint32_t* GameType_GetRules();
// Word 7; null without a game type.
const uint32_t* GameType_GetMenuRules();
// The word, 0 without a game type or for a word outside 0..7.
uint32_t GameType_GetRuleWord(int32_t word);
// Stores a whole word of the current game type (words outside 0..7 are
// ignored).
void GameType_SetRuleWord(int32_t word, uint32_t value);
// 1 when bit (bit & 31) of the word is set; 0 for a word outside 0..7 or
// without a game type.
int32_t GameType_TestRuleBit(int32_t word, int32_t bit);
// The same test on the word after the given one: (5, n) tests word 6, the
// presentation switches.
int32_t GameType_TestNextRuleBit(int32_t word, int32_t bit);
void GameType_SetRuleBit(int32_t word, int32_t bit, int32_t on);

// OnStateChange (new, current), then the ring moves: the current entry
// becomes the previous with the timer tree's step count as its leave
// stamp, and the other entry becomes {state, 0 s, 0}. The same id twice
// still moves it. Nothing without a game type.
void GameType_SetState(int32_t state);
// The gameplay time play last restarted: live play (state 10) entered from
// another state; the lowest float before any.
float GameType_GetLiveStartTime();
// Counts the sets: a new value marks a new entry into a state.
int32_t GameType_GetStateSerial();
int32_t GameType_GetCurrentStateId();
// The current entry's seconds in state.
float GameType_GetStateTime();
int32_t GameType_GetPreviousStateId();
const GAMETYPE_STATE_ENTRY* GameType_GetCurrentStateEntry();   // null without a game type
const GAMETYPE_STATE_ENTRY* GameType_GetPreviousStateEntry();  // null without a game type
// The game start's first reset: the current game type's ring back to its
// construction values (state 1), no live start.
void GameType_ResetStates();

// Clear the per-side user words; the gate that would mark a side always
// answers 0, so no side is marked.
void GameType_MarkUserSides();
void GameType_RefreshUserSides();
int32_t GameType_GetUserSideWord(int32_t side);
