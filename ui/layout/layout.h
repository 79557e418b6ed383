// Binding layouts: a screen finds a layout resource (type VELKO_LAYOUT_TYPE)
// and binds it; binding resolves every name of its tree (scene items to
// loaded scenes, nested layouts to layout resources, the widescreen
// alternative), sets the scene items' ranges and times and attaches the
// screen's binding set. The screen then advances it by its process's frame
// time (which also lists it for the frame's render-target pass) and draws
// it. A layout counts as finished once it has been advanced and none of its
// items still animates. Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct MENU_ITEM;
struct MENU_LAYOUT;
struct MENU_PROCESS;
class KZTEXT;

constexpr uint32_t VELKO_LAYOUT_TYPE = 0x86A1AC9Eu;
constexpr uint32_t VELKO_SCENE_TYPE = 0xE26C9B5Du;
constexpr int32_t VELKO_LAYOUT_SLOTS = 32;

// Writes the element's display state; code is the row's own value.
using VELKO_ELEMENT_CALLBACK = void (*)(int32_t* state, int32_t code);
// Hears the layout's clock in seconds.
using VELKO_TIMELINE_CALLBACK = void (*)(float seconds);

struct VELKO_ELEMENT_BINDING {
  uint32_t layout_hash;
  uint32_t element_hash;
  VELKO_ELEMENT_CALLBACK callback;
  int32_t code;
};
struct VELKO_TIMELINE_BINDING {
  uint32_t layout_hash;
  VELKO_TIMELINE_CALLBACK callback;
};
// Draws for an element while its layer is drawn (element hash 0: every
// scene item and callback element).
struct MENU_DRAW_CALL;
using VELKO_DRAW_CALLBACK = void (*)(const MENU_DRAW_CALL* call);
struct VELKO_DRAW_BINDING {
  uint32_t element_hash;
  VELKO_DRAW_CALLBACK callback;
  void* argument;
};
// What an element callback is handed: its row's constant parameter record,
// the process, the scene node the row names, the item, the item's scene
// and its text (null where the call has none).
struct MENU_ELEMENT_CONTEXT {
  const void* parameter;
  MENU_PROCESS* process;
  GFX_SCENE_NODE* node;
  MENU_ITEM* item;
  GFX_SCENE_INSTANCE* scene;
  KZTEXT* text;
};
using VELKO_CONTEXT_CALLBACK = void (*)(const MENU_ELEMENT_CONTEXT* context);
// A node row: while its scene item is drawn, the callback runs for the
// node of that name in the item's scene (no such node: it does not run),
// before the scene is drawn, so what it sets shows in the same frame.
struct VELKO_NODE_BINDING {
  uint32_t item_hash;
  uint32_t node_hash;
  VELKO_CONTEXT_CALLBACK callback;
  const void* parameter;
};
// An item row: the same for the scene item itself (the context has no
// node), so it can show or hide the item before it is drawn.
struct VELKO_ITEM_BINDING {
  uint32_t item_hash;
  VELKO_CONTEXT_CALLBACK callback;
  const void* parameter;
};
// A text row: while its scene item is drawn, the callback writes the text
// of the item's shown text part of that name into the context's text, which
// holds the part's style, font, place and colour and draws what is written
// (item hash 0: the part of any item). The first row that matches a part is
// the part's.
struct VELKO_TEXT_BINDING {
  uint32_t item_hash;
  uint32_t part_hash;
  VELKO_CONTEXT_CALLBACK callback;
  const void* parameter;
};
// A screen's binding set: its element rows, its timeline rows, its draw
// rows, its node rows, its item rows and its text rows.
struct VELKO_LAYOUT_BINDINGS {
  const VELKO_ELEMENT_BINDING* elements;
  int32_t element_count;
  const VELKO_TIMELINE_BINDING* timelines;
  int32_t timeline_count;
  const VELKO_DRAW_BINDING* draws = nullptr;
  int32_t draw_count = 0;
  const VELKO_NODE_BINDING* nodes = nullptr;
  int32_t node_count = 0;
  const VELKO_ITEM_BINDING* items = nullptr;
  int32_t item_count = 0;
  const VELKO_TEXT_BINDING* texts = nullptr;
  int32_t text_count = 0;
};

// Binds the layout tree (null bindings: none). Without the reset flag a
// layout bound before keeps its items' times and ranges. Names are looked
// up in the context first (0: everywhere), then everywhere. Of the layouts
// bound at once with a binding set at most VELKO_LAYOUT_SLOTS keep one.
void VelkoMenu_BindLayoutElements(void* layout, const VELKO_LAYOUT_BINDINGS* bindings, int32_t reset,
                                  uint32_t context_hash);
// Resolves the nested layouts (kind 2 items) of the tree.
void VelkoMenu_BindNestedLayouts(MENU_LAYOUT* layout, uint32_t context_hash);
// Lists the layout for the frame and advances its items by the process's
// frame time; its timeline rows hear its clock.
void VelkoMenu_SyncItemClock(void* layout, MENU_PROCESS* process);
int VelkoMenu_IsLayoutFinished(void* layout);
// The layout becomes its own root and its elements' rows write their states.
void VelkoMenu_InitScreenObject(void* layout, MENU_PROCESS* process);
// Lets go of the layout's binding set and frame listing.
void VelkoMenu_ReleaseLayout(void* layout);

// For screens and tests: 1 while bound and shown, the clock, and an
// element's state as its row last wrote it (0 when it has none).
int VelkoMenu_IsLayoutBound(void* layout);
float VelkoMenu_GetLayoutTime(void* layout);
int32_t VelkoMenu_GetElementState(void* layout, uint32_t element_hash);
// The binding set a layout was bound with, or null.
const VELKO_LAYOUT_BINDINGS* VelkoMenu_GetLayoutBindings(const MENU_LAYOUT* layout);
