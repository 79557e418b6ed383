// The UI runtime's start-up state (the user slots are user_slots.h's): the text-node pool,
// the display state, the UI heap (with the value-entry and element-database
// pools made on it), the menu guards and the context set that holds the
// UI's shared package. The calls whose data comes with later screens
// (quick navigation, dialog texts) have nothing to do yet; the navigation
// package is `navigation.h`'s. The
// movie handler is registered under its type and binds nothing yet (the
// layout handlers are `layout_handler.h`'s). Main thread only.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"
#include "ui/layout/layout_handler.h"

class KZHEAPINTERFACE;
class KZCONTEXTSET;
struct GFX_DISPLAY_MODE;
struct MENU_PROCESS;
struct MENU_DEFINITION;

void VelkoMenu_InitUiDisplayState(const GFX_DISPLAY_MODE* display);
void VelkoMenu_InitQuickNav();
void VelkoMenu_InitDialogTexts();
void VelkoMenu_InitUiDatabases();

using VELKOMENU_MENU_GUARD = int (*)(MENU_PROCESS* process, const MENU_DEFINITION* menu);
void VelkoMenu_SetMenuGuards(VELKOMENU_MENU_GUARD first, VELKOMENU_MENU_GUARD second);
VELKOMENU_MENU_GUARD VelkoMenu_GetMenuGuard(int32_t which);  // 0 first, 1 second

// The UI heap; also the value heap, and the home of the value-entry and
// element-database pools, made on it here.
void VelkoMenu_SetUiHeap(KZHEAPINTERFACE* heap);
KZHEAPINTERFACE* VelkoMenu_GetUiHeap();
// The UI runtime's context set, parent of the UI's shared package.
KZCONTEXTSET* VelkoMenu_GetUiContextSet();

constexpr uint32_t MOVIE_RESOURCE_TYPE = 0xC591E664u;

class MOVIERESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  MOVIERESOURCE_HANDLER() : KZRESOURCEHANDLER(MOVIE_RESOURCE_TYPE) {}
};

void VelkoMenu_RegisterMovieHandler();
void VelkoMenu_RegisterUpdateInfoHandler();
