#include "gameplay/behavior/defence/defence_rows.h"

namespace defence_rows_local {
int32_t Stay(GAME_ACTOR*, void*) { return 0; }
}  // namespace defence_rows_local

const BEHAVIOR_DESC Behavior_DefendPost = {defence_rows_local::Stay, nullptr, 0, &Behavior_DefendPost};
const BEHAVIOR_DESC Behavior_Help = {defence_rows_local::Stay, nullptr, 0, &Behavior_Help};
const BEHAVIOR_DESC Behavior_CloseOut = {defence_rows_local::Stay, nullptr, 0, &Behavior_CloseOut};
const BEHAVIOR_DESC Behavior_ContestShotRow = {defence_rows_local::Stay, nullptr, 0, &Behavior_ContestShotRow};
const BEHAVIOR_DESC Behavior_SaveBall = {defence_rows_local::Stay, nullptr, 0, &Behavior_SaveBall};
