// What the game start and the per-frame gameplay step ask of the player
// behaviours before the behaviour modules exist. The stacks are real: the
// reset gives every actor of the all-actor list an empty stack. No
// behaviour resource, team-level behaviour state, initial-pose move or
// bench playback exists yet, so those calls do nothing; the control pass
// finds no saved control state to restore and no per-actor step to run.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Game start.
// Every actor of the all-actor list gets its stack from the pool, emptied.
void Behavior_ResetAllStacks();
void Behavior_ResolveResources();
void Behavior_SetInitialPose(GAME_ACTOR* player);
void Behavior_ResetTeamState();

// Per frame.
// The controller pass, then the control step of every actor that is not an
// on-court player. The user argument is ignored (-1: all users).
void Actor_UpdateAllControl(int32_t user);
void Actor_UpdateControllers(int32_t user);
void Behavior_AdvanceBenchAnimations();
void Behavior_UpdateFlowFlags(float dt);
