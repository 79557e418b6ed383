// The key stream of a curve animation: the 16-bit float of explicit
// tangents, the variable-length time deltas, the four-key decoding window
// and the tangent rules. Pure routines over a decoder; the curve player is
// curve_anim.h.
//
// Key word (int16): bits 4-15 the value, signed 12-bit, read as value x 2 x
// 0.00048852; bits 0-1 the out-tangent mode, bits 2-3 the in-tangent mode.
// Modes: 0 flat, 1 the slope of the segment on that side, 2 the slope
// between the neighbours, 3 explicit (the key has one tangent word, used
// by each side whose mode is 3).
//
// Time delta: a byte t below 128 is t; else a second byte v gives u = ((t x
// 256) & 0x7fff | v) + 128, and when u has bit 14 two more bytes w, x give
// ((u & 0x3fff) x 256 + w) x 256 + x + 0x4000.
//
// A decoder may carry the ends of its three streams: a read past one sets
// fault and gives 0, which is how the bind's check walks a curve. The
// sampler's decoders carry none (their record was checked).
#pragma once
#include <cstdint>

struct CURVEANIM_RECORD;

constexpr uint16_t CURVE_KEY_MODES = 0x000Fu;
constexpr float CURVE_KEY_VALUE_SCALE = 0.00048852f;

struct CURVE_KEY {
  int32_t time;   // 1/60 s
  uint16_t word;  // value and modes
  uint16_t half;  // explicit tangent, when a mode is 3
  float seconds;
  float tangent;
  float value;
};

struct CURVE_DECODER {
  int32_t current_time;  // of the newest key read from the stream
  int32_t end_time;
  const uint8_t* times;
  const int16_t* keys;
  const uint16_t* tangents;
  CURVE_KEY window[4];
  int32_t cursor;  // the oldest key of the ring
  const uint8_t* times_end;     // null: unchecked
  const int16_t* keys_end;
  const uint16_t* tangents_end;
  int32_t fault;
};

// Exact for zero and subnormals; exponent 31 is an ordinary exponent (no
// infinities or NaNs).
float Anim_HalfToFloat(uint16_t half);
uint32_t Anim_ReadCurveVarint(CURVE_DECODER* d);
// The window of a fresh curve: a leading key at 0 with the first key word's
// modes cleared, the first key at 0, the second at the first delta, then the
// third key or, when the second reaches the end time, a hold key.
void Anim_StartCurveWindow(CURVE_DECODER* d);
// Drops the oldest key and appends the next one, or a hold key at the end
// time (the newest word with its modes cleared) once the newest key has
// reached the end time.
void Anim_AdvanceCurveWindow(CURVE_DECODER* d);
// The key at window position 0..3, oldest first.
inline const CURVE_KEY& Anim_CurveWindowKey(const CURVE_DECODER* d, int32_t position) {
  return d->window[(d->cursor + position) & 3];
}
// Tangents (value per second) of the key at a window position by its mode;
// neighbours wrap within the ring. A zero time step gives a flat slope.
float Anim_CurveInTangent(const CURVE_DECODER* d, int32_t position);
float Anim_CurveOutTangent(const CURVE_DECODER* d, int32_t position);
// Converts the record's four pointers to window offsets (to_bound 1) or
// back to their stored form (0); a 0 stays 0. Unchecked.
void Anim_FixUpCurveRecord(CURVEANIM_RECORD* record, int32_t to_bound);
