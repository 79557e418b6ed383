// Memory copy, move, compare, swap and fill. The engine calls these instead
// of the C library so that every caller shares one tuned path; none allocates.
#pragma once
#include <cstddef>
#include <cstdint>

// Forward copy; nothing when source and destination are the same.
void* Util_CopyMemory(void* destination, const void* source, size_t count);
// Overlap-safe copy.
void* Util_MoveMemory(void* destination, const void* source, size_t count);
// Copies count rounded up to whole 32-byte blocks (at least one) between
// 16-byte-aligned buffers; returns the end of the copy in the destination.
void* Util_CopyAlignedBlocks(void* destination, const void* source, size_t count);
// Difference of the first unequal bytes as unsigned values; 0 when equal.
int Util_CompareMemory(const void* a, const void* b, size_t count);
// Exchanges two equally long buffers.
void Util_SwapMemory(void* a, void* b, size_t count);
// Fills count bytes with value.
void* Util_FillMemory(void* destination, int value, size_t count);
