// Iterators over loaded items and contexts. The record lives with the
// caller and holds no lock or reference: the registry and the contexts must
// not change between calls. Every search goes through the contexts' own
// operations, so each kind of context is visited by its own rules.
#pragma once
#include <cstdint>

#include "engine/resource/resource_context.h"

class KZRESOURCE_GLOBAL;

struct KZRESOURCE_ITERATOR {
  RESOURCE_ITEM* item = nullptr;
  KZRESOURCECONTEXT* holder = nullptr;  // holds the item; the current context of a context walk
  KZRESOURCE_GLOBAL* registry = nullptr;  // null: confined to the top context
  KZRESOURCECONTEXT* top = nullptr;
  uint32_t name_hash = 0;
  uint32_t type_hash = 0;
};

RESOURCE_ITEM* Util_BeginContextItems(KZRESOURCE_ITERATOR* it, KZRESOURCECONTEXT* context, uint32_t name_hash,
                                       uint32_t type_hash);
RESOURCE_ITEM* Util_BeginResourceItems(KZRESOURCE_ITERATOR* it, KZRESOURCE_GLOBAL* registry, uint32_t context_hash,
                                        uint32_t name_hash, uint32_t type_hash);
RESOURCE_ITEM* Util_NextResourceItem(KZRESOURCE_ITERATOR* it);
void* Util_GetResourceItemData(KZRESOURCE_ITERATOR* it, uint32_t data_kind, uint32_t word,
                               KZRESOURCE_DATA_CALLBACK callback, uintptr_t user);
KZRESOURCECONTEXT* Util_NextResourceContext(KZRESOURCE_ITERATOR* it);
