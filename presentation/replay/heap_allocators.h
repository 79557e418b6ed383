// Private allocator lists for loaders with heaps of their own: the four
// block kinds a package needs (headers and permanent data, temporary
// blocks, audio data) each taken from a chosen heap with one placement.
#pragma once
#include <cstdint>

class HEAP_ALLOCATOR_LIST;
class KZHEAPINTERFACE;

// Kinds 0x306CD146 and 0xBB05A9C1 from heap A, 0x411536D5 from heap B,
// 0x76CBC6E7 from heap C; a missing heap A or B is the main heap, a missing
// heap C the audio heap. Null when the list is already in use.
HEAP_ALLOCATOR_LIST* Replay_AddHeapAllocators(HEAP_ALLOCATOR_LIST* list, KZHEAPINTERFACE* heap_a,
                                              KZHEAPINTERFACE* heap_b, KZHEAPINTERFACE* heap_c,
                                              uint32_t placement);
// Empties the list: its entries keep no kind and no heap.
void Replay_ClearHeapAllocators(HEAP_ALLOCATOR_LIST* list);
int Replay_IsHeapAllocatorListInUse(const HEAP_ALLOCATOR_LIST* list);
