// The statistics engine's start-up before statistics exist: the evaluator
// has no store and the stat menus no tables. The module's own start-up is
// Stats_ResetLeaderTables (stats/ranking/leader_tables.h).
#pragma once

void Stats_InitEvaluator();
void Stats_InitMenus();
