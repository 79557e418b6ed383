#include "gameplay/behavior/launcher_seams.h"

namespace launcher_seams_local {
BEHAVIOR_LAUNCHER_SEAMS seams = {};
}  // namespace launcher_seams_local

void Behavior_SetLauncherSeams(const BEHAVIOR_LAUNCHER_SEAMS* seams) {
  launcher_seams_local::seams = seams ? *seams : BEHAVIOR_LAUNCHER_SEAMS{};
}

float Behavior_PickShotDistance(GAME_ACTOR* actor) {
  const BEHAVIOR_LAUNCHER_SEAMS& s = launcher_seams_local::seams;
  return s.pick_shot_distance ? s.pick_shot_distance(actor) : 0.0f;
}
