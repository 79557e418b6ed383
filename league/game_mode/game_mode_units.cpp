#include "league/game_mode/game_mode_units.h"

int32_t GameMode_GenerateDraftClass() { return 0; }
