// Writer of the coach goal table file ("coachgoals.dat"): the values and
// weights whose contents are known (the first kind's points of the first
// role in both value tables, the eleventh kind's limits of the first role,
// the reach weights of kinds 9, 15, 19 and 20 and the limit weights of
// kinds 0, 11 and 19 in every role) and the first role's first five stat
// pairs; every other value -1, every other weight 0, no position sets. The
// same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "league/game_mode/career/career_goals.h"

void GoalTableWriter_FillTable(COACH_GOAL_TABLE_FILE* file);
std::vector<uint8_t> GoalTableWriter_Build();
