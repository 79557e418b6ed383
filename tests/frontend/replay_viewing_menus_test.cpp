// The DVD menu's carousel and the pressbook viewer as menus driven by input
// events: left and right scroll the strip to the next reel and rest on its
// position, confirm starts the selected reel when the front end has it,
// back leaves keeping the selection for the next visit, and the carousel
// leaves by itself once no reel plays; the viewer's menu over an empty
// pressbook shows its message and pops itself.
#include "frontend/menus/replay_viewing_menus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "presentation/replay/pressbook_viewer.h"
#include "presentation/replay/replay_menus.h"
#include "tests/support/menu_input_fixture.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"

namespace replay_viewing_menus_test {

struct LOG {
  std::vector<uint32_t> sounds;
  std::vector<int32_t> started;
  std::vector<uint32_t> messages;
  int32_t reel_current = 1;
} g_log;

const MENU_DEFINITION kRoot = {.name_hash = 0x5a5a0101u, .hook = &VelkoMenu_StandardScreenHook};

class ReplayViewingMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = LOG{};
    REPLAY_MENU_SERVICES m;
    m.Ui_PlaySound = [](uint32_t sound) { g_log.sounds.push_back(sound); };
    m.Replay_IsReelCurrent = [] { return g_log.reel_current; };
    m.Menu_Pop = &VelkoMenu_PopMenu;
    // The front end holds reels 0 to 3.
    m.FrontEndPage_HasReel = [](int32_t index) { return index <= 3 ? 1 : 0; };
    m.FrontEndPage_StartReel = [](int32_t index) { g_log.started.push_back(index); };
    Replay_SetMenuServices(&m);
    PRESSBOOK_VIEWER_SERVICES v;
    v.Menu_PushViewerMenu = &FrontEnd_PushPressbookViewerMenu;
    v.Menu_PopViewerMenu = &FrontEnd_PopPressbookViewerMenu;
    v.Ui_ShowMessage = [](uint32_t text) { g_log.messages.push_back(text); };
    Replay_SetPressbookViewerServices(&v);
    VelkoMenu_SetProcessServices(nullptr);
    VelkoMenu_SetInputServices(&menu_input_fixture::kSlotZero);
    id = VelkoMenu_CreateProcess(0x5a5a0102u, &kRoot);
    process = VelkoMenu_FindProcess(id);
    ASSERT_NE(process, nullptr);
  }
  void TearDown() override {
    VelkoMenu_DestroyProcess(id);
    VelkoMenu_SetInputServices(nullptr);
    Replay_SetMenuServices(nullptr);
    Replay_SetPressbookViewerServices(nullptr);
  }
  void Frame(uint32_t buttons) {
    menu_input_fixture::pressed = buttons;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
  }
  // Frames until the strip rests (at most two seconds).
  void Rest() {
    for (int32_t i = 0; i < 120 && Replay_GetCarousel().scroll_state != 1; ++i) Frame(0);
  }
  int32_t Sounds(uint32_t sound) const {
    int32_t n = 0;
    for (uint32_t s : g_log.sounds) n += s == sound;
    return n;
  }
  int32_t id = 0;
  MENU_PROCESS* process = nullptr;
};

TEST_F(ReplayViewingMenus, TheCarouselScrollsToTheChosenReelStartsItAndKeepsTheSelection) {
  FrontEnd_OpenDvdCarousel(process);
  Frame(0);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetDvdCarouselMenu());
  EXPECT_EQ(Replay_IsDvdMenuActive(), 1);
  const REPLAY_CAROUSEL& c = Replay_GetCarousel();
  // At the lowest reel a move lower does nothing, silently.
  Frame(MENU_BUTTON_LEFT);
  EXPECT_EQ(c.selected, 0);
  EXPECT_EQ(Sounds(REPLAY_MENU_SOUND_MOVE), 0);
  Frame(0);
  Frame(MENU_BUTTON_RIGHT);
  EXPECT_EQ(c.selected, 1);
  EXPECT_EQ(c.scroll_state, 2);
  Frame(MENU_BUTTON_RIGHT);  // no move is taken while the strip scrolls
  EXPECT_EQ(c.selected, 1);
  EXPECT_EQ(Sounds(REPLAY_MENU_SOUND_MOVE), 1);
  Rest();
  EXPECT_EQ(c.scroll_state, 1);
  EXPECT_FLOAT_EQ(c.position, REPLAY_CAROUSEL_POSITIONS[1]);
  Frame(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(g_log.started, std::vector<int32_t>{1});
  EXPECT_EQ(Sounds(REPLAY_MENU_SOUND_SELECT), 1);
  // Reel 4 is not in the front end's list: confirm does nothing there.
  for (int32_t i = 0; i < 3; ++i) {
    Frame(MENU_BUTTON_RIGHT);
    Rest();
  }
  ASSERT_EQ(c.selected, 4);
  Frame(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(g_log.started.size(), 1u);
  // Back leaves; the next visit starts at the reel left.
  Frame(MENU_BUTTON_BACK);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kRoot);
  EXPECT_EQ(Replay_IsDvdMenuActive(), 0);
  FrontEnd_OpenDvdCarousel(process);
  Frame(0);
  EXPECT_EQ(c.selected, 4);
  EXPECT_FLOAT_EQ(c.position, 0.0f);
  // Once no reel plays the carousel leaves by itself.
  g_log.reel_current = 0;
  Frame(0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kRoot);
}

TEST_F(ReplayViewingMenus, ThePressbookViewersMenuOverAnEmptyPressbookShowsItsMessageAndLeaves) {
  Replay_PushPressbookViewer(process);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kRoot) << "shown at once: nothing to show";
  EXPECT_EQ(g_log.messages, std::vector<uint32_t>{PRESSBOOK_VIEWER_EMPTY_TEXT});
  EXPECT_EQ(Replay_IsPressbookViewerOpen(), 0);
}

}  // namespace replay_viewing_menus_test
