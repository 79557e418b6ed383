// The UI runtime's start-up state before UI scenes exist: the slot records,
// the text-node pool, the display state, the UI heap and canvas, the root
// and dynamic databases, the two reserved pools, the menu guards and the
// context set that holds the UI's shared package. Each keeps what it is
// given for real; the calls whose data comes with the UI framework proper
// (icon navigation, quick navigation, dialog texts, the UI databases'
// contents, the remote editor link) have nothing to do yet. The layout,
// movie and update-information handlers are registered under their types
// and bind nothing yet. Main thread only.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

class KZHEAPINTERFACE;
class KZCONTEXTSET;
struct GFX_DISPLAY_MODE;
struct MENU_PROCESS;
struct MENU_DEFINITION;

constexpr int32_t VELKOMENU_SLOT_RECORD_BYTES = 1552;
constexpr uint32_t VELKOMENU_TEXT_NODE_BYTES = 12;
constexpr uint32_t VELKOMENU_RUNTIME_POOL_BYTES = 0x20000;

// Once: clears the ten slot records.
void VelkoMenu_InitSlotRecords();
const uint8_t* VelkoMenu_GetSlotRecordBytes(int32_t slot);
// The text-node pool of 12-byte blocks on the given heap, with room for
// count blocks at a time. Once.
void VelkoMenu_InitTextPool(uint32_t count, KZHEAPINTERFACE* heap);
KZHEAPINTERFACE* VelkoMenu_GetTextPool();
void VelkoMenu_InitUiDisplayState(const GFX_DISPLAY_MODE* display);
void VelkoMenu_LoadIconNavigation();
void VelkoMenu_InitQuickNav();
void VelkoMenu_InitDialogTexts();
void VelkoMenu_InitUiDatabases();

using VELKOMENU_MENU_GUARD = int (*)(MENU_PROCESS* process, const MENU_DEFINITION* menu);
void VelkoMenu_SetMenuGuards(VELKOMENU_MENU_GUARD first, VELKOMENU_MENU_GUARD second);
VELKOMENU_MENU_GUARD VelkoMenu_GetMenuGuard(int32_t which);  // 0 first, 1 second

// The UI runtime's heap, and the root database with the dynamic one.
void VelkoMenu_SetUiHeap(KZHEAPINTERFACE* heap);
KZHEAPINTERFACE* VelkoMenu_GetUiHeap();
void VelkoMenu_InitDatabaseRoots();
void VelkoMenu_RegisterDynamicDatabase();
int32_t VelkoMenu_IsDynamicDatabaseRegistered();
void VelkoMenu_SetCanvasSize(int32_t width, int32_t height);
void VelkoMenu_GetCanvasSize(int32_t* width, int32_t* height);
// Takes both pools from the heap, once; 0 when either cannot be had.
int VelkoMenu_ReservePools(KZHEAPINTERFACE* heap);
int32_t VelkoMenu_ArePoolsReserved();
// The UI runtime's context set, parent of the UI's shared package.
KZCONTEXTSET* VelkoMenu_GetUiContextSet();

namespace KZUICOMM {
// The remote editor link's listeners come with the UI framework.
void InitModule();
}  // namespace KZUICOMM

constexpr uint32_t LAYOUT_RESOURCE_TYPE = 0x86A1AC9Eu;
constexpr uint32_t LAYOUT_SECOND_RESOURCE_TYPE = 0x92A0F0D1u;
constexpr uint32_t MOVIE_RESOURCE_TYPE = 0xC591E664u;
constexpr uint32_t UPDATEINFO_RESOURCE_TYPE = 0x539910EDu;

class LAYOUT_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  explicit LAYOUT_RESOURCE_HANDLER(uint32_t type) : KZRESOURCEHANDLER(type) {}
};
class MOVIERESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  MOVIERESOURCE_HANDLER() : KZRESOURCEHANDLER(MOVIE_RESOURCE_TYPE) {}
};
class UPDATEINFORESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  UPDATEINFORESOURCEHANDLER() : KZRESOURCEHANDLER(UPDATEINFO_RESOURCE_TYPE) {}
};

// Links both layout handlers.
void VelkoMenu_RegisterLayoutHandlers();
void VelkoMenu_RegisterMovieHandler();
void VelkoMenu_RegisterUpdateInfoHandler();
