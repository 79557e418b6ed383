// Render-state, constant, sampler, geometry and palette recording, and
// what the replay makes of it on the headless device.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/window.h"
#include "render/command/draw_recording.h"
#include "render/command/render_state.h"
#include "render/device/device_state.h"
#include "render/model/model.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/mesh_buffers.h"
#include "tests/render/command/replay_device_fixture.h"

namespace render_state_test {

using replay_device_fixture::Bits;
using replay_device_fixture::REPLAY_DEVICE_TEST;

class RenderState : public REPLAY_DEVICE_TEST {
 protected:
  // Records in the writer since `from`.
  uint32_t Records(const uint8_t* from) const { return static_cast<uint32_t>(Kinds(from, writer->cur).size()); }
};

TEST_F(RenderState, TheDefaultsWithTheirThreeOverridesReachTheDevice) {
  struct ROW {
    uint32_t slot, device_state, value;
  };
  const uint32_t point = Bits(m->caps.max_point_size);
  // 89 and 0 go through their rules (no sRGB target, a depth surface
  // bound); 63 is the device's largest point size; 65 with 104 the mask.
  const ROW rows[] = {{0, 7, 1},        {1, 8, 3},           {2, 9, 2},          {8, 22, 1},
                      {9, 23, 4},       {18, 36, Bits(0.0f)}, {19, 37, Bits(1.0f)}, {28, 58, 0xFFFFFFFFu},
                      {39, 136, 0},     {52, 154, Bits(64.0f)}, {63, 166, point},   {65, 168, 15},
                      {89, 194, 0},     {100, 207, 2},       {102, 209, 1},      {22, 52, 0}};
  Gfx_FlushLazyState(writer, 0);
  EXPECT_EQ(Gfx_GetRenderStateValue(writer, 89), 2u);
  EXPECT_EQ(Gfx_GetRenderStateValue(writer, 0), 2u);
  EXPECT_EQ(Gfx_GetRenderStateValue(writer, 63), point);
  Replay();
  for (const ROW& r : rows) {
    SCOPED_TRACE(testing::Message() << "slot " << r.slot);
    EXPECT_EQ(GFX_RENDER_STATE_TABLE[r.slot].device_state, r.device_state);
    EXPECT_EQ(State().render_state_known[r.device_state], 1);
    EXPECT_EQ(State().render_states[r.device_state], r.value);
  }
  // Every used slot's default reaches its state; slot 103 none.
  for (uint32_t s = 0; s < GFX_RENDER_STATE_SLOTS; ++s) {
    const GFX_RENDER_STATE_ROW& row = GFX_RENDER_STATE_TABLE[s];
    if (s == 0 || s == 63 || s == 89 || s == 104) continue;
    EXPECT_EQ(row.device_state == 0, s == 103) << s;
    if (row.device_state) EXPECT_EQ(State().render_states[row.device_state], row.default_value) << "slot " << s;
  }
  EXPECT_EQ(State().repeats, 0u);
}

TEST_F(RenderState, AfterARewindTheFirstDrawRecordsTheDefaultsFirst) {
  const uint8_t* from = writer->cur;
  const float v[12] = {};
  Gfx_DrawPrimitives(writer, 4, 3, v, 16, 1);
  ASSERT_GT(writer->cur, from);
  EXPECT_EQ(Gfx_CommandKind(Gfx_ReadCommandWord(from)), GFX_CMD_CALLBACK);
  EXPECT_EQ(Gfx_ReadCommandPointer(from + 4), reinterpret_cast<void*>(&Gfx_RenderStateCallback));
  const auto* block = static_cast<const GFX_STATE_ARGUMENTS*>(Gfx_ReadCommandPointer(from + 4 + GFX_CMD_POINTER_BYTES));
  EXPECT_EQ(block->first, 0u);
  EXPECT_EQ(block->count, GFX_RENDER_STATE_SLOTS);
}

TEST_F(RenderState, OnlyIfChangedFiltersAValueTheSlotHolds) {
  Gfx_FlushLazyState(writer, 0);
  for (int only : {1, 0}) {
    SCOPED_TRACE(only);
    const uint8_t* from = writer->cur;
    Gfx_SetRenderState(writer, 8, 3, only);
    Gfx_SetRenderState(writer, 8, 3, only);
    EXPECT_EQ(Records(from), only ? 1u : 2u);
    Gfx_SetRenderState(writer, 8, 1, 0);
  }
  // Constants compare all four words.
  const float a[4] = {1, 2, 3, 4}, b[4] = {1, 2, 3, 5};
  const uint8_t* from = writer->cur;
  Gfx_SetVertexConstant(writer, 7, a, 1);
  Gfx_SetVertexConstant(writer, 7, a, 1);
  Gfx_SetVertexConstant(writer, 7, b, 1);
  Gfx_SetPixelConstant(writer, 7, a, 1);
  EXPECT_EQ(Records(from), 3u);
}

TEST_F(RenderState, MatrixConstantsAreColumnsInBothBanksAndRowsThreeKeepsTheFourth) {
  const float keep[4] = {9, 9, 9, 9};
  Gfx_SetVertexConstant(writer, 15, keep, 0);
  Gfx_SetVertexConstant(writer, 18, keep, 0);
  const float matrix[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
  const uint8_t* from = writer->cur;
  Gfx_SetCameraToWorldConstants(writer, matrix);  // register 15, rows 3
  EXPECT_EQ(Records(from), 6u);
  float out[16];
  EXPECT_EQ(Gfx_GetVertexConstants(writer, 15, out, 4), 1);
  const float expected[16] = {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 9, 9, 9, 9};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(out[i], expected[i]) << i;
  EXPECT_EQ(std::memcmp(Gfx_GetVertexConstantAddress(writer, 18), keep, 16), 0);
  EXPECT_EQ(std::memcmp(writer->shadow.pixel[16], expected + 4, 16), 0);
  EXPECT_EQ(Gfx_GetVertexConstants(writer, 40, out, 1), 0);  // never recorded
  Replay();
  EXPECT_EQ(std::memcmp(State().vertex_constants[15], expected, 48), 0);
  EXPECT_EQ(std::memcmp(State().pixel_constants[15], expected, 48), 0);
}

// A buffer set of two streams (in the window: bindings keep 32-bit
// references), an index record and a layout.
struct GEOMETRY {
  GEOMETRY() {
    KZHEAPINTERFACE* heap = Main_GetMainHeap();
    memory = static_cast<uint8_t*>(heap->Alloc(4096, 16, 0, 0, __LINE__));
    std::memset(memory, 0, 4096);
    streams = reinterpret_cast<GFX_MODEL_STREAM*>(memory);
    set = reinterpret_cast<GFX_MODEL_BUFFER_SET*>(memory + 2 * sizeof(GFX_MODEL_STREAM));
    index = reinterpret_cast<GFX_MODEL_INDEX_BUFFER*>(memory + 1024);
    layout = reinterpret_cast<GFX_VERTEX_LAYOUT*>(memory + 1280);
    elements = reinterpret_cast<GFX_DATA_FORMAT*>(memory + 1536);
    for (int i = 0; i < 2; ++i) {
      streams[i].stride = 12;
      streams[i].byte_size = 48;
      streams[i].data = memory + 3072;
    }
    streams[1].repeat_count = 0x40000004u;  // indexed data, four instances
    set->stream_count = 2;
    set->streams = streams;
    elements[0].name_hash = 0x46E6CB71u;  // POSITION0
    elements[0].flags = GFX_FORMAT_CLASS_DECL | GFX_FORMAT_TRANSFORM;
    elements[0].code = 2;
    elements[0].offset[0] = 0.5f, elements[0].offset[1] = 1.5f, elements[0].offset[2] = 2.5f;
    elements[0].decode_multiplier[0] = 4.0f;
    layout->element_count = 1;
    layout->elements = elements;
  }
  ~GEOMETRY() { Main_GetMainHeap()->Free(memory, 0, __LINE__); }
  uint8_t* memory;
  GFX_MODEL_STREAM* streams;
  GFX_MODEL_BUFFER_SET* set;
  GFX_MODEL_INDEX_BUFFER* index;
  GFX_VERTEX_LAYOUT* layout;
  GFX_DATA_FORMAT* elements;
};

TEST_F(RenderState, BufferSetsLayoutsAndIndicesAreRecordedWhenTheyDiffer) {
  GEOMETRY g;
  Gfx_SetWantedGeometry(writer, g.layout, g.set, g.index);
  Gfx_FlushLazyState(writer, 1);
  // Register 30 from the compressed position: offset and scale.
  const float position[4] = {0.5f, 1.5f, 2.5f, 4.0f};
  EXPECT_EQ(std::memcmp(writer->shadow.vertex[30], position, 16), 0);
  const GFX_MESH_DRAW run{4, 0, 0, 1, 0, 0, 3, nullptr};
  const uint8_t* from = writer->cur;
  Gfx_DrawMeshRun(writer, &run);
  EXPECT_EQ(Kinds(from, writer->cur), std::vector<int32_t>{GFX_CMD_DRAW_INDEXED});  // nothing else changed
  Replay();
  const auto sources = Calls(35), dividers = Calls(36);
  ASSERT_EQ(sources.size(), 2u);
  ASSERT_EQ(dividers.size(), 2u);
  EXPECT_EQ(dividers[0].args[1], 1u);           // neither bit 30 nor 31
  EXPECT_EQ(dividers[1].args[1], 0x40000004u);  // the repeat word
  EXPECT_EQ(Calls(37).size(), 1u);

  // A new layout: the set and the index buffer are recorded again.
  NewFrame();
  Gfx_SetWantedGeometry(writer, g.layout, g.set, g.index);
  Gfx_FlushLazyState(writer, 1);
  GFX_VERTEX_LAYOUT other = *g.layout;
  other.device_object = 0;
  Gfx_SetWantedGeometry(writer, &other, g.set, g.index);
  from = writer->cur;
  Gfx_DrawMeshRun(writer, &run);
  const std::vector<int32_t> kinds = Kinds(from, writer->cur);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), GFX_CMD_SET_STREAM_SOURCE), 2);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), GFX_CMD_SET_INDICES), 1);
}

// The device thread is the test's: the lists a request posts to are run
// by hand.
GFX_GPU_RESOURCE_LISTS* lists = nullptr;
const GFX_GPU_RESOURCE_HOST kHost = {
    [] { return lists; },
    [] { return int32_t{1}; },
    []() -> GPU_DEVICE* { return nullptr; },
    [] { return int32_t{1}; },
    [] { return int32_t{0}; },
    [] {},
    [] {},
    [] { return uint32_t{0}; },
    [] { return GPU_HANDLE{0}; },
    nullptr,
};

// A later set's static stream shares the first set's buffer through an
// alias: once the alias is ready, both records bind that buffer, never the
// alias's own marker, so a frame that draws only the later set has its
// vertices.
TEST_F(RenderState, AnAliasedStreamBindsTheBufferItShares) {
  void* pages = Window_AllocPages(KZWINDOW_GRANULE, 1);
  ASSERT_NE(pages, nullptr);
  lists = static_cast<GFX_GPU_RESOURCE_LISTS*>(pages);
  Gfx_InitGpuResourceLists(lists);
  Gfx_SetGpuResourceHost(&kHost);
  GEOMETRY g;
  constexpr GPU_HANDLE kShared = 77;
  Gfx_InitWrappedResource(&g.streams[0].resource, &g.streams[0], kShared);
  Gfx_AliasStreamResource(&g.streams[1].resource, &g.streams[1], &g.streams[0].resource);
  const GFX_MESH_DRAW run{4, 0, 0, 1, 0, 0, 3, nullptr};
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    if (frame) NewFrame();
    Gfx_SetWantedGeometry(writer, g.layout, g.set, g.index);
    Gfx_DrawMeshRun(writer, &run);
    Gfx_RunCreationList(lists);  // the alias's creation pass
    Replay();
    const auto sources = Calls(35);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].args[1], kShared);
    // Asked before its creation pass the alias has nothing yet; after it,
    // the shared buffer.
    EXPECT_EQ(sources[1].args[1], frame ? kShared : 0u);
  }
  EXPECT_EQ(g.streams[1].resource.object, GFX_GPU_ALIAS_MARKER);
  Gfx_SetGpuResourceHost(nullptr);
  lists = nullptr;
  Window_FreePages(pages, KZWINDOW_GRANULE);
}

// Palette data lives in the window; `floats` of them.
struct WINDOW_FLOATS {
  explicit WINDOW_FLOATS(uint32_t count)
      : data(static_cast<float*>(Main_GetMainHeap()->Alloc(count * 4, 16, 0, 0, __LINE__))) {}
  ~WINDOW_FLOATS() { Main_GetMainHeap()->Free(data, 0, __LINE__); }
  float* data;
};

TEST_F(RenderState, PaletteBlocksBecomeRowMajorThreeByFourRows) {
  WINDOW_FLOATS source(32);
  for (int i = 0; i < 32; ++i) source.data[i] = static_cast<float>(i + 1);
  // Two column-major 4x4 entries: element (r, c) at c * 4 + r.
  const GFX_PALETTE_BLOCK column_major{Gfx_PaletteHeader(0, 4, 4, 2), 0.5f, 64, reinterpret_cast<uint8_t*>(source.data)};
  const GFX_PALETTE_BLOCK* made = Gfx_MakePaletteBlock(writer, &column_major);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->header & 0xFFu, GFX_PALETTE_FINAL_FORM);
  EXPECT_EQ(Gfx_PaletteEntries(made->header), 2u);
  EXPECT_EQ(made->stride, 48u);
  EXPECT_EQ(made->scale, 0.5f);
  const float* rows = reinterpret_cast<const float*>(made->data.get());
  const float expected[12] = {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(rows[i], expected[i]) << i;
    EXPECT_EQ(rows[12 + i], expected[i] + 16) << i;
  }
  // A final block is used in place; null is one identity entry; a 3x3
  // source takes the rest from the identity.
  EXPECT_EQ(Gfx_MakePaletteBlock(writer, made), made);
  const GFX_PALETTE_BLOCK* identity = Gfx_MakePaletteBlock(writer, nullptr);
  const float* id = reinterpret_cast<const float*>(identity->data.get());
  const float one[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  EXPECT_EQ(std::memcmp(id, one, 48), 0);
  EXPECT_EQ(identity->scale, 1.0f);
  const GFX_PALETTE_BLOCK small{Gfx_PaletteHeader(1, 3, 3, 1), 1.0f, 36, reinterpret_cast<uint8_t*>(source.data)};
  const float* s = reinterpret_cast<const float*>(Gfx_MakePaletteBlock(writer, &small)->data.get());
  const float three[12] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
  EXPECT_EQ(std::memcmp(s, three, 48), 0);
}

TEST_F(RenderState, PaletteRowsEqualToTheLastRecordNothing) {
  WINDOW_FLOATS matrices(16);
  for (int i = 0; i < 16; ++i) matrices.data[i] = (i % 5) == 0 ? 1.0f : 0.0f;
  Gfx_SetPaletteMatrices(writer, matrices.data, 1);
  writer->palette_first_register = 40;
  Gfx_FlushLazyState(writer, 1);
  ASSERT_NE(writer->applied.palette, nullptr);
  float rows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  const uint8_t* from = writer->cur;
  Gfx_RecordPaletteRows(writer, rows, 0);  // the palette's own first rows
  EXPECT_EQ(Records(from), 0u);
  rows[1][3] = 7.0f;
  rows[2][3] = 8.0f;
  Gfx_RecordPaletteRows(writer, rows, 0);  // rows 1 and 2: one run
  EXPECT_EQ(Records(from), 1u);
  from = writer->cur;
  Gfx_RecordPaletteRows(writer, rows, 0);
  EXPECT_EQ(Records(from), 0u);
  Replay();
  EXPECT_EQ(State().vertex_constants[42][3], 8.0f);
}

// Random changes against a map model: after the replay the device holds
// every value the model holds and was never sent one it already had.
TEST_F(RenderState, TenThousandRandomChangesLeaveTheDeviceAsTheModel) {
  constexpr uint32_t kTextures = 4;
  GFX_TEXTURE textures[kTextures][8] = {};
  Gfx_FlushLazyState(writer, 0);
  std::map<uint32_t, uint32_t> states;                  // device state -> value
  std::map<std::pair<int, uint32_t>, std::vector<float>> constants;  // bank, register
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> samplers;        // sampler, state
  for (uint32_t s = 0; s < GFX_RENDER_STATE_SLOTS; ++s)
    if (GFX_RENDER_STATE_TABLE[s].device_state && s != 0 && s != 89 && s != 104 && s != 65 && s != 63)
      states[GFX_RENDER_STATE_TABLE[s].device_state] = GFX_RENDER_STATE_TABLE[s].default_value;
  RANDOM_GENERATOR random;
  random.Seed(1234);
  auto next = [&](uint32_t n) { return static_cast<uint32_t>((random.Next() >> 16) % n); };
  for (int i = 0; i < 10000; ++i) {
    switch (next(3)) {
      case 0: {
        uint32_t slot = next(GFX_RENDER_STATE_SLOTS);
        if (slot == 0 || slot == 89 || slot == 103 || slot == 104 || slot == 65 || slot == 63) slot = 1;
        const uint32_t value = next(4);
        Gfx_SetRenderState(writer, slot, value, 1);
        states[GFX_RENDER_STATE_TABLE[slot].device_state] = value;
        break;
      }
      case 1: {
        const int bank = static_cast<int>(next(2));
        const uint32_t reg = next(GFX_CONSTANT_REGISTERS);
        const float v[4] = {static_cast<float>(next(3)), 1.0f, 2.0f, static_cast<float>(next(2))};
        if (bank) Gfx_SetVertexConstant(writer, reg, v, 1);
        else Gfx_SetPixelConstant(writer, reg, v, 1);
        constants[{bank, reg}] = std::vector<float>(v, v + 4);
        break;
      }
      default: {
        const uint32_t sampler = next(16);
        GFX_TEXTURE& t = textures[next(kTextures)][sampler % 8];
        // Values the rules leave as they are: no anisotropy, no level limit.
        t.sampler.values[0] = 100;
        for (uint32_t k = 1; k < 14; ++k) t.sampler.values[k] = next(3);
        t.sampler.values[GPU_SAMP_MAXANISOTROPY] = 1;
        t.sampler.values[GPU_SAMP_SRGBTEXTURE] = next(2);
        t.sampler.values[GPU_SAMP_MIPMAPLODBIAS] = Bits(static_cast<float>(next(3)));
        Gfx_RecordSampler(writer, sampler, &t, 0);
        for (uint32_t k = 1; k < 14; ++k) samplers[{sampler, k}] = t.sampler.values[k];
        break;
      }
    }
  }
  Replay();
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  EXPECT_EQ(State().repeats, 0u);
  for (const auto& [state, value] : states) EXPECT_EQ(State().render_states[state], value) << state;
  for (const auto& [key, value] : constants) {
    const float* held = key.first ? State().vertex_constants[key.second] : State().pixel_constants[key.second];
    EXPECT_EQ(std::memcmp(held, value.data(), 16), 0) << key.first << " " << key.second;
  }
  for (const auto& [key, value] : samplers) EXPECT_EQ(State().sampler_states[key.first][key.second], value);
}

}  // namespace render_state_test
