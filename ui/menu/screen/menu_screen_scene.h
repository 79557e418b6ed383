// A screen menu's UI scene: the element tree named after the screen among
// the UI resources (there once the package that brings it has loaded),
// shown by the UI runtime with the screen's registered element handler
// attached to it as its root. While the tree's package is still loading
// the handler waits; with no tree to come (no package, or its load failed)
// it attaches with no root, so a screen never waits on a load that will
// not finish. One record per screen menu shown. Main thread only.
#pragma once
#include <cstdint>

class ELEMENT_HANDLER;
struct KZUIELEMENT;

struct MENU_SCREEN_SCENE {
  uint32_t screen = 0;
  KZUIELEMENT* tree = nullptr;         // shown by this record
  ELEMENT_HANDLER* handler = nullptr;  // attached by this record
  int32_t bound = 0;
};

// Binds once: the handler is attached before the tree is shown, so the
// handler already has its root when the tree's shown event runs. 1 once
// bound; 0 while the tree is still loading (call again later).
int32_t VelkoMenu_BindScreenScene(MENU_SCREEN_SCENE* scene, uint32_t screen, int32_t loading);
// Detaches the handler and takes the tree off the display (a change still
// deferred for it is dropped: its package may go next); the record is
// empty again.
void VelkoMenu_UnbindScreenScene(MENU_SCREEN_SCENE* scene);
// Queues the event for the shown tree's root through the UI runtime (it
// runs in the runtime's next update); 0 without a shown tree.
int32_t VelkoMenu_PostScreenSceneEvent(const MENU_SCREEN_SCENE* scene, uint32_t event);
