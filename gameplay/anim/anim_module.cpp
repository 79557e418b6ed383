#include "gameplay/anim/anim_module.h"

void Anim_ResetSituationConditions() {}
