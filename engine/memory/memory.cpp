#include "engine/memory/memory.h"

#include <cstring>

// The bulk paths go through the compiler's memcpy/memset, which already move
// 32 bytes and more per step with the widest registers the machine has; the
// engine's own contract (no-op on equal pointers, whole blocks, exact compare
// results) is kept here.

void* Util_CopyMemory(void* destination, const void* source, size_t count) {
  if (destination == source || count == 0) return destination;
  return std::memcpy(destination, source, count);
}

void* Util_MoveMemory(void* destination, const void* source, size_t count) {
  if (destination == source || count == 0) return destination;
  return std::memmove(destination, source, count);
}

void* Util_CopyAlignedBlocks(void* destination, const void* source, size_t count) {
  size_t blocks = (count + 31) / 32;
  if (blocks == 0) blocks = 1;
  std::memcpy(destination, source, blocks * 32);
  return static_cast<uint8_t*>(destination) + blocks * 32;
}

int Util_CompareMemory(const void* a, const void* b, size_t count) {
  const uint8_t* pa = static_cast<const uint8_t*>(a);
  const uint8_t* pb = static_cast<const uint8_t*>(b);
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t wa, wb;
    std::memcpy(&wa, pa + i, 8);
    std::memcpy(&wb, pb + i, 8);
    if (wa != wb) break;
  }
  for (; i < count; ++i)
    if (pa[i] != pb[i]) return static_cast<int>(pa[i]) - static_cast<int>(pb[i]);
  return 0;
}

void Util_SwapMemory(void* a, void* b, size_t count) {
  uint8_t* pa = static_cast<uint8_t*>(a);
  uint8_t* pb = static_cast<uint8_t*>(b);
  if (pa == pb) return;
  size_t i = 0;
  uint8_t tmp[64];
  for (; i + sizeof(tmp) <= count; i += sizeof(tmp)) {
    std::memcpy(tmp, pa + i, sizeof(tmp));
    std::memcpy(pa + i, pb + i, sizeof(tmp));
    std::memcpy(pb + i, tmp, sizeof(tmp));
  }
  for (; i < count; ++i) {
    uint8_t t = pa[i];
    pa[i] = pb[i];
    pb[i] = t;
  }
}

void* Util_FillMemory(void* destination, int value, size_t count) {
  if (count == 0) return destination;
  return std::memset(destination, value, count);
}
