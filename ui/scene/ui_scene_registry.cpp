/*
 * Supplies the loading service with a prepare step and a detach step for UI scenes, and looks up
 * scenes by position in a linked list.
 */
#include "ui/scene/ui_scene_registry.h"

#include "engine/loading/scene_list.h"
#include "engine/resource/resource_context.h"
#include "render/scene/scene_instance.h"
#include "ui/scene/light_effects.h"

namespace ui_scene_registry_local {

// A loaded UI scene is a bound scene instance.
void PrepareLoadedScene(void* scene) { GameText_PrepareUiScene(static_cast<GFX_SCENE_INSTANCE*>(scene)); }

const LOADING_SCENE_SERVICES kServices = {&PrepareLoadedScene, &GameText_DetachSceneTextureSources};

}  // namespace ui_scene_registry_local

void GameText_DetachSceneTextureSources(KZRESOURCECONTEXT* context) {
  if (!context) return;
  // The child list is a ring closed on the context's own link. Children are visited before the
  // header test, so a context without a header, or a streamed one, still has its subtree detached.
  for (KZRESOURCE_LINK* link = context->children.next; link != &context->children; link = link->next)
    if (link->owner) GameText_DetachSceneTextureSources(link->owner);
  if (!context->header || context->header->magic == KZPACKAGE_STREAMED_MAGIC) return;
  void* scene = LoadingScene_FindMainScene(context);
  if (scene) LoadingScene_Remove(scene);
}

void* GameText_GetSceneItem(const KZUI_SCENE_LINKS* list, int32_t index) {
  if (!list || index < 0) return nullptr;
  int32_t i = 0;
  // The walk ends at a null link or back at the head, which is not counted.
  for (KZUI_SCENE_LINKS* s = list->next.get(); s && s != list; s = s->next.get(), ++i)
    if (i == index) return s;
  return nullptr;
}

void GameText_InstallSceneServices() { Loading_SetSceneServices(&ui_scene_registry_local::kServices); }

