#include "gameplay/anim/pairs/group_moments.h"

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/courtside/contest_dunks.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/players/order/behavior_stack_types.h"
#include "gameplay/behavior/courtside/group_moment_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"

namespace group_moments_local {

ANIM_GROUP_MOMENT_SERVICES services{};
ANIM_GROUP_MOMENT_SLOT slots[ANIM_GROUP_MOMENT_SLOTS];
uint8_t shot_end_retry = 0;

constexpr float kCostLimit = 500.0f;
constexpr float kMomentGap = 10.0f;
constexpr float kDefenderExtra = 3.0f;

float Now() { return GameTimer_GetRootSeconds(); }

// A slot whose moment has ended is free again.
ANIM_GROUP_MOMENT_SLOT* FreeSlot() {
  for (ANIM_GROUP_MOMENT_SLOT& s : slots)
    if (s.in_use && Now() >= s.end_time) s.in_use = 0;
  for (ANIM_GROUP_MOMENT_SLOT& s : slots)
    if (!s.in_use) return &s;
  return nullptr;
}

int32_t InThrowInOrLive() {
  const int32_t g = GameType_GetCurrentStateId();
  return g == GAME_STATE_DEAD_BALL || g == GAME_STATE_LIVE ? 1 : 0;
}

// The slot's candidate passed its cost: the score against the limit, then
// the start.
int32_t StartIfWithin(ANIM_GROUP_MOMENT_SLOT* slot, float limit, float duration) {
  if (slot->candidate.score > limit) return 0;
  if (duration < 0.0f) duration = 2.0f;
  if (!Behavior_StartGroupMoment(&slot->candidate, duration)) return 0;
  slot->in_use = 1;
  slot->end_time = Now() + duration;
  return 1;
}

// The current clip has event 4 ahead of its time.
int32_t Event4Ahead(const GAME_ACTOR* actor) {
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const ANIM_EVENT* e = layer && layer->clip ? Anim_FindEvent(layer->clip, 4) : nullptr;
  return e && layer->time < e->time ? 1 : 0;
}

int32_t IsDefender(const GAME_ACTOR* actor) {
  const RULES_STATE* r = Rules_GetState();
  return r && actor->team && actor->team == r->defence ? 1 : 0;
}

void ShotEndRequest(GAME_ACTOR* actor) {
  if (!TeamAI_RequestGroupMomentFor(actor, actor, 50.0f, -1.0f, 0, 1)) shot_end_retry = 1;
}

}  // namespace group_moments_local

namespace GML = group_moments_local;

void Anim_SetGroupMomentServices(const ANIM_GROUP_MOMENT_SERVICES* services) {
  GML::services = services ? *services : ANIM_GROUP_MOMENT_SERVICES{};
}
ANIM_GROUP_MOMENT_SERVICES Anim_GetGroupMomentServices() { return GML::services; }

ANIM_GROUP_MOMENT_SLOT* Anim_GetGroupMomentSlot(int32_t index) {
  return index >= 0 && index < ANIM_GROUP_MOMENT_SLOTS ? &GML::slots[index] : nullptr;
}

void Anim_ResetGroupMoments() {
  std::memset(static_cast<void*>(GML::slots), 0, sizeof(GML::slots));
  GML::shot_end_retry = 0;
}

int32_t Anim_RequestGroupMoment(GAME_ACTOR* actor, int32_t a, float limit, float duration) {
  ANIM_GROUP_MOMENT_SLOT* slot = GML::FreeSlot();
  if (!slot) return 0;
  TeamAI_ResetGroupMomentSearch(actor, a, &slot->candidate);
  if (TeamAI_CostGroupMoment(&slot->candidate) > GML::kCostLimit) return 0;
  const int32_t n = slot->candidate.group_size;
  const float l = limit < 0.0f ? (n == 2 ? 40.0f : 60.0f) : static_cast<float>(n) * 0.25f * limit;
  return GML::StartIfWithin(slot, l, duration);
}

int32_t Anim_RequestGroupMomentAt(GAME_ACTOR* actor, const float point[4], float limit, float duration, int32_t mode) {
  ANIM_GROUP_MOMENT_SLOT* slot = GML::FreeSlot();
  if (!slot) return 0;
  if (TeamAI_CostGroupMomentAt(actor, point, mode, &slot->candidate) > GML::kCostLimit) return 0;
  const int32_t tight = GML::InThrowInOrLive();
  if (limit < 0.0f) {
    const int32_t special = GML::services.Presentation_IsSpecialMoment && GML::services.Presentation_IsSpecialMoment();
    limit = special || tight ? 80.0f : 200.0f;
  } else {
    limit *= static_cast<float>(slot->candidate.group_size) * 0.25f;
  }
  if (duration < 0.0f) duration = tight ? 2.0f : 6.0f;
  return GML::StartIfWithin(slot, limit, duration);
}

int32_t Anim_TryGroupMoment(GAME_ACTOR* actor, const float point[4], int32_t with_point, int32_t mode) {
  (void)mode;
  if (!actor || !actor->anim_state || !actor->behavior_stack) return 0;
  if (actor->kind == ACTOR_KIND_COACH || actor->kind == ACTOR_KIND_SECOND_COACH) return 0;
  ANIM_STATE* s = actor->anim_state;
  s->frame_scratch = 1;

  if ((s->state_flags & ANIM_STATE_MOVE_LOCK) && Anim_GetStateCategory(actor) != 1 && s->desc != &ANIM_STATE_REACTION)
    return 0;
  BEHAVIOR_STACK* b = actor->behavior_stack;
  const float now = GML::Now();
  if (now - b->event_time <= GML::kMomentGap) return 0;
  const int32_t recent_dead_ball = GML::services.Behavior_IsRecentDeadBall && GML::services.Behavior_IsRecentDeadBall();
  if (!recent_dead_ball && Behavior_HasSituationSpotFor(actor, 0))
    return 0;
  if (GML::Event4Ahead(actor)) return 0;

  switch (GameType_GetCurrentStateId()) {
    case GAME_STATE_DEAD_BALL:
    case GAME_STATE_LIVE:
      if (!GML::services.GameType_AllowsGroupMoment || !GML::services.GameType_AllowsGroupMoment(actor)) return 0;
      break;
    case 3:
    case 11:
    case 13:
    case 17:
    case 18:
      break;
    default:
      return 0;
  }

  if (with_point && point && now - b->event_value > GML::kMomentGap) {
    b->event_value = now;
    if (Anim_RequestGroupMomentAt(actor, point, -1.0f, -1.0f, 0)) return 1;
  }
  if (!GML::services.GameType_StartPlayerReaction || !GML::services.GameType_StartPlayerReaction(actor)) return 0;
  b->event_value = now;
  b->event_time = GML::IsDefender(actor) ? now + GML::kDefenderExtra : now;
  return 1;
}

void Anim_RequestShotEndMoment(GAME_ACTOR* actor) { GML::ShotEndRequest(actor); }

void Anim_RetryShotEndMoment(GAME_ACTOR* actor) {
  const int32_t pending = GML::shot_end_retry;
  GML::shot_end_retry = 0;
  if (pending && GameType_GetCurrentStateId() == 14) TeamAI_RequestGroupMomentFor(actor, actor, 50.0f, -1.0f, 0, 1);
}

int32_t Anim_IsShotEndRetryPending() { return GML::shot_end_retry; }

void Anim_OnEvent4(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  if (actor->anim_state->desc == &ANIM_STATE_APPROACH_JUMP) {
    Anim_OnContestDunkEvent4(actor);
    return;
  }
  switch (Anim_GetStateCategory(actor)) {
    case 0x0d:
      Anim_FinishIfRuleActive(actor);
      break;
    case 0x1b:
      Anim_RetryShotEndMoment(actor);
      break;
    case 0x41:
    case 0x43:
      actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      break;
    default:
      break;
  }
}

void Anim_OnContestDunkEvent4(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  GAME_ACTOR* partner = Anim_StateParams<ANIM_CONTEST_DUNK_WORDS>(actor->anim_state)->feeder;
  if (partner) Anim_StartFacingPair(actor, partner);
}
