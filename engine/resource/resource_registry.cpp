/*
 * Owns the global lists and answers look-ups by context, name and type hash. The registry is built
 * on first use; its Init later gives the allocators their heaps, links them and hooks the memory
 * report in front of the previous callback. Loading hands these lists to a context as its defaults
 * and links the context only after success, and look-ups then walk the top-level list and leave
 * the rest to each context's FindItem.
 */
#include "engine/resource/resource_registry.h"

#include "engine/memory/debug_heap.h"
#include "engine/memory/heaps.h"
#include "engine/resource/resource_iterator.h"
#include "engine/resource/resource_lookup.h"

namespace resource_registry_local {

// One row of the table below, copied into the allocator of the same index; heap is resolved later,
// in Init.
struct ALLOCATOR_ROW {
  uint32_t kind;
  uint32_t temporary;
  uint32_t from_top;
  int heap;  // 0 main, 1 debug, 2 audio (set by the audio module)
};

// The row order is fixed by KZRESOURCE_AUDIO_ALLOCATOR and KZRESOURCE_AUDIO_TOP_ALLOCATOR, which
// index rows 7 and 8.
constexpr ALLOCATOR_ROW ALLOCATORS[9] = {
    {0x306CD146u, 0, 0, 0}, {0xBB05A9C1u, 0, 0, 0}, {0x4D650E58u, 0, 1, 0},
    {0x7F595B86u, 0, 1, 0}, {0x411536D5u, 1, 0, 0}, {0xFD6F3171u, 0, 1, 0},
    {0xCCDB0184u, 0, 0, 1}, {0x76CBC6E7u, 0, 0, 2}, {0xB7F8743Eu, 0, 1, 2},
};

}  // namespace resource_registry_local

// Only the plain settings are filled in here. The heap pointers stay null until Init.
KZRESOURCE_GLOBAL::KZRESOURCE_GLOBAL() {
  using namespace resource_registry_local;
  for (int i = 0; i < 9; ++i) {
    heap_allocators[i].kind_hash = ALLOCATORS[i].kind;
    heap_allocators[i].temporary = ALLOCATORS[i].temporary;
    heap_allocators[i].from_top = ALLOCATORS[i].from_top;
  }
}

KZRESOURCE_GLOBAL::~KZRESOURCE_GLOBAL() {
  // Everything still linked is taken out before the heads go away, so that handlers and contexts
  // that outlive the registry keep no links to it.
  for (KZRESOURCEGLOBAL_HEAP_ALLOCATOR& a : heap_allocators) a.Unlink();
  boot_time_init.Unlink();
  while (handlers.next != &handlers) handlers.next->Unlink();
  while (allocators.next != &allocators) allocators.next->Unlink();
  while (!contexts.Empty()) Util_UnlinkNode(contexts.next);
  handlers.Unlink();
  allocators.Unlink();
}

void KZRESOURCE_GLOBAL::Init() {
  using namespace resource_registry_local;
  KZNOTIFICATION_CALLBACK callback = nullptr;
  void* context = nullptr;
  Util_GetNotificationHook(&callback, &context);
  // On a second call the hook is already the report itself. Saving it would make the report
  // forward to itself without end.
  if (callback != Util_ResourceMemoryReport) {
    saved_callback = callback;
    saved_context = context;
  }
  Util_SetNotificationHook(Util_ResourceMemoryReport, this);
  for (int i = 0; i < 9; ++i) {
    KZRESOURCEGLOBAL_HEAP_ALLOCATOR& a = heap_allocators[i];
    // Audio rows match neither branch, so a heap the audio module has set survives another Init.
    if (ALLOCATORS[i].heap == 0) a.heap = Main_GetMainHeap();
    else if (ALLOCATORS[i].heap == 1) a.heap = Util_GetDebugHeap();
    a.LinkBack(&allocators);
  }
}

void KZRESOURCE_GLOBAL::BOOT_TIME_INIT::Init() { registry->Init(); }

// The static is constructed at the first call, so handlers may register during static
// initialisation in any order.
KZRESOURCE_GLOBAL& Util_GetResourceRegistry() {
  static KZRESOURCE_GLOBAL registry;
  return registry;
}

void Util_RegisterResourceRegistry() {
  KZLIBRARY::RegisterInitFunction(&Util_GetResourceRegistry().boot_time_init, 0);
}

void Util_RegisterResourceHandler(KZRESOURCEHANDLER* handler) {
  handler->LinkFront(&Util_GetResourceRegistry().handlers);
}

// A context hash limits the search to that one top-level context; 0 tries each in list order until
// one has the item. *out is null whenever nothing is found.
RESOURCE_ITEM* Util_FindResourceItem(uint32_t context_hash, uint32_t name, uint32_t type,
                                      KZRESOURCECONTEXT** out) {
  if (out) *out = nullptr;
  KZRESOURCE_GLOBAL& r = Util_GetResourceRegistry();
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* item = nullptr;
  if (context_hash) {
    KZRESOURCECONTEXT* c = Util_FindContext(&r.contexts, context_hash);
    if (c) item = c->FindItem(name, type, &holder);
  } else {
    for (KZRESOURCE_LINK* l = r.contexts.next; l != &r.contexts && !item; l = l->next) {
      item = l->owner->FindItem(name, type, &holder);
    }
  }
  if (!item) return nullptr;
  if (out) *out = holder;
  return item;
}

void* Util_FindResource(uint32_t kind, uint32_t context_hash, uint32_t name, uint32_t type, uint32_t word,
                        KZRESOURCE_DATA_CALLBACK callback, uintptr_t user) {
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(context_hash, name, type, &holder);
  if (!item || !holder) return nullptr;
  return holder->GetData(item, kind, word, callback, user);
}

int Util_LoadContext(KZRESOURCECONTEXT* context, uint32_t name, const char16_t* path, uint32_t parent_hash,
                     KZRESOURCEALLOCATOR* own_allocators, KZRESOURCEHANDLER* own_handlers, void* work,
                     uint32_t work_size, uint32_t min_level, uint32_t file_hash, uint32_t line) {
  KZRESOURCE_GLOBAL& r = Util_GetResourceRegistry();
  int result = context->Load(name, path, own_allocators, &r.allocators, own_handlers, &r.handlers, work, work_size,
                             min_level, file_hash, line);
  if (!result) return 0;
  // Only top-level contexts are searched for the parent. If the hash matches none, the context is
  // linked at top level and the load still counts as successful.
  KZRESOURCECONTEXT* parent = parent_hash ? Util_FindContext(&r.contexts, parent_hash) : nullptr;
  if (parent) {
    parent->AddChild(context);
  } else {
    // Taken out of any list it is still in, because a node can be in one list only.
    context->UnlinkSibling();
    context->siblings.LinkFront(&r.contexts);
  }
  return result;
}

int Util_UnloadContextByHash(uint32_t name) {
  KZRESOURCECONTEXT* c = Util_FindContext(&Util_GetResourceRegistry().contexts, name);
  if (!c) return 0;
  // Unlinked first, so look-ups no longer find the context while it is being torn down.
  c->UnlinkSibling();
  return c->Unload();
}

void Util_DescribeResourceAddress(KZRESOURCE_GLOBAL* registry, KZSTRINGBUFFER* pipe, const void* address,
                                  uint32_t level) {
  KZRESOURCE_ITERATOR it;
  Util_BeginResourceItems(&it, registry, 0, 0, 0);
  for (KZRESOURCECONTEXT* c = it.holder; c; c = Util_NextResourceContext(&it)) {
    c->DescribeAddress(pipe, address, level);
  }
}

uint32_t Util_ResourceMemoryReport(uint32_t a, uint32_t b, uint32_t c, uint32_t d, void* context) {
  KZRESOURCE_GLOBAL* registry = static_cast<KZRESOURCE_GLOBAL*>(context);
  if (!registry) return 0;
  KZSTRINGBUFFER* pipe = static_cast<KZSTRINGBUFFER*>(Window_FromOffset(b));
  if (d >= 1 && pipe) Util_DescribeResourceAddress(registry, pipe, Window_FromOffset(c), d);
  // The saved callback runs at every detail level, even when nothing was written here, and its
  // result is the one returned.
  return Util_CallNotificationHook(a, b, c, d, registry->saved_callback, registry->saved_context);
}
