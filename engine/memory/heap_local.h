// Private to the heap sources: AddressSanitizer hooks and the alignment
// arithmetic they share. Heap code reads and writes block headers that stay
// poisoned, so the functions that touch them are built without address
// instrumentation; user bytes are unpoisoned only while a block is allocated.
#pragma once
#include <cstdint>

#if defined(KZ_ASAN) || defined(__SANITIZE_ADDRESS__)
#define KZHEAP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KZHEAP_ASAN 1
#endif
#endif

#if defined(KZHEAP_ASAN)
#include <sanitizer/asan_interface.h>
#define KZHEAP_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define KZHEAP_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#define KZHEAP_NO_ASAN __attribute__((no_sanitize_address))
#else
#define KZHEAP_POISON(p, n) ((void)(p), (void)(n))
#define KZHEAP_UNPOISON(p, n) ((void)(p), (void)(n))
#define KZHEAP_NO_ASAN
#endif

namespace heap_local {
// a is a power of two.
inline uintptr_t Up(uintptr_t x, uintptr_t a) { return (x + a - 1) & ~(a - 1); }
inline uintptr_t Down(uintptr_t x, uintptr_t a) { return x & ~(a - 1); }
inline uint32_t Log2(uint32_t x) { return x ? 31u - static_cast<uint32_t>(__builtin_clz(x)) : 0u; }
// The power of two at or above x, at most 2^31.
inline uint32_t Pow2(uint32_t x) {
  if (x <= 1) return 1;
  if (x > 0x80000000u) return 0x80000000u;
  return 1u << (32 - __builtin_clz(x - 1));
}
}  // namespace heap_local
