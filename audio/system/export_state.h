// The audio device's export capture state: the states a video export with
// sound steps the device through, and the step back the instant replay
// takes once its export is over. The exporters write pictures only, so no
// export enters a capture state yet and the step back finds state 0.
// Main thread only.
#pragma once
#include <cstdint>

int32_t Audio_GetExportState();
void Audio_SetExportState(int32_t state);
// 5 becomes 3 once the voices' pending requests are applied, 6 becomes 4,
// 7 becomes 0 once the retiring sound slots are released; other states
// stay.
void Audio_StepExportState();
