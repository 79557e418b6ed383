/*
 * Runs a match's per-frame work: the current game type's update if it is of the stepped kind, then
 * the registered callbacks in slot order.
 */
#include "gameplay/rules/match_frame_hooks.h"

#include "gameplay/gametype/game_type_current.h"

namespace match_frame_hooks_local {
constexpr int32_t kSteppedKind = 2;
void (*objects[RULES_MATCH_FRAME_OBJECTS])() = {};
}  // namespace match_frame_hooks_local

void Rules_SetMatchFrameObject(int32_t slot, void (*per_frame)()) {
  // A slot out of range is ignored; a null callback empties its slot.
  if (slot >= 0 && slot < RULES_MATCH_FRAME_OBJECTS) match_frame_hooks_local::objects[slot] = per_frame;
}

void Rules_ClearMatchFrameObjects() {
  for (auto& f : match_frame_hooks_local::objects) f = nullptr;
}

void Rules_RunMatchFrameHooks() {
  GAMETYPE_BASE* type = GameType_GetCurrent();
  if (type && type->GetKind() == match_frame_hooks_local::kSteppedKind) type->Update();
  for (auto* f : match_frame_hooks_local::objects)
    if (f) f();
}
