#include <gtest/gtest.h>

#include "frontend/menus/main_menu.h"
#include "frontend/menus/replay_modes_menu.h"
#include "presentation/replay/reel_menus.h"
#include "presentation/replay/reel_session.h"
#include "tests/support/menu_input_fixture.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"

namespace replay_modes_menu_test {

const MENU_DEFINITION kBase = {.name_hash = 0x5a5a0011u, .hook = &VelkoMenu_StandardScreenHook};

class ReplayModesMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    Replay_ResetReelMaker();
    VelkoMenu_SetProcessServices(nullptr);
    VelkoMenu_SetInputServices(&menu_input_fixture::kSlotZero);
    id = VelkoMenu_CreateProcess(0x5a5a0012u, &kBase);
    process = VelkoMenu_FindProcess(id);
    ASSERT_NE(process, nullptr);
  }
  void TearDown() override {
    VelkoMenu_DestroyProcess(id);
    VelkoMenu_SetInputServices(nullptr);
    Replay_ResetReelMaker();
  }
  void Frame(uint32_t buttons) {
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
};

// Driven by key events: the rows wrap, the row to the second replay screen
// (not built) stays put, the first row opens the reel maker's entry menu
// (a session opens, choosing its replay) and back returns to this menu.
TEST_F(ReplayModesMenu, TheFirstRowOpensTheReelMakersEntryMenuAndTheMainMenuRowShowsAwayFromTheMainMenu) {
  FrontEnd_OpenReplayModesMenu(process);
  Frame(0);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetReplayModesMenu());
  for (int32_t row = 0; row < FRONTEND_REPLAY_MODES_ROWS; ++row)
    EXPECT_EQ(FrontEnd_GetReplayModesRowState(row), 0u) << "shown and enabled away from the main menu: " << row;
  Press(MENU_BUTTON_UP);
  EXPECT_EQ(FrontEnd_GetReplayModesRow(), FRONTEND_REPLAY_MODES_MAIN_MENU) << "up from the first row wraps";
  Press(MENU_BUTTON_UP);
  EXPECT_EQ(FrontEnd_GetReplayModesRow(), FRONTEND_REPLAY_MODES_SECOND);
  Press(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetReplayModesMenu()) << "its menu is not built";
  Press(MENU_BUTTON_UP);
  ASSERT_EQ(FrontEnd_GetReplayModesRow(), FRONTEND_REPLAY_MODES_REEL_MAKER);
  Press(MENU_BUTTON_CONFIRM);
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
  EXPECT_EQ(FrontEnd_HideOnStackedMenu(process, 0), 0u);
  EXPECT_EQ(FrontEnd_HideOnStackedMenu(process, FRONTEND_ROW_HIDDEN | FRONTEND_ROW_DISABLED), FRONTEND_ROW_DISABLED);
  EXPECT_EQ(FrontEnd_RowAlwaysEnabled(process, FRONTEND_ROW_DISABLED | FRONTEND_ROW_HIDDEN), FRONTEND_ROW_HIDDEN);
  Press(MENU_BUTTON_UP);
  Press(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu()) << "the action row puts the main menu in its place";
  FrontEnd_OpenReplayModesMenu(process);
  Frame(0);
  EXPECT_EQ(FrontEnd_GetReplayModesRowState(FRONTEND_REPLAY_MODES_MAIN_MENU), FRONTEND_ROW_HIDDEN);
  Press(MENU_BUTTON_UP);
  EXPECT_EQ(FrontEnd_GetReplayModesRow(), FRONTEND_REPLAY_MODES_SECOND) << "the hidden row is skipped";
}

}  // namespace replay_modes_menu_test
