#include "gameplay/gametype/dunk_contest_step.h"

namespace dunk_contest_step_local {
int32_t step = 0;
}

void GameType_SetDunkContestStep(int32_t step) { dunk_contest_step_local::step = step; }
int32_t GameType_GetDunkContestStep() { return dunk_contest_step_local::step; }
