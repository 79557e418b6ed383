/*
 * Keeps the two drill option words in process-wide variables; the setter always replaces both, so
 * changing one means passing the other back in.
 */
#include "gameplay/courteval/drill_options.h"

namespace drill_options_local {
int32_t first_word = 0;
uint32_t second_word = 0;
}  // namespace drill_options_local

int32_t CourtEval_GetDrillOptionWord() { return drill_options_local::first_word; }
uint32_t CourtEval_GetDrillOptionWord2() { return drill_options_local::second_word; }
void CourtEval_SetDrillOptionWords(int32_t first, uint32_t second) {
  drill_options_local::first_word = first;
  drill_options_local::second_word = second;
}
