// Each driven actor's behaviour stack: up to 15 entries, each a constant
// behaviour row and a 272-byte parameter block that the row's code reads
// through a typed view (Behavior_GetParams). Once per frame the top entry's
// update drives the actor by writing its controller's control state as a
// user's input would; its result's bit 0 pops the top entry, bit 1 runs the
// (new) top again in the same frame, at most 11 runs a frame. The six
// control words are saved at the end of each run, and the controller passes
// restore them before the next, so a behaviour's stick and buttons last from
// frame to frame while a requested move lasts one frame.
//
// Flag bit 5 pins the top entry: it stays on top of pushes made under it and
// of a clear, and no stack operation sets or clears the bit (the code that
// pins does), so after a pinned top pops itself the entry below counts as
// pinned until that code clears it. A push that finds 15 entries enters
// nothing: the caller gets the shared scratch entry, which never runs; a
// push under a pinned top onto a full stack is dropped the same way and the
// pinned entry stays. A replaceable row pushed under a pinned top stays when
// the pinned entry goes back on top of it.
//
// Parameter words are 32-bit words numbered from 0: an actor is held as its
// handle (Behavior_ActorWord, 0 none), a ball as its number + 1, a routine or
// record as an index into a constant table. Stacks come from a pool of 107,
// zeroed and handed out at game start (players, then the bench, then the
// other actors). Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/players/order/behavior_stack_types.h"

struct ACTOR_CONTROLLER;
struct GAME_ACTOR;
struct GAME_BALL;
struct PLAYERDATA;

// The parameter block of an entry as a typed view.
template <typename T>
T* Behavior_GetParams(BEHAVIOR_ENTRY* entry) {
  static_assert(sizeof(T) <= BEHAVIOR_PARAM_BYTES, "a behaviour's parameters fit its block");
  static_assert(alignof(T) <= 16, "the block is 16-byte aligned");
  return entry ? reinterpret_cast<T*>(entry->params) : nullptr;
}
// The entry's block (null for a null entry), and word n of a block as an
// integer or a float (0 outside the block or without one).
inline void* Behavior_EntryParams(BEHAVIOR_ENTRY* entry) { return entry ? entry->params : nullptr; }
inline const void* Behavior_EntryParams(const BEHAVIOR_ENTRY* entry) { return entry ? entry->params : nullptr; }
int32_t Behavior_GetWord(const void* params, int32_t word);
float Behavior_GetWordFloat(const void* params, int32_t word);
void Behavior_SetWord(void* params, int32_t word, int32_t value);
void Behavior_SetWordFloat(void* params, int32_t word, float value);

// Parameter words that name an actor, a ball or an in-match player: the
// actor's handle, the ball's number + 1, the player's place in the match's
// rows (1.. at home, 0x101.. away); 0 none.
uint32_t Behavior_ActorWord(const GAME_ACTOR* actor);
GAME_ACTOR* Behavior_WordActor(uint32_t word);  // null for 0 or an unknown handle
int32_t Behavior_BallWord(const GAME_BALL* ball);
GAME_BALL* Behavior_WordBall(int32_t word);
uint32_t Behavior_PlayerWord(const PLAYERDATA* player);
PLAYERDATA* Behavior_WordPlayer(uint32_t word);

// Such words in a view, read and written like the reference they stand for.
struct BEHAVIOR_ACTOR_REF {
  uint32_t word;
  BEHAVIOR_ACTOR_REF& operator=(const GAME_ACTOR* actor) {
    word = Behavior_ActorWord(actor);
    return *this;
  }
  operator GAME_ACTOR*() const { return Behavior_WordActor(word); }  // NOLINT: reads like the pointer
  GAME_ACTOR* operator->() const { return Behavior_WordActor(word); }
};
struct BEHAVIOR_BALL_REF {
  int32_t word;
  BEHAVIOR_BALL_REF& operator=(const GAME_BALL* ball) {
    word = Behavior_BallWord(ball);
    return *this;
  }
  operator GAME_BALL*() const { return Behavior_WordBall(word); }  // NOLINT: reads like the pointer
  GAME_BALL* operator->() const { return Behavior_WordBall(word); }
};
struct BEHAVIOR_PLAYER_REF {
  uint32_t word;
  BEHAVIOR_PLAYER_REF& operator=(const PLAYERDATA* player) {
    word = Behavior_PlayerWord(player);
    return *this;
  }
  operator PLAYERDATA*() const { return Behavior_WordPlayer(word); }  // NOLINT: reads like the pointer
};
static_assert(sizeof(BEHAVIOR_ACTOR_REF) == 4 && sizeof(BEHAVIOR_BALL_REF) == 4 && sizeof(BEHAVIOR_PLAYER_REF) == 4,
              "one word each");

// Game start: zeroes the pool; then each returns the next free pool index.
void Behavior_ClearStackPool();
int32_t Behavior_AttachStacks(int32_t first);  // the on-court players, flags 3
int32_t Behavior_AttachBenchStacks(int32_t first);  // the bench, flags 1
int32_t Behavior_AttachOtherStacks(int32_t first);  // every other actor, flags 0
BEHAVIOR_STACK* Behavior_GetStackRecord(int32_t n);  // null outside the pool
// The scratch entry that pushes onto a full stack receive.
const BEHAVIOR_ENTRY* Behavior_GetScratchEntry();

// The new entry (its block zeroed), the scratch entry for a full stack, null
// for a null actor or row or an actor without a stack.
BEHAVIOR_ENTRY* Behavior_Push(GAME_ACTOR* actor, const BEHAVIOR_DESC* row);
BEHAVIOR_ENTRY* Behavior_PushUnderPinned(GAME_ACTOR* actor, const BEHAVIOR_DESC* row);
// Pops the top entry unless the stack is empty or its top is pinned.
void Behavior_PopOne(GAME_ACTOR* actor);
// Pops entries while the count is above the level, running each exit.
void Behavior_PopToLevel(GAME_ACTOR* actor, int32_t level);
// Pops every entry; a pinned top entry is pushed again with its parameters.
void Behavior_ClearStack(GAME_ACTOR* actor);
// The per-frame run: the top's updates, the move limit, the save.
void Behavior_RunStack(GAME_ACTOR* actor);
// The control words of the controller into the stack's saved state and
// back (the back copy keeps nothing of the live words).
void Behavior_SaveControl(GAME_ACTOR* actor);
void Behavior_RestoreControl(GAME_ACTOR* actor);

// The actor's top entry; null without a stack or entries.
BEHAVIOR_ENTRY* Behavior_GetTop(GAME_ACTOR* actor);
// The topmost entry of that row; null without a stack or a match.
BEHAVIOR_ENTRY* Behavior_FindEntry(GAME_ACTOR* actor, const BEHAVIOR_DESC* row);
// 1 when the actor's top entry has that row.
int32_t Behavior_IsTopRow(GAME_ACTOR* actor, const BEHAVIOR_DESC* row);
void Behavior_SetStackFlag0(GAME_ACTOR* actor, int32_t on);
GAME_ACTOR* Behavior_GetMatchupActor(const GAME_ACTOR* actor);

// Writing a requested move: the move stored and the controller's
// move-changed hook called with it when set (nothing for a null controller).
void Behavior_WriteRequestedMove(ACTOR_CONTROLLER* controller, int32_t move);
// User slot -1 (with any assist flag for the second).
int32_t Behavior_IsComputerOrAssisted(const GAME_ACTOR* actor);
int32_t Behavior_IsComputerControlled(const GAME_ACTOR* actor);

// Rows of the actor core that stay on a stack until popped.
extern const BEHAVIOR_DESC Behavior_ControlLock;  // keeps users from taking the actor
extern const BEHAVIOR_DESC Behavior_Committed;
int32_t Behavior_HasControlLockRow(GAME_ACTOR* actor);
int32_t Behavior_HasCommittedRow(GAME_ACTOR* actor);
