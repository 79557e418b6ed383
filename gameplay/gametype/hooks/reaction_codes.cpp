#include "gameplay/gametype/hooks/reaction_codes.h"

#include "gameplay/teamai/events/reaction_states.h"

void GameType_SetReactionStateByCode(GAME_ACTOR* actor, int32_t code) {
  if (!actor) return;
  if (code >= 1 && code <= 10) {
    TeamAI_SetReactionState(actor, 34 + code);
  } else if (code == 11) {
    TeamAI_SetReactionState(actor, 11);
  }
}
