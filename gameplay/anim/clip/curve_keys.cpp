/*
 * Decodes a curve's three streams, time bytes, key words and tangent words, into a ring of four
 * keys, and works out tangents from that ring. Anim_StartCurveWindow has to run first: it fills
 * the ring, and each Anim_AdvanceCurveWindow then replaces the oldest key with the next. The
 * decoder holds all the state: the stream pointers move forward with every read and current_time
 * sums the deltas. A failed read sets fault and yields 0, and nothing here clears fault, so it can
 * be tested once after a whole walk.
 */
#include "gameplay/anim/clip/curve_keys.h"

#include <cstring>

#include "engine/resource/resource_handler.h"
#include "gameplay/anim/clip/curve_anim.h"

namespace curve_keys_local {

uint8_t ReadByte(CURVE_DECODER* d) {
  if (d->times_end && d->times >= d->times_end) {
    d->fault = 1;
    return 0;
  }
  return *d->times++;
}

uint16_t ReadWord(CURVE_DECODER* d) {
  if (d->keys_end && d->keys >= d->keys_end) {
    d->fault = 1;
    return 0;
  }
  return static_cast<uint16_t>(*d->keys++);
}

uint16_t ReadTangent(CURVE_DECODER* d) {
  // Unlike the other two readers, this one also faults on a null stream, since a curve without
  // explicit tangents may have none.
  if (!d->tangents || (d->tangents_end && d->tangents >= d->tangents_end)) {
    d->fault = 1;
    return 0;
  }
  return *d->tangents++;
}

// True when either side is explicit. Both sides share one tangent word, so a key with both modes 3
// still takes a single word from the stream.
int HasTangent(uint16_t word) { return (word & 3u) == 3u || ((word >> 2) & 3u) == 3u; }

CURVE_KEY MakeKey(int32_t time, uint16_t word, uint16_t half) {
  CURVE_KEY k;
  k.time = time;
  k.word = word;
  k.half = half;
  k.seconds = static_cast<float>(time) * (1.0f / 60.0f);
  k.tangent = HasTangent(word) ? Anim_HalfToFloat(half) : 0.0f;
  // The cast to int16 makes the shift carry the sign: word 0xFFF0 gives -1, so the value is
  // -0.00097704, while 0x0105 gives 16 and 0.01563264.
  k.value = static_cast<float>(static_cast<int16_t>(word) >> 4) * 2.0f * CURVE_KEY_VALUE_SCALE;
  return k;
}

// The next key of the stream: its delta, its word and, when a mode asks
// for one, its tangent.
CURVE_KEY ReadKey(CURVE_DECODER* d) {
  const uint32_t delta = Anim_ReadCurveVarint(d);
  const uint16_t word = ReadWord(d);
  const uint16_t half = HasTangent(word) ? ReadTangent(d) : 0;
  d->current_time += static_cast<int32_t>(delta);
  return MakeKey(d->current_time, word, half);
}

float Slope(float dv, float dt) { return dt != 0.0f ? dv / dt : 0.0f; }

}  // namespace curve_keys_local

float Anim_HalfToFloat(uint16_t half) {
  const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
  const uint32_t exponent = (half >> 10) & 31u;
  const uint32_t mantissa = half & 0x3FFu;
  if (exponent == 0) {
    if (mantissa == 0) return sign ? -0.0f : 0.0f;
    // m x 2^-24: a power of two times an integer below 2^10, exact.
    const float v = static_cast<float>(mantissa) * 5.9604644775390625e-8f;
    return sign ? -v : v;
  }
  // Adding 112 moves the exponent bias from 15 to 127, and the shift by 13 widens 10 mantissa bits
  // to 23. Half 0xC200 has exponent 16 and mantissa 0x200, which gives -3.0.
  const uint32_t bits = sign | ((exponent + 112u) << 23) | (mantissa << 13);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

uint32_t Anim_ReadCurveVarint(CURVE_DECODER* d) {
  using namespace curve_keys_local;
  const uint32_t t = ReadByte(d);
  if (t < 128u) return t;
  const uint32_t v = ReadByte(d);
  // Bytes 0x81, 0x05 give 0x105 + 128 = 389. The 128 is added because smaller deltas fit in one
  // byte: 0x80, 0x00 is 128.
  const uint32_t u = (((t * 256u) & 0x7FFFu) | v) + 128u;
  if (!(u & 0x4000u)) return u;
  const uint32_t w = ReadByte(d);
  const uint32_t x = ReadByte(d);
  return ((u & 0x3FFFu) * 256u + w) * 256u + x + 0x4000u;
}

void Anim_StartCurveWindow(CURVE_DECODER* d) {
  using namespace curve_keys_local;
  d->cursor = 0;
  d->current_time = 0;
  // The first word has no delta in the time stream; its key is at 0. The stream pointers are not
  // rewound here, so they must already stand at the curve's start.
  const uint16_t first = ReadWord(d);
  const uint16_t half = HasTangent(first) ? ReadTangent(d) : 0;
  d->window[0] = MakeKey(0, static_cast<uint16_t>(first & ~CURVE_KEY_MODES), 0);
  d->window[1] = MakeKey(0, first, half);
  d->window[2] = ReadKey(d);  // the second key is read whatever the end time
  d->window[3] = d->window[2].time < d->end_time
                     ? ReadKey(d)
                     : MakeKey(d->end_time, static_cast<uint16_t>(d->window[2].word & ~CURVE_KEY_MODES), 0);
}

void Anim_AdvanceCurveWindow(CURVE_DECODER* d) {
  using namespace curve_keys_local;
  const CURVE_KEY newest = Anim_CurveWindowKey(d, 3);
  // With cursor 0 the newest key is window[3]; slot 0 is overwritten and the cursor becomes 1,
  // which makes slot 0 position 3, the newest. Once a hold key is in, further calls add more of
  // them without touching the streams.
  const int32_t slot = d->cursor;
  d->cursor = (d->cursor + 1) & 3;
  d->window[slot] = newest.time >= d->end_time
                        ? MakeKey(d->end_time, static_cast<uint16_t>(newest.word & ~CURVE_KEY_MODES), 0)
                        : ReadKey(d);
}

float Anim_CurveInTangent(const CURVE_DECODER* d, int32_t position) {
  using namespace curve_keys_local;
  const CURVE_KEY& k = Anim_CurveWindowKey(d, position);
  // Adding 3 is stepping back by one modulo 4. Only positions 1 and 2 have both neighbours in time
  // order; position 0 finds the newest key as its previous one.
  const CURVE_KEY& prev = Anim_CurveWindowKey(d, position + 3);
  const CURVE_KEY& next = Anim_CurveWindowKey(d, position + 1);
  switch ((k.word >> 2) & 3u) {
    case 1: return Slope(k.value - prev.value, k.seconds - prev.seconds);
    case 2: return Slope(next.value - prev.value, next.seconds - prev.seconds);
    case 3: return k.tangent;
    default: return 0.0f;
  }
}

float Anim_CurveOutTangent(const CURVE_DECODER* d, int32_t position) {
  using namespace curve_keys_local;
  const CURVE_KEY& k = Anim_CurveWindowKey(d, position);
  const CURVE_KEY& prev = Anim_CurveWindowKey(d, position + 3);
  const CURVE_KEY& next = Anim_CurveWindowKey(d, position + 1);
  switch (k.word & 3u) {
    case 1: return Slope(next.value - k.value, next.seconds - k.seconds);
    case 2: return Slope(next.value - prev.value, next.seconds - prev.seconds);
    case 3: return k.tangent;
    default: return 0.0f;
  }
}

void Anim_FixUpCurveRecord(CURVEANIM_RECORD* record, int32_t to_bound) {
  // The addresses of the words are gathered, not their values, because a self-relative offset is
  // measured from where the word itself lies.
  uint32_t* words[] = {&record->curves.offset, &record->keys.offset, &record->tangents.offset,
                       &record->times.offset};
  for (uint32_t* w : words) {
    if (*w == 0) continue;
    if (to_bound) Util_FixUpSelfRelative(w);
    else Util_UndoSelfRelative(w);
  }
}
