// The end of a presentation break as the rules see it: run by the quarter
// return's exit while the game waits in game state 12 (the period over);
// in any other state it does nothing. Main thread only.
#pragma once

// Resets the director script, hides every overlay, steps the rule
// databases unless a drill runs, and raises game event 170, through the
// flow services (rules_game_flow.h).
void Rules_OnState12();
