/*
 * The low four bits of a call give its kind, the rest a play row: 0x21 asks for row 2, whose
 * inbound bits must agree with the throw-in state.
 */
#include "gameplay/multianim/call_validity.h"

#include "gameplay/ball/play_table.h"
#include "gameplay/gametype/game_type_rules.h"

int32_t MultiAnim_IsCallValid(uint32_t call) {
  const bool inbound = GameType_GetCurrentStateId() == GAMETYPE_STATE_THROW_IN;
  switch (call & 0xFu) {
    case 3:
      return inbound ? 0 : 1;
    case 1: {
      const BALL_PLAY_ROW* row = Ball_GetPlayRow(call >> 4);
      if (!row) return 0;
      return ((row->role_word & BALL_PLAY_INBOUND_BITS) != 0) == inbound ? 1 : 0;
    }
    default:
      return 0;
  }
}
