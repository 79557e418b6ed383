#include "league/game_mode/state/game_mode_units.h"

// A least service of the franchise engine's generator; it stays here because
// the roster's draft class, below the franchise engine, calls it.
int32_t GameMode_GenerateDraftClass() { return 0; }
