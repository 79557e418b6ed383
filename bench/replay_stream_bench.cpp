// The replay stream's two hot paths. Recording: 10,000 frames of 30 records
// in the match's sizes (the players' keyframe every fourth frame, unchanged
// markers between) into a 4 MB stream that drops its oldest frames, against
// a plain copy of the same headers and payloads into a flat ring of the same
// size; goal 2.0 or less. Playback: Replay_ApplyPosition over 24 keyframe
// channels (each apply copies its pair out) against copying the 24 pairs
// straight; goal 3.0 or less. Alternated, median of five.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "engine/memory/window.h"
#include "presentation/replay/replay_stream.h"

namespace {

constexpr uint32_t kStream = 4u << 20;
struct RECORD_SIZE {
  char id[3];
  uint32_t kind;
  uint32_t bytes;
};
// One frame's records, in the sizes the match's channels write.
const RECORD_SIZE kFrameRecords[30] = {
    {"Aa", 1, 8},    {"Ae", 1, 20},   {"As", 1, 84},  {"AM", 1, 64},  {"3C", 2, 32},  {"SR", 3, 2},
    {"CR", 3, 40},   {"ap", 3, 3000}, {"ag", 3, 116}, {"af", 3, 32},  {"ab", 3, 80},  {"SB", 3, 8},
    {"C5", 3, 240},  {"C6", 3, 160},  {"Cw", 2, 84},  {"C7", 2, 84},  {"C8", 2, 84},  {"Bi", 2, 8},
    {"Bk", 3, 68},   {"Cf", 2, 20},   {"Dn", 3, 8},   {"FX", 3, 60},  {"Sb", 2, 52},  {"Sl", 2, 40},
    {"Sd", 3, 96},   {"SQ", 3, 48},   {"Sp", 3, 32},  {"R1", 2, 0},   {"R2", 2, 0},   {"Ev", 1, 12},
};
constexpr int kFrames = 10000;

REPLAY_CHANNEL g_channels[30];
uint8_t g_payload[4096];
uint8_t g_sink[4096 * 2];

void LinkChannels() {
  static bool linked = false;
  if (linked) return;
  for (int i = 0; i < 30; ++i) {
    g_channels[i].id = Replay_ChannelId(kFrameRecords[i].id[0], kFrameRecords[i].id[1]);
    Replay_LinkChannel(&g_channels[i], 1);
  }
  linked = true;
}

void RecordFrame(REPLAY_STREAM* s, int n) {
  Replay_BeginFrame(s, static_cast<uint32_t>(n), 1.0f / 60.0f);
  for (int i = 0; i < 30; ++i) {
    const RECORD_SIZE& r = kFrameRecords[i];
    REPLAY_CHANNEL* c = &g_channels[i];
    if (r.kind == 1) Replay_WriteEventRecord(s, c, g_payload, r.bytes);
    else if (r.kind == 2) Replay_WriteStateRecord(s, c, g_payload, r.bytes);
    else if (i >= 7 && i <= 9 && n % 4) Replay_WriteUnchangedRecord(s, c);
    else Replay_WriteKeyframeRecord(s, c, g_payload, r.bytes);
  }
  Replay_EndFrame(s);
}

// The reference: the same header words and payload bytes copied into a flat
// ring that starts over at its end.
struct FLAT_RING {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kStream);
  size_t at = 0;
  void Put(uint32_t header, const void* data, uint32_t n) {
    const size_t need = 4 + ((n + 3u) & ~3u);
    if (at + need > bytes.size()) at = 0;
    std::memcpy(&bytes[at], &header, 4);
    std::memcpy(&bytes[at + 4], data, n);
    at += need;
  }
};

void BM_Record(benchmark::State& state) {
  LinkChannels();
  const int frames = bench_ratio::Smoke() ? 200 : kFrames;
  static uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(kStream, 1));
  if (!block) std::abort();
  static FLAT_RING ring;
  bench_ratio::Alternate(state, {{"stream", [&] {
                                    REPLAY_STREAM* s = Replay_InitStream(block, kStream);
                                    for (int n = 0; n < frames; ++n) RecordFrame(s, n);
                                    benchmark::DoNotOptimize(s->window_ticks);
                                  }},
                                 {"flat", [&] {
                                    ring.at = 0;
                                    for (int n = 0; n < frames; ++n) {
                                      const uint32_t frame[4] = {0, 0, static_cast<uint32_t>(n), 100000};
                                      ring.Put(0x00A50000u, frame, 16);
                                      for (int i = 0; i < 30; ++i) {
                                        const RECORD_SIZE& r = kFrameRecords[i];
                                        const bool unchanged = i >= 7 && i <= 9 && n % 4;
                                        ring.Put(r.kind << 16 | i, g_payload, unchanged ? 0 : r.bytes);
                                      }
                                    }
                                    benchmark::DoNotOptimize(ring.at);
                                  }}});
}
BENCHMARK(BM_Record);

size_t g_copied = 0;
void CopyPair(REPLAY_STREAM*, const void* a, uint32_t la, const void* b, uint32_t lb, float) {
  std::memcpy(g_sink, a, la);
  std::memcpy(g_sink + 4096, b, lb);
  g_copied += la + lb;
}

void BM_Apply(benchmark::State& state) {
  static REPLAY_CHANNEL keys[24];
  static uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(1u << 20, 1));
  if (!block) std::abort();
  static REPLAY_STREAM* s = [] {
    REPLAY_STREAM* stream = Replay_InitStream(block, 1u << 20);
    for (int i = 0; i < 24; ++i) {
      keys[i].id = Replay_ChannelId('k', static_cast<char>('A' + i));
      keys[i].apply.pair = CopyPair;
      Replay_LinkChannel(&keys[i], 1);
    }
    for (int n = 0; n < 60; ++n) {
      Replay_BeginFrame(stream, static_cast<uint32_t>(n), 1.0f / 60.0f);
      for (int i = 0; i < 24; ++i) Replay_WriteKeyframeRecord(stream, &keys[i], g_payload, 40 + 8 * i);
      Replay_EndFrame(stream);
    }
    Replay_Seek(stream, 0.5f);
    return stream;
  }();
  // The reference copies the same 24 pairs, found in advance.
  static std::vector<std::pair<const void*, const void*>> pairs = [] {
    std::vector<std::pair<const void*, const void*>> out;
    const void *a, *b;
    float f;
    for (const void* t = Replay_FirstKeyframePair(s, &a, &b, &f); t; t = Replay_NextKeyframePair(s, t, b, &a, &b, &f))
      out.push_back({a, b});
    return out;
  }();
  if (pairs.size() != 24) std::abort();
  const int rounds = bench_ratio::Smoke() ? 10 : 2000;
  bench_ratio::Alternate(state, {{"apply", [&] {
                                    for (int r = 0; r < rounds; ++r) Replay_ApplyPosition(s);
                                    benchmark::DoNotOptimize(g_copied);
                                  }},
                                 {"copy", [&] {
                                    for (int r = 0; r < rounds; ++r)
                                      for (int i = 0; i < 24; ++i) {
                                        const uint32_t n = 40 + 8 * static_cast<uint32_t>(i);
                                        std::memcpy(g_sink, pairs[size_t(i)].first, n);
                                        std::memcpy(g_sink + 4096, pairs[size_t(i)].second, n);
                                        g_copied += 2 * n;
                                      }
                                    benchmark::DoNotOptimize(g_copied);
                                  }}});
}
BENCHMARK(BM_Apply);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to plain copies of the same bytes (below 1 is faster):");
  char note[128];
  std::snprintf(note, sizeof note, "10,000 frames %.1f ms, flat ring %.1f ms",
                reporter.PassTime("BM_Record", "stream") / 1e6, reporter.PassTime("BM_Record", "flat") / 1e6);
  bench_ratio::PrintRatio(reporter, "Replay stream recording vs a flat ring", "BM_Record", "stream", "flat",
                          bench_ratio::RATIO_TIME, "2.0 or less", note);
  std::snprintf(note, sizeof note, "2,000 applies %.1f us, pair copies %.1f us",
                reporter.PassTime("BM_Apply", "apply") / 1e3, reporter.PassTime("BM_Apply", "copy") / 1e3);
  bench_ratio::PrintRatio(reporter, "Replay_ApplyPosition over 24 keyframe channels vs copying the pairs", "BM_Apply",
                          "apply", "copy", bench_ratio::RATIO_TIME, "3.0 or less", note);
  benchmark::Shutdown();
  return 0;
}
