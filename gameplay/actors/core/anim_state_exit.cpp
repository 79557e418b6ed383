/*
 * Brings an actor back to a neutral condition between animations. Actor_ExitAnimState carries a
 * state's private facing over to the player and clears the playback bits, while Actor_RestoreSize
 * undoes a change of scale. Both accept a null actor and skip the parts the actor does not have.
 */
#include "gameplay/actors/core/anim_state_exit.h"

#include "engine/math/angle.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/players/scripts/player_script.h"

namespace anim_state_exit_local {
// Bits 0, 1, 2, 3, 6 and 16 of the second playback word; bit 17 of the first.
constexpr uint32_t kPlaybackBits2 = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 3) | (1u << 6) | (1u << 16);
constexpr uint32_t kPlaybackBits1 = 1u << 17;

bool TakesHoldValue(int32_t kind) {
  return kind == ACTOR_KIND_PLAYER || kind == ACTOR_KIND_BENCH || kind == ACTOR_KIND_COACH ||
         kind == ACTOR_KIND_SECOND_COACH || kind == ACTOR_KIND_GAME_TYPE_B;
}
}  // namespace anim_state_exit_local

void Actor_ExitAnimState(GAME_ACTOR* actor) {
  if (!actor) return;
  Anim_SettleLocomotion(actor);
  if (ANIM_STATE* s = actor->anim_state) {
    if (s->state_flags & ANIM_STATE_OWN_FACING) {
      // Cleared as the facing is handed over, so a second exit does not apply an old own_facing
      // again.
      s->state_flags &= ~ANIM_STATE_OWN_FACING;
      if (ANIM_PLAYER* p = actor->anim_player) {
        // The heading keeps 16 bits: 0x12000 is stored as 0x2000.
        p->heading = s->own_facing & 0xFFFF;
        Util_AngleSinCos(s->own_facing, &p->sin_heading, &p->cos_heading);
      }
      s->facing_target = s->own_facing;
    }
    s->playback_flags2 &= ~anim_state_exit_local::kPlaybackBits2;
    s->playback_flags &= ~anim_state_exit_local::kPlaybackBits1;
  }
  Anim_ResetRootModifierIfFree(actor->physics);
  Player_StopNamedScript(actor);
  // The hold value is written only while the game-type idle is on the actor's behavior stack.
  if (actor->physics && anim_state_exit_local::TakesHoldValue(actor->kind) && Behavior_FindEntry(actor, &Behavior_GameTypeIdle))
    actor->physics->hold_value = BEHAVIOR_HOLD_VALUE;
}

void Actor_RestoreSize(GAME_ACTOR* actor) {
  if (!actor) return;
  // Must come before the refresh, since the radius follows the scale.
  actor->scale = actor->base_scale;
  Actor_RefreshCollisionRadius(actor);
  if (actor->physics && !actor->physics->blend_channel.idle) Anim_ResetBlendChannel(&actor->physics->blend_channel);
  if (COLLISION_BODY* b = actor->body) {
    b->flags &= ~0x20u;
    b->next_check_time = 0.0f;
  }
}
