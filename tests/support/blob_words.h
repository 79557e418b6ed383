// Reading and spoiling the words of a stored blob in the bad-input tests:
// self-relative fields count from the field itself plus one (the stored
// form's low bit), so Target and PointAt convert between a field's value
// and the offset it names.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

namespace blob_words {

inline uint32_t Word(const std::vector<uint8_t>& b, uint32_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
inline void SetWord(std::vector<uint8_t>* b, uint32_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }
inline uint32_t Target(const std::vector<uint8_t>& b, uint32_t field) { return field + Word(b, field) - 1; }
inline void PointAt(std::vector<uint8_t>* b, uint32_t field, uint32_t target) { SetWord(b, field, target - field + 1); }

// One damaged form of a blob: what it is and how to make it.
struct BAD {
  const char* what;
  void (*spoil)(std::vector<uint8_t>*);
};

}  // namespace blob_words
