// The rules' step of a jump fitted to a height: the words the jump's enter
// leaves in the state's scratch, and the update that flies the body on the
// fitted parabola until the landing time. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct RULES_JUMP_WORDS {
  int32_t row;           // of the ball module's jump table
  float velocity[4];     // remembered at the take-off, its upward part capped
  float start_height;    // y0
  float acceleration;    // a
  float take_off, landing, length;
  float lock_stamp;      // the 10 s lock record
  int32_t lock_flag;
  int32_t landed;        // set from the landing time on
};
RULES_JUMP_WORDS* Rules_GetJumpWords(GAME_ACTOR* actor);
// Before the landing time the height over the root is (a t + v) t + y0 (t
// the time in the state); from it the horizontal terms are zero and the
// landed mark is set. 1 while the animation lasts.
int32_t Rules_UpdateJumpToHeight(GAME_ACTOR* actor);
