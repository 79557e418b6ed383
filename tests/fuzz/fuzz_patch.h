// A fuzz input as a whole block, or, when shorter than the block, as
// (offset, value) word pairs patched into a valid one: small inputs then
// reach the checks deep inside a block instead of failing the size test.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

inline std::vector<uint8_t> Fuzz_PatchedBlock(const std::vector<uint8_t>& base, const uint8_t* data, size_t size) {
  const size_t block = base.size();
  std::vector<uint8_t> candidate;
  if (size >= block || block < 4) {
    candidate.assign(data, data + size);
    return candidate;
  }
  candidate = base;
  for (size_t at = 0; at + 8 <= size; at += 8) {
    uint32_t offset, value;
    std::memcpy(&offset, data + at, 4);
    std::memcpy(&value, data + at + 4, 4);
    offset %= static_cast<uint32_t>(block - 3);
    std::memcpy(candidate.data() + offset, &value, 4);
  }
  return candidate;
}
