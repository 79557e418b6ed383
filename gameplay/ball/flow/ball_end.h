// The end of gameplay, the counterpart of the game start: the match end
// calls it once. It clears the start flags and the tip-off flag, resets the
// rules' four-word record and the ball hold record to their start values,
// removes the drink prop, frees the replay model slots and the per-game
// states' model parts, empties the collision world, stops controller
// vibration and the single-user mode, releases the actor pools kind by kind
// (with release set), detaches the gameplay timer root and, in play type 3,
// ends the running practice option. Main thread only.
#pragma once
#include <cstdint>

// release: 1 from the match end; 0 keeps the actor pools as they are.
void Ball_EndGameplay(int32_t release);
// Hears the name of each of the end's calls (null: off).
void Ball_SetEndGameplayTrace(void (*trace)(const char* name));
