// The shoe commercial run by the keyboard in the program's own frames on
// its built data set (SDL's dummy video and audio drivers, key events in
// the platform's queue): a page's confirm starts it on the main process,
// its loading dialog closes once the cast's packages are in and the scene
// fades in from black; 600 frames later the closing menu waits for its
// answer, and the confirm that gives it ends the commercial with the
// shoes, the loaded contexts, the music context and the menu stack as they
// were before.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "audio/music/music_player.h"
#include "engine/core/boot.h"
#include "engine/hash/name_hash.h"
#include "engine/input/controller.h"
#include "engine/input/controller_config.h"
#include "engine/input/keyboard.h"
#include "engine/input/keyboard_mouse_controller.h"
#include "engine/input/mouse.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_registry.h"
#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/window.h"
#include "presentation/arena/commercial/shoe_commercial.h"
#include "render/frame/frame_cycle.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/timed/screen_fade.h"
#include "tests/shell/match/program_game.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"

namespace shoe_commercial_keys_game_test {

// The page that offers the commercial: its confirm starts it.
constexpr MENU_EVENT kPageEvents[] = {
    {MENU_EVENT_CONFIRM, MENU_CALLS<[](MENU_PROCESS* p) { Arena_ShoeCommercialStart(p, 3, 0x123, u"KZ RUNNER"); }>},
    {0, nullptr}};
const MENU_DEFINITION kRoot = {.name_hash = 0x5c0e0001u, .hook = &VelkoMenu_StandardScreenHook};
const MENU_DEFINITION kPage = {.name_hash = 0x5c0e0002u,
                               .events = kPageEvents,
                               .hook = &VelkoMenu_StandardScreenHook,
                               .flags = MENU_FLAG_CONFIRM};

const KZCONTROLLER_SERVICES kControllerServices = {&Gfx_GetFrameNumber, &Controller_GetKeyboardNotAcquired,
                                                   &Controller_CreateKeyboardMouseHub};
Uint32 WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(PlatformWindow_GetHandle())); }

// The top-level contexts' name hashes, sorted.
std::vector<uint32_t> Contexts() {
  std::vector<uint32_t> out;
  const KZRESOURCE_LINK& head = Util_GetResourceRegistry().contexts;
  for (const KZRESOURCE_LINK* l = head.next; l != &head; l = l->next)
    if (l->owner) out.push_back(l->owner->name_hash);
  std::sort(out.begin(), out.end());
  return out;
}

// The opened program with a window on the dummy driver and the keyboard as
// controller 0, Return on the confirm button.
class SHOE_COMMERCIAL_KEYS : public program_game::UNDRAWN_PROGRAM_GAME {
 protected:
  void SetUp() override {
    program_game::UNDRAWN_PROGRAM_GAME::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(PlatformWindow_Create("shoe commercial test", static_cast<int32_t>(0x80000000),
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
    for (int i = 0; i < 600 && !Loading_GetService().IsIdle(); ++i) Frame();
    Frame();
    ASSERT_EQ(Controller_GetPortKind(0), CONTROLLER_PORT_KIND_KEYBOARD_MOUSE);
    // Table entry 118 is the Return key.
    for (int32_t code = 24; code >= 1; --code) {
      const int32_t input = Controller_GetKeyCodeInput(code);
      if (input >= 0 && Controller_GetPort(0)->map.buttons[input] == MENU_BUTTON_CONFIRM) keys.keys[118] = code;
    }
    ASSERT_NE(keys.keys[118], 0u);
  }
  void TearDown() override {
    if (Arena_ShoeCommercialIsActive()) Arena_ShoeCommercialEnd(process);
    if (process) VelkoMenu_ResetStack(process, &kRoot);
    Controller_Stop();
    Controller_GetKeyboardInitHook().Shutdown();
    Controller_GetMouseInitHook().Shutdown();
    Controller_GetConfigStore()->blocks[0] = saved_keys;
    Controller_GetConfigStore()->current_block = saved_block;
    Controller_SetServices(nullptr);
    Util_GetBootModuleData()->game_window = nullptr;
    PlatformWindow_Destroy();
    program_game::UNDRAWN_PROGRAM_GAME::TearDown();
  }
  // One program frame: the window's messages, the device hooks, the
  // controllers, then the main loop's frame, in real time (the frame
  // time is the clock's).
  void Frame() {
    PLATFORM_MESSAGE message;
    while (PlatformWindow_PeekMessage(&message)) {
    }
    Controller_OnAppEvent(3, nullptr);
    Main_UpdateFrame(process);
    usleep(16667);
  }
  void Confirm() {
    for (bool down : {true, false}) {
      SDL_Event e = {};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = SDL_SCANCODE_RETURN;
      e.key.windowID = WindowId();
      ASSERT_EQ(SDL_PushEvent(&e), 1);
      Frame();
    }
  }
  MENU_PROCESS* process = nullptr;
  CONTROLLER_CONFIG saved_keys{};
  int32_t saved_block = 0;
};

TEST_F(SHOE_COMMERCIAL_KEYS, AConfirmOnTheClosingMenuEndsTheCommercialAndEverythingIsAsBefore) {
  VelkoMenu_PushMenu(process, &kPage);
  Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kPage);
  Audio_SetMusicContext(2);  // the front end's
  const int32_t depth = process->menu.depth;
  std::vector<uint32_t> shoes;
  for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i) shoes.push_back(RosterData_GetPlayer(i)->word152);
  const std::vector<uint32_t> contexts = Contexts();

  Confirm();  // the page's confirm starts the commercial
  ASSERT_TRUE(Arena_ShoeCommercialIsActive());
  const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
  ASSERT_TRUE(st.begun) << "the loading dialog closed and the scene was built";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &ARENA_SHOE_COMMERCIAL_SCREEN);
  EXPECT_EQ(Audio_GetMusicContext(), 0);
  // The scene fades in from black over 1.5 s.
  const MAIN_SCREEN_FADE& fade = Main_GetScreenFade();
  EXPECT_EQ(fade.mode, MAIN_SCREEN_FADE_IN);
  EXPECT_EQ(fade.colour, 0xFF000000u);
  EXPECT_FLOAT_EQ(fade.fade_time, 1.5f);
  EXPECT_GT(Main_GetScreenFadeCoverage(), 0.5f);
  ASSERT_NE(st.featured, nullptr);
  EXPECT_EQ((st.featured->word152 >> 12) & 7u, 3u) << "the advertised shoe";
  EXPECT_EQ(st.featured->word152 & 0xfffu, 0x123u);
  EXPECT_NE(Util_FindResourceItem(ARENA_COMMERCIAL_PACKAGE_CONTEXT, ARENA_COMMERCIAL_MENU_RESOURCE,
                                  ARENA_COMMERCIAL_LAYOUT_TYPE, nullptr),
            nullptr)
      << "the commercial's package is in";
  ASSERT_NE(st.closing_menu, nullptr);
  for (int32_t i = 0; i < ARENA_COMMERCIAL_CAST; ++i) EXPECT_NE(st.cast[i].player, nullptr) << i;

  // 600 frames, then on to the closing menu (the last group's featured
  // clip is long and slow).
  int32_t frames = 0;
  for (; frames < 600 || (!st.prompt_shown && frames < 2400); ++frames) Frame();
  ASSERT_TRUE(st.prompt_shown) << "no closing menu after " << frames << " frames";
  for (int32_t f = 0; f < 30; ++f) Frame();
  ASSERT_TRUE(Arena_ShoeCommercialIsActive()) << "the closing menu waits for its answer";
  for (int32_t g = 0; g + 1 < ARENA_COMMERCIAL_GROUPS; ++g) EXPECT_EQ(st.groups[g].state, ARENA_COMMERCIAL_DONE) << g;
  EXPECT_NE(st.groups[ARENA_COMMERCIAL_GROUPS - 1].state, ARENA_COMMERCIAL_WAITING);

  Confirm();
  for (int32_t f = 0; f < 600 && (Arena_ShoeCommercialIsActive() || !Loading_GetService().IsIdle()); ++f) Frame();
  Frame();
  EXPECT_FALSE(Arena_ShoeCommercialIsActive());
  EXPECT_TRUE(st.ended);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kPage);
  EXPECT_EQ(process->menu.depth, depth);
  EXPECT_EQ(Audio_GetMusicContext(), 2);
  for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i)
    EXPECT_EQ(RosterData_GetPlayer(i)->word152, shoes[static_cast<size_t>(i)]) << "player " << i;
  EXPECT_EQ(Contexts(), contexts) << "every context the commercial loaded is gone";
  EXPECT_EQ(Util_FindResourceItem(ARENA_COMMERCIAL_PACKAGE_CONTEXT, ARENA_COMMERCIAL_MENU_RESOURCE,
                                  ARENA_COMMERCIAL_LAYOUT_TYPE, nullptr),
            nullptr);
}

}  // namespace shoe_commercial_keys_game_test
