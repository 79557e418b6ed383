// The statistics engine's start-up before statistics exist: the evaluator
// has no store and the module nothing to set up. (The stat menus' start-up,
// Stats_InitMenus, is the stat-splits page's: frontend/pages/stat_splits_menu.h.)
#pragma once

void Stats_InitEvaluator();
void Stats_InitModule();
