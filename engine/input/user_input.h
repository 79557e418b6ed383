// Per-user game-action input for a match. Each of the ten users has a
// USER_INPUT_RECORD, rebuilt every frame from the user's controller slot:
// sixteen input actions (fixed bits of the slot's held word) with edges
// and timers, and three sticks (left, right, and one the d-pad drives
// through a BUTTON_STICK_ENTRY). The user's control scheme maps the game's
// 60 game-action columns (map A) and 9 stick columns (map C) onto them;
// gameplay asks only through the query family below.
//
// The raw button sets hold 96 bits; the slot produces the first sixteen and
// every other button reads as up.
//
// A USER_ACTION_RECORD ties each user to the actor it controls. Each frame
// the user's control machine writes a requested move into it
// (Controller_RunUserControl), and Controller_WriteActorController hands
// that move and the movement stick to the actor's ACTOR_CONTROLLER.
//
// Everything this module needs of the areas above it (the controller
// slots, the court's actors, gameplay time, player scripts, the rules, the
// control machines, the users' set-ups) comes through
// KZUSER_INPUT_SERVICES, handed down at start-up. Without a table, or for
// an entry left null, the world is empty: no slot has a device, no actor
// is on the court, time stands at 0, no machine is built.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/input/actor_controller.h"

struct GAME_ACTOR;  // an on-court actor, owned by gameplay

constexpr int32_t USER_INPUT_USERS = 10;
constexpr int32_t USER_INPUT_ACTIONS = 16;  // the buttons the slot produces
constexpr int32_t USER_INPUT_BUTTONS = 96;
constexpr int32_t USER_INPUT_BUTTON_WORDS = 3;
constexpr int32_t USER_INPUT_STICKS = 3;
constexpr int32_t USER_ACTION_COLUMNS = 60;
constexpr int32_t USER_STICK_COLUMNS = 9;
constexpr int32_t USER_CONTROL_SCHEMES = 4;
constexpr int32_t CONTROL_SELECTION_ENTRIES = 9;

struct USER_STICK {
  float x;
  float y;
  float magnitude;  // at most 1.0
  int32_t angle;    // 16-bit units, direction of (-x, y)
  int32_t angle_change;
  int32_t rotation;  // within +-0x50000
  int32_t last_angle;
  float deflect_time;
  float deflect_stamp;
};

struct BUTTON_STICK_ENTRY {
  int32_t stick;
  int32_t x_negative, x_positive, y_negative, y_positive;
  float full_time;
  float centre_time;
};

struct USER_INPUT_RECORD {
  int32_t first_update;
  uint32_t held[USER_INPUT_BUTTON_WORDS];
  uint32_t pressed[USER_INPUT_BUTTON_WORDS];
  uint32_t released[USER_INPUT_BUTTON_WORDS];
  float timers[USER_INPUT_BUTTONS][4];  // since press, since release, released, held
  USER_STICK sticks[USER_INPUT_STICKS];
  const int32_t* map_a;
  const int32_t* map_b;
  const int32_t* map_c;
  int32_t button_stick_count;
  const BUTTON_STICK_ENTRY* button_sticks;
  int32_t active;
};


// Twelve words in native layout (word 6 is a pointer; no file stores it).
struct USER_ACTION_RECORD {
  uint32_t held_flags;    // 0: held-action bits
  int32_t requested_move; // 1: the frame's requested move (first request wins)
  int32_t queued_move;    // 2: buffered request; cleared when a control state becomes active
  int32_t move_argument;  // 3
  int32_t stick_angle;    // 4
  int32_t scheme;         // 5: control profile index
  GAME_ACTOR* actor;      // 6: the user's on-court player
  int32_t pending_call;   // 7: pending team-mate call
  int32_t call_follow_up; // 8: call follow-up pending
  int32_t input_consumed; // 9: while set the control states' tests fail
  int32_t double_tap_guard;  // 10: set by gameplay
  float move_gate;        // 11: time of the buffered request
};

// The selection block: nine entries shared by all users (0, 1 the sides'
// clipboards; 2, 4, 7, 8 the team-mate selections). Mode 0 closes once the
// timer has run out and the button is up, 1 stays open until closed, 2
// closes as soon as the button is up.
struct CONTROL_SELECTION_ENTRY {
  int32_t open;
  int32_t owner;  // user row, -1 none
  float timer;
  float held;  // held time of the opening button
  int32_t spare;
  int32_t mode;
};

struct CONTROL_MACHINE_STATE;  // the control machine's records

// Up to two stick vectors and three forced input actions of a player script.
struct USER_SCRIPTED_STICK {
  float magnitude[2];
  int32_t angle[2];
  int32_t count;
  int32_t actions[3];
};

struct KZUSER_INPUT_SERVICES {
  // Controller slots (frame 0).
  int32_t (*slot_has_device)(int32_t slot);
  uint32_t (*slot_held)(int32_t slot);
  float (*slot_axis)(int32_t slot, int32_t channel);
  int32_t (*slot_camera_heading)(int32_t slot);
  int32_t (*slot_machine)(int32_t slot);
  // The court.
  GAME_ACTOR* (*first_actor)();
  GAME_ACTOR* (*next_actor)(GAME_ACTOR* actor);
  ACTOR_CONTROLLER* (*actor_controller)(GAME_ACTOR* actor);
  float (*gameplay_time)();
  int32_t (*is_takeover_enabled)();
  // Player scripts and rules.
  int32_t (*is_script_target)(GAME_ACTOR* actor);
  int32_t (*get_scripted_stick)(GAME_ACTOR* actor, USER_SCRIPTED_STICK* out);
  int32_t (*rules_is_state2)();
  GAME_ACTOR* (*ball_holder)();
  // Users' set-ups: word 2 the control scheme, word 6; the side.
  int32_t (*user_scheme)(int32_t user);
  int32_t (*user_word6)(int32_t user);
  int32_t (*user_side)(int32_t user);  // -1: no side
  void (*swap_user_setups)(int32_t a, int32_t b);
  int32_t (*user_device_category)(int32_t user);
  // The control machines (the ten heads are kept here).
  void (*reset_machines)(CONTROL_MACHINE_STATE** machines);
  void (*build_machine)(CONTROL_MACHINE_STATE** machines, int32_t row);
  void (*free_machine)(CONTROL_MACHINE_STATE** machines, int32_t row);
  void (*run_states)(CONTROL_MACHINE_STATE** machines, int32_t row, float dt, int32_t suspend);
  GAME_ACTOR* (*switch_subject)();  // the subject of a running temporary control switch; null: none
  // Play set-up, game type, shots and the press breaker.
  int32_t (*is_special_play_setup)();
  int32_t (*game_type_kind)();
  // 1 when the actor carries a ball, with the gameplay time it was caught.
  int32_t (*carried_ball_catch_time)(GAME_ACTOR* actor, float* caught);
  float (*distance_to_basket_squared)(GAME_ACTOR* actor);
  float (*clock_time_left)();
  int32_t (*is_press_breaker_on)();
  void (*set_press_breaker_value)(int32_t kind, float value);
  int32_t (*stick_test)(GAME_ACTOR* actor, int32_t direction);
  // Blends a source's matrix sets into a block (header, 20 matrices).
  void (*copy_matrix_block)(const void* source, void* header, float* matrices);
};

void Controller_SetUserInputServices(const KZUSER_INPUT_SERVICES* services);
const KZUSER_INPUT_SERVICES* Controller_GetUserInputServices();

// Frame entry points.
void Controller_StartMatchInput();
void Controller_UpdateUserInput(float dt);
// Clears words 1, 3 and 9, runs the user's machine with his row current
// and writes the record into his player's controller.
void Controller_RunUserControl(int32_t row);
void Controller_WriteActorController(int32_t row);
// Builds a user's machine when he gets a player, frees it when he has none
// and suspends it (every active state exits) when his player changes.
void Controller_AssignUserMachines();
CONTROL_MACHINE_STATE** Controller_GetMachines();
CONTROL_SELECTION_ENTRY* Controller_GetSelectionBlock();

// Records.
void Controller_ResetUserInput(USER_INPUT_RECORD* records);  // ten records
USER_INPUT_RECORD* Controller_GetUserInputRecords();
void Controller_SetButtonSticks(int32_t row, int32_t count, const BUTTON_STICK_ENTRY* entries);
void Controller_SuppressEdges(int32_t row);
int32_t Controller_SuppressEdgesFor(int32_t value, int32_t row);
const int32_t* Controller_GetSchemeMapA(int32_t scheme);  // scheme outside 0..3: scheme 0
const int32_t* Controller_GetSchemeMapC(int32_t scheme);

// Queries through the maps (row 0..9, column a game-action or stick column);
// an unmapped column, a null map or no records answers 0 (-1 for indices).
int32_t Controller_IsActionHeld(int32_t row, int32_t column);
int32_t Controller_IsActionPressed(int32_t row, int32_t column);
int32_t Controller_IsActionReleased(int32_t row, int32_t column);
float Controller_GetActionTimeSincePress(int32_t row, int32_t column);
float Controller_GetActionTimeSinceRelease(int32_t row, int32_t column);
float Controller_GetActionTimeReleased(int32_t row, int32_t column);
float Controller_GetActionTimeHeld(int32_t row, int32_t column);
int32_t Controller_IsActionUnmapped(int32_t row, int32_t column);
int32_t Controller_GetActionInput(int32_t row, int32_t column);
int32_t Controller_GetStickIndex(int32_t row, int32_t column);
int32_t Controller_IsStickUnmapped(int32_t row, int32_t column);
float Controller_GetStickMagnitude(int32_t row, int32_t column);
float Controller_GetStickX(int32_t row, int32_t column);
float Controller_GetStickY(int32_t row, int32_t column);
int32_t Controller_GetStickAngle(int32_t row, int32_t column);
int32_t Controller_GetStickAngleChange(int32_t row, int32_t column);
int32_t Controller_GetStickRotation(int32_t row, int32_t column);
int32_t Controller_GetStickLastAngle(int32_t row, int32_t column);
int32_t Controller_GetStickWorldAngle(int32_t row, int32_t column);
int32_t Controller_GetStickLastWorldAngle(int32_t row, int32_t column);
int32_t Controller_GetCameraHeading(int32_t row);

// Direct queries by input action or stick index.
int32_t Controller_IsInputHeld(int32_t row, int32_t action);
int32_t Controller_IsInputPressed(int32_t row, int32_t action);
int32_t Controller_IsInputReleased(int32_t row, int32_t action);
float Controller_GetInputTimeSincePress(int32_t row, int32_t action);
float Controller_GetInputTimeSinceRelease(int32_t row, int32_t action);
float Controller_GetInputTimeReleased(int32_t row, int32_t action);
float Controller_GetInputTimeHeld(int32_t row, int32_t action);
float Controller_GetUserStickMagnitude(int32_t row, int32_t stick);
float Controller_GetUserStickX(int32_t row, int32_t stick);
float Controller_GetUserStickY(int32_t row, int32_t stick);
int32_t Controller_GetUserStickAngle(int32_t row, int32_t stick);
int32_t Controller_GetUserStickAngleChange(int32_t row, int32_t stick);
int32_t Controller_GetUserStickRotation(int32_t row, int32_t stick);
float Controller_GetUserStickDeflectStamp(int32_t row, int32_t stick);

int32_t Controller_IsUserActive(int32_t row);
int32_t Controller_IsRightStickPushed(int32_t row);
GAME_ACTOR* Controller_GetControlledActor(int32_t row);
USER_ACTION_RECORD* Controller_GetActionRecord(int32_t row);
int32_t Controller_GetCurrentUserRow();  // -1 outside a run
int32_t Controller_GetActorUser(GAME_ACTOR* actor);
int32_t Controller_GetUserControlMode(int32_t row);
int32_t Controller_GetActionRecordWord(int32_t row);
void Controller_ClearQueuedMove(const int32_t* user);
void Controller_SetMoveGate(const int32_t* user);
void Controller_SetActionFlag(const int32_t* user);
void Controller_SwapUserActors(int32_t first_user_word, int32_t second_user_word);
// The same by the two controllers' user slots, before they are exchanged:
// each user's input record follows him to the other player (a computer
// side clears the other's record until the next frame binds it again).
void Controller_SwapUserInputs(const ACTOR_CONTROLLER* a, const ACTOR_CONTROLLER* b);
// Zeroes the controller's user's queued move (pending word 2) and sets the
// user's switch mark to now + 0.133 s; nothing for a computer controller.
void Controller_ClearUserInputWord2(const ACTOR_CONTROLLER* controller);
void Controller_ApplyActionFlags(const USER_ACTION_RECORD* record, ACTOR_CONTROLLER* controller, GAME_ACTOR* actor);

// Prompts and directions.
int32_t Controller_PromptIcon(uint32_t variant, int32_t action);
uint32_t Controller_PromptTextId(int32_t row, int32_t column);
int32_t Controller_PromptIconForUser(int32_t user, int32_t column);
int32_t Controller_StickPromptIconForUser(int32_t user, int32_t column);
int32_t Controller_ActionDirection(int32_t row, int32_t column);
int32_t Controller_ShotTypeDirection(int32_t row, int32_t kind);
int32_t Controller_FirstPressedOf34To38(int32_t row);
int32_t Controller_FirstHeldOf34To38(int32_t row);
// The synchronised input row of a user slot as drills read it: the slot's
// base angle (its camera heading, which the world stick angles include)
// and the binding of a game action to its input action bit (map A); -1
// when the slot has no records or no binding table.
int32_t Presentation_GetSlotBaseWord(int32_t slot);
int32_t Controller_GetSlotBinding(int32_t slot, int32_t input);

int32_t Controller_IsSpecialInputMode();
// Caught the ball less than 0.5 s ago, far out, with more than 3 s left.
int32_t Controller_IsLateCatch(GAME_ACTOR* actor);

// What the control states ask of the input layer.
// Held-action bits of actions 0, 1, 3, 12, 14, 15 (1, 2, 8, 0x10, 0x20,
// 0x40), or of actions 0 and 1 only.
uint32_t Controller_GetHeldActionBits(int32_t row, int32_t moves_only);
int32_t Controller_IsSkipActionReleased(int32_t row);
// The running user's action-7 analog value to gameplay by animation group.
void Controller_PassTriggerValue();
// Word 0 of the running user's record into flags of his controller's word 7.
void Controller_ApplyHeldActions(float dt);
// The team-mate call index that the profile gives a column (-1 none).
int32_t Controller_GetColumnCallKind(int32_t row, int32_t column);
int32_t Controller_GetPressedSlotColumn(int32_t row);  // 0..4 of actions 34..38, -1
int32_t Controller_IsButtonHeld(int32_t row, int32_t button);  // raw bits 0..95
int32_t Controller_IsButtonPressed(int32_t row, int32_t button);
int32_t Controller_IsButtonReleased(int32_t row, int32_t button);
float Controller_GetButtonTimer(int32_t row, int32_t button, int32_t which);  // 0..3 as the timers

// The shot flags that the rules set while a shot is recorded.
void Presentation_ClearShotFlags();
uint32_t Presentation_GetShotFlags();
void Presentation_SetShotFlag(int32_t bit);
int32_t Util_TestBit(int32_t bit, uint32_t mask);

// 4 x 4 float matrices, 16 floats each.
void Util_SetIdentityMatrices(int32_t count, float* matrices);
// With a source: the block is filled from it; else the 208-byte header is
// cleared and 20 matrices set to identity.
void Util_InitMatrixBlock(const void* source, void* header, float* matrices);

// Takeover of idle users' actors.
void Controller_TakeOverIdleUsers();
void Controller_EnableTakeover(int32_t enabled);
int32_t Controller_GetReplacedUser();

