// Writer of the career table file ("careertables.dat"): the rows of the
// cap, cost multiplier and height tables that are known, every other row as
// the defaults read (cap 99, multiplier 1.0, factor 1.0) and an empty star
// list. The same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "league/game_mode/career/career_tables.h"

void CareerTableWriter_FillTables(CAREER_TABLE_FILE* tables);
std::vector<uint8_t> CareerTableWriter_Build();
