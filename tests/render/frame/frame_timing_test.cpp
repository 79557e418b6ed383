#include <gtest/gtest.h>

#include <string>

#include "render/frame/frame_timing.h"
#include "tests/support/pipeline_fixture.h"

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

// Each frame start rebuilds the graph from the frame before: the main
// thread's row in its eight segments, then the published GPU record's,
// then the rows of the timing-overlay hooks (the pipeline's start started
// the models: their row).
using TIMELINE = pipeline_fixture::PIPELINE_TEST;

TEST_F(TIMELINE, TheCpuAndPusherRowsAreRebuiltEachFrame) {
  Frame();
  Gfx_WaitGpuIdle();
  Gfx_BeginFrame();
  const UTIL_TIMELINE* graph = Gfx_GetTimeline();
  ASSERT_EQ(graph->row_count, 3u);
  EXPECT_EQ(std::string(graph->rows[2].name), "Model");
  EXPECT_EQ(std::string(graph->rows[0].name), "Cpu");
  EXPECT_EQ(graph->rows[0].closed, 1);
  ASSERT_EQ(graph->rows[0].segment_count, 8u);
  EXPECT_EQ(graph->rows[0].segments[0].colour, 0xFFFF0000u);
  EXPECT_EQ(graph->rows[0].segments[6].colour, 0x80000080u);
  for (uint32_t i = 1; i < 8; ++i) EXPECT_GE(graph->rows[0].segments[i].end, graph->rows[0].segments[i - 1].end);
  EXPECT_EQ(std::string(graph->rows[1].name), "PusherThread");
  EXPECT_EQ(graph->rows[1].closed, 1);
  Gfx_EndFrame();
  GFX_TIMING_ENTRY push;
  Gfx_WaitGpuIdle();
  EXPECT_EQ(Gfx_GetTimingEntry(GFX_STAGE_D3D_PUSH, Gfx_GetFrameNumber(), &push), 1);
  EXPECT_EQ(push.flags, 3u) << "the GPU side marked its replay of the frame";
}

}  // namespace frame_timing_test
