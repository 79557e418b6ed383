// A byte ring over a caller's buffer: head is the read position, tail the
// write position, count the bytes held. One producer and one consumer may
// share it across threads: the count is the only word both change (the
// producer adds, the consumer subtracts, each in one atomic step); only the
// consumer moves the head and only the producer the tail.
#pragma once
#include <atomic>
#include <cstdint>

struct BYTE_RING {
  uint8_t* buffer = nullptr;
  uint32_t size = 0;
  uint32_t head = 0;
  uint32_t tail = 0;
  std::atomic<uint32_t> count{0};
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
