#include "league/game_mode/state/game_mode_units.h"

int32_t GameMode_GenerateDraftClass() { return 0; }
