// Court evaluation's choice of a team's next control state when a
// transition state ends, and its facing test. No court evaluation rates
// the floor yet, so the selector has nothing to choose and answers state 0
// (the empty row). Main thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_TEAM_CONTROL;
struct GAME_ACTOR;

int32_t CourtEval_ChooseNextControlState(const COURTEVAL_TEAM_CONTROL* control, const float ball_point[4]);
// 1 when the actor's facing is within the limit (16-bit angle units) of
// the heading from the actor to the point.
int32_t CourtEval_IsFacingPoint(const GAME_ACTOR* actor, const float point[4], int32_t limit);
