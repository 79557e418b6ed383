// The season services the schedule asks of the league code before that code
// exists: no living season runs (no living-season schedule, the live feed is
// idle and loads nothing), no league simulation exists, and the playoff
// bracket keeps the seeds it is given. Main thread.
#pragma once
#include <cstdint>

struct SCHEDULE;
struct SCHEDULE_GAME;
struct TEAMDATA;

int32_t GameMode_IsLivingSeasonGame();
SCHEDULE* GameMode_GetLivingSeasonSchedule();
// Nothing to load: the live-feed package is not part of this league.
void GameMode_LoadLiveFeed(int32_t argument);
int32_t GameMode_IsLiveFeedIdle();

// 1 when the current schedule's game with that key is final, 0 when no game
// has it. Simulation is allowed only in league modes 1 and 3, and there is
// no single-game simulation yet: an unplayed game stays unplayed (0).
int32_t GameMode_SimulateScheduledGame(uint32_t key);

constexpr int32_t GAMEMODE_PLAYOFF_SEEDS = 8;
void GameMode_ResetPlayoffBracket();
// Keeps the two lists of eight seeds (either may be null: no seeds).
void GameMode_SetupPlayoffBracket(const SCHEDULE_GAME* first_game, int32_t game_count, TEAMDATA* const* seeds_list1,
                                  TEAMDATA* const* seeds_list0);
// Seed n (0..7) of list 0 or 1; null outside.
TEAMDATA* GameMode_GetPlayoffSeed(int32_t list, int32_t n);
