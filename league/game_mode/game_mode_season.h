// The season services the schedule asks of the league code before that code
// exists: no living season runs (no living-season schedule, the live feed is
// idle and loads nothing) and no league simulation exists. Main thread.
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
