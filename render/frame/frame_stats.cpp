/*
 * Keeps a packed array of distinct callbacks in the module data and, while the display is on, runs
 * them against a freshly started frame of the timing table.
 */
#include "render/frame/frame_stats.h"

void Gfx_SetStatsDisplay(int32_t on) { Gfx_GetModuleData()->stats_display = on ? 1 : 0; }

int32_t Gfx_IsStatsDisplayOn() { return Gfx_GetModuleData()->stats_display; }

int Gfx_AddStatsCallback(GFX_STATS_CALLBACK function, int32_t position) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (!function || m->stats_callback_count >= GFX_STATS_CALLBACK_CAPACITY) return 0;
  for (uint32_t i = 0; i < m->stats_callback_count; ++i)
    if (m->stats_callbacks[i] == function) return 0;
  if (position == 1) {
    m->stats_callbacks[m->stats_callback_count++] = function;
    return 1;
  }
  // Moves entries from the top down so none is overwritten before it is copied; the capacity test
  // above leaves room for one more. With A, B in the list, adding C at position 0 gives C, A, B.
  for (uint32_t i = m->stats_callback_count; i > 0; --i) m->stats_callbacks[i] = m->stats_callbacks[i - 1];
  m->stats_callbacks[0] = function;
  ++m->stats_callback_count;
  return 1;
}

int Gfx_RemoveStatsCallback(GFX_STATS_CALLBACK function) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  for (uint32_t i = 0; i < m->stats_callback_count; ++i) {
    if (m->stats_callbacks[i] != function) continue;
    for (uint32_t k = i + 1; k < m->stats_callback_count; ++k) m->stats_callbacks[k - 1] = m->stats_callbacks[k];
    m->stats_callbacks[--m->stats_callback_count] = nullptr;
    return 1;
  }
  return 0;
}

void Gfx_RunStatsCallbacks() {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  if (!m->stats_display) return;
  Util_BeginTimingFrame(&m->timing_table);
  // A callback may remove itself: walk a copy.
  GFX_STATS_CALLBACK calls[GFX_STATS_CALLBACK_CAPACITY];
  // The count is fixed with the copy: a callback added during the walk is first called next time,
  // and one removed by an earlier callback still runs this time.
  const uint32_t count = m->stats_callback_count;
  for (uint32_t i = 0; i < count; ++i) calls[i] = m->stats_callbacks[i];
  for (uint32_t i = 0; i < count; ++i) calls[i]();
}

UTIL_TIMING_TABLE* Gfx_GetTimingTable() { return &Gfx_GetModuleData()->timing_table; }
