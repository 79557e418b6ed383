// Writer of the contact-pair table file ("contactpairs.dat"): the 22
// rating-pair rows and the 34 push-pair rows of the defender's contest
// pairs. The shipped set holds no licensed animation names, so every row
// is written empty (no animation, minimum rating 100: never chosen); a
// data set with animations fills the rows through the same record. The
// same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/anim/pairs/defender_reach.h"

// Head and empty rows.
void ContactPairWriter_FillFile(CONTACT_PAIR_FILE* file);
std::vector<uint8_t> ContactPairWriter_Build();
