/*
 * Defines two nested cascade lists, where the extras list opens the media list and the media
 * list's one row calls a function that opens the replay modes screen. Both lists are constant
 * definitions run by the shared cascade hook, so the file keeps no navigation state of its own. It
 * also gathers these lists and three menus defined elsewhere into one table for callers that need
 * them together.
 */
#include "frontend/menus/hub_lists.h"

#include <iterator>

#include "frontend/menus/main_menu.h"
#include "frontend/menus/pause_menu.h"
#include "frontend/menus/replay_modes_menu.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_cascade.h"

namespace hub_lists_local {

// As the main menu's rows: the transition ends (the path recorded), then
// the screen goes over the title page.
void OpenReplayModes(MENU_PROCESS* process, MENU_CASCADE_SLOT*) {
  VelkoMenu_FinishTransition(process);
  FrontEnd_OpenReplayModesMenu(process);
}

MENU_CASCADE_ITEM media_items[] = {
    {.target = {.kind = MENU_TARGET_CALL, .call = &OpenReplayModes}, .label = FRONTEND_TEXT_REPLAY_MODES},
};

// Declared ahead because the extras row takes its address before the definition below; extern is
// needed since a const object at namespace scope cannot otherwise be declared without its
// initialiser.
extern const MENU_DEFINITION kMedia;
MENU_CASCADE_ITEM extras_items[] = {
    {.target = {.kind = MENU_TARGET_OPEN_LEVEL, .menu = &kMedia}, .label = FRONTEND_TEXT_MEDIA},
};
const MENU_DEFINITION kExtras = {.name_hash = FRONTEND_EXTRAS_LIST_HASH,
                                 .hook = &VelkoMenu_CascadeScreenHook,
                                 .cascade_level = 2,
                                 .kind = 0,
                                 .cascade_items = extras_items,
                                 .cascade_item_count = static_cast<int32_t>(std::size(extras_items)),
                                 .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};
// Level 3, one deeper than the extras list that opens it.
const MENU_DEFINITION kMedia = {.name_hash = FRONTEND_MEDIA_LIST_HASH,
                                .hook = &VelkoMenu_CascadeScreenHook,
                                .cascade_level = 3,
                                .kind = 0,
                                .cascade_items = media_items,
                                .cascade_item_count = static_cast<int32_t>(std::size(media_items)),
                                .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};

// Filled through function calls, so code running during another file's static initialisation may
// still find null entries here.
const MENU_DEFINITION* const kNamed[] = {FrontEnd_GetMainMenu(), &kExtras, &kMedia, FrontEnd_GetReplayModesMenu(),
                                         FrontEndPage_GetPauseMenu()};

}  // namespace hub_lists_local

namespace HLL = hub_lists_local;

const MENU_DEFINITION* FrontEnd_GetExtrasList() { return &HLL::kExtras; }
const MENU_DEFINITION* FrontEnd_GetMediaList() { return &HLL::kMedia; }

// The table has no null end marker, so a caller that walks it needs the count, 5 at present; a
// null count is accepted and skipped.
const MENU_DEFINITION* const* FrontEnd_GetNamedMenus(int32_t* count) {
  if (count) *count = static_cast<int32_t>(std::size(HLL::kNamed));
  return HLL::kNamed;
}
