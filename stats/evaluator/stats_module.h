// The statistics engine's start-up before statistics exist: the evaluator
// has no store. The module's own start-up is Stats_ResetLeaderTables
// (stats/ranking/leader_tables.h); the stat menus' start-up, Stats_InitMenus,
// is the stat-splits page's (frontend/pages/stat_splits_menu.h).
#pragma once

void Stats_InitEvaluator();
