// The launchers' call into a decision routine of the behaviour modules that
// is not in the program yet: the shot distance a player picks. It is a
// named entry that forwards to the installed routine; unset, it answers as
// a player AI that decides nothing (a shot distance of 0). The routine's
// own code, or a test, installs it; null restores the world without it.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct BEHAVIOR_LAUNCHER_SEAMS {
  float (*pick_shot_distance)(GAME_ACTOR* actor);
};
// The table is copied; any entry may be null.
void Behavior_SetLauncherSeams(const BEHAVIOR_LAUNCHER_SEAMS* seams);

// A distance in cm.
float Behavior_PickShotDistance(GAME_ACTOR* actor);
