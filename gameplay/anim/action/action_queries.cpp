#include "gameplay/anim/action/action_queries.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/rules_state.h"

namespace action_queries_local {
constexpr uint32_t kBit30 = 1u << 30;
constexpr float kPromptBasketRange = 853.44f;
constexpr float kPromptCoverRange = 365.76f;

ANIM_ACTION_QUERY_SERVICES services = {};

// The block of an actor in the action state; null otherwise.
ANIM_ACTION_WORDS* Block(const GAME_ACTOR* a) {
  ANIM_STATE* s = a ? a->anim_state : nullptr;
  return s && s->desc == &ANIM_STATE_ACTION ? Anim_ActionWords(s) : nullptr;
}
const ANIM_ACTION_RECORD* Primary(const GAME_ACTOR* a) {
  const ANIM_ACTION_WORDS* w = Block(a);
  return w ? w->primary : nullptr;
}
uint32_t GradeBits(const GAME_ACTOR* a) {
  return services.Anim_GetActionGradeBits ? services.Anim_GetActionGradeBits(a) : 0u;
}
}  // namespace action_queries_local
namespace AQS = action_queries_local;

ANIM_ACTION_WORDS* Anim_ActionWords(ANIM_STATE* state) { return Anim_StateParams<ANIM_ACTION_WORDS>(state); }

void Anim_SetActionQueryServices(const ANIM_ACTION_QUERY_SERVICES* services) {
  AQS::services = services ? *services : ANIM_ACTION_QUERY_SERVICES{};
}

int32_t Anim_IsActionCommitted(const GAME_ACTOR* actor) {
  const ANIM_ACTION_WORDS* w = AQS::Block(actor);
  if (!w) return actor && actor->anim_state && actor->anim_state->carry_value > 0.0f ? 1 : 0;
  if (!w->primary) return w->open_value <= 0.2f ? 1 : 0;
  return w->action_kind == 0 || w->action_kind == 3 || w->action_kind == 8 ? 1 : 0;
}

int32_t Anim_WriteActionTarget(GAME_ACTOR* actor, const float point[4], int32_t value, int32_t argument) {
  ANIM_ACTION_WORDS* w = AQS::Block(actor);
  if (!w) return 0;
  if (w->action_flags & ANIM_ACTION_TARGET_FROZEN) return 1;
  w->target[0] = point ? point[0] : 0.0f;
  w->target[1] = point ? point[1] : 0.0f;
  w->target[2] = point ? point[2] : 0.0f;
  w->target[3] = 1.0f;
  w->target_value = value;
  w->target_argument = argument;
  w->action_flags |= ANIM_ACTION_TARGET_WRITTEN;
  return 1;
}

int32_t Anim_SetActionTarget(GAME_ACTOR* actor, const float point[4], int32_t value, int32_t argument) {
  ANIM_ACTION_WORDS* w = AQS::Block(actor);
  if (!w) return 0;
  if (w->action_flags & ANIM_ACTION_TARGET_FROZEN) return 1;
  const int32_t committed = Anim_IsActionCommitted(actor);
  w->action_flags &= ~ANIM_ACTION_TARGET_WRITTEN;
  if (!committed) Anim_WriteActionTarget(actor, point, value, argument);
  return 1;
}

int32_t Anim_IsActionTargetFrozen(const GAME_ACTOR* actor) {
  const ANIM_ACTION_WORDS* w = AQS::Block(actor);
  return w && (w->action_flags & ANIM_ACTION_TARGET_FROZEN) ? 1 : 0;
}

void Anim_SetActionMode(GAME_ACTOR* actor, int32_t mode) {
  ANIM_ACTION_WORDS* w = AQS::Block(actor);
  if (!w) return;
  w->action_flags = (w->action_flags & ~(3u << ANIM_ACTION_MODE_SHIFT)) |
                    ((static_cast<uint32_t>(mode) & 3u) << ANIM_ACTION_MODE_SHIFT);
}

float Anim_GetActionTimeOfKind(const GAME_ACTOR* actor, int32_t kind) {
  const ANIM_ACTION_WORDS* w = AQS::Block(actor);
  return w && w->action_kind == kind ? w->action_time : -1.0f;
}

int32_t Anim_ActionKindInMask(const GAME_ACTOR* actor, uint32_t mask_low, uint32_t mask_high) {
  const ANIM_ACTION_WORDS* w = AQS::Block(actor);
  if (!w || w->action_kind < 0 || w->action_kind > 63) return 0;
  const uint64_t mask = (static_cast<uint64_t>(mask_high) << 32) | mask_low;
  return (mask >> w->action_kind) & 1u ? 1 : 0;
}

int32_t Anim_ActionRecordHasTimingBits(const ANIM_ACTION_RECORD* r) {
  if (!r) return 0;
  const uint32_t mask = (r->high_flags & AQS::kBit30) ? 0x40FFF000u : 0x00FFF000u;
  return r->high_flags & mask ? 1 : 0;
}

int32_t Anim_IsActionTypeOpen(const GAME_ACTOR* actor, int32_t test, const ANIM_ACTION_RECORD* record) {
  const ANIM_ACTION_WORDS* w = AQS::Block(actor);
  if (!w) {
    if (Anim_GetStateCategory(actor) != 0x23) return 0;
    return test == 0 || !AQS::services.MultiAnim_QueryScreen || AQS::services.MultiAnim_QueryScreen(actor) == 0 ? 1 : 0;
  }
  const ANIM_ACTION_RECORD* r = record ? record : w->primary;
  if (!r || (r->low_flags & 0x80001001u) != 0x80000001u) return 0;
  if (test == 0) return 1;
  const ANIM_ACTION_RECORD* named = r->linked;
  if (!named || Anim_ActionRecordHasTimingBits(named)) return 0;
  return named->type == 0 || named->type == 3 || named->type == 6 || named->type == 8 ? 1 : 0;
}

int32_t Anim_ActionIsVariantA(const GAME_ACTOR* actor) {
  const ANIM_ACTION_RECORD* r = AQS::Primary(actor);
  return r && (r->high_flags & AQS::kBit30) && (r->low_flags & 0xC0000u) == 0x40000u ? 1 : 0;
}

int32_t Anim_ActionHasReleaseFlag(const GAME_ACTOR* actor) {
  const ANIM_ACTION_RECORD* r = AQS::Primary(actor);
  return r && (r->high_flags & AQS::kBit30) && ((r->low_flags & (1u << 17)) || (r->high_flags & AQS::kBit30)) ? 1 : 0;
}

int32_t Anim_ActionIsThirdKind(const GAME_ACTOR* actor) {
  const ANIM_ACTION_WORDS* w = AQS::Block(actor);
  return w && w->third && (w->third->low_flags & 0x80001002u) == 0x80000002u ? 1 : 0;
}

int32_t Anim_ActionIsContactVariant(const GAME_ACTOR* actor) {
  const ANIM_ACTION_WORDS* w = AQS::Block(actor);
  if (!w) return 0;
  if (w->contact && (w->contact->high_flags & 0x80000001u)) return 1;
  return w->secondary && (w->secondary->low_flags & 0x302u) == 0x102u ? 1 : 0;
}

int32_t Anim_ActionIsContactAny(const GAME_ACTOR* actor) {
  const ANIM_ACTION_WORDS* w = AQS::Block(actor);
  if (!w) return 0;
  if (w->contact && (w->contact->high_flags & 0x80000001u)) return 1;
  return w->secondary && (w->secondary->low_flags & 0x300u) ? 1 : 0;
}

int32_t Anim_ActionIsSecondaryFinish(const GAME_ACTOR* actor) {
  const ANIM_ACTION_WORDS* w = AQS::Block(actor);
  return w && w->secondary && (w->secondary->low_flags & 0x70332u) == 0x10332u ? 1 : 0;
}

int32_t Anim_ActionHasTimingBits(const GAME_ACTOR* actor) { return Anim_ActionRecordHasTimingBits(AQS::Primary(actor)); }

int32_t Anim_ActionIsSideVariant(const GAME_ACTOR* actor, int32_t side) {
  const ANIM_ACTION_RECORD* r = AQS::Primary(actor);
  if (!r || (r->high_flags & AQS::kBit30)) return 0;
  return (r->low_flags & 0x7000000u) == (side == 4 ? 0x4000000u : 0x2000000u) ? 1 : 0;
}

int32_t Anim_GetActionGrade(const GAME_ACTOR* actor) {
  if (!AQS::Block(actor)) return 0;
  const uint32_t g = AQS::GradeBits(actor);
  if (g & (1u << 13)) return 5;
  if (g & (1u << 12)) return 4;
  if (g & (1u << 11)) return 3;
  if (g & (1u << 10)) return 2;
  return g & (1u << 9) ? 1 : 0;
}

int32_t Anim_GetTimedActionGrade(const GAME_ACTOR* actor) {
  const ANIM_ACTION_WORDS* w = AQS::Block(actor);
  if (!w || !w->primary) return 0;
  if (w->action_kind == 5 && !(w->primary->low_flags & (1u << 17))) {
    const float half = AQS::services.MultiAnim_GetHalfDuration ? AQS::services.MultiAnim_GetHalfDuration(actor) : 0.0f;
    if (half > w->action_time) {
      const uint32_t g = AQS::services.Anim_GetGlobalGradeBits ? AQS::services.Anim_GetGlobalGradeBits() : 0u;
      if (g & 0x200000u) return 5;
      if (g & 0x100000u) return 4;
      if (g & 0x80000u) return 3;
      return g & 0x40000u ? 2 : 0;
    }
  }
  if (w->action_kind != 5 && w->action_kind != 7) return 0;
  const uint32_t g = AQS::GradeBits(actor);
  if (g & (1u << 13)) return 5;
  if (g & (1u << 12)) return 4;
  if (g & 0x800u) return 3;
  return g & 0x400u ? 2 : 0;
}

int32_t Anim_IsUserActionPrompted(const GAME_ACTOR* actor, int32_t flag) {
  if (!AQS::Block(actor) || actor->kind != ACTOR_KIND_PLAYER || !actor->controller) return 0;
  const RULES_STATE* rules = Rules_GetState();
  if (rules && actor->team == rules->offence) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  if (c->user_slot == -1) return 0;
  if ((c->buttons & ((1u << 0) | (1u << 2))) &&
      !(AQS::services.MultiAnim_IsReady && AQS::services.MultiAnim_IsReady(actor)))
    return 0;
  const int32_t v = (AQS::services.Presentation_IsSlotEntryActive &&
                     AQS::services.Presentation_IsSlotEntryActive(c->user_slot, 0)) ||
                            (AQS::services.Presentation_IsSlotEntryPressed &&
                             AQS::services.Presentation_IsSlotEntryPressed(c->user_slot, 0))
                        ? 1
                        : 0;
  if (AQS::services.MultiAnim_IsAssistedDefence && AQS::services.MultiAnim_IsAssistedDefence(c->user_slot)) return v;
  if (!flag || !actor->physics) return 0;
  if (Player_GetDistanceToAttackBasket(actor) > AQS::kPromptBasketRange) return 0;
  const GAME_ACTOR* cover = AQS::services.MultiAnim_GetCoveringTeammate ? AQS::services.MultiAnim_GetCoveringTeammate(actor) : nullptr;
  return cover && cover->physics && Player_GetDistanceTo(actor, cover) <= AQS::kPromptCoverRange ? 1 : 0;
}
