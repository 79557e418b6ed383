/*
 * Steps through items and contexts with a record that the caller owns. A begin function resets the
 * record and finds the first match; Util_NextResourceItem resumes from the stored item and holder,
 * so one of the begin functions must run first. A record without a registry stays inside its top
 * context, while one with a registry moves on along the top-level list. Util_NextResourceContext
 * uses the same record but steps through holders instead of items.
 */
#include "engine/resource/resource_iterator.h"

#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"

namespace resource_iterator_local {

KZRESOURCECONTEXT* NextTop(KZRESOURCE_ITERATOR* it) { return it->top ? it->top->siblings.next->owner : nullptr; }

// From the current top context on along the top-level list: the first that
// yields an item.
RESOURCE_ITEM* SearchOnward(KZRESOURCE_ITERATOR* it) {
  // The walk ends when the next link has no owner, which leaves top null and makes later calls
  // return null.
  while (it->top) {
    it->item = it->top->FindItem(it->name_hash, it->type_hash, &it->holder);
    if (it->item) return it->item;
    it->top = NextTop(it);
  }
  it->item = nullptr;
  return nullptr;
}

}  // namespace resource_iterator_local

RESOURCE_ITEM* Util_BeginContextItems(KZRESOURCE_ITERATOR* it, KZRESOURCECONTEXT* context, uint32_t name,
                                       uint32_t type) {
  *it = KZRESOURCE_ITERATOR{};
  it->top = context;
  it->name_hash = name;
  it->type_hash = type;
  if (!context) return nullptr;
  it->item = context->FindItem(name, type, &it->holder);
  return it->item;
}

RESOURCE_ITEM* Util_BeginResourceItems(KZRESOURCE_ITERATOR* it, KZRESOURCE_GLOBAL* registry, uint32_t context_hash,
                                        uint32_t name, uint32_t type) {
  *it = KZRESOURCE_ITERATOR{};
  it->registry = registry;
  it->name_hash = name;
  it->type_hash = type;
  if (!registry) return nullptr;
  if (context_hash) {
    KZRESOURCECONTEXT* c = Util_FindContext(&registry->contexts, context_hash);
    if (!c) return nullptr;
    it->top = c;
    // With the registry cleared, Util_NextResourceItem stops after this context instead of going
    // on to its neighbours.
    it->registry = nullptr;
    it->item = c->FindItem(name, type, &it->holder);
    return it->item;
  }
  it->top = registry->contexts.next->owner;
  return resource_iterator_local::SearchOnward(it);
}

RESOURCE_ITEM* Util_NextResourceItem(KZRESOURCE_ITERATOR* it) {
  if (!it->item || !it->top) return nullptr;
  // The new holder goes into a local first, because it->holder is an input of the same call and
  // must survive a search that finds nothing.
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* next = it->top->FindNextItem(it->item, it->holder, it->name_hash, it->type_hash, &holder);
  if (next) {
    it->item = next;
    it->holder = holder;
    return next;
  }
  if (!it->registry) {
    // Clearing the item makes further calls return null at once.
    it->item = nullptr;
    return nullptr;
  }
  it->top = resource_iterator_local::NextTop(it);
  return resource_iterator_local::SearchOnward(it);
}

void* Util_GetResourceItemData(KZRESOURCE_ITERATOR* it, uint32_t kind, uint32_t word,
                               KZRESOURCE_DATA_CALLBACK callback, uintptr_t user) {
  if (!it->item || !it->holder) return nullptr;
  return it->holder->GetData(it->item, kind, word, callback, user);
}

KZRESOURCECONTEXT* Util_NextResourceContext(KZRESOURCE_ITERATOR* it) {
  KZRESOURCECONTEXT* current = it->holder;
  if (!current || !it->top) return nullptr;
  // The holder is below the top context: go to its next sibling, and to the top context itself
  // once none is left. The top context is thus visited after its children.
  if (current != it->top) {
    KZRESOURCECONTEXT* next = it->top->NextSibling(current);
    it->holder = next ? next : it->top;
    it->item = nullptr;
    return it->holder;
  }
  if (!it->registry) return nullptr;
  it->top = resource_iterator_local::NextTop(it);
  if (!it->top) {
    it->holder = nullptr;
    return nullptr;
  }
  KZRESOURCECONTEXT* first = it->top->FirstChild();
  it->holder = first ? first : it->top;
  return it->holder;
}
