#include "gameplay/ball/ball_anim_reset.h"

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/players/player_script.h"

void Ball_RestoreActorDefaultAnim(GAME_ACTOR* actor) {
  if (!actor) return;
  Player_StopNamedScript(actor);
  if (actor->anim_state) actor->anim_state->desc = nullptr;
}

void Ball_ResetActorAnim(GAME_ACTOR* actor, int32_t) { Ball_RestoreActorDefaultAnim(actor); }
