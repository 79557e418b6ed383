/*
 * Checks where a statistics callback lands in the list, which additions are refused, and that a
 * run calls the list only while the display is on. Each Note instance appends its own letter to
 * one shared string, which so records the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "render/frame/frame_stats.h"

namespace frame_stats_test {

namespace {

std::string calls;
template <int N>
void Note() {
  calls += static_cast<char>('a' + N % 26);
}

template <int... N>
int AddAll(std::integer_sequence<int, N...>) {
  return (Gfx_AddStatsCallback(&Note<N>, 1) + ...);
}
template <int... N>
void RemoveAll(std::integer_sequence<int, N...>) {
  (Gfx_RemoveStatsCallback(&Note<N>), ...);
}

}  // namespace

TEST(StatsCallbacks, AddedOnceEachInTheirPositionsAndCalledOnlyWhileTheDisplayIsOn) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const uint32_t before = m->stats_callback_count;  // what other parts registered stays
  EXPECT_EQ(Gfx_AddStatsCallback(&Note<1>, 1), 1);
  EXPECT_EQ(Gfx_AddStatsCallback(&Note<2>, 1), 1);
  EXPECT_EQ(Gfx_AddStatsCallback(&Note<0>, 0), 1);
  EXPECT_EQ(Gfx_AddStatsCallback(&Note<2>, 0), 0) << "already registered";
  EXPECT_EQ(Gfx_AddStatsCallback(nullptr, 1), 0);
  EXPECT_EQ(m->stats_callbacks[0], &Note<0>);
  // Note 0 went in at the front and moved the rest up by one, so Note 1 is at before + 1 and Note
  // 2 here.
  EXPECT_EQ(m->stats_callbacks[before + 2], &Note<2>);

  calls.clear();
  Gfx_SetStatsDisplay(0);
  Gfx_RunStatsCallbacks();
  EXPECT_EQ(calls, "");
  Gfx_SetStatsDisplay(1);
  Gfx_RunStatsCallbacks();
  Gfx_SetStatsDisplay(0);
  EXPECT_EQ(calls, "abc");

  const int room = static_cast<int>(GFX_STATS_CALLBACK_CAPACITY - m->stats_callback_count);
  // Notes 0 to 2 are still registered and add 0 to the sum.
  EXPECT_EQ(AddAll(std::make_integer_sequence<int, 40>{}), room) << "at most 32 in all";
  RemoveAll(std::make_integer_sequence<int, 40>{});
  EXPECT_EQ(m->stats_callback_count, before);
}

}  // namespace frame_stats_test
