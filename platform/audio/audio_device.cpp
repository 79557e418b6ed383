#include "platform/audio/audio_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace audio_device_local {

constexpr uint32_t kBlock = 256;  // frames mixed per pass
constexpr float kFoldGain = 0.70710678f;

PLATFORM_AUDIO_MODE mode = PLATFORM_AUDIO_MODE_DEVICE;
uint32_t pull_channels = 2;
PLATFORM_AUDIO_VOICE_FACTORY factory = nullptr;

class ENGINE;

// One matrix per destination, as set; a destination without one gets the
// diagonal.
struct SEND {
  IXAudio2Voice* voice;
  float matrix[PLATFORM_AUDIO_MAX_CHANNELS * PLATFORM_AUDIO_MAX_CHANNELS];
};

// The state-variable filter of every voice, one state per channel.
struct FILTER {
  int32_t on = 0;
  XAUDIO2_FILTER_PARAMETERS p{0, 1.0f, 1.0f};
  float low[PLATFORM_AUDIO_MAX_CHANNELS] = {};
  float band[PLATFORM_AUDIO_MAX_CHANNELS] = {};

  void Run(float* frames, uint32_t channels, uint32_t count) {
    const float f = p.frequency, q = p.one_over_q;
    for (uint32_t c = 0; c < channels; ++c) {
      float lo = low[c], bd = band[c];
      float* x = frames + c;
      for (uint32_t i = 0; i < count; ++i, x += channels) {
        lo += f * bd;
        float hi = *x - lo - q * bd;
        bd += f * hi;
        switch (p.type) {
          case 1: *x = bd; break;
          case 2: *x = hi; break;
          case 3: *x = hi + lo; break;
          default: *x = lo; break;
        }
      }
      low[c] = lo;
      band[c] = bd;
    }
  }
};

// One channel of one voice's filter over a block. Filters are run sixteen
// lanes at a time, four to a vector: a filter's state is a chain of
// dependent operations, and independent chains keep the processor busy
// where one would wait.
struct LANE {
  float* x;
  uint32_t stride;
  FILTER* filter;
  uint32_t channel;
};

typedef float V4 __attribute__((vector_size(16)));
constexpr size_t kLaneGroup = 16;  // four vectors of four lanes

void RunLanes(const LANE* lanes, size_t count, uint32_t n) {
  constexpr size_t K = kLaneGroup / 4;
  float dummy[kBlock] = {};
  for (size_t g = 0; g < count; g += kLaneGroup) {
    float* x[kLaneGroup];
    uint32_t stride[kLaneGroup];
    V4 lo[K], bd[K], f[K], q[K], a[K], b[K], c[K];
    for (size_t j = 0; j < kLaneGroup; ++j) {
      const size_t v = j / 4, e = j % 4;
      if (g + j < count) {
        const LANE& l = lanes[g + j];
        x[j] = l.x;
        stride[j] = l.stride;
        lo[v][e] = l.filter->low[l.channel];
        bd[v][e] = l.filter->band[l.channel];
        f[v][e] = l.filter->p.frequency;
        q[v][e] = l.filter->p.one_over_q;
        const int32_t t = l.filter->p.type;
        // The output as a weighted sum: low, band, high or notch (high + low).
        a[v][e] = (t == 0 || t == 3 || t < 0 || t > 3) ? 1.0f : 0.0f;
        b[v][e] = t == 1 ? 1.0f : 0.0f;
        c[v][e] = (t == 2 || t == 3) ? 1.0f : 0.0f;
      } else {
        x[j] = dummy;
        stride[j] = 1;
        lo[v][e] = bd[v][e] = f[v][e] = q[v][e] = a[v][e] = b[v][e] = c[v][e] = 0.0f;
      }
    }
    // A group of low-pass filters only (the usual case) skips the weighting.
    int low_only = 1;
    for (size_t j = 0; j < kLaneGroup && g + j < count; ++j) low_only &= lanes[g + j].filter->p.type == 0;
    auto step = [&](size_t v, V4 in) {
      lo[v] += f[v] * bd[v];
      const V4 hi = in - lo[v] - q[v] * bd[v];
      bd[v] += f[v] * hi;
      return low_only ? lo[v] : a[v] * lo[v] + b[v] * bd[v] + c[v] * hi;
    };
    int contiguous = 1;
    for (size_t j = 0; j < kLaneGroup; ++j) contiguous &= stride[j] == 1;
    uint32_t i = 0;
    if (contiguous) {
      // Four frames of four lanes at a time, turned into four vectors of
      // one frame each and back.
      for (; i + 4 <= n; i += 4) {
        V4 frame[K][4];
        for (size_t v = 0; v < K; ++v) {
          V4 r[4];
          for (size_t e = 0; e < 4; ++e) std::memcpy(&r[e], x[v * 4 + e] + i, sizeof(V4));
          const V4 t0 = __builtin_shufflevector(r[0], r[1], 0, 4, 1, 5);
          const V4 t1 = __builtin_shufflevector(r[0], r[1], 2, 6, 3, 7);
          const V4 t2 = __builtin_shufflevector(r[2], r[3], 0, 4, 1, 5);
          const V4 t3 = __builtin_shufflevector(r[2], r[3], 2, 6, 3, 7);
          frame[v][0] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
          frame[v][1] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
          frame[v][2] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
          frame[v][3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
        }
        for (size_t k = 0; k < 4; ++k)
          for (size_t v = 0; v < K; ++v) frame[v][k] = step(v, frame[v][k]);
        for (size_t v = 0; v < K; ++v) {
          const V4 t0 = __builtin_shufflevector(frame[v][0], frame[v][1], 0, 4, 1, 5);
          const V4 t1 = __builtin_shufflevector(frame[v][0], frame[v][1], 2, 6, 3, 7);
          const V4 t2 = __builtin_shufflevector(frame[v][2], frame[v][3], 0, 4, 1, 5);
          const V4 t3 = __builtin_shufflevector(frame[v][2], frame[v][3], 2, 6, 3, 7);
          const V4 r[4] = {__builtin_shufflevector(t0, t2, 0, 1, 4, 5), __builtin_shufflevector(t0, t2, 2, 3, 6, 7),
                           __builtin_shufflevector(t1, t3, 0, 1, 4, 5), __builtin_shufflevector(t1, t3, 2, 3, 6, 7)};
          for (size_t e = 0; e < 4; ++e) std::memcpy(x[v * 4 + e] + i, &r[e], sizeof(V4));
        }
      }
    }
    for (; i < n; ++i) {
      for (size_t v = 0; v < K; ++v) {
        V4 in;
        for (size_t e = 0; e < 4; ++e) in[e] = x[v * 4 + e][size_t(i) * stride[v * 4 + e]];
        const V4 out = step(v, in);
        for (size_t e = 0; e < 4; ++e) x[v * 4 + e][size_t(i) * stride[v * 4 + e]] = out[e];
      }
    }
    for (size_t j = 0; j < kLaneGroup && g + j < count; ++j) {
      const LANE& l = lanes[g + j];
      l.filter->low[l.channel] = lo[j / 4][j % 4];
      l.filter->band[l.channel] = bd[j / 4][j % 4];
    }
  }
}

// Mono voices into the six planes of the mastering voice, all voices at
// once for eight frames at a time: the planes stay in registers while every
// voice adds to them.
struct MONO_SEND {
  const float* x;
  V4 gain[PLATFORM_AUDIO_MIX_CHANNELS];
};

void MixMono(float* planes, const MONO_SEND* sends, size_t count, uint32_t n) {
  constexpr uint32_t D = PLATFORM_AUDIO_MIX_CHANNELS;
  uint32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    V4 acc[D][2];
    for (uint32_t d = 0; d < D; ++d) {
      std::memcpy(&acc[d][0], planes + d * kBlock + i, sizeof(V4));
      std::memcpy(&acc[d][1], planes + d * kBlock + i + 4, sizeof(V4));
    }
    for (size_t k = 0; k < count; ++k) {
      V4 x0, x1;
      std::memcpy(&x0, sends[k].x + i, sizeof x0);
      std::memcpy(&x1, sends[k].x + i + 4, sizeof x1);
      for (uint32_t d = 0; d < D; ++d) {
        acc[d][0] += sends[k].gain[d] * x0;
        acc[d][1] += sends[k].gain[d] * x1;
      }
    }
    for (uint32_t d = 0; d < D; ++d) {
      std::memcpy(planes + d * kBlock + i, &acc[d][0], sizeof(V4));
      std::memcpy(planes + d * kBlock + i + 4, &acc[d][1], sizeof(V4));
    }
  }
  for (; i < n; ++i)
    for (size_t k = 0; k < count; ++k)
      for (uint32_t d = 0; d < D; ++d) planes[d * kBlock + i] += sends[k].gain[d][0] * sends[k].x[i];
}

class VOICE_BASE {
 public:
  virtual ~VOICE_BASE() = default;
  ENGINE* engine = nullptr;
  uint32_t in_channels = 0;
  uint32_t out_channels = 0;
  std::vector<SEND> sends;
  FILTER filter;
  // The mix of what others send here (submix, master), one plane of
  // kBlock frames per channel.
  std::vector<float> input;

  int SetMatrix(IXAudio2Voice* destination, uint32_t S, uint32_t D, const float* m);
  void InitSends(const XAUDIO2_VOICE_SENDS* list, IXAudio2Voice* master);
  void DefaultMatrix(SEND& s, uint32_t D);
  // To every destination but `skip`.
  void Send(const float* frames, uint32_t count, const IXAudio2Voice* skip = nullptr);
};

class SOURCE final : public IXAudio2SourceVoice, public VOICE_BASE {
 public:
  int SetOutputMatrix(IXAudio2Voice* d, uint32_t S, uint32_t D, const float* m, uint32_t) override;
  int SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS* p, uint32_t) override;
  int SetEffectParameters(uint32_t, const void*, uint32_t, uint32_t) override { return 0; }
  void DestroyVoice() override;
  int Start(uint32_t, uint32_t) override;
  int Stop(uint32_t, uint32_t) override;
  int SubmitSourceBuffer(const XAUDIO2_BUFFER* b, const XAUDIO2_BUFFER_WMA*) override;
  int FlushSourceBuffers() override;
  int SetFrequencyRatio(float ratio, uint32_t) override;

  void Render(float* out, uint32_t count);

  struct QUEUED {
    XAUDIO2_BUFFER b;
    uint32_t frames;
    uint32_t loops_left;
  };
  PLATFORM_WAVE_FORMAT format{};
  IXAudio2VoiceCallback* callback = nullptr;
  int32_t started = 0;
  float max_ratio = 2.0f;
  float ratio = 1.0f;
  uint32_t frame_bytes = 2;
  QUEUED queue[XAUDIO2_MAX_QUEUED_BUFFERS];
  uint32_t head = 0, count = 0;
  uint64_t position = 0;  // 32.32 frames into the head buffer
  uint64_t played = 0;

 private:
  float Sample(const QUEUED& q, uint32_t frame, uint32_t channel) const;
  void EndHead();
};

class SUBMIX final : public IXAudio2SubmixVoice, public VOICE_BASE {
 public:
  int SetOutputMatrix(IXAudio2Voice* d, uint32_t S, uint32_t D, const float* m, uint32_t) override;
  int SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS* p, uint32_t) override;
  int SetEffectParameters(uint32_t effect, const void* parameters, uint32_t size, uint32_t) override;
  void DestroyVoice() override;
  uint32_t stage = 0;
  std::vector<XAUDIO2_EFFECT_DESCRIPTOR> effects;
};

class MASTER final : public IXAudio2MasteringVoice, public VOICE_BASE {
 public:
  int SetOutputMatrix(IXAudio2Voice*, uint32_t, uint32_t, const float*, uint32_t) override { return 0; }
  int SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS*, uint32_t) override { return 0; }
  int SetEffectParameters(uint32_t, const void*, uint32_t, uint32_t) override { return 0; }
  void DestroyVoice() override;
};

class ENGINE final : public IXAudio2 {
 public:
  int CreateSourceVoice(IXAudio2SourceVoice** voice, const PLATFORM_WAVE_FORMAT* format, uint32_t flags,
                        float max_ratio, IXAudio2VoiceCallback* callback, const XAUDIO2_VOICE_SENDS* sends,
                        const XAUDIO2_EFFECT_CHAIN* effects) override;
  int CreateSubmixVoice(IXAudio2SubmixVoice** voice, uint32_t channels, uint32_t rate, uint32_t flags, uint32_t stage,
                        const XAUDIO2_VOICE_SENDS* sends, const XAUDIO2_EFFECT_CHAIN* effects) override;
  int CreateMasteringVoice(IXAudio2MasteringVoice** voice, uint32_t channels, uint32_t rate, uint32_t flags,
                           uint32_t device, const XAUDIO2_EFFECT_CHAIN* effects) override;
  // The master and the device, under the lock; not started.
  int OpenMaster(IXAudio2MasteringVoice** voice, uint32_t channels, uint32_t rate, uint32_t flags, uint32_t device,
                 const XAUDIO2_EFFECT_CHAIN* effects);
  void StopEngine() override;
  void Release() override;

  void Mix(float* out, uint32_t frames);  // device channels
  void Forget(IXAudio2Voice* voice);
  VOICE_BASE* Find(IXAudio2Voice* voice);

  std::recursive_mutex lock;
  PLATFORM_AUDIO_MODE mode = PLATFORM_AUDIO_MODE_DEVICE;
  uint32_t device_channels = 0;
  SDL_AudioDeviceID device = 0;
  MASTER* master = nullptr;
  std::vector<SOURCE*> sources;
  std::vector<SUBMIX*> submixes;  // by stage, lowest first
  std::vector<float> scratch;
  std::vector<std::pair<SOURCE*, size_t>> rendered;
  std::vector<MONO_SEND> mono;
  std::vector<LANE> lanes;
};

// ---- voices ---------------------------------------------------------------

void VOICE_BASE::DefaultMatrix(SEND& s, uint32_t D) {
  std::fill(std::begin(s.matrix), std::end(s.matrix), 0.0f);
  const uint32_t S = out_channels;
  if (S == 1 && D >= 2) {
    s.matrix[0] = s.matrix[1] = 1.0f;
    return;
  }
  for (uint32_t k = 0; k < std::min(S, D); ++k) s.matrix[k * S + k] = 1.0f;
}

void VOICE_BASE::InitSends(const XAUDIO2_VOICE_SENDS* list, IXAudio2Voice* master) {
  sends.clear();
  if (list && list->send_count) {
    for (uint32_t i = 0; i < list->send_count; ++i) {
      IXAudio2Voice* v = list->sends[i].output_voice;
      VOICE_BASE* b = engine->Find(v);
      if (!b) continue;
      SEND s{v, {}};
      DefaultMatrix(s, b->in_channels);
      sends.push_back(s);
    }
  } else if (master) {
    SEND s{master, {}};
    DefaultMatrix(s, PLATFORM_AUDIO_MIX_CHANNELS);
    sends.push_back(s);
  }
}

int VOICE_BASE::SetMatrix(IXAudio2Voice* destination, uint32_t S, uint32_t D, const float* m) {
  if (S != out_channels || !m) return 0;
  for (SEND& s : sends) {
    if (s.voice != destination && destination) continue;
    VOICE_BASE* b = engine->Find(s.voice);
    if (!b || b->in_channels != D) return 0;
    std::memcpy(s.matrix, m, sizeof(float) * S * D);
    return 1;
  }
  return 0;
}

void VOICE_BASE::Send(const float* frames, uint32_t n, const IXAudio2Voice* skip) {
  const uint32_t S = out_channels;
  for (SEND& s : sends) {
    if (s.voice == skip) continue;
    VOICE_BASE* b = engine->Find(s.voice);
    if (!b) continue;
    const uint32_t D = b->in_channels;
    for (uint32_t d = 0; d < D; ++d) {
      float* y = b->input.data() + size_t(d) * kBlock;
      for (uint32_t c = 0; c < S; ++c) {
        const float g = s.matrix[d * S + c];
        if (g == 0.0f) continue;
        const float* x = frames + c;
        uint32_t i = 0;
        if (S == 1) {
          // Four frames at a time into the destination's plane.
          const V4 gv = {g, g, g, g};
          for (; i + 4 <= n; i += 4) {
            V4 xv, yv;
            std::memcpy(&xv, x + i, sizeof xv);
            std::memcpy(&yv, y + i, sizeof yv);
            yv += gv * xv;
            std::memcpy(y + i, &yv, sizeof yv);
          }
        }
        for (; i < n; ++i) y[i] += g * x[size_t(i) * S];
      }
    }
  }
}

int SOURCE::SetOutputMatrix(IXAudio2Voice* d, uint32_t S, uint32_t D, const float* m, uint32_t) {
  std::lock_guard<std::recursive_mutex> g(engine->lock);
  return SetMatrix(d, S, D, m);
}

int SOURCE::SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS* p, uint32_t) {
  std::lock_guard<std::recursive_mutex> g(engine->lock);
  if (!filter.on || !p) return 0;
  filter.p = *p;
  return 1;
}

void SOURCE::DestroyVoice() {
  ENGINE* e = engine;
  std::lock_guard<std::recursive_mutex> g(e->lock);
  e->Forget(this);
  delete this;
}

int SOURCE::Start(uint32_t, uint32_t) {
  std::lock_guard<std::recursive_mutex> g(engine->lock);
  started = 1;
  return 1;
}

int SOURCE::Stop(uint32_t, uint32_t) {
  std::lock_guard<std::recursive_mutex> g(engine->lock);
  started = 0;
  return 1;
}

int SOURCE::SubmitSourceBuffer(const XAUDIO2_BUFFER* b, const XAUDIO2_BUFFER_WMA*) {
  std::lock_guard<std::recursive_mutex> g(engine->lock);
  if (!b || count >= XAUDIO2_MAX_QUEUED_BUFFERS || !b->audio_data || b->audio_bytes == 0 ||
      b->audio_bytes % frame_bytes != 0)
    return 0;
  QUEUED q{*b, b->audio_bytes / frame_bytes, 0};
  if (b->loop_count) {
    uint32_t length = b->loop_length ? b->loop_length : q.frames - b->loop_begin;
    if (b->loop_begin >= q.frames || length > q.frames - b->loop_begin) return 0;
    q.b.loop_length = length;
    q.loops_left = b->loop_count;
  }
  queue[(head + count) % XAUDIO2_MAX_QUEUED_BUFFERS] = q;
  ++count;
  return 1;
}

int SOURCE::FlushSourceBuffers() {
  std::lock_guard<std::recursive_mutex> g(engine->lock);
  while (count) EndHead();
  return 1;
}

int SOURCE::SetFrequencyRatio(float r, uint32_t) {
  std::lock_guard<std::recursive_mutex> g(engine->lock);
  if (!(r > 0.0f)) return 0;
  ratio = std::min(r, max_ratio);
  return 1;
}

void SOURCE::EndHead() {
  QUEUED q = queue[head];
  head = (head + 1) % XAUDIO2_MAX_QUEUED_BUFFERS;
  --count;
  position = 0;
  if (callback) callback->OnBufferEnd(q.b.context);
}

float SOURCE::Sample(const QUEUED& q, uint32_t frame, uint32_t channel) const {
  const uint8_t* p = q.b.audio_data + size_t(frame) * frame_bytes;
  if (format.bits_per_sample == 8) return (float(p[channel]) - 128.0f) * (1.0f / 128.0f);
  int16_t v;
  std::memcpy(&v, p + channel * 2, 2);
  return float(v) * (1.0f / 32768.0f);
}

// Linear interpolation; the frame after the last comes from the loop start
// or the next buffer, so joins are seamless.
void SOURCE::Render(float* out, uint32_t n) {
  const uint32_t C = in_channels;
  const double step_d = double(ratio) * double(format.samples_per_sec) / double(PLATFORM_AUDIO_MIX_RATE);
  const uint64_t step = std::max<uint64_t>(uint64_t(step_d * 4294967296.0), 1);
  uint32_t i = 0;
  while (i < n) {
    if (!count) break;
    QUEUED& q = queue[head];
    const uint32_t end = q.loops_left ? q.b.loop_begin + q.b.loop_length : q.frames;
    uint32_t f = uint32_t(position >> 32);
    if (f >= end) {
      if (q.loops_left) {
        if (q.loops_left != XAUDIO2_LOOP_INFINITE) --q.loops_left;
        position -= uint64_t(q.b.loop_length) << 32;
      } else {
        uint64_t carry = position - (uint64_t(q.frames) << 32);
        EndHead();
        position = carry;
      }
      continue;
    }
    // Frames whose successor is inside this buffer's current span.
    const uint32_t last = end - 1;
    if (f < last) {
      // Output frames whose source frame and its successor are both inside
      // the span: no bound check in the loops below.
      const uint64_t left = (uint64_t(last) << 32) - position;
      uint32_t k = uint32_t(std::min<uint64_t>((left + step - 1) / step, n - i));
      const uint8_t* data = q.b.audio_data;
      float* o = out + size_t(i) * C;
      uint64_t pos = position;
      if (format.bits_per_sample == 16 && C == 1) {
        // Four frames at a time: packed conversions, and the fractions as
        // one vector of the positions' low words.
        typedef int32_t I4 __attribute__((vector_size(16)));
        typedef uint32_t U4 __attribute__((vector_size(16)));
        U4 frac = {uint32_t(pos), uint32_t(pos + step), uint32_t(pos + 2 * step), uint32_t(pos + 3 * step)};
        const uint32_t s4 = uint32_t(4 * step);
        const U4 inc = {s4, s4, s4, s4};
        const V4 unit = {1.0f / 16777216.0f, 1.0f / 16777216.0f, 1.0f / 16777216.0f, 1.0f / 16777216.0f};
        const V4 scale = {1.0f / 32768.0f, 1.0f / 32768.0f, 1.0f / 32768.0f, 1.0f / 32768.0f};
        uint32_t j = 0;
        for (; j + 4 <= k; j += 4) {
          // A frame and its successor in one 32-bit load each (little-endian:
          // the frame in the low half).
          I4 w;
          uint64_t p = pos;
          for (int e = 0; e < 4; ++e, p += step) {
            int32_t pair;
            std::memcpy(&pair, data + size_t(p >> 32) * 2, 4);
            w[e] = pair;
          }
          const I4 a = (w << 16) >> 16, b = w >> 16;
          const V4 fa = __builtin_convertvector(a, V4), fb = __builtin_convertvector(b, V4);
          const V4 t = __builtin_convertvector((I4)(frac >> 8), V4) * unit;
          const V4 o = (fa + (fb - fa) * t) * scale;
          std::memcpy(out + size_t(i) + j, &o, sizeof o);
          pos += 4 * step;
          frac += inc;
        }
        for (; j < k; ++j, pos += step) {
          const uint32_t at = uint32_t(pos >> 32);
          const float t = float(uint32_t(pos) >> 8) * (1.0f / 16777216.0f);
          int16_t a, b;
          std::memcpy(&a, data + size_t(at) * 2, 2);
          std::memcpy(&b, data + size_t(at) * 2 + 2, 2);
          const float fa = float(a);
          o[j] = (fa + (float(b) - fa) * t) * (1.0f / 32768.0f);
        }
      } else if (format.bits_per_sample == 16) {
        for (uint32_t j = 0; j < k; ++j, pos += step) {
          const uint8_t* p = data + size_t(pos >> 32) * frame_bytes;
          const float t = float(uint32_t(pos) >> 8) * (1.0f / 16777216.0f);
          for (uint32_t c = 0; c < C; ++c) {
            int16_t a, b;
            std::memcpy(&a, p + c * 2, 2);
            std::memcpy(&b, p + frame_bytes + c * 2, 2);
            const float fa = float(a);
            o[j * C + c] = (fa + (float(b) - fa) * t) * (1.0f / 32768.0f);
          }
        }
      } else {
        for (uint32_t j = 0; j < k; ++j, pos += step) {
          const uint8_t* p = data + size_t(pos >> 32) * frame_bytes;
          const float t = float(uint32_t(pos) >> 8) * (1.0f / 16777216.0f);
          for (uint32_t c = 0; c < C; ++c) {
            const float fa = float(p[c]) - 128.0f;
            const float fb = float(p[frame_bytes + c]) - 128.0f;
            o[j * C + c] = (fa + (fb - fa) * t) * (1.0f / 128.0f);
          }
        }
      }
      position = pos;
      played += k;
      i += k;
      f = uint32_t(position >> 32);
    }
    if (i >= n || f != last) continue;
    // The join: the successor is the loop start, the next buffer's first
    // frame, or the frame itself at the end of the data.
    const QUEUED* next = nullptr;
    uint32_t next_frame = 0;
    if (q.loops_left) {
      next = &q;
      next_frame = q.b.loop_begin;
    } else if (count > 1) {
      next = &queue[(head + 1) % XAUDIO2_MAX_QUEUED_BUFFERS];
    }
    const float t = float(uint32_t(position) >> 8) * (1.0f / 16777216.0f);
    for (uint32_t c = 0; c < C; ++c) {
      const float a = Sample(q, f, c);
      const float b = next ? Sample(*next, next_frame, c) : a;
      out[i * C + c] = a + (b - a) * t;
    }
    position += step;
    ++played;
    ++i;
  }
  if (i < n) std::fill(out + i * C, out + n * C, 0.0f);
}

int SUBMIX::SetOutputMatrix(IXAudio2Voice* d, uint32_t S, uint32_t D, const float* m, uint32_t) {
  std::lock_guard<std::recursive_mutex> g(engine->lock);
  return SetMatrix(d, S, D, m);
}

int SUBMIX::SetFilterParameters(const XAUDIO2_FILTER_PARAMETERS* p, uint32_t) {
  std::lock_guard<std::recursive_mutex> g(engine->lock);
  if (!filter.on || !p) return 0;
  filter.p = *p;
  return 1;
}

int SUBMIX::SetEffectParameters(uint32_t effect, const void* parameters, uint32_t size, uint32_t) {
  std::lock_guard<std::recursive_mutex> g(engine->lock);
  if (effect >= effects.size() || !effects[effect].effect) return 0;
  return effects[effect].effect->SetParameters(parameters, size);
}

void SUBMIX::DestroyVoice() {
  ENGINE* e = engine;
  std::lock_guard<std::recursive_mutex> g(e->lock);
  for (XAUDIO2_EFFECT_DESCRIPTOR& d : effects)
    if (d.effect) d.effect->Release();
  e->Forget(this);
  delete this;
}

void MASTER::DestroyVoice() {
  ENGINE* e = engine;
  // Closing the device waits for a running callback, which takes the lock,
  // so it is closed outside it.
  SDL_AudioDeviceID d = 0;
  {
    std::lock_guard<std::recursive_mutex> g(e->lock);
    d = e->device;
    e->device = 0;
  }
  if (d) {
    SDL_CloseAudioDevice(d);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::lock_guard<std::recursive_mutex> g(e->lock);
  e->Forget(this);
  e->master = nullptr;
  e->device_channels = 0;
  delete this;
}

// ---- engine ---------------------------------------------------------------

VOICE_BASE* ENGINE::Find(IXAudio2Voice* v) {
  if (!v) return nullptr;
  if (v == master) return master;
  for (SUBMIX* s : submixes)
    if (s == v) return s;
  return nullptr;
}

void ENGINE::Forget(IXAudio2Voice* v) {
  sources.erase(std::remove(sources.begin(), sources.end(), v), sources.end());
  submixes.erase(std::remove(submixes.begin(), submixes.end(), v), submixes.end());
  auto drop = [v](VOICE_BASE* b) {
    b->sends.erase(std::remove_if(b->sends.begin(), b->sends.end(), [v](const SEND& s) { return s.voice == v; }),
                   b->sends.end());
  };
  for (SOURCE* s : sources) drop(s);
  for (SUBMIX* s : submixes) drop(s);
}

int ENGINE::CreateSourceVoice(IXAudio2SourceVoice** voice, const PLATFORM_WAVE_FORMAT* format, uint32_t flags,
                              float max_ratio, IXAudio2VoiceCallback* callback, const XAUDIO2_VOICE_SENDS* sends,
                              const XAUDIO2_EFFECT_CHAIN*) {
  std::lock_guard<std::recursive_mutex> g(lock);
  if (!voice || !format) return 0;
  *voice = nullptr;
  if (format->format_tag == PLATFORM_WAVE_FORMAT_WMAUDIO2 || format->format_tag == PLATFORM_WAVE_FORMAT_XMA2)
    return factory ? factory(voice, format, flags, callback, sends) : 0;
  if (format->format_tag != PLATFORM_WAVE_FORMAT_PCM || (format->bits_per_sample != 8 && format->bits_per_sample != 16) ||
      format->channels == 0 || format->channels > PLATFORM_AUDIO_MAX_CHANNELS || format->samples_per_sec == 0 ||
      !master)
    return 0;
  SOURCE* s = new SOURCE;
  s->engine = this;
  s->format = *format;
  s->in_channels = s->out_channels = format->channels;
  s->frame_bytes = format->channels * format->bits_per_sample / 8;
  s->max_ratio = max_ratio > 0.0f ? std::min(max_ratio, 2.0f) : 2.0f;
  s->callback = callback;
  s->filter.on = (flags & XAUDIO2_VOICE_USEFILTER) ? 1 : 0;
  s->InitSends(sends, master);
  sources.push_back(s);
  *voice = s;
  return 1;
}

int ENGINE::CreateSubmixVoice(IXAudio2SubmixVoice** voice, uint32_t channels, uint32_t, uint32_t flags,
                              uint32_t stage, const XAUDIO2_VOICE_SENDS* sends, const XAUDIO2_EFFECT_CHAIN* effects) {
  std::lock_guard<std::recursive_mutex> g(lock);
  if (!voice) return 0;
  *voice = nullptr;
  if (!master || channels == 0 || channels > PLATFORM_AUDIO_MAX_CHANNELS) return 0;
  SUBMIX* s = new SUBMIX;
  s->engine = this;
  s->stage = stage;
  s->in_channels = channels;
  s->out_channels = channels;
  if (effects) {
    for (uint32_t i = 0; i < effects->effect_count; ++i) {
      XAUDIO2_EFFECT_DESCRIPTOR d = effects->descriptors[i];
      if (d.effect) d.effect->AddRef();
      s->effects.push_back(d);
      if (d.output_channels) s->out_channels = std::min(d.output_channels, PLATFORM_AUDIO_MAX_CHANNELS);
    }
  }
  s->filter.on = (flags & XAUDIO2_VOICE_USEFILTER) ? 1 : 0;
  s->input.assign(size_t(kBlock) * std::max(s->in_channels, s->out_channels), 0.0f);
  s->InitSends(sends, master);
  auto at = std::upper_bound(submixes.begin(), submixes.end(), stage,
                             [](uint32_t st, const SUBMIX* x) { return st < x->stage; });
  submixes.insert(at, s);
  *voice = s;
  return 1;
}

void DeviceCallback(void* user, Uint8* stream, int len) {
  ENGINE* e = static_cast<ENGINE*>(user);
  const uint32_t frames = uint32_t(len) / (sizeof(float) * e->device_channels);
  e->Mix(reinterpret_cast<float*>(stream), frames);
}

uint32_t PreferredChannels() {
  SDL_AudioSpec device_format;
  char* name = nullptr;
  if (SDL_GetDefaultAudioInfo(&name, &device_format, 0) == 0) {
    SDL_free(name);
    if (device_format.channels >= 1) return device_format.channels;
  }
  return 2;
}

int ENGINE::CreateMasteringVoice(IXAudio2MasteringVoice** voice, uint32_t channels, uint32_t a, uint32_t b,
                                 uint32_t c, const XAUDIO2_EFFECT_CHAIN* chain) {
  SDL_AudioDeviceID started = 0;
  int made = 0;
  {
    std::lock_guard<std::recursive_mutex> g(lock);
    made = OpenMaster(voice, channels, a, b, c, chain);
    started = made ? device : 0;
  }
  // Starting the device takes SDL's device lock, which a running callback
  // holds while it waits for ours: started outside it.
  if (started) SDL_PauseAudioDevice(started, 0);
  return made;
}

int ENGINE::OpenMaster(IXAudio2MasteringVoice** voice, uint32_t channels, uint32_t, uint32_t, uint32_t,
                       const XAUDIO2_EFFECT_CHAIN*) {
  if (!voice) return 0;
  *voice = nullptr;
  if (master || mode == PLATFORM_AUDIO_MODE_NONE) return 0;
  if (channels != 0 && channels != PLATFORM_AUDIO_MIX_CHANNELS) return 0;
  uint32_t out = pull_channels;
  if (mode == PLATFORM_AUDIO_MODE_DEVICE) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{}, have{};
    want.freq = int(PLATFORM_AUDIO_MIX_RATE);
    want.format = AUDIO_F32SYS;
    want.channels = uint8_t(std::min<uint32_t>(PreferredChannels(), PLATFORM_AUDIO_MAX_CHANNELS));
    want.samples = 1024;
    want.callback = &DeviceCallback;
    want.userdata = this;
    SDL_AudioDeviceID d = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (d == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return 0;
    }
    device = d;
    out = have.channels;
  }
  MASTER* m = new MASTER;
  m->engine = this;
  m->in_channels = m->out_channels = PLATFORM_AUDIO_MIX_CHANNELS;
  m->input.assign(size_t(kBlock) * PLATFORM_AUDIO_MIX_CHANNELS, 0.0f);
  master = m;
  device_channels = out;
  *voice = m;
  return 1;
}

void ENGINE::StopEngine() {
  SDL_AudioDeviceID d = 0;
  {
    std::lock_guard<std::recursive_mutex> g(lock);
    d = device;
  }
  if (d) SDL_PauseAudioDevice(d, 1);
}

void ENGINE::Release() {
  if (master) master->DestroyVoice();
  {
    std::lock_guard<std::recursive_mutex> g(lock);
    while (!sources.empty()) sources.back()->DestroyVoice();
    while (!submixes.empty()) submixes.back()->DestroyVoice();
  }
  delete this;
}

// Folds the six mix channels to the device's layout.
// The mix is planar: channel k of frame i at k * kBlock + i.
void Fold(const float* planes, float* out, uint32_t n, uint32_t channels) {
  for (uint32_t i = 0; i < n; ++i) {
    float m[6];
    for (uint32_t k = 0; k < 6; ++k) m[k] = planes[k * kBlock + i];
    const float fl = m[0], fr = m[1], c = m[2], rl = m[4], rr = m[5];
    float* o = out + size_t(i) * channels;
    switch (channels) {
      case 1: o[0] = 0.5f * (fl + fr + 2.0f * kFoldGain * c + kFoldGain * (rl + rr)); break;
      case 2:
      case 3:
        o[0] = fl + kFoldGain * c + kFoldGain * rl;
        o[1] = fr + kFoldGain * c + kFoldGain * rr;
        if (channels == 3) o[2] = m[3];
        break;
      case 4:
      case 5:
        o[0] = fl + kFoldGain * c;
        o[1] = fr + kFoldGain * c;
        if (channels == 4) {
          o[2] = rl;
          o[3] = rr;
        } else {
          o[2] = m[3];
          o[3] = rl;
          o[4] = rr;
        }
        break;
      default:
        for (uint32_t k = 0; k < 6; ++k) o[k] = m[k];
        for (uint32_t k = 6; k < channels; ++k) o[k] = 0.0f;
        break;
    }
  }
}

void ENGINE::Mix(float* out, uint32_t frames) {
  std::lock_guard<std::recursive_mutex> g(lock);
  if (!master) {
    std::fill(out, out + size_t(frames) * std::max(device_channels, 1u), 0.0f);
    return;
  }
  // Room for every voice's block: all are rendered, then filtered
  // together, then sent.
  size_t room = size_t(kBlock) * PLATFORM_AUDIO_MAX_CHANNELS;  // at least a submix block
  for (SOURCE* s : sources) room += size_t(kBlock) * s->in_channels;
  if (scratch.size() < room) scratch.resize(room);
  while (frames) {
    const uint32_t n = std::min(frames, kBlock);
    std::fill(master->input.begin(), master->input.end(), 0.0f);
    for (SUBMIX* s : submixes) std::fill(s->input.begin(), s->input.end(), 0.0f);
    rendered.clear();
    lanes.clear();
    size_t at = 0;
    // Index loop: a buffer-end callback may start other voices.
    for (size_t k = 0; k < sources.size(); ++k) {
      SOURCE* s = sources[k];
      if (!s->started || !s->count) continue;
      if (at + size_t(n) * s->in_channels > scratch.size()) break;  // made by a callback: from the next block
      float* x = scratch.data() + at;
      s->Render(x, n);
      rendered.push_back({s, at});
      if (s->filter.on)
        for (uint32_t c = 0; c < s->in_channels; ++c) lanes.push_back({x + c, s->in_channels, &s->filter, c});
      at += size_t(n) * s->in_channels;
    }
    RunLanes(lanes.data(), lanes.size(), n);
    mono.clear();
    for (const auto& r : rendered) {
      SOURCE* s = r.first;
      const float* x = scratch.data() + r.second;
      const IXAudio2Voice* batched = nullptr;
      if (s->out_channels == 1)
        for (const SEND& sd : s->sends)
          if (sd.voice == master) {
            MONO_SEND m{x, {}};
            for (uint32_t d = 0; d < PLATFORM_AUDIO_MIX_CHANNELS; ++d)
              m.gain[d] = V4{sd.matrix[d], sd.matrix[d], sd.matrix[d], sd.matrix[d]};
            mono.push_back(m);
            batched = master;
            break;
          }
      s->Send(x, n, batched);
    }
    MixMono(master->input.data(), mono.data(), mono.size(), n);
    for (size_t k = 0; k < submixes.size(); ++k) {
      SUBMIX* s = submixes[k];
      // Effects and sends take interleaved frames.
      const uint32_t C = s->in_channels;
      float* x = scratch.data();
      for (uint32_t c = 0; c < C; ++c)
        for (uint32_t i = 0; i < n; ++i) x[size_t(i) * C + c] = s->input[size_t(c) * kBlock + i];
      if (s->filter.on) s->filter.Run(x, C, n);
      for (XAUDIO2_EFFECT_DESCRIPTOR& d : s->effects)
        if (d.effect && d.initial_state) d.effect->Process(x, C, n);
      s->Send(x, n);
    }
    Fold(master->input.data(), out, n, device_channels);
    out += size_t(n) * device_channels;
    frames -= n;
  }
}

}  // namespace audio_device_local

IXAudio2* PlatformAudio_CreateEngine() {
  auto* e = new audio_device_local::ENGINE;
  e->mode = audio_device_local::mode;
  return e;
}

void PlatformAudio_SetMode(PLATFORM_AUDIO_MODE mode, uint32_t channels) {
  audio_device_local::mode = mode;
  audio_device_local::pull_channels = channels ? std::min(channels, PLATFORM_AUDIO_MAX_CHANNELS) : 2;
}

int PlatformAudio_Render(IXAudio2* engine, float* out, uint32_t frames) {
  auto* e = static_cast<audio_device_local::ENGINE*>(engine);
  if (!e || !out || e->mode != PLATFORM_AUDIO_MODE_PULL || !e->master) return 0;
  e->Mix(out, frames);
  return 1;
}

uint32_t PlatformAudio_GetDeviceChannels(IXAudio2* engine) {
  auto* e = static_cast<audio_device_local::ENGINE*>(engine);
  if (!e) return 0;
  std::lock_guard<std::recursive_mutex> g(e->lock);
  return e->master ? e->device_channels : 0;
}

void PlatformAudio_SetVoiceFactory(PLATFORM_AUDIO_VOICE_FACTORY factory) { audio_device_local::factory = factory; }
int PlatformAudio_HasVoiceFactory() { return audio_device_local::factory ? 1 : 0; }

uint64_t PlatformAudio_GetSamplesPlayed(IXAudio2SourceVoice* voice) {
  auto* s = dynamic_cast<audio_device_local::SOURCE*>(voice);
  return s ? s->played : 0;
}

const PLATFORM_WAVE_FORMAT* PlatformAudio_GetVoiceFormat(IXAudio2SourceVoice* voice) {
  auto* s = dynamic_cast<audio_device_local::SOURCE*>(voice);
  return s ? &s->format : nullptr;
}
