#include "gameplay/teamai/core/activity_modes.h"

#include "gameplay/actors/core/game_actor.h"

namespace activity_modes_local {
constexpr int32_t kRecords = 128;  // actor ids of every kind of a match
ACTIVITY_MODE_RECORD records[kRecords] = {};
}  // namespace activity_modes_local

const ACTIVITY_MODE ACTIVITY_MODE_HELD = {0u, nullptr, nullptr, nullptr};
const ACTIVITY_MODE ACTIVITY_MODE_WATCH = {ACTIVITY_MODE_TRANSIENT, nullptr, nullptr, nullptr};
const ACTIVITY_MODE ACTIVITY_MODE_REACT = {0u, nullptr, nullptr, nullptr};

ACTIVITY_MODE_RECORD* TeamAI_GetActivityModeRecord(const GAME_ACTOR* actor) {
  if (!actor || actor->id < 0 || actor->id >= activity_modes_local::kRecords) return nullptr;
  return &activity_modes_local::records[actor->id];
}

void TeamAI_SetActivityMode(GAME_ACTOR* actor, const ACTIVITY_MODE* mode) {
  ACTIVITY_MODE_RECORD* r = TeamAI_GetActivityModeRecord(actor);
  if (!r) return;
  const ACTIVITY_MODE* old = r->mode;
  if (old && old->exit) old->exit(actor);
  r->mode_time = 0.0f;
  if (old && !(old->flags & ACTIVITY_MODE_TRANSIENT)) r->previous = old;
  r->mode = mode;
  if (mode && mode->enter) mode->enter(actor);
}

void TeamAI_ResetActivityModes() {
  for (ACTIVITY_MODE_RECORD& r : activity_modes_local::records) r = {};
}
