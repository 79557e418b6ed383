/*
 * Keeps three parallel static pools and hands entry n of each to the actor that draws index n in
 * list order; the small accessors then work on those records. Anim_InitGameplay clears the pools
 * before attaching. Anim_AttachStates on its own keeps what the state and physics records hold,
 * apart from the root modifier, position w and two flag words.
 */
#include "gameplay/anim/anim_state.h"


#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_pose.h"
#include "gameplay/ball/game_ball.h"

namespace anim_state_local {
ANIM_STATE states[ANIM_STATE_POOL];
ANIM_PLAYER_RECORDS players[ANIM_STATE_POOL];
ACTOR_PHYSICS physics[ANIM_STATE_POOL];

// Tells a pool player, which a new attach may swap for another index, from one the actor brought
// along and keeps.
int32_t IsPoolPlayer(const ANIM_PLAYER* p) {
  const void* v = p;
  return v >= static_cast<const void*>(&players[0]) && v < static_cast<const void*>(&players[ANIM_STATE_POOL]);
}
}  // namespace anim_state_local

void Anim_InitGameplay() {
  for (int32_t i = 0; i < ANIM_STATE_POOL; ++i) {
    anim_state_local::states[i] = ANIM_STATE{};
    Anim_SetUpPlayer(&anim_state_local::players[i], 21, 0x7FFFFFu, nullptr);
    anim_state_local::physics[i] = ACTOR_PHYSICS{};
  }
  Anim_AttachStates(0);
}

int32_t Anim_AttachStates(int32_t first) {
  int32_t n = first < 0 ? 0 : first;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    // Past the pool's end n stays at 107 and the remaining actors lose all three pointers, even a
    // player of their own, so none keeps a record from an earlier attach.
    if (n >= ANIM_STATE_POOL) {
      a->anim_state = nullptr;
      a->anim_player = nullptr;
      a->physics = nullptr;
      continue;
    }
    a->anim_state = &anim_state_local::states[n];
    // An actor that the game start gave its own animation player keeps it.
    if (!a->anim_player || anim_state_local::IsPoolPlayer(a->anim_player)) {
      a->anim_player = Anim_SetUpPlayer(&anim_state_local::players[n], 21, 0x7FFFFFu, nullptr);
    }
    a->physics = &anim_state_local::physics[n];
    a->physics->position[3] = 1.0f;
    Anim_ResetRootModifier(&a->physics->root_modifier);
    a->anim_state->flag_word1 = 2u;
    a->anim_state->flag_word2 = 0u;
    ++n;
  }
  return n;
}

ANIM_STATE* Anim_GetStateRecord(int32_t n) {
  return n >= 0 && n < ANIM_STATE_POOL ? &anim_state_local::states[n] : nullptr;
}

int32_t Anim_GetStateCategory(const GAME_ACTOR* actor) {
  // The shift yields 0..255, so -1 cannot match a real category; id 0x11000005 gives 0x11.
  if (!actor || !actor->anim_state || !actor->anim_state->desc) return -1;
  return static_cast<int32_t>(actor->anim_state->desc->id >> 24);
}

void Anim_SettleLocomotion(GAME_ACTOR*) {}

void Anim_SetFootLockMode(GAME_ACTOR* actor, int32_t mode) {
  if (!actor || !actor->anim_state) return;
  actor->anim_state->foot_lock_mode = mode;
  actor->anim_state->pivot_feet[0] = actor->anim_state->pivot_feet[1] = 0;
}

void Anim_ClearStrideFlags(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->stride_flags &= ~3u;
}

void Anim_SetLocomotion(ANIM_STATE* state, int32_t angle, float speed) {
  if (!state) return;
  state->speed = speed < 0.0f ? 0.0f : (speed > 1.0f ? 1.0f : speed);
  state->move_angle = angle;
}

