/*
 * Carves blocks out of free ranges and merges freed spans back, with the list stored in the free
 * memory itself. Alloc picks a range in one walk, places the block at its low or high end, and
 * then shortens, splits or unlinks the range. Free finds the span's place in address order,
 * absorbs each range it touches and writes a single range in their stead. AddMemory goes through
 * Free too, so merging is done in one place. Sums of addresses are made in 64 bits so that they
 * cannot wrap near the top of the window.
 */
#include "engine/memory/range_allocator.h"

#include <cstring>

#include "engine/memory/window.h"

namespace range_allocator_local {

constexpr uint32_t kNone = KZRANGEALLOCATOR::kNoAddress;
constexpr uint32_t kFourByteMark = 1;

inline uint32_t ReadWord(uint32_t address) {
  uint32_t v;
  std::memcpy(&v, Window_FromOffset(address), sizeof(v));
  return v;
}

inline void WriteWord(uint32_t address, uint32_t value) {
  std::memcpy(Window_FromOffset(address), &value, sizeof(value));
}

struct RANGE {
  uint32_t begin;
  uint32_t end;
  uint32_t next;
};

// Addresses are multiples of 4, which leaves the low bits of the link free for the mark. The word
// 0x2001 at address 0x1000 reads as the range 0x1000 to 0x1004 with 0x2000 next.
inline RANGE ReadRange(uint32_t address) {
  const uint32_t w0 = ReadWord(address);
  RANGE r;
  r.begin = address;
  r.next = w0 & ~3u;
  r.end = (w0 & kFourByteMark) ? address + 4 : ReadWord(address + 4);
  return r;
}

inline void WriteRange(uint32_t begin, uint32_t end, uint32_t next) {
  if (end - begin == 4) {
    WriteWord(begin, next | kFourByteMark);
  } else {
    WriteWord(begin, next);
    WriteWord(begin + 4, end);
  }
}

// Points the link before a range (the list head when previous is kNone).
inline void Link(KZRANGEALLOCATOR* a, uint32_t previous, uint32_t target) {
  // The mark in the previous range's word describes that range, not its target, so it is kept.
  // Losing it would make ReadRange take the word after a 4-byte range as its end.
  if (previous == kNone)
    a->free_list = target;
  else
    WriteWord(previous, target | (ReadWord(previous) & kFourByteMark));
}

// Byte x of a filled span takes byte x mod 8 of the pattern, so the pattern
// lines up with 8-byte boundaries wherever the span starts.
inline void Fill(uint32_t begin, uint32_t end, const uint8_t pattern[8]) {
  uint8_t* p = static_cast<uint8_t*>(Window_FromOffset(begin));
  for (uint32_t x = begin; x < end; ++x) *p++ = pattern[x & 7];
}

inline uint64_t RoundUp4(uint64_t v) { return (v + 3) & ~uint64_t{3}; }

// Uses the remainder rather than a mask, so alignments that are not powers of two work as well:
// 100 with alignment 12 gives 96.
inline uint64_t RoundDown(uint64_t v, uint64_t alignment) { return v - v % alignment; }

}  // namespace range_allocator_local

void KZRANGEALLOCATOR::Init() {
  // Clears the flags and counters too, so options have to be set after this call. The list head
  // cannot stay 0, because only kNoAddress ends the list.
  std::memset(this, 0, sizeof(*this));
  lowest_address = kNoAddress;
  free_list = kNoAddress;
  std::memset(freed_pattern, 0x86, sizeof(freed_pattern));
  std::memset(allocated_pattern, 0x8E, sizeof(allocated_pattern));
}

uint32_t KZRANGEALLOCATOR::MinimumRemainder() const {
  // A setting of 5 gives 8 and 0 gives 4. A free range under 4 bytes could not hold its own link
  // word.
  const uint32_t m = static_cast<uint32_t>(range_allocator_local::RoundUp4(flags & kMinimumRemainderMask));
  return m < 4 ? 4 : m;
}

int KZRANGEALLOCATOR::AddMemory(void* start, uint32_t length) {
  length &= ~3u;
  if (!start || length == 0 || !Window_Contains(start, length)) return 0;
  const uint32_t begin = Window_ToOffset(start);
  if (begin & 3) return 0;
  // The last word of the window is the list's end mark.
  uint64_t end = uint64_t{begin} + length;
  if (end > kNoAddress) end = kNoAddress;
  if (end <= begin) return 0;
  // The bounds must grow before the call to Free, which clips its span to them.
  if (begin < lowest_address) lowest_address = begin;
  if (end > highest_address) highest_address = static_cast<uint32_t>(end);
  // Free subtracts what it releases from bytes_in_use, so the length is added first to keep that
  // counter from dropping below zero.
  bytes_in_use += static_cast<uint32_t>(end - begin);
  Free(start, static_cast<uint32_t>(end - begin));
  return 1;
}

void* KZRANGEALLOCATOR::Alloc(uint32_t size, uint32_t* granted_size, uint32_t alignment,
                              uint32_t prefix, int top_most, int best_fit) {
  using namespace range_allocator_local;
  if (granted_size) *granted_size = 0;
  const uint64_t want = RoundUp4(size);
  const uint64_t before = RoundUp4(prefix);
  uint64_t align = RoundUp4(alignment);
  if (align < 4) align = 4;
  if (want == 0 && before == 0) return nullptr;

  // Choose: the last fitting range for top-most, the smallest slack (first
  // of equals) for best fit, else the first that fits.
  RANGE chosen = {kNone, kNone, kNone};
  uint32_t chosen_previous = kNone;
  uint64_t chosen_slack = 0;
  uint32_t previous = kNone;
  for (uint32_t cur = free_list; cur != kNone;) {
    const RANGE r = ReadRange(cur);
    // The first aligned address that leaves room for the prefix: begin 0x1004, prefix 8 and
    // alignment 16 give 0x1010.
    const uint64_t aligned = RoundDown(uint64_t{r.begin} + before + align - 1, align);
    if (aligned + want <= r.end) {
      const uint64_t slack = uint64_t{r.end} - r.begin - want - before;
      // The list is sorted by address, so letting each fitting range replace the one before ends
      // with the highest. top_most therefore overrides best_fit, and only first fit can stop
      // early.
      if (top_most || !best_fit || chosen.begin == kNone || slack < chosen_slack) {
        chosen = r;
        chosen_previous = previous;
        chosen_slack = slack;
        if (!top_most && !best_fit) break;
      }
    }
    previous = cur;
    cur = r.next;
  }
  if (chosen.begin == kNone) return nullptr;

  // Place the block, then let pieces below the minimum remainder go with it.
  const uint64_t b = chosen.begin, e = chosen.end;
  const bool exact = (flags & kExactCarve) != 0;
  uint64_t s, t;
  if (!top_most) {
    const uint64_t block_end = RoundDown(b + align + before - 1, align) + want;
    // For the range 0x1004 to 0x1100, size 32, prefix 8 and alignment 16, the block ends at
    // 0x1030. An exact carve starts at 0x1008; otherwise the block starts at 0x1004.
    s = exact ? block_end - want - before : b;
    t = block_end;
  } else {
    // This cannot fall below the range's start, because the fit test already found an aligned
    // place at or above b plus the prefix.
    const uint64_t block_start = RoundDown(e - want, align) - before;
    s = block_start;
    t = exact ? block_start + want + before : e;
  }
  const uint64_t m = MinimumRemainder();
  // In the exact case above, 4 bytes remain in front. They stay free with a minimum remainder of
  // 4, but with 8 the block takes them and starts at 0x1004.
  if (s < b + m) s = b;
  if (t + m > e) t = e;

  const bool keep_before = s > b;
  const bool keep_after = t < e;
  const uint32_t s32 = static_cast<uint32_t>(s), t32 = static_cast<uint32_t>(t);
  // The lower piece keeps its address, so the link that leads to it stays valid. When only the
  // upper piece is left, the range's start has moved and the previous link must follow it.
  if (keep_before && keep_after) {
    WriteRange(t32, chosen.end, chosen.next);
    WriteRange(chosen.begin, s32, t32);
    if (++free_range_count > peak_free_range_count) peak_free_range_count = free_range_count;
  } else if (keep_before) {
    WriteRange(chosen.begin, s32, chosen.next);
  } else if (keep_after) {
    WriteRange(t32, chosen.end, chosen.next);
    Link(this, chosen_previous, t32);
  } else {
    Link(this, chosen_previous, chosen.next);
    --free_range_count;
  }

  const uint32_t granted = t32 - s32;
  bytes_in_use += granted;
  bytes_free -= granted;
  if (bytes_in_use > peak_bytes_in_use) peak_bytes_in_use = bytes_in_use;
  if (flags & kFillAllocated) Fill(s32, t32, allocated_pattern);
  if (granted_size) *granted_size = granted;
  return Window_FromOffset(s32);
}

uint32_t KZRANGEALLOCATOR::Free(void* start, uint32_t length) {
  using namespace range_allocator_local;
  if (length == 0 || !start || !Window_Contains(start)) return 0;
  uint64_t s = Window_ToOffset(start);
  if (s & 3) return 0;
  uint64_t t = s + RoundUp4(length);
  if (t > kNoAddress) t = kNoAddress;  // an end past the window
  // Only what was ever given can be freed.
  if (s < lowest_address) s = lowest_address;
  if (t > highest_address) t = highest_address;
  if (s >= t) return 0;

  // Skip the ranges that end before the span without touching it.
  uint32_t previous = kNone;
  uint32_t cur = free_list;
  RANGE r = {};
  while (cur != kNone) {
    r = ReadRange(cur);
    // The test includes equality so that a range ending exactly where the span starts is merged;
    // otherwise two neighbours would touch.
    if (r.end >= s) break;
    previous = cur;
    cur = r.next;
  }

  // Every range that touches or overlaps the span joins it; the gaps between
  // them are what becomes free.
  uint64_t merged_begin = s, merged_end = t;
  uint64_t freed = 0;
  uint64_t cursor = s;
  int32_t absorbed = 0;
  const bool fill = (flags & kFillFreed) != 0;
  // kNone is tested separately because t may equal it. Freeing 0x1010 to 0x1020 between free
  // ranges 0x1000 to 0x1010 and 0x1020 to 0x1030 absorbs both, counts 0x10 bytes as freed and
  // leaves one range, 0x1000 to 0x1030.
  while (cur != kNone && cur <= t) {
    if (r.begin > cursor) {
      freed += r.begin - cursor;
      // Only the gap is filled, so the link words of ranges that are already free are not
      // overwritten.
      if (fill) Fill(static_cast<uint32_t>(cursor), r.begin, freed_pattern);
    }
    if (r.end > cursor) cursor = r.end;
    if (r.begin < merged_begin) merged_begin = r.begin;
    if (r.end > merged_end) merged_end = r.end;
    ++absorbed;
    cur = r.next;
    if (cur != kNone) r = ReadRange(cur);
  }
  if (cursor < t) {
    freed += t - cursor;
    if (fill) Fill(static_cast<uint32_t>(cursor), static_cast<uint32_t>(t), freed_pattern);
  }
  if (freed == 0) return 0;  // all of it was free already

  // cur is now the first range beyond the span, or kNone, and becomes the successor of the merged
  // range.
  WriteRange(static_cast<uint32_t>(merged_begin), static_cast<uint32_t>(merged_end), cur);
  Link(this, previous, static_cast<uint32_t>(merged_begin));
  // One range is added and the absorbed ones go, so the count can rise by one, stay the same or
  // fall.
  free_range_count = free_range_count + 1 - absorbed;
  if (free_range_count > peak_free_range_count) peak_free_range_count = free_range_count;
  bytes_in_use -= static_cast<uint32_t>(freed);
  bytes_free += static_cast<uint32_t>(freed);
  return static_cast<uint32_t>(freed);
}
