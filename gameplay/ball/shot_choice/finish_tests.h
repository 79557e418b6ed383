// What a computer handler's finishing move asks of the ball code: whether
// the approach lane to the basket is open, whether a finish fits the
// distance, and which finish move it names. No finish rows exist yet, so
// no lane is reported open, no distance fits and no move is named.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t Ball_TestApproachLane(GAME_ACTOR* actor, float width, float length, float limit);
int32_t Ball_TestFinishDistance(float feet);
// 0: none.
int32_t Ball_ChooseFinishMove(GAME_ACTOR* actor);
