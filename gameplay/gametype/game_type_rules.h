// The current game type's eight rule words and its two-entry ring of game
// states, as gameplay tests them. No game type sets its rules yet: every
// word is 0 and the ring holds state 0 until a state is set. The per-side
// user words and the rumble pulse are kept for the game types that use
// them. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t GAMETYPE_RULE_WORDS = 8;
constexpr int32_t GAMETYPE_STATE_THROW_IN = 8;
constexpr int32_t GAMETYPE_STATE_LIVE = 10;

const uint32_t* GameType_GetRules();  // eight words
void GameType_SetRuleWord(int32_t word, uint32_t value);  // words outside 0..7 are ignored
// 1 when that bit of the rule word is set; 0 for a word outside 0..7 or a
// bit outside 0..31.
int32_t GameType_TestRuleBit(int32_t word, int32_t bit);

// Pushes the new state into the ring: the current becomes the previous,
// and the new state's timer starts at the gameplay time.
void GameType_SetState(int32_t state);
// The gameplay time play last restarted: live play (state 10) entered from
// another state; the lowest float before any.
float GameType_GetLiveStartTime();
// Counts the sets: a new value marks a new entry into a state.
int32_t GameType_GetStateSerial();
int32_t GameType_GetCurrentStateId();
// Seconds of gameplay time since the current state was set (0 after the
// reset).
float GameType_GetStateTime();
int32_t GameType_GetPreviousStateId();
// Both ring entries 0, the state timer from now, no live start, the
// started flag clear; the game start runs it.
void GameType_ResetStates();
// The started flag of the game type; no game type starts yet, so it reads 0
// until one (or a test) sets it. Cleared with the states.
int32_t GameType_IsStarted();
void GameType_SetStarted(int32_t started);

// Lists the other team's on-court players in the game type's matchup order
// (court-slot order without a game type); returns the count, at most 5.
int32_t GameType_BuildMatchupOrder(GAME_ACTOR* out[5], const TEAM_GAME_RECORD* team, const TEAM_GAME_RECORD* other);
void GameType_ResetRumblePulse();
// Clear the per-side user words; the gate that would mark a side always
// answers 0, so no side is marked.
void GameType_MarkUserSides();
void GameType_RefreshUserSides();
int32_t GameType_GetUserSideWord(int32_t side);
