#include "gameplay/behavior/rebound_rows.h"

namespace rebound_rows_local {
int32_t Stay(GAME_ACTOR*, void*) { return 0; }
}  // namespace rebound_rows_local

const BEHAVIOR_DESC Behavior_Rebound = {rebound_rows_local::Stay, nullptr, 0, &Behavior_Rebound};
const BEHAVIOR_DESC Behavior_DefaultRebound = {rebound_rows_local::Stay, nullptr, 0, &Behavior_DefaultRebound};
const BEHAVIOR_DESC Behavior_ReboundWait = {rebound_rows_local::Stay, nullptr, 0, &Behavior_ReboundWait};
const BEHAVIOR_DESC Behavior_Safety = {rebound_rows_local::Stay, nullptr, 0, &Behavior_Safety};
const BEHAVIOR_DESC Behavior_FreeRoam = {rebound_rows_local::Stay, nullptr, 0, &Behavior_FreeRoam};
const BEHAVIOR_DESC Behavior_GoToSpot = {rebound_rows_local::Stay, nullptr, 0, &Behavior_GoToSpot};
const BEHAVIOR_DESC Behavior_HoldSpot = {rebound_rows_local::Stay, nullptr, 0, &Behavior_HoldSpot};
