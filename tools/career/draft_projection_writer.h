// Writer of the draft-projection table file ("draftprojection.dat"): the
// archetype rows that are known (0, 1, 6, 12 and 23), every other row
// empty (weight 0). The same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "league/game_mode/career/career_draft_projection.h"

void DraftProjectionWriter_FillTable(DRAFT_PROJECTION_FILE* table);
std::vector<uint8_t> DraftProjectionWriter_Build();
