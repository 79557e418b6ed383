// The locomotion state (ANIM_STATE_ACTION): the state an on-court player
// spends most of a match in. Its four operations, the per-frame step and
// evaluation over the locomotion block (action_block.h), the kind
// admission, the dispatchers through which every kind change passes, the
// leave handlers and their move reports, the move requests of behaviours
// and ball code, and the filling of a selection from a measurement.
//
// Every operation on an actor outside the state does nothing and answers 0
// unless its comment says otherwise. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/locomotion/action_block.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

// Result and change bits of the kind handlers.
constexpr uint32_t LOCOMOTION_CHANGE_SET = 0x2u;
constexpr uint32_t LOCOMOTION_CHANGE_GROUP = 0x4u;
constexpr uint32_t LOCOMOTION_CHANGE_ENTRY = 0x8u;
constexpr uint32_t LOCOMOTION_CHANGE_KIND = 0x10u;
constexpr uint32_t LOCOMOTION_CHANGE_ALL = 0x1eu;
constexpr uint32_t LOCOMOTION_RESULT_READY = 0x80u;
constexpr uint32_t LOCOMOTION_RESULT_REDISPATCH = 0x200u;

// The state's four operations.
void MultiAnim_OnEnterLocomotion(GAME_ACTOR* actor);
int32_t MultiAnim_OnUpdateLocomotion(GAME_ACTOR* actor);
// 1 when the state's update leaves at once: an on-court player holding a
// ball outside game states 8 and 14.
int32_t MultiAnim_LeavesWithTheBall(const GAME_ACTOR* actor);
void MultiAnim_OnFinishLocomotion(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void MultiAnim_OnExitLocomotion(GAME_ACTOR* actor);

// Enter flags: bit 0 the first step, 0x400 discards the exit snapshot.
void MultiAnim_StartLocomotion(GAME_ACTOR* actor, uint32_t flags);
// Step flags: bit 0 the first step after enter.
void MultiAnim_StepLocomotion(GAME_ACTOR* actor, uint32_t flags);
// 1, or 0 when the evaluation was skipped or the animation reached its exit.
int32_t MultiAnim_EvaluateLocomotion(GAME_ACTOR* actor);
// 1 when the state was left for a requested move.
int32_t MultiAnim_TakeRequestedMove(GAME_ACTOR* actor);
// 1 when the time in kind restarts for the slot (the desired selection).
int32_t MultiAnim_KindChangeResetsTimer(GAME_ACTOR* actor, const LOCOMOTION_SELECTION* slot);
// The game-time point in the base layer's clip at which the selection's
// entry ends: its exit time (1/60 s), else the clip's length; early: its
// lead-in instead.
float MultiAnim_GetSelectionExitTime(const GAME_ACTOR* actor, const LOCOMOTION_SELECTION* selection, int32_t early);
// The end of the block's active entry in its clip: its exit time (1/60 s),
// else the clip's length (0.25 s less with the flag); +infinity when that
// clip is not the one the actor plays.
float MultiAnim_GetStepEndTime(GAME_ACTOR* actor, const LOCOMOTION_BLOCK* block, int32_t flag);
// 1 for a user's defender in the action state who holds game-action
// inputs 0 and 1 together.
int32_t MultiAnim_IsDoubleInputHeld(GAME_ACTOR* actor);
// The clip an entry plays on the actor (a blank entry: the upper layer's,
// else the base layer's); null none.
const ANIM_CLIP* MultiAnim_GetEntryClip(const GAME_ACTOR* actor, const LOCOMOTION_ENTRY* entry);
int32_t MultiAnim_IsBlankEntry(const LOCOMOTION_ENTRY* entry);

// Kind admission: 0 refuse, 1 allowed by flags, 2 allowed by the dwell matrix.
int32_t MultiAnim_TestKindAdmission(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind);
int32_t MultiAnim_MayEnterKind0(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind, uint32_t mask);
int32_t MultiAnim_MayEnterKind1(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind, uint32_t mask);
int32_t MultiAnim_MayEnterKind2(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind, uint32_t mask);
int32_t MultiAnim_MayEnterKind3(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind, uint32_t mask);
int32_t MultiAnim_MayEnterKind4(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind, uint32_t mask);
int32_t MultiAnim_MayEnterKind5(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind, uint32_t mask);
int32_t MultiAnim_MayEnterKind6(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind, uint32_t mask);
int32_t MultiAnim_MayEnterKind7(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind, uint32_t mask);
int32_t MultiAnim_MayEnterKind8(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind, uint32_t mask);
int32_t MultiAnim_MayEnterKind9(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind, uint32_t mask);
// The admitted kinds (bit k) for the active kind and a desired kind 0..2:
// the permission matrix row with the desired kind's own bit, each kind kept
// when its admission test passes.
uint32_t Anim_GetAdmittedKinds(GAME_ACTOR* actor, uint32_t flags, uint32_t speed_mask,
                                    const LOCOMOTION_SELECTION* slot);

void MultiAnim_StepIdleTimer(GAME_ACTOR* actor);
void MultiAnim_UpdateBallSideFlags(GAME_ACTOR* actor);
void MultiAnim_ReleaseTurnLock(GAME_ACTOR* actor, LOCOMOTION_SELECTION* selection);
// The upper-layer overlay: a blank overlay of a class-1 or class-3 set
// is kept by the set's pick, else the active group's overlay list is
// searched for the overlay request (none without one); the same overlay
// fades in over 0.3 s, a new one starts at the kept weight, and without
// one the overlay fades out (faster for a ball carrier or an ending clip,
// by the clip's remaining time when it does not loop) and is cleared at 0.
void MultiAnim_UpdateLocomotionOverlay(GAME_ACTOR* actor, uint32_t result);
// The animation layer's class test of the overlay choice; null: it fails.
using LOCOMOTION_OVERLAY_CLASS_TEST = int32_t (*)(const GAME_ACTOR* actor);
void MultiAnim_SetOverlayClassTest(LOCOMOTION_OVERLAY_CLASS_TEST test);
// A class-1 set: the blank entry unless the class test holds; class 3:
// the blank entry in active kinds 0..3; else none.
const LOCOMOTION_ENTRY* MultiAnim_PickOverlayForSelection(GAME_ACTOR* actor);
// High word only: 0x80000000 when the active group wants an overlay in the
// active kind, 0x80000001 for an on-court player with active 0x40000, a
// referee's special entry in game state 8 with the throw-in clock running
// adds 0x80000001 (0x80000002 with the game clock held), else 0x80000004
// when the group has an overlay list.
uint64_t MultiAnim_GetOverlayRequest(GAME_ACTOR* actor);
// 1 when the active entry carries every tag of the pending move's low 16 bits.
int32_t MultiAnim_IsPendingMoveServed(GAME_ACTOR* actor, const LOCOMOTION_SELECTION* selection);

// Dispatch, leave, finish and exit.
int32_t MultiAnim_StartPendingKind(GAME_ACTOR* actor, uint32_t flags);
int32_t MultiAnim_LeaveKind(GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_DispatchKindUpdate(GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_LeaveKindOne(GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_LeaveKindDefault(GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_LeaveKindCommon(GAME_ACTOR* actor, uint32_t flags);
void MultiAnim_ReportLeaveMoves(GAME_ACTOR* actor, uint32_t flags);
// The leave-move row 0..20 of an entry left in a kind (0 no match) and the
// orientation 0..4.
int32_t MultiAnim_ClassifyLeaveMove(const LOCOMOTION_ENTRY* entry, int32_t kind, int32_t* out_orientation);
uint64_t MultiAnim_GetEntryTagMask(uint32_t flags_a, uint32_t flags_b);
uint64_t MultiAnim_TagMaskToEntryBits(uint64_t tags);
// The entry mask of a pending move: the special-entry tag row of each set bit.
uint64_t MultiAnim_GetPendingMoveMask(uint32_t move);
int32_t MultiAnim_IsEntryReleaseStop(const LOCOMOTION_ENTRY* entry);
// 1 handled, 0 not (outside the state, types 0, 3 and above 20).
int32_t MultiAnim_RequestMove(GAME_ACTOR* actor, int32_t type, int32_t orientation);
void MultiAnim_ClearTurnLockBits(GAME_ACTOR* actor);
// ball_side as MultiAnim_PickGroupEntry's.
void MultiAnim_FillSelection(GAME_ACTOR* actor, const LOCOMOTION_SET* set, int32_t measurement,
                             LOCOMOTION_SELECTION* out, const uint64_t* ball_side = nullptr);
int32_t MultiAnim_GetEntryChoiceAngle(GAME_ACTOR* actor, int32_t measurement, const LOCOMOTION_GROUP* group);
// The set's group for a speed fraction: the candidate while its speed band
// still holds the speed, else the set's first group whose band does; null
// when none does.
const LOCOMOTION_GROUP* Anim_ChooseLocomotionGroup(const LOCOMOTION_SET* set, float speed,
                                                   const LOCOMOTION_GROUP* candidate);
void MultiAnim_OnLocomotionAnimEnd(GAME_ACTOR* actor, const ANIM_CLIP* ended, uint32_t flags);

// The compared fields of two selections as change bits 2, 4, 8 and 0x10.
uint32_t MultiAnim_CompareSelections(const LOCOMOTION_SELECTION* a, const LOCOMOTION_SELECTION* b);
// 1 when the selections lie in other groups whose speed classes share no bit.
int32_t MultiAnim_SelectionsDisjoint(const LOCOMOTION_SELECTION* a, const LOCOMOTION_SELECTION* b);

// The set table (78 rows) and the default row that the set choice scans.
// Null rows: no row, every choice takes the default row.
struct LOCOMOTION_SET_TABLE {
  const LOCOMOTION_SET* rows;
  int32_t count;
  const LOCOMOTION_SET* default_row;
};
void MultiAnim_SetLocomotionSets(const LOCOMOTION_SET_TABLE* table);
// The set for the actor: the given set while it still fits, else the first
// row of the table whose mask covers the actor's situation mask
// (locomotion_situation.h), else the default row.
const LOCOMOTION_SET* MultiAnim_ChooseSet(GAME_ACTOR* actor, const LOCOMOTION_SET* given);
// 1 when the row holds every bit of the mask and agrees with it on the
// class bits 0x80005fc0 (0x80005f80 when the mask's high word has a bit of
// 0x70).
int32_t MultiAnim_SetRowMatches(const LOCOMOTION_SET* row, uint64_t mask);
// The first matching row (a row of class 1 or 3 clears the keep-the-kind
// bit), else the first row that matches without 0x400, else the default row.
const LOCOMOTION_SET* MultiAnim_ScanLocomotionSets(GAME_ACTOR* actor, uint64_t mask);
const LOCOMOTION_SET_TABLE* MultiAnim_GetLocomotionSets();

// A trace of the step's and the evaluation's named stages, in call order
// (tests hear it); null stops it.
using LOCOMOTION_TRACE_FN = void (*)(const GAME_ACTOR* actor, const char* stage);
void MultiAnim_SetLocomotionTrace(LOCOMOTION_TRACE_FN trace);
