// A model's data at binding and after morphing: vertex layouts rewritten
// for what the device reads, shared static streams, blend indices, morph
// deltas of each kind, normals rebuilt from lists, draw entries and
// stencils, and the skinning palette.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/command/module_data.h"
#include "render/model/model_buffers.h"
#include "render/model/model_morph.h"
#include "render/model/model_normals.h"
#include "render/model/skin_palette.h"
#include "render/resource/vertex_elements.h"
#include "tests/render/model/bound_model.h"
#include "tests/support/pipeline_fixture.h"
#include "tools/model/model_writer.h"

namespace model_data_test {

using bound_model::BOUND_MODEL;
using model_writer::MODEL;

// The graphics module as the conversion sees it: running, with the device's
// declaration-type bits; put back after the test.
class DEVICE_TYPES {
 public:
  explicit DEVICE_TYPES(uint32_t bits) {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept_running_ = m->pipeline_running;
    kept_bits_ = m->caps.decl_types;
    m->caps.decl_types = bits;
  }
  ~DEVICE_TYPES() {
    Gfx_GetModuleData()->pipeline_running = kept_running_;
    Gfx_GetModuleData()->caps.decl_types = kept_bits_;
  }
  // The module counts as running only around the bind: nothing else here
  // has a GPU thread to talk to.
  int Bind(BOUND_MODEL& b) {
    Gfx_GetModuleData()->pipeline_running = 1;
    const int bound = b.Bind();
    Gfx_GetModuleData()->pipeline_running = kept_running_;
    return bound;
  }

 private:
  int32_t kept_running_;
  uint32_t kept_bits_;
};

constexpr uint32_t kAllTypes = 0x3FF;

std::vector<uint8_t> Floats(std::initializer_list<float> values) {
  std::vector<uint8_t> out(values.size() * 4);
  std::memcpy(out.data(), values.begin(), out.size());
  return out;
}

// One set, one stream of `stride` holding the elements, two vertices.
MODEL OneStream(uint32_t stride, std::vector<model_writer::ELEMENT> elements, std::vector<uint8_t> data, int in_gpu_block) {
  MODEL m;
  m.elements = std::move(elements);
  model_writer::SET set;
  set.streams = {model_writer::STREAM{0, 1, stride, 0, std::move(data), in_gpu_block}};
  m.sets = {set};
  return m;
}

TEST(ModelLayout, AFloat16x4TheDeviceCannotReadBecomesFloat4InTheSmallestGapThatFits) {
  // FLOAT16_4 (1.0, 2.0, -0.5, 0.25) as halves.
  const uint16_t halves[4] = {0x3C00, 0x4000, 0xB800, 0x3400};
  struct CASE {
    uint32_t float2_offset, half_offset, new_offset, stride;
  } cases[] = {{0, 8, 8, 24}, {8, 0, 16, 32}};
  for (const CASE& c : cases) {
    std::vector<uint8_t> data(32, 0);
    for (int v = 0; v < 2; ++v) {
      std::memcpy(data.data() + 16 * v + c.half_offset, halves, 8);
      const float xy[2] = {float(v), 7.0f};
      std::memcpy(data.data() + 16 * v + c.float2_offset, xy, 8);
    }
    MODEL d = OneStream(16, {{GFX_USAGE_TANGENT, 0, 1, 0, c.float2_offset, GFX_DECLTYPE_FLOAT2},
                             {GFX_USAGE_NORMAL, 0, 1, 0, c.half_offset, GFX_DECLTYPE_FLOAT16_4}},
                        data, 1);
    DEVICE_TYPES device(kAllTypes & ~512u);
    BOUND_MODEL b(d);
    ASSERT_EQ(device.Bind(b), 1);
    const GFX_DATA_FORMAT* e = b.Model()->vertex_layout.elements.get();
    EXPECT_EQ(e[1].code & 0xFF, uint32_t{GFX_DECLTYPE_FLOAT4});
    EXPECT_EQ(Gfx_FormatByteOffset(&e[1]), c.new_offset);
    const GFX_MODEL_STREAM& s = b.Model()->buffer_sets.get()[0].streams.get()[0];
    EXPECT_EQ(s.stride, c.stride);
    EXPECT_EQ(s.byte_size, 2 * c.stride);
    EXPECT_TRUE(s.flags & GFX_STREAM_PRIVATE);
    for (int v = 0; v < 2; ++v) {
      float out[4];
      std::memcpy(out, s.data.get() + v * c.stride + c.new_offset, 16);
      EXPECT_EQ(out[0], 1.0f);
      EXPECT_EQ(out[1], 2.0f);
      EXPECT_EQ(out[2], -0.5f);
      EXPECT_EQ(out[3], 0.25f);
      float xy[2];
      std::memcpy(xy, s.data.get() + v * c.stride + c.float2_offset, 8);
      EXPECT_EQ(xy[0], float(v));
    }
  }
}

TEST(ModelLayout, TypesTheDeviceCannotReadAreRetypedRescaledOrReordered) {
  // A UBYTE4N colour on a device that reads neither UBYTE4N nor UBYTE4:
  // D3DCOLOR with each vertex's bytes reordered. A normalised SHORT4N:
  // SHORT4 with its scales moved into the element.
  std::vector<uint8_t> data = {0x11, 0x22, 0x33, 0x44, 1, 0, 2, 0, 3, 0, 4, 0,
                               0x55, 0x66, 0x77, 0x88, 5, 0, 6, 0, 7, 0, 8, 0};
  MODEL d = OneStream(12, {{0x12345678u, 0, 1, 0, 0, GFX_DECLTYPE_UBYTE4N, 1},
                           {GFX_USAGE_NORMAL, 0, 1, 0, 4, GFX_DECLTYPE_SHORT4N, 1}},
                      data, 0);
  DEVICE_TYPES device(kAllTypes & ~(1u | 2u | 8u));
  BOUND_MODEL b(d);
  ASSERT_EQ(device.Bind(b), 1);
  const GFX_DATA_FORMAT* e = b.Model()->vertex_layout.elements.get();
  EXPECT_EQ(e[0].code & 0xFF, uint32_t{GFX_DECLTYPE_D3DCOLOR});
  EXPECT_EQ(e[1].code & 0xFF, uint32_t{GFX_DECLTYPE_SHORT4});
  EXPECT_FLOAT_EQ(e[1].decode_multiplier[0], 1.0f / 32767.0f);
  EXPECT_FLOAT_EQ(e[1].encode_multiplier[3], 32767.0f);
  const uint8_t* s = b.Model()->buffer_sets.get()[0].streams.get()[0].data.get();
  uint32_t word;
  std::memcpy(&word, s, 4);
  EXPECT_EQ(word, 0x44112233u);
  std::memcpy(&word, s + 12, 4);
  EXPECT_EQ(word, 0x88556677u);
  EXPECT_EQ(s[4], 1);  // the shorts stay as stored
  // A device that reads UBYTE4 keeps the bytes and rescales instead.
  DEVICE_TYPES reads_ubyte4(kAllTypes & ~2u);
  BOUND_MODEL c(d);
  ASSERT_EQ(reads_ubyte4.Bind(c), 1);
  EXPECT_EQ(c.Model()->vertex_layout.elements.get()[0].code & 0xFF, uint32_t{GFX_DECLTYPE_UBYTE4});
  EXPECT_FLOAT_EQ(c.Model()->vertex_layout.elements.get()[0].decode_multiplier[0], 1.0f / 255.0f);
  EXPECT_EQ(c.Model()->buffer_sets.get()[0].streams.get()[0].data.get()[0], 0x11);
}

TEST(ModelLayout, LaterSetsDrawTheirStaticStreamsFromTheFirstSetsBuffer) {
  BOUND_MODEL b(model_writer::ModelWriter_DefaultModel());
  ASSERT_EQ(b.Bind(), 1);
  const GFX_MODEL_STREAM* first = b.Model()->buffer_sets.get()[0].streams.get();
  const GFX_MODEL_STREAM* later = b.Model()->buffer_sets.get()[1].streams.get();
  EXPECT_TRUE(Gfx_IsAliasResource(&later[1].resource));
  EXPECT_EQ(Window_FromOffset(later[1].resource.tag), &first[1].resource);
  EXPECT_EQ(later[1].stride, first[1].stride);
  EXPECT_EQ(later[1].data.get(), nullptr);
  EXPECT_FALSE(Gfx_IsAliasResource(&later[0].resource));  // morphed: a buffer of its own
  EXPECT_EQ(b.Model()->index_buffer.resource.type, 5);
}

TEST(ModelLayout, BlendIndicesStoredTimesThreeAreDividedOnce) {
  MODEL d = OneStream(4, {{GFX_USAGE_BLENDINDICES, 0, 1, 0, 0, GFX_DECLTYPE_UBYTE4}}, {0, 3, 6, 255, 9, 12, 30, 60}, 0);
  d.data_state = GFX_MODEL_BLEND_INDICES_TIMES_3;
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  Gfx_DivideBlendIndices(b.Model());
  Gfx_DivideBlendIndices(b.Model());
  EXPECT_EQ(b.Model()->data_state, GFX_MODEL_BLEND_INDICES_DIVIDED);
  const uint8_t* s = b.Model()->buffer_sets.get()[0].streams.get()[0].data.get();
  EXPECT_EQ(std::vector<uint8_t>(s, s + 8), (std::vector<uint8_t>{0, 1, 2, 85, 3, 4, 10, 20}));
}

// One piece of two vertices over a stream of one component; a morph block
// of the format with the deltas given.
MODEL Morphable(uint32_t format, std::vector<uint8_t> values, uint32_t stride, std::vector<uint8_t> deltas) {
  MODEL m = OneStream(stride, {}, std::move(values), 0);
  m.sets[0].weights = {0.0f};
  m.sets[0].pieces = {model_writer::PIECE{0, 2, 0, 0, {}}};
  std::vector<uint8_t> runs = {0, 0, static_cast<uint8_t>(deltas.size()), 0};
  runs.insert(runs.end(), deltas.begin(), deltas.end());
  m.morphs = {{u"m", {{format, 0, 0, runs}}}};
  return m;
}

float FloatAt(const GFX_MODEL* m, uint32_t at) {
  float v;
  std::memcpy(&v, m->buffer_sets.get()[0].streams.get()[0].data.get() + at, 4);
  return v;
}
int16_t ShortAt(const GFX_MODEL* m, uint32_t at) {
  int16_t v;
  std::memcpy(&v, m->buffer_sets.get()[0].streams.get()[0].data.get() + at, 2);
  return v;
}

TEST(ModelMorph, FloatAndSixteenBitDeltasFollowTheWeightAndComeBackExactly) {
  {
    MODEL d = Morphable(8, Floats({10.0f, 20.0f}), 4, Floats({1.0f, -2.0f}));
    d.sets[0].weights = {0.25f};
    BOUND_MODEL b(d);
    ASSERT_EQ(b.Bind(), 1);
    const float w = 0.75f;
    Gfx_ApplyAllMorphWeights(b.Model(), &w);
    EXPECT_EQ(FloatAt(b.Model(), 0), 10.5f);
    EXPECT_EQ(FloatAt(b.Model(), 4), 19.0f);
  }
  // 16-bit deltas of 100 and -7 stored at half scale.
  MODEL d = Morphable(4, {0x10, 0, 0xF0, 0xFF}, 2, {100, 0, 0xF9, 0xFF});
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  for (float w : {1.0f, 0.0f, 0.37f, 0.0f}) {
    Gfx_ApplyAllMorphWeights(b.Model(), &w);
    const int expected0 = w == 1.0f ? 16 + 200 : w == 0.0f ? 16 : 16 + ((100 * 12124) >> 14);
    EXPECT_EQ(ShortAt(b.Model(), 0), expected0) << w;
    if (w == 0.0f) EXPECT_EQ(ShortAt(b.Model(), 2), -16) << w;
  }
}

// Float-3 deltas in two runs (vertex 0, then 2 and 3 after a skip) over
// vertices of only those floats (stride 12, one span a run) and with a
// fourth float between (stride 16, vertex by vertex): each float moves by
// delta x the weight's change, the skipped vertex and the fourth floats
// not at all.
TEST(ModelMorph, FloatRunsOverPackedAndStridedVerticesChangeEachFloatAlike) {
  for (const uint32_t stride : {12u, 16u}) {
    SCOPED_TRACE(stride);
    std::vector<float> values(4 * stride / 4);
    for (size_t i = 0; i < values.size(); ++i) values[i] = 0.1f * static_cast<float>(i) - 0.7f;
    std::vector<uint8_t> data(values.size() * 4);
    std::memcpy(data.data(), values.data(), data.size());
    MODEL m = OneStream(stride, {}, data, 0);
    m.sets[0].weights = {0.25f};
    m.sets[0].pieces = {model_writer::PIECE{0, 4, 0, 0, {}}};
    const float deltas[9] = {1.5f, -2.0f, 0.3f, 7.0f, 0.125f, -0.01f, 3.0f, 1e-3f, -4.5f};
    std::vector<uint8_t> runs = {0, 0, 12, 0};
    runs.insert(runs.end(), reinterpret_cast<const uint8_t*>(deltas), reinterpret_cast<const uint8_t*>(deltas) + 12);
    runs.insert(runs.end(), {static_cast<uint8_t>(stride), 0, 24, 0});
    runs.insert(runs.end(), reinterpret_cast<const uint8_t*>(deltas + 3), reinterpret_cast<const uint8_t*>(deltas) + 36);
    m.morphs = {{u"m", {{10, 0, 0, runs}}}};
    BOUND_MODEL b(m);
    ASSERT_EQ(b.Bind(), 1);
    const float w = 0.9f, change = 0.9f - 0.25f;
    Gfx_ApplyAllMorphWeights(b.Model(), &w);
    std::vector<float> expected = values;
    const uint32_t vertices[3] = {0, 2, 3};
    for (int v = 0; v < 3; ++v)
      for (int c = 0; c < 3; ++c) expected[vertices[v] * stride / 4 + c] += deltas[3 * v + c] * change;
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(FloatAt(b.Model(), static_cast<uint32_t>(4 * i)), expected[i]) << i;
  }
}

TEST(ModelMorph, WeightsBecomeIntegersWithNaNAsZeroAndLargeValuesSaturated) {
  EXPECT_EQ(Gfx_MorphWeightToInteger(0.5f), 16384);
  EXPECT_EQ(Gfx_MorphWeightToInteger(-1.0f), -32768);
  EXPECT_EQ(Gfx_MorphWeightToInteger(std::nanf("")), 0);
  EXPECT_EQ(Gfx_MorphWeightToInteger(1e30f), INT32_MAX);
  EXPECT_EQ(Gfx_MorphWeightToInteger(-1e30f), INT32_MIN);
  // A NaN weight applied is no change, and nothing turns to NaN.
  MODEL d = Morphable(8, Floats({10.0f, 20.0f}), 4, Floats({1.0f, -2.0f}));
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  const float nan = std::nanf("");
  Gfx_ApplyAllMorphWeights(b.Model(), &nan);
  EXPECT_EQ(FloatAt(b.Model(), 0), 10.0f);
}

TEST(ModelMorph, UnchangedWeightsSkippedPiecesAndStaticStreamsChangeNothing) {
  MODEL d = Morphable(4, {0x10, 0, 0x20, 0}, 2, {100, 0, 100, 0});
  d.flags = GFX_MODEL_MORPH_AT_ONCE;
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* m = b.Model();
  const float one = 1.0f;
  Gfx_SetModelMorphWeights(m, &one, 0);
  EXPECT_EQ(ShortAt(m, 0), 216);
  const GFX_MODEL_STREAM& s = m->buffer_sets.get()[0].streams.get()[0];
  EXPECT_FALSE(s.flags & GFX_STREAM_CHANGED);
  const int32_t request = s.resource.request;
  EXPECT_EQ(request, GFX_GPU_REQUEST_UPLOAD);
  const_cast<GFX_GPU_RESOURCE&>(s.resource).request = GFX_GPU_REQUEST_NONE;
  Gfx_SetModelMorphWeights(m, &one, 0);
  EXPECT_EQ(ShortAt(m, 0), 216);
  EXPECT_EQ(s.resource.request, GFX_GPU_REQUEST_NONE);  // nothing uploaded the second time
  // A skipped piece is neither changed nor marked.
  GFX_MODEL_PIECE& piece = m->buffer_sets.get()[0].pieces.get()[0];
  piece.flags |= GFX_PIECE_SKIP;
  const float old_weight = 1.0f, zero = 0.0f;
  Gfx_ApplyMorphTarget(m, m->buffer_sets.get(), 0, &old_weight, &zero);
  EXPECT_EQ(ShortAt(m, 0), 216);
  EXPECT_FALSE(piece.flags & GFX_PIECE_MORPHED);
  // A set whose first stream is static ignores weights.
  MODEL still = Morphable(4, {0x10, 0, 0x20, 0}, 2, {100, 0, 100, 0});
  still.sets[0].streams[0].flags = GFX_STREAM_STATIC;
  BOUND_MODEL c(still);
  ASSERT_EQ(c.Bind(), 1);
  EXPECT_EQ(Gfx_ScheduleMorphWeights(c.Model(), &one, 0, 0, 0), nullptr);
  EXPECT_EQ(ShortAt(c.Model(), 0), 16);
  EXPECT_EQ(c.Model()->morph_frame, 0u);
}

// Weights scheduled frame after frame on the threaded pipeline: each frame's
// application runs on the GPU thread while the main thread already schedules
// the next one over the same buffer set (it reads the first stream's flags
// as the GPU thread marks it changed). Every weight reaches the vertices and
// the last one stands when the pipeline is idle.
using MORPH_PIPELINE = pipeline_fixture::PIPELINE_TEST;
TEST_F(MORPH_PIPELINE, WeightsScheduledEachFrameApplyOnTheGpuThreadAndTheLastStands) {
  MODEL d = Morphable(4, {0x10, 0, 0x20, 0}, 2, {100, 0, 100, 0});
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* m = b.Model();
  ASSERT_EQ(m->buffer_set_count, 1u);
  const float weights[2] = {1.0f, 0.5f};
  for (int frame = 0; frame < 40; ++frame) {
    Gfx_BeginFrame();
    EXPECT_EQ(Gfx_ScheduleMorphWeights(m, &weights[frame % 2], 0, 0, 0), nullptr);
    Gfx_EndFrame();
  }
  Gfx_WaitGpuIdle();
  EXPECT_EQ(ShortAt(m, 0), 16 + 100);  // the last weight, 0.5, of 200
  EXPECT_EQ(m->buffer_sets.get()[0].weights.get()[0], 0.5f);
  EXPECT_FALSE(m->buffer_sets.get()[0].streams.get()[0].flags & GFX_STREAM_CHANGED);
}

// A flat grid of n x n vertices in the xy plane, 16-bit positions 64 apart
// and 16-bit normals, triangle lists with one slot a vertex, and a 16-bit
// morph that tilts it to z = x / 2 + y / 4 at weight 1.
MODEL Grid(uint32_t n) {
  MODEL m;
  m.flags = GFX_MODEL_REBUILD_NORMALS;
  m.elements = {{GFX_USAGE_POSITION, 0, 1, 0, 0, GFX_DECLTYPE_SHORT4}, {GFX_USAGE_NORMAL, 0, 1, 0, 8, GFX_DECLTYPE_SHORT4N, 1}};
  m.element_indices = {0, 1, -1, -1};
  m.accumulator_bytes = 16 * n * n;
  std::vector<uint8_t> data;
  std::vector<uint8_t> runs = {0, 0, 0, 0};
  auto put = [](std::vector<uint8_t>& out, int16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  };
  for (uint32_t y = 0; y < n; ++y)
    for (uint32_t x = 0; x < n; ++x) {
      for (int16_t v : {int16_t(64 * x), int16_t(64 * y), int16_t(0), int16_t(1), int16_t(0), int16_t(0), int16_t(32767),
                        int16_t(77)})
        put(data, v);
      // z delta at half scale: (32 x + 16 y) / 2.
      put(runs, int16_t(16 * x + 8 * y));
    }
  const uint16_t length = static_cast<uint16_t>(runs.size() - 4);
  runs[2] = static_cast<uint8_t>(length & 0xFF);
  runs[3] = static_cast<uint8_t>(length >> 8);
  model_writer::PIECE piece{0, n * n, 0, 0, {}};
  for (uint32_t y = 0; y + 1 < n; ++y)
    for (uint32_t x = 0; x + 1 < n; ++x) {
      const uint16_t a = static_cast<uint16_t>(y * n + x), b = a + 1, c = static_cast<uint16_t>(a + n), e = c + 1;
      for (uint16_t v : {a, b, e, a, e, c}) piece.triangles.push_back({v, v});
    }
  model_writer::SET set;
  set.weights = {0.0f};
  set.streams = {model_writer::STREAM{0, 1, 16, 0, data, 0}};
  set.pieces = {piece};
  m.sets = {set};
  m.morphs = {{u"tilt", {{4, 0, 4, runs}}}};
  return m;
}

TEST(ModelNormals, AMorphedFlatGridsRebuiltNormalsAreTheTiltedPlanesWithinOneStep) {
  MODEL d = Grid(6);
  d.morphs[0].blocks[0].format = 4;
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  const float one = 1.0f;
  Gfx_ApplyAllMorphWeights(b.Model(), &one);
  // z = x / 2 + y / 4: the normal is (-1/2, -1/4, 1) normalised.
  const float l = std::sqrt(0.25f + 0.0625f + 1.0f);
  const float expected[3] = {-0.5f / l, -0.25f / l, 1.0f / l};
  const uint8_t* s = b.Model()->buffer_sets.get()[0].streams.get()[0].data.get();
  for (uint32_t v = 0; v < 36; ++v) {
    int16_t z, normal[4];
    std::memcpy(&z, s + 16 * v + 4, 2);
    std::memcpy(normal, s + 16 * v + 8, 8);
    EXPECT_EQ(z, int16_t(32 * (v % 6) + 16 * (v / 6))) << v;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(normal[k] / 32767.0f, expected[k], 1.0f / 32767.0f) << v << k;
    EXPECT_EQ(normal[3], 77) << v;  // the fourth value stays
  }
  // The padding triangles added at binding change nothing: the grid's 50
  // triangles became 52.
  EXPECT_EQ(b.Model()->buffer_sets.get()[0].pieces.get()[0].triangle_count, 52u);
}

TEST(ModelNormals, PackingNormalisesKeepsTheFourthValueAndPacksZeroAsZero) {
  const float accumulators[2][4] = {{0, 0, 2, 0}, {0, 0, 0, 0}};
  int16_t out[2][4] = {{9, 9, 9, 41}, {9, 9, 9, 42}};
  GFX_NORMAL_PACKERS[GFX_NORMAL_PACK_SHORT](2, &accumulators[0][0], 16, nullptr, out, 8, nullptr);
  EXPECT_EQ(std::vector<int16_t>(out[0], out[0] + 4), (std::vector<int16_t>{0, 0, 32767, 41}));
  EXPECT_EQ(std::vector<int16_t>(out[1], out[1] + 4), (std::vector<int16_t>{0, 0, 0, 42}));
}

TEST(ModelNormals, StripsFlipTheirSignsAndARestartBeginsAFreshStrip) {
  // A quad as the strip 0, 1, 2, 3 over float positions: both triangles
  // face +z; with a restart the strip 0, 1, 2, ffff, 1, 3, 2 gives the same.
  const float positions[4][4] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}};
  GFX_MODEL_STREAM stream{};
  stream.stride = 16;
  stream.byte_size = sizeof(positions);
  static uint8_t* window = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  std::memcpy(window, positions, sizeof(positions));
  stream.data = window;
  auto* records = reinterpret_cast<uint8_t*>(window + 256);
  auto* s = reinterpret_cast<GFX_MODEL_STREAM*>(records);
  *s = stream;
  auto* piece = reinterpret_cast<GFX_MODEL_PIECE*>(records + 128);
  *piece = GFX_MODEL_PIECE{};
  piece->stream = s;
  piece->byte_size = 64;
  auto* set = reinterpret_cast<GFX_MODEL_BUFFER_SET*>(records + 192);
  *set = GFX_MODEL_BUFFER_SET{};
  set->piece_count = 1;
  set->pieces = piece;
  struct CASE {
    std::vector<uint16_t> indices;
    float z[4];
  } cases[] = {{{0, 1, 2, 3}, {1, 2, 2, 1}}, {{0, 1, 2, 0xFFFF, 1, 3, 2}, {1, 2, 2, 1}}};
  for (const CASE& c : cases) {
    GFX_MODEL_DRAW d{};
    d.primitive.type = 5;
    d.primitive.index_count = static_cast<uint32_t>(c.indices.size());
    float accumulators[4][4] = {};
    Gfx_AccumulateDrawNormalsFloat(set, 1, &d, c.indices.data(), 0, &accumulators[0][0], 4);
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(accumulators[v][0], 0.0f) << v;
      EXPECT_EQ(accumulators[v][2], c.z[v]) << v;
    }
  }
}

TEST(ModelNormals, TheStencilMethodNeedsAPositionAndANormalOrTangent) {
  MODEL d = Grid(3);
  d.flags |= GFX_MODEL_STENCILS;
  d.accumulator_bytes = 0;
  d.sets[0].pieces[0].triangles.clear();
  // Each vertex's stencil: A, B along x and E, F along y (clamped at the
  // edges); C, D, G, H the vertex itself; s0 = s1 = 0, s2 = 127.
  std::vector<uint8_t> stencils;
  auto put = [&](int16_t v) {
    stencils.push_back(static_cast<uint8_t>(v & 0xFF));
    stencils.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  };
  for (int16_t y = 0; y < 3; ++y)
    for (int16_t x = 0; x < 3; ++x) {
      const int16_t self = static_cast<int16_t>(3 * y + x);
      put(static_cast<int16_t>(3 * y + (x > 0 ? x - 1 : x)));
      put(static_cast<int16_t>(3 * y + (x < 2 ? x + 1 : x)));
      put(self);
      put(self);
      put(static_cast<int16_t>(3 * (y > 0 ? y - 1 : y) + x));
      put(static_cast<int16_t>(3 * (y < 2 ? y + 1 : y) + x));
      put(self);
      put(self);
      stencils.insert(stencils.end(), {0, 0, 127, 0});
    }
  d.sets[0].streams.push_back(model_writer::STREAM{GFX_STREAM_STATIC, 1, 20, 0, stencils, 0});
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  GFX_MODEL* m = b.Model();
  const float one = 1.0f;
  Gfx_ApplyAllMorphWeights(m, &one);
  const float l = std::sqrt(0.25f + 0.0625f + 1.0f);
  const uint8_t* s = m->buffer_sets.get()[0].streams.get()[0].data.get();
  int16_t normal[4];
  std::memcpy(normal, s + 16 * 4 + 8, 8);  // the middle vertex
  EXPECT_NEAR(normal[0] / 32767.0f, -0.5f / l, 1.0f / 32767.0f);
  EXPECT_NEAR(normal[2] / 32767.0f, 1.0f / l, 1.0f / 32767.0f);
  // Without a normal and a tangent element the method leaves the model.
  m->elements[GFX_MODEL_NORMAL] = -1;
  GFX_MODEL_PIECE& piece = m->buffer_sets.get()[0].pieces.get()[0];
  piece.flags |= GFX_PIECE_MORPHED;
  const std::vector<uint8_t> before(s, s + 144);
  EXPECT_EQ(Gfx_RebuildModelTangents(m, 0), 0);
  EXPECT_EQ(std::vector<uint8_t>(s, s + 144), before);
  piece.flags &= ~GFX_PIECE_MORPHED;
}

// 40 joints (joint j at x = j, bind position at x = j) and two extra joints.
MODEL FortyJoints(uint32_t flags) {
  MODEL m;
  m.flags = flags;
  for (int j = 0; j < 40; ++j)
    m.joints.push_back({u"j", {float(j), 0, 0}, {0, 0, 0}, static_cast<int16_t>(j - 1)});
  m.extra_joints = {{{0, 0.5f}, {1, 0.5f}}, {{2, 0.5f}, {3, 0.5f}}};
  return m;
}

TEST(ModelPalette, MatrixEntriesAreTheTransposedSkinningMatrixAndExtraJointsBlend) {
  MODEL d = FortyJoints(0);
  d.joints[1].bind = {0, 0, 0};
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  std::vector<KZMATRIX> world(40);
  for (int j = 0; j < 40; ++j) {
    const float r[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {float(j), 2, 3, 1}};
    std::memcpy(world[j].m, r, 64);
  }
  alignas(16) float palette[42][12];
  Gfx_BuildSkinPaletteUnscaled(palette, b.Model(), world.data());
  Gfx_BlendExtraJointMatrices(palette, b.Model());
  // Joint 1: bind at the origin, scale 1: the transposed world matrix.
  const float joint1[12] = {0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(palette[1][k], joint1[k]) << k;
  // Joint 2 (bind x = 2): t = p - 2 x axis0 = (2, 2, 3) - (0, 2, 0).
  EXPECT_EQ(palette[2][3], 2.0f);
  EXPECT_EQ(palette[2][7], 0.0f);
  // Extra joint 0: half of joint 0's rows plus half of joint 1's.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(palette[40][k], 0.5f * palette[0][k] + 0.5f * palette[1][k]) << k;
  const float scale = 2.0f;
  Gfx_BuildSkinPalette(palette, b.Model(), world.data(), &scale);
  EXPECT_EQ(palette[1][3], 2.0f);
}

TEST(ModelPalette, ADualQuaternionExtraJointWhoseRealPartsCancelIsZero) {
  MODEL d = FortyJoints(GFX_MODEL_DUAL_QUATERNIONS);
  BOUND_MODEL b(d);
  ASSERT_EQ(b.Bind(), 1);
  alignas(16) float palette[42][12] = {};
  // Joint entries 2 and 3 with opposite rotations: their halves cancel.
  const float q[8] = {0, 0, 0.6f, 0.8f, 1, 2, 3, 4};
  for (int k = 0; k < 8; ++k) {
    palette[0][k] = palette[1][k] = q[k];
    palette[2][k] = q[k];
    palette[3][k] = -q[k];
  }
  palette[1][3] = 0.8f;
  Gfx_BlendExtraJointQuaternions(palette, b.Model());
  for (int k = 0; k < 8; ++k) EXPECT_EQ(palette[41][k], 0.0f) << k;
  // The first extra joint: the same rotation twice, renormalised.
  EXPECT_FLOAT_EQ(palette[40][2], 0.6f);
  EXPECT_FLOAT_EQ(palette[40][3], 0.8f);
}

}  // namespace model_data_test
