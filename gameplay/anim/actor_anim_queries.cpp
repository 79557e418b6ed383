/*
 * Updates the hold, attention and root-adjust marks on an actor and tests whether it may enter an
 * action. Marks live in the actor's ANIM_STATE, while the hold itself lives in its AI record and
 * is undone by the release. Times are stamped from the root game timer.
 */
#include "gameplay/anim/actor_anim_queries.h"

#include <algorithm>

#include "gameplay/actors/collision_body.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_queries.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/anim/game_timer.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/teamai/actor_ai_record.h"

// Without an AI record nothing is restored, not even the scale.
void Anim_ReleaseActorHold(GAME_ACTOR* actor) {
  ActorAiRecord* ai = Actor_GetAiRecord(actor);
  if (!ai) return;
  actor->scale = actor->base_scale;
  Anim_RestoreRadii(actor);
  if (actor->physics && !actor->physics->blend_channel.idle) Anim_ResetBlendChannel(&actor->physics->blend_channel);
  Actor_CutPartnerLinks(ai);
  ai->flags &= ~ACTOR_AI_HOLD;
  ai->hold_priority = 0;
}

void Anim_AcknowledgeAttention(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  // Bit 5 is consumed here, so a repeated call does not stamp a new time until it is raised again.
  if (!s || !(s->flag_word1 & (1u << 5))) return;
  s->flag_word1 &= ~((1u << 5) | (1u << 7) | (1u << 8));
  s->flag_word1 |= 1u << 6;
  s->attention_time = GameTimer_GetRootSeconds();
  // The formation and assignment refreshes belong to team AI and rules
  // code that keeps neither yet.
}

// Each call stamps the time anew, even if already marked.
void Anim_MarkHeld(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  s->flag_word2 |= 1u << 3;
  s->hold_mark_flag = 1;
  s->hold_mark_time = GameTimer_GetRootSeconds();
}

int32_t Anim_MayEnterAction(const GAME_ACTOR* actor) {
  // A null actor also answers 1.
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !Anim_ActorHoldsBall(actor)) return 1;
  const int32_t g = GameType_GetCurrentStateId();
  return g == 8 || g == 14 ? 1 : 0;
}

// The idle field is left unchanged.
void Anim_ResetBlendChannel(ACTOR_BLEND_CHANNEL* channel) {
  if (!channel) return;
  channel->weights[0] = channel->weights[1] = 1.0f;
  channel->bounds[0] = ANIM_NO_END_TIME;
  channel->bounds[1] = -ANIM_NO_END_TIME;
}

void Anim_ClearRootMotionAdjust(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->root_adjust_bits &= ~3u;
}
