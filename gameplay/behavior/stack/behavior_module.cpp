#include "gameplay/behavior/stack/behavior_module.h"

void Behavior_InitModule() {}
