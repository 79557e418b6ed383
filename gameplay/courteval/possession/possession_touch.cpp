#include "gameplay/courteval/possession/possession_touch.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

void CourtEval_ClearTouchFlags() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->anim_state) a->anim_state->flag_word2 &= ~COURTEVAL_TOUCH_FLAG;
}

void CourtEval_OnPossessionTouch(GAME_ACTOR*) {}
