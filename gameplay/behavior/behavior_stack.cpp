/*
 * Keeps a stack of behaviour entries for each actor, using records from one static pool.
 * Behavior_AttachStacks must run before anything can be pushed; an actor without a record is
 * treated as having an empty stack. Pushes fill an entry, Behavior_RunStack calls the top row's
 * update and obeys its return code, and pops run the row's exit before clearing the slot. Entry
 * pointers refer to slots in the array, so they are good only until the stack next changes.
 */
#include "gameplay/behavior/behavior_stack.h"

#include <cstring>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"

namespace behavior_stack_local {

BEHAVIOR_STACK stacks[BEHAVIOR_STACK_POOL];

// The null check on actor can be left out because Behavior_RunStack finds no entry for a null
// actor. Returning 0 keeps the stick at zero on every run until something pops the row.
int32_t UpdateHoldStill(GAME_ACTOR* actor, void*) {
  if (actor->controller) actor->controller->stick_magnitude = 0.0f;
  switch (actor->kind) {
    case ACTOR_KIND_PLAYER:
    case ACTOR_KIND_BENCH:
    case ACTOR_KIND_COACH:
    case ACTOR_KIND_SECOND_COACH:
    case ACTOR_KIND_GAME_TYPE_B:
      if (actor->physics) actor->physics->hold_value = BEHAVIOR_HOLD_VALUE;
      break;
    default:
      break;
  }
  return 0;
}
int32_t Stay(GAME_ACTOR*, void*) { return 0; }

BEHAVIOR_STACK* StackOf(GAME_ACTOR* actor) { return actor ? actor->behavior_stack : nullptr; }

void ExitEntry(GAME_ACTOR* actor, BEHAVIOR_ENTRY* e) {
  if (e->row && e->row->exit) e->row->exit(actor, e->params);
  *e = BEHAVIOR_ENTRY{};
}

}  // namespace behavior_stack_local

namespace BSL = behavior_stack_local;

const BEHAVIOR_DESC Behavior_HoldStill = {BSL::UpdateHoldStill, nullptr, 0, &Behavior_HoldStill};
const BEHAVIOR_DESC Behavior_ControlLock = {BSL::Stay, nullptr, BEHAVIOR_ROW_NO_INTERRUPT, &Behavior_ControlLock};
const BEHAVIOR_DESC Behavior_Committed = {BSL::Stay, nullptr, BEHAVIOR_ROW_NO_INTERRUPT, &Behavior_Committed};

void Behavior_InitStack(BEHAVIOR_STACK* stack) {
  if (!stack) return;
  // Entries are wiped without calling their exits, so a row that must undo something has to be
  // popped before this.
  std::memset(static_cast<void*>(stack), 0, sizeof(*stack));
  stack->flags = 3;
}

int32_t Behavior_AttachStacks(int32_t first) {
  int32_t n = first < 0 ? 0 : first;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (n >= BEHAVIOR_STACK_POOL) {
      // Actors beyond the pool get null instead of keeping an old pointer. The return value is the
      // next unused index: first = 5 with three actors uses records 5 to 7 and returns 8.
      a->behavior_stack = nullptr;
      continue;
    }
    a->behavior_stack = &BSL::stacks[n++];
    Behavior_InitStack(a->behavior_stack);
  }
  return n;
}

BEHAVIOR_STACK* Behavior_GetStackRecord(int32_t n) {
  return n >= 0 && n < BEHAVIOR_STACK_POOL ? &BSL::stacks[n] : nullptr;
}

BEHAVIOR_ENTRY* Behavior_GetTop(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  return s && s->count > 0 ? &s->entries[s->count - 1] : nullptr;
}

BEHAVIOR_ENTRY* Behavior_Push(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s || !row) return nullptr;
  BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  // Popping comes before the capacity test, so a full stack with a replaceable top goes from 15 to
  // 14 and still accepts the new row.
  if (top && top->row && (top->row->flags & BEHAVIOR_ROW_REPLACEABLE)) Behavior_PopOne(actor);
  if (s->count >= BEHAVIOR_STACK_ENTRIES) return nullptr;
  BEHAVIOR_ENTRY* e = &s->entries[s->count++];
  *e = BEHAVIOR_ENTRY{};
  e->row = row;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushUnderPinned(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s || !row) return nullptr;
  if (!(s->flags & BEHAVIOR_STACK_PINNED) || s->count == 0) return Behavior_Push(actor, row);
  if (s->count >= BEHAVIOR_STACK_ENTRIES) return nullptr;
  // The pinned entry moves up one place; the new one goes under it.
  s->entries[s->count] = s->entries[s->count - 1];
  // With three entries, the pinned one moves from index 2 to 3 and the new one takes index 2. A
  // pointer to the pinned entry taken earlier now refers to the new one.
  BEHAVIOR_ENTRY* e = &s->entries[s->count - 1];
  ++s->count;
  *e = BEHAVIOR_ENTRY{};
  e->row = row;
  return e;
}

void Behavior_PopOne(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s || s->count <= 0) return;
  // The count drops before the exit runs, so an exit must not push onto this stack: the push would
  // take the same slot, which is cleared afterwards.
  BSL::ExitEntry(actor, &s->entries[--s->count]);
  // The pin belongs to the top entry only, so it must not pass to the one beneath.
  s->flags &= ~BEHAVIOR_STACK_PINNED;
}

void Behavior_PopToLevel(GAME_ACTOR* actor, int32_t level) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s) return;
  if (level < 0) level = 0;
  while (s->count > level) Behavior_PopOne(actor);
}

void Behavior_ClearStack(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s || s->count == 0) return;
  const bool pinned = (s->flags & BEHAVIOR_STACK_PINNED) != 0;
  // Copied before the pops because they clear the slot. The pinned row's exit still runs, and the
  // pin bit has to be set again since Behavior_PopOne removes it.
  const BEHAVIOR_ENTRY kept = s->entries[s->count - 1];
  Behavior_PopToLevel(actor, 0);
  if (!pinned || !kept.row) return;
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, kept.row);
  if (!e) return;
  *e = kept;
  s->flags |= BEHAVIOR_STACK_PINNED;
}

void Behavior_RunStack(GAME_ACTOR* actor) {
  // Each run either stays or pops, so the loop ends within the stack's depth.
  for (int32_t guard = 0; guard <= BEHAVIOR_STACK_ENTRIES; ++guard) {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
    if (!top || !top->row || !top->row->update) return;
    const int32_t code = top->row->update(actor, top->params) & 3;
    // This pops whatever is on top now, so an update that pushed a row should return 2; with 1 or
    // 3 it would remove the new row instead of itself.
    if (code & 1) Behavior_PopOne(actor);
    if (!(code & 2)) return;
  }
}

BEHAVIOR_ENTRY* Behavior_FindRow(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s || !row) return nullptr;
  // Rows are matched by address, so each row must exist as a single object.
  for (int32_t i = s->count - 1; i >= 0; --i)
    if (s->entries[i].row == row) return &s->entries[i];
  return nullptr;
}

int32_t Behavior_HasControlLockRow(GAME_ACTOR* actor) { return Behavior_FindRow(actor, &Behavior_ControlLock) ? 1 : 0; }
int32_t Behavior_HasCommittedRow(GAME_ACTOR* actor) { return Behavior_FindRow(actor, &Behavior_Committed) ? 1 : 0; }

int32_t Behavior_TopAllowsInterrupt(GAME_ACTOR* actor) {
  // Only the top counts here, whereas the control-lock and committed queries above search the
  // whole stack.
  BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  return top && top->row && (top->row->flags & BEHAVIOR_ROW_NO_INTERRUPT) ? 0 : 1;
}
