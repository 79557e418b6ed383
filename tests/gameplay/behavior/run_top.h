// One run of the actor's top behaviour, as the stack would run it, for the
// tests of a row's update. Gameplay tests only.
#pragma once
#include <cstdint>

#include <gtest/gtest.h>

#include "gameplay/behavior/stack/behavior_stack.h"

namespace run_top {

// What RunTop answers when there is no top to run: no row's result.
constexpr int32_t kNoTop = -1;

// An empty stack (a row that popped itself and everything below, an actor
// without a stack) fails the calling test instead of crashing the binary.
inline int32_t RunTop(GAME_ACTOR* a) {
  BEHAVIOR_ENTRY* e = a ? Behavior_GetTop(a) : nullptr;
  if (!e || !e->row || !e->row->update) {
    ADD_FAILURE() << "no behaviour on top of the stack to run";
    return kNoTop;
  }
  return e->row->update(a, e->params);
}

}  // namespace run_top
