#include "gameplay/ball/actions/ball_action_seams.h"

namespace ball_action_seams_local {
BALL_ACTION_SEAMS seams = {};
}  // namespace ball_action_seams_local

void Ball_SetActionSeams(const BALL_ACTION_SEAMS* seams) {
  ball_action_seams_local::seams = seams ? *seams : BALL_ACTION_SEAMS{};
}
const BALL_ACTION_SEAMS* Ball_GetActionSeams() { return &ball_action_seams_local::seams; }
