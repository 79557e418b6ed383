// The per-frame side of an alley-oop finish: the takeoff steer that eases
// the receiver onto his takeoff point, the hands that reach for a self lob
// around the catch time, the catch arming dropped once the catch has
// passed, and the break-out a human may make from a finish no longer on
// hold. Also the update of the steered state (category 0x13).
//
// The hands reach through the animation code's hand goals (the reach
// channels of the hands: Anim_StepHandReach), and the steered state's
// hand-goal step fades the hand goals nobody set that frame. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"

struct GAME_ACTOR;

// 0 until 0.0833 s before the catch, rising to 1 at 0.0333 s before it,
// falling back to 0 at 0.0833 s after it; clamped to 0..1.
float TeamAI_GetCatchReachWeight(float now, float catch_time);

// The state's flag word: bit 19 the hands are locked, bit 20 they reach.
constexpr uint32_t ALLEYOOP_HANDS_LOCKED = 0x80000u;
constexpr uint32_t ALLEYOOP_HANDS_REACH = 0x100000u;

// steer: offset x, offset z, the applied fraction, start offset, deadline;
// the offset is eased in linearly from the start offset to the deadline.
void TeamAI_ApplyTakeoffSteer(GAME_ACTOR* actor, float steer[5]);
int32_t TeamAI_TryFinishBreakOut(GAME_ACTOR* receiver);
int32_t TeamAI_UpdateAlleyOopFinish(GAME_ACTOR* receiver);
int32_t TeamAI_UpdateLobFinish(GAME_ACTOR* receiver);
int32_t TeamAI_UpdateSteeredState(GAME_ACTOR* actor);
