/*
 * Apart from the stack reset, which attaches pool records from index 0, and one call that forwards
 * its argument, these functions are empty.
 */
#include "gameplay/behavior/behavior_game_order.h"

#include "gameplay/behavior/behavior_stack.h"

void Behavior_ResetAllStacks() { Behavior_AttachStacks(0); }
void Behavior_ResolveResources() {}
void Behavior_SetInitialPose(GAME_ACTOR*) {}
void Behavior_ResetTeamState() {}

void Actor_UpdateAllControl(int32_t user) { Actor_UpdateControllers(user); }
void Actor_UpdateControllers(int32_t) {}
void Behavior_AdvanceBenchAnimations() {}
void Behavior_UpdateFlowFlags(float) {}
