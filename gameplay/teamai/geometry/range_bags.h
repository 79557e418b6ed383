// The two range bags: 20 ranges {low, high} each with a remaining count.
// A draw takes one range at random without replacement and a value
// uniform within it; the drawn ranges collect at the end of the bag, and
// the bag refills when its last range is drawn. The shot code draws its
// make thresholds from them, one bag per team. Reset at game start. Main
// thread only.
#pragma once
#include <cstdint>

constexpr int32_t TEAMAI_RANGE_BAGS = 2;
constexpr int32_t TEAMAI_RANGE_BAG_SIZE = 20;

struct TEAMAI_RANGE_BAG {
  float ranges[TEAMAI_RANGE_BAG_SIZE][2];  // low, high
  int32_t remaining;
};

// Both bags from the default ranges (0-0.15 .. 0.85-0.94), 20 remaining;
// then the presentation refresh of the game type (none is installed in a
// world without it).
void TeamAI_ResetRangeBinTables();
// A value from bag 0 or 1 (another index draws from bag 1). A bag that was
// never reset is reset first.
float TeamAI_DrawFromRangeBag(int32_t bag);
// The bag as it stands; null outside 0..1 (tests and the snapshot).
TEAMAI_RANGE_BAG* TeamAI_GetRangeBag(int32_t bag);
// The game type's presentation refresh run after a reset; null none.
void TeamAI_SetRangeBagRefresh(void (*refresh)());
