// What the ball-handler decision asks of the rules and possession code:
// the step into the attack phase and the half-court game flag.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// In game state 10: the actor's team enters possession phase 6 through the
// phase-change gate (which runs the phase-2 hook first).
void Rules_EnterAttackPhase(GAME_ACTOR* actor);
// The rules state's half-court flag.
int32_t Rules_IsHalfCourtGame();
