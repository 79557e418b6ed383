#include "gameplay/behavior/launcher_seams.h"

namespace launcher_seams_local {
BEHAVIOR_LAUNCHER_SEAMS seams = {};
}  // namespace launcher_seams_local

void Behavior_SetLauncherSeams(const BEHAVIOR_LAUNCHER_SEAMS* seams) {
  launcher_seams_local::seams = seams ? *seams : BEHAVIOR_LAUNCHER_SEAMS{};
}

int32_t Behavior_RollBallTake(GAME_ACTOR* holder, GAME_ACTOR* defender, int32_t attempts) {
  const BEHAVIOR_LAUNCHER_SEAMS& s = launcher_seams_local::seams;
  return s.roll_ball_take ? s.roll_ball_take(holder, defender, attempts) : 0;
}

int32_t Behavior_MayCheckBall(GAME_ACTOR* defender, GAME_ACTOR* b, GAME_ACTOR* a) {
  const BEHAVIOR_LAUNCHER_SEAMS& s = launcher_seams_local::seams;
  return s.may_check_ball ? s.may_check_ball(defender, b, a) : 0;
}

int32_t Behavior_InitRouteRecord(int32_t kind, GAME_ACTOR* actor, uint32_t* record) {
  const BEHAVIOR_LAUNCHER_SEAMS& s = launcher_seams_local::seams;
  return s.init_route_record ? s.init_route_record(kind, actor, record) : 0;
}

void Behavior_StartRouteKind(float x_scale, GAME_ACTOR* actor, uint32_t* record) {
  const BEHAVIOR_LAUNCHER_SEAMS& s = launcher_seams_local::seams;
  if (s.start_route_kind) s.start_route_kind(x_scale, actor, record);
}
