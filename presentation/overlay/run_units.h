// Game seconds (the history's event clock) as the period they fall in:
// (0, u] 1, (u, 2u] 2, (2u, 3u] 3, (3u, 4u] 4, above 4u 5 (overtime), with
// u the period length; 0 for no time.
#pragma once
#include <cstdint>

int32_t Overlay_QuantizeRunLength(float seconds);
