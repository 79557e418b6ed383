// The ball code's resume of one player's defence after the ball changed
// hands: in live play he is put back on his man (the guard row, unless a
// defence row or the loose-ball chase is on top) and, for a ball nobody
// holds (states 0, 2 and 7), he tries the loose-ball chase. Under the
// half-court rule (rule word 2 bit 5) the receiver a pass names keeps his
// stack. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The level is not read.
void Ball_ResumeDefence(GAME_ACTOR* actor, int32_t level);
