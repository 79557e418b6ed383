// What the normal game type tells the flow by the clock about timeouts: the
// late-game allowance (one value while the game clock shows 120 s or less,
// another above), the overtime additions and carry-over caps of the full
// and short timeouts, the no-advance flag, and
// a computer team's reserve and mood. The values are the game type's
// tuning: until the normal game object sets them they change nothing (no
// cap, no overtime addition, no reserve, mood 0). Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

struct GAMETYPE_TIMEOUT_RULES {
  int32_t late_allowance_last_two_minutes = 99;
  int32_t late_allowance = 99;
  int32_t overtime_full_addition = 0;
  int32_t overtime_full_carry = 99;
  int32_t overtime_short_addition = 0;
  int32_t overtime_short_carry = 99;
  int32_t no_advance = 0;
  int32_t reserve = 0;
  int32_t mood = 0;  // 0..3
};
const GAMETYPE_TIMEOUT_RULES& GameType_GetTimeoutRules();
void GameType_SetTimeoutRules(const GAMETYPE_TIMEOUT_RULES& rules);
void GameType_ResetTimeoutRules();

// The allowance for the game clock's value.
int32_t GameType_GetLateGameTimeoutAllowance(float game_clock);
int32_t GameType_IsNoAdvance();
int32_t GameType_GetTimeoutReserve(const TEAM_GAME_RECORD* team);
int32_t GameType_GetTimeoutMood(const TEAM_GAME_RECORD* team);
