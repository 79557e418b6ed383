#include "gameplay/courteval/drill_flags.h"

#include "league/game_mode/settings/game_settings.h"

namespace drill_flags_local {
// No tutorial drill of the game types sets it yet.
const uint32_t running_drill_flags = 0;
}  // namespace drill_flags_local

uint32_t CourtEval_GetDrillFlagWord() { return drill_flags_local::running_drill_flags; }

int32_t CourtEval_IsDrillFlagSet(uint32_t mask) {
  return GameMode_IsDrillActive() != 0 && (CourtEval_GetDrillFlagWord() & mask) != 0;
}
