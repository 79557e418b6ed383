/*
 * Holds a process-wide switch that starts at 0; the setter folds every nonzero value to 1.
 */
#include "league/game_mode/settings/free_throw_setting.h"

namespace free_throw_setting_local {
int32_t keeps_ball = 0;
}

int32_t GameMode_KeepsBallAfterFreeThrow() { return free_throw_setting_local::keeps_ball; }
void GameMode_SetKeepsBallAfterFreeThrow(int32_t on) { free_throw_setting_local::keeps_ball = on ? 1 : 0; }
