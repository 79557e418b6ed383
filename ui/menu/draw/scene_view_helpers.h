// Small scene, layout and view operations the layers and screens share:
// nodes and item scenes by hash, a layout's frame animation, the 16:9
// field-of-view rule, a slot's size and viewport, and the point-in-quad
// test of the hit areas. Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct GFX_VIEW;
struct MENU_LAYOUT;
struct MENU_PART_MARK;
struct MENU_PROCESS;
struct MENU_TEXTURE_SLOT;

GFX_SCENE_NODE* VelkoMenu_FindSceneNode(GFX_SCENE_INSTANCE* scene, uint32_t key);
// The scene of the scene item (kind 0) of that hash; null for other kinds.
GFX_SCENE_INSTANCE* VelkoMenu_GetItemSceneByHash(MENU_LAYOUT* layout, uint32_t hash);
// The reverse of VelkoMenu_MarkItemParts: the matching parts of each
// {item hash, part id} pair lose their clickable bit.
void VelkoMenu_ClearItemPartMarks(MENU_LAYOUT* layout, const MENU_PART_MARK* pairs, int32_t count);
// Lists the layout for the frame and advances its animation.
void VelkoMenu_AnimateLayout(MENU_LAYOUT* layout, MENU_PROCESS* process, float dt);

// |viewport width| / |viewport height| (0 for an empty viewport).
float VelkoMenu_GetViewAspect(const GFX_VIEW* view);
// A perspective view with a positive field of view sees field of view x
// 1.7777778 / aspect across; with a slot, not for display-sized slots.
void VelkoMenu_ApplyWideFov(GFX_VIEW* view, const MENU_TEXTURE_SLOT* slot);
// The horizontal field of view (radians) a perspective view's scale gives.
float VelkoMenu_GetViewFov(const GFX_VIEW* view);

int32_t VelkoMenu_GetSlotWidth(const MENU_TEXTURE_SLOT* slot);
int32_t VelkoMenu_GetSlotHeight(const MENU_TEXTURE_SLOT* slot);
// Viewport (0, 0, slot width, slot height); its depth range kept.
void VelkoMenu_SetSlotViewport(GFX_VIEW* view, const MENU_TEXTURE_SLOT* slot);

// A scene node's texture parameter showing a render-target slot: the
// slot's colour texture is bound and the node shown while the key's slot
// has one (never the screen slot), else the node is hidden.
struct MENU_SLOT_TEXTURE_BINDING {
  uint32_t key;
  GFX_SCENE_NODE* node;
  uint32_t parameter;
};
void VelkoMenu_BindSlotTexture(const MENU_SLOT_TEXTURE_BINDING* binding);

// Whether point lies in the convex quad of the four corners the indices
// name (edges included, either winding).
int32_t VelkoMenu_PointInQuadByIndex(const int32_t* indices, const float (*corners)[2], const float* point);
