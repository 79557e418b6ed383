// One run of the actor's top behaviour, as the stack would run it, for the
// tests of a row's update. Gameplay tests only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

namespace run_top {

inline int32_t RunTop(GAME_ACTOR* a) {
  BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
  return e->row->update(a, e->params);
}

}  // namespace run_top
