// Draw recording: chunks, quads, indexed user draws, vertex blocks and mesh
// runs, recorded and replayed on the headless device.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/memory/main_heap.h"
#include "render/command/draw_recording.h"
#include "render/device/device_state.h"
#include "render/frame/device_setup.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/support/pipeline_fixture.h"

namespace draw_recording_test {

using replay_device_fixture::REPLAY_DEVICE_TEST;

class DrawRecording : public REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    Gfx_FlushLazyState(writer, 1);  // the defaults and targets out of the way
  }
  std::vector<std::vector<uint32_t>> Draws(uint32_t method, uint32_t words) const {
    std::vector<std::vector<uint32_t>> out;
    for (const GPU_HEADLESS_CALL& c : Calls(method)) out.emplace_back(c.args, c.args + words);
    return out;
  }
  float vertices[4096] = {};
};

TEST(PrimitiveCounts, VerticesAndPrimitivesConvertByType) {
  struct ROW {
    uint32_t type, vertices, primitives;
  };
  const ROW rows[] = {{1, 5, 5}, {2, 5, 2}, {3, 5, 4}, {4, 7, 2}, {5, 5, 3}, {6, 5, 3}, {7, 9, 2}, {3, 1, 0}, {0, 9, 0}, {8, 9, 0}};
  for (const ROW& r : rows) EXPECT_EQ(Gfx_PrimitivesFromVertices(r.type, r.vertices), r.primitives) << r.type;
}

TEST_F(DrawRecording, FourQuadVerticesAreOneFanOfTwoTriangles) {
  Gfx_DrawPrimitives(writer, GFX_PRIMITIVE_QUADS, 4, vertices, 16, 0);
  Gfx_DrawPrimitives(writer, GFX_PRIMITIVE_QUADS, 4, nullptr, 4, 0);
  Replay();
  EXPECT_EQ(Draws(28, 3), (std::vector<std::vector<uint32_t>>{{6, 2, 16}}));
  EXPECT_EQ(Draws(26, 3), (std::vector<std::vector<uint32_t>>{{6, 0, 2}}));
}

TEST_F(DrawRecording, TwelveQuadVerticesFromABufferAreOneIndexedDraw) {
  const uint8_t* from = writer->cur;
  Gfx_DrawPrimitives(writer, GFX_PRIMITIVE_QUADS, 12, nullptr, 4, 0);
  const std::vector<int32_t> kinds = Kinds(from, writer->cur);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), GFX_CMD_SET_INDICES), 1);
  Replay();
  EXPECT_EQ(Draws(27, 6), (std::vector<std::vector<uint32_t>>{{4, 0, 0, 12, 0, 6}}));
  ASSERT_EQ(Calls(37).size(), 1u);
  EXPECT_NE(Calls(37)[0].args[0], 0u);  // the quad buffer the replay made
  // The dynamic vertices and the fixed declaration.
  ASSERT_EQ(Calls(35).size(), 1u);
  EXPECT_EQ(Calls(35)[0].args[3], 4u);
  EXPECT_NE(State().declaration, 0u);
}

TEST_F(DrawRecording, LongListsAreChunkedWithinTheDevicesPrimitiveLimit) {
  m->caps.max_primitive_count = 10;
  Gfx_DrawPrimitives(writer, 4, 100, nullptr, 4, 0);  // 33 triangles
  Gfx_DrawPrimitives(writer, 4, 100, vertices, 8, 0);
  Gfx_DrawPrimitives(writer, GFX_PRIMITIVE_QUADS, 48, vertices, 8, 1);  // 12 quads, 5 a chunk
  Replay();
  EXPECT_EQ(Draws(26, 3), (std::vector<std::vector<uint32_t>>{{4, 0, 10}, {4, 30, 10}, {4, 60, 10}, {4, 90, 3}}));
  const auto up = Calls(28);
  ASSERT_EQ(up.size(), 4u);
  EXPECT_EQ(up[3].args[1], 3u);
  const auto quads = Draws(29, 4);
  EXPECT_EQ(quads, (std::vector<std::vector<uint32_t>>{{4, 0, 20, 10}, {4, 0, 20, 10}, {4, 0, 8, 4}}));
}

TEST_F(DrawRecording, IndexedUserDrawsCopyTheirIndicesAtTheirOwnSize) {
  const uint16_t short_indices[6] = {0, 1, 2, 2, 1, 3};
  const uint32_t long_indices[3] = {0, 1, 2};
  uint8_t* top = writer->top;
  Gfx_DrawIndexedUP16(writer, 4, 4, vertices, 12, 0, short_indices, 6, 0);
  // 48 vertex bytes, then 12 index bytes, each carve 8-aligned.
  EXPECT_EQ(top - writer->top, 48 + 16);
  const uint8_t* copy = writer->top;
  EXPECT_EQ(std::memcmp(copy, short_indices, 12), 0);
  top = writer->top;
  Gfx_DrawIndexedUP32(writer, 4, 3, vertices, 12, 1, long_indices, 3, 1);  // both by reference
  EXPECT_EQ(writer->top, top);
  Replay();
  EXPECT_EQ(Draws(29, 6), (std::vector<std::vector<uint32_t>>{{4, 0, 4, 2, 101, 12}, {4, 0, 3, 1, 102, 12}}));
}

TEST_F(DrawRecording, VertexBlocksLiveInTheStreamAndAreSkipped) {
  uint8_t* cur = writer->cur;
  uint8_t* block = Gfx_BeginVertexBlock(writer, 4, 12, 0);
  ASSERT_NE(block, nullptr);
  Gfx_EndVertexBlock(writer, 0);  // nothing drawn, no jump
  EXPECT_EQ(writer->cur, cur);
  block = Gfx_BeginVertexBlock(writer, 4, 12, 0);
  EXPECT_EQ(block, cur + 4 + GFX_CMD_POINTER_BYTES);
  std::memset(block, 0xFF, 36);  // vertices the replay must not read as records
  Gfx_EndVertexBlock(writer, 3);
  EXPECT_EQ(writer->last_block_count, 3u);
  EXPECT_EQ(writer->last_block_bytes, 36u);
  EXPECT_EQ(Gfx_CommandKind(Gfx_ReadCommandWord(cur)), GFX_CMD_JUMP);
  EXPECT_EQ(Gfx_ReadCommandPointer(cur + 4), block + 36);
  // A block of type 0 draws nothing.
  Gfx_BeginVertexBlock(writer, 0, 12, 0);
  Gfx_EndVertexBlock(writer, 3);
  Replay();
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  EXPECT_EQ(Draws(28, 3), (std::vector<std::vector<uint32_t>>{{4, 1, 12}}));
}

TEST_F(DrawRecording, MeshRunsRecordTheirBoneMapOnceAndDrawQuadsInChunks) {
  // The entries lie in the window, as a model's do.
  auto* entries = static_cast<int32_t*>(Main_GetMainHeap()->Alloc(8, 4, 0, 0, __LINE__));
  entries[0] = 0;
  entries[1] = 1;
  const GFX_BONE_MAP map{2, 2, entries};
  GFX_MESH_DRAW run{GFX_PRIMITIVE_QUADS, 8, 0, 3, 100, 0, 12, &map};
  auto bone_maps = [](const uint8_t* at, const uint8_t* to) {
    int n = 0;
    for (; at < to; at += 4 + Gfx_CommandPayloadSize(Gfx_ReadCommandWord(at)))
      n += Gfx_CommandKind(Gfx_ReadCommandWord(at)) == GFX_CMD_CALLBACK &&
           Gfx_ReadCommandPointer(at + 4) == reinterpret_cast<void*>(&Gfx_ApplyBoneMap);
    return n;
  };
  const uint8_t* from = writer->cur;
  Gfx_DrawMeshRun(writer, &run);
  EXPECT_EQ(bone_maps(from, writer->cur), 1);
  from = writer->cur;
  Gfx_DrawMeshRun(writer, &run);
  EXPECT_EQ(bone_maps(from, writer->cur), 0);  // the same map
  run.type = 4;
  run.primitive_count = 2;
  Gfx_DrawMeshRun(writer, &run);
  Replay();
  const auto drawn = Draws(27, 6);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0], (std::vector<uint32_t>{4, 108, 0, 12, 0, 6}));
  EXPECT_EQ(Draws(26, 3), (std::vector<std::vector<uint32_t>>{{4, 108, 2}}));
  const auto indices = Calls(37);
  ASSERT_EQ(indices.size(), 4u);
  EXPECT_EQ(indices[1].args[0], 0u);  // the quad buffer is unbound after each run
  Main_GetMainHeap()->Free(entries, 0, __LINE__);
}

}  // namespace draw_recording_test

namespace draw_recording_test {

using pipeline_fixture::PIPELINE_TEST;

// Draws without vertices read their buffer's dynamic vertices, made on
// "pusher" before the frame replays; a larger count gets a larger stream
// while the first stays valid for the draw that used it.
TEST_F(PIPELINE_TEST, DynamicVerticesAreMadeBeforeTheReplayAndGrowWithoutLosingTheFirst) {
  // Three frames: the third is the first buffer's again, its stream grown.
  for (int f = 0; f < 3; ++f) {
    Gfx_WaitGpuIdle();
    GpuHeadless_ClearCalls(device);
    Gfx_BeginFrame();
    GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
    Gfx_DrawPrimitives(writer, 1, 12, nullptr, 4, 0);
    Gfx_DrawPrimitives(writer, 1, 3000, nullptr, 4, 0);
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  // The stream each point draw read: the last SetStreamSource before it.
  std::vector<uint32_t> buffers;
  uint32_t stream = 0;
  for (uint32_t i = 0; i < GpuHeadless_GetCallCount(device); ++i) {
    const GPU_HEADLESS_CALL* c = GpuHeadless_GetCall(device, i);
    if (c->method == 35 && c->args[0] == 0) stream = c->args[1];
    if (c->method == 26 && c->args[0] == 1) buffers.push_back(stream);
  }
  ASSERT_EQ(buffers.size(), 2u);
  EXPECT_NE(buffers[0], 0u);
  EXPECT_NE(buffers[1], 0u);
  EXPECT_EQ(buffers[0], buffers[1]);  // one stream holds both now
}

}  // namespace draw_recording_test
