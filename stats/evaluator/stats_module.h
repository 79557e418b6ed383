// The stat menus' start-up: they have no tables. The module's own start-up
// is Stats_ResetLeaderTables (stats/ranking/leader_tables.h); the second
// schedule store is Stats_CreateSecondSchedule (stats/window/window_stats.h).
#pragma once

void Stats_InitMenus();
