// The navigation templates' side of the cascade listener: the per-level icon
// window, the backdrops that slide per level, the icon bar and the cursor
// bar of pointer screens, and the element callbacks that fill their icons
// (label, colour, picture, locked marker, preview). A level's first-icon
// offset is the visible index of the item on its icon 0; it stays while
// levels are pushed and popped. Main thread, or the process's own thread.
#pragma once
#include <cstdint>

#include "ui/menu/menu_process.h"
#include "ui/menu/text_value.h"

struct GFX_TEXTURE;
struct VELKO_LAYOUT_BINDINGS;

// Element names of the backdrops' ten icons and the icon bar's nine.
inline constexpr uint32_t MENU_BACKDROP_ICONS[10] = {0x86AF8F05u, 0x1FA6DEBFu, 0x68A1EE29u, 0xF6C57B8Au,
                                                     0x81C24B1Cu, 0x18CB1AA6u, 0x6FCC2A30u, 0xFF7337A1u,
                                                     0x88740737u, 0x84378421u};
inline constexpr uint32_t MENU_BAR_ICONS[9] = {0x0B79E3A6u, 0x9270B21Cu, 0xE577828Au, 0x7B131729u, 0x0C1427BFu,
                                               0x951D7605u, 0xE21A4693u, 0x72A55B02u, 0x05A26B94u};
constexpr uint32_t MENU_NAV_BAR_LAYOUT = 0x19C8D8ECu;
constexpr uint32_t MENU_CURSOR_BAR_LAYOUT = 0xEF276189u;
constexpr uint32_t MENU_CURSOR_BAR_ITEM = 0x265C57B5u;
constexpr uint32_t MENU_BACKDROP_END_ITEM = 0xC9AE1F1Du;
constexpr uint32_t MENU_GREYED_COLOUR = 0x5F5F5Fu;
constexpr uint32_t MENU_CURRENT_COLOUR = 0x0F0F0Fu;
constexpr uint32_t MENU_LOCKED_TEXT = 0xB7C64FE9u;
constexpr uint32_t MENU_NAV_STATUS_TEXT = 0xC8270352u;

struct MENU_NAV_BAR {
  // [0] the no-level word, [1 + level] each cascade level's.
  int32_t offsets[MENU_CASCADE_LEVELS + 1];
  int32_t counts[MENU_CASCADE_LEVELS];  // visible items per level, as the labels last saw them
  uint32_t pending;                      // a backdrop segment waiting for its end, 0 none
  int32_t bar_ready;
  int32_t first_navigation;
  int32_t navigation_flag;
};
MENU_NAV_BAR* VelkoMenu_GetNavBar();
// The first-icon offset of a level (-1: the no-level word); null outside.
int32_t* VelkoMenu_NavIconOffset(int32_t level);
// The no-level offset becomes 1 for a zero word, else 0.
void VelkoMenu_SetNoLevelIconOffset(int32_t word);
// Offsets, counts, the pending segment and the flags cleared; the
// transition's and pointer screen's start.
void VelkoMenu_ResetNavBar();

// Listener callbacks of the templates.
void VelkoMenu_UpdateNavIconOffsets(MENU_PROCESS* process, int32_t word);
void VelkoMenu_NavTemplateNotify(MENU_PROCESS* process, int32_t code);
void VelkoMenu_BackdropUpdate(MENU_PROCESS* process, int32_t word);
void VelkoMenu_BackdropNotify(MENU_PROCESS* process, int32_t code);
void VelkoMenu_IconBarUpdate(MENU_PROCESS* process, int32_t word);
void VelkoMenu_IconBarNotify(MENU_PROCESS* process, int32_t code);
void VelkoMenu_CursorBarUpdate(MENU_PROCESS* process, int32_t word);
void VelkoMenu_CursorBarNotify(MENU_PROCESS* process, int32_t code);

// An element callback's call: the row's slot argument, the process, and
// what the callback leaves for the element: shown (-1) or hidden (0), its
// text, its colour (ARGB; alpha kept) and its picture.
struct MENU_NAV_SLOT {
  int32_t level;
  int32_t icon;  // 0-based; the two-row bar's signed 1-based number, 100 more for the highlighted variant
  int32_t word;
};
struct MENU_NAV_ELEMENT {
  const MENU_NAV_SLOT* slot;
  MENU_PROCESS* process;
  int32_t shown;
  TEXT_VALUE text;
  uint32_t colour;
  GFX_TEXTURE* picture;
};
void VelkoMenu_NavIconLabel(MENU_NAV_ELEMENT* e);
void VelkoMenu_NavIconShown(MENU_NAV_ELEMENT* e);
void VelkoMenu_NavIconText(MENU_NAV_ELEMENT* e);
void VelkoMenu_NavIconOpensLevel(MENU_NAV_ELEMENT* e);
void VelkoMenu_NavIconLockedText(MENU_NAV_ELEMENT* e);
void VelkoMenu_NavIconLockedMarker(MENU_NAV_ELEMENT* e);
void VelkoMenu_NavPreview(MENU_NAV_ELEMENT* e);
void VelkoMenu_NavPreviewShown(MENU_NAV_ELEMENT* e);
void VelkoMenu_NavStatusText(MENU_NAV_ELEMENT* e);
void VelkoMenu_BarIconText(MENU_NAV_ELEMENT* e);
void VelkoMenu_BarIconTexture(MENU_NAV_ELEMENT* e);
void VelkoMenu_BarIconShown(MENU_NAV_ELEMENT* e);
void VelkoMenu_CursorIconText(MENU_NAV_ELEMENT* e);
void VelkoMenu_CursorIconLockedText(MENU_NAV_ELEMENT* e);
void VelkoMenu_CursorIconTexture(MENU_NAV_ELEMENT* e);
void VelkoMenu_CursorIconOpensLevel(MENU_NAV_ELEMENT* e);
void VelkoMenu_ClearElementText(MENU_NAV_ELEMENT* e);

// The templates' binding sets: a draw row per icon element that draws its
// box and label (the current item lit) and, under a moved pointer, makes
// the box a hit rectangle, so a click on an icon makes its item current.
const VELKO_LAYOUT_BINDINGS* VelkoMenu_GetBackdropBindings();
const VELKO_LAYOUT_BINDINGS* VelkoMenu_GetIconBarBindings();
const VELKO_LAYOUT_BINDINGS* VelkoMenu_GetCursorBarBindings();
