#include "gameplay/multianim/tendencies/call_validity.h"

#include "gameplay/ball/plays/play_table.h"
#include "gameplay/gametype/core/game_type_rules.h"

int32_t MultiAnim_IsCallValid(uint32_t call) {
  const bool inbound = GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL;
  switch (call & 0xFu) {
    case 3:
      return inbound ? 0 : 1;
    case 1: {
      const PLAY_RECORD* row = Ball_GetPlayRecord(call >> 4);
      if (!row) return 0;
      return ((row->flags & PLAY_FLAGS_VARIANT) != 0) == inbound ? 1 : 0;
    }
    default:
      return 0;
  }
}
