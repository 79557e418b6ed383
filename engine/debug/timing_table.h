// The frame's timing table: up to 32 named rows of main-thread time, each
// open from a start tick until it is ended, added afresh every frame by the
// statistics callbacks and read by the statistics display. A row slot keeps
// its peak over frames (the rows come in the same order every frame), held
// for 120 frames, and its running total while the totals flag is set.
//
// Main thread.
#pragma once
#include <cstdint>

constexpr int32_t UTIL_TIMING_ROWS = 32;
constexpr uint32_t UTIL_TIMING_NAME_CHARS = 32;
constexpr uint32_t UTIL_TIMING_PEAK_FRAMES = 120;

struct UTIL_TIMING_ROW {
  char16_t name[UTIL_TIMING_NAME_CHARS + 1];
  uint32_t colour;
  uint64_t start;  // the tick the row opened at
  uint64_t ticks;  // its time once ended
  float seconds_per_tick;
  float seconds;
  float peak;         // seconds
  uint32_t peak_age;  // frames since the peak was taken
  double total;       // seconds, while the table's totals flag is set
  int32_t open;
};

struct UTIL_TIMING_TABLE {
  int32_t row_count;  // rows added this frame
  int32_t totals;     // ended rows add their time to their totals
  UTIL_TIMING_ROW rows[UTIL_TIMING_ROWS];
};

// A new frame: no rows, every slot's peak a frame older.
void Util_BeginTimingFrame(UTIL_TIMING_TABLE* table);
// The new row's index, open from `start` (the name is copied, at most 32
// characters); -1 when the table already holds 32 rows.
int32_t Util_AddTimingRow(UTIL_TIMING_TABLE* table, const char16_t* name, uint32_t colour, uint64_t start,
                          float seconds_per_tick);
// Closes an open row at `tick` (a tick before its start gives 0). A row
// outside the frame's rows, or one already closed, is left alone.
void Util_EndTimingRow(UTIL_TIMING_TABLE* table, int32_t row, uint64_t tick);
