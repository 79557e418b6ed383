/*
 * Answers ball code's questions about one actor from records that other modules own; nothing is
 * stored here. The handling mode has two homes, tried in order: the words at the end of a
 * category-0x35 state's scratch, then two flag bits of the locomotion block's active selection.
 * With neither, a read gives 0 and a write is dropped. The move-target queries test for the watch
 * state first and fall back to the same locomotion block.
 */
#include "gameplay/ball/core/ball_scripts.h"

#include <cstring>
#include <limits>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/players/scripts/script_records.h"

namespace ball_scripts_local {
int32_t Bit(const GAME_ACTOR* actor, uint32_t bit) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return 0;
  const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  return r && r->next && (r->flags & bit) ? 1 : 0;
}
}  // namespace ball_scripts_local

int32_t Ball_IsScriptFlag0Set(const GAME_ACTOR* actor) { return ball_scripts_local::Bit(actor, 1u << 0); }
int32_t Ball_IsActorScriptActive(const GAME_ACTOR* actor) { return ball_scripts_local::Bit(actor, 1u << 1); }
int32_t Ball_IsScriptFlag2Set(const GAME_ACTOR* actor) { return ball_scripts_local::Bit(actor, 1u << 2); }

namespace ball_scripts_local {
constexpr uint32_t kModeBits = 0x300000u;
// The locomotion block while a ball-handling set is active; null otherwise.
LOCOMOTION_BLOCK* HandlingBlock(const GAME_ACTOR* actor) {
  LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(actor);
  // Bits 31 and 1 must be set and bit 12 clear: a low mask of 0x80000006 passes, 0x80001002 does
  // not.
  return b && b->active.set && (b->active.set->mask_low & 0x80001002u) == 0x80000002u ? b : nullptr;
}
}  // namespace ball_scripts_local

BALL_HANDLING_WORDS* Ball_GetHandlingWords(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || Anim_GetStateCategory(actor) != 0x35) return nullptr;
  // The words take the last bytes of the scratch, so a category-0x35 state's own data must end
  // before them or the two overwrite each other.
  return reinterpret_cast<BALL_HANDLING_WORDS*>(actor->anim_state->params + ANIM_STATE_PARAMS_BYTES -
                                                sizeof(BALL_HANDLING_WORDS));
}

void Ball_ClearHandlingWords(GAME_ACTOR* actor) {
  // An infinite time keeps Ball_IsStateTimeUp at 0 until a real time is stored.
  if (BALL_HANDLING_WORDS* w = Ball_GetHandlingWords(actor)) *w = {0, std::numeric_limits<float>::infinity()};
}

int32_t Ball_IsStateTimeUp(GAME_ACTOR* actor) {
  const BALL_HANDLING_WORDS* w = Ball_GetHandlingWords(actor);
  return w && GameTimer_GetRootSeconds() >= w->time ? 1 : 0;
}

float Ball_GetHandlingModeAge(GAME_ACTOR* actor) {
  if (const BALL_HANDLING_WORDS* w = Ball_GetHandlingWords(actor)) return w->time;
  return GameTimer_GetRootSeconds() + 1.0f;
}

void Ball_SetHandlingMode(GAME_ACTOR* actor, int32_t mode) {
  if (BALL_HANDLING_WORDS* w = Ball_GetHandlingWords(actor)) {
    w->mode = mode;
    return;
  }
  LOCOMOTION_BLOCK* b = ball_scripts_local::HandlingBlock(actor);
  if (!b) return;
  // Mode 2 is bit 21 and mode 3 is bit 20. Another mode, such as 1, clears both and therefore
  // reads back as 0, while a category-0x35 state returns it unchanged.
  const uint32_t bits = mode == 2 ? 0x200000u : mode == 3 ? 0x100000u : 0u;
  b->active.flags = (b->active.flags & ~ball_scripts_local::kModeBits) | bits;
}

int32_t Ball_GetHandlingMode(const GAME_ACTOR* actor) {
  if (const BALL_HANDLING_WORDS* w = Ball_GetHandlingWords(const_cast<GAME_ACTOR*>(actor))) return w->mode;
  const LOCOMOTION_BLOCK* b = ball_scripts_local::HandlingBlock(actor);
  if (!b) return 0;
  const uint32_t bits = b->active.flags & ball_scripts_local::kModeBits;
  return bits == 0x100000u ? 3 : bits == 0x200000u ? 2 : 0;
}

int32_t Ball_GetMoveTarget(GAME_ACTOR* actor, float out_point[4], int32_t* out_facing) {
  if (!actor || !actor->anim_state || !actor->physics) return 0;
  if (actor->anim_state->desc == &BALL_STATE_WATCH) {
    const BALL_WATCH_WORDS* w = Ball_GetWatchWords(actor);
    if (out_point) {
      // end_point is a planar pair, so its index 1 is z; the height comes from the actor's present
      // position.
      out_point[0] = w->end_point[0];
      out_point[1] = actor->physics->position[1];
      out_point[2] = w->end_point[1];
      out_point[3] = 1.0f;
    }
    if (out_facing) *out_facing = w->end_facing;
    return 1;
  }
  if (!ball_scripts_local::HandlingBlock(actor)) return 0;
  if (out_point) std::memcpy(out_point, actor->physics->position, 4 * sizeof(float));
  if (out_facing) *out_facing = Anim_GetActorFacing(actor);
  return 1;
}

int32_t Ball_GetMoveTargetState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  if (actor->anim_state->desc == &BALL_STATE_WATCH) return Ball_GetWatchWords(actor)->reaction ? 1 : 0;
  return ball_scripts_local::HandlingBlock(actor) ? 1 : 0;
}
