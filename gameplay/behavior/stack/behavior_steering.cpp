#include "gameplay/behavior/stack/behavior_steering.h"

int32_t Behavior_GetAlternativeHeading(const GAME_ACTOR*, const KZVECTOR4*, uint16_t, int32_t) { return 0; }
