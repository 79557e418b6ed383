/*
 * Serves injury rows and draws a weighted random type in one pass.
 */
#include "presentation/arena/arena_injuries.h"

#include "engine/math/random.h"
#include "league/game_mode/teams/injury_types.h"

const INJURY_TYPE_ROW* Arena_GetInjuryTypeRow(int32_t type) { return GameMode_GetInjuryTypeRow(type); }

int32_t Arena_PickRandomInjuryType() {
  int32_t pick = 0;
  int32_t sum = 0;
  for (int32_t type = 0; type < INJURY_TYPE_COUNT; ++type) {
    const INJURY_TYPE_ROW& row = INJURY_TYPE_TABLE[type];
    if (!row.pickable) continue;
    sum += row.pick_weight;
    const float u = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
    // For weights 1 then 3 the ratios are 1 and 0.75, so the second type wins three times in four.
    if (sum > 0 && u < static_cast<float>(row.pick_weight) / static_cast<float>(sum)) pick = type;
  }
  return pick;
}
