// Bit fields of stored roster records, described once as {offset, bit,
// width, signed}: the field lives in the little-endian 32-bit word at the
// offset, bit 0 its least significant bit. Reading sign-extends a signed
// field; storing keeps every other bit of the word and truncates the value
// to the field's width. These are the raw stores: the guarded setters of
// each record kind (record_guard.h) run the write protocol around them.
#pragma once
#include <cstdint>
#include <cstring>

struct RECORD_FIELD {
  uint16_t offset;
  uint8_t bit;
  uint8_t width;  // 1..32
  uint8_t is_signed;
};

inline uint32_t RosterRecord_FieldMask(RECORD_FIELD f) {
  return f.width >= 32 ? 0xFFFFFFFFu : ((1u << f.width) - 1u) << f.bit;
}

inline int32_t RosterRecord_ReadField(const void* record, RECORD_FIELD f) {
  uint32_t word;
  std::memcpy(&word, static_cast<const uint8_t*>(record) + f.offset, 4);
  uint32_t v = f.width >= 32 ? word : (word >> f.bit) & ((1u << f.width) - 1u);
  if (f.is_signed && f.width < 32 && (v >> (f.width - 1)) & 1u) v |= ~((1u << f.width) - 1u);
  return static_cast<int32_t>(v);
}

inline void RosterRecord_StoreField(void* record, RECORD_FIELD f, int32_t value) {
  uint8_t* at = static_cast<uint8_t*>(record) + f.offset;
  uint32_t word;
  std::memcpy(&word, at, 4);
  const uint32_t mask = RosterRecord_FieldMask(f);
  word = (word & ~mask) | ((static_cast<uint32_t>(value) << f.bit) & mask);
  std::memcpy(at, &word, 4);
}
