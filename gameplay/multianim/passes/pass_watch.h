// What the control hand-over asks of the multi-actor code about passes: the
// note of a user's switch and the pending pass. No team record keeps a
// current pass target and no pass is kept pending yet, so the note has
// nothing to reset and no pass is pending. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

void MultiAnim_NoteUserSwitch(GAME_ACTOR* player);
// 1 with the passer and receiver of a pending pass that is still on its way
// and whose passer has a user; 0 (outputs untouched) otherwise.
int32_t MultiAnim_GetPendingPass(GAME_ACTOR** passer, GAME_ACTOR** receiver);
