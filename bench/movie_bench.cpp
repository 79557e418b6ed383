// Movie decode speed: 300 frames of a 320 x 240 kzmovie file through the
// movie decoder, against a plain decode of the same frames (a double-
// precision textbook inverse transform, motion compensation one sample at
// a time, Huffman planes walked one bit at a time), alternated; the median
// ratio of five repetitions is printed after the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/movie/movie_decoder.h"
#include "audio/movie/movie_transform.h"
#include "bench/bench_ratio.h"
#include "engine/memory/main_heap.h"
#include "tools/movie/movie_writer.h"

namespace movie_bench {

// Both sizes must be multiples of 16, since Motion works in 16 x 16 cells and Planes in 8 x 8
// blocks with chroma at half size. 320 x 240 gives 20 x 15 cells, 40 x 30 luma blocks and 20 x 15
// blocks in each chroma plane.
constexpr int32_t kW = 320, kH = 240;

struct MOVIE {
  std::vector<uint8_t> file;
  MOVIE_HEADER header{};
  std::vector<MOVIE_FRAME_DESC> frames;
};

// Built on the first call and then shared by the benchmark and main. The frame descriptors are
// used long after the local reader is gone, so they must not depend on it; returning r leaves the
// file's buffer at the same address.
const MOVIE& Movie() {
  static const MOVIE m = [] {
    MOVIE r;
    MOVIE_WRITER_OPTIONS o;
    o.width = kW;
    o.height = kH;
    o.frame_count = bench_ratio::Smoke() ? 30 : 300;
    o.frames_per_chunk = 30;
    o.sample_rate = 0;
    r.file = MovieWriter_ShapesMovie(o);
    std::memcpy(&r.header, r.file.data(), sizeof(r.header));
    MOVIE_READER reader;
    reader.OpenMemory(r.file.data(), uint32_t(r.file.size()));
    reader.Step();
    if (reader.Step() != MOVIE_READER_HEADER_READ) std::abort();
    reader.StartStreaming(0);
    while (r.frames.size() < size_t(o.frame_count)) {
      // Any state past streaming stops the run, because a reader that ended early would leave this
      // loop waiting for frames that never come.
      if (reader.Step() > MOVIE_READER_STREAMING) std::abort();
      while (const MOVIE_FRAME_DESC* f = reader.NextFrame()) r.frames.push_back(*f);
    }
    return r;
  }();
  return m;
}

// The plain decoder: the same stream read by the simplest means.
struct PLAIN {
  // Backs both frames, one after the other. The frame pointers below refer to members of this same
  // object, so a PLAIN must not be copied.
  std::vector<uint8_t> memory;
  MOVIE_FRAME frames[2];
  MOVIE_FRAME* current = &frames[1];
  MOVIE_FRAME* reference = &frames[0];
  MOVIE_BLOCKS blocks;
  // One vector per 16 x 16 cell, row by row: 300 here. The constructor sizes previous from
  // vectors, so vectors has to be declared first.
  std::vector<MOVIE_VECTOR> vectors, previous;
  // Indexed by frequency, then sample, with frequency 0 scaled by 1/sqrt(2). If only d[0] is set,
  // to 80, Reconstruct sums 80 x 0.5 = 40 and divides by 4, which adds 10 to every sample.
  double cosines[8][8];

  PLAIN() : memory(2 * MOVIE_FRAME::Size(kW, kH, 16)), vectors(kW / 16 * kH / 16), previous(vectors.size()) {
    frames[0].Layout(kW, kH, 16, memory.data());
    frames[1].Layout(kW, kH, 16, memory.data() + MOVIE_FRAME::Size(kW, kH, 16));
    blocks.Allocate(kW, kH, 16, Main_GetMainHeap());
    for (int k = 0; k < 8; ++k)
      for (int x = 0; x < 8; ++x)
        cosines[k][x] = (k ? 1.0 : 1.0 / std::sqrt(2.0)) * std::cos((2 * x + 1) * k * 3.14159265358979323846 / 16.0);
  }
  ~PLAIN() { blocks.Release(); }

  // One plane, one bit at a time from the root for every symbol.
  static bool Plane(const uint8_t* data, uint32_t size, uint8_t* out, uint32_t count) {
    MOVIE_BITS bits;
    bits.Init(data, size);
    const uint32_t n_out = bits.Read(8) | bits.Read(8) << 8 | bits.Read(8) << 16;
    const uint32_t first = bits.Read(8), leaves = bits.Read(8);
    // Refused before anything is written to out. A tree without leaves would also have no root for
    // the walk below.
    if (n_out != count || !leaves) return false;
    struct NODE {
      int c0, c1, parent;
      uint32_t weight;
      uint8_t symbol;
    };
    std::vector<NODE> nodes;
    // Symbols run upwards from first. A symbol of weight zero takes up its bits but gets no leaf,
    // so it does not count towards leaves.
    for (uint32_t s = first; nodes.size() < leaves; ++s) {
      const uint32_t w = bits.Bit() ? bits.Read(8) : bits.Read(3);
      if (w) nodes.push_back({-1, -1, -1, w, uint8_t(s)});
    }
    // The strict comparison gives ties to the lowest index, so leaves go before merged nodes. The
    // codes depend on this: weights 1, 1, 2 first merge into a node of weight 2, then leaf 2 wins
    // the tie and gets code 0, leaving 10 and 11 for the other two.
    const auto least = [&] {
      int best = -1;
      for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].parent < 0 && (best < 0 || nodes[i].weight < nodes[size_t(best)].weight)) best = int(i);
      return best;
    };
    for (uint32_t i = 1; i < leaves; ++i) {
      const int a = least();
      // The parent is the index the merged node is about to get. It must be set before the second
      // search, or least would return the same node again.
      nodes[size_t(a)].parent = int(nodes.size());
      const int b = least();
      nodes[size_t(b)].parent = int(nodes.size());
      nodes.push_back({a, b, -1, nodes[size_t(a)].weight + nodes[size_t(b)].weight, 0});
    }
    for (uint32_t i = 0; i < count; ++i) {
      // The last node added is the root. With a single leaf the root is that leaf, so each symbol
      // is written without reading a bit.
      int at = int(nodes.size()) - 1;
      while (nodes[size_t(at)].c0 >= 0) at = bits.Bit() ? nodes[size_t(at)].c1 : nodes[size_t(at)].c0;
      out[i] = nodes[size_t(at)].symbol;
    }
    return true;
  }

  void Motion(const uint8_t* part, uint32_t size, int32_t range_flag) {
    const int32_t columns = kW / 16, rows = kH / 16, cells = columns * rows;
    // A part starts with its kind and the x plane's byte count. For kind 0 the y plane takes the
    // rest; other kinds also store the y plane's size, and a bitmap of the predicted cells follows
    // it.
    const int kind = part[0];
    const uint32_t lx = uint32_t(part[1] | part[2] << 8);
    const uint32_t ly = kind ? uint32_t(part[3] | part[4] << 8) : 0;
    const uint32_t start = kind ? 5 : 3;
    std::vector<uint8_t> xs(static_cast<size_t>(cells)), ys(static_cast<size_t>(cells)), map(static_cast<size_t>(cells), 0);
    if (!Plane(part + start, lx, xs.data(), uint32_t(cells)) ||
        !Plane(part + start + lx, kind ? ly : size - start - lx, ys.data(), uint32_t(cells)))
      std::abort();
    if (kind)
      Movie_DecodeRangeBitmap(part + start + lx + ly, size - start - lx - ly, columns, rows, map.data());
    const auto median = [](int16_t a, int16_t b, int16_t c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); };
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c) {
        const size_t i = size_t(r * columns + c);
        // The planes hold unsigned bytes, so a bias is taken off: an x byte of 67 means +3 half
        // samples. The y bias depends on the header's range flag.
        MOVIE_VECTOR v{int16_t(xs[i] - 64), int16_t(ys[i] - (range_flag ? 64 : 32))};
        if (kind && map[i]) {
          // Kind 1 predicts from the same cell of the last frame, other kinds from neighbours
          // already decoded in this one. Inside the picture that is the median of left, above and
          // left + above - corner: 4, 10 and corner 6 give the median of 4, 10 and 8, which is 8.
          MOVIE_VECTOR p{0, 0};
          if (kind == 1) p = previous[i];
          else if (r == 0) p = c ? vectors[i - 1] : p;
          else if (c == 0) p = vectors[i - size_t(columns)];
          else {
            const MOVIE_VECTOR a = vectors[i - 1], b = vectors[i - size_t(columns) - 1], u = vectors[i - size_t(columns)];
            p = {median(a.x, u.x, int16_t(a.x + u.x - b.x)), median(a.y, u.y, int16_t(a.y + u.y - b.y))};
          }
          v = {int16_t(v.x + p.x), int16_t(v.y + p.y)};
        }
        vectors[i] = v;
      }
    // Every sample on its own.
    const int32_t stride = current->stride;
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c) {
        const MOVIE_VECTOR v = vectors[size_t(r * columns + c)];
        // Positions are in half samples. In column 2 a vector of +3 gives px = 67, which averages
        // samples 33 and 34; 66 reads sample 33 twice. The clamp lets a block start at most 16
        // samples before the picture or right at its far edge, so it reads no further than 16
        // samples outside.
        const int32_t px = std::clamp(32 * c + v.x, -32, 2 * kW), py = std::clamp(32 * r + v.y, -32, 2 * kH);
        for (int32_t y = 0; y < 16; ++y)
          for (int32_t x = 0; x < 16; ++x) {
            const int a = reference->y[(py / 2 + y) * stride + px / 2 + x];
            const int b = reference->y[((py + 1) / 2 + y) * stride + (px + 1) / 2 + x];
            current->y[(16 * r + y) * stride + 16 * c + x] = uint8_t((a + b + 1) >> 1);
          }
        for (int which = 0; which < 2; ++which) {
          const uint8_t* src = which ? reference->v : reference->u;
          uint8_t* dst = which ? current->v : current->u;
          for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x) {
              // Chroma has a quarter as many steps per unit, so two different samples are averaged
              // only when px leaves 3 over 4: 67 gives 16 and 17, 66 gives 16 twice.
              const int a = src[(py / 4 + y) * stride + px / 4 + x];
              const int b = src[((py + 1) / 4 + y) * stride + (px + 1) / 4 + x];
              dst[(8 * r + y) * stride + 8 * c + x] = uint8_t((a + b + 1) >> 1);
            }
        }
      }
  }

  // The textbook inverse transform of the dequantised block, in doubles.
  void Reconstruct(const int16_t* levels, const int16_t* table, bool intra, uint8_t* dst, int32_t stride) const {
    int16_t d[64];
    Movie_Dequantise(levels, d, table);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        double s = 0;
        for (int v = 0; v < 8; ++v)
          for (int u = 0; u < 8; ++u) s += cosines[u][x] * cosines[v][y] * d[v * 8 + u];
        // Intra blocks are centred on 128 and ignore what dst holds. Other blocks add to the
        // motion-compensated sample already there, so Motion has to run before Planes.
        const int32_t value = int32_t(std::lround(s / 4.0)) + (intra ? 128 : dst[y * stride + x]);
        dst[y * stride + x] = uint8_t(std::clamp(value, 0, 255));
      }
  }

  void Planes() {
    const int32_t n = kW / 8;
    for (int32_t br = 0; br < kH / 8; ++br) {
      // Two row buffers take turns, so the row above is still intact when this one is predicted
      // from it. The first row has none and passes null.
      int16_t* row = blocks.coefficients[br & 1];
      uint8_t* cls = blocks.classes[br & 1];
      if (!blocks.luma.DecodeRow(row, n, cls)) std::abort();
      Movie_PredictRow(row, br ? blocks.coefficients[(br & 1) ^ 1] : nullptr, n, blocks.modes[0]);
      for (int32_t i = 0; i < n; ++i) {
        // A block is intra if the whole frame is or if the map marks it; the map is read only when
        // the frame has one.
        const bool intra = blocks.intra || (blocks.has_map && blocks.intra_map[br * n + i]);
        Reconstruct(row + i * 64, g_movie_quantisers[intra ? 0 : 1], intra,
                    current->y + br * 8 * current->stride + i * 8, current->stride);
      }
    }
    const int32_t half = n / 2;
    for (int32_t br = 0; br < kH / 16; ++br) {
      // One chroma row holds 20 U blocks followed by 20 V blocks, each half predicted with its own
      // mode. Block 23 is therefore V block 3 and starts at x = 24.
      int16_t* row = blocks.coefficients[br & 1];
      const int16_t* above = br ? blocks.coefficients[(br & 1) ^ 1] : nullptr;
      if (!blocks.chroma.DecodeRow(row, n, blocks.classes[br & 1])) std::abort();
      Movie_PredictRow(row, above, half, blocks.modes[1]);
      Movie_PredictRow(row + half * 64, above ? above + half * 64 : nullptr, half, blocks.modes[2]);
      for (int32_t i = 0; i < n; ++i) {
        uint8_t* dst = (i < half ? current->u + i * 8 : current->v + (i - half) * 8) + br * 8 * current->stride;
        // Chroma goes by the frame's intra flag alone; the block map is not consulted here.
        Reconstruct(row + i * 64, g_movie_quantisers[blocks.intra ? 2 : 3], blocks.intra != 0, dst, current->stride);
      }
    }
  }

  void Decode(const MOVIE_FRAME_DESC& f, int32_t range_flag) {
    // Must come first: the picture finished last becomes the reference, and everything below
    // writes over the older one.
    std::swap(current, reference);
    const uint8_t* v = f.video;
    const uint32_t motion = uint32_t(v[2] | v[3] << 8);
    if (!blocks.ReadHeader(v + 8 + motion, f.video_bytes - 8 - motion, current)) std::abort();
    // A nonzero byte marks a frame that uses no reference, so the vectors are cleared and later
    // prediction starts from zero.
    if (v[1]) {
      std::fill(vectors.begin(), vectors.end(), MOVIE_VECTOR{0, 0});
      std::fill(previous.begin(), previous.end(), MOVIE_VECTOR{0, 0});
    } else {
      // Motion may read up to 16 samples outside the picture, so the reference's edges are filled
      // first. The vectors are saved before the call because Motion overwrites them while kind 1
      // still needs the old ones.
      reference->ExtendEdges();
      previous = vectors;
      Motion(v + 8, motion, range_flag);
    }
    Planes();
  }
};

void BM_MovieDecode(benchmark::State& state) {
  const MOVIE& m = Movie();
  MOVIE_DECODER ours(Main_GetMainHeap());
  ours.ApplyHeader(m.header);
  std::vector<uint8_t> work(ours.GetWorkSize());
  ours.SetWorkArea(work.data());
  if (!ours.AllocateFrames()) std::abort();
  PLAIN plain;
  bench_ratio::Alternate(
      state,
      {{"decoder",
        [&] {
          // Each pass decodes the movie from its first frame again, so the state left by the pass
          // before is reset.
          ours.frames_decoded = 0;
          ours.motion_stamp = -1;
          for (const MOVIE_FRAME_DESC& f : m.frames)
            if (!ours.DecodeFrame(f)) std::abort();
          benchmark::DoNotOptimize(ours.current->y[0]);
        }},
       {"plain", [&] {
          for (const MOVIE_FRAME_DESC& f : m.frames) plain.Decode(f, m.header.vertical_range);
          benchmark::DoNotOptimize(plain.current->y[0]);
        }}},
      bench_ratio::kMedianPass);
  // Both read the same pictures: within the transforms' rounding.
  double worst = 0;
  // Every pass ends on the last frame, so both decoders hold the same picture here. Only its luma
  // is compared. Rounding differences carry over from one predicted frame to the next, hence a
  // limit of 24 levels rather than 1 or 2.
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x)
      worst = std::max(worst, std::fabs(double(ours.current->y[y * ours.current->stride + x]) -
                                        plain.current->y[y * plain.current->stride + x]));
  state.counters["largest_difference"] = worst;
  if (worst > 24) std::abort();
}
// Registration runs before main, so Smoke must be able to answer before Run has seen the
// arguments.
BENCHMARK(BM_MovieDecode)->Unit(benchmark::kMillisecond)->Iterations(bench_ratio::Smoke() ? 1 : 3);

}  // namespace movie_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to a plain decode (below 1 is faster):");
  char note[128];
  // Taken from the movie itself, as a smoke run has 30 frames, not 300. Pass times are in
  // nanoseconds, and 1e6 turns them into milliseconds.
  const double frames = double(movie_bench::Movie().frames.size());
  std::snprintf(note, sizeof note, "decoder %.3f ms, plain %.3f ms a 320 x 240 frame",
                reporter.PassTime("BM_MovieDecode", "decoder") / 1e6 / frames,
                reporter.PassTime("BM_MovieDecode", "plain") / 1e6 / frames);
  bench_ratio::PrintRatio(reporter, "movie decode vs plain decode (300 frames, 320 x 240)", "BM_MovieDecode",
                          "decoder", "plain", bench_ratio::RATIO_TIME, "<= 0.3", note);
  benchmark::Shutdown();
  return 0;
}
