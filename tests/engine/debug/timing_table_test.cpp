/*
 * Drives the timing table through whole frames: begin the frame, add rows, then end each row with
 * a tick count. Row names and figures are read straight from the table.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/debug/timing_table.h"

namespace timing_table_test {

TEST(TimingTable, RowsAreCappedNamesCutAndTimesEndedOnce) {
  UTIL_TIMING_TABLE table{};
  Util_BeginTimingFrame(&table);
  const char16_t* long_name = u"A name of more than thirty-two characters in all";
  EXPECT_EQ(Util_AddTimingRow(&table, long_name, 0xff00ff00u, 100, 0.5f), 0);
  EXPECT_EQ(std::u16string(table.rows[0].name), std::u16string(long_name).substr(0, 32));
  Util_EndTimingRow(&table, 0, 160);
  Util_EndTimingRow(&table, 0, 900);  // already closed
  // 160 - 100 = 60 ticks, and 60 * 0.5 = 30 seconds; the second end at 900 changes neither.
  EXPECT_EQ(table.rows[0].ticks, 60u);
  EXPECT_EQ(table.rows[0].seconds, 30.0f);
  EXPECT_EQ(Util_AddTimingRow(&table, u"early", 0, 50, 1.0f), 1);
  Util_EndTimingRow(&table, 1, 10);
  EXPECT_EQ(table.rows[1].ticks, 0u) << "a tick before the start";
  Util_EndTimingRow(&table, 5, 10);  // not a row of this frame
  Util_EndTimingRow(&table, -1, 10);
  // Rows 0 and 1 are taken, so filling starts at 2 and the add after the loop finds the table
  // full.
  for (int32_t i = 2; i < UTIL_TIMING_ROWS; ++i) EXPECT_EQ(Util_AddTimingRow(&table, u"r", 0, 0, 1.0f), i);
  EXPECT_EQ(Util_AddTimingRow(&table, u"r", 0, 0, 1.0f), -1);
  Util_BeginTimingFrame(&table);
  EXPECT_EQ(table.row_count, 0);
}

TEST(TimingTable, APeakHoldsFor120FramesAndTotalsRunWhileTheirFlagIsSet) {
  UTIL_TIMING_TABLE table{};
  auto frame = [&](uint64_t ticks) {
    Util_BeginTimingFrame(&table);
    Util_EndTimingRow(&table, Util_AddTimingRow(&table, u"row", 0, 0, 1.0f), ticks);
  };
  table.totals = 1;
  frame(5);
  table.totals = 0;
  // Frames 1 to 119 follow frame 0, so 120 frames have run and the peak of 5 still stands; the
  // next frame drops it to 3.
  for (uint32_t f = 1; f < UTIL_TIMING_PEAK_FRAMES; ++f) frame(3);
  EXPECT_EQ(table.rows[0].peak, 5.0f);
  EXPECT_EQ(table.rows[0].total, 5.0);
  frame(3);
  EXPECT_EQ(table.rows[0].peak, 3.0f) << "held for 120 frames";
  frame(4);
  EXPECT_EQ(table.rows[0].peak, 4.0f);
}

}  // namespace timing_table_test
