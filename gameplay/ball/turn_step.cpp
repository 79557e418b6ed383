/*
 * Turns an actor by a stick offset, cut to what its turn rate allows in one frame step.
 */
#include "gameplay/ball/turn_step.h"

#include <algorithm>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"

int32_t Ball_StepTurn(GAME_ACTOR* actor, int32_t offset) {
  if (!actor || !actor->physics) return 0;
  const float rate = Anim_GetStateCategory(actor) == 0x2a ? 150.0f : 200.0f;
  const int32_t limit = static_cast<int32_t>(rate * 65536.0f / 360.0f * GameTimer_GetLastStep());
  // Wrapping to signed 16 bits comes before the clamp, so 0xF000 counts as -4096 and turns the
  // short way.
  const int32_t turn = std::clamp<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(offset)), -limit, limit);
  if (turn) Anim_TurnActorTo(actor, actor->physics->facing + turn);
  return turn;
}
