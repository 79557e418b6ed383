// What the ball-handler decision asks of the rules and possession code:
// the step into the attack phase, running a chosen ball-handler option and
// the half-court game flag.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct BEHAVIOR_OPTION_CONTEXT;

// In game state 10: the actor's team enters possession phase 6 through the
// phase-change gate (which runs the phase-2 hook first).
void Rules_EnterAttackPhase(GAME_ACTOR* actor);
// Runs the option's own action when the player AI gave it one; the
// option's receiver is in the slot.
void Behavior_RunChosenOption(const BEHAVIOR_OPTION_CONTEXT* context, int32_t option, GAME_ACTOR* actor,
                              int32_t argument);
// The rules state's half-court flag.
int32_t Rules_IsHalfCourtGame();
