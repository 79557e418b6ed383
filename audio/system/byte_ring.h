// A byte ring over a caller's buffer: head is the read position, count the
// bytes held. One producer and one consumer may share it across threads:
// head and count live in one atomic word, so the producer's tail (head +
// count) is always computed from a pair the consumer published together;
// the producer only adds to the count, the consumer moves the head and
// takes from the count in one step.
#pragma once
#include <atomic>
#include <cstdint>

struct BYTE_RING {
  uint8_t* buffer = nullptr;
  uint32_t size = 0;
  std::atomic<uint64_t> head_and_count{0};  // head in the high half
};

void Audio_RingInit(BYTE_RING* ring, void* buffer, uint32_t size);
void Audio_RingCommit(BYTE_RING* ring, uint32_t n);
void Audio_RingConsume(BYTE_RING* ring, uint32_t n);
// Free bytes writable at the tail without wrapping (0 when full).
uint32_t Audio_RingContiguousFree(const BYTE_RING* ring);
// Held bytes readable at the head without wrapping (0 when empty).
uint32_t Audio_RingContiguousUsed(const BYTE_RING* ring);
uint32_t Audio_RingFreeSpace(const BYTE_RING* ring);
uint8_t* Audio_RingHead(const BYTE_RING* ring);
uint8_t* Audio_RingTail(const BYTE_RING* ring);
