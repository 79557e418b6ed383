#include "audio/system/byte_ring.h"

namespace byte_ring_local {

struct PAIR {
  uint32_t head;
  uint32_t count;
};

PAIR Load(const BYTE_RING* ring) {
  const uint64_t v = ring->head_and_count.load(std::memory_order_acquire);
  return {static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v)};
}

uint32_t Tail(const BYTE_RING* ring, PAIR p) {
  return static_cast<uint32_t>((uint64_t{p.head} + p.count) % ring->size);
}

}  // namespace byte_ring_local

void Audio_RingInit(BYTE_RING* ring, void* buffer, uint32_t size) {
  ring->buffer = static_cast<uint8_t*>(buffer);
  ring->size = buffer ? size : 0;
  ring->head_and_count.store(0, std::memory_order_release);
}

void Audio_RingCommit(BYTE_RING* ring, uint32_t n) {
  // The count is the low half and never exceeds the size: no carry.
  ring->head_and_count.fetch_add(n, std::memory_order_acq_rel);
}

void Audio_RingConsume(BYTE_RING* ring, uint32_t n) {
  if (ring->size == 0) return;
  uint64_t v = ring->head_and_count.load(std::memory_order_acquire);
  for (;;) {
    const uint32_t head = static_cast<uint32_t>(v >> 32), count = static_cast<uint32_t>(v);
    const uint32_t taken = n < count ? n : count;
    const uint64_t head2 = (uint64_t{head} + taken) % ring->size;
    const uint64_t next = (head2 << 32) | (count - taken);
    if (ring->head_and_count.compare_exchange_weak(v, next, std::memory_order_acq_rel)) return;
  }
}


uint32_t Audio_RingContiguousFree(const BYTE_RING* ring) {
  const byte_ring_local::PAIR p = byte_ring_local::Load(ring);
  if (ring->size == 0 || p.count >= ring->size) return 0;
  const uint32_t tail = byte_ring_local::Tail(ring, p);
  return tail < p.head ? p.head - tail : ring->size - tail;
}

uint32_t Audio_RingContiguousUsed(const BYTE_RING* ring) {
  const byte_ring_local::PAIR p = byte_ring_local::Load(ring);
  if (ring->size == 0 || p.count == 0) return 0;
  const uint32_t tail = byte_ring_local::Tail(ring, p);
  return p.head < tail ? tail - p.head : ring->size - p.head;
}

uint32_t Audio_RingFreeSpace(const BYTE_RING* ring) { return ring->size - byte_ring_local::Load(ring).count; }

uint8_t* Audio_RingHead(const BYTE_RING* ring) {
  return ring->buffer ? ring->buffer + byte_ring_local::Load(ring).head : nullptr;
}

uint8_t* Audio_RingTail(const BYTE_RING* ring) {
  if (!ring->buffer || ring->size == 0) return ring->buffer;
  return ring->buffer + byte_ring_local::Tail(ring, byte_ring_local::Load(ring));
}
