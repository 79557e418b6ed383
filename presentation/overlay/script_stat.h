// The stat scripts chose for presentation: what the statistics engine's
// alias 218 stands for. An id of 224 or more (or below 0) is kept as 0;
// the presentation state's reset clears it. Main thread only.
#pragma once
#include <cstdint>

void Overlay_SetScriptStat(int32_t stat_id);
int32_t Overlay_GetScriptStat();
void Overlay_ResetScriptStat();
