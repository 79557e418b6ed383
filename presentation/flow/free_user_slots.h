// The two lowest user slots without a side, which the gameplay frame hands
// the presentation every frame; kept for the presentation code that reads
// them. Main thread only.
#pragma once
#include <cstdint>

void Presentation_SetFreeUserSlots(int32_t first, int32_t second);
void Presentation_GetFreeUserSlots(int32_t* first, int32_t* second);
