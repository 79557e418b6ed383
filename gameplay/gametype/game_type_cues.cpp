#include "gameplay/gametype/game_type_cues.h"

#include "gameplay/anim/state_handlers.h"

namespace game_type_cues_local {
int32_t dunk_contest_step = 0;
}

int32_t GameType_GetCueValue(int32_t kind) {
  return kind >= 0 && kind < ANIM_CUE_VALUE_COUNT ? ANIM_CUE_VALUE_TABLE[kind] : 0;
}

void GameType_SetDunkContestStep(int32_t step) { game_type_cues_local::dunk_contest_step = step; }
int32_t GameType_GetDunkContestStep() { return game_type_cues_local::dunk_contest_step; }
