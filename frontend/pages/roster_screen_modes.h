// The roster screens' option and mode masks, read when a roster screen
// opens: the option mask from the game settings' numbered flags, the mode
// mask from whether the first downloadable pack is offered.
#pragma once
#include <cstdint>

// 0x910260F7 with flag 0, else 0x910060F7; plus 0x40000 with flag 2,
// 0x80000 with flag 1, 0x400000 with flag 22 and 0x800000 with flag 3.
uint32_t FrontEnd_GetRosterScreenFlags();
// 0x91000015 when downloadable pack 0 is in state 3, else 0x11000005.
uint32_t FrontEnd_GetRosterScreenMode();
