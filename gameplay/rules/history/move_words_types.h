// The parameter words of the timed move requests (RequestMoveAtTime: word 0
// the start time, -1 once sent; RequestMoveOnGround: word 0 the sent mark;
// word 1 the move), pushed by the rules' holder picks; the behaviours are
// gameplay/behavior/stack/small_behaviors.h.
#pragma once
#include <cstdint>

struct BEHAVIOR_MOVE_WORDS {
  float time;
  int32_t move;
};
