#include <cmath>
#include <cstring>

#include "audio/voice/voice_engine.h"
#include "audio/voice/voice_local.h"

namespace voice_routing_local {
namespace VL = voice_local;

constexpr float kPi = 3.14159265358979f;

// Output channels.
constexpr int kFL = 0, kFR = 1, kC = 2, kLFE = 3, kRL = 4, kRR = 5;

void Put(float* m, uint32_t S, uint32_t D, int d, uint32_t s, float g) {
  if (uint32_t(d) < D && s < S) m[d * S + s] = g;
}

void PanMatrix(const AUDIO_VOICE& r, uint32_t S, uint32_t D, float* m) {
  const float Lw = 1.0f - std::fmax(r.pan, 0.0f);
  const float Rw = 1.0f + std::fmin(r.pan, 0.0f);
  const float F = (1.0f + r.balance) * 0.5f;
  const float B = (1.0f - r.balance) * 0.5f;
  switch (S) {
    case 1:
      Put(m, S, D, kFL, 0, Lw * F);
      Put(m, S, D, kFR, 0, Rw * F);
      Put(m, S, D, kRL, 0, Lw * B);
      Put(m, S, D, kRR, 0, Rw * B);
      break;
    case 2:
    case 3:
      Put(m, S, D, kFL, 0, Lw * F);
      Put(m, S, D, kRL, 0, Lw * B);
      Put(m, S, D, kFR, 1, Rw * F);
      Put(m, S, D, kRR, 1, Rw * B);
      if (S == 3) Put(m, S, D, kC, 2, F);
      break;
    case 4:
      Put(m, S, D, kFL, 0, Lw * F);
      Put(m, S, D, kFR, 1, Rw * F);
      Put(m, S, D, kRL, 2, Lw * B);
      Put(m, S, D, kRR, 3, Rw * B);
      break;
    default:
      Put(m, S, D, kFL, 0, Lw * F);
      Put(m, S, D, kFR, 1, Rw * F);
      Put(m, S, D, kC, 2, F);
      Put(m, S, D, kRL, 3, Lw * B);
      Put(m, S, D, kRR, 4, Rw * B);
      if (S != 5) Put(m, S, D, kLFE, 5, 1.0f);
      break;
  }
}

void Matrix3D(const AUDIO_VOICE& r, uint32_t S, uint32_t D, float* m) {
  VL::GLOBALS& g = VL::G();
  X3DAUDIO_LISTENER listener{};
  listener.front = {g.listener_front[0], g.listener_front[1], g.listener_front[2]};
  listener.top = {0.0f, -1.0f, 0.0f};
  listener.position = {g.listener_position[0], g.listener_position[1], g.listener_position[2]};
  listener.velocity = {g.listener_velocity[0], g.listener_velocity[1], g.listener_velocity[2]};
  const float knee = r.max_distance > 0.0f ? r.min_distance / r.max_distance : 0.0f;
  const X3DAUDIO_DISTANCE_CURVE_POINT points[3] = {{0.0f, 1.0f}, {knee, 1.0f}, {1.0f, 0.0f}};
  const X3DAUDIO_DISTANCE_CURVE curve{points, 3};
  float azimuths[8] = {};
  X3DAUDIO_EMITTER e{};
  e.front = {0.0f, 0.0f, 1.0f};
  e.top = {0.0f, 1.0f, 0.0f};
  e.position = {r.position[0], r.position[1], r.position[2]};
  e.velocity = {r.velocity[0], r.velocity[1], r.velocity[2]};
  e.channel_count = S;
  e.channel_azimuths = azimuths;
  e.volume_curve = &curve;
  e.curve_distance_scaler = r.max_distance;
  e.doppler_scaler = 1.0f;
  X3DAUDIO_DSP_SETTINGS dsp{m, S, D};
  X3DAudioCalculate(&g.x3d, &listener, &e, X3DAUDIO_CALCULATE_MATRIX | X3DAUDIO_CALCULATE_DOPPLER, &dsp);
}

void Apply(IXAudio2SourceVoice* s, IXAudio2Voice* destination, uint32_t S, uint32_t D, const float* m) {
  if (VL::IsRealVoice(s)) s->SetOutputMatrix(destination, S, D, m, 0);
}

}  // namespace voice_routing_local

namespace VRL = voice_routing_local;
namespace VL = voice_local;

void Audio_SetListenerPosition(const float* vector) {
  if (vector) std::memcpy(VL::G().listener_position, vector, 16);
}
void Audio_SetListenerFront(const float* vector) {
  if (vector) std::memcpy(VL::G().listener_front, vector, 16);
}
void Audio_SetListenerVelocity(const float* vector) {
  if (vector) std::memcpy(VL::G().listener_velocity, vector, 16);
}

XAUDIO2_FILTER_PARAMETERS Audio_FilterParameters(int32_t type, float cutoff, float resonance, float rate) {
  XAUDIO2_FILTER_PARAMETERS p{};
  p.type = (type >= 0 && type <= 3) ? type : 0;
  if (rate > 0.0f) {
    const float f = std::fmin(cutoff, rate / 6.0f);
    float a = VRL::kPi * f / rate;
    // To the nearest step of a 16-bit binary angle.
    const float step = 2.0f * VRL::kPi / 65536.0f;
    a = std::round(a / step) * step;
    p.frequency = 2.0f * std::sin(a);
  }
  p.one_over_q = std::fmin(std::fabs(resonance) * 0.05f, 1.5f);
  return p;
}

int Audio_IsVoiceRoutingChanged(const AUDIO_VOICE* voice) {
  const AUDIO_VOICE& v = *voice;
  const AUDIO_VOICE_ROUTING& c = v.routing;
  VL::GLOBALS& g = VL::G();
  if (c.source_voice != v.source_voice || c.volume != v.volume || c.master_volume != g.master_volume ||
      c.mode != v.positioning)
    return 1;
  for (int32_t j = 0; j < g.bus_count; ++j)
    if (c.send_enabled[j] != v.send_enabled[j] || c.send_scaled[j] != v.send_scaled[j] ||
        c.send_level[j] != v.send_level[j])
      return 1;
  if (v.positioning == AUDIO_POSITION_PAN) return c.pan != v.pan || c.balance != v.balance;
  if (v.positioning == AUDIO_POSITION_3D)
    return c.min_distance != v.min_distance || c.max_distance != v.max_distance ||
           std::memcmp(c.position, v.position, sizeof c.position) != 0 ||
           std::memcmp(c.velocity, v.velocity, sizeof c.velocity) != 0;
  for (int d = 0; d < 6; ++d)
    for (int s = 0; s < 6; ++s)
      if (c.matrix[d][s] != v.matrix[d][s]) return 1;
  return 0;
}

void Audio_StoreVoiceRouting(AUDIO_VOICE* voice) {
  AUDIO_VOICE& v = *voice;
  AUDIO_VOICE_ROUTING& c = v.routing;
  c.source_voice = v.source_voice;
  c.volume = v.volume;
  c.master_volume = VL::G().master_volume;
  c.mode = v.positioning;
  std::memcpy(c.send_enabled, v.send_enabled, sizeof c.send_enabled);
  std::memcpy(c.send_scaled, v.send_scaled, sizeof c.send_scaled);
  std::memcpy(c.send_level, v.send_level, sizeof c.send_level);
  c.pan = v.pan;
  c.balance = v.balance;
  c.min_distance = v.min_distance;
  c.max_distance = v.max_distance;
  std::memcpy(c.position, v.position, sizeof c.position);
  std::memcpy(c.velocity, v.velocity, sizeof c.velocity);
  for (int d = 0; d < 6; ++d)
    for (int s = 0; s < 6; ++s) c.matrix[d][s] = v.matrix[d][s];
}

void Audio_SetVoiceOutputMatrix(AUDIO_VOICE* record, uint32_t S, uint32_t D, float volume, IXAudio2Voice* destination) {
  if (!record || S == 0 || D == 0 || S > 8 || D > 8) return;
  float m[64] = {};
  if (record->positioning == AUDIO_POSITION_PAN) {
    VRL::PanMatrix(*record, S, D, m);
  } else if (record->positioning == AUDIO_POSITION_3D) {
    VRL::Matrix3D(*record, S, D, m);
  } else {
    for (uint32_t d = 0; d < D; ++d)
      for (uint32_t s = 0; s < S; ++s) m[d * S + s] = record->matrix[d][s];
  }
  for (uint32_t i = 0; i < S * D; ++i) m[i] *= volume;
  VRL::Apply(record->source_voice, destination, S, D, m);
  for (AUDIO_VOICE_BUFFER& b : record->ring) {
    if (b.voice != record->source_voice) VRL::Apply(b.voice, destination, S, D, m);
    if (b.next_voice != record->source_voice && b.next_voice != b.voice) VRL::Apply(b.next_voice, destination, S, D, m);
  }
}

void Audio_RouteVoice(AUDIO_VOICE* voice) {
  if (!voice || !Audio_IsVoiceRoutingChanged(voice)) return;
  Audio_StoreVoiceRouting(voice);
  VL::GLOBALS& g = VL::G();
  const uint32_t S = VL::SourceChannels(voice->kind);
  Audio_SetVoiceOutputMatrix(voice, S, 6, g.master_volume * voice->volume, g.master);
  for (int32_t j = 0; j < g.bus_count; ++j) {
    if (!voice->send_enabled[j]) continue;
    float level = voice->send_level[j] * g.master_volume;
    if (voice->send_scaled[j]) level *= voice->volume;
    Audio_SetVoiceOutputMatrix(voice, S, g.buses[j].input_channels, level, g.buses[j].voice);
  }
}

void Audio_ServiceSubmixBus(int32_t index) {
  VL::GLOBALS& g = VL::G();
  if (index < 0 || index >= AUDIO_SUBMIX_BUS_COUNT) return;
  AUDIO_SUBMIX_BUS& b = g.buses[index];
  if (!b.voice) return;
  const float level = g.bus_gains[index] * g.master_volume;
  for (int32_t j = 0; j < g.bus_count; ++j) {
    if (!b.send_flag[j] || !g.buses[j].voice) continue;
    const uint32_t S = b.output_channels, D = g.buses[j].input_channels;
    float m[64] = {};
    for (uint32_t k = 0; k < S && k < D; ++k) m[k * S + k] = b.send_level[j];
    b.voice->SetOutputMatrix(g.buses[j].voice, S, D, m, 0);
  }
  // The bus reaches the mastering voice through a voice-shaped record.
  static AUDIO_VOICE scratch;
  std::memset(&scratch, 0, sizeof scratch);
  scratch.positioning = b.positioning;
  scratch.pan = b.pan;
  scratch.balance = b.balance;
  scratch.min_distance = b.min_distance;
  scratch.max_distance = b.max_distance;
  std::memcpy(scratch.position, b.position, sizeof b.position);
  std::memcpy(scratch.velocity, b.velocity, sizeof b.velocity);
  for (int d = 0; d < 6; ++d)
    for (int s = 0; s < 6; ++s) scratch.matrix[d][s] = b.matrix[d][s];
  // A submix voice is not a source voice: its matrix is set directly.
  const uint32_t S = b.output_channels ? b.output_channels : 1;
  float m[64] = {};
  if (scratch.positioning == AUDIO_POSITION_PAN) {
    VRL::PanMatrix(scratch, S, 6, m);
  } else if (scratch.positioning == AUDIO_POSITION_3D) {
    VRL::Matrix3D(scratch, S, 6, m);
  } else {
    for (uint32_t d = 0; d < 6; ++d)
      for (uint32_t s = 0; s < S; ++s) m[d * S + s] = scratch.matrix[d][s];
  }
  for (uint32_t i = 0; i < S * 6; ++i) m[i] *= level;
  b.voice->SetOutputMatrix(g.master, S, 6, m, 0);
  if ((b.filter_cutoff != b.sent_cutoff || b.filter_resonance != b.sent_resonance || b.filter_type != b.sent_type) &&
      b.sent_cutoff > 0.0f) {
    b.sent_cutoff = b.filter_cutoff;
    b.sent_resonance = b.filter_resonance;
    b.sent_type = b.filter_type;
    const float cutoff = b.filter_cutoff < 8000.0f ? b.filter_cutoff : 8000.0f;
    XAUDIO2_FILTER_PARAMETERS p = Audio_FilterParameters(b.filter_type, cutoff, b.filter_resonance, 48000.0f);
    b.voice->SetFilterParameters(&p, 0);
  }
}
