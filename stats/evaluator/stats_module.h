// The statistics engine's start-up before statistics exist: the evaluator
// has no store, the stat menus no tables and the module nothing to set up.
#pragma once

void Stats_InitEvaluator();
void Stats_InitMenus();
void Stats_InitModule();
