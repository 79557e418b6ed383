/*
 * Binds four menus to the replay code's handlers through constant event tables, and pushes and
 * pops them on a menu process. The viewing menus and the viewer forward an event number to one
 * handler each, while the carousel names separate handlers per event. A viewing menu's process is
 * remembered at the push, because its pop is called without one; the viewer's pop takes the
 * process from its caller. A null process stands for the main one in the pushes and pops.
 */
#include "frontend/menus/replay_viewing_menus.h"

#include "presentation/replay/pressbook_viewer.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_menus.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

namespace replay_viewing_menus_local {

// The process each menu was pushed on (its pop has none of its own).
MENU_PROCESS* g_viewing_process[2] = {};

// The result is tested again before each push and pop, since there may be no main process either.
MENU_PROCESS* Resolve(MENU_PROCESS* process) { return process ? process : VelkoMenu_GetMainProcess(); }

// The event number is a template argument because a table entry calls its function without one;
// each instantiation passes its own number on to the shared handler.
template <int32_t E>
void ReplayViewing() {
  Replay_HandleReplayViewingMenu(E);
}
template <int32_t E>
void PressbookViewing() {
  Replay_HandlePressbookViewingMenu(E);
}
template <int32_t E>
void Viewer(MENU_PROCESS* process) {
  // Without a process there is no frame time to read, so the viewer is told that 0 seconds have
  // passed.
  Replay_HandlePressbookViewerEvent(process, E, process ? process->frame_seconds : 0.0f);
}

constexpr MENU_EVENT kReplayViewing[] = {{MENU_EVENT_ENTER, MENU_CALLS<&ReplayViewing<MENU_EVENT_ENTER>>},
                                         {MENU_EVENT_EXIT, MENU_CALLS<&ReplayViewing<MENU_EVENT_EXIT>>},
                                         {MENU_EVENT_ACTIVATE, MENU_CALLS<&ReplayViewing<MENU_EVENT_ACTIVATE>>},
                                         {MENU_EVENT_DEACTIVATE, MENU_CALLS<&ReplayViewing<MENU_EVENT_DEACTIVATE>>},
                                         {0, nullptr}};
constexpr MENU_EVENT kPressbookViewing[] = {
    {MENU_EVENT_ENTER, MENU_CALLS<&PressbookViewing<MENU_EVENT_ENTER>>},
    {MENU_EVENT_EXIT, MENU_CALLS<&PressbookViewing<MENU_EVENT_EXIT>>},
    {MENU_EVENT_ACTIVATE, MENU_CALLS<&PressbookViewing<MENU_EVENT_ACTIVATE>>},
    {MENU_EVENT_DEACTIVATE, MENU_CALLS<&PressbookViewing<MENU_EVENT_DEACTIVATE>>},
    {0, nullptr}};

// The viewer's own event numbers are the framework's: 4 is the activation's
// end (show), 12 and 13 the second and fifth buttons (confirm the tab, toggle
// the selection), 14 and 15 the page buttons.
constexpr MENU_EVENT kViewer[] = {{MENU_EVENT_ENTER, MENU_CALLS<&Viewer<MENU_EVENT_ENTER>>},
                                  {MENU_EVENT_EXIT, MENU_CALLS<&Viewer<MENU_EVENT_EXIT>>},
                                  {MENU_EVENT_ACTIVATED, MENU_CALLS<&Viewer<MENU_EVENT_ACTIVATED>>},
                                  {MENU_EVENT_DEACTIVATE, MENU_CALLS<&Viewer<MENU_EVENT_DEACTIVATE>>},
                                  {MENU_EVENT_UPDATE, MENU_CALLS<&Viewer<MENU_EVENT_UPDATE>>},
                                  {MENU_EVENT_DRAW, MENU_CALLS<&Viewer<MENU_EVENT_DRAW>>},
                                  {MENU_EVENT_BACK, MENU_CALLS<&Viewer<MENU_EVENT_BACK>>},
                                  {MENU_EVENT_BUTTON_2, MENU_CALLS<&Viewer<MENU_EVENT_BUTTON_2>>},
                                  {MENU_EVENT_BUTTON_5, MENU_CALLS<&Viewer<MENU_EVENT_BUTTON_5>>},
                                  {MENU_EVENT_PAGE_NEXT, MENU_CALLS<&Viewer<MENU_EVENT_PAGE_NEXT>>},
                                  {MENU_EVENT_PAGE_PREVIOUS, MENU_CALLS<&Viewer<MENU_EVENT_PAGE_PREVIOUS>>},
                                  {0, nullptr}};

// The carousel: its update also runs the strip's scroll, whose element is
// drawn from the position it leaves.
void CarouselUpdate(MENU_PROCESS* process) {
  // One time step serves both calls, so the menu and its strip advance by the same frame.
  const float dt = process ? process->frame_seconds : 0.0f;
  Replay_UpdateDvdMenu(process, dt);
  Replay_ScrollDvdMenu(dt);
}
// Exit keeps the selection for the next visit before the leave clears the
// rest of the state.
constexpr MENU_EVENT kCarousel[] = {{MENU_EVENT_ENTER, MENU_CALLS<&Replay_EnterDvdMenu>},
                                    {MENU_EVENT_EXIT, MENU_CALLS<&Replay_ExitDvdMenu, &Replay_LeaveDvdMenu>},
                                    {MENU_EVENT_ACTIVATE, MENU_CALLS<&Replay_ActivateDvdMenu>},
                                    {MENU_EVENT_UPDATE, MENU_CALLS<&CarouselUpdate>},
                                    {MENU_EVENT_LEFT, MENU_CALLS<&Replay_MoveDvdMenuLower>},
                                    {MENU_EVENT_RIGHT, MENU_CALLS<&Replay_MoveDvdMenuHigher>},
                                    {MENU_EVENT_CONFIRM, MENU_CALLS<&Replay_SelectDvdMenuReel>},
                                    {0, nullptr}};

// Index 0 is the replay menu and 1 the pressbook menu, the same order as g_viewing_process.
// Neither sets MENU_FLAG_BACK_POPS or binds a back event, unlike the carousel and the viewer;
// FrontEnd_PopViewingMenu takes them off.
const MENU_DEFINITION kViewingMenus[2] = {
    {.name_hash = FRONTEND_REPLAY_VIEWING_HASH, .events = kReplayViewing, .hook = &VelkoMenu_StandardScreenHook},
    {.name_hash = FRONTEND_PRESSBOOK_VIEWING_HASH, .events = kPressbookViewing, .hook = &VelkoMenu_StandardScreenHook},
};
// Back is bound to the viewer's own handler instead of being flagged to pop, so the handler
// decides what a press does.
const MENU_DEFINITION kViewerMenu = {.name_hash = FRONTEND_PRESSBOOK_VIEWER_HASH,
                                     .events = kViewer,
                                     .hook = &VelkoMenu_StandardScreenHook};
// Back leaves the carousel.
const MENU_DEFINITION kCarouselMenu = {.name_hash = FRONTEND_DVD_CAROUSEL_HASH,
                                       .events = kCarousel,
                                       .hook = &VelkoMenu_StandardScreenHook,
                                       .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};

void PopOff(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  // The stack test guards the second pop below: with the menu absent, that pop would take off
  // whichever menu is on top.
  if (!process || !VelkoMenu_IsMenuOnStack(process, menu)) return;
  // Two steps are needed because the first one uncovers the menu but leaves it there: from A,
  // viewing, viewer it leaves A, viewing, and the pop after it leaves A.
  VelkoMenu_PopToMenu(process, menu);
  VelkoMenu_PopMenu(process);
}

}  // namespace replay_viewing_menus_local

namespace RVM = replay_viewing_menus_local;

const MENU_DEFINITION* FrontEnd_GetViewingMenu(int32_t pressbook) { return &RVM::kViewingMenus[pressbook ? 1 : 0]; }
const MENU_DEFINITION* FrontEnd_GetPressbookViewerMenu() { return &RVM::kViewerMenu; }
const MENU_DEFINITION* FrontEnd_GetDvdCarouselMenu() { return &RVM::kCarouselMenu; }

void FrontEnd_PushViewingMenu(MENU_PROCESS* process, int32_t pressbook) {
  process = RVM::Resolve(process);
  // There is one slot per kind of menu, so a later push on another process replaces the one
  // remembered here.
  RVM::g_viewing_process[pressbook ? 1 : 0] = process;
  if (process) VelkoMenu_PushMenu(process, FrontEnd_GetViewingMenu(pressbook));
}

void FrontEnd_PopViewingMenu(int32_t pressbook) {
  // This is a reference, so the null written at the end clears the slot itself. A second call then
  // falls back to the main process and does nothing if the menu is not on its stack.
  MENU_PROCESS*& process = RVM::g_viewing_process[pressbook ? 1 : 0];
  RVM::PopOff(process ? process : VelkoMenu_GetMainProcess(), FrontEnd_GetViewingMenu(pressbook));
  process = nullptr;
}

void FrontEnd_PushPressbookViewerMenu(MENU_PROCESS* process) {
  // The assignment inside the condition swaps the caller's pointer for the resolved one. Nothing
  // checks for a viewer already on top, so each call pushes.
  if ((process = RVM::Resolve(process))) VelkoMenu_PushMenu(process, &RVM::kViewerMenu);
}
// The process must be the one the viewer was pushed on; on another stack PopOff finds nothing and
// the viewer stays.
void FrontEnd_PopPressbookViewerMenu(MENU_PROCESS* process) { RVM::PopOff(RVM::Resolve(process), &RVM::kViewerMenu); }

void FrontEnd_OpenDvdCarousel(MENU_PROCESS* process) {
  // The comparison looks at the top of the stack alone, so a carousel covered by another menu does
  // not stop a new push.
  if ((process = RVM::Resolve(process)) && VelkoMenu_GetCurrentMenu(process) != &RVM::kCarouselMenu)
    VelkoMenu_PushMenu(process, &RVM::kCarouselMenu);
}
