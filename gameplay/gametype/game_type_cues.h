// The game type's cue values by cue kind (the value an actor cue adds to
// the actor's cue base) and the dunk contest's step, which the contest
// flow reads back. Main thread only.
#pragma once
#include <cstdint>

// 0 outside kinds 0..23.
int32_t GameType_GetCueValue(int32_t kind);
void GameType_SetDunkContestStep(int32_t step);
int32_t GameType_GetDunkContestStep();  // 0 until set
