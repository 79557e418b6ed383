// Private to the heap sources: AddressSanitizer hooks. Heap code reads and
// writes block headers that stay poisoned, so the functions that touch them
// are built without address instrumentation; user bytes are unpoisoned only
// while a block is allocated.
#pragma once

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
