/*
 * Turns a slot number into a call through one constant table per actor kind. Behavior_RunHookSlot
 * does the bounds check and the call; the per-kind runner loops over the actor list into it, and
 * the sideline caller adds the record of the slot. The trace pointer is shared by all sets.
 */
#include "gameplay/behavior/courtside/hook_sets.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/courtside/courtside_behaviors.h"

namespace hook_sets_local {

// Sideline slots 2 to 7 and 9 are the team AI's sideline operations, not
// written yet.
constexpr BEHAVIOR_HOOK kSideline[13] = {
    &Behavior_PushSidelineIdle,      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    &Behavior_SidelineGoToReferee,   nullptr, &Behavior_SidelineFaceBaseline, &Behavior_SidelineFaceEndA,
    &Behavior_SidelineFaceEndB,      &Behavior_SidelineReturnToSpot};
constexpr BEHAVIOR_HOOK kPerformer[5] = {&Behavior_PerformerStart, &Behavior_PerformerTakePlace, nullptr, nullptr,
                                         nullptr};
constexpr BEHAVIOR_HOOK kCrew[4] = {&Behavior_CrewStart, &Behavior_CrewClearFloor, &Behavior_CrewAfterBasket,
                                    &Behavior_CrewStartNearMarker};
constexpr BEHAVIOR_HOOK kSpectator[3] = {&Behavior_SpectatorStart, &Behavior_SpectatorCheer,
                                         &Behavior_SpectatorRushCourt};
constexpr BEHAVIOR_HOOK kCrowd[2] = {&Behavior_CrowdStart, &Behavior_CrowdStir};

void (*trace)(int32_t kind, int32_t slot, const GAME_ACTOR* actor) = nullptr;

}  // namespace hook_sets_local

namespace hsl = hook_sets_local;

// The count is the only bound the slot check has, so it must change together with the table's
// size.
const BEHAVIOR_HOOK_SET BEHAVIOR_SIDELINE_HOOKS = {ACTOR_KIND_COACH, 13, hsl::kSideline};
const BEHAVIOR_HOOK_SET BEHAVIOR_PERFORMER_HOOKS = {ACTOR_KIND_CHEERLEADER, 5, hsl::kPerformer};
const BEHAVIOR_HOOK_SET BEHAVIOR_CREW_HOOKS = {ACTOR_KIND_MASCOT, 4, hsl::kCrew};
const BEHAVIOR_HOOK_SET BEHAVIOR_SPECTATOR_HOOKS = {ACTOR_KIND_CAMERA_OPERATOR, 3, hsl::kSpectator};
const BEHAVIOR_HOOK_SET BEHAVIOR_CROWD_HOOKS = {ACTOR_KIND_MOP_BOY, 2, hsl::kCrowd};

void Behavior_RunHookSlot(const BEHAVIOR_HOOK_SET* set, int32_t slot, GAME_ACTOR* actor) {
  if (!set || !actor) return;
  // The trace runs before the range check, so it also hears slots outside the set, such as 0 or 14
  // here for the 13 sideline slots.
  if (hsl::trace) hsl::trace(set->kind, slot, actor);
  if (slot < 1 || slot > set->slot_count) return;
  // Slots count from 1 and the table from 0: sideline slot 8 reads index 7,
  // Behavior_SidelineGoToReferee, while slot 9 reads a null entry and does nothing.
  if (BEHAVIOR_HOOK hook = set->slots[slot - 1]) hook(actor);
}

void Behavior_RunHookSlotForKind(const BEHAVIOR_HOOK_SET* set, int32_t slot) {
  if (!set) return;
  // The next actor is read after the hook returns, so a hook must leave its actor linked in the
  // kind list.
  for (GAME_ACTOR* a = Actor_GetKindHead(set->kind); a; a = Actor_GetNextOfKind(a)) Behavior_RunHookSlot(set, slot, a);
}

void Behavior_CallSidelineHook(GAME_ACTOR* actor, int32_t slot) {
  if (!actor) return;
  Behavior_RunHookSlot(&BEHAVIOR_SIDELINE_HOOKS, slot, actor);
  // Written after the hook has run, so that the hook still sees the previous slot;
  // Behavior_SidelineReturnToSpot depends on this to ignore a repeated 13. Empty and out-of-range
  // slots are recorded too.
  if (COACH_ACTOR* c = Actor_AsCoach(actor)) c->last_hook_slot = slot;
}

int32_t Behavior_GetLastHookSlot(const GAME_ACTOR* actor) {
  const COACH_ACTOR* c = actor ? Actor_AsCoach(const_cast<GAME_ACTOR*>(actor)) : nullptr;
  // 0 is never a valid slot, so it can stand for an actor that is not a coach.
  return c ? c->last_hook_slot : 0;
}

void Behavior_SetHookTrace(void (*trace)(int32_t, int32_t, const GAME_ACTOR*)) { hsl::trace = trace; }
