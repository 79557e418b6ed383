#include "gameplay/multianim/ball/root_motion.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"

namespace root_motion_local {

int32_t module_rows[MULTIANIM_MODULE_ROWS][MULTIANIM_MODULE_ROW_WORDS] = {};

// The reference's animation: a multi-actor resource gives its first
// participant's.
const ANIM_CLIP* Animation(ANIM_REF* ref, uint32_t flags) {
  if (!Anim_IsNamedHash(ref->name_hash)) {
    ref->animation = nullptr;
    return nullptr;
  }
  Anim_ResolveNameHash(ref);
  if (!(flags & ROOT_RECORD_MULTI_ACTOR)) return ref->animation.get();
  const ANIM_MULTI_CLIP* m = reinterpret_cast<const ANIM_MULTI_CLIP*>(ref->animation.get());
  return m && m->actor_count > 0 ? Anim_MultiClipEntries(m)[0].clip.get() : nullptr;
}

}  // namespace root_motion_local
namespace RML = root_motion_local;

void MultiAnim_ResolveRootTables(MULTIANIM_ROOT_RECORD* table, int32_t count) {
  if (!table) return;
  for (int32_t i = 0; i < count; ++i) {
    MULTIANIM_ROOT_RECORD& r = table[i];
    const ANIM_CLIP* first = RML::Animation(&r.refs[0], r.flags);
    RML::Animation(&r.refs[1], r.flags);
    if (!first) continue;
    const float key = Anim_GetEventTime(first, 21);
    r.key_time = key;
    const float at = key > 0.0f ? key : 0.0f;
    ANIM_ROOT_DELTA d = {};
    Anim_SampleRootDelta(first, 0.0f, at, &d);
    r.key_position[0] = d.dx;
    r.key_position[1] = d.y;
    r.key_position[2] = d.dz;
    r.key_position[3] = 0.0f;
    const float start = Anim_GetEventTime(first, 40);
    if (start != ROOT_RECORD_NO_TIME) {
      r.window_start = start;
      r.window_end = Anim_GetEventTime(first, 41);
      ANIM_ROOT_DELTA w = {};
      Anim_SampleRootDelta(first, start, r.window_end > start ? r.window_end : start, &w);
      r.window_angle = static_cast<int32_t>(Util_Atan2Angle16(w.dx, w.dz));
    } else {
      r.window_start = r.window_end = ROOT_RECORD_NO_TIME;
    }
    // No step-phase sampler exists yet: the sample blocks keep what was
    // compiled in.
    ANIM_ROOT_DELTA rest = {};
    Anim_SampleRootDelta(first, at, first->duration, &rest);
    r.travel_after_key = std::sqrt(rest.dx * rest.dx + rest.dz * rest.dz);
  }
}

void MultiAnim_ResetModuleTable() {
  for (auto& row : RML::module_rows)
    for (int32_t& w : row) w = 0;
}
int32_t (*MultiAnim_GetModuleTable())[MULTIANIM_MODULE_ROW_WORDS] { return RML::module_rows; }
