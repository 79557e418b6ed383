// The top menu's UI scene: the layout resource its definition names, bound
// when the menu becomes the top (its layout segment played from the start),
// listed and advanced every frame by the input pump, drawn as the menu's
// layer and let go when the menu is deactivated. These fill the scene
// entries of MENU_PROCESS_SERVICES. Main thread only.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;
struct MENU_LAYOUT;
struct MENU_PROCESS;

// Layout names that mean no layout.
constexpr uint32_t MENU_NO_LAYOUT = 0x25CBFC4Fu;
// Scene items the common handlers play and reset.
constexpr uint32_t MENU_ENTRY_ITEM = 0x7DB64DFCu;
constexpr uint32_t MENU_OVERVIEW_IMAGE = 0xAFCE66BAu;
constexpr uint32_t MENU_OVERVIEW_PRESS_SEGMENT = 0x40E55CA0u;
constexpr int32_t MENU_OVERVIEW_PRESS_LAST_FRAME = 230;

// The fixed-up layout the definition names, in the UI context first and
// then anywhere; null for no layout or one not loaded.
MENU_LAYOUT* VelkoMenu_FindMenuLayout(const MENU_DEFINITION* menu);

// Binds the top menu's layout as its scene (nothing while it has one that
// is still bound), then the navigation templates for it. A binding set the
// layout already holds is kept.
void VelkoMenu_BindTopScene(MENU_PROCESS* process);
// Takes the top scene off the frame's list and lets go of its binding,
// unless another level of the process still shows the same layout.
void VelkoMenu_UnbindTopScene(MENU_PROCESS* process);
// Lists the top scene for the frame and advances its items by the frame
// time (the seconds are the process's).
void VelkoMenu_AdvanceTopScene(MENU_PROCESS* process, float seconds);
void VelkoMenu_PlayTopItemSegment(MENU_PROCESS* process, uint32_t item, uint32_t segment);
// Pairs {scene item hash, part id}.
void VelkoMenu_MarkTopItemParts(MENU_PROCESS* process, const uint32_t (*pairs)[2], int32_t count);
// The four page and tab button images back at their start.
void VelkoMenu_ResetTopButtonImages(MENU_PROCESS* process);
// The entry item, when found, idle (finished) and of non-zero length, goes
// back to its start with its phase cleared.
void VelkoMenu_RestartTopEntryItem(MENU_PROCESS* process);
// The legend-overview image plays its press segment unless it is past
// frame 230.
void VelkoMenu_PressTopOverviewImage(MENU_PROCESS* process);
