#include "presentation/arena/arena_finals.h"

#include <new>

#include "engine/memory/heap.h"

namespace arena_finals_local {

constexpr uint32_t kFileHash = 0xA7E4D0F1u;

// The end resources' heap (made on first use, never destroyed) and the
// memory it serves (null: none held).
KZHEAP2* EndHeap() {
  alignas(16) static uint8_t storage[sizeof(KZHEAP2)];
  static KZHEAP2* heap = [] {
    auto* h = new (storage) KZHEAP2();
    h->Init(0, nullptr, 0, u"EndOfGame");
    return h;
  }();
  return heap;
}
void* end_memory = nullptr;

}  // namespace arena_finals_local
namespace AFL = arena_finals_local;

void* Arena_AcquireEndResource(void* memory, uint32_t size, void* block) {
  if (!memory || size == 0 || AFL::end_memory) return nullptr;
  if (!AFL::EndHeap()->AddRegion(memory, size, AFL::kFileHash, __LINE__)) return nullptr;
  AFL::end_memory = memory;
  return block;
}

int32_t Arena_IsEndResourceHeld() { return AFL::end_memory ? 1 : 0; }

void Arena_ReleaseEndResource() {
  if (!AFL::end_memory) return;
  AFL::EndHeap()->RemoveRegion(AFL::end_memory);
  AFL::end_memory = nullptr;
}
