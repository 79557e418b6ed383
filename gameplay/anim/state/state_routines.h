// The small state routines of the choice modules, the per-kind pre-update
// hooks that keep court-side actors in their idle choice tables, the game
// start's list starters, the candidate callbacks of two multi-actor
// strategies and the constant-value callbacks of choice tables.
//
// The choice tables named here hold one band over every speed and one entry
// over the whole circle without an animation until animation content (the
// default clip set) exists, so an actor put into one plays nothing. The move
// lock is stateFlags bit 0; "switch" records the new state as the state
// switch does. Updates that let go of the actor hand over to the per-actor
// step and return its result. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/choice/anim_choice.h"

struct ANIM_CLIP;
struct ANIM_EVENT;
struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

constexpr float ANIM_STATE_TURN_LIMIT = 43691.0f;  // angle units per second
constexpr int32_t ANIM_CATCH_BODY_PRIORITY = 750;
constexpr int32_t ANIM_HOLD_BODY_PRIORITY = 300;
constexpr int32_t ANIM_HOOK_KINDS = 16;

// Descriptors the routines below belong to or name.
extern const ANIM_STATE_DESC ANIM_STATE_MOVE;  // 0x01000001, the state of move 0
extern const ANIM_STATE_DESC State01E;
extern const ANIM_STATE_DESC State01F;
extern const ANIM_STATE_DESC ANIM_STATE_START_PLACE;  // 0x01000000: lock on entry, hold the clip's end
extern const ANIM_STATE_DESC State01I;
extern const ANIM_STATE_DESC State01J;
extern const ANIM_STATE_DESC ANIM_STATE_LOCOMOTION;  // 0x01000001
extern const ANIM_STATE_DESC State01K;
extern const ANIM_STATE_DESC ANIM_STATE_CATCH_WAIT;  // 0x11000001, catch_states.cpp
extern const ANIM_STATE_DESC ANIM_STATE_CATCHING;    // 0x11000000, catch_states.cpp
// The approach and turn-to-point states of the behaviour services.
extern const ANIM_STATE_DESC ANIM_STATE_APPROACH;       // 0x4c000000
extern const ANIM_STATE_DESC ANIM_STATE_TURN_TO_POINT;  // 0x4c000000
extern const ANIM_STATE_DESC State4CC;
extern const ANIM_STATE_DESC State4CD;
extern const ANIM_STATE_DESC State14;
extern const ANIM_STATE_DESC State00B;
extern const ANIM_STATE_DESC ANIM_STATE_TURN_IN_PLACE;  // 0x48000000
extern const ANIM_STATE_DESC State50;   // body contact (the landing states are landing_states.h's)

// Choice tables of the hooks, the list starters and State01K.
extern const ANIM_CHOICE_TABLE Anim_CheerleaderIdleTable;
extern const ANIM_CHOICE_TABLE Anim_MascotIdleTable;
extern const ANIM_CHOICE_TABLE Anim_MopBoyTable;
extern const ANIM_CHOICE_TABLE Anim_SpectatorTable;
extern const ANIM_CHOICE_TABLE Anim_CameraOperatorTableP;
extern const ANIM_CHOICE_TABLE Anim_CameraOperatorTableQ;
extern const ANIM_CHOICE_TABLE Anim_CameraOperatorTableR;
extern const ANIM_CHOICE_TABLE Anim_State01KTables[2];

// ---------------------------------------------------------------- state routines

int32_t Anim_UpdateState01E(GAME_ACTOR* actor);
int32_t Anim_UpdateStateMoves152(GAME_ACTOR* actor);
void Anim_FinishState01F(GAME_ACTOR* actor, const ANIM_CLIP* ended);
int32_t Anim_UpdateStateMoves155(GAME_ACTOR* actor);
// The sequence states' update: leaves once layer A's time is
// past the saved time (equal is not past).
int32_t Anim_UpdateStateMove157(GAME_ACTOR* actor);
void Anim_EnterState11(GAME_ACTOR* actor);
void Anim_EnterState01G(GAME_ACTOR* actor);
void Anim_ExitState01G(GAME_ACTOR* actor);
void Anim_EnterState4C(GAME_ACTOR* actor);
void Anim_EnterLockedState(GAME_ACTOR* actor);
void Anim_FinishState01H(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_FinishState14(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_FinishState01J(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_EnterState00B(GAME_ACTOR* actor);
void Anim_EnterState01K(GAME_ACTOR* actor);
void Anim_FinishState01K(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_FinishState18(GAME_ACTOR* actor, const ANIM_CLIP* ended);

// ---------------------------------------------------------------- called by gameplay

// Clears the lock of an actor in one of the free-throw states.
void Anim_ReleaseGroupLock(GAME_ACTOR* actor);
// Clears the lock and switches to the state of move 0 with bit 20 of the
// working flags set for the switch; the flags are restored after it.
void Anim_LeaveToMove0(GAME_ACTOR* actor);
// The actor named by the record, in a category 0x05 state: back to move 0.
void Anim_ReturnToMove0IfCategory5(GAME_ACTOR* const* record);
// Takes the actor out of the record (clearing it); in category 2, 4 or 7:
// back to move 0.
void Anim_ReleaseFromCategory247(GAME_ACTOR** record);
void Anim_MarkState48Done(GAME_ACTOR* actor);
void Anim_MarkCategory5Done(GAME_ACTOR* actor);
// With busy bit 5 of flagWord1 set: clears bit 7, sets bits 8 and 31.
void Anim_ConfirmMark(GAME_ACTOR* actor);
void Anim_SetStateHoldPointer(GAME_ACTOR* actor, const void* data);
// kindCopy and the kind's pre-update hook (null for a kind without one).
void Anim_SetStateKind(ANIM_STATE* state, int32_t kind);
void Anim_StartTimedLayer(GAME_ACTOR* actor);
void Anim_RestartLayerRate(GAME_ACTOR* actor, float x);
// An unassisted human pushing the stick past 0.625 finishes the state.
void Anim_TriggerStateFinishOnStick(GAME_ACTOR* actor, const ANIM_CLIP* value);
// Event handler: keeps move events 17 and 19-41; an 18 after a kept 17 or
// 20-41 is kept as 19.
void Anim_RecordMoveEvent(GAME_ACTOR* actor, const ANIM_EVENT* event);

// ---------------------------------------------------------------- per-kind hooks

void Anim_HookCheerleader(GAME_ACTOR* actor);
void Anim_HookCameraOperator(GAME_ACTOR* actor);
void Anim_HookMopBoy(GAME_ACTOR* actor);
void Anim_HookSpectator(GAME_ACTOR* actor);
void Anim_HookNothing(GAME_ACTOR* actor);
// The hook of an actor kind (null outside 0..15 and for kinds without one).
typedef void (*ANIM_PRE_UPDATE_HOOK)(GAME_ACTOR* actor);
ANIM_PRE_UPDATE_HOOK Anim_GetKindHook(int32_t kind);

// ---------------------------------------------------------------- game start

// Every cheerleader (mascot): its idle table selected, kindValue 0, played
// without a blend-in.
void Anim_StartCheerleaders();
void Anim_StartMascots();

// ---------------------------------------------------------------- candidates and values

// The state's parameter block when the actor is in the state; else null.
void* Anim_CandidateState2E(GAME_ACTOR* actor);
void* Anim_CandidateState2EA(GAME_ACTOR* actor);
void* Anim_CandidateState50(GAME_ACTOR* actor);

float Anim_ValueOne(GAME_ACTOR* actor, const void* record);
float Anim_ValueZero(GAME_ACTOR* actor, const void* record);
float Anim_ValueNineTenths(GAME_ACTOR* actor, const void* record);
float Anim_ValueFullTurn(GAME_ACTOR* actor, const void* record);
// 0.8 in game state 17, else 1.2.
float Anim_ValueSpeedByState(GAME_ACTOR* actor, const void* record);
// In HORSE (game type kind 2): 72818 x timeInState truncated, plus 29127,
// within [29127, 101945]; otherwise 65536.
float Anim_ValueHorseTurn(GAME_ACTOR* actor, const void* record);
float Anim_ValueHorseBoost(GAME_ACTOR* actor, const void* record);
// The float at the record's seventh word.
float Anim_ValueStateWord(GAME_ACTOR* actor, const void* record);
