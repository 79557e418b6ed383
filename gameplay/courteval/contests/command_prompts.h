// The dunk contest's command-sequence prompts in the match's marker pass:
// the line and stack sequences step by the frame's raw time before the game
// type draws them (contests/dunk_prompts.h). Main thread only.
#pragma once

void CourtEval_DrawCommandSequences();
