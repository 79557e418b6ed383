/*
 * Hands each actor a stack record from a fixed pool and drives the actor from whichever entry is
 * on top. Pushes and pops funnel through two helpers: Enter fills a slot, and Behavior_PopToLevel
 * runs exits and zeroes slots, so both keep the reaction mark and the controller buttons in step
 * with the stack. The run loop calls the top row's update, pops or repeats on the result bits,
 * then saves the control words for the next frame. The pool must be zeroed before the attach
 * calls, which pass one running index from call to call. The remaining functions turn actors,
 * balls and players into plain words for parameter blocks, and answer queries about the stack and
 * controller.
 */
#include "gameplay/behavior/stack/behavior_stack.h"

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/teamai/core/actor_ai_record.h"

namespace behavior_stack_local {

// Paired by index: stacks[n] points at saved[n] from the moment it is attached.
BEHAVIOR_STACK stacks[BEHAVIOR_STACK_POOL];
BEHAVIOR_SAVED_CONTROL saved[BEHAVIOR_STACK_POOL];
// Receives the pushes that find a stack full; never run, never popped.
BEHAVIOR_ENTRY scratch;

// Neither result bit is set, so a row using this is not popped by its own update and ends the
// frame's run loop.
int32_t Stay(GAME_ACTOR*, void*) { return BEHAVIOR_STAY; }

BEHAVIOR_STACK* StackOf(const GAME_ACTOR* actor) { return actor ? actor->behavior_stack : nullptr; }
uint32_t RowFlags(const BEHAVIOR_DESC* row) { return row ? row->flags : 0; }

// The mark is one bit per actor, not a count, so popping a row that set it must look at the entry
// below before the state is right again.
void SetReactionMark(GAME_ACTOR* actor, bool on) {
  ActorReactionRecord* r = Actor_GetReactionRecord(actor);
  if (!r) return;
  if (on) r->flags |= 1u;
  else r->flags &= ~1u;
}

// What every push and pop does to the actor beside the stack.
void CommonClears(GAME_ACTOR* actor) {
  if (ANIM_STATE* s = actor->anim_state) {
    s->behavior_hint = 0;
    // The action block is read only after the descriptor confirms that the state is an action.
    if (s->desc == &ANIM_STATE_ACTION) MultiAnim_LocomotionBlock(s)->active.flags &= ~(ANIM_ACTION_TARGET_WRITTEN | ANIM_ACTION_TARGET_FROZEN);
  }
  if (actor->controller) actor->controller->buttons &= ~BEHAVIOR_PUSH_CLEARED_BUTTONS;
}

// Steps 2 to 6 of a push, with the replaceable top already dealt with.
BEHAVIOR_ENTRY* Enter(GAME_ACTOR* actor, BEHAVIOR_STACK* s, const BEHAVIOR_DESC* row) {
  BEHAVIOR_ENTRY* e;
  if (s->count < BEHAVIOR_STACK_ENTRIES) {
    // No zeroing is needed here: attaching zeroes the whole record and each pop zeroes the slot it
    // vacates.
    e = &s->entries[s->count++];
  } else {
    e = &scratch;
    // The scratch entry is shared by all actors, so whatever an earlier caller wrote to it is
    // wiped first.
    std::memset(static_cast<void*>(e), 0, sizeof *e);
  }
  e->row = row;
  if (row->flags & BEHAVIOR_ROW_NO_REACTIONS) SetReactionMark(actor, true);
  CommonClears(actor);
  return e;
}

int32_t Attach(int32_t n, GAME_ACTOR* a, uint32_t flags) {
  // Once the pool is used up the actor gets no stack and the index stops advancing. Functions that
  // look up a stack treat the null pointer as nothing to do.
  if (n >= BEHAVIOR_STACK_POOL) {
    a->behavior_stack = nullptr;
    return n;
  }
  BEHAVIOR_STACK* s = &stacks[n];
  std::memset(static_cast<void*>(s), 0, sizeof *s);
  s->flags = flags;
  s->saved_control = &saved[n];
  saved[n] = BEHAVIOR_SAVED_CONTROL{};
  Player_SaveControlInput(a->controller, s->saved_control);
  a->behavior_stack = s;
  return n + 1;
}

}  // namespace behavior_stack_local

namespace BSL = behavior_stack_local;

// Both rows run the same code and are told apart by address, which is what Behavior_FindEntry
// compares.
const BEHAVIOR_DESC Behavior_ControlLock = {BSL::Stay, nullptr, BEHAVIOR_ROW_NO_INTERRUPT, &Behavior_ControlLock};
const BEHAVIOR_DESC Behavior_Committed = {BSL::Stay, nullptr, BEHAVIOR_ROW_NO_INTERRUPT, &Behavior_Committed};

// Word n starts at byte 4 * n, so word 3 is bytes 12 to 15. Copying the bytes lets the same word
// be read as an integer or a float without aliasing trouble.
int32_t Behavior_GetWord(const void* params, int32_t word) {
  if (!params || word < 0 || word >= BEHAVIOR_PARAM_WORDS) return 0;
  int32_t v;
  std::memcpy(&v, static_cast<const unsigned char*>(params) + 4 * word, 4);
  return v;
}
float Behavior_GetWordFloat(const void* params, int32_t word) {
  if (!params || word < 0 || word >= BEHAVIOR_PARAM_WORDS) return 0.0f;
  float v;
  std::memcpy(&v, static_cast<const unsigned char*>(params) + 4 * word, 4);
  return v;
}
void Behavior_SetWord(void* params, int32_t word, int32_t value) {
  if (params && word >= 0 && word < BEHAVIOR_PARAM_WORDS) std::memcpy(static_cast<unsigned char*>(params) + 4 * word, &value, 4);
}
void Behavior_SetWordFloat(void* params, int32_t word, float value) {
  if (params && word >= 0 && word < BEHAVIOR_PARAM_WORDS) std::memcpy(static_cast<unsigned char*>(params) + 4 * word, &value, 4);
}

uint32_t Behavior_ActorWord(const GAME_ACTOR* actor) { return Actor_GetHandle(actor); }
GAME_ACTOR* Behavior_WordActor(uint32_t word) { return word ? Actor_FromHandle(word, nullptr) : nullptr; }
int32_t Behavior_BallWord(const GAME_BALL* ball) { return ball ? ball->index + 1 : 0; }
GAME_BALL* Behavior_WordBall(int32_t word) {
  if (word <= 0) return nullptr;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->index == word - 1) return b;
  // The current ball is tried separately in case the list walk did not reach it.
  GAME_BALL* current = Ball_GetCurrentBall();
  return current && current->index == word - 1 ? current : nullptr;
}

namespace behavior_stack_local {
// The match's in-match rows of a side, walked from its first.
PLAYERDATA* FirstRow(int32_t side) { return side == 0 ? Player_GetHomeFirstPlayer() : Player_GetAwayFirstPlayer(); }
PLAYERDATA* NextRow(int32_t side, const PLAYERDATA* p) {
  return side == 0 ? Player_GetHomeNextPlayer(p) : Player_GetAwayNextPlayer(p);
}
constexpr uint32_t kAwayRows = 0x100u;
}  // namespace behavior_stack_local

// The word is a position, not an identity: the third away row gives 0x100 + 3 = 0x103. It names
// the same player only while the order of the rows is unchanged.
uint32_t Behavior_PlayerWord(const PLAYERDATA* player) {
  if (!player) return 0;
  for (int32_t side = 0; side < 2; ++side) {
    uint32_t n = 1;
    for (PLAYERDATA* p = BSL::FirstRow(side); p; p = BSL::NextRow(side, p), ++n)
      if (p == player) return side * BSL::kAwayRows + n;
  }
  return 0;
}

PLAYERDATA* Behavior_WordPlayer(uint32_t word) {
  if (word == 0) return nullptr;
  // Home words end at 0x100, so the test is strictly greater. 0x103 gives side 1 and n = 3, and
  // the countdown reaches 0 on the third row.
  const int32_t side = word > BSL::kAwayRows ? 1 : 0;
  uint32_t n = word - static_cast<uint32_t>(side) * BSL::kAwayRows;
  for (PLAYERDATA* p = BSL::FirstRow(side); p; p = BSL::NextRow(side, p))
    if (--n == 0) return p;
  return nullptr;
}

// Also wipes the saved-control pointers and flags that attaching sets, so it has to come before
// the attach calls.
void Behavior_ClearStackPool() {
  std::memset(static_cast<void*>(BSL::stacks), 0, sizeof BSL::stacks);
  std::memset(static_cast<void*>(BSL::saved), 0, sizeof BSL::saved);
  std::memset(static_cast<void*>(&BSL::scratch), 0, sizeof BSL::scratch);
}

// Pass each result on as the next call's start: ten players attached from 0 return 10, and the
// bench then begins at record 10. A negative start counts as 0.
int32_t Behavior_AttachStacks(int32_t first) {
  int32_t n = first < 0 ? 0 : first;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) n = BSL::Attach(n, a, BEHAVIOR_STACK_FLAGS_PLAYER);
  return n;
}

int32_t Behavior_AttachBenchStacks(int32_t first) {
  int32_t n = first < 0 ? 0 : first;
  for (GAME_ACTOR* a = Actor_GetFirstBench(); a; a = Actor_GetNextOfKind(a)) n = BSL::Attach(n, a, BEHAVIOR_STACK_FLAGS_BENCH);
  return n;
}

int32_t Behavior_AttachOtherStacks(int32_t first) {
  int32_t n = first < 0 ? 0 : first;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_BENCH) n = BSL::Attach(n, a, 0);
  return n;
}

BEHAVIOR_STACK* Behavior_GetStackRecord(int32_t n) {
  return n >= 0 && n < BEHAVIOR_STACK_POOL ? &BSL::stacks[n] : nullptr;
}
const BEHAVIOR_ENTRY* Behavior_GetScratchEntry() { return &BSL::scratch; }

BEHAVIOR_ENTRY* Behavior_GetTop(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  return s && s->count > 0 ? &s->entries[s->count - 1] : nullptr;
}

// A replaceable top is popped, exit included, before the new row enters. With 15 entries and a
// replaceable top the count drops to 14 first, so the push still gets a real slot. Callers fill
// the parameters after the return, and should not keep the pointer past a pop, since slots are
// zeroed and reused.
BEHAVIOR_ENTRY* Behavior_Push(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s || !row) return nullptr;
  if (s->count >= 1 && (BSL::RowFlags(s->entries[s->count - 1].row) & BEHAVIOR_ROW_REPLACEABLE))
    Behavior_PopToLevel(actor, s->count - 1);
  return BSL::Enter(actor, s, row);
}

// With A below a pinned P, pushing B leaves A, B, P, or B, P when A is replaceable. The result is
// B's entry, not the top. P's exit runs on the way, although P ends up back on the stack.
BEHAVIOR_ENTRY* Behavior_PushUnderPinned(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s || !row) return nullptr;
  if (!(s->flags & BEHAVIOR_STACK_PINNED) || s->count == 0) return Behavior_Push(actor, row);
  // A full stack takes nothing under its top: the push is dropped and the
  // pinned entry stays, rather than losing it to the re-push.
  if (s->count >= BEHAVIOR_STACK_ENTRIES) return BSL::Enter(actor, s, row);
  // Copied by value before the pop, which runs the exit and zeroes the slot, so P returns with the
  // parameters it had before its exit.
  const BEHAVIOR_ENTRY pinned = s->entries[s->count - 1];
  Behavior_PopToLevel(actor, s->count - 1);
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, row);
  // The pinned entry goes back without the replaceable pop, so a
  // replaceable row pushed under it stays.
  BEHAVIOR_ENTRY* back = BSL::Enter(actor, s, pinned.row);
  std::memcpy(back->params, pinned.params, BEHAVIOR_PARAM_BYTES);
  return e;
}

// The pin is honoured here, while Behavior_PopToLevel ignores it.
void Behavior_PopOne(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s || s->count <= 0 || (s->flags & BEHAVIOR_STACK_PINNED)) return;
  Behavior_PopToLevel(actor, s->count - 1);
}

void Behavior_PopToLevel(GAME_ACTOR* actor, int32_t level) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s) return;
  if (level < 0) level = 0;
  while (s->count > level) {
    BEHAVIOR_ENTRY* e = &s->entries[s->count - 1];
    const BEHAVIOR_DESC* row = e->row;
    // The exit runs while its entry is still counted and its parameters are intact; the slot is
    // wiped only afterwards.
    if (row && row->exit) row->exit(actor, e->params);
    BSL::CommonClears(actor);
    if (BSL::RowFlags(row) & BEHAVIOR_ROW_NO_REACTIONS) BSL::SetReactionMark(actor, false);
    // The exit may itself have changed the stack; the entry popped is the
    // one that was on top.
    if (s->count <= 0) break;
    --s->count;
    std::memset(static_cast<void*>(&s->entries[s->count]), 0, sizeof(BEHAVIOR_ENTRY));
    // Clearing the mark for the popped row may have removed it for the row now exposed. With two
    // such rows stacked, popping the upper one clears the bit and this sets it again.
    if (s->count > 0 && (BSL::RowFlags(s->entries[s->count - 1].row) & BEHAVIOR_ROW_NO_REACTIONS))
      BSL::SetReactionMark(actor, true);
  }
}

void Behavior_ClearStack(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s || s->count <= 0) return;
  if (!(s->flags & BEHAVIOR_STACK_PINNED)) {
    Behavior_PopToLevel(actor, 0);
    return;
  }
  // Every exit runs, the pinned entry's too, so A, B, P ends as P alone with its earlier
  // parameters.
  const BEHAVIOR_ENTRY pinned = s->entries[s->count - 1];
  Behavior_PopToLevel(actor, 0);
  // With a row present and a stack already known to exist, the push below cannot return null.
  if (!pinned.row) return;
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, pinned.row);
  std::memcpy(e->params, pinned.params, BEHAVIOR_PARAM_BYTES);
}

void Behavior_SaveControl(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (s) Player_SaveControlInput(actor->controller, s->saved_control);
}

void Behavior_RestoreControl(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (s) Player_RestoreControlInput(actor->controller, s->saved_control);
}

// A result of 3 pops the top and runs the entry beneath in the same frame; 1 pops and stops; 2
// runs the top again. The pop ignores the pin, which is how a pinned entry can end itself.
void Behavior_RunStack(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s) return;
  int32_t runs = 0;
  int32_t result = 0;
  while (s->count > 0) {
    // Fetched anew on each pass, because an update may push or pop.
    BEHAVIOR_ENTRY* top = &s->entries[s->count - 1];
    result = top->row && top->row->update ? top->row->update(actor, top->params) : BEHAVIOR_STAY;
    ++runs;
    // Pops whatever is on top now: an update that pushed and returns 1
    // pops its own push.
    if ((result & BEHAVIOR_POP) && s->count > 0) Behavior_PopToLevel(actor, s->count - 1);
    // The cap ends the frame even if rows keep asking to run again.
    if (runs >= BEHAVIOR_MAX_RUNS || !(result & BEHAVIOR_RUN_AGAIN)) break;
  }
  ACTOR_CONTROLLER* c = actor->controller;
  // An out-of-range move is zeroed directly, without calling the move-changed hook.
  if (c && c->requested_move >= BEHAVIOR_MOVE_LIMIT) c->requested_move = 0;
  // Reached with an empty stack as well, so the saved words still follow the controller.
  Behavior_SaveControl(actor);
}

// Searches from the top down, so when a row is stacked twice the newer entry is found.
BEHAVIOR_ENTRY* Behavior_FindEntry(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s || !row) return nullptr;
  for (int32_t i = s->count - 1; i >= 0; --i)
    if (s->entries[i].row == row) return &s->entries[i];
  return nullptr;
}

int32_t Behavior_IsTopRow(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  return top && row && top->row == row ? 1 : 0;
}

void Behavior_SetStackFlag0(GAME_ACTOR* actor, int32_t on) {
  BEHAVIOR_STACK* s = BSL::StackOf(actor);
  if (!s) return;
  if (on) s->flags |= BEHAVIOR_STACK_FLAG0;
  else s->flags &= ~BEHAVIOR_STACK_FLAG0;
}

GAME_ACTOR* Behavior_GetMatchupActor(const GAME_ACTOR* actor) {
  const BEHAVIOR_STACK* s = BSL::StackOf(actor);
  return s ? s->matchup_actor : nullptr;
}

void Behavior_WriteRequestedMove(ACTOR_CONTROLLER* controller, int32_t move) {
  if (!controller) return;
  // Stored before the hook runs, so the hook sees the new value on the controller. The hook is
  // called even when the move is unchanged.
  controller->requested_move = move;
  if (controller->on_move_changed) controller->on_move_changed(controller, move);
}

int32_t Behavior_IsComputerControlled(const GAME_ACTOR* actor) {
  return actor && actor->controller && actor->controller->user_slot == -1 ? 1 : 0;
}
// A controller with user slot 0 and an assist flag set gives 1 here but 0 from
// Behavior_IsComputerControlled.
int32_t Behavior_IsComputerOrAssisted(const GAME_ACTOR* actor) {
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  return c && (c->user_slot == -1 || c->assist_flags != 0) ? 1 : 0;
}

// Looks at the whole stack, so the lock still counts when other entries lie on top of it.
int32_t Behavior_HasControlLockRow(GAME_ACTOR* actor) { return Behavior_FindEntry(actor, &Behavior_ControlLock) ? 1 : 0; }
int32_t Behavior_HasCommittedRow(GAME_ACTOR* actor) { return Behavior_FindEntry(actor, &Behavior_Committed) ? 1 : 0; }
