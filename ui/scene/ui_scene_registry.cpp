#include "ui/scene/ui_scene_registry.h"

#include "engine/loading/scene_list.h"
#include "engine/resource/resource_context.h"

namespace ui_scene_registry_local {

int32_t registered = 0;
void* last = nullptr;

const LOADING_SCENE_SERVICES kServices = {&GameText_RegisterScene, &GameText_DetachSceneTextureSources};

}  // namespace ui_scene_registry_local

void GameText_RegisterScene(void* scene) {
  if (!scene) return;
  ++ui_scene_registry_local::registered;
  ui_scene_registry_local::last = scene;
}

void GameText_DetachSceneTextureSources(KZRESOURCECONTEXT* context) {
  if (!context) return;
  for (KZRESOURCE_LINK* link = context->children.next; link != &context->children; link = link->next)
    if (link->owner) GameText_DetachSceneTextureSources(link->owner);
  if (!context->header || context->header->magic == KZPACKAGE_STREAMED_MAGIC) return;
  void* scene = LoadingScene_FindMainScene(context);
  if (scene) LoadingScene_Remove(scene);
}

void* GameText_GetSceneItem(const KZUI_SCENE_LINKS* list, int32_t index) {
  if (!list || index < 0) return nullptr;
  int32_t i = 0;
  for (KZUI_SCENE_LINKS* s = list->next.get(); s && s != list; s = s->next.get(), ++i)
    if (i == index) return s;
  return nullptr;
}

void GameText_InstallSceneServices() { Loading_SetSceneServices(&ui_scene_registry_local::kServices); }

int32_t GameText_GetRegisteredSceneCount() { return ui_scene_registry_local::registered; }
void* GameText_GetLastRegisteredScene() { return ui_scene_registry_local::last; }
