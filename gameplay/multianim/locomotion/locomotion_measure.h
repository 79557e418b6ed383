// The locomotion state's measurements: each evaluation measures what the
// player wants (0, desired), what the AI or assist uses (1), what the body
// does (2) and where the animation being started takes it (3), and turns
// the applied measurement and the body toward a wanted one. Full speed is
// 457.2 cm/s. Operations on an actor outside the state do nothing and
// answer 0. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/locomotion/action_block.h"

struct GAME_ACTOR;

constexpr float LOCOMOTION_FULL_SPEED = 457.2f;  // cm/s

void MultiAnim_MeasureMove(GAME_ACTOR* actor, uint32_t flags);
void MultiAnim_MeasureRawMove(GAME_ACTOR* actor, LOCOMOTION_MEASUREMENT* m, uint32_t flags);
void MultiAnim_MeasureMoveSpeed(GAME_ACTOR* actor, uint32_t flags);
void MultiAnim_MeasureAssistedMove(GAME_ACTOR* actor, LOCOMOTION_MEASUREMENT* m);
// The assisted facing with the turn-direction bits 0x200000 / 0x400000 of
// the pending-move word: both cleared under a 3-degree change.
void MultiAnim_StoreFacing(GAME_ACTOR* actor, int32_t facing);
int32_t MultiAnim_LimitTurnBySide(int32_t a, int32_t b, GAME_ACTOR* actor, int32_t pass_flag);
void MultiAnim_SetTargetFacing(GAME_ACTOR* actor, int32_t offset);
// The first frame on enter: measures, keeps a slow reference (a standing
// start) or raises a moving one, fills the pending selection from it
// (from the desired move with MULTIANIM_RESET_HISTORY) and makes it the
// active (0.4 s old) and assisted one; a kept kind restores the exit
// snapshot's selection instead.
void MultiAnim_PrepareFirstTargets(GAME_ACTOR* actor, uint32_t enter_flags);
// rate: angle units per second. 1 when it turned.
int32_t MultiAnim_CorrectFacing(GAME_ACTOR* actor, int32_t k, int32_t rate);

// The root motion of a selection's entry over its window (lead-in to exit
// time, else to the animation's end): the entry's rate scale (its -1.0 the
// group's, 0 as 1.0), the displacement, the average velocity over the
// window and the velocity over its last 1/30 s (cm, cm/s; zeros without an
// animation).
struct LOCOMOTION_ROOT_MEASURE {
  float rate_scale;
  float displacement[3];
  float average_velocity[3];
  float final_velocity[3];
};
void MultiAnim_MeasureRootDelta(GAME_ACTOR* actor, const LOCOMOTION_SELECTION* selection, LOCOMOTION_ROOT_MEASURE* out);
