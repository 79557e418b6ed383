#include "engine/memory/lockfree.h"

#include <atomic>

#include "engine/memory/window.h"

namespace lockfree_local {

// A link may be read by a popper that lost the race for its node while the
// node's new owner writes it, so every access to it is atomic.
inline std::atomic_ref<uint32_t> Link(void* node, uint32_t link_offset) {
  return std::atomic_ref<uint32_t>(
      *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(node) + link_offset));
}

inline uint32_t Top(uint64_t head) { return static_cast<uint32_t>(head); }
inline uint32_t Tag(uint64_t head) { return static_cast<uint32_t>(head >> 32); }
inline uint64_t Head(uint32_t top, uint32_t tag) { return uint64_t{tag} << 32 | top; }

}  // namespace lockfree_local

// The sequentially consistent exchange is the full fence between writing or
// reading a link and publishing the new head: a pushed node's link is
// visible to every thread that sees the node on top.

void Util_LockFreePushList(KZLOCKFREE_HEAD* head, void* first, void* last, uint32_t link_offset) {
  using namespace lockfree_local;
  if (!head || !first || !last) return;
  std::atomic_ref<uint64_t> h(head->value);
  const uint32_t node = Window_ToOffset(first);
  uint64_t seen = h.load(std::memory_order_acquire);
  for (;;) {
    Link(last, link_offset).store(Top(seen), std::memory_order_relaxed);
    if (h.compare_exchange_weak(seen, Head(node, Tag(seen) + 1), std::memory_order_seq_cst,
                                std::memory_order_acquire))
      return;
  }
}

void Util_LockFreePush(KZLOCKFREE_HEAD* head, void* node, uint32_t link_offset) {
  Util_LockFreePushList(head, node, node, link_offset);
}

void* Util_LockFreePop(KZLOCKFREE_HEAD* head, uint32_t link_offset) {
  using namespace lockfree_local;
  if (!head) return nullptr;
  std::atomic_ref<uint64_t> h(head->value);
  uint64_t seen = h.load(std::memory_order_acquire);
  for (;;) {
    void* top = Window_FromOffset(Top(seen));
    if (!top) return nullptr;
    const uint32_t next = Link(top, link_offset).load(std::memory_order_relaxed);
    if (h.compare_exchange_weak(seen, Head(next, Tag(seen) + 1), std::memory_order_seq_cst,
                                std::memory_order_acquire)) {
      Link(top, link_offset).store(0, std::memory_order_relaxed);
      return top;
    }
  }
}
