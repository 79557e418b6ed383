/*
 * Answers questions about the action an actor is performing and stores the target and mode that
 * action works with. The queries start from the actor's action block, which is null outside the
 * action state; without it they give a neutral answer, except for a few that fall back on other
 * animation state. They then test bit fields of the chosen entry and its set, or the kind and time
 * of the active selection. Grades and the user prompt also draw on a services table, where each
 * null entry has a fallback at its call.
 */
#include "gameplay/anim/action/action_queries.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/state/rules_state.h"

namespace action_queries_local {
constexpr uint32_t kBit30 = 1u << 30;
constexpr float kPromptBasketRange = 853.44f;
constexpr float kPromptCoverRange = 365.76f;

ANIM_ACTION_QUERY_SERVICES services = {};

// The block of an actor in the action state; null otherwise.
LOCOMOTION_BLOCK* Block(const GAME_ACTOR* a) { return MultiAnim_GetActionBlock(a); }
const LOCOMOTION_ENTRY* Primary(const GAME_ACTOR* a) {
  const LOCOMOTION_BLOCK* w = Block(a);
  return w ? w->active.entry : nullptr;
}
// A null service reads as no bits, so both grade queries fall through to 0.
uint32_t GradeBits(const GAME_ACTOR* a) {
  return services.Anim_GetActionGradeBits ? services.Anim_GetActionGradeBits(a) : 0u;
}
}  // namespace action_queries_local
namespace AQS = action_queries_local;

// The table is copied, so the caller's struct need not outlive the call; null puts back the empty
// table.
void Anim_SetActionQueryServices(const ANIM_ACTION_QUERY_SERVICES* services) {
  AQS::services = services ? *services : ANIM_ACTION_QUERY_SERVICES{};
}
const ANIM_ACTION_QUERY_SERVICES& Anim_GetActionQueryServices() { return AQS::services; }

// Three cases: outside the action state a positive carry value decides; in it but with no entry
// chosen, a measured speed of at most 0.2 counts as committed; with an entry, only kinds 0, 3 and
// 8 do.
int32_t Anim_IsActionCommitted(const GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* w = AQS::Block(actor);
  if (!w) return actor && actor->anim_state && actor->anim_state->carry_value > 0.0f ? 1 : 0;
  if (!w->active.entry) return w->measure[2].speed <= 0.2f ? 1 : 0;
  return w->active.kind == 0 || w->active.kind == 3 || w->active.kind == 8 ? 1 : 0;
}

// The result tells that an action block exists, not that the target was stored: a frozen target is
// left untouched and still answers 1. A null point stores (0, 0, 0, 1).
int32_t Anim_WriteActionTarget(GAME_ACTOR* actor, const float point[4], int32_t value, int32_t argument) {
  LOCOMOTION_BLOCK* w = AQS::Block(actor);
  if (!w) return 0;
  if (w->active.flags & ANIM_ACTION_TARGET_FROZEN) return 1;
  w->glide[0] = point ? point[0] : 0.0f;
  w->glide[1] = point ? point[1] : 0.0f;
  w->glide[2] = point ? point[2] : 0.0f;
  w->glide[3] = 1.0f;
  w->target_value = value;
  w->target_argument = argument;
  w->active.flags |= ANIM_ACTION_TARGET_WRITTEN;
  return 1;
}

int32_t Anim_SetActionTarget(GAME_ACTOR* actor, const float point[4], int32_t value, int32_t argument) {
  LOCOMOTION_BLOCK* w = AQS::Block(actor);
  if (!w) return 0;
  if (w->active.flags & ANIM_ACTION_TARGET_FROZEN) return 1;
  const int32_t committed = Anim_IsActionCommitted(actor);
  // Cleared before the write, which sets it again. For a committed action nothing is written, so
  // the old glide words stay but no longer count as written.
  w->active.flags &= ~ANIM_ACTION_TARGET_WRITTEN;
  if (!committed) Anim_WriteActionTarget(actor, point, value, argument);
  return 1;
}

int32_t Anim_IsActionTargetFrozen(const GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* w = AQS::Block(actor);
  return w && (w->active.flags & ANIM_ACTION_TARGET_FROZEN) ? 1 : 0;
}

void Anim_SetActionMode(GAME_ACTOR* actor, int32_t mode) {
  LOCOMOTION_BLOCK* w = AQS::Block(actor);
  if (!w) return;
  // Only the low two bits of mode are kept, so 5 is stored as 1; the other flags survive.
  w->active.flags = (w->active.flags & ~(3u << ANIM_ACTION_MODE_SHIFT)) |
                    ((static_cast<uint32_t>(mode) & 3u) << ANIM_ACTION_MODE_SHIFT);
}

float Anim_GetActionTimeOfKind(const GAME_ACTOR* actor, int32_t kind) {
  const LOCOMOTION_BLOCK* w = AQS::Block(actor);
  return w && w->active.kind == kind ? w->active.time : -1.0f;
}

int32_t Anim_ActionKindInMask(const GAME_ACTOR* actor, uint32_t mask_low, uint32_t mask_high) {
  const LOCOMOTION_BLOCK* w = AQS::Block(actor);
  // Keeps the shift below within 64 bits. Kind 35, for example, tests bit 3 of mask_high.
  if (!w || w->active.kind < 0 || w->active.kind > 63) return 0;
  const uint64_t mask = (static_cast<uint64_t>(mask_high) << 32) | mask_low;
  return (mask >> w->active.kind) & 1u ? 1 : 0;
}

int32_t Anim_ActionRecordHasTimingBits(const LOCOMOTION_ENTRY* r) {
  if (!r) return 0;
  // The wider mask contains bit 30 itself, so an entry with that bit answers 1 whatever bits 12 to
  // 23 hold; other entries need one of those.
  const uint32_t mask = (r->flags_b & AQS::kBit30) ? 0x40FFF000u : 0x00FFF000u;
  return r->flags_b & mask ? 1 : 0;
}

// Test 0 asks only about the type; any other test also asks whether the action is still at an open
// stage. The record replaces the active selection only when the actor has a block.
int32_t Anim_IsActionTypeOpen(const GAME_ACTOR* actor, int32_t test, const LOCOMOTION_SELECTION* record) {
  const LOCOMOTION_BLOCK* w = AQS::Block(actor);
  if (!w) {
    if (Anim_GetStateCategory(actor) != 0x23) return 0;
    return test == 0 || !AQS::services.MultiAnim_QueryScreen || AQS::services.MultiAnim_QueryScreen(actor) == 0 ? 1 : 0;
  }
  const LOCOMOTION_SELECTION* r = record ? record : &w->active;
  // Bits 31 and 0 must be set and bit 12 clear: 0x80000011 passes, 0x80001001 does not.
  if (!r->set || (r->set->mask_low & 0x80001001u) != 0x80000001u) return 0;
  if (test == 0) return 1;
  if (!r->entry || Anim_ActionRecordHasTimingBits(r->entry)) return 0;
  return r->kind == 0 || r->kind == 3 || r->kind == 6 || r->kind == 8 ? 1 : 0;
}

int32_t Anim_IsScreenSpent(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  // Parameter word 19 is read only after the category check, as the parameters' layout depends on
  // the state. The word is returned as it is, not reduced to 0 or 1.
  if (Anim_GetStateCategory(actor) == 0x23) return Anim_StateParams<int32_t>(actor->anim_state)[19];
  // Spent means the type still matches but the stricter test 1 fails.
  return Anim_IsActionTypeOpen(actor, 0, nullptr) && !Anim_IsActionTypeOpen(actor, 1, nullptr) ? 1 : 0;
}

int32_t Anim_ActionIsVariantA(const GAME_ACTOR* actor) {
  const LOCOMOTION_ENTRY* r = AQS::Primary(actor);
  return r && (r->flags_b & AQS::kBit30) && (r->flags_a & 0xC0000u) == 0x40000u ? 1 : 0;
}

int32_t Anim_ActionHasReleaseFlag(const GAME_ACTOR* actor) {
  const LOCOMOTION_ENTRY* r = AQS::Primary(actor);
  return r && (r->flags_b & AQS::kBit30) && ((r->flags_a & (1u << 17)) || (r->flags_b & AQS::kBit30)) ? 1 : 0;
}

// Looks at the settled selection, not the active one, so the answer can differ from the active
// action's.
int32_t Anim_ActionIsThirdKind(const GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* w = AQS::Block(actor);
  return w && w->settled.set && (w->settled.set->mask_low & 0x80001002u) == 0x80000002u ? 1 : 0;
}

// The overlay is asked first and is enough by itself; otherwise the active set needs bits 8 and 1
// with bit 9 clear.
int32_t Anim_ActionIsContactVariant(const GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* w = AQS::Block(actor);
  if (!w) return 0;
  if (w->overlay && (w->overlay->flags_b & 0x80000001u)) return 1;
  return w->active.set && (w->active.set->mask_low & 0x302u) == 0x102u ? 1 : 0;
}

int32_t Anim_ActionIsContactAny(const GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* w = AQS::Block(actor);
  if (!w) return 0;
  if (w->overlay && (w->overlay->flags_b & 0x80000001u)) return 1;
  return w->active.set && (w->active.set->mask_low & 0x300u) ? 1 : 0;
}

int32_t Anim_ActionIsSecondaryFinish(const GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* w = AQS::Block(actor);
  return w && w->active.set && (w->active.set->mask_low & 0x70332u) == 0x10332u ? 1 : 0;
}

int32_t Anim_ActionHasTimingBits(const GAME_ACTOR* actor) { return Anim_ActionRecordHasTimingBits(AQS::Primary(actor)); }

int32_t Anim_ActionIsSideVariant(const GAME_ACTOR* actor, int32_t side) {
  const LOCOMOTION_ENTRY* r = AQS::Primary(actor);
  if (!r || (r->flags_b & AQS::kBit30)) return 0;
  // Exactly one of bits 24 to 26 may be set: bit 26 for side 4, bit 25 for any other side.
  return (r->flags_a & 0x7000000u) == (side == 4 ? 0x4000000u : 0x2000000u) ? 1 : 0;
}

// Bits 9 to 13 stand for grades 1 to 5 and the highest wins: 0xC00 has bits 10 and 11 and gives 3.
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
  const LOCOMOTION_BLOCK* w = AQS::Block(actor);
  if (!w || !w->active.entry) return 0;
  if (w->active.kind == 5 && !(w->active.entry->flags_a & (1u << 17))) {
    const float half = AQS::services.MultiAnim_GetHalfDuration ? AQS::services.MultiAnim_GetHalfDuration(actor) : 0.0f;
    // Before the half duration the global bits alone decide, and 0 is returned without trying the
    // actor's own. Without the service half is 0, so a time of 0 or more goes on to the actor's
    // bits.
    if (half > w->active.time) {
      const uint32_t g = AQS::services.Anim_GetGlobalGradeBits ? AQS::services.Anim_GetGlobalGradeBits() : 0u;
      if (g & 0x200000u) return 5;
      if (g & 0x100000u) return 4;
      if (g & 0x80000u) return 3;
      return g & 0x40000u ? 2 : 0;
    }
  }
  if (w->active.kind != 5 && w->active.kind != 7) return 0;
  const uint32_t g = AQS::GradeBits(actor);
  if (g & (1u << 13)) return 5;
  if (g & (1u << 12)) return 4;
  if (g & 0x800u) return 3;
  // Unlike the untimed grade, bit 9 is not looked at, so grade 1 never comes out here.
  return g & 0x400u ? 2 : 0;
}

int32_t Anim_IsUserActionPrompted(const GAME_ACTOR* actor, int32_t flag) {
  if (!AQS::Block(actor) || actor->kind != ACTOR_KIND_PLAYER || !actor->controller) return 0;
  const RULES_STATE* rules = Rules_GetState();
  if (rules && actor->team == rules->offence) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  if (c->user_slot == -1) return 0;
  // With button bit 0 or 2 down, the prompt needs the ready service to agree; a null service
  // refuses.
  if ((c->buttons & ((1u << 0) | (1u << 2))) &&
      !(AQS::services.MultiAnim_IsReady && AQS::services.MultiAnim_IsReady(actor)))
    return 0;
  const int32_t v = (AQS::services.Presentation_IsSlotEntryActive &&
                     AQS::services.Presentation_IsSlotEntryActive(c->user_slot, 0)) ||
                            (AQS::services.Presentation_IsSlotEntryPressed &&
                             AQS::services.Presentation_IsSlotEntryPressed(c->user_slot, 0))
                        ? 1
                        : 0;
  // For an assisted user the input alone decides. For others the input is ignored, and the flag,
  // the distance to the basket and a covering teammate in range decide.
  if (AQS::services.MultiAnim_IsAssistedDefence && AQS::services.MultiAnim_IsAssistedDefence(c->user_slot)) return v;
  if (!flag || !actor->physics) return 0;
  if (Player_GetDistanceToAttackBasket(actor) > AQS::kPromptBasketRange) return 0;
  const GAME_ACTOR* cover = AQS::services.MultiAnim_GetCoveringTeammate ? AQS::services.MultiAnim_GetCoveringTeammate(actor) : nullptr;
  return cover && cover->physics && Player_GetDistanceTo(actor, cover) <= AQS::kPromptCoverRange ? 1 : 0;
}
