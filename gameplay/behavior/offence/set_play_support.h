// Small court helpers the set-play rows share: positions, the attack
// direction and basket of an actor's side, the sprint release, the side
// test and the running play's state. Main thread only.
#pragma once
#include <cstdint>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/offence/slot_states.h"

namespace set_play_support {

inline const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
inline float Dir(const GAME_ACTOR* a) { return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)); }
inline float Dist2(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}
// The basket the actor's side attacks.
inline void Basket(const GAME_ACTOR* a, float out[4]) {
  out[0] = 0.0f;
  out[1] = 0.0f;
  out[2] = Dir(a) * ACTOR_BASKET_Z;
  out[3] = 1.0f;
}
inline void ReleaseSprint(GAME_ACTOR* a) {
  if (a->controller) a->controller->buttons &= ~1u;
}
inline bool OtherSide(const GAME_ACTOR* a, const GAME_ACTOR* b) { return a && b && a->team != b->team; }
// The side's play state (the team AI record's kind).
inline int32_t PlayState(const GAME_ACTOR* a) {
  return TeamAI_GetRecordKind(a && a->team ? a->team->side_index : -1);
}

}  // namespace set_play_support
