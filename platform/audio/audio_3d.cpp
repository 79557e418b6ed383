#include "platform/audio/audio_3d.h"

#include <cmath>

namespace audio_3d_local {
// Speakers in azimuth order with their output channel.
struct SPEAKER {
  float azimuth;  // radians, clockwise from the front
  uint32_t channel;
};
constexpr float kPi = 3.14159265358979f;
constexpr SPEAKER kRing[] = {
    {-110.0f * kPi / 180.0f, 4}, {-30.0f * kPi / 180.0f, 0}, {0.0f, 2},
    {30.0f * kPi / 180.0f, 1},   {110.0f * kPi / 180.0f, 5},
};
constexpr int kRingCount = sizeof(kRing) / sizeof(kRing[0]);

X3DAUDIO_VECTOR Sub(X3DAUDIO_VECTOR a, X3DAUDIO_VECTOR b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(X3DAUDIO_VECTOR a, X3DAUDIO_VECTOR b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
X3DAUDIO_VECTOR Cross(X3DAUDIO_VECTOR a, X3DAUDIO_VECTOR b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float CurveValue(const X3DAUDIO_DISTANCE_CURVE* curve, float d) {
  if (!curve || curve->point_count == 0) return d <= 1.0f ? 1.0f : 1.0f / d;
  const X3DAUDIO_DISTANCE_CURVE_POINT* p = curve->points;
  if (d <= p[0].distance) return p[0].dsp_setting;
  for (uint32_t i = 1; i < curve->point_count; ++i) {
    if (d <= p[i].distance) {
      float span = p[i].distance - p[i - 1].distance;
      if (span <= 0.0f) return p[i].dsp_setting;
      float t = (d - p[i - 1].distance) / span;
      return p[i - 1].dsp_setting + (p[i].dsp_setting - p[i - 1].dsp_setting) * t;
    }
  }
  return p[curve->point_count - 1].dsp_setting;
}

// Gains of the six outputs for a direction, equal power between neighbours.
void Pan(float azimuth, float* gains) {
  for (int i = 0; i < 6; ++i) gains[i] = 0.0f;
  // Behind the listener the pair is rear right to rear left across 180.
  for (int i = 0; i + 1 < kRingCount; ++i) {
    if (azimuth >= kRing[i].azimuth && azimuth <= kRing[i + 1].azimuth) {
      float t = (azimuth - kRing[i].azimuth) / (kRing[i + 1].azimuth - kRing[i].azimuth);
      gains[kRing[i].channel] = std::cos(t * kPi * 0.5f);
      gains[kRing[i + 1].channel] = std::sin(t * kPi * 0.5f);
      return;
    }
  }
  float a = azimuth < 0.0f ? azimuth + 2.0f * kPi : azimuth;
  float from = kRing[kRingCount - 1].azimuth, to = kRing[0].azimuth + 2.0f * kPi;
  float t = (a - from) / (to - from);
  gains[kRing[kRingCount - 1].channel] = std::cos(t * kPi * 0.5f);
  gains[kRing[0].channel] = std::sin(t * kPi * 0.5f);
}
}  // namespace audio_3d_local

void X3DAudioInitialize(uint32_t speaker_mask, float speed_of_sound, X3DAUDIO_HANDLE* handle) {
  if (!handle) return;
  handle->speaker_mask = speaker_mask;
  handle->speed_of_sound = speed_of_sound;
}

void X3DAudioCalculate(const X3DAUDIO_HANDLE*, const X3DAUDIO_LISTENER* listener, const X3DAUDIO_EMITTER* emitter,
                       uint32_t flags, X3DAUDIO_DSP_SETTINGS* settings) {
  namespace L = audio_3d_local;
  if (!listener || !emitter || !settings || !settings->matrix || !(flags & X3DAUDIO_CALCULATE_MATRIX)) return;
  const uint32_t S = settings->source_channel_count, D = settings->destination_channel_count;
  X3DAUDIO_VECTOR to = L::Sub(emitter->position, listener->position);
  float distance = std::sqrt(L::Dot(to, to));
  float scaler = emitter->curve_distance_scaler > 0.0f ? emitter->curve_distance_scaler : 1.0f;
  float level = L::CurveValue(emitter->volume_curve, distance / scaler);
  // Left-handed: right = top x front.
  X3DAUDIO_VECTOR right = L::Cross(listener->top, listener->front);
  float azimuth = distance > 0.0f ? std::atan2(L::Dot(to, right), L::Dot(to, listener->front)) : 0.0f;
  float gains[6];
  L::Pan(azimuth, gains);
  for (uint32_t i = 0; i < S * D; ++i) settings->matrix[i] = 0.0f;
  for (uint32_t s = 0; s < S; ++s) {
    if (D >= 6) {
      for (uint32_t d = 0; d < 6; ++d) settings->matrix[d * S + s] = gains[d] * level;
    } else if (D >= 2) {
      const float c = gains[2] * 0.70710678f;
      settings->matrix[0 * S + s] = std::sqrt(gains[0] * gains[0] + gains[4] * gains[4]) * level + c * level;
      settings->matrix[1 * S + s] = std::sqrt(gains[1] * gains[1] + gains[5] * gains[5]) * level + c * level;
    } else if (D == 1) {
      settings->matrix[s] = level;
    }
  }
}
