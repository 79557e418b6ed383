// Curve animations: small resources of independent Hermite curves sampled at
// a time in sixtieths of a second, which presentation code uses to move
// objects and cameras along authored paths.
//
// The record (60 bytes) names four parts through self-relative pointers
// (value v at field address a means a + v - 1, 0 none), converted to window
// offsets on bind: the curve headers, the key words, the half-precision
// tangents and the time stream. Every part is 4-aligned, so a stored
// pointer has its low bit set and a bound one has it clear.
//
// A channel's curves follow each other in channel order: kind 0 a
// translation (x, y, z), kinds 1, 5, 6 and 7 three angles, kind 2 three
// angles then x, y, z, kinds 3 and 4 one value.
//
// Package data are checked whole before the bind writes anything: the
// record, the curve headers and every key, tangent and time byte that
// sampling can reach lie inside the item's own data, after the record, each
// inside its own part (a part ends where the next one starts). A
// curve is read from its first key until the first key at or past the end
// time, so the check walks each curve exactly that far and the sampler never
// reads further.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"

// The type named in the engine's handler table; the writer stores items
// under it.
constexpr uint32_t CURVEANIM_RESOURCE_TYPE = 0xF4257702u;
constexpr uint32_t CURVEANIM_DATA_KIND = 0xBB05A9C1u;
constexpr uint32_t CURVEANIM_MAX_CHANNELS = 100;  // ten 3-bit kinds per word, ten words

struct CURVEANIM_CURVE {
  int32_t time_offset;    // bytes into the time stream
  int32_t first_key;      // index of the first key word
  int32_t first_tangent;  // index of the first tangent word
};
static_assert(sizeof(CURVEANIM_CURVE) == 12, "curve header");

struct CURVEANIM_RECORD {
  uint32_t channel_kinds[10];  // channel i: word i / 10, bits 3 (i mod 10) .. + 2
  uint16_t end_time;           // 1/60 s
  uint16_t channel_count;
  KZPTR32<const CURVEANIM_CURVE> curves;
  KZPTR32<const int16_t> keys;
  KZPTR32<const uint16_t> tangents;
  KZPTR32<const uint8_t> times;
};
static_assert(sizeof(CURVEANIM_RECORD) == 60, "curve animation record");
static_assert(offsetof(CURVEANIM_RECORD, end_time) == 40 && offsetof(CURVEANIM_RECORD, curves) == 44 &&
                  offsetof(CURVEANIM_RECORD, times) == 56,
              "record fields");

inline uint32_t Anim_CurveChannelKind(const CURVEANIM_RECORD* r, uint32_t channel) {
  return (r->channel_kinds[channel / 10] >> (3 * (channel % 10))) & 7u;
}
// Curves a channel of the kind uses: 3, 6 for kind 2, 1 for kinds 3 and 4.
uint32_t Anim_CurvesOfKind(uint32_t kind);

// 1 when the record at data (size bytes of the item's data) is a whole curve
// animation, in its stored or its bound form; writes nothing.
int Anim_CheckCurveAnimation(const void* data, uint64_t size);

// Samples every channel at tick (1/60 s, held inside 0 .. end time). By
// kind: 0 writes the next matrix (identity with the translation), 1 and 5-7
// the next matrix of the three angles (truncated to 16-bit angle units), 2 as
// 1 plus the translation, 3 and 4 the next value. Null outputs skip writing;
// the channel's curves are still consumed. Returns the number of channels.
int32_t Anim_SampleCurveAnimation(const CURVEANIM_RECORD* record, float tick, KZMATRIX* matrices, float* values);
// One curve of a bound record at tick (held inside 0 .. end time); 0 for a
// curve the record has not.
float Anim_SampleCurve(const CURVEANIM_RECORD* record, uint32_t curve, float tick);

class CURVEANIM_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  CURVEANIM_RESOURCE_HANDLER() : KZRESOURCEHANDLER(CURVEANIM_RESOURCE_TYPE) {}
  // 0 when the item has no data of the animation kind or its record is
  // refused; 1 with the four pointers converted (a bound record stays).
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  // 1 with the pointers back in their stored form (or never bound); 0,
  // writing nothing, when a bound-looking record no longer checks.
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};

CURVEANIM_RESOURCE_HANDLER& Anim_GetCurveHandler();
// Start-up: appends the handler just before the list's sentinel.
void Anim_RegisterCurveHandler();
