// The frame statistics display's data: the switch, the statistics
// callbacks and the timing table they fill. At the end of every frame that
// is recorded while the display is on, Gfx_EndFrame starts a new frame of
// the table and calls each callback once, in list order; with the display
// off nothing is called and the table keeps the last frame it showed.
//
// Main thread.
#pragma once
#include <cstdint>

#include "engine/debug/timing_table.h"
#include "render/command/module_data.h"

void Gfx_SetStatsDisplay(int32_t on);
int32_t Gfx_IsStatsDisplayOn();
// 1 when added; 0 for null, a function already in the list or a full list
// (32). Position 1 appends, 0 puts it first.
int Gfx_AddStatsCallback(GFX_STATS_CALLBACK function, int32_t position);
// 1 when it was in the list.
int Gfx_RemoveStatsCallback(GFX_STATS_CALLBACK function);
void Gfx_RunStatsCallbacks();
UTIL_TIMING_TABLE* Gfx_GetTimingTable();
