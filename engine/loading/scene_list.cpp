#include "engine/loading/scene_list.h"

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/heaps.h"

namespace scene_list_local {

const LOADING_SCENE_SERVICES* services = nullptr;
KZUI_SCENE_LINKS* head = nullptr;

KZUI_SCENE_LINKS* Links(const void* scene) {
  return static_cast<KZUI_SCENE_LINKS*>(const_cast<void*>(scene));
}

}  // namespace scene_list_local

void Loading_SetSceneServices(const LOADING_SCENE_SERVICES* services) {
  scene_list_local::services = services;
}

const LOADING_SCENE_SERVICES* Loading_GetSceneServices() { return scene_list_local::services; }

void LoadingScene_ResetLinks(void* scene) {
  KZUI_SCENE_LINKS* links = scene_list_local::Links(scene);
  links->prev = links;
  links->next = links;
}

int LoadingScene_IsInNoList(const void* scene) {
  KZUI_SCENE_LINKS* links = scene_list_local::Links(scene);
  return links->prev.get() == links && links->next.get() == links;
}

KZUI_SCENE_LINKS* LoadingScene_GetHead() { return scene_list_local::head; }

int LoadingScene_Append(void* scene) {
  KZUI_SCENE_LINKS*& head = scene_list_local::head;
  if (!head) {
    KZHEAPINTERFACE* heap = Main_GetMainHeap();
    if (!heap) return 0;
    head = static_cast<KZUI_SCENE_LINKS*>(heap->Alloc(sizeof(KZUI_SCENE_LINKS), 4, 4, "scene_list.cpp"_kzhash, __LINE__));
    if (!head) return 0;
    head->prev = head;
    head->next = head;
  }
  KZUI_SCENE_LINKS* links = scene_list_local::Links(scene);
  links->next = head;
  links->prev = head->prev;
  head->prev->next = links;
  head->prev = links;
  return 1;
}

void LoadingScene_Remove(void* scene) {
  KZUI_SCENE_LINKS* links = scene_list_local::Links(scene);
  KZUI_SCENE_LINKS* prev = links->prev.get();
  KZUI_SCENE_LINKS* next = links->next.get();
  if (prev && next) {
    prev->next = next;
    next->prev = prev;
  }
  links->prev = links;
  links->next = links;
}

int32_t LoadingScene_Count() {
  KZUI_SCENE_LINKS* head = scene_list_local::head;
  if (!head) return 0;
  int32_t n = 0;
  for (KZUI_SCENE_LINKS* p = head->next.get(); p && p != head; p = p->next.get()) ++n;
  return n;
}

#if __has_include("engine/resource/resource_context.h")
#include "engine/resource/resource_context.h"

void* LoadingScene_FindMainScene(KZRESOURCECONTEXT* context) {
  for (uint32_t name : KZUI_MAIN_SCENE_NAMES) {
    KZRESOURCECONTEXT* holder = nullptr;
    RESOURCE_ITEM* item = context->FindItem(name, KZUI_SCENE_TYPE, &holder);
    if (item && holder) return holder->GetData(item, KZUI_SCENE_DATA_KIND, 0, nullptr, 0);
  }
  return nullptr;
}
#endif
