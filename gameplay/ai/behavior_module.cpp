#include "gameplay/ai/behavior_module.h"

void Behavior_InitModule() {}
