// The steal reach a defender makes at the ball holder: the reach clip pair
// of the default clip set (resolved on first use), mirrored to the hand
// on the side the ball is, aimed at the holder. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct BALL_STEAL_REACH_CHOICE;

// A holder farther than this is not reached for.
constexpr float BALL_STEAL_REACH_SEARCH = 182.88f;
// The reach's least rate (a low-rated stealer's).
constexpr float BALL_STEAL_REACH_MIN_RATE = 0.8f;

// 1 with the choice filled (the pair, mirrored when the ball is on the
// actor's hand-A side, the heading to the holder, the planar distance to
// him); 0 without an opposing player holding the current ball within the
// search distance, or without the clips.
int32_t Ball_ChooseStealReach(GAME_ACTOR* actor, BALL_STEAL_REACH_CHOICE* out);
