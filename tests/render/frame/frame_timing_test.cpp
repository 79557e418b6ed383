#include <gtest/gtest.h>

#include "render/frame/frame_timing.h"

namespace frame_timing_test {

TEST(FrameTiming, MarksEnterAStageAgainAndOldFramesRecycleTheOldestSlot) {
  GFX_TIMING_ENTRY e;
  const uint32_t base = 0x51000;
  Gfx_EndTimingStage(3, base);  // an end before any begin is ignored
  ASSERT_EQ(Gfx_GetTimingEntry(3, base, &e), 1);
  EXPECT_EQ(e.flags, 0u);
  Gfx_BeginTimingStage(3, base);
  ASSERT_EQ(Gfx_GetTimingEntry(3, base, &e), 1);
  const uint64_t start = e.start;
  Gfx_BeginTimingStage(3, base);  // twice without an end keeps the first start
  Gfx_GetTimingEntry(3, base, &e);
  EXPECT_EQ(e.start, start);
  Gfx_EndTimingStage(3, base);
  Gfx_BeginTimingStage(3, base);  // resumes: a pause is counted
  Gfx_EndTimingStage(3, base);
  Gfx_GetTimingEntry(3, base, &e);
  EXPECT_EQ(e.flags, 3u);
  EXPECT_GE(e.end, e.start);
  Gfx_BeginTimingStage(13, base);  // no such stage

  // Eight frames more: the slot of `base` is the oldest and goes first.
  for (uint32_t f = 1; f <= 8; ++f) Gfx_BeginTimingStage(0, base + f);
  EXPECT_EQ(Gfx_GetTimingEntry(3, base, &e), 0);
  EXPECT_EQ(Gfx_GetTimingEntry(0, base + 1, &e), 1);
}

TEST(FrameTiming, ALongerNameWidensTheNameColumn) {
  GFX_FRAME_TIMING* t = Gfx_GetFrameTiming();
  EXPECT_FLOAT_EQ(t->name_width, 9 * 8.0f);  // "CpuUpdate", "CpuRender"
  Gfx_SetTimingStageName(7, u"ClothSolveAll");
  EXPECT_FLOAT_EQ(t->name_width, 13 * 8.0f);
  Gfx_SetTimingStageName(7, nullptr);
  EXPECT_FLOAT_EQ(t->name_width, 9 * 8.0f);
  EXPECT_EQ(Gfx_IsTimingOverlayOn(), 0);
}

}  // namespace frame_timing_test
