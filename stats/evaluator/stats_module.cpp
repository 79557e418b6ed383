#include "stats/evaluator/stats_module.h"

void Stats_InitEvaluator() {}
void Stats_InitMenus() {}
