#include "gameplay/rules/state/jump_to_height.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"

RULES_JUMP_WORDS* Rules_GetJumpWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<RULES_JUMP_WORDS>(actor->anim_state) : nullptr;
}

int32_t Rules_UpdateJumpToHeight(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics || !actor->anim_player || !actor->anim_player->layer_a) return 0;
  RULES_JUMP_WORDS* w = Rules_GetJumpWords(actor);
  const float playback = actor->anim_player->layer_a->time;
  if (playback < w->landing) {
    const float t = actor->anim_state->time_in_state;
    const float v = w->velocity[1];
    actor->physics->height_offset = (w->acceleration * t + v) * t + w->start_height;
    return 1;
  }
  if (playback > w->length) return 0;
  w->velocity[0] = w->velocity[2] = 0.0f;
  w->landed = 1;
  return 1;
}
