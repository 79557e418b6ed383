/*
 * Times named rows within a frame while each slot's peak and total survive from frame to frame. A
 * frame begins, rows are added, and each is ended by the index it was given.
 */
#include "engine/debug/timing_table.h"

void Util_BeginTimingFrame(UTIL_TIMING_TABLE* table) {
  if (!table) return;
  table->row_count = 0;
  for (UTIL_TIMING_ROW& row : table->rows) {
    row.open = 0;
    // The age stops at the limit, which marks the peak as expired.
    if (row.peak_age < UTIL_TIMING_PEAK_FRAMES) ++row.peak_age;
  }
}

int32_t Util_AddTimingRow(UTIL_TIMING_TABLE* table, const char16_t* name, uint32_t colour, uint64_t start,
                          float seconds_per_tick) {
  if (!table || table->row_count < 0 || table->row_count >= UTIL_TIMING_ROWS) return -1;
  const int32_t index = table->row_count++;
  UTIL_TIMING_ROW& row = table->rows[index];
  uint32_t n = 0;
  // The array has one element more than the limit, so the terminator fits; a null name becomes
  // empty.
  for (; name && name[n] && n < UTIL_TIMING_NAME_CHARS; ++n) row.name[n] = name[n];
  row.name[n] = 0;
  row.colour = colour;
  row.start = start;
  row.ticks = 0;
  row.seconds_per_tick = seconds_per_tick;
  row.seconds = 0.0f;
  row.open = 1;
  return index;
}

void Util_EndTimingRow(UTIL_TIMING_TABLE* table, int32_t index, uint64_t tick) {
  if (!table || index < 0 || index >= table->row_count) return;
  UTIL_TIMING_ROW& row = table->rows[index];
  if (!row.open) return;
  row.open = 0;
  row.ticks = tick > row.start ? tick - row.start : 0;
  row.seconds = static_cast<float>(static_cast<double>(row.ticks) * row.seconds_per_tick);
  // An equal time also renews the peak; an expired one gives way even to a smaller time.
  if (row.seconds >= row.peak || row.peak_age >= UTIL_TIMING_PEAK_FRAMES) {
    row.peak = row.seconds;
    row.peak_age = 0;
  }
  if (table->totals) row.total += row.seconds;
}
