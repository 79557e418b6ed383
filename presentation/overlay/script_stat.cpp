/*
 * Holds the one stat id chosen by scripts, replacing ids outside 0..223 with 0, which is also the
 * starting and reset value.
 */
#include "presentation/overlay/script_stat.h"

namespace script_stat_local {
constexpr int32_t kStatIdCount = 224;
int32_t script_stat = 0;
}  // namespace script_stat_local

void Overlay_SetScriptStat(int32_t stat_id) {
  script_stat_local::script_stat = stat_id >= 0 && stat_id < script_stat_local::kStatIdCount ? stat_id : 0;
}
int32_t Overlay_GetScriptStat() { return script_stat_local::script_stat; }
void Overlay_ResetScriptStat() { script_stat_local::script_stat = 0; }
