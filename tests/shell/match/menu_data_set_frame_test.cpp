// The front end's menus on the built data set, in the program's own frames
// (SDL's dummy video driver, key events in the platform's queue): start-up
// loads the navigation package, a menu whose layout names the nav bar has
// that template bound and active once it is entered, and a select made by
// keys is heard on SDL's disk audio driver from the UI sounds the data set
// ships (no test bank).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio/macro/audio_macro.h"
#include "engine/core/boot.h"
#include "engine/hash/name_hash.h"
#include "engine/input/controller.h"
#include "engine/input/controller_config.h"
#include "engine/input/keyboard.h"
#include "engine/input/keyboard_mouse_controller.h"
#include "engine/input/mouse.h"
#include "engine/resource/resource_registry.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/window.h"
#include "render/frame/frame_cycle.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "tests/shell/match/program_game.h"
#include "tests/support/disk_audio.h"
#include "tools/audio/ui_sound_writer.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_items.h"
#include "ui/layout/navigation.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/screen/menu_scene.h"

namespace menu_data_set_frame_test {

uint32_t H(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }

extern const MENU_DEFINITION kMainMenu;
// A screen's select, as the front end's screens make it: its action sound
// (UI sound 3), then the next screen.
void Chosen(MENU_PROCESS* process, int32_t) {
  VelkoMenu_PlaySound(3);
  VelkoMenu_PushMenu(process, &kMainMenu);
}
constexpr MENU_SELECT kChoice = {&Chosen, 0};
// Back selects on the root: its select enters the main menu.
const MENU_DEFINITION kRoot = {.name_hash = 0x5ce0e101u,
                               .hook = &VelkoMenu_StandardScreenHook,
                               .select = &kChoice,
                               .flags = MENU_FLAG_BACK_SELECTS | MENU_FLAG_BACK_POPS};
const MENU_DEFINITION kMainMenu = {.name_hash = 0x5ce0e102u,
                                   .hook = &VelkoMenu_StandardScreenHook,
                                   .layout_hash = H(u"mainmenu"),
                                   .flags = MENU_FLAG_BACK_POPS};
// A menu with a layout that is not loaded: entering it leaves no template
// active.
const MENU_DEFINITION kMissing = {.name_hash = 0x5ce0e103u,
                                  .hook = &VelkoMenu_StandardScreenHook,
                                  .layout_hash = H(u"no_such_layout"),
                                  .flags = MENU_FLAG_BACK_POPS};

const KZCONTROLLER_SERVICES kControllerServices = {&Gfx_GetFrameNumber, &Controller_GetKeyboardNotAcquired,
                                                   &Controller_CreateKeyboardMouseHub};
Uint32 WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(PlatformWindow_GetHandle())); }

// The opened program with a window on the dummy driver and the keyboard as
// controller 0, escape on the back button.
class MENU_DATA_SET : public program_game::PROGRAM_GAME {
 protected:
  void SetUp() override {
    program_game::PROGRAM_GAME::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(PlatformWindow_Create("menu data set test", static_cast<int32_t>(0x80000000),
                                    static_cast<int32_t>(0x80000000), 640, 480, 1),
              1);
    Util_GetBootModuleData()->game_window = PlatformWindow_GetHandle();
    PlatformKeyboard_SetAttached(1);
    PlatformMouse_SetAttached(1);
    CONTROLLER_CONFIG& keys = Controller_GetConfigStore()->blocks[0];
    saved_keys = keys;
    saved_block = Controller_GetConfigStore()->current_block;
    std::memset(&keys, 0, sizeof keys);
    Controller_GetConfigStore()->current_block = 0;
    Controller_GetKeyboardInitHook().Shutdown();
    Controller_GetMouseInitHook().Shutdown();
    Controller_GetKeyboardInitHook().Init();
    Controller_GetMouseInitHook().Init();
    Controller_Stop();
    Controller_SetServices(&kControllerServices);
    Controller_Start();
    process = Main_GetMainProcess();
    ASSERT_NE(process, nullptr);
    VelkoMenu_ResetStack(process, &kRoot);
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    e.window.windowID = WindowId();
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    // Until the start-up loads are in (the navigation package among them).
    for (int i = 0; i < 600 && !VelkoMenu_IsIconNavigationLoaded(); ++i) Frame();
    ASSERT_EQ(Controller_GetPortKind(0), CONTROLLER_PORT_KIND_KEYBOARD_MOUSE);
    for (int32_t code = 24; code >= 1; --code) {
      const int32_t input = Controller_GetKeyCodeInput(code);
      if (input >= 0 && Controller_GetPort(0)->map.buttons[input] == MENU_BUTTON_BACK) keys.keys[119] = code;
    }
    ASSERT_NE(keys.keys[119], 0u);
  }
  void TearDown() override {
    if (process) VelkoMenu_ResetStack(process, &kRoot);
    Controller_Stop();
    Controller_GetKeyboardInitHook().Shutdown();
    Controller_GetMouseInitHook().Shutdown();
    Controller_GetConfigStore()->blocks[0] = saved_keys;
    Controller_GetConfigStore()->current_block = saved_block;
    Controller_SetServices(nullptr);
    Util_GetBootModuleData()->game_window = nullptr;
    PlatformWindow_Destroy();
    program_game::PROGRAM_GAME::TearDown();
  }
  // One program frame: the window's messages, the device hooks, the
  // controllers, then the main loop's frame; in real time, so that the
  // audio device mixes while the frames run.
  void Frame() {
    PLATFORM_MESSAGE message;
    while (PlatformWindow_PeekMessage(&message)) {
    }
    Controller_OnAppEvent(3, nullptr);
    Main_UpdateFrame(process);
    usleep(16667);
  }
  void Escape() {
    for (bool down : {true, false}) {
      SDL_Event e = {};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      e.key.windowID = WindowId();
      ASSERT_EQ(SDL_PushEvent(&e), 1);
      Frame();
    }
  }
  MENU_PROCESS* process = nullptr;
  CONTROLLER_CONFIG saved_keys{};
  int32_t saved_block = 0;
};

TEST_F(MENU_DATA_SET, EnteringTheMainMenuBindsTheNavBarItsLayoutNamesAndTheSelectIsHeard) {
  ASSERT_EQ(VelkoMenu_IsIconNavigationLoaded(), 1) << "start-up loaded \"iconnav.iff\"";
  for (const UI_SOUND_ROW& row : UiSoundWriter_Rows())
    EXPECT_NE(Audio_FindMacro(row.macro_hash), nullptr) << std::hex << row.macro_hash << " ships";
  MENU_LAYOUT* main_menu = VelkoMenu_FindMenuLayout(&kMainMenu);
  ASSERT_NE(main_menu, nullptr) << "the front end's layouts are loaded";
  int32_t count = 0;
  MENU_NAV_TEMPLATE* templates = VelkoMenu_GetNavTemplates(&count);
  ASSERT_GT(count, 0);
  ASSERT_EQ(templates[0].name_hash, H(u"template_navbar"));
  EXPECT_EQ(VelkoMenu_GetNavState()->layout, nullptr) << "the root names no template";

  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";
  for (int i = 0; i < 10; ++i) Frame();
  Escape();
  for (int i = 0; i < 40; ++i) Frame();
  const std::vector<float> mix = disk.Close();

  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kMainMenu) << "the select acted";
  EXPECT_EQ(VelkoMenu_GetMenuScene(process), main_menu);
  const MENU_NAV_STATE* nav = VelkoMenu_GetNavState();
  ASSERT_NE(templates[0].layout, nullptr) << "the nav bar's template found in the navigation package";
  EXPECT_EQ(VelkoMenu_IsLayoutBound(templates[0].layout), 1);
  EXPECT_EQ(nav->layout, templates[0].layout) << "the template the main menu's layout names is the active one";
  EXPECT_EQ(nav->icon_count, templates[0].icon_count);
  EXPECT_EQ(nav->update, &VelkoMenu_UpdateNavBar);
  EXPECT_EQ(nav->done, 1);
  EXPECT_NE(VelkoMenu_FindItem(templates[0].layout, VelkoMenu_GetNavIconItem(0, 0)), nullptr);

  // Silence before the select, then its sound on both channels.
  size_t first = 0;
  while (first < mix.size() && std::fabs(mix[first]) < 1e-4f) ++first;
  ASSERT_LT(first, mix.size()) << "the select was heard";
  EXPECT_GT(first, size_t(2 * 48000 / 10)) << "nothing in the ten frames before the select";
  first -= first % 2;
  const size_t frames = 48000 / 20;
  ASSERT_GT(mix.size(), first + 2 * frames);
  double left = 0, right = 0;
  for (size_t i = 0; i < frames; ++i) {
    left += double(mix[first + 2 * i]) * mix[first + 2 * i];
    right += double(mix[first + 2 * i + 1]) * mix[first + 2 * i + 1];
  }
  EXPECT_GT(std::sqrt(left / frames), 0.01);
  EXPECT_NEAR(std::sqrt(left / frames), std::sqrt(right / frames), 0.01) << "centred";

  // Back pops to the root, which names none: entering a menu whose layout
  // is missing leaves no template active either.
  Escape();
  Frame();
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kRoot);
  VelkoMenu_PushMenu(process, &kMissing);
  Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kMissing);
  EXPECT_EQ(VelkoMenu_GetNavState()->layout, nullptr);
  EXPECT_EQ(VelkoMenu_GetNavState()->done, 1);
}

}  // namespace menu_data_set_frame_test
