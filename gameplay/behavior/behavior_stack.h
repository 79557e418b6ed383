// Each actor's behaviour stack: up to 15 entries, each a constant behaviour
// row and a 272-byte parameter block that the row's code reads through a
// typed view (Behavior_GetParams). A row's update returns 0 to stay, 1 to
// be popped, 2 to run the new top again after a push, 3 to be popped and
// run the new top again. A pinned top entry (flag bit 5) stays on top of
// pushes made under it. Stacks come from a static pool, attached in
// all-actor list order at game start.
//
// The rows named here are the ones the actor core looks for; each stays on
// the stack until something pops it. Pushing onto a full stack pushes
// nothing (null); pops below the bottom do nothing. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t BEHAVIOR_STACK_ENTRIES = 15;
constexpr int32_t BEHAVIOR_PARAM_BYTES = 272;
constexpr int32_t BEHAVIOR_STACK_POOL = 107;
// Row flags: bit 0 no reactions while pushed, bit 3 replaced by the next
// push, bit 4 keeps the player out of team-AI choices, bit 6 no interruption.
constexpr uint32_t BEHAVIOR_ROW_NO_REACTIONS = 1u << 0;
constexpr uint32_t BEHAVIOR_ROW_REPLACEABLE = 1u << 3;
constexpr uint32_t BEHAVIOR_ROW_BUSY = 1u << 4;
constexpr uint32_t BEHAVIOR_ROW_NO_INTERRUPT = 1u << 6;
constexpr uint32_t BEHAVIOR_STACK_PINNED = 1u << 5;
constexpr float BEHAVIOR_HOLD_VALUE = 109.728f;

struct BEHAVIOR_DESC {
  int32_t (*update)(GAME_ACTOR* actor, void* params);  // 0..3
  void (*exit)(GAME_ACTOR* actor, void* params);       // may be null
  uint32_t flags;
  const BEHAVIOR_DESC* self;
};

struct BEHAVIOR_ENTRY {
  const BEHAVIOR_DESC* row;
  int32_t words[3];
  alignas(16) unsigned char params[BEHAVIOR_PARAM_BYTES];
};

struct BEHAVIOR_STACK {
  BEHAVIOR_ENTRY entries[BEHAVIOR_STACK_ENTRIES];
  int32_t count;
  uint32_t flags;  // 3 initially; bit 5 pinned top
  void* saved_controller;
  float hold_value;
  GAME_ACTOR* guard_target;
  float ball_time;
  float decision_time;  // not before this game time does the player decide again with the ball
  // moments: game times of the player's last group moment and last point moment.
  float last_moment_time;
  float last_point_moment_time;
};

// The parameter block of an entry as a typed view.
template <typename T>
T* Behavior_GetParams(BEHAVIOR_ENTRY* entry) {
  static_assert(sizeof(T) <= BEHAVIOR_PARAM_BYTES, "a behaviour's parameters fit its block");
  static_assert(alignof(T) <= 16, "the block is 16-byte aligned");
  return entry ? reinterpret_cast<T*>(entry->params) : nullptr;
}

// The named rows.
extern const BEHAVIOR_DESC Behavior_HoldStill;    // stick released, the hold value for kinds 1, 2, 4, 5, 12
extern const BEHAVIOR_DESC Behavior_ControlLock;  // keeps users from taking the actor
extern const BEHAVIOR_DESC Behavior_Committed;

void Behavior_InitStack(BEHAVIOR_STACK* stack);
int32_t Behavior_AttachStacks(int32_t first);
BEHAVIOR_STACK* Behavior_GetStackRecord(int32_t n);

// The new entry (its block cleared), null for a full stack, a null actor or
// row. A replaceable top entry is popped first.
BEHAVIOR_ENTRY* Behavior_Push(GAME_ACTOR* actor, const BEHAVIOR_DESC* row);
BEHAVIOR_ENTRY* Behavior_PushUnderPinned(GAME_ACTOR* actor, const BEHAVIOR_DESC* row);
void Behavior_PopOne(GAME_ACTOR* actor);
// Pops entries above the level, running each exit.
void Behavior_PopToLevel(GAME_ACTOR* actor, int32_t level);
// Pops every entry; a pinned top entry is pushed again with its parameters.
void Behavior_ClearStack(GAME_ACTOR* actor);
// Runs the top entry's update and follows its code.
void Behavior_RunStack(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_GetTop(GAME_ACTOR* actor);
// The topmost entry of that row, searched from the top; null none.
BEHAVIOR_ENTRY* Behavior_FindRow(GAME_ACTOR* actor, const BEHAVIOR_DESC* row);
int32_t Behavior_HasControlLockRow(GAME_ACTOR* actor);
int32_t Behavior_HasCommittedRow(GAME_ACTOR* actor);
// 0 when the top entry's row has flag bit 6; 1 otherwise and without a stack.
int32_t Behavior_TopAllowsInterrupt(GAME_ACTOR* actor);
