#include "gameplay/anim/clip/root_correction.h"

#include <algorithm>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"

void Anim_ApplyRootCorrection(GAME_ACTOR* actor, ANIM_ROOT_CORRECTION* c) {
  if (!actor || !c || !(c->length > 0.0f) || !actor->physics || !actor->anim_player) return;
  const ANIM_LAYER* layer = actor->anim_player->layer_a;
  if (!layer || !layer->clip) return;
  const float share = std::clamp((layer->time - c->start) / c->length, 0.0f, 1.0f);
  const float step = share - c->applied;
  if (!(step > 0.0f)) return;
  actor->physics->position[0] += c->offset[0] * step;
  actor->physics->position[2] += c->offset[1] * step;
  c->applied = share;
}
