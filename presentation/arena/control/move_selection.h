// Move choice by situation mask: the moment (where the sticks point against
// the attacked basket and the player's movement, how far the basket is,
// which buttons are held) as 32 bits, and a constant table of rows that
// require some bits, forbid others and carry a priority. The first row of
// strictly highest priority among the matching ones gives the move.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct CONTROL_MOVE_ROW {
  int32_t move;
  uint32_t required;
  uint32_t forbidden;
  int32_t priority;
};
constexpr int32_t CONTROL_MOVE_ROWS = 38;

const CONTROL_MOVE_ROW* Controller_GetMoveTable();
// The chosen row's move, 0 when none matches.
int32_t Controller_ChooseMove(uint32_t mask);
// The mask for the user's player; out_move (may be null) gets the
// direction's move when the extra bits are bit 22.
uint32_t Controller_GetSituationBits(int32_t row, GAME_ACTOR* player, int32_t use_second_stick, uint32_t extra,
                                     int32_t* out_move);
