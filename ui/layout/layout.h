// UI layouts as screens drive them: a screen finds a layout resource (type
// VELKO_LAYOUT_TYPE), binds it, advances it by its screen record's frame
// time and draws it for the screen. Binding gives elements callbacks that
// write their display state and gives the layout timeline callbacks that
// hear its animation time.
//
// The layout runtime itself (its scene items and their animation) comes
// with the UI framework. Until then a bound layout has no animated item it
// can read, so its animation has nothing to play: its clock runs, its
// timeline callbacks hear that clock, and it counts as finished once its
// clock has been advanced. Main thread only.
#pragma once
#include <cstdint>

struct MENU_PROCESS;

constexpr uint32_t VELKO_LAYOUT_TYPE = 0x86A1AC9Eu;
constexpr int32_t VELKO_LAYOUT_SLOTS = 32;

// Writes the element's display state; code is the row's own value.
using VELKO_ELEMENT_CALLBACK = void (*)(int32_t* state, int32_t code);
// Hears the layout's current animation time in seconds.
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
struct VELKO_LAYOUT_BINDINGS {
  const VELKO_ELEMENT_BINDING* elements;
  int32_t element_count;
  const VELKO_TIMELINE_BINDING* timelines;
  int32_t timeline_count;
};

// Binds the layout (again: its clock restarts); null bindings bind it with
// none. A layout beyond VELKO_LAYOUT_SLOTS bound at once is not bound.
void VelkoMenu_BindLayoutElements(void* layout, const VELKO_LAYOUT_BINDINGS* bindings, int32_t reset,
                                  uint32_t context_hash);
// Advances a bound layout by the screen record's frame time and gives the
// timeline callbacks the new time.
void VelkoMenu_SyncItemClock(void* layout, MENU_PROCESS* screen);
int VelkoMenu_IsLayoutFinished(void* layout);
// Refreshes the layout's elements for the screen (their callbacks write
// their states): what a drawn frame shows.
void VelkoMenu_InitScreenObject(void* layout, MENU_PROCESS* screen);
void VelkoMenu_ReleaseLayout(void* layout);

// For screens and tests: 1 while bound, the clock, and an element's state
// as its callback last wrote it (0 when it has none).
int VelkoMenu_IsLayoutBound(void* layout);
float VelkoMenu_GetLayoutTime(void* layout);
int32_t VelkoMenu_GetElementState(void* layout, uint32_t element_hash);
