#include "gameplay/rules/flow/match_frame_hooks.h"

namespace match_frame_hooks_local {
void (*objects[RULES_MATCH_FRAME_OBJECTS])() = {};
}  // namespace match_frame_hooks_local

void Rules_SetMatchFrameObject(int32_t slot, void (*per_frame)()) {
  if (slot >= 0 && slot < RULES_MATCH_FRAME_OBJECTS) match_frame_hooks_local::objects[slot] = per_frame;
}

void Rules_ClearMatchFrameObjects() {
  for (auto& f : match_frame_hooks_local::objects) f = nullptr;
}

void Rules_RunMatchFrameHooks() {
  for (auto* f : match_frame_hooks_local::objects)
    if (f) f();
}
