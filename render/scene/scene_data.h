// Checks of a scene's stored records against the bounds of the scene data
// they came in: where a self-relative reference lands, whether a stored
// wide text ends inside the data, and whether two ranges overlap (a record
// that binding writes must not overlap what was checked before).
#pragma once
#include <cstdint>

struct GFX_DATA_RANGE {
  const uint8_t* begin;
  const uint8_t* end;  // one past the last byte; begin == end for none
};

// 1 when the ranges share a byte.
inline int Gfx_RangesOverlap(GFX_DATA_RANGE a, GFX_DATA_RANGE b) {
  return a.begin < a.end && b.begin < b.end && a.begin < b.end && b.begin < a.end;
}
// 1 when [at, at + bytes) lies inside the data.
int Gfx_RangeInData(const void* at, uint64_t bytes, const void* data, uint32_t data_size);
// 1, with the target range (bytes long), when the stored self-relative
// field is none (an empty range) or lands inside the data, aligned.
int Gfx_CheckStoredReference(const uint32_t* field, const void* data, uint32_t data_size, uint64_t bytes,
                             uint32_t alignment, GFX_DATA_RANGE* range);
// 1, with the text's range (terminator included), when the stored field is
// none or a wide text inside the data whose terminator comes before the
// data's end.
int Gfx_CheckStoredWideText(const uint32_t* field, const void* data, uint32_t data_size, GFX_DATA_RANGE* range);
