// Private allocator lists for loaders with heaps of their own: the four
// block kinds a package needs (headers and permanent data, temporary
// blocks, audio data) each taken from a chosen heap with one placement.
#pragma once
#include <cstdint>

class HEAP_ALLOCATOR_LIST;
class KZHEAPINTERFACE;

// Only into an empty list (else null, nothing changed): kinds 0x306CD146
// and 0xBB05A9C1 from heap A, 0x411536D5 (temporary) from heap B,
// 0x76CBC6E7 from heap C, linked at the list's tail in that order; a
// missing heap A or B is the main heap, a missing heap C the audio
// system's mutex heap.
HEAP_ALLOCATOR_LIST* Replay_AddHeapAllocators(HEAP_ALLOCATOR_LIST* list, KZHEAPINTERFACE* heap_a,
                                              KZHEAPINTERFACE* heap_b, KZHEAPINTERFACE* heap_c,
                                              uint32_t placement);
// Unlinks the four entries and resets them (kind 0, no heap, placement 4).
void Replay_RemoveHeapAllocators(HEAP_ALLOCATOR_LIST* list);
int Replay_IsHeapAllocatorListInUse(const HEAP_ALLOCATOR_LIST* list);
