/*
 * Samples a clip's packed root keys at a time: the key segment and its fraction are found, the two
 * keys blended and scaled, and the result mirrored last. The angle, height, timed and delta
 * samplers go through Anim_SampleRoot, so they share its scaling and mirroring.
 */
#include "gameplay/anim/anim_root.h"

#include <climits>
#include <cmath>

#include "gameplay/anim/anim_clip.h"

namespace anim_root_local {

const int16_t* Key(const ANIM_CLIP* clip, uint32_t k) {
  // Keys are packed without padding: key 5 starts at int16 number 20 with headings and at 15
  // without.
  const uint32_t stride = (clip->word_b & ANIM_CLIP_NO_ROOT_HEADING) ? 3 : 4;
  return reinterpret_cast<const int16_t*>(clip->root_keys.get()) + static_cast<uint64_t>(k) * stride;
}

// Round half away from zero, kept inside the int32 range.
int32_t RoundToInt(float v) {
  const float r = std::round(v);
  // The negated comparison also catches NaN, which gives 0 and does not reach the cast.
  if (!(r > -2147483648.0f)) return r != r ? 0 : INT32_MIN;
  if (r >= 2147483647.0f) return INT32_MAX;
  return static_cast<int32_t>(r);
}

// The subtraction is done in int, so 30000 to -30000 gives -60000 without overflow.
float Lerp(int16_t a, int16_t b, float u) { return static_cast<float>(a) + static_cast<float>(b - a) * u; }

}  // namespace anim_root_local

int32_t Anim_RootKeyHeading(const ANIM_CLIP* clip, uint32_t k) {
  if (clip->word_b & ANIM_CLIP_NO_ROOT_HEADING) return 0;
  return anim_root_local::Key(clip, k)[3] * 8;
}

ANIM_ROOT_SAMPLE Anim_SampleRoot(const ANIM_CLIP* clip, float t) {
  using namespace anim_root_local;
  uint32_t k, k1;
  float u;
  Anim_FindKeySegment(clip, &k, t, &k1, &u);
  const int16_t* a = Key(clip, k);
  const int16_t* b = Key(clip, k1);
  ANIM_ROOT_SAMPLE s;
  s.x = Lerp(a[0], b[0], u) * 0.125f;
  s.y = Lerp(a[1], b[1], u) * 0.125f;
  s.z = Lerp(a[2], b[2], u) * 0.125f;
  // Blended in stored steps, then scaled: 100 and 101 at u 0.5 give 100.5, rounded to 101, so 808.
  // The unsigned multiply wraps where a signed one could overflow.
  s.heading = (clip->word_b & ANIM_CLIP_NO_ROOT_HEADING) ? 0 : static_cast<int32_t>(static_cast<uint32_t>(RoundToInt(Lerp(a[3], b[3], u))) * 8u);
  if (clip->word_b & ANIM_CLIP_MIRRORED) {
    s.x = -s.x;
    s.heading = static_cast<int32_t>(0u - static_cast<uint32_t>(s.heading));
  }
  return s;
}

int32_t Anim_SampleRootAngle(const ANIM_CLIP* clip, float t) { return Anim_SampleRoot(clip, t).heading; }

float Anim_SampleRootHeight(const ANIM_CLIP* clip, float t) { return Anim_SampleRoot(clip, t).y; }

void Anim_SampleRootAt(const ANIM_CLIP* clip, float t, ANIM_ROOT_SAMPLE_AT* out) {
  const ANIM_ROOT_SAMPLE s = Anim_SampleRoot(clip, t);
  *out = {s.x, s.y, s.z, s.heading, t};
}

void Anim_SampleRootDelta(const ANIM_CLIP* clip, float a, float b, ANIM_ROOT_DELTA* out) {
  const ANIM_ROOT_SAMPLE sa = Anim_SampleRoot(clip, a);
  const ANIM_ROOT_SAMPLE sb = Anim_SampleRoot(clip, b);
  *out = {sb.x - sa.x, sb.y, sb.z - sa.z, static_cast<int32_t>(static_cast<uint32_t>(sb.heading) - static_cast<uint32_t>(sa.heading)), b - a};
}
