#include "render/playermodel/uniform_cache.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_registry.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_names.h"

namespace uniform_cache_local {

struct CACHE {
  CACHE() {
    for (UNIFORM_CACHE_LINK& head : heads) head.previous = head.next = &head;
  }
  int32_t active = 0;
  int32_t count = 0;
  UNIFORM_CACHE_SLOT* slots = nullptr;
  UNIFORM_CACHE_LINK heads[3];  // loaded, free, requested
};
CACHE g_cache;

constexpr uint32_t kTag = "uniform_cache"_kzhash;

void InitHead(UNIFORM_CACHE_LINK* head) { head->previous = head->next = head; }

void Unlink(UNIFORM_CACHE_LINK* node) {
  if (!node->next) return;
  node->previous->next = node->next;
  node->next->previous = node->previous;
  node->previous = node->next = nullptr;
}

void LinkTail(UNIFORM_CACHE_LINK* head, UNIFORM_CACHE_LINK* node) {
  Unlink(node);
  node->previous = head->previous;
  node->next = head;
  head->previous->next = node;
  head->previous = node;
}

void LinkHead(UNIFORM_CACHE_LINK* head, UNIFORM_CACHE_LINK* node) {
  Unlink(node);
  node->next = head->next;
  node->previous = head;
  head->next->previous = node;
  head->next = node;
}

UNIFORM_CACHE_LINK* Head(int32_t list) { return &g_cache.heads[list]; }

// A callback's slot is one of the live cache's, or stale.
UNIFORM_CACHE_SLOT* LiveSlot(uintptr_t user) {
  auto* slot = reinterpret_cast<UNIFORM_CACHE_SLOT*>(user);
  if (!g_cache.active || !g_cache.slots || slot < g_cache.slots || slot >= g_cache.slots + g_cache.count)
    return nullptr;
  return slot;
}

UNIFORM_CACHE_SLOT* FirstLoaded(uint32_t key) {
  for (UNIFORM_CACHE_LINK* n = Head(UNIFORM_CACHE_LOADED_LIST)->next; n != Head(UNIFORM_CACHE_LOADED_LIST);
       n = n->next) {
    auto* slot = static_cast<UNIFORM_CACHE_SLOT*>(n);
    if (slot->key == key) return slot;
  }
  return nullptr;
}

// The open set's member into the slot's static context, or a failure at
// once when the file lists no such member or the selection is refused.
void SelectMember(UNIFORM_CACHE_SLOT* slot) {
  slot->state = UNIFORM_CACHE_LOADING;
  if (slot->pair.set.HasMember(slot->member_hash) &&
      Loading_GetService().SelectContextSetMember(&slot->pair.set, slot->member_hash, &slot->pair.member,
                                                  &UniformCache_OnMemberLoaded, reinterpret_cast<uintptr_t>(slot),
                                                  0, kTag, __LINE__))
    return;
  UniformCache_OnMemberLoaded(0, reinterpret_cast<uintptr_t>(slot));
}

int32_t IsFileOpen(const UNIFORM_CACHE_SLOT* slot) { return slot->pair.set.header != nullptr; }

void ReleaseSlot(UNIFORM_CACHE_SLOT* slot) {
  Unlink(slot);
  slot->state = UNIFORM_CACHE_OPEN;
  if (!Loading_GetService().UnloadContext(&slot->pair.member, &UniformCache_OnMemberUnloaded,
                                          reinterpret_cast<uintptr_t>(slot)))
    UniformCache_OnMemberUnloaded(1, reinterpret_cast<uintptr_t>(slot));
}

}  // namespace uniform_cache_local

using namespace uniform_cache_local;

UNIFORM_PACKAGE_PAIR::~UNIFORM_PACKAGE_PAIR() = default;

void UniformCache_Create(int32_t count) {
  if (g_cache.active) UniformCache_Destroy();
  for (UNIFORM_CACHE_LINK& head : g_cache.heads) InitHead(&head);
  if (count > 0) {
    g_cache.slots = new UNIFORM_CACHE_SLOT[count];
    g_cache.count = count;
    for (int32_t i = 0; i < count; ++i) {
      UNIFORM_CACHE_SLOT& slot = g_cache.slots[i];
      slot.key = slot.member_hash = slot.pending = slot.opening = 0;
      slot.state = UNIFORM_CACHE_CLOSED;
      char16_t name[40];
      PlayerNames_BuildCacheSlotContext(i, name, 40);
      slot.context_hash = Util_HashWideString(name, 0x7fffffff);
      LinkTail(Head(UNIFORM_CACHE_FREE_LIST), &slot);
    }
  }
  g_cache.active = 1;
}

void UniformCache_Destroy() {
  if (!g_cache.active) return;
  LOADING_THREAD& loading = Loading_GetService();
  for (UNIFORM_CACHE_LINK* n = Head(UNIFORM_CACHE_LOADED_LIST)->next; n != Head(UNIFORM_CACHE_LOADED_LIST);
       n = n->next)
    loading.UnloadContext(&static_cast<UNIFORM_CACHE_SLOT*>(n)->pair.member, nullptr, 0);
  for (int32_t i = 0; i < g_cache.count; ++i) {
    UNIFORM_CACHE_SLOT& slot = g_cache.slots[i];
    // A member still selecting or unloading goes first, then its set.
    loading.UnloadContext(&slot.pair.member, nullptr, 0);
    loading.UnloadContext(&slot.pair.set, nullptr, 0);
  }
  loading.WaitForAll();
  g_cache.active = 0;
  delete[] g_cache.slots;
  g_cache.slots = nullptr;
  g_cache.count = 0;
  for (UNIFORM_CACHE_LINK& head : g_cache.heads) InitHead(&head);
}

int32_t UniformCache_GetSlotCount() { return g_cache.count; }
int32_t UniformCache_IsActive() { return g_cache.active; }

void UniformCache_OpenRequested() {
  if (!g_cache.active) return;
  UNIFORM_CACHE_LINK* head = Head(UNIFORM_CACHE_REQUESTED_LIST);
  for (UNIFORM_CACHE_LINK* n = head->next; n != head;) {
    auto* slot = static_cast<UNIFORM_CACHE_SLOT*>(n);
    n = n->next;  // a refused open moves the slot
    if (slot->opening || IsFileOpen(slot)) continue;
    slot->opening = 1;
    if (!Loading_GetService().LoadContextSet(&slot->pair.set, slot->context_hash, UNIFORM_CACHE_FILE, nullptr,
                                             nullptr, nullptr, &UniformCache_OnFileOpened,
                                             reinterpret_cast<uintptr_t>(slot), 0, kTag, __LINE__))
      UniformCache_OnFileOpened(0, reinterpret_cast<uintptr_t>(slot));
  }
}

uint32_t UniformCache_Request(uint32_t key, const char16_t* package_name) {
  UNIFORM_CACHE_LINK* free_head = Head(UNIFORM_CACHE_FREE_LIST);
  if (!g_cache.active || free_head->next == free_head || !package_name) return key;
  auto* slot = static_cast<UNIFORM_CACHE_SLOT*>(free_head->next);
  LinkTail(Head(UNIFORM_CACHE_REQUESTED_LIST), slot);
  char16_t name[UNIFORM_CACHE_NAME_CHARACTERS];
  int32_t length = 0;
  for (; length < UNIFORM_CACHE_NAME_CHARACTERS - 1 && package_name[length]; ++length) name[length] = package_name[length];
  name[length] = 0;
  for (int32_t i = length - 1; i >= 0; --i)
    if (name[i] == u'.') {
      name[i] = 0;
      break;
    }
  slot->key = key;
  slot->member_hash = Util_HashWideString(name, 0x7fffffff);
  // A slot whose file is open (idle, or back from a failed member) selects
  // at once; otherwise the open's callback does.
  if (IsFileOpen(slot) && (slot->state == UNIFORM_CACHE_OPEN || slot->state == UNIFORM_CACHE_DONE)) {
    slot->pending = 0;
    SelectMember(slot);
  } else {
    slot->pending = 1;
  }
  return slot->member_hash;
}

void* UniformCache_Find(uint32_t key, uint32_t type_hash, uint32_t name_hash) {
  if (!g_cache.active) return nullptr;
  UNIFORM_CACHE_SLOT* slot = FirstLoaded(key);
  if (!slot) return nullptr;
  return Util_FindResource(PLAYERLOADER_RESOURCE_KIND, slot->context_hash, name_hash, type_hash, 0, nullptr, 0);
}

void UniformCache_Release(uint32_t key) {
  if (!g_cache.active) return;
  if (UNIFORM_CACHE_SLOT* slot = FirstLoaded(key)) ReleaseSlot(slot);
}

void UniformCache_ReleaseAll() {
  if (!g_cache.active) return;
  UNIFORM_CACHE_LINK* head = Head(UNIFORM_CACHE_LOADED_LIST);
  while (head->next != head) ReleaseSlot(static_cast<UNIFORM_CACHE_SLOT*>(head->next));
  Loading_GetService().WaitForAll();
}

int32_t UniformCache_AllLoaded() {
  UNIFORM_CACHE_LINK* requested = Head(UNIFORM_CACHE_REQUESTED_LIST);
  if (g_cache.active && requested->next != requested) return 0;
  UNIFORM_CACHE_LINK* head = Head(UNIFORM_CACHE_LOADED_LIST);
  if (!g_cache.active) return 1;
  for (UNIFORM_CACHE_LINK* n = head->next; n != head; n = n->next)
    if (static_cast<UNIFORM_CACHE_SLOT*>(n)->state != UNIFORM_CACHE_DONE) return 0;
  return 1;
}

int UniformCache_OnFileOpened(int success, uintptr_t user) {
  UNIFORM_CACHE_SLOT* slot = LiveSlot(user);
  if (!slot) return 0;
  slot->opening = 0;
  if (success) {
    slot->state = UNIFORM_CACHE_OPEN;
    if (slot->pending) {
      slot->pending = 0;
      SelectMember(slot);
    }
    return 0;
  }
  // A cache file that does not open fails the request as a missing member
  // does: the slot is free again and its key finds nothing.
  slot->pending = 0;
  LinkTail(Head(UNIFORM_CACHE_FREE_LIST), slot);
  slot->state = UNIFORM_CACHE_DONE;
  return 0;
}

int UniformCache_OnMemberLoaded(int success, uintptr_t user) {
  UNIFORM_CACHE_SLOT* slot = LiveSlot(user);
  if (!slot) return 0;
  LinkTail(Head(success ? UNIFORM_CACHE_LOADED_LIST : UNIFORM_CACHE_FREE_LIST), slot);
  slot->state = UNIFORM_CACHE_DONE;
  return 0;
}

int UniformCache_OnMemberUnloaded(int, uintptr_t user) {
  UNIFORM_CACHE_SLOT* slot = LiveSlot(user);
  if (!slot) return 0;
  LinkHead(Head(UNIFORM_CACHE_FREE_LIST), slot);
  return 0;
}

int32_t UniformCache_GetList(int32_t list, UNIFORM_CACHE_SLOT** out, int32_t capacity) {
  if (list < 0 || list > 2 || !g_cache.active) return 0;
  int32_t n = 0;
  UNIFORM_CACHE_LINK* head = Head(list);
  for (UNIFORM_CACHE_LINK* l = head->next; l != head && n < capacity; l = l->next)
    out[n++] = static_cast<UNIFORM_CACHE_SLOT*>(l);
  return n;
}

UNIFORM_CACHE_SLOT* UniformCache_GetSlot(int32_t index) {
  return index >= 0 && index < g_cache.count ? &g_cache.slots[index] : nullptr;
}
