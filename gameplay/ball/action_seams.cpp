#include "gameplay/ball/action_seams.h"

namespace action_seams_local {
BALL_ACTION_SEAMS seams{};
}  // namespace action_seams_local

void Ball_SetActionSeams(const BALL_ACTION_SEAMS* seams) {
  action_seams_local::seams = seams ? *seams : BALL_ACTION_SEAMS{};
}
const BALL_ACTION_SEAMS& Ball_GetActionSeams() { return action_seams_local::seams; }
