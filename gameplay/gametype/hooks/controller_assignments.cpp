#include "gameplay/gametype/hooks/controller_assignments.h"

#include "gameplay/coach/rating_presets.h"

namespace controller_assignments_local {
GAMETYPE_CONTROLLER_ASSIGNMENT_LIST list = {};
}  // namespace controller_assignments_local

GAMETYPE_CONTROLLER_ASSIGNMENT_LIST* GameType_GetControllerAssignmentList() {
  return &controller_assignments_local::list;
}

int32_t GameType_GetDrillRow(int32_t drill, int32_t out_words[5]) {
  if (drill < 0 || drill >= RATING_PRESET_ROWS || !out_words) return 0;
  const RATING_PRESET_ROW& r = RATING_PRESETS[drill];
  const int32_t words[5] = {r.rating_a, r.has_b, r.rating_b, r.has_c, r.rating_c};
  for (int32_t k = 0; k < 5; ++k) out_words[k] = words[k];
  return 1;
}
