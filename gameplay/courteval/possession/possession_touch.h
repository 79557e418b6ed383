// Court evaluation's notices of a new possession: the touch flags of the
// on-court players (bit 5 of each one's second animation flag word) are
// cleared at every catch. No touch record is evaluated yet, so the
// possession-touch notice changes nothing. Main thread only.
#pragma once

struct GAME_ACTOR;

constexpr unsigned COURTEVAL_TOUCH_FLAG = 1u << 5;  // ANIM_STATE flag_word2

void CourtEval_ClearTouchFlags();
void CourtEval_OnPossessionTouch(GAME_ACTOR* receiver);
