// The move chooser of a defender cutting a pass: from the flight of the
// pass in the air it finds where he meets it and chooses the interception
// that reaches it there. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/ball/reach_types.h"

struct GAME_ACTOR;

// The meeting is the point of the pass's flight nearest the defender on
// the floor, still ahead of the ball and before the catch; it must lie
// between these heights and within this reach of him.
constexpr float BALL_INTERCEPT_LOW = 85.0f;
constexpr float BALL_INTERCEPT_HIGH = 243.84f;
constexpr float BALL_INTERCEPT_REACH = 85.0f;
// The interception for the meeting's height: the waist one below the
// first, the chest one below the second, else the high one.
constexpr float BALL_INTERCEPT_CHEST = 145.0f;
constexpr float BALL_INTERCEPT_OVERHEAD = 182.0f;

// Move 111 (the interception) only: 1 with the reach choice
// (BALL_REACH_CHOICE: the interception clip for the meeting's height, not mirrored, both hands and
// BALL_REACH_CATCHES, the offset to the meeting with the time to it in its
// fourth word, the heading that faces it, the least rate) in the 28 words
// of out_choice; 0 without a pass in flight, a meeting in reach or the
// clip. The argument is the chooser's flag word; none is read.
int32_t Ball_ChooseMoveTarget(GAME_ACTOR* actor, int32_t move, int32_t argument, int32_t out_choice[28]);
