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

#include "gameplay/players/court/small_queries.h"

struct ACTOR_CONTROLLER;
struct GAME_ACTOR;
struct GAME_BALL;
struct PLAYERDATA;

constexpr int32_t BEHAVIOR_STACK_ENTRIES = 15;
constexpr int32_t BEHAVIOR_PARAM_BYTES = 272;
constexpr int32_t BEHAVIOR_PARAM_WORDS = BEHAVIOR_PARAM_BYTES / 4;
constexpr int32_t BEHAVIOR_STACK_POOL = 107;
constexpr int32_t BEHAVIOR_MAX_RUNS = 11;
constexpr int32_t BEHAVIOR_MOVE_LIMIT = 168;  // requested moves at or above it are cleared after the run
// Row flags: bit 0 no reactions while pushed, bit 1 read on the top (the
// defence behaviours carry it), bit 3 replaced by the next push, bit 4
// keeps the player out of team-AI choices, bit 6 read when the top lacks it.
constexpr uint32_t BEHAVIOR_ROW_NO_REACTIONS = 1u << 0;
constexpr uint32_t BEHAVIOR_ROW_DEFENCE = 1u << 1;
constexpr uint32_t BEHAVIOR_ROW_REPLACEABLE = 1u << 3;
constexpr uint32_t BEHAVIOR_ROW_BUSY = 1u << 4;
constexpr uint32_t BEHAVIOR_ROW_NO_INTERRUPT = 1u << 6;
// Stack flags: 3 for an on-court player, 1 for a bench player, 0 for the
// others at attach; bit 0 the AI mark (automatic ball gathering for a human),
// bit 5 the pinned top.
constexpr uint32_t BEHAVIOR_STACK_FLAG0 = 1u << 0;
constexpr uint32_t BEHAVIOR_STACK_PINNED = 1u << 5;
constexpr uint32_t BEHAVIOR_STACK_FLAGS_PLAYER = 3;
constexpr uint32_t BEHAVIOR_STACK_FLAGS_BENCH = 1;
// Control bits the stack operations touch.
constexpr uint32_t BEHAVIOR_PUSH_CLEARED_BUTTONS = 0x0Au;  // bits 1 and 3, at every push and pop
constexpr uint32_t BEHAVIOR_RELEASED_BUTTONS = 0x37u;      // bits 0, 1, 2, 4, 5
constexpr float BEHAVIOR_HOLD_VALUE = 109.728f;

// A result: 0 stay, 1 pop, 3 pop and run the new top; other bits ignored.
constexpr int32_t BEHAVIOR_STAY = 0;
constexpr int32_t BEHAVIOR_POP = 1;
constexpr int32_t BEHAVIOR_RUN_AGAIN = 2;
constexpr int32_t BEHAVIOR_POP_AND_RUN = 3;

// A constant row; a behaviour is identified by its row's address, which the
// handle word beside it (self) also holds.
struct BEHAVIOR_DESC {
  int32_t (*update)(GAME_ACTOR* actor, void* params);
  void (*exit)(GAME_ACTOR* actor, void* params);  // may be null
  uint32_t flags;
  const BEHAVIOR_DESC* self;
};

struct BEHAVIOR_ENTRY {
  const BEHAVIOR_DESC* row;  // null when free
  alignas(16) unsigned char params[BEHAVIOR_PARAM_BYTES];
};

// The six control words of an ACTOR_CONTROLLER in its order (stick
// magnitude, stick angle, buttons, requested move, move argument, force
// switch), saved and restored as the player code copies them.
using BEHAVIOR_SAVED_CONTROL = PLAYER_CONTROL_INPUT;
static_assert(sizeof(BEHAVIOR_SAVED_CONTROL) == 24, "six control words");

struct BEHAVIOR_STACK {
  BEHAVIOR_ENTRY entries[BEHAVIOR_STACK_ENTRIES];  // entry 0 the bottom
  int32_t count;                                  // 0..15
  uint32_t flags;
  // The five per-player AI floats, 0 at attach.
  float reaction_time;   // not before this game time does the player decide again with the ball
  float rebound_delay;   // recomputed for every player at each shot
  float event_time;      // the last triggering event (a group moment); -100 on a reset
  float event_value;     // its companion (the last point moment)
  float defence_push_time;  // when a defensive launcher last pushed its behaviour
  float idle_time;  // the game time of the last idle action a waiting behaviour asked for; 0 none
  GAME_ACTOR* matchup_actor;  // the opponent the player is matched with; team AI and drills set it
  BEHAVIOR_SAVED_CONTROL* saved_control;
};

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
