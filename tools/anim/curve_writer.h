// Writer of curve animations as package items carry them before binding:
// the 60-byte record, then the curve headers, the key words, the explicit
// tangents (16-bit floats) and the time stream, each part 4-aligned, every
// pointer self-relative (value v at field address a means a + v - 1, 0
// none). Each curve has its own keys, tangents and time bytes.
//
// A curve holds at least two keys, the first at time 0; every key but the
// last lies before the end time and the last at or past it, since sampling
// reads a curve up to its first key at the end.
#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/anim/clip/curve_anim.h"

struct CURVE_WRITER_KEY {
  int32_t time = 0;       // 1/60 s, ascending
  int32_t value = 0;      // signed 12-bit: value x 2 x 0.00048852
  uint32_t in_mode = 0;   // 0 flat, 1 one-sided, 2 centred, 3 explicit
  uint32_t out_mode = 0;
  float tangent = 0.0f;   // value per second, stored when a mode is 3
};

struct CURVE_WRITER_CHANNEL {
  uint32_t kind = 0;                                  // 0..7
  std::vector<std::vector<CURVE_WRITER_KEY>> curves;  // Anim_CurvesOfKind (kind)
};

struct CURVE_DESCRIPTION {
  uint32_t end_time = 0;  // 1/60 s
  std::vector<CURVE_WRITER_CHANNEL> channels;
};

struct CURVE_WRITER_ITEM {
  uint32_t name_hash = 0;
  CURVE_DESCRIPTION curves;
};

// Appends the time delta in its 1-, 2- or 4-byte form; 0 (nothing written)
// above the largest four-byte value.
int CurveWriter_AppendVarint(uint32_t value, std::vector<uint8_t>* out);
// The 16-bit float nearest to value (ties to even, subnormals kept); 0
// when the value is no number or beyond the largest the format reads.
int CurveWriter_FloatToHalf(float value, uint16_t* out);
// 1 with the item's bytes in out; 0 when the description breaks a rule
// above (kinds, curve counts, key times, values, modes, tangents).
int CurveWriter_Build(const CURVE_DESCRIPTION& description, std::vector<uint8_t>* out);
// A package of curve animations: one plain block of animation data holding
// the items' records in turn (each 16-aligned), every item under the
// curve-animation type. 1 with the file's bytes in out; 0 when an item's
// description is refused.
int CurveWriter_BuildPackage(const std::vector<CURVE_WRITER_ITEM>& items, std::vector<uint8_t>* out);
