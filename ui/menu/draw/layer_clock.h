// The layouts' animation clocks and the frame's list of layouts that draw
// into render targets. A scene item's time moves by its play mode: 0 holds
// time 0, 4 is frozen, 2 wraps at the end, 3 loops between its marks until
// its phase leaves 1, every other mode stops at the end, finished (phase
// 3). A range whose start is after its end plays backwards. Main thread.
#pragma once
#include <cstdint>

struct MENU_LAYOUT;
struct MENU_PROCESS;
struct MENU_SCENE_ITEM;

constexpr int32_t MENU_ANIMATED_LAYOUT_LIMIT = 64;

void VelkoMenu_AdvanceElementTime(MENU_SCENE_ITEM* item, float dt);
// Every scene item of the tree (the widescreen alternatives in widescreen).
void VelkoMenu_AdvanceLayoutAnimation(MENU_LAYOUT* layout, float dt);
// 1 for a layout with a render-target key or one among its references.
int VelkoMenu_LayoutNeedsUpdate(MENU_LAYOUT* layout);
// Lists a layout that needs an update for this frame, once, with its process.
void VelkoMenu_RegisterAnimatedLayout(MENU_LAYOUT* layout, MENU_PROCESS* process);
// The frame's list, newest first, and the process each was listed with;
// emptied by VelkoMenu_ClearAnimatedLayouts.
int32_t VelkoMenu_GetAnimatedLayouts(MENU_LAYOUT** layouts, MENU_PROCESS** processes, int32_t capacity);
void VelkoMenu_ClearAnimatedLayouts();
// Takes a layout that goes (its package unbinds) off the frame's list.
void VelkoMenu_ForgetAnimatedLayout(MENU_LAYOUT* layout);
