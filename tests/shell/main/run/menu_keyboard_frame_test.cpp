// The menus from the keyboard as the program gets it: SDL key events in the
// platform's queue (dummy video driver), the keyboard-and-mouse controller,
// the ten synchronised slots, and the program's frame, whose main process
// pumps them into menu events for the top menu.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/boot.h"
#include "engine/input/controller.h"
#include "engine/input/controller_config.h"
#include "engine/input/keyboard.h"
#include "engine/input/keyboard_mouse_controller.h"
#include "engine/input/mouse.h"
#include "engine/time/timer.h"
#include "league/game_mode/settings/user_setup.h"
#include "online/input/controller_slots.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/window.h"
#include "render/frame/frame_cycle.h"
#include "render/display/frame_pacing.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/module_init.h"
#include "shell/static_objects.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"

namespace menu_keyboard_frame_test {

std::vector<std::string> heard;

extern const MENU_DEFINITION kNext;
void Down(MENU_PROCESS* process) { heard.push_back("down@" + std::to_string(VelkoMenu_GetEventController(process))); }
void Select(MENU_PROCESS*) { heard.push_back("select"); }
void Chosen(MENU_PROCESS* process, int32_t) { VelkoMenu_PushMenu(process, &kNext); }
constexpr MENU_SELECT kChoice = {&Chosen, 0};

constexpr MENU_EVENT kRootEvents[] = {
    {MENU_EVENT_DOWN, MENU_CALLS<&Down>}, {MENU_EVENT_SELECT, MENU_CALLS<&Select>}, {0, nullptr}};
// Back selects on this menu: it has a select record, the back-selects and
// back-pops flags and no back handler.
const MENU_DEFINITION kRoot = {.name_hash = 0x51d0c1deu,
                               .events = kRootEvents,
                               .hook = &VelkoMenu_StandardScreenHook,
                               .select = &kChoice,
                               .flags = MENU_FLAG_BACK_SELECTS | MENU_FLAG_BACK_POPS};
const MENU_DEFINITION kNext = {.name_hash = 0x51d0c1dfu, .hook = &VelkoMenu_StandardScreenHook};
const MAIN_BOOTUP_CALLS kBoot = {
    &kRoot,          [](KZHEAPINTERFACE*, KZHEAPINTERFACE*) {}, [] {}, [](float) {}, [] {}, [] { return 1; },
    [] { return 1; }, [](MENU_PROCESS*) {},                     [] {},
};

const KZCONTROLLER_SERVICES kControllerServices = {&Gfx_GetFrameNumber, &Controller_GetKeyboardNotAcquired,
                                                   &Controller_CreateKeyboardMouseHub};

uint32_t fake_ms = 9000000;
uint32_t FakeTicks() { return fake_ms; }
uint64_t PacingTicks() {
  static uint64_t ticks = 0;
  return ticks += 1000000;
}

Uint32 WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(PlatformWindow_GetHandle())); }

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

void Focus() {
  SDL_Event e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  e.window.windowID = WindowId();
  Push(e);
}

void Key(SDL_Scancode scancode, bool down) {
  SDL_Event e = {};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  e.key.windowID = WindowId();
  Push(e);
}

// The engine's keys 131 (down arrow, on the hat's down: buttons 11 and 25)
// and 119 (escape, on the back button).
constexpr int32_t kKeyDown = 131, kKeyEscape = 119;

TEST(MenuKeyboardFrame, KeyDownAndUpPairsInTheEventQueueBecomeDownThenSelectWhosePushIsOnTopNextFrame) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Util_SetTimerTickSource(&FakeTicks, 1);
  Gfx_SetFramePacingTimer(&PacingTicks);
  ASSERT_EQ(PlatformWindow_Create("menu keyboard test", static_cast<int32_t>(0x80000000),
                                  static_cast<int32_t>(0x80000000), 640, 480, 1),
            1);
  Util_GetBootModuleData()->game_window = PlatformWindow_GetHandle();
  PlatformKeyboard_SetAttached(1);
  PlatformMouse_SetAttached(1);
  Online_ResetControllerSlots();
  GameMode_ResetUserSetups();
  Main_RegisterStaticObjects();
  Main_SetBootUpCalls(&kBoot);
  Main_InitModule();
  // The start-up read the key table: these two keys are set over it.
  CONTROLLER_CONFIG& keys = Controller_GetConfigStore()->blocks[0];
  const CONTROLLER_CONFIG saved = keys;
  const int32_t saved_block = Controller_GetConfigStore()->current_block;
  std::memset(&keys, 0, sizeof keys);
  Controller_GetConfigStore()->current_block = 0;
  keys.keys[kKeyDown] = 22;
  Controller_GetKeyboardInitHook().Shutdown();
  Controller_GetMouseInitHook().Shutdown();
  Controller_GetKeyboardInitHook().Init();
  Controller_GetMouseInitHook().Init();
  // The program's controller services (an earlier test may have left others):
  // the hubs are made again with the keyboard-and-mouse hub first.
  Controller_Stop();
  Controller_SetServices(&kControllerServices);
  Controller_Start();
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  VelkoMenu_ResetStack(process, &kRoot);
  // One program frame: the window's messages, the device hooks, the
  // controllers, then the main loop's frame.
  auto frame = [&] {
    fake_ms += 16;
    PLATFORM_MESSAGE message;
    while (PlatformWindow_PeekMessage(&message)) {
    }
    Controller_OnAppEvent(3, nullptr);
    Main_UpdateFrame(process);
  };
  Focus();
  frame();
  frame();
  ASSERT_EQ(Controller_GetPortKind(0), CONTROLLER_PORT_KIND_KEYBOARD_MOUSE);
  // Escape takes the key code whose input the port maps to the back button.
  for (int32_t code = 24; code >= 1; --code) {
    const int32_t input = Controller_GetKeyCodeInput(code);
    if (input >= 0 && Controller_GetPort(0)->map.buttons[input] == MENU_BUTTON_BACK) keys.keys[kKeyEscape] = code;
  }
  ASSERT_NE(keys.keys[kKeyEscape], 0u);
  heard.clear();

  Key(SDL_SCANCODE_DOWN, true);
  frame();
  Key(SDL_SCANCODE_DOWN, false);
  frame();
  frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"down@0"})) << "one press, one event, from slot 0";
  Key(SDL_SCANCODE_ESCAPE, true);
  frame();
  Key(SDL_SCANCODE_ESCAPE, false);
  EXPECT_EQ(heard, (std::vector<std::string>{"down@0", "select"}));
  frame();
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kNext) << "the select handler's push is on top the next frame";

  Controller_Stop();
  Controller_GetKeyboardInitHook().Shutdown();
  Controller_GetMouseInitHook().Shutdown();
  keys = saved;
  Controller_GetConfigStore()->current_block = saved_block;
  Main_SetBootUpCalls(nullptr);
  Util_SetTimerTickSource(nullptr, 0);
  Gfx_SetFramePacingTimer(nullptr);
  Util_GetBootModuleData()->game_window = nullptr;
  PlatformWindow_Destroy();
  PlayerModel_StopClothThreads();
}

}  // namespace menu_keyboard_frame_test
