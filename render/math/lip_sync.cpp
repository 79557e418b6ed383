/*
 * Turns queued phoneme sequences into smoothly moving face channels. Advance splits elapsed time
 * into steps of a sixtieth of a second; in each, Evaluate finds the phoneme at the clock and
 * writes its pose to the target, then SmoothAll pulls the smoothed channels towards it. The
 * templates serve both record types through small overloads for channel count and target. Clock,
 * queue and cursor are shared by these steps, and a record must be initialised before use.
 */
#include "render/math/lip_sync.h"

#include <emmintrin.h>

#include <cstring>

#include "engine/time/timer.h"

namespace lip_sync_local {

// Binary search for the first key not below code, so keys must be sorted by ascending code. A
// missing code, an empty list or a null array gives null.
const float* FindPose(const GFX_LIPSYNC_KEY* keys, uint32_t count, const float* poses, uint32_t pose_size,
                      uint32_t code) {
  if (!keys || !poses) return nullptr;
  uint32_t lo = 0, hi = count;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (keys[mid].code < code)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo == count || keys[lo].code != code) return nullptr;
  return poses + static_cast<uint64_t>(keys[lo].pose) * pose_size;
}

inline uint32_t Channels(const GFX_LIPSYNC*) { return GFX_LIPSYNC_POSE_CHANNELS; }
inline uint32_t Channels(const GFX_LIPSYNC_EXT* r) { return r->channel_count; }
inline float* Target(GFX_LIPSYNC* r) { return r->target; }
inline float* Target(GFX_LIPSYNC_EXT* r) { return r->target; }

bool LipClosure(uint32_t code) {
  return code == 'b' || code == 'd' || code == 'f' || code == 'm' || code == 'p' || code == 'v';
}

template <typename R>
int Queue(R* r, const GFX_PHONEME_SEQUENCE* s, uint32_t size) {
  // The size is tested before count is read, and dividing instead of multiplying keeps a huge
  // count from overflowing.
  if (!s || size < sizeof(*s) || s->count > (size - sizeof(*s)) / sizeof(GFX_PHONEME)) return 0;
  if (r->queued == GFX_LIPSYNC_QUEUE) return 0;
  if (r->queued == 0) r->clock = 0;
  // Only the pointer is kept, so the sequence must stay alive until it is dropped or cleared.
  r->queue[r->queued++] = s;
  return 1;
}

template <typename R>
void Evaluate(R* r, uint64_t frequency) {
  const uint64_t per_ms = frequency / 1000;
  if (per_ms == 0) return;
  const uint32_t n = Channels(r);
  float* target = Target(r);
  uint64_t c = r->clock / per_ms;
  // c is in milliseconds. With a duration of 500 and c at 520, the front sequence is dropped and
  // the next is read at 20, keeping the overshoot.
  while (r->queued && r->queue[0]->duration < c) {
    c -= r->queue[0]->duration;
    r->clock -= uint64_t{r->queue[0]->duration} * frequency / 1000;
    std::memmove(&r->queue[0], &r->queue[1], (r->queued - 1) * sizeof(r->queue[0]));
    r->queue[--r->queued] = nullptr;
    // The cursor indexes the front sequence, which has just changed.
    r->cursor = 0;
  }
  if (!r->queued) {
    // Without a silence pose the face holds its last target.
    if (const float* silence = Gfx_LipSyncFindPose(r, GFX_LIPSYNC_SILENCE)) std::memcpy(target, silence, n * 4);
    return;
  }
  const GFX_PHONEME_SEQUENCE* s = r->queue[0];
  if (s->count == 0) return;
  const GFX_PHONEME* e = Gfx_PhonemeEntries(s);
  uint32_t i = r->cursor < s->count ? r->cursor : 0;
  while (i + 1 < s->count && uint64_t{e[i].start} + e[i].duration < c) ++i;
  r->cursor = i;
  // Looks into the following sequence too, so the lean below works across the seam.
  const GFX_PHONEME* next = i + 1 < s->count ? &e[i + 1]
                            : r->queued > 1 && r->queue[1]->count ? Gfx_PhonemeEntries(r->queue[1])
                                                                  : nullptr;
  const float* pose = Gfx_LipSyncFindPose(r, e[i].code);
  if (!pose) return;
  const float now = static_cast<float>(c);
  const float start = static_cast<float>(e[i].start), duration = static_cast<float>(e[i].duration);
  // Start 100, duration 80 and now 140 give 0.5; a zero duration counts as finished instead of
  // dividing by zero.
  float m = duration > 0.0f ? (now - start) / duration : 1.0f;
  const float* blend = e[i].blend_to ? Gfx_LipSyncFindPose(r, e[i].blend_to) : nullptr;
  if (blend)
    Gfx_LerpChannels(pose, blend, n, target, m);
  else
    std::memcpy(target, pose, n * 4);
  r->speed = r->base_speed;
  // Signed, since c can lie past the end of the last phoneme.
  const int64_t left = static_cast<int64_t>(e[i].start) + e[i].duration - static_cast<int64_t>(c);
  const float* lean = next && left < 200 ? Gfx_LipSyncFindPose(r, next->code) : nullptr;
  if (!lean) return;
  // Longer phonemes lean over their last 200 ms only: start 0, duration 500 and now 400 give 0.5,
  // squared below to 0.25. Shorter ones keep the fraction above.
  if (e[i].duration > 200) m = (now - start - duration + 200.0f) * 0.005f;
  // Moves the speed about two thirds of the way to 1: a base of 0.4 gives about 0.8.
  if (LipClosure(next->code)) r->speed = (r->base_speed + 2.0f) * 0.3333f;
  Gfx_LerpChannels(target, lean, n, target, m * m);
}

void SmoothAll(GFX_LIPSYNC* r) {
  Gfx_SmoothChannels(r->target, r->smoothed, r->velocity, GFX_LIPSYNC_POSE_CHANNELS, r->speed);
  Gfx_SmoothChannels(r->free_target, r->smoothed_free, r->free_velocity, GFX_LIPSYNC_FREE_CHANNELS, r->speed);
}
void SmoothAll(GFX_LIPSYNC_EXT* r) {
  Gfx_SmoothChannels(r->target, r->smoothed, r->velocity, r->channel_count, r->speed);
}

template <typename R>
void Advance(R* r, uint64_t elapsed) {
  if (Util_TimerFrequency == 0) Util_ReadTimer();  // the first read sets the timer up
  const uint64_t frequency = Util_TimerFrequency;
  const uint64_t tick = frequency / 60;
  if (tick == 0) return;
  // Counts the tick boundaries crossed: tick 100, clock 250 and elapsed 180 give 4 - 2 = 2 steps.
  const uint64_t k = (r->clock + elapsed) / tick - r->clock / tick;
  for (uint64_t i = 0; i < k; ++i) {
    Evaluate(r, frequency);
    SmoothAll(r);
    r->clock += tick;
    elapsed -= tick;
  }
  // elapsed may have wrapped below zero, as 180 - 200 does; being unsigned, the sum wraps back,
  // and that clock ends at 430.
  r->clock += elapsed;
}

// One channel of the smoother; the vector form below does the same
// operations in the same order.
inline void SmoothOne(float t, float* c, float* v, float e, float e2, float e3) {
  // A step along the cubic from the current value and velocity to the target at rest. All three
  // terms are taken before *c and *v change.
  const float d = t - *c, w = 3.0f * d - 2.0f * *v, a = *v - 2.0f * d;
  *c = *c + (e * *v + e2 * w + e3 * a);
  *v = *v + (2.0f * e * w + 3.0f * e2 * a);
}

}  // namespace lip_sync_local

using namespace lip_sync_local;

// Overwrites the whole record, so keys and poses must be set afterwards.
void Gfx_LipSyncInit(GFX_LIPSYNC* r) {
  *r = GFX_LIPSYNC{};
  r->base_speed = GFX_LIPSYNC_BASE_SPEED;
}

// The three buffers stay the caller's: each must hold channel_bytes / 4 floats and outlive the
// record's use.
void Gfx_LipSyncExtInit(GFX_LIPSYNC_EXT* r, uint32_t channel_bytes, float* smoothed, float* velocity, float* target) {
  *r = GFX_LIPSYNC_EXT{};
  r->channel_count = channel_bytes / 4;
  r->smoothed = smoothed;
  r->velocity = velocity;
  r->target = target;
  for (uint32_t i = 0; i < r->channel_count; ++i) smoothed[i] = velocity[i] = target[i] = 0.0f;
  r->base_speed = GFX_LIPSYNC_BASE_SPEED;
}

void Gfx_LipSyncExtSetPoses(GFX_LIPSYNC_EXT* r, uint32_t pose_count, const float* poses) {
  r->pose_count = pose_count;
  r->poses = poses;
}

// Leaves smoothed and velocity alone, so the channels do not jump when the target is zeroed.
void Gfx_LipSyncClear(GFX_LIPSYNC* r) {
  r->queued = 0;
  for (auto& s : r->queue) s = nullptr;
  for (float& t : r->target) t = 0.0f;
  for (float& t : r->free_target) t = 0.0f;
  r->clock = 0;
  r->cursor = 0;
}

int Gfx_LipSyncQueue(GFX_LIPSYNC* r, const GFX_PHONEME_SEQUENCE* s, uint32_t size) { return Queue(r, s, size); }
int Gfx_LipSyncQueue(GFX_LIPSYNC_EXT* r, const GFX_PHONEME_SEQUENCE* s, uint32_t size) { return Queue(r, s, size); }
void Gfx_LipSyncAdvance(GFX_LIPSYNC* r, uint64_t elapsed) { Advance(r, elapsed); }
void Gfx_LipSyncExtAdvance(GFX_LIPSYNC_EXT* r, uint64_t elapsed) { Advance(r, elapsed); }
const float* Gfx_LipSyncExtGetChannels(const GFX_LIPSYNC_EXT* r) { return r->smoothed; }

const float* Gfx_LipSyncFindPose(const GFX_LIPSYNC* r, uint32_t code) {
  return FindPose(r->keys, r->key_count, r->poses, GFX_LIPSYNC_POSE_CHANNELS, code);
}
const float* Gfx_LipSyncFindPose(const GFX_LIPSYNC_EXT* r, uint32_t code) {
  return FindPose(r->keys, r->key_count, r->poses, r->channel_count, code);
}

void Gfx_SmoothChannels(const float* target, float* current, float* velocity, uint32_t n, float e) {
  if (e == 1.0f) {
    // The cubic's end: on the target at rest (the sum would round near it).
    for (uint32_t i = 0; i < n; ++i) current[i] = target[i], velocity[i] = 0.0f;
    return;
  }
  const float e2 = e * e, e3 = e2 * e;
  uint32_t i = 0;
  const __m128 ve = _mm_set1_ps(e), ve2 = _mm_set1_ps(e2), ve3 = _mm_set1_ps(e3);
  const __m128 two = _mm_set1_ps(2.0f), three = _mm_set1_ps(3.0f);
  // Formed first because SmoothOne's 2.0f * e * w multiplies from left to right; this keeps the
  // rounding equal.
  const __m128 two_e = _mm_mul_ps(two, ve), three_e2 = _mm_mul_ps(three, ve2);
  for (; i + 4 <= n; i += 4) {
    const __m128 t = _mm_loadu_ps(target + i), c = _mm_loadu_ps(current + i), v = _mm_loadu_ps(velocity + i);
    const __m128 d = _mm_sub_ps(t, c);
    const __m128 w = _mm_sub_ps(_mm_mul_ps(three, d), _mm_mul_ps(two, v));
    const __m128 a = _mm_sub_ps(v, _mm_mul_ps(two, d));
    const __m128 step = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ve, v), _mm_mul_ps(ve2, w)), _mm_mul_ps(ve3, a));
    const __m128 dv = _mm_add_ps(_mm_mul_ps(two_e, w), _mm_mul_ps(three_e2, a));
    _mm_storeu_ps(current + i, _mm_add_ps(c, step));
    _mm_storeu_ps(velocity + i, _mm_add_ps(v, dv));
  }
  for (; i < n; ++i) SmoothOne(target[i], &current[i], &velocity[i], e, e2, e3);
}

// out may be the same array as a, as in Evaluate's lean, because each element is read before it is
// written.
void Gfx_LerpChannels(const float* a, const float* b, uint32_t n, float* out, float x) {
  for (uint32_t i = 0; i < n; ++i) out[i] = a[i] + x * (b[i] - a[i]);
}
