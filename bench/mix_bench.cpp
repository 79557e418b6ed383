// One second of 48 kHz output from 64 voices (16-bit mono, pitch 0.3
// octaves, low-pass filtered, through a 6-channel matrix): our mixer's
// pull-mode render against a plain loop that does the same work per sample
// and per voice in double precision, the two alternated.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "platform/audio/audio_device.h"

namespace {

constexpr int kVoices = 64;
constexpr uint32_t kRate = 44100;
constexpr uint32_t kSampleFrames = 44100;
constexpr uint32_t kOut = 48000;
constexpr float kFrequency = 0.13f;  // filter F, 2 sin(pi f / rate)
constexpr float kOneOverQ = 0.7f;

struct MIX {
  IXAudio2* engine = nullptr;
  IXAudio2MasteringVoice* master = nullptr;
  std::vector<int16_t> data;
  std::vector<float> gains;  // 6 per voice
  std::vector<float> out;
};

MIX* Build() {
  auto* m = new MIX;
  m->data.resize(kSampleFrames);
  for (uint32_t i = 0; i < kSampleFrames; ++i)
    m->data[i] = int16_t(std::lround(20000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / kRate)));
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_PULL, 6);
  m->engine = PlatformAudio_CreateEngine();
  if (!m->engine || !m->engine->CreateMasteringVoice(&m->master, 0, 0, 0, 0, nullptr)) std::abort();
  PLATFORM_WAVE_FORMAT f{};
  f.format_tag = PLATFORM_WAVE_FORMAT_PCM;
  f.channels = 1;
  f.samples_per_sec = kRate;
  f.bits_per_sample = 16;
  f.block_align = 2;
  f.avg_bytes_per_sec = kRate * 2;
  const XAUDIO2_FILTER_PARAMETERS filter{0, kFrequency, kOneOverQ};
  for (int v = 0; v < kVoices; ++v) {
    IXAudio2SourceVoice* s = nullptr;
    if (!m->engine->CreateSourceVoice(&s, &f, XAUDIO2_VOICE_USEFILTER, 2.0f, nullptr, nullptr, nullptr)) std::abort();
    float g[6];
    for (int d = 0; d < 6; ++d) g[d] = 0.01f * float((v * 7 + d * 3) % 11);
    m->gains.insert(m->gains.end(), g, g + 6);
    s->SetOutputMatrix(m->master, 1, 6, g, 0);
    s->SetFilterParameters(&filter, 0);
    s->SetFrequencyRatio(std::exp2(0.3f), 0);
    XAUDIO2_BUFFER b{};
    b.audio_bytes = kSampleFrames * 2;
    b.audio_data = reinterpret_cast<const uint8_t*>(m->data.data());
    b.loop_count = XAUDIO2_LOOP_INFINITE;
    if (!s->SubmitSourceBuffer(&b, nullptr)) std::abort();
    s->Start(0, 0);
  }
  m->out.resize(size_t(kOut) * 6);
  return m;
}

// The reference: every output sample of every voice on its own, in double.
struct NAIVE_VOICE {
  double position = 0, low = 0, band = 0;
};

void NaivePass(const MIX& m, std::vector<NAIVE_VOICE>& voices, std::vector<double>& out) {
  const double step = std::exp2(0.3) * kRate / kOut;
  for (uint32_t i = 0; i < kOut; ++i) {
    double mixed[6] = {};
    for (int v = 0; v < kVoices; ++v) {
      NAIVE_VOICE& n = voices[size_t(v)];
      const uint32_t k = uint32_t(n.position);
      const double t = n.position - k;
      const double a = m.data[k] / 32768.0, b = m.data[(k + 1) % kSampleFrames] / 32768.0;
      const double x = a + (b - a) * t;
      n.low += kFrequency * n.band;
      const double high = x - n.low - kOneOverQ * n.band;
      n.band += kFrequency * high;
      for (int d = 0; d < 6; ++d) mixed[d] += m.gains[size_t(v) * 6 + d] * n.low;
      n.position += step;
      if (n.position >= kSampleFrames) n.position -= kSampleFrames;
    }
    for (int d = 0; d < 6; ++d) out[size_t(i) * 6 + d] = mixed[d];
  }
}

void BM_Mix(benchmark::State& state) {
  static MIX* m = Build();
  std::vector<NAIVE_VOICE> voices(kVoices);
  std::vector<double> reference(size_t(kOut) * 6);
  bench_ratio::Alternate(state, {{"mixer",
                                  [] {
                                    PlatformAudio_Render(m->engine, m->out.data(), kOut);
                                    benchmark::DoNotOptimize(m->out.data());
                                  }},
                                 {"double_loop", [&] {
                                    NaivePass(*m, voices, reference);
                                    benchmark::DoNotOptimize(reference.data());
                                  }}});
  // Both mixes carry the tone: a silent side would be timing nothing.
  double ours = 0, theirs = 0;
  for (size_t i = 0; i < m->out.size(); ++i) ours += std::fabs(m->out[i]);
  for (double x : reference) theirs += std::fabs(x);
  if (!(ours > 0.0) || !(theirs > 0.0)) std::abort();
}
BENCHMARK(BM_Mix)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to a per-sample, per-voice double loop (below 1 is faster):");
  char note[96];
  std::snprintf(note, sizeof note, "mixer %.2f ms, double loop %.2f ms per second of output",
                reporter.PassTime("BM_Mix", "mixer") / 1e6, reporter.PassTime("BM_Mix", "double_loop") / 1e6);
  bench_ratio::PrintRatio(reporter, "64-voice mix vs double loop", "BM_Mix", "mixer", "double_loop",
                          bench_ratio::RATIO_TIME, "0.4 or less", note);
  benchmark::Shutdown();
  return 0;
}
