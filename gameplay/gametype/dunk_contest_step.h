// The dunk-contest flow step that the dunk animation posts (12 near the
// dunk's end, 7 once its animation ends). With no dunk-contest flow built
// yet the step is only kept for the flow to read. Main thread only.
#pragma once
#include <cstdint>

void GameType_SetDunkContestStep(int32_t step);
int32_t GameType_GetDunkContestStep();  // 0 until a step is set
