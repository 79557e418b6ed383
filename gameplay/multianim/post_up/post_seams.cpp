/*
 * Keeps its own copy of the back-down seams; passing null puts back a value-initialised set, and
 * readers share one reference.
 */
#include "gameplay/multianim/core/multianim_seams.h"

namespace post_seams_local {
MULTIANIM_BACKDOWN_SEAMS seams = {};
}  // namespace post_seams_local

void MultiAnim_SetBackDownSeams(const MULTIANIM_BACKDOWN_SEAMS* seams) {
  post_seams_local::seams = seams ? *seams : MULTIANIM_BACKDOWN_SEAMS{};
}
const MULTIANIM_BACKDOWN_SEAMS& MultiAnim_GetBackDownSeams() { return post_seams_local::seams; }
