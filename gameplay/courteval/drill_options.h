// Court-position evaluation as the front end reads it: the drill-option
// block that the drill challenges set. No drill challenge exists yet, so the
// block keeps its start value and its first word is 0.
#pragma once
#include <cstdint>

// The block's first word: 0..40 in use, other values possible.
int32_t CourtEval_GetDrillOptionWord();
