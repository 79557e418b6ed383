// A feedback-delay reverb: four delay lines mixed by a Householder matrix,
// their lengths set by the room size and density, their feedback by the
// decay time, the wet part taken as the sum of the lines after the
// pre-delay and mixed with the dry signal by the wet-dry percentage.
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/audio_device.h"

namespace audio_reverb_local {

constexpr uint32_t kLines = 4;
constexpr uint32_t kRate = PLATFORM_AUDIO_MIX_RATE;
// Prime-ish lengths in milliseconds for a 100-foot room at full density.
constexpr float kLineMs[kLines] = {29.7f, 37.1f, 41.1f, 43.7f};

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

class REVERB final : public PLATFORM_AUDIO_EFFECT {
 public:
  REVERB() {
    PLATFORM_REVERB_PARAMETERS p{};
    p.wet_dry_mix = 100.0f;
    p.decay_time = 1.0f;
    p.density = 100.0f;
    p.room_size = 100.0f;
    Apply(p);
  }

  int SetParameters(const void* parameters, uint32_t size) override {
    if (!parameters || size != sizeof(PLATFORM_REVERB_PARAMETERS)) return 0;
    PLATFORM_REVERB_PARAMETERS p;
    std::memcpy(&p, parameters, sizeof p);
    if (!(p.decay_time > 0.0f) || !(p.wet_dry_mix >= 0.0f && p.wet_dry_mix <= 100.0f)) return 0;
    Apply(p);
    return 1;
  }

  void Process(float* frames, uint32_t channels, uint32_t count) override {
    for (uint32_t i = 0; i < count; ++i) {
      float* x = frames + size_t(i) * channels;
      float in = 0.0f;
      for (uint32_t c = 0; c < channels; ++c) in += x[c];
      in /= float(channels ? channels : 1);
      // Pre-delay.
      pre[pre_pos] = in;
      pre_pos = (pre_pos + 1) % pre.size();
      const float delayed = pre[pre_pos];
      float out[kLines], sum = 0.0f;
      for (uint32_t k = 0; k < kLines; ++k) {
        out[k] = line[k][pos[k]];
        sum += out[k];
      }
      const float h = sum * 0.5f;  // Householder: y - 2/N * sum
      for (uint32_t k = 0; k < kLines; ++k) {
        line[k][pos[k]] = delayed + gain[k] * (out[k] - h);
        pos[k] = (pos[k] + 1) % uint32_t(line[k].size());
      }
      const float w = sum * 0.5f * wet_gain;
      for (uint32_t c = 0; c < channels; ++c) {
        const float side = (c & 1) ? (out[1] - out[2]) : (out[0] - out[3]);
        x[c] = dry * x[c] + wet * (w + 0.25f * side * wet_gain);
      }
    }
  }

 private:
  void Apply(const PLATFORM_REVERB_PARAMETERS& p) {
    wet = p.wet_dry_mix / 100.0f;
    dry = 1.0f - wet;
    wet_gain = DbToGain(p.reverb_gain) * DbToGain(p.room_filter_main);
    const float size = std::fmax(p.room_size, 1.0f) / 100.0f;
    const float density = 0.5f + std::fmin(std::fmax(p.density, 0.0f), 100.0f) / 200.0f;
    for (uint32_t k = 0; k < kLines; ++k) {
      uint32_t n = uint32_t(kLineMs[k] * size * density * float(kRate) / 1000.0f);
      if (n < 8) n = 8;
      line[k].assign(n, 0.0f);
      pos[k] = 0;
      // 60 dB down after the decay time.
      gain[k] = std::pow(10.0f, -3.0f * float(n) / (p.decay_time * float(kRate)));
    }
    uint32_t pre_frames = uint32_t((p.reflections_delay + p.reverb_delay) * kRate / 1000u) + 1;
    pre.assign(pre_frames, 0.0f);
    pre_pos = 0;
  }

  std::vector<float> line[kLines];
  uint32_t pos[kLines] = {};
  float gain[kLines] = {};
  std::vector<float> pre;
  size_t pre_pos = 0;
  float wet = 1.0f, dry = 0.0f, wet_gain = 1.0f;
};

}  // namespace audio_reverb_local

PLATFORM_AUDIO_EFFECT* PlatformAudio_CreateReverb() { return new audio_reverb_local::REVERB; }
