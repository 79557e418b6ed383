// The player control machine: each of the ten user rows owns an ordered
// list of control states, each with an ordered list of transition nodes.
// Every frame the running user's states decide whether they apply; the
// nodes of an applying state run in order, each interpreting a control
// program (a word stream that waits on input conditions and calls
// functions) or stepping a handler under the seven-word frame protocol.
// Requested moves go into the user's action record (first request of a
// frame wins); the input layer copies them into the player's controller.
//
// CONTROL_STATE and CONTROL_STATE_DESC name the defence schemes of the team
// control (gameplay/courteval/team_control.h), so the machine's state
// records are CONTROL_MACHINE_STATE and CONTROL_MACHINE_STATE_DESC.
//
// States and nodes come from two fixed pools (140 states, 1110 nodes: ten
// machines of 14 states and 94 nodes). An exhausted pool builds nothing.
// Main thread only; everything runs on the match's frame time.
#pragma once
#include <cstdint>

struct CONTROL_MACHINE_STATE;
struct CONTROL_NODE;

constexpr int32_t CONTROL_MACHINES = 10;
constexpr int32_t CONTROL_STATE_POOL = 140;
constexpr int32_t CONTROL_NODE_POOL = 1110;
// The timeout that never counts down: 0x7ffff000 / 4096 seconds.
constexpr int32_t CONTROL_NO_TIMEOUT_WORD = 0x7ffff000;
constexpr float CONTROL_NO_TIMEOUT = static_cast<float>(CONTROL_NO_TIMEOUT_WORD) / 4096.0f;

// A test (state, transition, or a program's statement 3) for the running
// user; an update takes the frame time; a handler acts on the running
// node through its frame.
using CONTROL_TEST_FUNCTION = int32_t (*)();
using CONTROL_UPDATE = void (*)(float dt);
using CONTROL_EXIT = void (*)();
using CONTROL_HANDLER_FUNCTION = void (*)();
// What a program calls: every call form hands its operands (n, m, x) and
// reads the float result (a condition takes it as true when not 0).
using CONTROL_PROGRAM_FUNCTION = float (*)(int32_t n, int32_t m, float x);

// A control program: its words and length (reading past the last word
// stops the node), and the tables its function operands index.
struct CONTROL_PROGRAM {
  const int32_t* words;
  int32_t length;
  const CONTROL_PROGRAM_FUNCTION* functions;
  int32_t function_count;
  const CONTROL_TEST_FUNCTION* tests;  // statement 3
  int32_t test_count;
};

struct CONTROL_TRANSITION_DESC {
  CONTROL_TEST_FUNCTION test;  // null: never available
  const CONTROL_PROGRAM* program;
  CONTROL_HANDLER_FUNCTION handler;  // when set the node runs the handler
};

struct CONTROL_MACHINE_STATE_DESC {
  CONTROL_TEST_FUNCTION test;  // null: never applies
  CONTROL_UPDATE update;
  CONTROL_EXIT exit;
  int32_t transition_count;
  const CONTROL_TRANSITION_DESC* transitions;
};

struct CONTROL_MACHINE_STATE {
  CONTROL_MACHINE_STATE* next;
  CONTROL_TEST_FUNCTION test;
  CONTROL_UPDATE update;
  CONTROL_EXIT exit;
  int32_t active;
  CONTROL_NODE* first;
};

struct CONTROL_NODE {
  CONTROL_NODE* next;
  CONTROL_TEST_FUNCTION test;
  const CONTROL_PROGRAM* program;
  CONTROL_HANDLER_FUNCTION handler;
  int32_t position;  // program: next word; handler: -1 fresh, else -2 - step
  float stopwatch;   // node float 0: counts down to 0
  float timeout;     // node float 1
  int32_t spare;     // node word 2 (float 2 read as a float)
  int32_t saved_rotation[2];  // by stick entry
  int32_t last_action;  // recorded by condition 60; -1 none
};

struct CONTROL_HANDLER_FRAME {
  int32_t enter;  // 1 on the first call of a step
  int32_t step;
  int32_t jump;  // -1 none
  int32_t advance;
  int32_t cancel;
  int32_t done;
  int32_t stop;
};

// Running.
void Controller_RunStates(CONTROL_MACHINE_STATE** machines, int32_t row, float dt, int32_t suspend);
int32_t Controller_RunNode(CONTROL_NODE* node, int32_t row, float dt, int32_t reentered, int32_t handler);
void Controller_ResetNode(CONTROL_NODE* node);
int32_t Controller_WrapRotation(int32_t difference);

// Building and freeing (the input layer's machines).
void Controller_ResetMachines(CONTROL_MACHINE_STATE** machines);
CONTROL_MACHINE_STATE* Controller_InitState(const CONTROL_MACHINE_STATE_DESC* desc);  // null: pool empty
void Controller_AppendState(CONTROL_MACHINE_STATE** machines, int32_t row, CONTROL_MACHINE_STATE* state);
CONTROL_NODE* Controller_InitNode(const CONTROL_TRANSITION_DESC* transition);
void Controller_AppendNode(CONTROL_MACHINE_STATE* state, CONTROL_NODE* node);
void Controller_FreePoolState(CONTROL_MACHINE_STATE* state);
void Controller_FreePoolNode(CONTROL_NODE* node);
void Controller_FreeMachine(CONTROL_MACHINE_STATE** machines, int32_t row, void (*free_state)(CONTROL_MACHINE_STATE*),
                            void (*free_node)(CONTROL_NODE*));
// One state per row of the state table and one node per transition, in
// table order; the pools' own free operations.
void Controller_BuildMachine(CONTROL_MACHINE_STATE** machines, int32_t row);
void Controller_FreeUserMachine(CONTROL_MACHINE_STATE** machines, int32_t row);
int32_t Controller_GetStatesInUse();
int32_t Controller_GetNodesInUse();

// The running row, state, node and frame (null or -1 outside a run).
int32_t Controller_GetRunningRow();
CONTROL_MACHINE_STATE* Controller_GetRunningState();
CONTROL_NODE* Controller_GetRunningNode();
CONTROL_HANDLER_FRAME* Controller_GetHandlerFrame();

// Handler support on the running node and user.
void Controller_ClearNodeTimeout();
void Controller_SetNodeFloat(int32_t k, float value);  // 0 stopwatch, 1 timeout, 2 spare
float Controller_GetNodeFloat(int32_t k);
void Controller_SetNodeWord(int32_t value);
int32_t Controller_GetNodeWord();
void Controller_SaveActionRotation(int32_t action);
int32_t Controller_GetSavedRotation(int32_t action);
int32_t Controller_GetRotationSinceSaved(int32_t action);
void Controller_ResetStateNodes();

// Requests for the running user: the first of a frame wins.
void Controller_RequestMove(int32_t move);
void Controller_RequestMoveWithArg(int32_t move, int32_t argument);
