/*
 * Converts and checks self-relative pointers, and gives resource handlers and allocators their
 * default behaviour and list links. A pointer is checked while still self-relative, since the
 * fix-up overwrites it with a window offset. Handlers and allocators sit in circular lists around
 * a sentinel, and linking one first takes it out of its old list. The allocators pass requests on
 * to a heap, and the result of Free tells a context whether to forget the block's address.
 */
#include "engine/resource/resource_handler.h"

#include "engine/memory/heap.h"

void Util_FixUpSelfRelative(uint32_t* field) {
  *field = Window_ToOffset(Util_SelfRelativeTarget(field, *field));
}

// Reverses the fix-up. The stored form is the distance plus 1, which leaves 0 free for null: a
// field at 100 naming 120 holds 21.
void Util_UndoSelfRelative(uint32_t* field) {
  uint8_t* target = static_cast<uint8_t*>(Window_FromOffset(*field));
  if (!target) {
    *field = 0;
    return;
  }
  *field = static_cast<uint32_t>(target - reinterpret_cast<uint8_t*>(field) + 1);
}

// Null passes, so callers that need a target test for 0 themselves. The alignment must be a power
// of two and is tested on the real address, not on the offset within the blob.
int Util_CheckSelfRelative(const uint32_t* field, const void* blob, uint64_t blob_size, uint64_t need,
                           uint32_t alignment) {
  uint32_t value = *field;
  if (value == 0) return 1;
  const uint8_t* start = static_cast<const uint8_t*>(blob);
  // The distance is signed, so a target may lie before its field: at offset 40, the value
  // 0xFFFFFFF9 means -8 and gives 32.
  int64_t at = (reinterpret_cast<const uint8_t*>(field) - start) + static_cast<int32_t>(value - 1u);
  if (at < 0 || static_cast<uint64_t>(at) > blob_size || need > blob_size - static_cast<uint64_t>(at)) return 0;
  if (alignment > 1 && (reinterpret_cast<uintptr_t>(start + at) & (alignment - 1)) != 0) return 0;
  return 1;
}

int KZRESOURCEHANDLER::Bind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) { return 0; }

// Drops the context and the translator, so a handler that overrides only Bind works through either
// call.
int KZRESOURCEHANDLER::BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, KZRESOURCECONTEXT*,
                                        KZRESOURCE_ADDRESS_TRANSLATOR, void*) {
  return Bind(item, header);
}

int KZRESOURCEHANDLER::Unbind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) { return 1; }

KZRESOURCEHANDLER::~KZRESOURCEHANDLER() { Unlink(); }

void KZRESOURCEHANDLER::Notify(KZSTRINGBUFFER*, KZPACKAGE_BLOCK*, uint32_t, uint32_t, RESOURCE_ITEM*,
                               KZPACKAGE_HEADER*) {}

void KZRESOURCEHANDLER::LinkFront(KZRESOURCEHANDLER* sentinel) {
  // Without this, the old neighbours would go on pointing at a node that is now in another list.
  Unlink();
  prev = sentinel;
  next = sentinel->next;
  sentinel->next->prev = this;
  sentinel->next = this;
}

void KZRESOURCEHANDLER::Unlink() {
  prev->next = next;
  next->prev = prev;
  // Pointing the node at itself makes a second Unlink harmless, such as the destructor's.
  prev = next = this;
}

KZRESOURCEALLOCATOR::~KZRESOURCEALLOCATOR() { Unlink(); }

void KZRESOURCEALLOCATOR::LinkFront(KZRESOURCEALLOCATOR* sentinel) {
  Unlink();
  prev = sentinel;
  next = sentinel->next;
  sentinel->next->prev = this;
  sentinel->next = this;
}

// Puts the allocator just before the sentinel, so a walk along next meets it last.
void KZRESOURCEALLOCATOR::LinkBack(KZRESOURCEALLOCATOR* sentinel) {
  Unlink();
  next = sentinel;
  prev = sentinel->prev;
  sentinel->prev->next = this;
  sentinel->prev = this;
}

void KZRESOURCEALLOCATOR::Unlink() {
  prev->next = next;
  next->prev = prev;
  prev = next = this;
}

void* KZRESOURCEGLOBAL_HEAP_ALLOCATOR::Alloc(uint32_t size, uint32_t alignment, uint32_t file_hash,
                                             uint32_t line) {
  if (!heap) return nullptr;
  return heap->Alloc(size, alignment, from_top ? KZHEAP_PLACEMENT_HIGH : KZHEAP_PLACEMENT_DEFAULT, file_hash,
                     line);
}

// Returns 0 without a heap, and KZRESOURCECONTEXT::FreeBlock then keeps the block's address.
int KZRESOURCEGLOBAL_HEAP_ALLOCATOR::Free(void* block) {
  if (!heap) return 0;
  heap->Free(block, KZRESOURCE_ALLOCATOR_FILE_HASH, KZRESOURCE_ALLOCATOR_LINE);
  return 1;
}

void* HEAP_ALLOCATOR_LIST::HEAP_ALLOCATOR::Alloc(uint32_t size, uint32_t alignment, uint32_t file_hash,
                                                 uint32_t line) {
  if (!heap) return nullptr;
  return heap->Alloc(size, alignment, placement, file_hash, line);
}

// Returns 1 even when there was nothing to free, so FreeBlock clears the address in any case.
int HEAP_ALLOCATOR_LIST::HEAP_ALLOCATOR::Free(void* block) {
  if (block && heap) heap->Free(block, 0x732D53ACu, 58);
  return 1;
}

// Built empty: the entries are linked when a module fills the list.
HEAP_ALLOCATOR_LIST::HEAP_ALLOCATOR_LIST() = default;

HEAP_ALLOCATOR_LIST::~HEAP_ALLOCATOR_LIST() {
  // Unlinks the entries while the whole list still exists, then the head, which may have other
  // nodes around it.
  for (HEAP_ALLOCATOR& entry : entries) entry.Unlink();
  head.Unlink();
}

void* Util_AllocFromHeap(uint32_t size, KZHEAPINTERFACE* heap, uint32_t alignment, uint32_t placement,
                         uint32_t file_hash, uint32_t line) {
  return heap ? heap->Alloc(size, alignment, placement, file_hash, line) : nullptr;
}
