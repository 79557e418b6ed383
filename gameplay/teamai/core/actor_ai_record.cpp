#include "gameplay/teamai/core/actor_ai_record.h"

#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/teamai/events/steal_posts.h"

const ACTOR_AI_ROUTINE ACTOR_AI_DEFAULT_ROUTINE = {0};

namespace actor_ai_record_local {
ActorAiRecord ai_pool[ACTOR_AI_POOL];
ActorReactionRecord reaction_pool[ACTOR_AI_POOL];
}  // namespace actor_ai_record_local

void TeamAI_AttachAiRecords() {
  using namespace actor_ai_record_local;
  TeamAI_ResetSteals();
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (n >= ACTOR_AI_POOL) {
      Actor_SetAiRecords(a, nullptr, nullptr);
      continue;
    }
    reaction_pool[n] = ActorReactionRecord{};
    ai_pool[n].owner = nullptr;
    Actor_ResetAIRecord(&ai_pool[n]);
    Actor_SetAiRecords(a, &ai_pool[n], &reaction_pool[n]);
    ++n;
  }
}

ActorAiRecord* Actor_GetAiRecord(const GAME_ACTOR* actor) { return actor ? actor->ai_record : nullptr; }
ActorReactionRecord* Actor_GetReactionRecord(const GAME_ACTOR* actor) {
  return actor ? actor->reaction_record : nullptr;
}

void Actor_ResetAIRecord(ActorAiRecord* record) {
  if (!record) return;
  GAME_ACTOR* owner = record->owner;
  *record = ActorAiRecord{};
  record->owner = owner;
  record->routine_record = &ACTOR_AI_DEFAULT_ROUTINE;
  record->contact.ball_mask = ~0u;
  if (owner && owner->body) Actor_UnlinkBody(owner->body);
}

void Actor_SetAiRecords(GAME_ACTOR* actor, ActorAiRecord* ai, ActorReactionRecord* reaction) {
  if (!actor) return;
  actor->ai_record = ai;
  actor->reaction_record = reaction;
  if (ai) ai->owner = actor;
}

void TeamAI_SetReaction(GAME_ACTOR* actor, int32_t, int32_t reaction_id, void (*)(GAME_ACTOR*), int32_t) {
  if (ActorReactionRecord* r = Actor_GetReactionRecord(actor)) r->reaction_id = reaction_id;
}
