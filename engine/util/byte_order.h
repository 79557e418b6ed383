// Big-endian 32-bit words at any byte address: the engine's stored and wire
// formats (block headers, debug-server messages, cipher and digest blocks)
// keep their words most significant byte first, while the host is
// little-endian. memcpy keeps unaligned addresses legal; the compiler turns
// each call into one load or store and a byte swap.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the swaps assume a little-endian host");

inline uint32_t Util_LoadBigEndian32(const void* bytes) {
  uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  return __builtin_bswap32(value);
}

inline void Util_StoreBigEndian32(void* bytes, uint32_t value) {
  value = __builtin_bswap32(value);
  std::memcpy(bytes, &value, sizeof value);
}
