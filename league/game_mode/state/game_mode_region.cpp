#include "league/game_mode/state/game_mode_region.h"

int32_t GameMode_GetRegionSetting() { return 0; }
