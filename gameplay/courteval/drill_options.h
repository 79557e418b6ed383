// Court-position evaluation as the front end and the actor core read it:
// the drill-option block (two words of option bits) that the drill
// challenges set. The game types have no drill challenge yet, so both words
// keep their start value 0 until set.
#pragma once
#include <cstdint>

// The block's first word: 0..40 in use, other values possible.
int32_t CourtEval_GetDrillOptionWord();
// The second word: bit 7 turns the game-state frame dispatch off, bit 8
// keeps the move locks active, bit 10 lets the transition run under the
// override.
uint32_t CourtEval_GetDrillOptionWord2();
void CourtEval_SetDrillOptionWords(int32_t first, uint32_t second);
