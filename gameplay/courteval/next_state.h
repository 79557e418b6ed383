// Court evaluation's choice of a team's next control state when a
// transition state ends. No court evaluation rates the floor yet, so the
// selector has nothing to choose and answers state 0 (the empty row).
// Main thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_TEAM_CONTROL;

int32_t CourtEval_ChooseNextControlState(const COURTEVAL_TEAM_CONTROL* control, const float ball_point[4]);
