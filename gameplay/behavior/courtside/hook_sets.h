// The hook sets of the court-side kinds: for each kind a constant table of
// operations (actor) that game code runs for every actor of the kind at
// game start, at resets and at certain happenings; slots count from 1 and
// an empty slot (or one outside the set) does nothing. The sideline actors
// (kind 4, the head coaches) have 13 slots, the court-side performers
// (kind 6) 5, the court crew (kind 7) 4, the seated spectators (kind 8) 3
// and the crowd (kind 9) 2. The operations are the court-side behaviours'
// hooks (courtside_behaviors.h); the sideline slots 2 to 7 and 9 (the team
// AI's sideline operations) and the performer slots 3 to 5 are empty.
//
// A trace (Behavior_SetHookTrace) hears every slot run, empty or not.
// Running a sideline slot through Behavior_CallSidelineHook records the
// slot as the actor's last hook slot. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

using BEHAVIOR_HOOK = void (*)(GAME_ACTOR* actor);

struct BEHAVIOR_HOOK_SET {
  int32_t kind;
  int32_t slot_count;
  const BEHAVIOR_HOOK* slots;  // slot 1 first
};

extern const BEHAVIOR_HOOK_SET BEHAVIOR_SIDELINE_HOOKS;   // kind 4
extern const BEHAVIOR_HOOK_SET BEHAVIOR_PERFORMER_HOOKS;  // kind 6
extern const BEHAVIOR_HOOK_SET BEHAVIOR_CREW_HOOKS;       // kind 7
extern const BEHAVIOR_HOOK_SET BEHAVIOR_SPECTATOR_HOOKS;  // kind 8
extern const BEHAVIOR_HOOK_SET BEHAVIOR_CROWD_HOOKS;      // kind 9

void Behavior_RunHookSlot(const BEHAVIOR_HOOK_SET* set, int32_t slot, GAME_ACTOR* actor);
// The slot for every actor of the set's kind, in kind-list order.
void Behavior_RunHookSlotForKind(const BEHAVIOR_HOOK_SET* set, int32_t slot);
// The sideline set's slot for the actor, recorded as its last hook slot;
// nothing for a missing actor.
void Behavior_CallSidelineHook(GAME_ACTOR* actor, int32_t slot);
int32_t Behavior_GetLastHookSlot(const GAME_ACTOR* actor);

// Null: no trace.
void Behavior_SetHookTrace(void (*trace)(int32_t kind, int32_t slot, const GAME_ACTOR* actor));
