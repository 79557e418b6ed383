// The fourteen control states every user's machine holds, in machine
// order, with their tests, update and exit functions and transitions; the
// control programs as constant word arrays; the selection block's opening
// and closing; the transition tests. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/control/control_machine.h"

// Declares the pieces a per-user control state machine is built from: a state table, a
// running-user context, parameterless tests, timed updates with exits, and a set of constant
// programs looked up by id. Most of the functions take no user argument, so the user they act for
// comes from the running context rather than from the call. Tests report through int32_t, while
// updates take a float dt and exits take nothing. The four structs are only forward-declared
// because the header uses them by pointer; code that reads their members must include the full
// definitions.
struct GAME_ACTOR;
struct ACTOR_CONTROLLER;
struct USER_ACTION_RECORD;
struct CONTROL_SELECTION_ENTRY;

// State indices run from 0 to 13. The order is part of the contract, so inserting or moving a
// state shifts the index of those after it.
constexpr int32_t CONTROL_MACHINE_STATE_COUNT = 14;

// Returns a bare pointer that carries no length, so bound any walk over it with the state count.
const CONTROL_MACHINE_STATE_DESC* Controller_GetStateTable();
int32_t Controller_GetStateCount();

// The running user's context.
USER_ACTION_RECORD* Controller_RunningRecord();  // null outside a run
GAME_ACTOR* Controller_RunningPlayer();
ACTOR_CONTROLLER* Controller_RunningController();
int32_t Controller_RunningSide();
CONTROL_SELECTION_ENTRY* Controller_GetSelectionEntry(int32_t index);  // null past the block
int32_t Controller_OwnsOpenEntry(int32_t index);  // open and owned by the running user
int32_t Controller_IsDunkContestMode();
int32_t Controller_GetGameplayPhase();
void Controller_SetWord7Flag(uint32_t flag, int32_t on);

// State tests.
int32_t Controller_IsClipboardOwner();
int32_t Controller_IsSelection40Owner();
int32_t Controller_IsSelection29Owner();
int32_t Controller_IsSelection42Owner();
int32_t Controller_IsSelection20Owner();
int32_t Controller_IsDunkContestDunker();
int32_t Controller_IsSpecialTypeWithoutBall();
int32_t Controller_IsPlayWithBall();
int32_t Controller_IsPlayWithoutBall();
int32_t Controller_IsDefence();
int32_t Controller_IsControlMode4();
int32_t Controller_IsControlMode5();
int32_t Controller_IsPhase2();
int32_t Controller_IsGameTypeKind2();
int32_t Controller_CanPlayWithBall();
int32_t Controller_CanPlayWithoutBall();

// Updates and exits.
void Controller_UpdateClipboardMode(float dt);
void Controller_UpdateSelection40(float dt);
// Selections 40, 29 and 20 have an exit beside their update; clipboard mode and selection 42
// declare only an update here.
void Controller_ExitSelection40();
void Controller_UpdateSelection29(float dt);
void Controller_ExitSelection29();
void Controller_UpdateSelection42(float dt);
void Controller_UpdateSelection20(float dt);
void Controller_ExitSelection20();
void Controller_ClearHeldActions();
void Controller_ApplyDefenceHeldActions(float dt);

// The selections.
void Controller_OpenSelection40();
void Controller_OpenSelection42();
void Controller_OpenSelection29();
void Controller_OpenSelection20();
void Controller_CloseSelection40();
void Controller_CloseSelection42();
void Controller_CloseSelection29();
void Controller_CloseSelection20();
// Shares the void(int32_t) signature with the two move requests and the pending-call cancel below,
// so one function pointer type fits all four.
void Controller_OpenClipboardByAction(int32_t last_action);
// Unlike the opener above, this one is given the side, owner and time explicitly.
void Controller_OpenClipboardMode(int32_t away, int32_t owner, float time);
void Controller_ConsumeInput();
void Controller_RequestSelection42Move(int32_t last_action);
void Controller_RequestCallerMove(int32_t last_action);
void Controller_CancelPendingCall(int32_t last_action);

// Transition tests.
int32_t Controller_TestAlways();
int32_t Controller_TestNever();
int32_t Controller_TestDisabled();
int32_t Controller_CanSlotTap();
int32_t Controller_CanState8Option();
int32_t Controller_CanStick5Option();
int32_t Controller_HasOpenTeammate();
int32_t Controller_CanOffBallMove();
int32_t Controller_CanDefenceMove();
int32_t Controller_CanDefenceMoveNotStunned();
int32_t Controller_CanInboundMove();
int32_t Controller_CanState8Move();
int32_t Controller_CanAction16Move();
int32_t Controller_CanAction12Move();
int32_t Controller_CanAction24Move();
int32_t Controller_CanAction24Release();
int32_t Controller_CanStick1Push();
int32_t Controller_CanStick6Push();
int32_t Controller_CanOpenSelection42();
int32_t Controller_IsOffBallInPlay();
int32_t Controller_CanCallSlot();
int32_t Controller_HasCallFollowUp();
int32_t Controller_IsSelection20Open();
int32_t Controller_HasPendingCall();
int32_t Controller_IsMove114Allowed();
int32_t Controller_HasControllerFlag21();
int32_t Controller_IsGameState10();
int32_t Controller_IsPhaseActiveNot2();
int32_t Controller_AllowsRule16Moves();
int32_t Controller_CanOpenSelection40();
int32_t Controller_CanUseAction29();
int32_t Controller_CanUseAction6();
int32_t Controller_CanStick4Flick();
int32_t Controller_IsAnotherPlayerCalling();
int32_t Controller_CanStick3Flick();
int32_t Controller_CanStick3Gesture();
int32_t Controller_CanStick5Move();
int32_t Controller_CanStick5MoveWithBall();
int32_t Controller_CanStick5Dribble();
int32_t Controller_CanStick0Turn();
int32_t Controller_CanStick0Angle();
int32_t Controller_CanAction1DoubleTap();
int32_t Controller_HasAction7Button();
int32_t Controller_HasAction9Button();
int32_t Controller_InCategory12();
int32_t Controller_InCategory4B();
int32_t Controller_CanAction8Move();
int32_t Controller_CanAction16();
// The one transition test here with a parameter. It cannot be stored in an int32_t(*)() pointer
// like the others and needs a wrapper that fixes the slot.
int32_t Controller_IsSlotPlayerPostReady(int32_t slot_index);
int32_t Controller_IsShotWindowOpen();
int32_t Controller_IsAction25Held();
int32_t Controller_IsBallState3Or4();

// The decoded programs (tests run them against traces).
enum CONTROL_PROGRAM_ID : int32_t {
  CONTROL_PROGRAM_CONSUME,
  CONTROL_PROGRAM_CLIPBOARD,
  CONTROL_PROGRAM_SELECTION42_CHOICE,
  CONTROL_PROGRAM_DUNKER_ACTION6,
  CONTROL_PROGRAM_CALLER,
  CONTROL_PROGRAM_OPEN_SELECTION40,
  CONTROL_PROGRAM_INBOUND_ACTION11,
  CONTROL_PROGRAM_STATE8_ACTION16,
  CONTROL_PROGRAM_OPEN_SELECTION42,
  CONTROL_PROGRAM_PENDING_CALL_IN_PLAY,
  CONTROL_PROGRAM_PENDING_CALL_ACTION29,
  CONTROL_PROGRAM_MOVE114,
  CONTROL_PROGRAM_MOVE124,
  CONTROL_PROGRAM_MOVE126,
  CONTROL_PROGRAM_BUTTON15_MOVE121,
  CONTROL_PROGRAM_STICK1_MOVE121,
  CONTROL_PROGRAM_BUTTONS_MOVE123,
  // Must stay last: it follows id 16 and so equals 17, the number of programs, and is not itself a
  // program id.
  CONTROL_PROGRAM_COUNT
};
// The parameter is a plain int32_t, so enumerators convert implicitly but the compiler will not
// reject other integers; the named programs are ids 0 to 16.
const CONTROL_PROGRAM* Controller_GetProgram(int32_t id);
