/*
 * Small helpers for the audio code: random draws, tick conversion, trace calls that keep only
 * their last text, and the set-up of two reverb submix buses. The reverb set-up appends its buses
 * after those already counted.
 */
#include "audio/system/audio_core.h"

#include <cstdarg>
#include <cstdio>

#include "audio/voice/voice_engine.h"
#include "engine/math/random.h"
#include "engine/time/timer.h"

namespace audio_core_local {
// The reverb effect's defaults.
const PLATFORM_REVERB_PARAMETERS kReverbDefaults = {
    100.0f, 5, 5, 5, 6, 6, 27, 27, 8, 8, 8, 4, 8, 4, 5000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 100.0f, 100.0f,
};
// Static because each definition points at its descriptor, which must last as long as the
// definition is used.
XAUDIO2_EFFECT_DESCRIPTOR descriptors[2];
AUDIO_SUBMIX_BUS_DEF definitions[2];

// One text per thread; longer messages are cut to 255 characters.
thread_local char last_trace[256];

void Discard(const char* format, va_list args) {
  vsnprintf(last_trace, sizeof last_trace, format, args);
}
}  // namespace audio_core_local

// Both ends are included. From -2 to 3 the span is 6, so a word of 10 gives 10 % 6 = 4 and the
// result 2. The full integer range wraps the span to 0, and the word is then used whole to avoid
// dividing by zero.
int32_t Audio_RandomInt(int32_t a, int32_t b) {
  const uint32_t span = uint32_t(b) - uint32_t(a) + 1u;
  const uint32_t word = uint32_t(Util_GetRandomGenerator().Next());
  return int32_t(uint32_t(a) + (span ? word % span : word));
}

float Audio_RandomFloatInRange(float a, float b) {
  const float r = Util_RandomBitsToFloat(uint32_t(Util_GetRandomGenerator().Next()));
  return a + r * (b - a);
}

// The signed cast keeps a reversed pair small: t1 = 5 and t0 = 8 give -3 ticks, not a huge span.
float Audio_TickSpanToSeconds(uint64_t t1, uint64_t t0) {
  return float(int64_t(t1 - t0)) * Util_SecondsPerTick;
}

float Util_LengthSquared4(const float* v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]; }

void Audio_Trace(const char* format, ...) {
  va_list args;
  va_start(args, format);
  audio_core_local::Discard(format, args);
  va_end(args);
}
void Audio_Trace2(const char* format, ...) {
  va_list args;
  va_start(args, format);
  audio_core_local::Discard(format, args);
  va_end(args);
}
void Audio_Trace3(const char* format, ...) {
  va_list args;
  va_start(args, format);
  audio_core_local::Discard(format, args);
  va_end(args);
}

const char* Audio_GetLastTrace() { return audio_core_local::last_trace; }
int32_t Audio_IsSurroundOutput() { return 0; }

void Audio_DefineReverbBuses() {
  namespace L = audio_core_local;
  int32_t count = Audio_GetSubmixBusCount();
  for (uint32_t k = 0; k < 2; ++k) {
    PLATFORM_AUDIO_EFFECT* reverb = PlatformAudio_CreateReverb();
    // A failed reverb uses up no bus index, so the next one takes its place without a hole.
    if (!reverb) continue;
    // An effect left from an earlier run is released only once its replacement exists.
    if (L::descriptors[k].effect) L::descriptors[k].effect->Release();
    // The first reverb puts out one channel, the second two.
    L::descriptors[k] = {reverb, 1, k + 1};
    L::definitions[k] = {{1, &L::descriptors[k]}, &L::kReverbDefaults, sizeof L::kReverbDefaults, k + 1, k + 1};
    Audio_SetSubmixBusCount(count + 1);
    Audio_SetSubmixBusDef(count, &L::definitions[k]);
    ++count;
  }
  Audio_SetSubmixBusCount(count);
}
