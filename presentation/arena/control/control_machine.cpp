/*
 * Runs one linked list of states per row: a state whose test passes is active, and its nodes then
 * run in list order. A node waits through steps, driven either by a C++ handler that answers in a
 * frame or by a word program read through a cursor. Both kinds share the stopwatch, the timeout
 * and the rule for moving on, and both restart when their wait fails. The global run record tells
 * handlers and helpers which row, state, node and frame they act for, so it is meaningful only
 * during Controller_RunStates. States and nodes come from fixed pools and must be freed back to
 * them.
 */
#include "presentation/arena/control/control_machine.h"

#include <cstring>

#include "engine/input/user_input.h"
#include "presentation/arena/control/control_states.h"

namespace control_machine_local {

// The context of the current run. Helpers that take no node argument read it, and a null node
// makes them do nothing or return zero.
struct RUN {
  int32_t row = -1;
  CONTROL_MACHINE_STATE* state = nullptr;
  CONTROL_NODE* node = nullptr;
  CONTROL_HANDLER_FRAME* frame = nullptr;
};
RUN run;

CONTROL_MACHINE_STATE state_pool[CONTROL_STATE_POOL]{};
CONTROL_NODE node_pool[CONTROL_NODE_POOL]{};
bool state_used[CONTROL_STATE_POOL]{};
bool node_used[CONTROL_NODE_POOL]{};

// Program words carry fractions with 12 fraction bits: 4096 is 1.0, 1024 is 0.25 and -2048 is
// -0.5.
float Fixed(int32_t word) { return static_cast<float>(word) / 4096.0f; }

// The spare word holds either an integer or the bits of a float, copied without conversion. A
// value has to be read back as the kind it was written as; the zero left by a reset reads as zero
// in both.
float SpareFloat(const CONTROL_NODE* n) {
  float f;
  std::memcpy(&f, &n->spare, sizeof f);
  return f;
}
void SetSpareFloat(CONTROL_NODE* n, float f) { std::memcpy(&n->spare, &f, sizeof f); }

float NodeFloat(const CONTROL_NODE* n, int32_t k) {
  if (k == 0) return n->stopwatch;
  if (k == 1) return n->timeout;
  if (k == 2) return SpareFloat(n);
  return 0.0f;
}
void SetNodeFloat(CONTROL_NODE* n, int32_t k, float v) {
  if (k == 0) n->stopwatch = v;
  else if (k == 1) n->timeout = v;
  else if (k == 2) SetSpareFloat(n, v);
}

// A reader over one program: a read past the last word marks the run as
// gone off the end, which stops the node.
struct CURSOR {
  const CONTROL_PROGRAM* program;
  CONTROL_NODE* node;
  int32_t row;
  int32_t at;
  bool off_end = false;

  int32_t Next() {
    // The 2 returned here is also the program's stop word, so a statement loop ends on it without
    // a special case.
    if (at < 0 || at >= program->length) {
      off_end = true;
      return 2;
    }
    return program->words[at++];
  }
  CONTROL_PROGRAM_FUNCTION Function() {
    const int32_t i = Next();
    return i >= 0 && i < program->function_count ? program->functions[i] : nullptr;
  }
  float Call(CONTROL_PROGRAM_FUNCTION f, int32_t n, int32_t m, float x) { return f ? f(n, m, x) : 0.0f; }
};

int32_t SavedRotation(const CONTROL_NODE* n, int32_t entry) {
  // Only stick entries 0 and 1 have a saved slot. Other entries read as 0 here, and SaveRotation
  // ignores them.
  return entry >= 0 && entry < 2 ? n->saved_rotation[entry] : 0;
}
void SaveRotation(CONTROL_NODE* n, int32_t row, int32_t entry) {
  if (entry >= 0 && entry < 2) n->saved_rotation[entry] = Controller_GetUserStickRotation(row, entry);
}
int32_t RotationSince(const CONTROL_NODE* n, int32_t row, int32_t entry) {
  return Controller_WrapRotation(Controller_GetUserStickRotation(row, entry) - SavedRotation(n, entry));
}

float StickValue(int32_t row, int32_t entry, int32_t which, const CONTROL_NODE* n) {
  switch (which) {
    case 0: return Controller_GetUserStickMagnitude(row, entry);
    case 1: return static_cast<float>(Controller_GetUserStickAngle(row, entry));
    case 2: return Controller_GetUserStickX(row, entry);
    case 3: return Controller_GetUserStickY(row, entry);
    case 4: return static_cast<float>(Controller_GetUserStickAngleChange(row, entry));
    case 5: return entry >= 0 ? static_cast<float>(RotationSince(n, row, entry)) : 0.0f;
    default: return 0.0f;
  }
}

// Reads one value expression in prefix form, recursing for word 18. It must consume exactly the
// words of that expression, because the next operand starts where the cursor stops.
float Value(CURSOR& c) {
  const int32_t w = c.Next();
  if (c.off_end) return 0.0f;
  switch (w) {
    case 8: return NodeFloat(c.node, c.Next());
    case 18: {
      const float v = Value(c);
      return v < 0.0f ? -v : v;
    }
    case 19: return Fixed(c.Next());
    case 23: {
      CONTROL_PROGRAM_FUNCTION f = c.Function();
      return c.Call(f, 0, 0, 0.0f);
    }
    case 30: case 31: case 32: case 33: case 34: case 35:
      return StickValue(c.row, c.Next(), w - 30, c.node);
    case 38: case 39: case 40: case 41: {
      static constexpr int32_t kTimer[4] = {3, 2, 0, 1};  // held, released, since press, since release
      return Controller_GetButtonTimer(c.row, c.Next(), kTimer[w - 38]);
    }
    case 45: case 46: case 47: case 48: case 49: case 50:
      return StickValue(c.row, Controller_GetStickIndex(c.row, c.Next()), w - 45, c.node);
    case 52: case 53: case 54: case 55: {
      const int32_t a = c.Next();
      if (w == 52) return Controller_GetActionTimeHeld(c.row, a);
      if (w == 53) return Controller_GetActionTimeReleased(c.row, a);
      if (w == 54) return Controller_GetActionTimeSincePress(c.row, a);
      return Controller_GetActionTimeSinceRelease(c.row, a);
    }
    default:
      // An unknown word is taken to have one operand, which is skipped.
      c.Next();
      return 0.0f;
  }
}

bool Condition(CURSOR& c) {
  const int32_t w = c.Next();
  if (c.off_end) return false;
  switch (w) {
    // The second operand must also be read to move the cursor past it; otherwise the condition
    // that follows would start in the middle of this one.
    case 9: {
      const bool a = Condition(c);
      const bool b = Condition(c);  // both sides run: condition 60 records its action
      return a && b;
    }
    case 10: {
      const bool a = Condition(c);
      const bool b = Condition(c);
      return a || b;
    }
    case 11: return !Condition(c);
    case 12: case 13: case 14: case 15: case 16: case 17: {
      // Separate statements fix the reading order, left operand first. C++ does not order the
      // evaluation of function arguments, so two reads in one call could swap.
      const float a = Value(c);
      const float b = Value(c);
      switch (w) {
        case 12: return a == b;
        case 13: return a != b;
        case 14: return a > b;
        case 15: return a >= b;
        case 16: return a < b;
        default: return a <= b;
      }
    }
    case 20: return c.Next() != 0;
    case 22: {
      CONTROL_PROGRAM_FUNCTION f = c.Function();
      return c.Call(f, 0, 0, 0.0f) != 0.0f;
    }
    case 24: {
      CONTROL_PROGRAM_FUNCTION f = c.Function();
      const int32_t n = c.Next();
      return c.Call(f, n, 0, 0.0f) != 0.0f;
    }
    case 25: {
      CONTROL_PROGRAM_FUNCTION f = c.Function();
      const float x = Fixed(c.Next());
      return c.Call(f, 0, 0, x) != 0.0f;
    }
    case 42: return Controller_IsButtonHeld(c.row, c.Next()) != 0;
    case 43: return Controller_IsButtonPressed(c.row, c.Next()) != 0;
    case 44: return Controller_IsButtonReleased(c.row, c.Next()) != 0;
    case 56: return Controller_IsActionHeld(c.row, c.Next()) != 0;
    case 57: return Controller_IsActionPressed(c.row, c.Next()) != 0;
    case 58: return Controller_IsActionReleased(c.row, c.Next()) != 0;
    case 59: return Controller_IsActionUnmapped(c.row, c.Next()) != 0;
    case 60: {
      const int32_t a = c.Next();
      if (!Controller_IsActionPressed(c.row, a)) return false;
      // The action is recorded as soon as this part matches, even if the surrounding condition
      // turns out false. Statement 29 later passes it to a function.
      c.node->last_action = a;
      return true;
    }
    default:
      c.Next();
      return false;
  }
}

// Statements from the cursor; returns the first word that is not one (at
// the cursor's position before it).
int32_t RunStatements(CURSOR& c, int32_t* word_at) {
  // Words 22, 24 and 25 are calls here but tests in Condition. A wait's first condition must
  // therefore open with a different word, or it would be run as a statement.
  for (;;) {
    *word_at = c.at;
    const int32_t w = c.Next();
    if (c.off_end) return 2;
    switch (w) {
      case 3: {
        const int32_t i = c.Next();
        // RunStates asks this test from the next tick on, and Controller_ResetNode leaves it in
        // place. An index out of range stores null, which counts as a failed test.
        c.node->test = i >= 0 && i < c.program->test_count ? c.program->tests[i] : nullptr;
        break;
      }
      case 4: c.node->timeout = Fixed(c.Next()); break;
      case 5: SaveRotation(c.node, c.row, c.Next()); break;
      case 6: SaveRotation(c.node, c.row, Controller_GetStickIndex(c.row, c.Next())); break;
      case 7: {
        const int32_t k = c.Next();
        SetNodeFloat(c.node, k, Fixed(c.Next()));
        break;
      }
      case 21: case 22: case 23: {
        CONTROL_PROGRAM_FUNCTION f = c.Function();
        // Past the end, the index read is 2, which can be a real table entry, so the flag is
        // checked before calling.
        if (!c.off_end) c.Call(f, 0, 0, 0.0f);
        break;
      }
      case 24: case 26: {
        CONTROL_PROGRAM_FUNCTION f = c.Function();
        const int32_t n = c.Next();
        if (!c.off_end) c.Call(f, n, 0, 0.0f);
        break;
      }
      case 25: {
        CONTROL_PROGRAM_FUNCTION f = c.Function();
        const float x = Fixed(c.Next());
        if (!c.off_end) c.Call(f, 0, 0, x);
        break;
      }
      case 27: {
        CONTROL_PROGRAM_FUNCTION f = c.Function();
        const int32_t n = c.Next();
        const int32_t m = c.Next();
        if (!c.off_end) c.Call(f, n, m, 0.0f);
        break;
      }
      case 28: {
        CONTROL_PROGRAM_FUNCTION f = c.Function();
        const int32_t n = c.Next();
        const float x = Fixed(c.Next());
        if (!c.off_end) c.Call(f, n, 0, x);
        break;
      }
      case 29: {
        // Passes the action recorded by condition 60, or -1 if none has matched since the last
        // reset.
        CONTROL_PROGRAM_FUNCTION f = c.Function();
        if (!c.off_end) c.Call(f, c.node->last_action, 0, 0.0f);
        break;
      }
      default: return w;
    }
    if (c.off_end) return 2;
  }
}

// The timers of both node kinds, then the outcome; true when the node
// moves on.
bool Outcome(CONTROL_NODE* n, float dt, bool go, bool cancel) {
  // Subtracts the smaller of the two, so the stopwatch stops at exactly 0: 0.01 left with a dt of
  // 0.016 gives 0.
  n->stopwatch -= n->stopwatch < dt ? n->stopwatch : dt;
  if (n->timeout != CONTROL_NO_TIMEOUT) n->timeout -= dt;
  // Moving on is decided first, so it wins over a cancel or a timeout that falls in the same tick.
  if (go) return true;
  // A reset leaves the timeout at 0, so a wait that sets none lasts a single check. With 0.25 and
  // a dt of 0.1 it goes 0.15, 0.05, -0.05 and the node restarts on the third check.
  if (cancel || n->timeout <= 0.0f) Controller_ResetNode(n);
  return false;
}

}  // namespace control_machine_local

namespace CML = control_machine_local;

// Brings a difference of two rotation readings back into range after the counter wraps at 0xa0000.
// Saved 0x90000 and now 0x10000 gives -0x80000, which becomes 0x20000. One correction is applied,
// so the input must be less than one full span outside the range.
int32_t Controller_WrapRotation(int32_t d) {
  if (d > 0x50000) return d - 0xa0000;
  if (d < -0x50000) return d + 0xa0000;
  return d;
}

// Puts the node back at its start. The test, the links and the saved rotations are kept.
void Controller_ResetNode(CONTROL_NODE* n) {
  if (!n) return;
  n->stopwatch = 0.0f;
  n->timeout = 0.0f;
  n->spare = 0;
  n->last_action = -1;
  // The sign tells the two kinds apart: handler nodes use -1 for not started and -2 - step
  // afterwards, while program nodes hold a word index from 0 up.
  n->position = n->handler ? -1 : 0;
}

// Returns 1 to let the state's later nodes run and 0 to end the walk for this tick. The reentered
// flag marks the call made after a node moves on; that call only enters the new step, so the
// recursion goes one level deep and a node advances at most one step per tick.
int32_t Controller_RunNode(CONTROL_NODE* n, int32_t row, float dt, int32_t reentered, int32_t handler) {
  if (!n) return 1;
  CML::run.node = n;
  if (handler) {
    CONTROL_HANDLER_FRAME frame{};
    // No jump is -1 because 0 is a valid target, the first step.
    frame.jump = -1;
    frame.enter = reentered;
    if (n->position == -1) {
      n->position = -2;
      frame.enter = 1;
      frame.step = 0;
    } else {
      frame.step = -2 - n->position;
    }
    // The frame lives on this stack, so the earlier pointer has to be restored on each path out.
    CONTROL_HANDLER_FRAME* before = CML::run.frame;
    CML::run.frame = &frame;
    if (frame.enter) {
      n->handler();
      // Done and stop are looked at only after the entry call. Either one restarts the node; done
      // lets the later nodes run, stop does not.
      if (frame.done || frame.stop) {
        const int32_t result = frame.done ? 1 : 0;
        Controller_ResetNode(n);
        CML::run.frame = before;
        return result;
      }
      // A step reached by moving on is first checked on the next tick, while a node's very first
      // step is entered and checked in the same tick.
      if (reentered) {
        CML::run.frame = before;
        return 1;
      }
    }
    // Answers given during entry are cleared so that only the check call can move or cancel the
    // step.
    frame.enter = 0;
    frame.advance = frame.cancel = frame.jump = 0;
    frame.jump = -1;
    n->handler();
    CML::run.frame = before;
    const bool go = frame.advance || frame.jump >= 0;
    if (!CML::Outcome(n, dt, go, frame.cancel != 0)) return 1;
    // Step 2 is stored as -4: advancing gives -5, which is step 3, and a jump to step 0 gives -2.
    n->position = frame.jump >= 0 ? -2 - frame.jump : n->position - 1;
    return Controller_RunNode(n, row, dt, 1, 1);
  }
  if (!n->program) return 0;
  CML::CURSOR c{n->program, n, row, n->position};
  int32_t wait_at = 0;
  const int32_t w = CML::RunStatements(c, &wait_at);
  if (w == 1 && !c.off_end) {
    Controller_ResetNode(n);
    return 1;
  }
  if (w == 2 || c.off_end) {
    Controller_ResetNode(n);
    return 0;
  }
  // Parking on the wait itself keeps the statements before it from running again on later ticks.
  n->position = wait_at;
  if (reentered) return 1;
  // The first cursor has already consumed the wait's opening word, so a new one starts from that
  // word. Two conditions follow each other there: the one to move on, then the one to cancel.
  CML::CURSOR cond{n->program, n, row, wait_at};
  const bool go = CML::Condition(cond);
  const bool cancel = CML::Condition(cond);
  if (cond.off_end) {
    Controller_ResetNode(n);
    return 0;
  }
  if (!CML::Outcome(n, dt, go, cancel)) return 1;
  // The cursor now stands after both conditions, where the statements of the next step begin.
  n->position = cond.at;
  return Controller_RunNode(n, row, dt, 1, 0);
}

void Controller_RunStates(CONTROL_MACHINE_STATE** machines, int32_t row, float dt, int32_t suspend) {
  if (!machines || row < 0 || row >= CONTROL_MACHINES) return;
  CML::run.row = row;
  for (CONTROL_MACHINE_STATE* s = machines[row]; s; s = s->next) {
    CML::run.state = s;
    if (suspend || !s->test || !s->test()) {
      // Exit runs once, on the tick an active state's test fails or the machine is suspended. The
      // nodes are not touched until the state becomes active again.
      if (s->active) {
        s->active = 0;
        if (s->exit) s->exit();
      }
      continue;
    }
    if (!s->active) {
      // Entering a state restarts its nodes and drops a move queued earlier, so nothing carries
      // over from its last activation.
      for (CONTROL_NODE* n = s->first; n; n = n->next) Controller_ResetNode(n);
      if (USER_ACTION_RECORD* rec = Controller_GetActionRecord(row)) rec->queued_move = 0;
    }
    s->active = 1;
    for (CONTROL_NODE* n = s->first; n; n = n->next) {
      CML::run.node = n;
      if (!n->test || !n->test()) {
        // Failing the test for one tick loses the node's progress.
        Controller_ResetNode(n);
        continue;
      }
      // On a 0 the nodes further down are skipped for this tick: their timers stand still and they
      // keep their positions.
      if (!Controller_RunNode(n, row, dt, 0, n->position < 0 ? 1 : 0)) break;
    }
    // The update callback runs for the state alone, so node helpers called from it have no effect.
    CML::run.node = nullptr;
    if (s->update) s->update(dt);
  }
  CML::run = CML::RUN{};
}

// Forgets the lists and marks the pools free at once, without calling any state's exit. Pointers
// kept from before refer to slots that will be handed out again.
void Controller_ResetMachines(CONTROL_MACHINE_STATE** machines) {
  if (machines)
    for (int32_t i = 0; i < CONTROL_MACHINES; ++i) machines[i] = nullptr;
  std::memset(CML::state_used, 0, sizeof CML::state_used);
  std::memset(CML::node_used, 0, sizeof CML::node_used);
  CML::run = CML::RUN{};
}

// Takes the first free slot, or returns null when the pool is full.
CONTROL_MACHINE_STATE* Controller_InitState(const CONTROL_MACHINE_STATE_DESC* desc) {
  if (!desc) return nullptr;
  for (int32_t i = 0; i < CONTROL_STATE_POOL; ++i) {
    if (CML::state_used[i]) continue;
    CML::state_used[i] = true;
    CONTROL_MACHINE_STATE* s = &CML::state_pool[i];
    *s = CONTROL_MACHINE_STATE{nullptr, desc->test, desc->update, desc->exit, 0, nullptr};
    return s;
  }
  return nullptr;
}

void Controller_AppendState(CONTROL_MACHINE_STATE** machines, int32_t row, CONTROL_MACHINE_STATE* state) {
  if (!machines || !state || row < 0 || row >= CONTROL_MACHINES) return;
  // Walking the address of the link makes an empty list no special case. Appending at the end
  // matters, since list order is run order.
  CONTROL_MACHINE_STATE** tail = &machines[row];
  while (*tail) tail = &(*tail)->next;
  *tail = state;
}

CONTROL_NODE* Controller_InitNode(const CONTROL_TRANSITION_DESC* t) {
  if (!t) return nullptr;
  for (int32_t i = 0; i < CONTROL_NODE_POOL; ++i) {
    if (CML::node_used[i]) continue;
    CML::node_used[i] = true;
    CONTROL_NODE* n = &CML::node_pool[i];
    *n = CONTROL_NODE{};
    n->test = t->test;
    n->handler = t->handler;
    // A handler takes precedence over a program when a transition has both.
    n->program = t->handler ? nullptr : t->program;
    // This has to follow the handler assignment, because the starting position depends on it.
    Controller_ResetNode(n);
    return n;
  }
  return nullptr;
}

void Controller_AppendNode(CONTROL_MACHINE_STATE* state, CONTROL_NODE* node) {
  if (!state || !node) return;
  CONTROL_NODE** tail = &state->first;
  while (*tail) tail = &(*tail)->next;
  *tail = node;
}

void Controller_FreePoolState(CONTROL_MACHINE_STATE* s) {
  // The slot index is the pointer's offset in the pool. Only the used flag changes, and the
  // contents stay until the slot is taken again.
  const auto i = s - CML::state_pool;
  if (i >= 0 && i < CONTROL_STATE_POOL) CML::state_used[i] = false;
}
void Controller_FreePoolNode(CONTROL_NODE* n) {
  const auto i = n - CML::node_pool;
  if (i >= 0 && i < CONTROL_NODE_POOL) CML::node_used[i] = false;
}

void Controller_FreeMachine(CONTROL_MACHINE_STATE** machines, int32_t row, void (*free_state)(CONTROL_MACHINE_STATE*),
                            void (*free_node)(CONTROL_NODE*)) {
  if (!machines || row < 0 || row >= CONTROL_MACHINES) return;
  for (CONTROL_MACHINE_STATE* s = machines[row]; s;) {
    for (CONTROL_NODE* n = s->first; n;) {
      // The link is read before the callback, which may invalidate the node.
      CONTROL_NODE* next = n->next;
      if (free_node) free_node(n);
      n = next;
    }
    CONTROL_MACHINE_STATE* next = s->next;
    if (free_state) free_state(s);
    s = next;
  }
  machines[row] = nullptr;
}

// Appends to whatever the row already holds, so an existing machine must be freed first or its
// states would run twice. If the state pool runs out, the states built so far stay attached; a
// transition that gets no node is left out.
void Controller_BuildMachine(CONTROL_MACHINE_STATE** machines, int32_t row) {
  if (!machines || row < 0 || row >= CONTROL_MACHINES) return;
  const CONTROL_MACHINE_STATE_DESC* table = Controller_GetStateTable();
  for (int32_t i = 0; i < Controller_GetStateCount(); ++i) {
    CONTROL_MACHINE_STATE* s = Controller_InitState(&table[i]);
    if (!s) return;
    for (int32_t t = 0; t < table[i].transition_count; ++t)
      Controller_AppendNode(s, Controller_InitNode(&table[i].transitions[t]));
    Controller_AppendState(machines, row, s);
  }
}

void Controller_FreeUserMachine(CONTROL_MACHINE_STATE** machines, int32_t row) {
  Controller_FreeMachine(machines, row, &Controller_FreePoolState, &Controller_FreePoolNode);
}

int32_t Controller_GetStatesInUse() {
  int32_t n = 0;
  for (bool u : CML::state_used) n += u ? 1 : 0;
  return n;
}
int32_t Controller_GetNodesInUse() {
  int32_t n = 0;
  for (bool u : CML::node_used) n += u ? 1 : 0;
  return n;
}

int32_t Controller_GetRunningRow() { return CML::run.row; }
CONTROL_MACHINE_STATE* Controller_GetRunningState() { return CML::run.state; }
CONTROL_NODE* Controller_GetRunningNode() { return CML::run.node; }
// Never returns null. Outside a handler call it gives a shared dummy, refilled on each call, so
// answers written to it go nowhere.
CONTROL_HANDLER_FRAME* Controller_GetHandlerFrame() {
  static CONTROL_HANDLER_FRAME none{};
  if (CML::run.frame) return CML::run.frame;
  none = CONTROL_HANDLER_FRAME{0, 0, -1, 0, 0, 0, 0};
  return &none;
}

void Controller_ClearNodeTimeout() {
  if (CML::run.node) CML::run.node->timeout = CONTROL_NO_TIMEOUT;
}
void Controller_SetNodeFloat(int32_t k, float value) {
  if (CML::run.node) CML::SetNodeFloat(CML::run.node, k, value);
}
float Controller_GetNodeFloat(int32_t k) { return CML::run.node ? CML::NodeFloat(CML::run.node, k) : 0.0f; }
void Controller_SetNodeWord(int32_t value) {
  if (CML::run.node) CML::run.node->spare = value;
}
int32_t Controller_GetNodeWord() { return CML::run.node ? CML::run.node->spare : 0; }
void Controller_SaveActionRotation(int32_t action) {
  if (CML::run.node) CML::SaveRotation(CML::run.node, CML::run.row, Controller_GetStickIndex(CML::run.row, action));
}
int32_t Controller_GetSavedRotation(int32_t action) {
  return CML::run.node ? CML::SavedRotation(CML::run.node, Controller_GetStickIndex(CML::run.row, action)) : 0;
}
int32_t Controller_GetRotationSinceSaved(int32_t action) {
  const int32_t entry = Controller_GetStickIndex(CML::run.row, action);
  return CML::run.node && entry >= 0 ? CML::RotationSince(CML::run.node, CML::run.row, entry) : 0;
}
// Restarts all nodes of the running state, including the one whose handler makes the call.
void Controller_ResetStateNodes() {
  if (CML::run.state)
    for (CONTROL_NODE* n = CML::run.state->first; n; n = n->next) Controller_ResetNode(n);
}

void Controller_RequestMoveWithArg(int32_t move, int32_t argument) {
  USER_ACTION_RECORD* rec = Controller_GetActionRecord(CML::run.row);
  // The first request wins: if 130 is pending, a later 131 is dropped until the record's move is 0
  // again. Nodes earlier in the list therefore have priority.
  if (!rec || rec->requested_move != 0) return;
  rec->requested_move = move;
  rec->move_argument = argument;
}
void Controller_RequestMove(int32_t move) { Controller_RequestMoveWithArg(move, 0); }
