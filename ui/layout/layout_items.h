// Menu items: finding, walking, showing, timing and animating the items of
// a bound layout tree. A scene item carries an animation range, a current
// time and a phase (0 not started, 1 between mark A and mark B, 2 between
// mark B and the end, 3 at or past the end: play mode 3 uses all four, every
// other mode only 0 and 3). Segments are named frame ranges (60 a second)
// applied to scene items. A null container finds nothing and changes
// nothing; a container switched off or not yet bound is not searched.
// Main thread only.
#pragma once
#include <cstdint>

#include "ui/layout/layout_format.h"

struct GFX_SCENE_INSTANCE;

constexpr int32_t MENU_ITEM_ITERATOR_DEPTH = 10;

struct MENU_ITEM_ITERATOR {
  int32_t depth;
  int32_t kind;  // -1 any
  MENU_ITEM* items[MENU_ITEM_ITERATOR_DEPTH];
  MENU_LAYOUT* containers[MENU_ITEM_ITERATOR_DEPTH];
};

// A part-marking pair: the scene item's hash and the part's id.
struct MENU_PART_MARK {
  uint32_t item_hash;
  uint32_t part_id;
};

inline uint32_t VelkoMenu_GetItemPlayMode(const MENU_SCENE_ITEM* item) {
  return (item->flags & MENU_ITEM_MODE_MASK) >> MENU_ITEM_MODE_SHIFT;
}
void VelkoMenu_SetItemPlayMode(MENU_SCENE_ITEM* item, uint32_t mode);

// The container's own items: its widescreen alternative's in the widescreen
// layout (following the chain of alternatives).
MENU_ITEM* VelkoMenu_FirstItemRecord(MENU_LAYOUT* layout);
// The bound layout a nested (kind 2) or inline (kind 4) item holds, or null.
MENU_LAYOUT* VelkoMenu_GetItemLayout(MENU_ITEM* item);

// Finding.
MENU_ITEM* VelkoMenu_FindItemOfKind(MENU_LAYOUT* layout, uint32_t hash, int32_t kind);
MENU_SCENE_ITEM* VelkoMenu_FindItem(MENU_LAYOUT* layout, uint32_t hash);
MENU_SEGMENT_ITEM* VelkoMenu_FindSegment(MENU_LAYOUT* layout, uint32_t hash);
MENU_ITEM* VelkoMenu_FirstItemOfKind(MENU_LAYOUT* layout, uint32_t kind);
MENU_NESTED_ITEM* VelkoMenu_FindNestedLayout(MENU_LAYOUT* layout, const char16_t* name);

// Walking: the scene items of one container, then the tree depth first.
MENU_SCENE_ITEM* VelkoMenu_FirstItem(MENU_LAYOUT* layout);
MENU_SCENE_ITEM* VelkoMenu_NextItem(MENU_LAYOUT* layout, MENU_SCENE_ITEM* item);
MENU_ITEM* VelkoMenu_StartItemIteration(MENU_ITEM_ITERATOR* it, MENU_LAYOUT* layout, int32_t kind);
MENU_ITEM* VelkoMenu_NextItemInTree(MENU_ITEM_ITERATOR* it);

// Visibility (showing an item without a scene is ignored) and containers.
void VelkoMenu_SetItemVisible(MENU_SCENE_ITEM* item, int32_t on);
void VelkoMenu_SetItemVisibleByHash(MENU_LAYOUT* layout, uint32_t hash, int32_t on);
void VelkoMenu_SetLayoutEnabled(MENU_LAYOUT* layout, int32_t on);

// Scene, placement and the user word.
GFX_SCENE_INSTANCE* VelkoMenu_GetItemScene(MENU_SCENE_ITEM* item);
void VelkoMenu_SetItemPlacement(MENU_LAYOUT* layout, uint32_t hash, float x, float y, float z, float w);
float* VelkoMenu_GetItemPlacement(MENU_LAYOUT* layout, uint32_t hash);
void VelkoMenu_SetItemUserWord(MENU_SCENE_ITEM* item, uint32_t word);

// Time (seconds) and phase.
float VelkoMenu_GetItemTime(const MENU_SCENE_ITEM* item);
float VelkoMenu_GetItemTimeByHash(MENU_LAYOUT* layout, uint32_t hash);
void VelkoMenu_SetItemTime(MENU_SCENE_ITEM* item, float seconds);
void VelkoMenu_SetItemTimeByHash(MENU_LAYOUT* layout, uint32_t hash, float seconds);
// Re-times the item's scene at its current time (the node-offset parts
// shifting the nodes the animation moves), leaving the phase alone.
void VelkoMenu_ApplyItemTime(MENU_SCENE_ITEM* item);
int32_t VelkoMenu_GetItemPhase(const MENU_SCENE_ITEM* item);
int32_t VelkoMenu_GetItemPhaseByHash(MENU_LAYOUT* layout, uint32_t hash);
void VelkoMenu_SetItemPhase(MENU_SCENE_ITEM* item, int32_t phase);
void VelkoMenu_SetItemPhaseByHash(MENU_LAYOUT* layout, uint32_t hash, int32_t phase);
void VelkoMenu_SetTreePhase(MENU_LAYOUT* layout, int32_t phase);
void VelkoMenu_FinishTree(MENU_LAYOUT* layout);
void VelkoMenu_FinishItem(MENU_SCENE_ITEM* item);
void VelkoMenu_FinishItemByHash(MENU_LAYOUT* layout, uint32_t hash);
int VelkoMenu_IsAnyItemFinished(MENU_LAYOUT* layout);
int VelkoMenu_IsTreeAnimating(MENU_LAYOUT* layout);

// Segments.
void VelkoMenu_ApplyItemSegment(MENU_LAYOUT* layout, MENU_SCENE_ITEM* item, uint32_t segment_hash);
void VelkoMenu_PlayItemSegmentByHash(MENU_LAYOUT* layout, uint32_t item_hash, uint32_t segment_hash);

float VelkoMenu_FramesToSeconds(int32_t frames);
int32_t VelkoMenu_SecondsToFrames(float seconds);

// Makes clickable (flag bit 0) each text part of the pair's item's scene
// whose part id is the pair's.
void VelkoMenu_MarkItemParts(MENU_LAYOUT* layout, const MENU_PART_MARK* pairs, int32_t count);
