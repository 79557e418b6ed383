// What a computer ball handler asks of the player AI: the shot, drive and
// hold rows it starts and the pass request written into the passer's
// controller. The rows stay on the stack until popped. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/behavior_stack.h"

struct GAME_ACTOR;

extern const BEHAVIOR_DESC Behavior_Shot;
extern const BEHAVIOR_DESC Behavior_Drive;
extern const BEHAVIOR_DESC Behavior_HoldingBall;

struct BEHAVIOR_SHOT_PARAMS {
  int32_t flags[2];
};
struct BEHAVIOR_DRIVE_PARAMS {
  int32_t argument;
};

// Pass moves by flag: 1 -> 5, 2 -> 7, 4 -> 2, otherwise 1; the receiver's
// court slot is the move argument. Nothing without a passer controller.
void Behavior_RequestPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag);
void Behavior_StartShot(GAME_ACTOR* actor, int32_t a, int32_t b);
void Behavior_StartDrive(GAME_ACTOR* actor, int32_t argument);
void Behavior_HoldBall(GAME_ACTOR* actor);
