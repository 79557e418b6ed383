// Whether an in-match team row has its side's item among the loaded
// resources (the item that marks every player of that side at game start).
// No package that the program loads carries a side item, so no row has one
// and every row answers 0. Main thread only.
#pragma once
#include <cstdint>

struct TEAMDATA;

// 1 when the row is an in-match team copy whose side item is loaded; 0 for
// any other row and for null.
int32_t RosterRecord_HasMatchSideResource(const TEAMDATA* team);
