// The main heap and the global allocation entry points.
//
// The main heap is made on first use and never destroyed. The global
// operator new allocates from it and operator delete returns a block to the
// general heap that owns it; a block that no heap of ours owns is reported
// and ends the process instead of damaging a heap.
#pragma once
#include <cstdint>

#include "engine/memory/heap.h"

// The main heap: one KZHEAP2_THREADSAFE over a 512 MB region taken from the
// system heap, growing from it in steps of at least 4 MB. Made on the first
// call from any thread; null only when the address window is unavailable.
KZHEAPINTERFACE* Main_GetMainHeap();

// Main heap allocation with the heap's default placement; null on failure.
void* Util_AllocMemory(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line);
// Allocation carved from the top of a heap (long-lived blocks kept out of
// the way of the frame's churn); alignment 0 is the heap's default. Null
// without a heap or on failure.
void* Util_AllocFromTop(KZHEAPINTERFACE* heap, uint32_t size, uint32_t alignment, uint32_t file_hash,
                        uint32_t line);
