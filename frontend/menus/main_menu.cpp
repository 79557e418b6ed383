/*
 * Builds the main menu and the credits screen as constant menu definitions, each pairing an event
 * list with a hook. A row of the main menu either runs a call, which ends the cascade's transition
 * and pushes a screen, or opens the next cascade level. The credits screen hands its events to the
 * credits roll and pops itself once the roll is done.
 */
#include "frontend/menus/main_menu.h"

#include "frontend/credits/credits_roll.h"
#include "frontend/menus/front_end_texts.h"
#include "frontend/menus/game_setup.h"
#include "frontend/menus/hub_lists.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_cascade.h"

namespace main_menu_local {

// The chosen item's screen replaces the cascade: the transition ends
// (its levels unwound, the path recorded), then the screen goes over the
// title page.
void Open(MENU_PROCESS* process, const MENU_DEFINITION* screen) {
  VelkoMenu_FinishTransition(process);
  VelkoMenu_PushMenu(process, screen);
}
void OpenPlay(MENU_PROCESS* process, MENU_CASCADE_SLOT*) { Open(process, FrontEnd_GetGameSetupMenu()); }
void OpenCredits(MENU_PROCESS* process, MENU_CASCADE_SLOT*) { Open(process, FrontEnd_GetCreditsMenu()); }

// The order has to match the FRONTEND_MAIN_MENU_ row constants (0, 1, 2), as nothing else ties the
// two together. The extras level comes from a function call, so the array may be filled during
// start-up, and that function must not depend on other files' static objects being ready.
MENU_CASCADE_ITEM items[FRONTEND_MAIN_MENU_ITEMS] = {
    {.target = {.kind = MENU_TARGET_CALL, .call = &OpenPlay}, .label = FRONTEND_TEXT_PLAY},
    {.target = {.kind = MENU_TARGET_CALL, .call = &OpenCredits}, .label = FRONTEND_TEXT_CREDITS},
    {.target = {.kind = MENU_TARGET_OPEN_LEVEL, .menu = FrontEnd_GetExtrasList()}, .label = FRONTEND_TEXT_EXTRAS},
};

// Back on the first level closes the cascade: the title page is on top
// again.
void OnBack(MENU_PROCESS* process) {
  // At depth 2, with the extras level open, this does nothing and the transition goes on.
  if (VelkoMenu_GetCascadeDepth(process) <= 1) VelkoMenu_FinishTransition(process);
}

// The zero entry ends the list; the definition is given no event count.
constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_BACK, MENU_CALLS<&OnBack>}, {0, nullptr}};
const MENU_DEFINITION kMainMenu = {.name_hash = FRONTEND_MAIN_MENU_HASH,
                                   .events = kEvents,
                                   .hook = &VelkoMenu_CascadeScreenHook,
                                   .cascade_level = 1,
                                   .kind = 0,
                                   .cascade_items = items,
                                   .layout_hash = Util_HashWideString(FRONTEND_MAIN_MENU_LAYOUT_NAME, KZHASH_NO_LIMIT),
                                   .cascade_item_count = FRONTEND_MAIN_MENU_ITEMS,
                                   .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};

// The credits screen.
void CreditsActivate() { FrontEnd_StartCreditsRoll(); }
// The roll is advanced before it is tested, so a roll that ends in this frame closes the screen in
// the same frame.
void CreditsUpdate(MENU_PROCESS* process) {
  FrontEnd_UpdateCreditsRoll(process->frame_seconds);
  if (FrontEnd_IsCreditsRollDone()) VelkoMenu_PopMenu(process);
}
void CreditsDraw() { FrontEnd_DrawCreditsRoll(); }
// Stopping belongs to the exit event rather than to the pop above, because back can close the
// screen before the roll is done.
void CreditsExit() { FrontEnd_StopCreditsRoll(); }

constexpr MENU_EVENT kCreditsEvents[] = {{MENU_EVENT_ACTIVATE, MENU_CALLS<&CreditsActivate>},
                                         {MENU_EVENT_UPDATE, MENU_CALLS<&CreditsUpdate>},
                                         {MENU_EVENT_DRAW, MENU_CALLS<&CreditsDraw>},
                                         {MENU_EVENT_EXIT, MENU_CALLS<&CreditsExit>},
                                         {0, nullptr}};
const MENU_DEFINITION kCredits = {.name_hash = FRONTEND_CREDITS_MENU_HASH,
                                  .events = kCreditsEvents,
                                  .hook = &VelkoMenu_StandardScreenHook,
                                  .flags = MENU_FLAG_BACK_POPS};

}  // namespace main_menu_local

const MENU_DEFINITION* FrontEnd_GetMainMenu() { return &main_menu_local::kMainMenu; }
const MENU_DEFINITION* FrontEnd_GetCreditsMenu() { return &main_menu_local::kCredits; }

// Rows are 40 units apart and 24 high, leaving a gap of 16: row 0 starts at y = -64, row 1 at -24
// and row 2 at 16. The row is not checked against the item count.
FRONTEND_ROW_BOX FrontEnd_GetMainMenuRowBox(int32_t row) {
  return {-80.0f, -64.0f + 40.0f * static_cast<float>(row), 160.0f, 24.0f};
}
