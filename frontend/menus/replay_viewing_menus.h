// The menus around saved replays and pressbooks and the DVD menu's reel
// carousel, as event tables of the menu framework over the replay code's
// handlers:
// - the replay viewing menu and the pressbook viewing menu, pushed when a
//   saved document is opened: enter, exit, activate and deactivate run the
//   viewing's own events (the first activation starts the playback, the
//   activation after a covering menu was left ends it);
// - the pressbook viewer's menu, pushed over the pressbook viewing menu or
//   from an in-game page: start, close, show, hide, update and draw, back,
//   the highlighted tab's confirm, the selection toggle and the page turns;
// - the carousel screen: enter and exit, activate, the per-frame update and
//   strip scroll, left and right for the lower and higher reel, confirm for
//   the selected reel.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct MENU_DEFINITION;
struct MENU_PROCESS;

// The screens' names are not among the system's texts; these are ours.
constexpr uint32_t FRONTEND_REPLAY_VIEWING_HASH = Util_HashNameConst("REPLAY_DOCUMENT_VIEWING");
constexpr uint32_t FRONTEND_PRESSBOOK_VIEWING_HASH = Util_HashNameConst("PRESSBOOK_DOCUMENT_VIEWING");
constexpr uint32_t FRONTEND_PRESSBOOK_VIEWER_HASH = Util_HashNameConst("PRESSBOOK_VIEWER");
constexpr uint32_t FRONTEND_DVD_CAROUSEL_HASH = Util_HashNameConst("DVD_MENU_CAROUSEL");

// pressbook: 0 the replay viewing menu, 1 the pressbook viewing menu.
const MENU_DEFINITION* FrontEnd_GetViewingMenu(int32_t pressbook);
const MENU_DEFINITION* FrontEnd_GetPressbookViewerMenu();
const MENU_DEFINITION* FrontEnd_GetDvdCarouselMenu();

// Pushes the viewing menu on the process (the main process for null).
void FrontEnd_PushViewingMenu(MENU_PROCESS* process, int32_t pressbook);
// Pops the viewing menu and whatever covers it, wherever it is on the main
// process's stack; nothing when it is not there.
void FrontEnd_PopViewingMenu(int32_t pressbook);
void FrontEnd_PushPressbookViewerMenu(MENU_PROCESS* process);
void FrontEnd_PopPressbookViewerMenu(MENU_PROCESS* process);
void FrontEnd_OpenDvdCarousel(MENU_PROCESS* process);
