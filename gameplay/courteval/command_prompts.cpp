#include "gameplay/courteval/command_prompts.h"

void CourtEval_DrawCommandSequences() {}
