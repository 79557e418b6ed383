#include "audio/system/byte_ring.h"

namespace byte_ring_local {

// The consumer's view of the tail: its own head plus what it has seen held.
uint32_t Tail(const BYTE_RING* ring, uint32_t count) {
  const uint64_t t = uint64_t{ring->head} + count;
  return static_cast<uint32_t>(t % ring->size);
}

}  // namespace byte_ring_local

void Audio_RingInit(BYTE_RING* ring, void* buffer, uint32_t size) {
  ring->buffer = static_cast<uint8_t*>(buffer);
  ring->size = buffer ? size : 0;
  ring->head = 0;
  ring->tail = 0;
  ring->count.store(0, std::memory_order_release);
}

void Audio_RingCommit(BYTE_RING* ring, uint32_t n) {
  if (ring->size == 0) return;
  ring->tail = static_cast<uint32_t>((uint64_t{ring->tail} + n) % ring->size);
  ring->count.fetch_add(n, std::memory_order_acq_rel);
}

void Audio_RingConsume(BYTE_RING* ring, uint32_t n) {
  if (ring->size == 0) return;
  ring->head = static_cast<uint32_t>((uint64_t{ring->head} + n) % ring->size);
  ring->count.fetch_sub(n, std::memory_order_acq_rel);
}

uint32_t Audio_RingContiguousFree(const BYTE_RING* ring) {
  const uint32_t count = ring->count.load(std::memory_order_acquire);
  if (ring->size == 0 || count >= ring->size) return 0;
  // The producer's own tail: head + count would mix the consumer's moved
  // head with a count not yet lowered and point past the bytes written.
  const uint32_t free = ring->size - count;
  const uint32_t to_end = ring->size - ring->tail;
  return free < to_end ? free : to_end;
}

uint32_t Audio_RingContiguousUsed(const BYTE_RING* ring) {
  const uint32_t count = ring->count.load(std::memory_order_acquire);
  if (ring->size == 0 || count == 0) return 0;
  const uint32_t tail = byte_ring_local::Tail(ring, count);
  return ring->head < tail ? tail - ring->head : ring->size - ring->head;
}

uint32_t Audio_RingFreeSpace(const BYTE_RING* ring) {
  return ring->size - ring->count.load(std::memory_order_acquire);
}

uint8_t* Audio_RingHead(const BYTE_RING* ring) { return ring->buffer ? ring->buffer + ring->head : nullptr; }

uint8_t* Audio_RingTail(const BYTE_RING* ring) {
  if (!ring->buffer || ring->size == 0) return ring->buffer;
  return ring->buffer + ring->tail;
}
