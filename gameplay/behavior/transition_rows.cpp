#include "gameplay/behavior/transition_rows.h"

#include "gameplay/actors/ball_handler.h"
#include "gameplay/ball/game_ball.h"

namespace transition_rows_local {
int32_t Stay(GAME_ACTOR*, void*) { return 0; }
// The lane run's own movement is the player AI's; with the ball its runner
// decides what to do with it.
int32_t RunLane(GAME_ACTOR* actor, void*) {
  if (Actor_IsHoldingBall(actor)) Actor_DecideBallHandler(actor, 0, 1);
  return 0;
}
}  // namespace transition_rows_local

const BEHAVIOR_DESC Behavior_RunLane = {transition_rows_local::RunLane, nullptr, 0, &Behavior_RunLane};
const BEHAVIOR_DESC Behavior_RunTrailer = {Actor_UpdateTrailer, nullptr, 0, &Behavior_RunTrailer};
const BEHAVIOR_DESC Behavior_ComeBackForOutlet = {transition_rows_local::Stay, nullptr, 0, &Behavior_ComeBackForOutlet};
const BEHAVIOR_DESC Behavior_RunRebounder = {transition_rows_local::Stay, nullptr, 0, &Behavior_RunRebounder};
const BEHAVIOR_DESC Behavior_DelayedStart = {transition_rows_local::Stay, nullptr, 0, &Behavior_DelayedStart};
const BEHAVIOR_DESC Behavior_PostUp = {transition_rows_local::Stay, nullptr, 0, &Behavior_PostUp};
const float Behavior_PostUpSpots[BEHAVIOR_POST_UP_KINDS][4] = {};
const BEHAVIOR_DESC Behavior_Pause = {transition_rows_local::Stay, nullptr, 0, &Behavior_Pause};
