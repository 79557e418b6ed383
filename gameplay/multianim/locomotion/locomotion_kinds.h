// The update handlers of locomotion kinds 1-9: each frame the active
// kind's handler compares where the player wants to move and face with
// what the active animation does, and lets it run, re-picks a resting
// entry or starts a transition (a turn, a start, a stop, a plant) into the
// pending selection. A handler returns the result bits of the state
// (locomotion_state.h): the change bits it keeps, 0x08 alone for a
// re-picked resting entry, 0x20 when the playback did not follow, 0x80 a
// transition written and ready, 0x200 a turn to re-dispatch; never 0x800.
// Kind 0's update is the animation share's. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/locomotion/action_block.h"

struct GAME_ACTOR;

uint32_t MultiAnim_UpdateLocomotionKind1(GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_UpdateLocomotionKind2(GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_UpdateLocomotionKind3(GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_UpdateLocomotionKind4(GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_UpdateLocomotionKind5(GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_UpdateLocomotionKind6(GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_UpdateLocomotionKind7(GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_UpdateLocomotionKind8(GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_UpdateLocomotionKind9(GAME_ACTOR* actor, uint32_t flags);
using MULTIANIM_KIND_UPDATE_FN = uint32_t (*)(GAME_ACTOR* actor, uint32_t flags);
// Index = kind; entry 0 null (the animation share's step).
extern const MULTIANIM_KIND_UPDATE_FN MULTIANIM_KIND_UPDATE_TABLE[LOCOMOTION_KINDS];

// The leave test of a kind-4 turn: whether a found start may leave it.
int32_t MultiAnim_IsTurnLeaveAllowed(GAME_ACTOR* actor, uint64_t request, uint64_t class_mask);
// 1 unless the active selection carries the ball and the request has no
// stop phase.
int32_t MultiAnim_AllowsStopPhase(const LOCOMOTION_SELECTION* active, uint64_t request);
// The forced stop phase's draw: true with probability max(0, (T - active
// time) / T), T 0.3 s (0.4 s in play type 6); one draw.
int32_t MultiAnim_DrawStopPhaseForce(GAME_ACTOR* actor);
// The kind-0 step's services (its admission, speed request, turn class
// and the start and turn tries from a stand) answered by the locomotion
// state; the game start installs them.
void MultiAnim_InstallKindZeroServices();
