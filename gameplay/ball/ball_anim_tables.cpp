/*
 * Keeps the jump rows and fills in their measures from the clips they name. The measures read 0
 * until the rows are resolved.
 */
#include "gameplay/ball/ball_anim_tables.h"

#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"

namespace ball_anim_tables_local {
constexpr int32_t kOffEvent = 38;
constexpr int32_t kOnEvent = 41;

// The default clip set's rebound jump and jump shot.
BALL_JUMP_ROW jump_rows[BALL_JUMP_ROWS] = {{{ANIM_CLIP_REBOUND_JUMP, {}}, 0, 0, 0, 0},
                                           {{ANIM_CLIP_SHOT_JUMP, {}}, 0, 0, 0, 0}};
}  // namespace ball_anim_tables_local

BALL_JUMP_ROW* Ball_GetJumpTable() { return ball_anim_tables_local::jump_rows; }

void Ball_ResolveJumpTable(int32_t count, BALL_JUMP_ROW* rows) {
  using namespace ball_anim_tables_local;
  if (!rows) return;
  for (int32_t i = 0; i < count; ++i) {
    BALL_JUMP_ROW& r = rows[i];
    // Cleared before the lookup, so resolving again after a clip is gone leaves no old measures.
    r.off_time = r.on_time = r.land_height = r.length = 0.0f;
    const ANIM_CLIP* clip = Anim_ResolveNameHash(&r.ref);
    if (!clip) continue;
    r.off_time = Anim_GetEventTime(clip, kOffEvent);
    r.on_time = Anim_GetEventTime(clip, kOnEvent);
    // The event is tested itself because on_time without it is the lowest float, not a time to
    // sample at.
    if (Anim_FindEvent(clip, kOnEvent)) r.land_height = Anim_SampleRootHeight(clip, r.on_time);
    r.length = clip->duration;
  }
}
