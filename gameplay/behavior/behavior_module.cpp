/*
 * Provides the behaviour module's init entry point, which sets nothing up.
 */
#include "gameplay/behavior/behavior_module.h"

void Behavior_InitModule() {}
