#include "gameplay/behavior/rebound_rows.h"

#include "gameplay/ball/game_ball.h"

namespace rebound_rows_local {
int32_t Stay(GAME_ACTOR*, void*) { return 0; }
// The rebound is over once anyone holds the ball: the row beneath takes the
// player on.
int32_t UntilHeld(GAME_ACTOR*, void*) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && ball->holder ? BEHAVIOR_POP_AND_RUN : BEHAVIOR_STAY;
}
}  // namespace rebound_rows_local

const BEHAVIOR_DESC Behavior_Rebound = {rebound_rows_local::UntilHeld, nullptr, 0, &Behavior_Rebound};
const BEHAVIOR_DESC Behavior_DefaultRebound = {rebound_rows_local::Stay, nullptr, 0, &Behavior_DefaultRebound};
const BEHAVIOR_DESC Behavior_ReboundWait = {rebound_rows_local::Stay, nullptr, 0, &Behavior_ReboundWait};
const BEHAVIOR_DESC Behavior_Safety = {rebound_rows_local::Stay, nullptr, 0, &Behavior_Safety};
const BEHAVIOR_DESC Behavior_FreeRoam = {rebound_rows_local::Stay, nullptr, 0, &Behavior_FreeRoam};
const BEHAVIOR_DESC Behavior_GoToSpot = {rebound_rows_local::Stay, nullptr, 0, &Behavior_GoToSpot};
const BEHAVIOR_DESC Behavior_HoldSpot = {rebound_rows_local::Stay, nullptr, 0, &Behavior_HoldSpot};
