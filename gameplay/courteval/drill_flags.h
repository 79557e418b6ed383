// The running tutorial drill's flags as the game sliders and rules test
// them. A drill counts only while the drill-mode setting is on, which a
// network game forces off. The game types have no tutorial drill yet, so no
// drill's flag word has a bit set and the test answers 0. Main thread only.
#pragma once
#include <cstdint>

// The running drill's first flag word (0: none runs).
uint32_t CourtEval_GetDrillFlagWord();
// 1 when a drill runs outside a network game and its first flag word has
// any bit of the mask set.
int32_t CourtEval_IsDrillFlagSet(uint32_t mask);
