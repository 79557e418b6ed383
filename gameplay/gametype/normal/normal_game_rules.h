// What the normal game type tells the flow by the clock about timeouts: the
// late-game allowance (one value while the game clock shows 120 s or less,
// another above), the overtime additions and carry-over caps of the full
// and short timeouts and the no-advance flag, set at game start by the
// timeout rules the match plays under (before and after a match: no cap, no
// overtime addition); and
// the timeouts a computer team keeps in reserve, by period, clock and
// margin. The computer coach's rest timeout is
// coach/substitution_triggers.h's. Main thread only.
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
  // The full timeouts a side keeps into the second half and the normal
  // game's shot-clock length, set at game start.
  int32_t full_timeouts_per_half = 6;
  int32_t shot_clock_figure = 24;
};
constexpr int32_t GAMETYPE_TIMEOUTS_PER_GAME = 6;
const GAMETYPE_TIMEOUT_RULES& GameType_GetTimeoutRules();
void GameType_SetTimeoutRules(const GAMETYPE_TIMEOUT_RULES& rules);
// Match end: the tuning back to its defaults and the per-half value 5.
void GameType_ResetTimeoutRules();
// The match's timeout rules: the standard ones, or the alternative ones of
// the game settings (the league's short shot clock rules).
constexpr int32_t GAMETYPE_TIMEOUTS_STANDARD = 0;
constexpr int32_t GAMETYPE_TIMEOUTS_ALTERNATIVE = 1;
// Game start, standard (alternative): per-half timeouts 6 (5), the
// shot-clock figure 24 (14), the late-game allowance 3 (1) within the last
// two minutes and 4 (3) before, 3 (2) full timeouts for an overtime with
// nothing carried over and no short one.
void GameType_SetupTimeoutRules(int32_t alternative = GAMETYPE_TIMEOUTS_STANDARD);
int32_t GameType_GetFullTimeoutsPerHalf();
int32_t GameType_GetShotClockFigure();
int32_t GameType_GetTimeoutsPerGame();

// The allowance for the game clock's value.
int32_t GameType_GetLateGameTimeoutAllowance(float game_clock);
int32_t GameType_IsNoAdvance();
// The late game of the advance rule: from period 4 on with under 120 s on
// the game clock, except in live play while the no-advance flag is set.
int32_t GameType_IsLateGame();
// 0 from period 4 with under 30 s left; up to 180 s left in period 4 or
// later 1 (0 within 12 s and a home margin within 4); else by period 0..4+
// {5, 4, 3, 3, 1}.
int32_t GameType_GetTimeoutReserve();
