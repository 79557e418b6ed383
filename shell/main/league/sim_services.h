// Hands the league's simulation records what they call above the league:
// the season engine's simulator, fatigue and user-team game count, the
// running match and the main process. The engine's other post-game steps,
// the arena's team step, the career and online-franchise steps and the live
// match's clocks and energy have no owner in the program yet and stay
// empty. Called once at start-up.
#pragma once

void Main_InstallSimServices();
