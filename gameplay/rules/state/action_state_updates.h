// Updates of two ball-action animation states the rules module carries:
// the stumble (the first category-0x2c state), which ends at its clip's
// event 39, and the move to a point (category 0x3e), which turns the actor
// at its turn rate over the travel's length and, past its window, blends
// its speed ratio back from the stretched scale to 1. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t RULES_STUMBLE_END_EVENT = 39;
// The state finishes once the clip's play time reaches its event 39; a
// clip without one plays to its end. 0 (the state does not step itself).
int32_t Rules_UpdateStumble(GAME_ACTOR* actor);
// heading += (turn rate x the part of the frame time before the play time
// passes the duration word + 1/6 s, truncated); once the play time t is
// past the window s (the words' window end) to the end (their duration):
// w = e + (t - s) (1 - e) / (end - s), clamped between e and 1, e the
// speed scale, kept as the run-speed ratio with the gameplay time. 0.
int32_t Rules_UpdateMoveToPoint(GAME_ACTOR* actor);
