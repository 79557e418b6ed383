// The whole program in the test's own process, in a 640 x 360 window drawn
// through OpenGL on an Xvfb server of the test's own (skipped with a message
// without a server or a context): the shipped data set opened once, the
// user folders in a temporary home, input only as SDL events pushed into
// the platform's queue, each frame the program's own, and a frame's back
// buffer read back after its draws. Once the program is open its statics
// stay as the frames left them: the process ends without tearing them
// down, with the tests' verdict. The including source defines
// KZ_BINARY_DIR.
#pragma once
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/controller.h"
#include "engine/input/keyboard.h"
#include "engine/loading/loading_thread.h"
#include "frontend/menus/front_end_menu.h"
#include "platform/window.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/xvfb_server.h"
#include "tools/app/kzmatch_game.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/user_slots.h"

namespace program_window {

constexpr int32_t kWidth = 640, kHeight = 360;

inline Uint32 WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(PlatformWindow_GetHandle())); }

class PROGRAM_WINDOW : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server) {
      server = new xvfb_server::XVFB_SERVER;
      if (!server->Start("1024x768x24")) {
        delete server;
        server = nullptr;
      }
    }
    if (!server) GTEST_SKIP() << "no Xvfb server to draw on";
    setenv("DISPLAY", server->display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    home = kzmatch_child::TempFolder();
    ASSERT_FALSE(home.empty());
    KzMatch_SetDisplay({1, kWidth, kHeight, 1});
    std::string error;
    const int32_t opened = KzMatch_OpenProgram(DataFolder(), home.c_str(), nullptr, &error);
    static bool listening = false;
    if (!listening) ::testing::UnitTest::GetInstance()->listeners().Append(new QUICK_EXIT);
    listening = true;
    if (!opened) GTEST_SKIP() << "the program did not open a window drawn through OpenGL: " << error;
    process = Main_GetMainProcess();
    ASSERT_NE(process, nullptr);
  }
  // The data set the program opens: the build's.
  virtual std::string DataFolder() { return std::string(KZ_BINARY_DIR) + "/bin/"; }
  void TearDown() override {
    std::error_code ec;
    if (!home.empty()) std::filesystem::remove_all(home, ec);
  }
  void Frame() {
    PLATFORM_MESSAGE message;
    while (PlatformWindow_PeekMessage(&message)) {
    }
    Controller_OnAppEvent(3, nullptr);
    Main_UpdateFrame(process);
  }
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Frame();
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  void Key(SDL_Scancode scancode, bool down) {
    SDL_Event e = {};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.windowID = WindowId();
    Push(e);
  }
  // Down, three frames, up, three frames.
  void Tap(SDL_Scancode scancode) {
    for (bool down : {true, false}) {
      Key(scancode, down);
      Frames(3);
    }
  }
  // The boot-up's hand-over: the title page, the start-up loads in, the
  // window focused and the pointer in a corner away from every row.
  void ToTitle() {
    for (int32_t user = 0; user < USER_SLOT_PLAYING; ++user) {
      const std::u16string name = u"User" + std::u16string(1, static_cast<char16_t>(u'1' + user));
      if (!VelkoMenu_GetUserSlot(user)) {
        ASSERT_EQ(VelkoMenu_CreateNamedUserSlot(user, name.c_str(), 1), 1);
      }
    }
    VelkoMenu_ResetStack(process, FrontEnd_GetFrontEndMenu());
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    e.window.windowID = WindowId();
    Push(e);
    SDL_Event m = {};
    m.type = SDL_MOUSEMOTION;
    m.motion.windowID = WindowId();
    m.motion.x = m.motion.y = 4;
    m.motion.xrel = 1;
    Push(m);
    for (int i = 0; i < 600 && !(FrontEnd_HasStartupRun() && Loading_GetService().IsIdle()); ++i) Frame();
    Frames(10);
  }
  // The next frame's back buffer.
  std::vector<uint32_t> ReadFrame() {
    read = std::make_unique<back_buffer_read::BACK_BUFFER_READ>(kWidth, kHeight);
    asked = 0;
    armed = this;
    Gfx_AddFrameEndHook(&FrameEnd, 1);
    Frame();
    Gfx_RemoveFrameEndHook(&FrameEnd);
    armed = nullptr;
    Gfx_WaitGpuIdle();
    EXPECT_EQ(read->done, 1) << "the frame was read back";
    return read->pixels;
  }

  static inline xvfb_server::XVFB_SERVER* server = nullptr;
  std::string home;
  MENU_PROCESS* process = nullptr;

 private:
  class QUICK_EXIT final : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
      std::fflush(stdout);
      std::fflush(stderr);
      // The server goes with the process: stopped first, the window
      // library's threads could still write to it and be ended by it.
      std::_Exit(unit.Passed() ? 0 : 1);
    }
  };
  static void FrameEnd() {
    if (armed && !armed->asked)
      armed->asked = Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, armed->read.get());
  }
  static inline PROGRAM_WINDOW* armed = nullptr;
  std::unique_ptr<back_buffer_read::BACK_BUFFER_READ> read;
  int32_t asked = 0;
};

}  // namespace program_window
