// The root game timer: gameplay time in seconds, advanced by the gameplay
// step, with the raw step of its last advance (the frame time gameplay code
// uses). No clock node hangs below the root yet.
#pragma once
#include <cstdint>

float GameTimer_GetRootSeconds();
// Value 0, last step 0, step count 0.
void GameTimer_InitRoot();
// The root moves on by dt; the last step is dt and the step count grows.
void GameTimer_StepRoot(float dt);
float GameTimer_GetLastStep();
int32_t GameTimer_GetStepCount();
