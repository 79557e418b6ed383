#include "gameplay/courteval/drill_options.h"

namespace drill_options_local {
int32_t option_block[1] = {};
}

int32_t CourtEval_GetDrillOptionWord() { return drill_options_local::option_block[0]; }
