// The take of a ball off a contest rack: the taker's hands close on it
// through the rules' give (the gained-ball animation of the catch runs)
// and it becomes the match's current ball. Nothing for a null actor or
// ball, a ball someone holds or a taker who holds one. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// The flag and the hand weight are the take's blend; the catch animation
// plays at full weight.
void MultiAnim_TakeBall(GAME_ACTOR* actor, GAME_BALL* ball, int32_t flag, float weight);
