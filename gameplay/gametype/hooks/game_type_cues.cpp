#include "gameplay/gametype/hooks/game_type_cues.h"

#include "gameplay/anim/state/state_handlers.h"

int32_t GameType_GetCueValue(int32_t kind) {
  return kind >= 0 && kind < ANIM_CUE_VALUE_COUNT ? ANIM_CUE_VALUE_TABLE[kind] : 0;
}
