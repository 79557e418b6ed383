// LZ block, "ZLIB" block and streamed decode speed against the reference
// decoders on the same data (lzo1x_decompress_safe, LZ4_decompress_safe,
// zlib's uncompress); the ratios are printed after the run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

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

const std::vector<uint8_t>& Data() {
  static const std::vector<uint8_t> data = MixedData();
  return data;
}

const LZ_ENCODED_BLOCK& LzBlock(uint32_t method) {
  static std::map<uint32_t, LZ_ENCODED_BLOCK> blocks;
  auto it = blocks.find(method);
  if (it == blocks.end()) {
    LZ_ENCODED_BLOCK b;
    LzEncoder_EncodeBlock(method, Data().data(), static_cast<uint32_t>(Data().size()), &b);
    it = blocks.emplace(method, std::move(b)).first;
  }
  return it->second;
}

const LZ_ENCODED_BLOCK& ZlibBlock() {
  static LZ_ENCODED_BLOCK block;
  if (block.bytes.empty())
    LzEncoder_EncodeZlibBlock(Data().data(), static_cast<uint32_t>(Data().size()), 6, &block);
  return block;
}

void Check(benchmark::State& state, const uint8_t* out) {
  if (std::memcmp(out, Data().data(), Data().size()) != 0) state.SkipWithError("wrong output");
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Data().size()));
}

void BM_LzDecode(benchmark::State& state) {
  const uint32_t method = static_cast<uint32_t>(state.range(0));
  const LZ_ENCODED_BLOCK& b = LzBlock(method);
  std::vector<uint8_t> out(b.size + b.extra);
  for (auto _ : state) {
    uint32_t n = File_DecompressBlock(b.bytes.data(), static_cast<uint32_t>(b.bytes.size()),
                                      out.data(), static_cast<uint32_t>(out.size()), nullptr, 0);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  Check(state, out.data());
  state.counters["ratio"] = static_cast<double>(b.bytes.size()) / b.size;
  SetBytes(state);
}
BENCHMARK(BM_LzDecode)->DenseRange(1, 15);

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

// The file device's layout: a 139392-byte window and the rest of a 512 KiB
// work buffer as input.
void BM_LzStreamDecode(benchmark::State& state) {
  const uint32_t method = static_cast<uint32_t>(state.range(0));
  const LZ_ENCODED_BLOCK& b = LzBlock(method);
  std::vector<uint8_t> out(b.size), work(512 * 1024);
  for (auto _ : state) {
    MEMORY_READER r{b.bytes.data(), static_cast<uint32_t>(b.bytes.size())};
    uint32_t n = File_DecompressStream(ReadMemory, &r, static_cast<uint32_t>(b.bytes.size()),
                                       out.data(), b.size, work.data() + 139392,
                                       512 * 1024 - 139392, work.data(), 139392);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  Check(state, out.data());
  SetBytes(state);
}
BENCHMARK(BM_LzStreamDecode)->DenseRange(2, 15);

#ifdef KZ_BENCH_LZO
void BM_LzoDecode(benchmark::State& state) {
  lzo_init();
  std::vector<uint8_t> packed(Data().size() + Data().size() / 16 + 64 + 3);
  std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
  lzo_uint packed_size = 0;
  lzo1x_1_compress(Data().data(), Data().size(), packed.data(), &packed_size, work.data());
  std::vector<uint8_t> out(Data().size());
  for (auto _ : state) {
    lzo_uint n = out.size();
    lzo1x_decompress_safe(packed.data(), packed_size, out.data(), &n, nullptr);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  Check(state, out.data());
  state.counters["ratio"] = static_cast<double>(packed_size) / Data().size();
  SetBytes(state);
}
BENCHMARK(BM_LzoDecode);

// The same decode and lzo1x_decompress_safe timed in alternation within
// one benchmark, so that a machine shared with other work skews both alike;
// the counter x_lzo is our output speed over LZO's.
void BM_LzVersusLzo(benchmark::State& state) {
  lzo_init();
  std::vector<uint8_t> packed(Data().size() + Data().size() / 16 + 64 + 3);
  std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
  lzo_uint packed_size = 0;
  lzo1x_1_compress(Data().data(), Data().size(), packed.data(), &packed_size, work.data());
  const LZ_ENCODED_BLOCK& b = LzBlock(static_cast<uint32_t>(state.range(0)));
  std::vector<uint8_t> out(b.size + b.extra), lzo_out(Data().size());
  double ours = 0, lzo = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    uint32_t n = File_DecompressBlock(b.bytes.data(), static_cast<uint32_t>(b.bytes.size()),
                                      out.data(), static_cast<uint32_t>(out.size()), nullptr, 0);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
    auto t1 = std::chrono::steady_clock::now();
    lzo_uint m = lzo_out.size();
    lzo1x_decompress_safe(packed.data(), packed_size, lzo_out.data(), &m, nullptr);
    benchmark::DoNotOptimize(m);
    benchmark::ClobberMemory();
    auto t2 = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    lzo += std::chrono::duration<double>(t2 - t1).count();
  }
  Check(state, out.data());
  state.counters["x_lzo"] = lzo / ours;
  SetBytes(state);
}
BENCHMARK(BM_LzVersusLzo)->DenseRange(1, 15);

#endif

#ifdef KZ_BENCH_LZ4
void BM_Lz4Decode(benchmark::State& state) {
  std::vector<char> packed(LZ4_compressBound(static_cast<int>(Data().size())));
  int packed_size = LZ4_compress_default(reinterpret_cast<const char*>(Data().data()), packed.data(),
                                         static_cast<int>(Data().size()),
                                         static_cast<int>(packed.size()));
  std::vector<uint8_t> out(Data().size());
  for (auto _ : state) {
    int n = LZ4_decompress_safe(packed.data(), reinterpret_cast<char*>(out.data()), packed_size,
                                static_cast<int>(out.size()));
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  Check(state, out.data());
  state.counters["ratio"] = static_cast<double>(packed_size) / Data().size();
  SetBytes(state);
}
BENCHMARK(BM_Lz4Decode);
#endif

void BM_ZlibBlockDecode(benchmark::State& state) {
  const LZ_ENCODED_BLOCK& b = ZlibBlock();
  std::vector<uint8_t> out(b.size);
  for (auto _ : state) {
    uint32_t n = File_DecompressBlock(b.bytes.data(), static_cast<uint32_t>(b.bytes.size()),
                                      out.data(), b.size, nullptr, 0);
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  Check(state, out.data());
  SetBytes(state);
}
BENCHMARK(BM_ZlibBlockDecode);

void BM_ZlibUncompress(benchmark::State& state) {
  const LZ_ENCODED_BLOCK& b = ZlibBlock();
  std::vector<uint8_t> out(b.size);
  for (auto _ : state) {
    uLongf n = out.size();
    uncompress(out.data(), &n, b.bytes.data() + 16, static_cast<uLong>(b.bytes.size() - 16));
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  Check(state, out.data());
  SetBytes(state);
}
BENCHMARK(BM_ZlibUncompress);

void BM_InflateStream(benchmark::State& state) {
  const LZ_ENCODED_BLOCK& b = ZlibBlock();
  std::vector<uint8_t> out(b.size), work(512 * 1024);
  for (auto _ : state) {
    MEMORY_READER r{b.bytes.data(), static_cast<uint32_t>(b.bytes.size())};
    uint32_t n = File_InflateStream(ReadMemory, &r, out.data(), b.size,
                                    static_cast<uint32_t>(b.bytes.size()), work.data(),
                                    static_cast<uint32_t>(work.size()));
    benchmark::DoNotOptimize(n);
    benchmark::ClobberMemory();
  }
  Check(state, out.data());
  SetBytes(state);
}
BENCHMARK(BM_InflateStream);

// Keeps every run's time so that the ratios can be printed at the end.
class RATIO_REPORTER : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      times[r.benchmark_name()] = r.GetAdjustedRealTime();
      auto it = r.counters.find("x_lzo");
      if (it != r.counters.end()) alternated[r.benchmark_name()] = it->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::map<std::string, double> alternated;
};

void PrintRatio(const RATIO_REPORTER& r, const std::string& ours, const std::string& reference,
                const char* goal) {
  auto a = r.times.find(ours), b = r.times.find(reference);
  if (a == r.times.end() || b == r.times.end()) return;
  std::printf("%-28s speed vs %-20s %6.2fx  (%s)\n", ours.c_str(), reference.c_str(),
              b->second / a->second, goal);
}

}  // namespace codec_bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  codec_bench::RATIO_REPORTER reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int m = 1; m <= 15; ++m) {
    std::string name = "BM_LzDecode/" + std::to_string(m);
    codec_bench::PrintRatio(reporter, name, "BM_LzoDecode", "goal >= 1.5x");
    codec_bench::PrintRatio(reporter, name, "BM_Lz4Decode", "reported");
  }
  for (const auto& [name, ratio] : reporter.alternated)
    std::printf("%-28s speed vs lzo1x_decompress_safe, alternated %6.2fx  (goal >= 1.5x)\n",
                name.c_str(), ratio);
  for (int m = 2; m <= 15; ++m)
    codec_bench::PrintRatio(reporter, "BM_LzStreamDecode/" + std::to_string(m),
                            "BM_LzDecode/" + std::to_string(m), "goal >= 1/1.2 = 0.83x");
  codec_bench::PrintRatio(reporter, "BM_ZlibBlockDecode", "BM_ZlibUncompress", "goal >= 1/1.05 = 0.95x");
  codec_bench::PrintRatio(reporter, "BM_InflateStream", "BM_ZlibUncompress", "goal >= 1/1.15 = 0.87x");
  benchmark::Shutdown();
  return 0;
}
