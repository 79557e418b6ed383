// Writer of the behaviour table file ("behaviortables.dat") that the ball
// handler's decisions read: the drive bias and its play-kind weights, the
// court-slot-1 drive factors, the post move kinds and the set-play spot
// rows. The default set is small and plausible (the values are made up):
// drives and post-ups happen in a default match. The same bytes on every
// run.
#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/behavior/options/behavior_tables.h"

// The tables in the file's layout, little-endian.
std::vector<uint8_t> BehaviorTableWriter_Write(const BEHAVIOR_TABLES& tables);
BEHAVIOR_TABLES BehaviorTableWriter_DefaultTables();
std::vector<uint8_t> BehaviorTableWriter_Build();
