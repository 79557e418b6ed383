// The dunk contest's command-sequence prompts. No command sequence is active
// before the game types' dunk contest exists, so nothing is drawn. Main
// thread only.
#pragma once

void CourtEval_DrawCommandSequences();
