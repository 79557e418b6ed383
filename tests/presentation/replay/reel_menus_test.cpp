// The editing screen driven by a menu process's input: the arrows move the
// tool grid (and step the slider on its page), its update runs the
// session's frame, back opens the timeline's modal menu only for a held
// input word of 3 and never pops the screen.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/replay/export/snapshots.h"
#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_menus.h"
#include "presentation/replay/reel_session.h"
#include "tests/support/menu_input_fixture.h"
#include "tests/support/reel_fixture.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"

namespace reel_menus_test {

const MENU_DEFINITION kBelow = {.name_hash = 0x5a5a0011u, .hook = &VelkoMenu_StandardScreenHook};
std::vector<uint32_t> pushed;
int32_t held_word = 0;

class ReelMenus : public reel_fixture::REEL_SESSION {
 protected:
  void SetUp() override {
    REEL_SESSION::SetUp();
    pushed.clear();
    held_word = 0;
    REEL_MAKER_SERVICES v = Replay_GetReelMakerServices();
    v.Ui_PushMenu = [](MENU_PROCESS*, uint32_t name) {
      pushed.push_back(name);
      return 0;
    };
    Replay_SetReelMakerServices(&v);
    REEL_MENU_SERVICES m;
    m.Online_GetHeldInputWord = [](int32_t) { return held_word; };
    Replay_SetReelMenuServices(&m);
    VelkoMenu_SetProcessServices(nullptr);
    VelkoMenu_SetInputServices(&menu_input_fixture::kSlotZero);
    id = VelkoMenu_CreateProcess(0x5a5a0012u, &kBelow);
    process = VelkoMenu_FindProcess(id);
    ASSERT_NE(process, nullptr);
  }
  void TearDown() override {
    VelkoMenu_DestroyProcess(id);
    VelkoMenu_SetInputServices(nullptr);
    Replay_SetReelMenuServices(nullptr);
    REEL_SESSION::TearDown();
  }
  void Frame(uint32_t buttons) {
    menu_input_fixture::pressed = buttons;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
  }
  int32_t id = 0;
  MENU_PROCESS* process = nullptr;
};

TEST_F(ReelMenus, TheEditingScreensArrowsMoveTheGridOrTheSliderAndBackKeepsTheScreen) {
  Open();
  ASSERT_NE(Record(120), nullptr);
  ReelMakerSession& s = Replay_GetReelMaker();
  EXPECT_EQ(Replay_FindReelMakerMenu(REEL_MENU_EDITING), Replay_GetReelMakerEditingMenu());
  EXPECT_EQ(Replay_FindReelMakerMenu(REEL_MENU_ENTRY), Replay_GetReelMakerEntryMenu());
  EXPECT_EQ(Replay_FindReelMakerMenu(REEL_MENU_OPENING_PICKER), nullptr);
  VelkoMenu_PushMenu(process, Replay_GetReelMakerEditingMenu());
  Frame(0);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Replay_GetReelMakerEditingMenu());
  ASSERT_EQ(s.clip_count, 1) << "the activation cut the replay whole";
  s.page = REEL_PAGE_TIMELINE;
  s.grid_row = s.grid_column = 0;

  // Down twice and right: the speed tool, as the grid lays it out.
  for (const uint32_t b : {MENU_BUTTON_DOWN, 0u, MENU_BUTTON_DOWN, 0u, MENU_BUTTON_RIGHT, 0u}) Frame(b);
  EXPECT_EQ(s.grid_row, 2);
  EXPECT_EQ(s.grid_column, 1);
  EXPECT_EQ(Replay_GetGridTool(), REEL_TOOL_SPEED);
  // Up from the top row wraps to the bottom.
  s.grid_row = 0;
  Frame(MENU_BUTTON_UP);
  Frame(0);
  EXPECT_EQ(s.grid_row, 5);

  // On the slider page the arrows step its value, not the grid.
  s.grid_row = 2;
  Replay_UseTool();
  ASSERT_EQ(s.page, REEL_PAGE_SLIDER);
  const float value = s.slider_value;
  Frame(MENU_BUTTON_DOWN);
  Frame(0);
  EXPECT_LT(s.slider_value, value);
  EXPECT_EQ(s.grid_row, 2);
  Replay_SliderBack();

  // Back: nothing without the held word, the modal menu with 3; the
  // screen stays either way.
  Frame(MENU_BUTTON_BACK);
  Frame(0);
  EXPECT_TRUE(pushed.empty());
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Replay_GetReelMakerEditingMenu());
  held_word = 3;
  Frame(MENU_BUTTON_BACK);
  Frame(0);
  EXPECT_EQ(pushed, std::vector<uint32_t>{0xB84FEC11u});
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Replay_GetReelMakerEditingMenu());
}

// The editing screen's legend: accept and back print the instant replay's
// two button texts (not marking: its first button, and the replay menu's
// text 2), the camera its director camera, the prompt nothing, and play its
// label; the entries the screen does not use stay as the framework left them.
TEST_F(ReelMenus, TheEditingScreensLegendFollowsTheInstantReplaysRulesAndPrintsPlayPlainly) {
  Open();
  ASSERT_NE(Record(120), nullptr);
  VelkoMenu_PushMenu(process, Replay_GetReelMakerEditingMenu());
  Frame(0);
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(process, 0);
  ASSERT_NE(top, nullptr);
  const struct {
    int32_t entry;
    uint32_t text;
  } cases[] = {{2, 0xb0e023b8u}, {3, Replay_GetMenuText(2)}, {4, 0xd06b6175u}, {5, 0u}, {6, 0xF2712679u}};
  for (const auto& c : cases) {
    const MENU_LEGEND_ENTRY& e = top->legend[c.entry];
    EXPECT_EQ(e.callback, &Replay_UpdateButtonLegend) << c.entry;
    EXPECT_EQ(Replay_GetButtonLegendText(e.value), c.text) << c.entry;
  }
  for (int32_t entry = 7; entry < MENU_LEGEND_ENTRIES; ++entry) EXPECT_EQ(top->legend[entry].callback, nullptr) << entry;
  Replay_GetReelMaker().playing = 1;
  EXPECT_EQ(Replay_GetButtonLegendText(top->legend[6].value), 0x0110FDFFu);
  Replay_GetReelMaker().playing = 0;
  EXPECT_EQ(Replay_GetButtonLegendText(0), 0u) << "an entry the screen does not use";
}

// The roster dialogs' exit empties the recorded selection pairs, unless
// the path is locked.
TEST_F(ReelMenus, TheRosterDialogsExitClearsTheRecordedPairsOfAnUnlockedPath) {
  MENU_PATH& path = process->navigation.current_path;
  path.count = 2;
  path.pairs[0] = {&kBelow, 1};
  path.lock = 1;
  Replay_MenuClearPairs(process);
  EXPECT_EQ(path.count, 2) << "a locked path is kept";
  path.lock = 0;
  Replay_MenuClearPairs(process);
  EXPECT_EQ(path.count, 0);
  Replay_MenuClearPairs(nullptr);
}

// The second roster dialog's frame: its pairs go, and its select is sent
// and the instance's word cleared unless a transition is pending.
int32_t selects = 0;
void CountSelect(MENU_PROCESS*, int32_t) { ++selects; }
constexpr MENU_SELECT kCountSelect = {&CountSelect, 0};
const MENU_DEFINITION kDialog = {.name_hash = 0x051FA3B3u, .hook = &VelkoMenu_StandardScreenHook, .select = &kCountSelect};

TEST_F(ReelMenus, TheSecondRosterDialogSelectsEachFrameUnlessATransitionIsPending) {
  VelkoMenu_PushMenu(process, &kDialog);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kDialog);
  selects = 0;
  MENU_PATH& path = process->navigation.current_path;
  for (const int32_t pending : {1, 0}) {
    path.count = 1;
    path.pairs[0] = {&kBelow, 1};
    VelkoMenu_SetInstanceWord(process, 5);
    process->navigation.transition_pending = pending;
    Replay_MenuAutoSelect(process);
    EXPECT_EQ(path.count, 0) << pending;
    EXPECT_EQ(selects, pending ? 0 : 1) << pending;
    EXPECT_EQ(VelkoMenu_GetInstanceWord(process), pending ? 5 : 0) << pending;
  }
  process->navigation.transition_pending = 0;
  Replay_MenuAutoSelect(nullptr);
}

}  // namespace reel_menus_test
