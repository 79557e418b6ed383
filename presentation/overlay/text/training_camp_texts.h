// The training camp's overlay texts (key 0xE54E903F): the tutorial's
// title and drill-table texts, the lesson's moves and coach text and the
// progress of the lesson, each drill and the camp as a whole, from the
// tutorial's own state.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

void Overlay_ExpandTrainingCampText(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// MOVES: MOVE with PREVIOUS_MOVE, CURRENT_MOVE or NEXT_MOVE the item before,
// at or after the current index (past the last one the drill's complete or
// open text), TITLE the current drill's title, and the coach panel's text.
void Overlay_ExpandTrainingCampMoves(KZSTRINGBUFFER* pipe, const char16_t** cursor);
