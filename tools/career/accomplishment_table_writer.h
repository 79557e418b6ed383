// Writer of the accomplishment table file ("accomplishments.dat"): the rows
// whose contents are known (the first point goals, the season row 8, the
// career blocks row 381 and the eighteen callback rows), every other row
// empty (kind 0). The same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "league/game_mode/career/career_accomplishments.h"

void AccomplishmentTableWriter_FillTable(ACCOMPLISHMENT_FILE* file);
std::vector<uint8_t> AccomplishmentTableWriter_Build();
