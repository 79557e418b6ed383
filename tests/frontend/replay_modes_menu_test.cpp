/*
 * Walks the replay modes menu and the ways into it by key events, and checks the row state helpers
 * and the pushing of menus by name. Each test runs a menu process with kBase at the bottom, so
 * landing on kBase means that nothing opened or that everything above it has been left. Registered
 * menu names and the reel maker's session are global state, so both are set up before the process
 * and undone after it. A press takes two update frames, one with the button and one without.
 */
#include <gtest/gtest.h>

#include "frontend/menus/hub_lists.h"
#include "frontend/menus/main_menu.h"
#include "frontend/menus/replay_modes_menu.h"
#include "presentation/replay/reel_menus.h"
#include "presentation/replay/reel_session.h"
#include "tests/support/menu_input_fixture.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_names.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_cascade.h"

namespace replay_modes_menu_test {

const MENU_DEFINITION kBase = {.name_hash = 0x5a5a0011u, .hook = &VelkoMenu_StandardScreenHook};

class ReplayModesMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    // A session left open by an earlier test would give the wrong starting state, so it is reset
    // both here and in TearDown.
    Replay_ResetReelMaker();
    int32_t n = 0;
    reel_menus = Replay_GetReelMakerMenus(&n);
    ASSERT_EQ(VelkoMenu_RegisterMenus(reel_menus, n), 1);
    VelkoMenu_SetProcessServices(nullptr);
    VelkoMenu_SetInputServices(&menu_input_fixture::kSlotZero);
    id = VelkoMenu_CreateProcess(0x5a5a0012u, &kBase);
    process = VelkoMenu_FindProcess(id);
    ASSERT_NE(process, nullptr);
  }
  void TearDown() override {
    // The process goes first, so its stack no longer holds a menu when that menu's table leaves
    // the registry.
    VelkoMenu_DestroyProcess(id);
    VelkoMenu_SetInputServices(nullptr);
    VelkoMenu_UnregisterMenus(reel_menus);
    Replay_ResetReelMaker();
  }
  void Frame(uint32_t buttons) {
    // The mask stays in place until the next call overwrites it, so letting go of a button takes a
    // Frame(0).
    menu_input_fixture::pressed = buttons;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
  }
  // A press and its release.
  void Press(uint32_t button) {
    Frame(button);
    Frame(0);
  }
  int32_t id = 0;
  MENU_PROCESS* process = nullptr;
  // Kept from SetUp because unregistering takes the same table pointer that was registered.
  const MENU_DEFINITION* const* reel_menus = nullptr;
};

// The shell registers its media load screen under the second row's name.
const MENU_DEFINITION kMediaScreen = {.name_hash = FRONTEND_MEDIA_LOAD_SCREEN_HASH,
                                      .hook = &VelkoMenu_StandardScreenHook,
                                      .flags = MENU_FLAG_BACK_POPS};
// Registration takes an array of pointers, and this same array is handed back to unregister it.
// The screen's flag lets a back press return from it.
const MENU_DEFINITION* const kShellMenus[] = {&kMediaScreen};

// Driven by key events: the rows wrap, the second row finds nothing until
// a screen is registered under its name and then opens it, the first row
// opens the reel maker's entry menu (a session opens, choosing its replay)
// and back returns to this menu.
TEST_F(ReplayModesMenu, TheFirstRowOpensTheReelMakersEntryMenuAndTheMainMenuRowShowsAwayFromTheMainMenu) {
  FrontEnd_OpenReplayModesMenu(process);
  Frame(0);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetReplayModesMenu());
  for (int32_t row = 0; row < FRONTEND_REPLAY_MODES_ROWS; ++row)
    EXPECT_EQ(FrontEnd_GetReplayModesRowState(row), 0u) << "shown and enabled away from the main menu: " << row;
  // Going up visits the last row, then the second, then the first, which covers the three rows in
  // reverse.
  Press(MENU_BUTTON_UP);
  EXPECT_EQ(FrontEnd_GetReplayModesRow(), FRONTEND_REPLAY_MODES_MAIN_MENU) << "up from the first row wraps";
  Press(MENU_BUTTON_UP);
  EXPECT_EQ(FrontEnd_GetReplayModesRow(), FRONTEND_REPLAY_MODES_SECOND);
  Press(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetReplayModesMenu()) << "no screen has its name";
  // Registering while the menu is already open shows that the name is looked up on confirm, not
  // when the menu opens.
  ASSERT_EQ(VelkoMenu_RegisterMenus(kShellMenus, 1), 1);
  Press(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kMediaScreen) << "the screen registered under its name";
  Press(MENU_BUTTON_BACK);
  // Taken out only after back has popped the screen, so the stack does not refer to a menu the
  // registry has dropped. The test on pushing by name also relies on this name being unknown
  // again.
  VelkoMenu_UnregisterMenus(kShellMenus);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetReplayModesMenu());
  EXPECT_EQ(FrontEnd_GetReplayModesRow(), FRONTEND_REPLAY_MODES_SECOND) << "back on its row";
  Press(MENU_BUTTON_UP);
  ASSERT_EQ(FrontEnd_GetReplayModesRow(), FRONTEND_REPLAY_MODES_REEL_MAKER);
  Press(MENU_BUTTON_CONFIRM);
  // Without this check a failed lookup would be compared with the current menu, and the failure
  // would not say why.
  ASSERT_NE(Replay_FindReelMakerMenu(REEL_MENU_ENTRY), nullptr);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Replay_FindReelMakerMenu(REEL_MENU_ENTRY));
  EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_CHOOSING) << "the session opens, choosing its first replay";
  Press(MENU_BUTTON_BACK);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetReplayModesMenu());
  Press(MENU_BUTTON_BACK);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kBase);
}

TEST_F(ReplayModesMenu, TheMainMenuRowIsHiddenAndSkippedWhileTheMainMenuIsOnTheStack) {
  FrontEnd_OpenReplayModesMenu(process);
  Frame(0);
  // The state helpers take a row's flags and return them changed. With the main menu not yet on
  // the stack, the first clears hidden and keeps disabled; the always enabled one clears disabled
  // and keeps hidden.
  EXPECT_EQ(FrontEnd_HideOnStackedMenu(process, 0), 0u);
  EXPECT_EQ(FrontEnd_HideOnStackedMenu(process, FRONTEND_ROW_HIDDEN | FRONTEND_ROW_DISABLED), FRONTEND_ROW_DISABLED);
  EXPECT_EQ(FrontEnd_RowAlwaysEnabled(process, FRONTEND_ROW_DISABLED | FRONTEND_ROW_HIDDEN), FRONTEND_ROW_HIDDEN);
  Press(MENU_BUTTON_UP);
  Press(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu()) << "the action row puts the main menu in its place";
  // The main menu now lies beneath, so the last row is hidden and one press up from the first row
  // lands on the second.
  FrontEnd_OpenReplayModesMenu(process);
  Frame(0);
  EXPECT_EQ(FrontEnd_GetReplayModesRowState(FRONTEND_REPLAY_MODES_MAIN_MENU), FRONTEND_ROW_HIDDEN);
  Press(MENU_BUTTON_UP);
  EXPECT_EQ(FrontEnd_GetReplayModesRow(), FRONTEND_REPLAY_MODES_SECOND) << "the hidden row is skipped";
}

// The front end's way in, by key events: the main menu's third row opens
// the extras' level, its row the media level, whose row ends the cascade
// and shows the replay modes menu; its first row opens a session, back
// ends it and back again leaves the title page beneath on top.
TEST_F(ReplayModesMenu, TheMainMenusExtrasRowLeadsThroughTwoListsToTheReplayModesAndASession) {
  VelkoMenu_BeginTransition(process, FrontEnd_GetMainMenu(), nullptr);
  Frame(0);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
  Press(MENU_BUTTON_DOWN);
  Press(MENU_BUTTON_DOWN);
  ASSERT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_EXTRAS);
  Press(MENU_BUTTON_CONFIRM);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetExtrasList());
  Press(MENU_BUTTON_CONFIRM);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMediaList());
  // Main menu, extras and media are one level each.
  EXPECT_EQ(VelkoMenu_GetCascadeDepth(process), 3);
  Press(MENU_BUTTON_CONFIRM);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetReplayModesMenu());
  EXPECT_EQ(VelkoMenu_GetPendingTransition(process), 0) << "the cascade has closed";
  EXPECT_EQ(FrontEnd_GetReplayModesRowState(FRONTEND_REPLAY_MODES_MAIN_MENU), 0u)
      << "the main menu is off the stack: its row shows";
  Press(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Replay_FindReelMakerMenu(REEL_MENU_ENTRY));
  EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_CHOOSING);
  Press(MENU_BUTTON_BACK);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetReplayModesMenu());
  EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_NONE) << "leaving the entry menu closes the session";
  // One back reaches kBase because the cascade's three menus left the stack when the replay modes
  // menu opened.
  Press(MENU_BUTTON_BACK);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kBase);
}

// Pushing by name: a registered menu is pushed, an unknown name or no
// process pushes nothing; a table is kept once and a nameless entry refuses
// the table.
TEST_F(ReplayModesMenu, AMenuIsPushedByItsRegisteredNameAndAnUnknownNameIsRefused) {
  EXPECT_EQ(VelkoMenu_PushMenuByName(process, FRONTEND_REPLAY_MODES_MENU_HASH), 0) << "the front end's table is not in";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kBase);
  int32_t n = 0;
  const MENU_DEFINITION* const* front_end = FrontEnd_GetNamedMenus(&n);
  ASSERT_EQ(VelkoMenu_RegisterMenus(front_end, n), 1);
  // The table is accepted both times, and the single unregister below is enough to remove it.
  ASSERT_EQ(VelkoMenu_RegisterMenus(front_end, n), 1) << "again: kept once";
  EXPECT_EQ(VelkoMenu_FindMenuByName(FRONTEND_MEDIA_LIST_HASH), FrontEnd_GetMediaList()) << "select values find it";
  EXPECT_EQ(VelkoMenu_PushMenuByName(nullptr, FRONTEND_REPLAY_MODES_MENU_HASH), 0);
  EXPECT_EQ(VelkoMenu_PushMenuByName(process, FRONTEND_MEDIA_LOAD_SCREEN_HASH), 0) << "the shell's, not the front end's";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kBase);
  EXPECT_EQ(VelkoMenu_PushMenuByName(process, FRONTEND_REPLAY_MODES_MENU_HASH), 1);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetReplayModesMenu());
  VelkoMenu_UnregisterMenus(front_end);
  EXPECT_EQ(VelkoMenu_FindRegisteredMenu(FRONTEND_REPLAY_MODES_MENU_HASH), nullptr);
  const MENU_DEFINITION nameless{};
  const MENU_DEFINITION* const bad[] = {&kBase, &nameless};
  // kBase comes first and has a name, yet it is not found afterwards: one nameless entry keeps the
  // whole table out.
  EXPECT_EQ(VelkoMenu_RegisterMenus(bad, 2), 0);
  EXPECT_EQ(VelkoMenu_FindRegisteredMenu(kBase.name_hash), nullptr);
}

}  // namespace replay_modes_menu_test
