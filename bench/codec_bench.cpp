// LZ block, "ZLIB" block and streamed decode speed against the reference
// decoders (lzo1x_decompress_safe, LZ4_decompress_safe, zlib's uncompress),
// each alternated with ours on the same data; the median ratios and the
// compressed sizes are printed after the run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_buffer.h"
#include "bench/bench_ratio.h"
#include "engine/codec/lz_block.h"
#include "engine/codec/zlib_stream.h"
#include "tools/lz/lz_encoder.h"

#if __has_include(<lzo/lzo1x.h>)
#include <lzo/lzo1x.h>
#define KZ_BENCH_LZO 1
#endif
#if __has_include(<lz4.h>)
#include <lz4.h>
#define KZ_BENCH_LZ4 1
#endif

namespace codec_bench {

// About 4 MiB: prose, source code, mesh vertices and fixed-size records.
std::vector<uint8_t> MixedData() {
  std::mt19937 rng(42);
  std::vector<uint8_t> v;
  static const char* const kWords[] = {"the ", "ball ", "court ", "player ", "shot ", "clock ",
                                       "rebound ", "pass ", "defence ", "guard ", ". ", "zone ",
                                       "basket ", "free ", "throw ", "quarter ", "\n", "and "};
  while (v.size() < (1u << 20)) {
    const char* w = kWords[rng() % 18];
    v.insert(v.end(), w, w + std::strlen(w));
  }
  static const char* const kCode[] = {
      "  if (context->count > limit) return 0;\n", "  for (uint32_t i = 0; i < n; ++i) {\n",
      "    total += table[i].size;\n", "  }\n", "static int Actor_Update(GAME_ACTOR* actor) {\n",
      "  actor->velocity.x *= damping;\n", "  return Util_CopyMemory(dst, src, count);\n",
      "}\n\n", "  const float dz = target.z - actor->position.z;\n"};
  while (v.size() < (2u << 20)) {
    const char* line = kCode[rng() % 9];
    v.insert(v.end(), line, line + std::strlen(line));
  }
  for (uint32_t i = 0; v.size() < (3u << 20); ++i) {
    float vertex[8] = {std::sin(i * 0.01f) * 100.0f, std::cos(i * 0.013f) * 50.0f, i * 0.02f,
                       0.0f, 1.0f, 0.0f, (i % 64) / 64.0f, (i / 64 % 64) / 64.0f};
    const uint8_t* b = reinterpret_cast<const uint8_t*>(vertex);
    v.insert(v.end(), b, b + sizeof(vertex));
  }
  for (uint32_t id = 0; v.size() < (4u << 20); ++id) {
    uint8_t rec[64] = {};
    std::memcpy(rec, &id, 4);
    std::snprintf(reinterpret_cast<char*>(rec + 4), 20, "Player %u", id % 500);
    rec[30] = static_cast<uint8_t>(rng() % 100);
    rec[31] = static_cast<uint8_t>(rng() % 100);
    uint16_t height = static_cast<uint16_t>(180 + rng() % 40);
    std::memcpy(rec + 40, &height, 2);
    v.insert(v.end(), rec, rec + sizeof(rec));
  }
  v.resize(4u << 20);
  return v;
}

using bench_buffer::PAGE_BUFFER;

const PAGE_BUFFER& Data() {
  static const PAGE_BUFFER data(MixedData());
  return data;
}

// An encoded block with its bytes copied to their own pages.
struct ALIGNED_BLOCK {
  PAGE_BUFFER bytes;
  uint32_t size = 0, extra = 0;
};

ALIGNED_BLOCK Aligned(const LZ_ENCODED_BLOCK& b) {
  ALIGNED_BLOCK a;
  a.bytes = PAGE_BUFFER(b.bytes);
  a.size = b.size;
  a.extra = b.extra;
  return a;
}

const ALIGNED_BLOCK& LzBlock(uint32_t method) {
  static std::map<uint32_t, ALIGNED_BLOCK> blocks;
  auto it = blocks.find(method);
  if (it == blocks.end()) {
    LZ_ENCODED_BLOCK b;
    LzEncoder_EncodeBlock(method, Data().data(), static_cast<uint32_t>(Data().size()), &b);
    it = blocks.emplace(method, Aligned(b)).first;
  }
  return it->second;
}

const ALIGNED_BLOCK& ZlibBlock() {
  static const ALIGNED_BLOCK block = [] {
    LZ_ENCODED_BLOCK b;
    LzEncoder_EncodeZlibBlock(Data().data(), static_cast<uint32_t>(Data().size()), 6, &b);
    return Aligned(b);
  }();
  return block;
}

struct MEMORY_READER {
  const uint8_t* data;
  uint32_t left;
};
int ReadMemory(void* context, void* buffer, uint32_t count) {
  MEMORY_READER* r = static_cast<MEMORY_READER*>(context);
  if (count > r->left) return 0;
  std::memcpy(buffer, r->data, count);
  r->data += count;
  r->left -= count;
  return 1;
}

// The reference codecs' own compression of the same data.
struct PACKED {
  PAGE_BUFFER bytes;
  size_t size = 0;
};
#ifdef KZ_BENCH_LZO
const PACKED& LzoPacked() {
  static const PACKED p = [] {
    PACKED r;
    lzo_init();
    r.bytes.Resize(Data().size() + Data().size() / 16 + 64 + 3);
    std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
    lzo_uint n = 0;
    lzo1x_1_compress(Data().data(), Data().size(), r.bytes.data(), &n, work.data());
    r.size = n;
    return r;
  }();
  return p;
}
#endif
#ifdef KZ_BENCH_LZ4
const PACKED& Lz4Packed() {
  static const PACKED p = [] {
    PACKED r;
    r.bytes.Resize(LZ4_compressBound(static_cast<int>(Data().size())));
    r.size = LZ4_compress_default(reinterpret_cast<const char*>(Data().data()),
                                  reinterpret_cast<char*>(r.bytes.data()),
                                  static_cast<int>(Data().size()), static_cast<int>(r.bytes.size()));
    return r;
  }();
  return p;
}
#endif

// Every side decodes the same data into the same buffer; a side whose output
// differs from the data stops the benchmark before anything is timed.
int CheckSides(benchmark::State& state, const std::vector<bench_ratio::SIDE>& sides, const uint8_t* out) {
  for (const bench_ratio::SIDE& side : sides) {
    side.pass();
    if (std::memcmp(out, Data().data(), Data().size()) != 0) {
      state.SkipWithError((std::string("wrong output: ") + side.name).c_str());
      return 0;
    }
  }
  return 1;
}

// The file device's layout for streamed decode: a 139392-byte window and the
// rest of a 512 KiB work buffer as input.
constexpr uint32_t kWork = 512 * 1024;
constexpr uint32_t kWindow = 139392;

// One LZ method decoded in memory ("ours") and streamed, alternated with
// lzo1x_decompress_safe and LZ4_decompress_safe on the same data.
void BM_LzDecode(benchmark::State& state) {
  const uint32_t method = static_cast<uint32_t>(state.range(0));
  const ALIGNED_BLOCK& b = LzBlock(method);
  PAGE_BUFFER out(std::max<size_t>(b.size + b.extra, Data().size())), work(kWork);
  std::vector<bench_ratio::SIDE> sides;
  sides.push_back({"ours", [&] {
                     benchmark::DoNotOptimize(File_DecompressBlock(b.bytes.data(),
                                                                   static_cast<uint32_t>(b.bytes.size()),
                                                                   out.data(), b.size + b.extra, nullptr, 0));
                     benchmark::ClobberMemory();
                   }});
  if (method >= 2)  // method 1 is not streamed
    sides.push_back({"stream", [&] {
                       MEMORY_READER r{b.bytes.data(), static_cast<uint32_t>(b.bytes.size())};
                       benchmark::DoNotOptimize(File_DecompressStream(
                           ReadMemory, &r, static_cast<uint32_t>(b.bytes.size()), out.data(), b.size,
                           work.data() + kWindow, kWork - kWindow, work.data(), kWindow));
                       benchmark::ClobberMemory();
                     }});
#ifdef KZ_BENCH_LZO
  const PACKED& lzo = LzoPacked();
  sides.push_back({"lzo", [&] {
                     lzo_uint n = Data().size();
                     lzo1x_decompress_safe(lzo.bytes.data(), lzo.size, out.data(), &n, nullptr);
                     benchmark::DoNotOptimize(n);
                     benchmark::ClobberMemory();
                   }});
#endif
#ifdef KZ_BENCH_LZ4
  const PACKED& lz4 = Lz4Packed();
  sides.push_back({"lz4", [&] {
                     benchmark::DoNotOptimize(LZ4_decompress_safe(
                         reinterpret_cast<const char*>(lz4.bytes.data()), reinterpret_cast<char*>(out.data()),
                         static_cast<int>(lz4.size), static_cast<int>(Data().size())));
                     benchmark::ClobberMemory();
                   }});
#endif
  if (CheckSides(state, sides, out.data())) bench_ratio::Alternate(state, sides);
}
BENCHMARK(BM_LzDecode)->DenseRange(1, 15);

// The "ZLIB" block in memory and streamed, alternated with zlib's uncompress.
void BM_ZlibDecode(benchmark::State& state) {
  const ALIGNED_BLOCK& b = ZlibBlock();
  PAGE_BUFFER out(b.size), work(kWork);
  const std::vector<bench_ratio::SIDE> sides = {
      {"block", [&] {
         benchmark::DoNotOptimize(File_DecompressBlock(b.bytes.data(), static_cast<uint32_t>(b.bytes.size()),
                                                       out.data(), b.size, nullptr, 0));
         benchmark::ClobberMemory();
       }},
      {"stream", [&] {
         MEMORY_READER r{b.bytes.data(), static_cast<uint32_t>(b.bytes.size())};
         benchmark::DoNotOptimize(File_InflateStream(ReadMemory, &r, out.data(), b.size,
                                                     static_cast<uint32_t>(b.bytes.size()), work.data(), kWork));
         benchmark::ClobberMemory();
       }},
      {"uncompress", [&] {
         uLongf n = out.size();
         uncompress(out.data(), &n, b.bytes.data() + 16, static_cast<uLong>(b.bytes.size() - 16));
         benchmark::DoNotOptimize(n);
         benchmark::ClobberMemory();
       }},
  };
  if (CheckSides(state, sides, out.data())) bench_ratio::Alternate(state, sides);
}
BENCHMARK(BM_ZlibDecode);

std::string Bytes(size_t n) { return std::to_string(n) + " bytes"; }

}  // namespace codec_bench

int main(int argc, char** argv) {
  using namespace codec_bench;
  using bench_ratio::PrintRatio;
  using bench_ratio::RATIO_SPEED;
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Speed ratios to the reference on the same 4 MiB (above 1 is faster):");
  for (int m = 1; m <= 15; ++m) {
    const std::string name = "BM_LzDecode/" + std::to_string(m);
    const std::string method = "LZ method " + std::to_string(m);
    const std::string ours = "LZ " + Bytes(LzBlock(m).bytes.size());
#ifdef KZ_BENCH_LZO
    PrintRatio(reporter, method + " vs lzo1x_decompress_safe", name, "ours", "lzo", RATIO_SPEED, ">= 1.5x",
               ours + ", lzo1x " + Bytes(LzoPacked().size));
#endif
#ifdef KZ_BENCH_LZ4
    PrintRatio(reporter, method + " vs LZ4_decompress_safe", name, "ours", "lz4", RATIO_SPEED, nullptr,
               ours + ", lz4 " + Bytes(Lz4Packed().size));
#endif
    PrintRatio(reporter, method + " streamed vs in memory", name, "stream", "ours", RATIO_SPEED,
               ">= 1/1.2 = 0.83x");
  }
  const std::string zlib = "ZLIB " + Bytes(ZlibBlock().bytes.size());
  PrintRatio(reporter, "ZLIB block vs uncompress", "BM_ZlibDecode", "block", "uncompress", RATIO_SPEED,
             ">= 1/1.05 = 0.95x", zlib);
  PrintRatio(reporter, "ZLIB streamed vs uncompress", "BM_ZlibDecode", "stream", "uncompress", RATIO_SPEED,
             ">= 1/1.15 = 0.87x", zlib);
  benchmark::Shutdown();
  return 0;
}
