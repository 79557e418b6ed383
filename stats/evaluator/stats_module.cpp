#include "stats/evaluator/stats_module.h"

void Stats_InitEvaluator() {}
