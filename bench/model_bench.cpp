// Model data work against naive loops, alternated on the same data:
// normals rebuilt from triangle lists and tangent frames from stencils over
// 8,100 vertices against loops normalising with std::sqrt (goal 0.5); the
// skinning palette of 80 joints and 8 extra joints against a 4x4
// multiply-and-transpose a joint (goal 0.5); five float morph targets over
// 8,100 vertices against a plain float loop (goal 0.7).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/memory/window.h"
#include "render/command/command_list.h"
#include "render/model/model.h"
#include "render/model/model_morph.h"
#include "render/model/model_normals.h"
#include "render/model/skin_palette.h"
#include "render/resource/vertex_elements.h"
#include "render/scene/debug_views.h"
#include "tools/model/model_writer.h"

namespace {

constexpr uint32_t kSide = 90;  // 8,100 vertices
constexpr uint32_t kVertices = kSide * kSide;

// A bound model in window pages.
struct BOUND {
  uint8_t* data = nullptr;
  uint64_t bytes = 0;
  GFX_MODEL* model = nullptr;
  explicit BOUND(const model_writer::MODEL& m) {
    const model_writer::BUILT built = model_writer::ModelWriter_Build(m);
    bytes = (built.bytes.size() + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    data = static_cast<uint8_t*>(Window_AllocPages(bytes, 1));
    std::memcpy(data, built.bytes.data(), built.bytes.size());
    model = reinterpret_cast<GFX_MODEL*>(data);
    if (!Gfx_BindModel(model, nullptr, nullptr, data, static_cast<uint32_t>(built.bytes.size()))) std::abort();
  }
};

void Put16(std::vector<uint8_t>& out, int16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// A bumpy grid: 16-bit positions and normals with one triangle list, and
// a float copy of the positions in a second stream that five float morph
// targets move.
model_writer::MODEL Grid() {
  model_writer::MODEL m;
  m.elements = {{GFX_USAGE_POSITION, 0, 1, 0, 0, GFX_DECLTYPE_SHORT4}, {GFX_USAGE_NORMAL, 0, 1, 0, 8, GFX_DECLTYPE_SHORT4N, 1}};
  m.element_indices = {0, 1, -1, -1};
  m.accumulator_bytes = 16 * kVertices;
  std::vector<uint8_t> data, floats;
  for (uint32_t y = 0; y < kSide; ++y)
    for (uint32_t x = 0; x < kSide; ++x) {
      const int16_t z = static_cast<int16_t>(200.0 * std::sin(x * 0.3) * std::cos(y * 0.2));
      for (int16_t v : {int16_t(64 * x), int16_t(64 * y), z, int16_t(1), int16_t(0), int16_t(0), int16_t(32767), int16_t(0)})
        Put16(data, v);
      const float f[3] = {float(x), float(y), float(z)};
      floats.insert(floats.end(), reinterpret_cast<const uint8_t*>(f), reinterpret_cast<const uint8_t*>(f) + 12);
    }
  model_writer::PIECE piece{0, kVertices, 0, 0, {}};
  for (uint32_t y = 0; y + 1 < kSide; ++y)
    for (uint32_t x = 0; x + 1 < kSide; ++x) {
      const uint16_t a = static_cast<uint16_t>(y * kSide + x), b = a + 1, c = static_cast<uint16_t>(a + kSide), e = c + 1;
      for (uint16_t v : {a, b, e, a, e, c}) piece.triangles.push_back({v, v});
    }
  model_writer::PIECE float_piece{0, kVertices, 0, 1, {}};
  model_writer::SET set;
  set.streams = {model_writer::STREAM{0, 1, 16, 0, data, 0}, model_writer::STREAM{0, 1, 12, 0, floats, 0}};
  set.pieces = {piece, float_piece};
  set.weights = std::vector<float>(5, 0.0f);
  m.sets = {set};
  // Five targets, each a run of 3-float deltas over every vertex.
  for (int t = 0; t < 5; ++t) {
    std::vector<uint8_t> runs;
    for (uint32_t at = 0; at < kVertices;) {
      const uint32_t n = std::min<uint32_t>(kVertices - at, 5000);
      Put16(runs, 0);
      Put16(runs, static_cast<int16_t>(n * 12));
      for (uint32_t v = 0; v < n; ++v) {
        const float d[3] = {0.01f * t, -0.02f, 0.5f * std::sin(float(v + t))};
        runs.insert(runs.end(), reinterpret_cast<const uint8_t*>(d), reinterpret_cast<const uint8_t*>(d) + 12);
      }
      at += n;
    }
    m.morphs.push_back({u"t", {{10, 1, 0, runs}}});
  }
  return m;
}

struct DATA {
  BOUND grid{Grid()};
  std::vector<float> scratch = std::vector<float>(4 * kVertices + 8);
  std::vector<uint8_t> reference = std::vector<uint8_t>(16 * kVertices);
  std::vector<uint8_t> stencils;
  DATA() {
    for (int32_t y = 0; y < int32_t(kSide); ++y)
      for (int32_t x = 0; x < int32_t(kSide); ++x) {
        auto at = [](int32_t i, int32_t j) { return static_cast<int16_t>(j * kSide + i); };
        const int16_t n[8] = {at(std::max(x - 1, 0), y), at(std::min(x + 1, int32_t(kSide) - 1), y), at(x, y), at(x, y),
                              at(x, std::max(y - 1, 0)), at(x, std::min(y + 1, int32_t(kSide) - 1)), at(x, y), at(x, y)};
        stencils.insert(stencils.end(), reinterpret_cast<const uint8_t*>(n), reinterpret_cast<const uint8_t*>(n) + 16);
        stencils.insert(stencils.end(), {0, 0, 127, 0});
      }
  }
  uint8_t* Vertices() const { return grid.model->buffer_sets.get()[0].streams.get()[0].data.get(); }
};
DATA& Data() {
  static DATA data;
  return data;
}

void Normalise(float* v) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int k = 0; k < 3; ++k) v[k] = l > 0 ? v[k] / l : 0.0f;
}
void Store16(uint8_t* p, const float* v) {
  for (int k = 0; k < 3; ++k) {
    const int16_t s = static_cast<int16_t>(std::lrintf(std::fmax(-32768.0f, std::fmin(32767.0f, v[k] * 32767.0f))));
    std::memcpy(p + 2 * k, &s, 2);
  }
}
void Read16(const uint8_t* p, float* v) {
  int16_t s[3];
  std::memcpy(s, p, 6);
  for (int k = 0; k < 3; ++k) v[k] = s[k];
}

void BM_TriangleListNormals(benchmark::State& state) {
  DATA& d = Data();
  GFX_MODEL* m = d.grid.model;
  const GFX_MODEL_PIECE& piece = m->buffer_sets.get()[0].pieces.get()[0];
  const auto* triangles = static_cast<const GFX_MODEL_CORNER*>(Window_FromOffset(piece.triangles));
  bench_ratio::Alternate(
      state, {{"ours", [&] {
                 m->buffer_sets.get()[0].pieces.get()[0].flags |= GFX_PIECE_MORPHED;
                 Gfx_RebuildPieceNormals(m, 0, d.scratch.data());
                 benchmark::DoNotOptimize(d.Vertices());
               }},
              {"naive", [&] {
                 std::vector<float> acc(4 * kVertices, 0.0f);
                 const uint8_t* v = d.Vertices();
                 for (uint32_t t = 0; t < piece.triangle_count; ++t) {
                   float p[3][3];
                   for (int k = 0; k < 3; ++k) Read16(v + 16 * triangles[3 * t + k].vertex, p[k]);
                   const float a[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
                   const float b[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
                   const float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
                   for (int k = 0; k < 3; ++k)
                     for (int c = 0; c < 3; ++c) acc[4 * triangles[3 * t + k].slot + c] += n[c];
                 }
                 for (uint32_t i = 0; i < kVertices; ++i) {
                   Normalise(&acc[4 * i]);
                   Store16(d.reference.data() + 16 * i + 8, &acc[4 * i]);
                 }
                 benchmark::DoNotOptimize(d.reference.data());
               }}});
}

void BM_StencilTangentFrames(benchmark::State& state) {
  DATA& d = Data();
  bench_ratio::Alternate(
      state, {{"ours", [&] {
                 Gfx_StencilTangentFrame(d.Vertices(), 0, 8, 8, 8, 16, kVertices, d.stencils.data());
                 benchmark::DoNotOptimize(d.Vertices());
               }},
              {"naive", [&] {
                 const uint8_t* v = d.Vertices();
                 for (uint32_t i = 0; i < kVertices; ++i) {
                   const uint8_t* s = d.stencils.data() + 20 * i;
                   int16_t at[8];
                   std::memcpy(at, s, 16);
                   float p[8][3];
                   for (int k = 0; k < 8; ++k) Read16(v + 16 * at[k], p[k]);
                   const float s0 = int8_t(s[16]) / 127.0f, s1 = int8_t(s[17]) / 127.0f, s2 = int8_t(s[18]) / 127.0f;
                   float u[3], w[3], n[3], t[3], b[3];
                   for (int c = 0; c < 3; ++c) {
                     u[c] = p[1][c] - p[0][c] + s0 * (p[3][c] - p[2][c]);
                     w[c] = p[5][c] - p[4][c] + s1 * (p[7][c] - p[6][c]);
                   }
                   n[0] = s2 * (u[1] * w[2] - u[2] * w[1]);
                   n[1] = s2 * (u[2] * w[0] - u[0] * w[2]);
                   n[2] = s2 * (u[0] * w[1] - u[1] * w[0]);
                   Normalise(n);
                   std::memcpy(t, u, 12);
                   Normalise(t);
                   b[0] = s2 * (n[1] * t[2] - n[2] * t[1]);
                   b[1] = s2 * (n[2] * t[0] - n[0] * t[2]);
                   b[2] = s2 * (n[0] * t[1] - n[1] * t[0]);
                   uint8_t* out = d.reference.data() + 16 * i;
                   Store16(out + 8, n);
                   Store16(out + 8, b);
                   Store16(out + 8, t);
                 }
                 benchmark::DoNotOptimize(d.reference.data());
               }}});
}

void BM_SkinPalette(benchmark::State& state) {
  model_writer::MODEL desc;
  for (int j = 0; j < 80; ++j)
    desc.joints.push_back({u"j", {float(j % 7), 0.5f, float(j % 3)}, {0, 0, 0}, static_cast<int16_t>(j - 1)});
  for (int e = 0; e < 8; ++e) desc.extra_joints.push_back({{uint16_t(e), 0.5f}, {uint16_t(e + 1), 0.5f}});
  static BOUND skeleton{desc};
  GFX_MODEL* m = skeleton.model;
  static std::vector<KZMATRIX> world(80);
  for (int j = 0; j < 80; ++j) {
    const float c = std::cos(0.1f * j), s = std::sin(0.1f * j);
    const float r[4][4] = {{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {float(j), 1, 2, 1}};
    std::memcpy(world[j].m, r, 64);
  }
  static uint8_t* memory = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  static GFX_COMMAND_WRITER writer;
  Gfx_InitCommandWriter(&writer, 0, memory, KZWINDOW_GRANULE);
  static std::vector<float> reference(12 * 88);
  bench_ratio::Alternate(
      state, {{"ours", [&] {
                 Gfx_EmptyCommandWriter(&writer);
                 benchmark::DoNotOptimize(Gfx_PrepareSkinPalette(m, world.data(), &writer));
               }},
              {"naive", [&] {
                 const GFX_MODEL_JOINT* joints = m->joints.get();
                 for (int j = 0; j < 80; ++j) {
                   // The inverse bind (a translation by -b), times the world.
                   float bind[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
                   for (int k = 0; k < 3; ++k) bind[3][k] = -joints[j].bind_position[k];
                   float skin[4][4];
                   for (int r = 0; r < 4; ++r)
                     for (int c = 0; c < 4; ++c) {
                       skin[r][c] = 0;
                       for (int k = 0; k < 4; ++k) skin[r][c] += bind[r][k] * world[j].m[k][c];
                     }
                   for (int r = 0; r < 3; ++r)
                     for (int c = 0; c < 4; ++c) reference[12 * j + 4 * r + c] = skin[c][r];
                 }
                 const GFX_MODEL_EXTRA_JOINT* extras = m->extra_joints.get();
                 for (int e = 0; e < 8; ++e) {
                   const GFX_MODEL_INFLUENCE* inf = extras[e].influences.get();
                   for (int f = 0; f < 12; ++f)
                     reference[12 * (80 + e) + f] = inf[0].weight * reference[12 * inf[0].joint + f] +
                                                    inf[1].weight * reference[12 * inf[1].joint + f];
                 }
                 benchmark::DoNotOptimize(reference.data());
               }}});
}

void BM_FiveMorphTargets(benchmark::State& state) {
  DATA& d = Data();
  GFX_MODEL* m = d.grid.model;
  GFX_MODEL_BUFFER_SET* set = m->buffer_sets.get();
  static std::vector<float> reference(3 * kVertices, 0.0f);
  float weight = 0.0f;
  bench_ratio::Alternate(
      state, {{"ours", [&] {
                 const float old_weight = weight, new_weight = weight + 0.125f;
                 for (uint32_t t = 0; t < 5; ++t) Gfx_ApplyMorphTarget(m, set, t, &old_weight, &new_weight);
                 weight = new_weight > 4.0f ? 0.0f : new_weight;
                 benchmark::DoNotOptimize(set->streams.get()[1].data.get());
               }},
              {"naive", [&] {
                 for (uint32_t t = 0; t < 5; ++t) {
                   const GFX_MODEL_MORPH_BLOCK& b = m->morphs.get()[t].blocks.get()[0];
                   const uint8_t* runs = b.data.get();
                   uint32_t vertex = 0;
                   for (uint32_t used = 0; used < b.byte_length;) {
                     uint16_t skip, length;
                     std::memcpy(&skip, runs + used, 2);
                     std::memcpy(&length, runs + used + 2, 2);
                     used += 4;
                     vertex += skip / 12;
                     for (uint32_t k = 0; k < length; k += 12, ++vertex) {
                       float delta[3];
                       std::memcpy(delta, runs + used + k, 12);
                       for (int c = 0; c < 3; ++c) reference[3 * vertex + c] += delta[c] * 0.125f;
                     }
                     used += length;
                   }
                 }
                 benchmark::DoNotOptimize(reference.data());
               }}});
}

BENCHMARK(BM_TriangleListNormals);
BENCHMARK(BM_StencilTangentFrames);
BENCHMARK(BM_SkinPalette);
BENCHMARK(BM_FiveMorphTargets);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to naive loops (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "normals from triangle lists, 8,100 vertices", "BM_TriangleListNormals", "ours",
                          "naive", bench_ratio::RATIO_TIME, "<= 0.5");
  bench_ratio::PrintRatio(reporter, "tangent frames from stencils, 8,100 vertices", "BM_StencilTangentFrames", "ours",
                          "naive", bench_ratio::RATIO_TIME, "<= 0.5");
  bench_ratio::PrintRatio(reporter, "palette of 80 + 8 joints", "BM_SkinPalette", "ours", "naive",
                          bench_ratio::RATIO_TIME, "<= 0.5");
  bench_ratio::PrintRatio(reporter, "five float morph targets, 8,100 vertices", "BM_FiveMorphTargets", "ours", "naive",
                          bench_ratio::RATIO_TIME, "<= 0.7");
  benchmark::Shutdown();
  return 0;
}
