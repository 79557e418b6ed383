// The process-wide debug heap: a thread-safe general heap for diagnostic
// data (the hash-name cache, one block allocator of the global resource
// registry). Every module of the process shares one, found through the boot
// block under KZDEBUGHEAP_BOOT_KEY; the first module that asks builds it in
// static storage, growing from the system heap, and publishes it there.
#pragma once
#include <cstdint>

class KZHEAPINTERFACE;

constexpr uint32_t KZDEBUGHEAP_BOOT_KEY = 0xCE603ED2u;

// Made on first use (safe from any thread); never destroyed.
KZHEAPINTERFACE* Util_GetDebugHeap();
