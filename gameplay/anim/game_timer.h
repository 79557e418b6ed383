// The root game timer: gameplay time in seconds, advanced by the gameplay
// step. Until that step exists nothing advances it and it reads 0; the
// step (and tests) set it.
#pragma once

float GameTimer_GetRootSeconds();
void GameTimer_SetRootSeconds(float seconds);
