// Writer of the obstacle-row table file ("obstaclerows.dat"): the 19 rows
// of the six court-side kinds' avoid clips. The shipped set holds no
// licensed animation names, so every row is written empty (no clip: it
// never fits); a data set with animations fills the rows through the same
// record. The same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/anim/courtside/side_actor_probe.h"

// Head and empty rows.
void ObstacleRowWriter_FillFile(OBSTACLE_ROW_FILE* file);
std::vector<uint8_t> ObstacleRowWriter_Build();
