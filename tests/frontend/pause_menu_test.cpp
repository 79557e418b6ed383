/*
 * Drives the pause menu through real menu process frames, with the game around it replaced by
 * lambdas that record into the globals below. Each test opens the menu over a match screen, feeds
 * one button mask per frame, and reads back the current menu, the cursor row or the counters.
 * SetUp resets the counters and installs the services before the process exists; TearDown takes
 * the services out again, since they are global state the next test would inherit. The hold on the
 * match ties the tests together: opening takes it once, and leaving by back, resume or quit gives
 * it back once.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frontend/menus/pause_menu.h"
#include "tests/support/menu_input_fixture.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"

namespace pause_menu_test {

// These are globals because the service lambdas capture nothing. The -1 in opened_for and
// match_state means not called yet, which keeps slot 0 and state 0 apart from no call at all.
int32_t holds = 0, releases = 0, draws = 0, opened = 0, opened_for = -1, sounds = 0;
int32_t replay_allowed = 0;
int32_t match_state = -1;
std::vector<uint32_t> asked;
// Replies for Ui_Confirm, used up from the front, one per question; once it is empty a question is
// answered 0, which declines.
std::vector<int32_t> answers;

const MENU_DEFINITION kMatch = {.name_hash = 0x5a5a0001u, .hook = &VelkoMenu_StandardScreenHook};
const MENU_DEFINITION kSetup = {.name_hash = 0x5a5a0003u, .hook = &VelkoMenu_StandardScreenHook};

class PauseMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    holds = releases = draws = opened = sounds = 0;
    opened_for = -1;
    replay_allowed = 0;
    PAUSE_MENU_SERVICES s;
    s.Main_HoldMatch = [] { ++holds; };
    s.Main_ReleaseMatchHold = [] { ++releases; };
    s.Main_DrawHeldMatch = [] { ++draws; };
    s.Replay_CanOpenInstantReplay = [](MENU_PROCESS*) { return replay_allowed; };
    s.Replay_OpenInstantReplay = [](MENU_PROCESS*, int32_t user) {
      ++opened;
      opened_for = user;
      return 1;
    };
    s.Ui_PlaySound = [](uint32_t sound) { sounds += sound == FRONTEND_PAUSE_RESUME_SOUND; };
    s.Main_IsInMatch = [] { return 1; };
    s.Main_SetMatchState = [](int32_t state) { match_state = state; };
    s.Main_PopToMatchScreen = [](MENU_PROCESS* p) { VelkoMenu_PopToMenu(p, &kMatch); };
    s.Ui_Confirm = [](MENU_PROCESS*, uint32_t text) {
      asked.push_back(text);
      const int32_t a = answers.empty() ? 0 : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return a;
    };
    match_state = -1;
    asked.clear();
    answers.clear();
    FrontEndPage_SetPauseMenuServices(&s);
    VelkoMenu_SetProcessServices(nullptr);
    VelkoMenu_SetInputServices(&menu_input_fixture::kSlotZero);
    id = VelkoMenu_CreateProcess(0x5a5a0002u, &kMatch);
    process = VelkoMenu_FindProcess(id);
    ASSERT_NE(process, nullptr);
  }
  void TearDown() override {
    // One test sets the return menu; left in place it would change where resume leads in the next
    // one.
    FrontEndPage_SetPauseReturnMenu(nullptr);
    VelkoMenu_DestroyProcess(id);
    VelkoMenu_SetInputServices(nullptr);
    FrontEndPage_SetPauseMenuServices(nullptr);
  }
  void Frame(uint32_t buttons) {
    menu_input_fixture::pressed = buttons;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
  }
  int32_t id = 0;
  MENU_PROCESS* process = nullptr;
};

TEST_F(PauseMenu, OpensOnceOverTheMatchHoldingItAndBackResumesReleasingIt) {
  FrontEndPage_OpenPauseMenu(process);
  FrontEndPage_OpenPauseMenu(process);  // a second press while it is up
  Frame(0);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEndPage_GetPauseMenu());
  EXPECT_EQ(FrontEndPage_IsPauseMenuOnStack(process), 1);
  // Both open calls came before the first frame, so a single hold shows that the second call was
  // dropped rather than queued.
  EXPECT_EQ(holds, 1);
  EXPECT_EQ(FrontEndPage_GetPauseRow(), FRONTEND_PAUSE_ROW_RESUME);
  VelkoMenu_DrawMenuStack(id);
  EXPECT_EQ(draws, 1) << "the held match is drawn beneath";
  Frame(MENU_BUTTON_BACK);
  Frame(0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kMatch);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(FrontEndPage_IsPauseMenuOnStack(process), 0);
}

// An exhibition shows resume, instant replay, team management (disabled
// without a side for the page's user), statistics, options and the quit
// list: the cursor skips the hidden rows and wraps.
TEST_F(PauseMenu, TheCursorSkipsHiddenRowsTheReplayRowIsDisabledUntilTheViewerMayOpenAndResumePlaysItsSound) {
  FrontEndPage_OpenPauseMenu(process);
  Frame(0);
  Frame(MENU_BUTTON_UP);
  EXPECT_EQ(FrontEndPage_GetPauseRow(), 17) << "up from the first row wraps to the quit list";
  Frame(0);
  Frame(MENU_BUTTON_DOWN);
  EXPECT_EQ(FrontEndPage_GetPauseRow(), FRONTEND_PAUSE_ROW_RESUME) << "down from the last shown row wraps";
  Frame(0);
  Frame(MENU_BUTTON_DOWN);
  EXPECT_EQ(FrontEndPage_GetPauseRow(), FRONTEND_PAUSE_ROW_INSTANT_REPLAY);
  EXPECT_EQ(FrontEndPage_IsPauseRowDisabled(process, FRONTEND_PAUSE_ROW_INSTANT_REPLAY), 1);
  Frame(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(opened, 0) << "a disabled row does nothing";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEndPage_GetPauseMenu());
  // Permission is asked anew through the service, so the row becomes usable without reopening the
  // menu.
  replay_allowed = 1;
  VelkoMenu_SetEventController(process, 0);
  Frame(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(opened_for, 0) << "for the pausing slot";
  // Row 6 is the next shown row after instant replay; the way back up takes two presses, from 6 to
  // instant replay and then to resume.
  Frame(MENU_BUTTON_DOWN);
  EXPECT_EQ(FrontEndPage_GetPauseRow(), 6) << "past the hidden rows";
  Frame(0);
  Frame(MENU_BUTTON_UP);
  Frame(0);
  Frame(MENU_BUTTON_UP);
  EXPECT_EQ(FrontEndPage_GetPauseRow(), FRONTEND_PAUSE_ROW_RESUME);
  Frame(MENU_BUTTON_CONFIRM);
  Frame(0);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kMatch);
  // Opening the replay took no second hold, so one release balances the count.
  EXPECT_EQ(holds, 1);
  EXPECT_EQ(releases, 1);
}

TEST_F(PauseMenu, TheQuitListsQuitAsksAndLeavesTheMatchForTheMenuBeneathIt) {
  // A screen is put beneath the match so that leaving the match has somewhere to land.
  VelkoMenu_ResetStack(process, &kSetup);
  VelkoMenu_PushMenu(process, &kMatch);
  FrontEndPage_OpenPauseMenu(process);
  Frame(0);
  Frame(MENU_BUTTON_UP);
  ASSERT_EQ(FrontEndPage_GetPauseRow(), 17);
  Frame(MENU_BUTTON_CONFIRM);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEndPage_GetQuitListMenu());
  // Outside the game type's play quit to the front end is hidden: down
  // goes from quit to restart.
  Frame(MENU_BUTTON_DOWN);
  // With rows 0 and 3 left, the first down goes from 0 to 3 and the second wraps from 3 to 0.
  EXPECT_EQ(FrontEndPage_GetQuitRow(), 3);
  Frame(0);
  Frame(MENU_BUTTON_DOWN);
  EXPECT_EQ(FrontEndPage_GetQuitRow(), 0);
  // Declined, nothing changes; agreed, the match is left with state 0.
  Frame(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(asked, std::vector<uint32_t>{0x5266d48au});
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEndPage_GetQuitListMenu());
  EXPECT_EQ(match_state, -1);
  // One agreement is queued; the earlier confirm found the queue empty and was declined.
  answers = {1};
  Frame(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(match_state, 0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kSetup) << "the match screen popped";
  EXPECT_EQ(releases, 1) << "the pause screen gave the hold back";
}

TEST_F(PauseMenu, ResumeReturnsToTheReturnMenuWhenSetAndNotWhileTheMatchRestarts) {
  const MENU_DEFINITION overlay_screen = {.name_hash = 0x5a5a0004u, .hook = &VelkoMenu_StandardScreenHook};
  VelkoMenu_PushMenu(process, &overlay_screen);
  // The stack becomes kMatch, overlay_screen, pause menu. Popping the pause menu alone would stop
  // at overlay_screen, so landing on kMatch shows that the return menu was used.
  FrontEndPage_SetPauseReturnMenu(&kMatch);
  FrontEndPage_OpenPauseMenu(process);
  Frame(0);
  // Starts from the installed table so that only Main_GetMatchState changes and the recording
  // lambdas stay in place.
  PAUSE_MENU_SERVICES s = FrontEndPage_GetPauseMenuServices();
  s.Main_GetMatchState = [] { return 3; };
  FrontEndPage_SetPauseMenuServices(&s);
  FrontEndPage_ResumeUnlessRestarting(process);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEndPage_GetPauseMenu()) << "restarting: stays";
  s.Main_GetMatchState = [] { return 5; };
  FrontEndPage_SetPauseMenuServices(&s);
  FrontEndPage_ResumeUnlessRestarting(process);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kMatch) << "past the screen it was paused from";
}

}  // namespace pause_menu_test
