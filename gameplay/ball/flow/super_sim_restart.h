// What the ball code gives a restart after the super-sim and a practice
// possession: the super-sim's line-ups are the players already on the
// court (no line-up is carried over from the simulation yet), the restart
// point of every end state is the middle of the offence's backcourt
// baseline, and a new half-court possession of the play practice is a new
// run of it (Ball_SetUpPlayPractice). Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

void Ball_SetSuperSimLineup(int32_t side);
// (end state 0..5, offence, out point): the point (0, 0, -d x 1432.56, 1),
// d the offence's attack direction (+1 without a court side).
void Rules_PickSuperSimRestartSpot(int32_t end_state, const TEAM_GAME_RECORD* offence, float out[4]);
void Ball_StartPracticeHalfCourtPossession();
