/*
 * Searches the structures a loaded package and the context lists are made of. Items are found by a
 * binary search over name hashes, so the item table must be sorted by name hash in ascending
 * order. Handlers, allocators and contexts sit in circular lists that are walked from the front
 * until the head comes round again. Nothing here takes a lock or a reference, so results hold only
 * as long as the package and lists do.
 */
#include "engine/resource/resource_lookup.h"

namespace resource_lookup_local {

// The table's entries are window offsets: one base for the whole search.
struct TABLE {
  uint8_t* base;
  const uint32_t* entries;
  RESOURCE_ITEM* Item(uint32_t i) const { return reinterpret_cast<RESOURCE_ITEM*>(base + entries[i]); }
};

}  // namespace resource_lookup_local

// A hash of 0 matches anything. Without a name the table order decides: the first item, or the
// first of the type, is returned after a linear scan.
RESOURCE_ITEM* Util_FindItemInTable(const KZPACKAGE_HEADER* header, uint32_t name_hash, uint32_t type_hash) {
  if (!header) return nullptr;
  uint32_t count = header->item_count;
  if (count == 0) return nullptr;
  const resource_lookup_local::TABLE t{Window_Base(), reinterpret_cast<const uint32_t*>(header->items.get())};
  if (name_hash == 0) {
    if (type_hash == 0) return t.Item(0);
    for (uint32_t i = 0; i < count; ++i) {
      RESOURCE_ITEM* item = t.Item(i);
      if (item->type_hash == type_hash) return item;
    }
    return nullptr;
  }
  // The search stops at any entry with the name, not at the first. With names 10, 20, 20, 20, 30
  // and a search for 20, middle is 2 at once; if the type differs, entry 1 is tried, entry 0 ends
  // the backward scan, then entry 3 is tried and entry 4 ends the forward one. match == count
  // means not found.
  uint32_t lower = 0, upper = count, match = count;
  while (lower < upper) {
    uint32_t middle = (lower + upper) / 2;
    uint32_t h = t.Item(middle)->name_hash;
    if (h > name_hash) {
      upper = middle;
    } else if (h < name_hash) {
      lower = middle + 1;
    } else {
      match = middle;
      break;
    }
  }
  if (match == count) return nullptr;
  RESOURCE_ITEM* found = t.Item(match);
  if (type_hash == 0 || found->type_hash == type_hash) return found;
  // The test comes before the decrement, so the scan starts at match - 1 and does not run for
  // match 0.
  for (uint32_t i = match; i-- > 0;) {
    RESOURCE_ITEM* item = t.Item(i);
    if (item->name_hash != name_hash) break;
    if (item->type_hash == type_hash) return item;
  }
  for (uint32_t i = match + 1; i < count; ++i) {
    RESOURCE_ITEM* item = t.Item(i);
    if (item->name_hash != name_hash) break;
    if (item->type_hash == type_hash) return item;
  }
  return nullptr;
}

// The first match from the front wins, so an entry linked in front hides an older one of the same
// type. The head itself is not compared.
KZRESOURCEHANDLER* Util_FindHandlerInList(const KZRESOURCEHANDLER* head, uint32_t type_hash) {
  if (!head) return nullptr;
  for (KZRESOURCEHANDLER* h = head->next; h != head; h = h->next) {
    if (h->type_hash == type_hash) return h;
  }
  return nullptr;
}

KZRESOURCEALLOCATOR* Util_FindAllocatorInList(const KZRESOURCEALLOCATOR* head, uint32_t kind_hash) {
  if (!head) return nullptr;
  for (KZRESOURCEALLOCATOR* a = head->next; a != head; a = a->next) {
    if (a->kind_hash == kind_hash) return a;
  }
  return nullptr;
}

// An own handler overrides the default one of its type. A null own list counts as empty.
KZRESOURCEHANDLER* Util_FindHandler(const KZRESOURCECONTEXT* context, uint32_t type_hash) {
  KZRESOURCEHANDLER* h = Util_FindHandlerInList(context->own_handlers, type_hash);
  return h ? h : Util_FindHandlerInList(context->default_handlers, type_hash);
}

KZRESOURCEALLOCATOR* Util_FindAllocator(const KZRESOURCECONTEXT* context, uint32_t kind_hash) {
  KZRESOURCEALLOCATOR* a = Util_FindAllocatorInList(context->own_allocators, kind_hash);
  return a ? a : Util_FindAllocatorInList(context->default_allocators, kind_hash);
}

KZRESOURCECONTEXT* Util_FindContext(const KZRESOURCE_LINK* list, uint32_t name_hash) {
  for (KZRESOURCE_LINK* l = list->next; l != list; l = l->next) {
    if (l->owner && l->owner->name_hash == name_hash) return l->owner;
  }
  return nullptr;
}

void Util_UnlinkNode(KZRESOURCE_LINK* node) {
  node->prev->next = node->next;
  node->next->prev = node->prev;
  // Linking the node to itself makes a second unlink harmless: it then only rewrites its own
  // links.
  node->prev = node->next = node;
}

void* Util_FindResourceChunk(const RESOURCE_ITEM* item, const KZPACKAGE_HEADER* header, uint32_t data_kind,
                             uint32_t* out_size) {
  if (out_size) *out_size = 0;
  if (!item || !header) return nullptr;
  // Bounds the index by both counts, since it reaches into the item's offsets and the header's
  // blocks alike.
  const uint32_t n = item->block_count < header->block_count ? item->block_count : header->block_count;
  for (uint32_t i = 0; i < n; ++i) {
    const KZPACKAGE_BLOCK* block = header->Block(i);
    if (block->data_kind != data_kind || item->offsets[i] == KZPACKAGE_NO_OFFSET) continue;
    // Summed in 64 bits, as size plus extra may pass 32 bits. With size 100 and extra 50, offset
    // 40 gives 60 bytes, offset 120 gives 30, and offset 150 gives null.
    const uint64_t room = uint64_t{block->size} + block->extra;
    if (!block->address || item->offsets[i] >= room) return nullptr;
    if (out_size) *out_size = static_cast<uint32_t>((item->offsets[i] < block->size ? block->size : room) - item->offsets[i]);
    return block->Address() + item->offsets[i];
  }
  return nullptr;
}

int Util_IsResourceItemBound(const KZRESOURCECONTEXT* context, const RESOURCE_ITEM* item) {
  if (!context || !item || !context->header || !context->bound_marks) return 0;
  const KZPACKAGE_HEADER* h = context->header;
  // Marks are indexed by table position, so the item is looked up by its address. Item 10 is bit 2
  // of byte 1.
  for (uint32_t i = 0; i < h->item_count; ++i)
    if (h->Item(i) == item) return (context->bound_marks[i >> 3] >> (i & 7)) & 1;
  return 0;
}
