// The season services the schedule asks of the league code before that code
// exists: no living season runs (no living-season schedule, the live feed is
// idle and loads nothing). The league's game simulation is game_day.h.
// Main thread.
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
