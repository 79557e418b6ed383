/*
 * Rotates two actors as one rigid pair, with A as the fixed pivot, so their relative placing
 * survives the turn.
 */
#include "gameplay/ball/actions/pair_turn.h"

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"

void Ball_TurnPairAbout(GAME_ACTOR* b, GAME_ACTOR* a, int32_t angle) {
  if (!a || !b || !a->physics || !b->physics) return;
  for (GAME_ACTOR* x : {a, b}) {
    Anim_TurnActorTo(x, Anim_GetActorFacing(x) + angle);
    x->physics->frame_turn = angle;
  }
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(angle, &s, &c);
  // Both differences are taken before B is moved, as each new coordinate needs both. At a quarter
  // turn (s 1, c 0) an offset of (0, 100) becomes (100, 0).
  const float dx = b->physics->position[0] - a->physics->position[0];
  const float dz = b->physics->position[2] - a->physics->position[2];
  b->physics->position[0] = a->physics->position[0] + dx * c + dz * s;
  b->physics->position[2] = a->physics->position[2] + dz * c - dx * s;
}
