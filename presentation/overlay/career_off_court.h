// The overlay's career off-court flag: set while the career player sits,
// so the overlays show no user marker for him. Main thread only.
#pragma once
#include <cstdint>

void Overlay_SetCareerOffCourt(int32_t flag);  // any non-zero value sets it
int32_t Overlay_IsCareerOffCourt();
