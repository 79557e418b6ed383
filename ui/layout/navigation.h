// The framework's shared layouts and navigation assets: the UI icon atlas
// (30 rectangles of one texture), the button glyph tables, the menu-layout
// template behind overlay menus, the navigation templates that a menu's
// layout shows by naming them, their icon animations, the quick-navigation
// bar, the backdrops and the navigation package "iconnav.iff" (context
// MENU_NAV_CONTEXT) with its textures. Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/text_value.h"

struct GFX_TEXTURE;
struct MENU_DEFINITION;
struct MENU_LAYOUT;
struct MENU_PROCESS;
struct VELKO_LAYOUT_BINDINGS;

constexpr uint32_t MENU_NAV_CONTEXT = 0x758FF59Fu;
constexpr const char* MENU_NAV_PACKAGE = "iconnav.iff";
constexpr uint32_t MENU_NAV_DEFAULT_CONTEXT = 0x18FD4C05u;
constexpr uint32_t MENU_NAV_DEFAULT_TEXTURE = 0x781DD0DDu;
constexpr uint32_t MENU_UI_TEXTURE_TYPE = 0x5C369069u;
constexpr uint32_t MENU_ICON_TEXTURE = 0x43EA29E8u;
constexpr uint32_t MENU_QUICK_NAV_LAYOUT = 0x210FFA23u;
constexpr uint32_t MENU_PLACEHOLDER_TEXT = 0xFB5A78B1u;

// --------------------------------------------------------- the package

// At start-up: the navigation state cleared and "iconnav.iff" requested
// into MENU_NAV_CONTEXT (nothing when it is loaded or loading already);
// once it has loaded, the icon atlas is resolved again, as its textures
// may be among the package's. 1 when the request was posted.
int32_t VelkoMenu_LoadIconNavigation();
// 1 once the navigation package has loaded.
int32_t VelkoMenu_IsIconNavigationLoaded();

// ------------------------------------------------------------------ icons

constexpr int32_t MENU_ICON_COUNT = 30;
struct MENU_ICON {
  uint32_t texture_hash;
  int32_t left, top, right, bottom;  // pixels
  GFX_TEXTURE* texture;              // set at start-up
  float uv[4];                       // left, top, right, bottom over the texture's size
};
// Resolves the atlas (any context) and every icon's texture rectangle;
// without the atlas the icons keep no texture and a zero rectangle.
void VelkoMenu_InitMenuIcons();
const MENU_ICON* VelkoMenu_GetMenuIcon(int32_t index);  // null outside 0..29

// ------------------------------------------------------------ button glyphs

// The glyph name and its text style of a button (0 for buttons 0, 1 and
// past 19). With the top instance's tab bit, buttons 13-15 and 16-18
// exchange places first; the raw forms read the tables as they stand.
uint32_t VelkoMenu_GetButtonGlyph(MENU_PROCESS* process, int32_t button);
uint32_t VelkoMenu_GetButtonGlyphStyle(MENU_PROCESS* process, int32_t button);
uint32_t VelkoMenu_GetButtonGlyphRaw(int32_t button);
uint32_t VelkoMenu_GetButtonGlyphStyleRaw(int32_t button);

// A texture of the navigation package by name; a zero hash or a miss gives
// the default texture (null when that is not loaded either).
GFX_TEXTURE* VelkoMenu_FindNavTexture(uint32_t hash);
// The placeholder that binding texts show before their screen fills them.
TEXT_VALUE VelkoMenu_BindingPlaceholderText();

// ------------------------------------------------------- layout template

// The menu whose layout the screen shows: the one below the top when the
// top instance is an overlay.
const MENU_DEFINITION* VelkoMenu_GetLayoutMenu(MENU_PROCESS* process);
// Behind an overlay menu without a scene of its own: the nested
// "template_menulayout" of the layout menu's layout, drawn at its item's
// placement.
void VelkoMenu_DrawMenuLayoutTemplate(MENU_PROCESS* process);

// --------------------------------------------------- navigation templates

constexpr int32_t MENU_NAV_ICONS = 8;
constexpr int32_t MENU_NAV_ICON_ITEMS = 4;
constexpr int32_t MENU_NAV_DATA_BYTES = 1024;
using MENU_NAV_UPDATE = void (*)(MENU_PROCESS* process, MENU_LAYOUT* layout);
using MENU_NAV_DRAW = void (*)(MENU_PROCESS* process, MENU_LAYOUT* layout);

// The cascade listener's two callbacks of a template (update every frame,
// notify on every navigation step).
using MENU_NAV_LISTEN_UPDATE = void (*)(MENU_PROCESS* process, int32_t word);
using MENU_NAV_LISTEN_NOTIFY = void (*)(MENU_PROCESS* process, int32_t code);

struct MENU_NAV_TEMPLATE {
  int32_t icon_count;
  uint32_t name_hash;  // of the template layout, and of the item naming it in a menu's layout
  const VELKO_LAYOUT_BINDINGS* (*bindings)();  // null: none
  MENU_NAV_UPDATE update;
  MENU_NAV_DRAW draw;
  MENU_LAYOUT* layout;  // bound by VelkoMenu_BindNavigationTemplates
  MENU_NAV_LISTEN_UPDATE listen_update;
  MENU_NAV_LISTEN_NOTIFY listen_notify;
};

struct MENU_NAV_STATE {
  int32_t icon_count;
  MENU_NAV_UPDATE update;
  MENU_NAV_DRAW draw;
  MENU_LAYOUT* layout;  // the active template
  int32_t selected;     // the icon of the current position
  uint8_t data[MENU_NAV_DATA_BYTES];
  int32_t done;
};
MENU_NAV_STATE* VelkoMenu_GetNavState();
// The static templates (count in *count).
MENU_NAV_TEMPLATE* VelkoMenu_GetNavTemplates(int32_t* count);
// The item hashes of the eight icons' four items.
uint32_t VelkoMenu_GetNavIconItem(int32_t icon, int32_t item);

// On entering a menu: clears the state, then binds every template found
// (reset, any context); the one whose name an item of the menu's layout
// carries becomes active and its callbacks the cascade's listener (none
// without one); the nav bars get their parts marked clickable. An overlay
// without a scene of its own shows the layout below it.
void VelkoMenu_BindNavigationTemplates(MENU_PROCESS* process);
// The active template's clock advanced (the menu's update) and its layer
// drawn (the menu's draw); nothing without one.
void VelkoMenu_UpdateNavigationBar(MENU_PROCESS* process);
void VelkoMenu_DrawNavigationBar(MENU_PROCESS* process);
// A template or backdrop layout of the navigation package by name (any
// context), fixed up; null when not loaded.
MENU_LAYOUT* VelkoMenu_FindNavLayout(uint32_t hash);
// The clock of a template that is not a nav bar.
void VelkoMenu_AdvanceNavTemplate(MENU_PROCESS* process, MENU_LAYOUT* layout);
// The two nav-bar kinds: the active template's clock advanced by the
// process, and drawn as a layer.
void VelkoMenu_UpdateNavBar(MENU_PROCESS* process, MENU_LAYOUT* layout);
void VelkoMenu_UpdateNavBarWide(MENU_PROCESS* process, MENU_LAYOUT* layout);
void VelkoMenu_DrawNavBar(MENU_PROCESS* process, MENU_LAYOUT* layout);
// Mode 0 finishes every icon item; 5 plays the icons in (a stagger of a
// frame an icon); 6-8 nothing; any other the selected icon's item 1 takes
// its focus segment and item 0 of every other icon its idle segment.
void VelkoMenu_PlayNavTemplateSegment(int32_t mode);

// --------------------------------------------------------------- quick nav

constexpr int32_t MENU_NAV_ENTRIES = 16;
constexpr int32_t MENU_NAV_ENTRY_WORDS = 5;
struct MENU_NAV_RECORD;
struct MENU_NAV_ENTRY {
  uint32_t id;
  int32_t hidden;
  MENU_NAV_RECORD* back;
  uint32_t words[MENU_NAV_ENTRY_WORDS];
};
struct MENU_NAV_RECORD {
  MENU_NAV_ENTRY entries[MENU_NAV_ENTRIES];
  int32_t count;
  int32_t position;     // 1..5
  int32_t keep_layout;  // nonzero: the quick-nav layout is left alone
  uint32_t entry_template[MENU_NAV_ENTRY_WORDS];
};
MENU_NAV_RECORD* VelkoMenu_GetNavRecord();
// Every entry's words refilled from the record's template and its back
// pointer set.
void VelkoMenu_ResetNavEntries(MENU_NAV_RECORD* record);
// The record's current position (the argument, 1..5) and the icon it
// selects.
void VelkoMenu_RefreshNavEntries(intptr_t position, MENU_NAV_RECORD* record);
// Resets and refreshes the record for the process's position, then places
// the quick-nav template of the position ("template_quicknav" .. 5): 23.5
// to the right for exactly 9 shown entries, 47 for 10 or more, else 0.
void VelkoMenu_UpdateQuickNav(MENU_PROCESS* process);
float VelkoMenu_QuickNavShift(int32_t shown_entries);

// --------------------------------------------------------------- backdrops

// Backdrop 0-4 of the table, 5 or more the last one.
uint32_t VelkoMenu_GetBackdropLayoutHash(int32_t index);
void VelkoMenu_PlayBackdropSegment(int32_t index, uint32_t segment_hash);
void VelkoMenu_FinishBackdrop(int32_t index);
