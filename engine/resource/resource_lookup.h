// Look-ups over the resource structures: the item-table search of a loaded
// package, handler and allocator look-ups (a context's own list before its
// default list) and the search of a context list by name hash.
#pragma once
#include <cstdint>

#include "engine/resource/resource_context.h"

RESOURCE_ITEM* Util_FindItemInTable(const KZPACKAGE_HEADER* header, uint32_t name_hash, uint32_t type_hash);
KZRESOURCEHANDLER* Util_FindHandler(const KZRESOURCECONTEXT* context, uint32_t type_hash);
KZRESOURCEALLOCATOR* Util_FindAllocator(const KZRESOURCECONTEXT* context, uint32_t kind_hash);
// The same over one list (head = the sentinel); null when none matches.
KZRESOURCEHANDLER* Util_FindHandlerInList(const KZRESOURCEHANDLER* head, uint32_t type_hash);
KZRESOURCEALLOCATOR* Util_FindAllocatorInList(const KZRESOURCEALLOCATOR* head, uint32_t kind_hash);
// First context from the front of the list with that name hash.
KZRESOURCECONTEXT* Util_FindContext(const KZRESOURCE_LINK* list, uint32_t name_hash);
// Takes the node out of its list and links it to itself.
void Util_UnlinkNode(KZRESOURCE_LINK* node);
// An item's data of one kind inside a bound package: its place in the first
// block of that kind that holds the item, with the bytes from there to the
// block's end in *out_size (when given). An offset in the block's extra
// room past its size (a streamed package's later slots) reaches to the
// room's end. Null, and a size of 0, when the item has no such data, its
// block is gone or the offset lies past the room.
void* Util_FindResourceChunk(const RESOURCE_ITEM* item, const KZPACKAGE_HEADER* header, uint32_t data_kind,
                             uint32_t* out_size);
// 1 when the context's handler bound the item at load (its bound marks);
// 0 for an item it refused, one not in its package, or a context that
// keeps no marks.
int Util_IsResourceItemBound(const KZRESOURCECONTEXT* context, const RESOURCE_ITEM* item);
