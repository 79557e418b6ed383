#include "gameplay/gametype/reaction_codes.h"

#include "gameplay/anim/pairs/pair_starters.h"

void GameType_SetReactionStateByCode(GAME_ACTOR* actor, int32_t code) {
  if (!actor) return;
  if (code >= 1 && code <= 10) {
    Anim_SetReactionState(actor, 34 + code);
  } else if (code == 11) {
    Anim_SetReactionState(actor, 11);
  }
}
