#include "league/game_mode/season/player_objectives.h"

namespace player_objectives_local {
int32_t final_state = 0;
int32_t goal_level = 0;
}  // namespace player_objectives_local
namespace POBL = player_objectives_local;

int32_t Objective_IsFractionKind(uint32_t kind) {
  return kind == 11 || kind == 15 || kind == 16 || kind == 20 || kind == 21 ? 1 : 0;
}

float Objective_GetCurrentValue(const PLAYER_OBJECTIVE* objective) {
  if (!objective) return 0.0f;
  return Objective_IsFractionKind(objective->kind) ? objective->current * 100.0f : objective->current;
}

float Objective_GetTargetValue(const PLAYER_OBJECTIVE* objective) {
  if (!objective) return 0.0f;
  return Objective_IsFractionKind(objective->kind) ? objective->target * 100.0f : objective->target;
}

int32_t GameMode_GetFinalStateFlag() { return POBL::final_state; }
void GameMode_SetFinalStateFlag(int32_t set) { POBL::final_state = set ? 1 : 0; }

int32_t LivingSeason_GetGoalLevel() { return POBL::goal_level; }
void LivingSeason_SetGoalLevel(int32_t level) { POBL::goal_level = level < 0 ? 0 : level > 8 ? 8 : level; }
