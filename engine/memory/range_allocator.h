// KZRANGEALLOCATOR: a free-list allocator over address ranges its owner
// hands to it. It writes no headers into allocated memory: the caller states
// the size again when it frees, and all bookkeeping lives in the free ranges
// themselves, one list sorted by address in which neighbours never touch.
//
// A free range's first word holds the address of the next range (0xFFFFFFFC
// after the last); bit 0 set marks a range of exactly 4 bytes, otherwise the
// second word holds the address just past its end. Addresses are 32-bit
// window offsets (engine/memory/window.h), so the memory handed to the
// allocator must lie inside the address window; alignments are those of the
// offsets, which match the real addresses up to the page size.
//
// Alloc is first fit, best fit or top-most fit with an alignment, a prefix
// before the aligned part and a minimum remainder: a leftover piece smaller
// than the remainder goes with the allocation, and the granted size (what
// the caller must free) says how much. Without the exact-carve option the
// alignment slack goes with the allocation too: a bottom-up block then starts
// at its free range's start, and the aligned part lies at the first aligned
// address at least a prefix after it. Free may overlap space that is
// already free and counts only the bytes that change. Not thread-safe: the
// owner serialises calls.
#pragma once
#include <cstdint>

struct KZRANGEALLOCATOR {
  static constexpr uint32_t kNoAddress = 0xFFFFFFFCu;
  // Flags word.
  static constexpr uint32_t kMinimumRemainderMask = 0x1FFFFFFFu;  // rounded up to 4, at least 4
  static constexpr uint32_t kExactCarve = 1u << 29;
  static constexpr uint32_t kFillFreed = 1u << 30;
  static constexpr uint32_t kFillAllocated = 1u << 31;

  uint32_t lowest_address;   // lowest address ever given (kNoAddress before any)
  uint32_t highest_address;  // end of the highest range ever given
  uint32_t free_list;        // first free range, kNoAddress when none
  uint32_t bytes_in_use;
  uint32_t bytes_free;
  uint32_t peak_bytes_in_use;
  uint32_t free_range_count;
  uint32_t peak_free_range_count;
  uint32_t flags;
  uint8_t freed_pattern[8];
  uint8_t allocated_pattern[8];

  // Empty, flags 0 (minimum remainder 4, no exact carve, no fills), freed
  // memory pattern 0x86 and allocated memory pattern 0x8E.
  void Init();
  // Gives the allocator [start, start + length): the bounds grow to include
  // it, its length counts as in use and is then freed. The start must be a
  // multiple of 4 inside the window; a length that is not a multiple of 4 is
  // cut to one. 0 when refused.
  int AddMemory(void* start, uint32_t length);
  // The start of a block of at least size bytes (size, alignment and prefix
  // rounded up to multiples of 4), or null when nothing fits. The block's
  // length, which the caller must free, goes to *granted_size (0 on
  // failure); size 0 with prefix 0 grants nothing.
  void* Alloc(uint32_t size, uint32_t* granted_size, uint32_t alignment, uint32_t prefix,
              int top_most, int best_fit);
  // Frees [start, start + length) (the length rounded up to a multiple of
  // 4, clipped to the bounds) and returns the number of bytes that changed
  // from used to free. A start that is not a multiple of 4 or lies outside
  // the window frees nothing.
  uint32_t Free(void* start, uint32_t length);

  uint32_t MinimumRemainder() const;
};
