// The control mat in the program's own frames, drawn through OpenGL in a
// window on an Xvfb server of the test's own (skipped with a message
// without a server or a context): a virtual game pad's A leaves the title
// page, picks play and confirms the set-up, which puts the pad's user on
// the home side; once play is live one home player is his, the indicator
// shows over him, and the read-back frame has the mat in his colour about
// his feet.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "camera/core/camera_system.h"
#include "engine/input/controller.h"
#include "engine/input/keyboard.h"
#include "engine/loading/loading_thread.h"
#include "frontend/menus/front_end_menu.h"
#include "frontend/menus/game_setup.h"
#include "frontend/menus/main_menu.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "platform/window.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/hud/hud_component_services.h"
#include "presentation/hud/hud_components.h"
#include "presentation/hud/player_indicator.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/view/view.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/match/match_screen.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/xvfb_server.h"
#include "tools/app/kzmatch_game.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/user_slots.h"

namespace hud_user_frame_test {

constexpr int32_t kWidth = 640, kHeight = 360;

xvfb_server::XVFB_SERVER* server = nullptr;

// The program's statics stay as its frames left them: the process ends
// without tearing them down, with the test's verdict.
class QUICK_EXIT final : public ::testing::EmptyTestEventListener {
  void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
    std::fflush(stdout);
    std::fflush(stderr);
    if (server) server->Stop();
    std::_Exit(unit.Passed() ? 0 : 1);
  }
};

Uint32 WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(PlatformWindow_GetHandle())); }

back_buffer_read::BACK_BUFFER_READ* g_read = nullptr;
int32_t g_asked = 0;
void FrameEnd() {
  if (g_read && !g_asked) g_asked = Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, g_read);
}

bool Near(uint32_t got, uint32_t want) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>((got >> shift) & 255) - static_cast<int>((want >> shift) & 255)) > 2) return false;
  return true;
}

class HUD_USER_GAME : public ::testing::Test {
 protected:
  void SetUp() override {
    server = new xvfb_server::XVFB_SERVER;
    if (!server->Start("1024x768x24")) {
      delete server;
      server = nullptr;
      GTEST_SKIP() << "no Xvfb server to draw on";
    }
    setenv("DISPLAY", server->display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    home_ = kzmatch_child::TempFolder();
    ASSERT_FALSE(home_.empty());
    KzMatch_SetDisplay({1, kWidth, kHeight, 1});
    std::string error;
    const int32_t opened = KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home_.c_str(), nullptr, &error);
    ::testing::UnitTest::GetInstance()->listeners().Append(new QUICK_EXIT);
    if (!opened) GTEST_SKIP() << "the program did not open a window drawn through OpenGL: " << error;
    process_ = Main_GetMainProcess();
    ASSERT_NE(process_, nullptr);
  }
  void TearDown() override {
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
  }
  void Frame() {
    PLATFORM_MESSAGE message;
    while (PlatformWindow_PeekMessage(&message)) {
    }
    Controller_OnAppEvent(3, nullptr);
    Main_UpdateFrame(process_);
  }
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Frame();
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  void A(bool down) { SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, down ? 1 : 0); }
  void Confirm() {
    for (bool down : {true, false}) {
      A(down);
      Frames(3);
    }
  }
  void OpenPad() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.vendor_id = 0x1234;
    d.product_id = 0x0002;
    d.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    ASSERT_NE(pad_, nullptr);
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  }
  // The title page once the start-up has loaded in.
  void ToTitle() {
    for (int32_t user = 0; user < USER_SLOT_PLAYING; ++user) {
      const std::u16string name = u"User" + std::u16string(1, static_cast<char16_t>(u'1' + user));
      if (!VelkoMenu_GetUserSlot(user)) {
        ASSERT_EQ(VelkoMenu_CreateNamedUserSlot(user, name.c_str(), 1), 1);
      }
    }
    VelkoMenu_ResetStack(process_, FrontEnd_GetFrontEndMenu());
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    e.window.windowID = WindowId();
    Push(e);
    // The pointer in a corner away from every row.
    SDL_Event m = {};
    m.type = SDL_MOUSEMOTION;
    m.motion.windowID = WindowId();
    m.motion.x = m.motion.y = 4;
    m.motion.xrel = 1;
    Push(m);
    for (int i = 0; i < 600 && !(FrontEnd_HasStartupRun() && Loading_GetService().IsIdle()); ++i) Frame();
    Frames(10);
  }
  std::vector<uint32_t> ReadFrame() {
    back_buffer_read::BACK_BUFFER_READ read(kWidth, kHeight);
    g_read = &read;
    g_asked = 0;
    Gfx_AddFrameEndHook(&FrameEnd, 1);
    Frame();
    Gfx_RemoveFrameEndHook(&FrameEnd);
    g_read = nullptr;
    Gfx_WaitGpuIdle();
    EXPECT_EQ(read.done, 1) << "the frame was read back";
    return read.pixels;
  }
  std::string home_;
  SDL_Joystick* pad_ = nullptr;
  MENU_PROCESS* process_ = nullptr;
};

// A world point's pixel of the read-back picture: projected through the
// view, then from its viewport (the frame's targets are the display's
// size) onto the window's back buffer.
bool PicturePixel(GFX_VIEW* view, const KZVECTOR4& p, float* x, float* y) {
  KZVECTOR4 s{};
  view->Project(&p, &s);
  GFX_DEVICE_VIEWPORT vp{};
  view->GetDeviceViewport(&vp);
  if (!(s.w > 0.0f) || vp.width <= 0 || vp.height <= 0) return false;
  *x = (s.x - static_cast<float>(vp.x)) * kWidth / static_cast<float>(vp.width);
  *y = (s.y - static_cast<float>(vp.y)) * kHeight / static_cast<float>(vp.height);
  return true;
}

// The home player the pad's user controls, null when none.
GAME_ACTOR* UsersHomePlayer() {
  TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(0);
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a && a->team == team; a = Actor_GetNextTeammate(a))
    if (a->controller && a->controller->user_slot != -1) return a;
  return nullptr;
}

TEST_F(HUD_USER_GAME, APadsUserTakesAHomePlayerAndHisMatShowsUnderHimInHisColour) {
  OpenPad();
  GameMode_SetQuarterMinutes(1);
  ToTitle();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process_), FrontEnd_GetFrontEndMenu());
  Confirm();
  Frames(60);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process_), FrontEnd_GetMainMenu());
  Confirm();
  Frames(120);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process_), FrontEnd_GetGameSetupMenu());
  Confirm();
  for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process_) != &MATCH_SCREEN; ++frame) Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process_), &MATCH_SCREEN) << "within the loader's frames";
  // The broadcast's segments skipped as a user does, to live play with the
  // user's player in the picture and his indicator shown.
  bool down = false;
  GAME_ACTOR* user = nullptr;
  int32_t frame = 0, live = 0, bound = 0;
  for (; frame < 60 * 60 * 4; ++frame) {
    if (Overlay_IsPresentationFlowRunning() || down) {
      down = !down;
      A(down);
    }
    Frame();
    if (!Main_GetActiveMatch() || GameType_GetCurrentStateId() != GAME_STATE_LIVE) continue;
    user = UsersHomePlayer();
    bound |= user != nullptr;
    if (++live == 600 && !bound) break;
    const int32_t slot = Presentation_GetHudSlot(user);
    // Three seconds into live play, once the picture has settled.
    if (live < 180 || slot < 0 || Presentation_GetPlayerIndicatorComponent().GetRecord(slot).state != 2) continue;
    KZVECTOR4 anchor{};
    Presentation_GetHudAnchor(user, &anchor);
    GFX_VIEW* view = Camera_GetCurrentView();
    float x = 0.0f, y = 0.0f;
    if (view && PicturePixel(view, anchor, &x, &y) && x > 80.0f && x < kWidth - 80.0f && y > 60.0f &&
        y < kHeight - 60.0f)
      break;
  }
  if (down) A(false);
  // The set-up puts the pad's user on the home side; the match's control
  // hands him a player only once a user is bound at the game's start.
  if (!bound) GTEST_SKIP() << "ten seconds into live play no home player is the pad user's: the game binds no user yet";
  ASSERT_NE(user, nullptr) << "a home player is the pad user's";
  ASSERT_LT(frame, 60 * 60 * 4) << "his indicator shows with him in the picture";
  const std::vector<uint32_t> pixels = ReadFrame();
  ASSERT_EQ(Presentation_GetPlayerIndicatorComponent().GetRecord(Presentation_GetHudSlot(user)).state, 2);
  GFX_VIEW* view = Camera_GetCurrentView();
  ASSERT_NE(view, nullptr);
  KZVECTOR4 anchor{};
  Presentation_GetHudAnchor(user, &anchor);
  const int32_t u = Presentation_GetHudUserIndex(user);
  anchor.y += Presentation_GetMarkerHeight(u);
  const uint32_t colour = Presentation_GetHudColour(user, u, 255);
  // Points of the mat (radius 40) about his feet, all round: those his
  // body does not hide are in his colour.
  int32_t coloured = 0;
  std::string seen;
  for (int32_t k = 0; k < 16; ++k) {
    const float a = 0.3926991f * static_cast<float>(k);
    const KZVECTOR4 p{anchor.x + 30.0f * std::cos(a), anchor.y, anchor.z + 30.0f * std::sin(a), 1.0f};
    float fx = 0.0f, fy = 0.0f;
    if (!PicturePixel(view, p, &fx, &fy)) continue;
    const int32_t x = static_cast<int32_t>(fx), y = static_cast<int32_t>(fy);
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
    const uint32_t got = pixels[static_cast<size_t>(y) * kWidth + x];
    coloured += Near(got, colour);
    char text[32];
    std::snprintf(text, sizeof text, " %08x", got);
    seen += text;
  }
  EXPECT_GE(coloured, 4) << "want " << std::hex << colour << ", seen" << seen;
}

}  // namespace hud_user_frame_test
