#include "gameplay/anim/body/turn_towards_input.h"

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/body/foot_lock.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"

void Anim_TurnTowardsInput(GAME_ACTOR* actor, float rate) {
  if (!actor || !actor->anim_state) return;
  float m = 0.0f;
  int32_t angle = 0;
  Anim_GetLocomotionInput(&m, &angle, actor);
  if (!(m > 0.0f)) return;
  ANIM_STATE* s = actor->anim_state;
  const int32_t diff = static_cast<int16_t>(static_cast<uint16_t>(angle - s->facing_target));
  // The limit is truncated: a rate that turns less than a unit this frame
  // turns nothing. Any limit beyond half a turn lets the whole difference through.
  const float raw = std::trunc(GameTimer_GetLastStep() * rate);
  const int32_t limit = raw >= 32768.0f ? 32768 : raw <= -32768.0f ? -32768 : static_cast<int32_t>(raw);
  const int32_t t = diff <= limit && -diff <= limit ? diff : (diff < 0 ? -limit : limit);
  Anim_CorrectPivotTurn(actor, t);
  s->facing_target = static_cast<int32_t>(static_cast<uint32_t>(s->facing_target + t) & 0xffffu);
  if (actor->anim_player) Anim_SetHeading(actor->anim_player, actor->anim_player->heading + t);
  if (actor->physics) {
    actor->physics->frame_turn = t;
    actor->physics->facing = static_cast<int32_t>(static_cast<uint32_t>(actor->physics->facing + t) & 0xffffu);
  }
}
