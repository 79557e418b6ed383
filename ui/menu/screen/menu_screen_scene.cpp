#include "ui/menu/screen/menu_screen_scene.h"

#include "engine/resource/resource_handler.h"
#include "ui/menu/element_handler.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"

int32_t VelkoMenu_BindScreenScene(MENU_SCREEN_SCENE* scene, uint32_t screen, int32_t loading) {
  if (!scene) return 0;
  if (scene->bound) return 1;
  auto* tree = static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, screen, KZUIELEMENT_TYPE));
  if (!tree && loading) return 0;
  UI_SYSTEM* system = VelkoMenu_GetUiSystem();
  // A tree another owner shows stays that owner's.
  if (tree && system && UI_SYSTEM::IsDisplayed(system, tree)) tree = nullptr;
  *scene = MENU_SCREEN_SCENE{screen, nullptr, UI_FindElementHandler(screen), 1};
  if (scene->handler) scene->handler->Attach(tree);
  if (tree && system) {
    UI_SYSTEM::AddElement(system, tree, 0);
    if (UI_SYSTEM::IsDisplayed(system, tree)) scene->tree = tree;
  }
  return 1;
}

void VelkoMenu_UnbindScreenScene(MENU_SCREEN_SCENE* scene) {
  if (!scene || !scene->bound) return;
  if (scene->handler) scene->handler->Detach(scene->tree);
  if (KZUIELEMENT* tree = scene->tree) {
    UI_SYSTEM* system = VelkoMenu_GetUiSystem();
    UI_SYSTEM::DropDeferredChanges(system, [tree](const void* p) { return p == tree; });
    UI_SYSTEM::RemoveElement(system, tree);
  }
  *scene = MENU_SCREEN_SCENE{};
}

int32_t VelkoMenu_PostScreenSceneEvent(const MENU_SCREEN_SCENE* scene, uint32_t event) {
  UI_SYSTEM* system = VelkoMenu_GetUiSystem();
  if (!scene || !scene->tree || !system) return 0;
  UI_SYSTEM::PostElementEvent(system, scene->tree->name, event);
  return 1;
}
