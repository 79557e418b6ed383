#include "gameplay/multianim/passes/pass_watch.h"

void MultiAnim_NoteUserSwitch(GAME_ACTOR*) {}
int32_t MultiAnim_GetPendingPass(GAME_ACTOR**, GAME_ACTOR**) { return 0; }
