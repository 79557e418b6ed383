// Signing in over a menu in the running program, on the OpenGL device (EGL
// surfaceless): a controller with no user confirms on the menu, the
// keyboard opens over it (the menu hears its deactivation), the window's
// text input types "Ann" and Enter over whole main-loop frames, the new
// slot is the current user, and the next frame, read back, shows the
// user's name where the menu draws it and nothing there before. Skips
// without an OpenGL 3.3 core context.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/font/font_services.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "platform/window.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/text/text_services.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/ui/front_end_font_gl_fixture.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/user_slots.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"
#include "ui/text/keyboard.h"

namespace sign_in_frame_test {

constexpr uint32_t kContext = "SIGN_IN_FRAME_TEST"_kzhash;

// The controllers: slot 0 holds a pad that presses confirm once.
uint32_t pressed = 0;
constexpr MENU_INPUT_SERVICES kInput = {
    [](int32_t) { pressed = 0; },
    [](int32_t s, int32_t) { return s == 0 ? 1 : 0; },
    [](int32_t s, int32_t) { return s == 0 ? pressed : 0u; },
    [](int32_t s, int32_t) { return s == 0 ? pressed : 0u; },
    nullptr,
    [](int32_t, int32_t, int32_t) { return 0.0f; },
    [](int32_t s, uint32_t mask) {
      if (s == 0) pressed &= ~mask;
    },
    nullptr};
int32_t ControllerUser(int32_t c) { return c; }

std::vector<int32_t> menu_events;
// A controller without a user signs in: the slot of its user index, named
// on the keyboard.
void OnConfirm(MENU_PROCESS* process) {
  const int32_t controller = VelkoMenu_GetEventController(process);
  if (controller < 0 || VelkoMenu_GetUserSlotForController(controller)) return;
  VelkoMenu_CreateUserSlot(controller, process, 0, 1);
}
// The current user's name from the frame's top left, in green.
void OnDraw(MENU_PROCESS*) {
  const USER_SLOT* user = GameMode_GetCurrentUser();
  if (!user) return;
  MENU_DRAW_TEXT request;
  VelkoMenu_InitDrawText(&request);
  VelkoMenu_SetDrawTextFont(&request, GAMETEXT_DEFAULT_FONT);
  VelkoMenu_SetDrawTextColour(&request, 0xFF00FF00u);
  VelkoMenu_SetDrawTextAnchor(&request, MENU_TEXT_ANCHOR_BASELINE);
  VelkoMenu_SetDrawTextPosition(&request, 2.0f, 0.0f, 0.0f);
  VelkoMenu_DrawTextStringUnlimited(&request, VelkoMenu_GetDefaultText(user));
}
void Hook(MENU_PROCESS* process, int32_t event) {
  if (event == MENU_EVENT_ACTIVATE || event == MENU_EVENT_DEACTIVATE) menu_events.push_back(event);
  VelkoMenu_StandardScreenHook(process, event);
}
constexpr MENU_EVENT kEvents[] = {
    {MENU_EVENT_CONFIRM, MENU_CALLS<&OnConfirm>}, {MENU_EVENT_DRAW, MENU_CALLS<&OnDraw>}, {0, nullptr}};
constexpr MENU_DEFINITION kScreen = {
    .name_hash = 0x5161, .events = kEvents, .hook = &Hook, .flags = MENU_FLAG_CONFIRM};

// Each main-loop frame of the keyboard: this frame's typing reaches the
// window, whose pump hands it to the keyboard device.
std::vector<std::string> typing;
int32_t frames = 0;
int32_t MainFrame(MENU_PROCESS*) {
  if (frames < static_cast<int32_t>(typing.size())) {
    SDL_Event e{};
    if (typing[frames] == "\r" || typing[frames] == "\b") {
      e.type = SDL_KEYDOWN;
      e.key.keysym.scancode = typing[frames] == "\r" ? SDL_SCANCODE_RETURN : SDL_SCANCODE_BACKSPACE;
    } else {
      e.type = SDL_TEXTINPUT;
      std::snprintf(e.text.text, sizeof e.text.text, "%s", typing[frames].c_str());
    }
    SDL_PushEvent(&e);
  }
  ++frames;
  PLATFORM_MESSAGE m;
  while (PlatformWindow_PeekMessage(&m)) {
  }
  return frames < 60 ? 1 : 0;
}
constexpr MENU_DIALOG_SERVICES kDialogs = [] {
  MENU_DIALOG_SERVICES s{};
  s.run_main_frame = &MainFrame;
  return s;
}();

class SIGN_IN_FRAME : public front_end_font_gl::FRONT_END_FONT_TEST {
 protected:
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    if (!device) return;
    // The front end's package gives the default font.
    LoadFrontEndFont(kContext);
    if (HasFatalFailure()) return;
    ASSERT_EQ(PlatformWindow_InitVideo(), 1);
    VelkoMenu_SetInputServices(&kInput);
    VelkoMenu_SetDialogServices(&kDialogs);
    static const VELKOMENU_USER_SLOT_SERVICES users = [] {
      VELKOMENU_USER_SLOT_SERVICES s{};
      s.Online_GetControllerUser = &ControllerUser;
      return s;
    }();
    VelkoMenu_SetUserSlotServices(&users);
    VelkoMenu_ResetUserSlotTables();
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x5161, &kScreen));
  }
  void TearDown() override {
    if (process) VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    VelkoMenu_SetUserSlotServices(nullptr);
    VelkoMenu_ResetUserSlotTables();
    VelkoMenu_SetDialogServices(nullptr);
    VelkoMenu_SetInputServices(nullptr);
    if (device) {
      ReleaseFrontEndFont();
    }
    GL_DRAW_TEST::TearDown();
  }
  // The menu's draw event in a frame of the screen's view, read back: the
  // pixels whose green channel is lit.
  int32_t Lit() {
    NewFrame(0xFF000000u);
    GFX_VIEW screen;
    Gfx_InitScreenView(&screen, Gfx_GetBackBuffer());
    Gfx_SetView(&screen);
    VelkoMenu_DispatchEvent(process, MENU_EVENT_DRAW);
    const std::vector<uint32_t> p = ReplayAndRead();
    Gfx_SetView(nullptr);
    int32_t n = 0;
    for (uint32_t pixel : p) n += (pixel >> 8 & 255) > 128 ? 1 : 0;
    return n;
  }
  MENU_PROCESS* process = nullptr;
};

TEST_F(SIGN_IN_FRAME, ANewControllerNamesItsSlotOnTheKeyboardAndTheNameIsDrawnNextFrame) {
  if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
  ASSERT_NE(process, nullptr);
  const uint32_t id = VelkoMenu_GetProcessId(process);
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  EXPECT_EQ(Lit(), 0) << "no user, no name";

  // The keyboard proposes the default name ("1" without the localisation):
  // backspace clears it.
  typing = {"\b", "A", "nn", "\r"};
  frames = 0;
  menu_events.clear();
  pressed = MENU_BUTTON_CONFIRM;
  VelkoMenu_UpdateProcess(id, 1.0f / 60);  // the confirm opens the keyboard, which runs its frames
  pressed = 0;
  EXPECT_EQ(frames, 4) << "four frames: backspace, A, nn, Enter";
  EXPECT_FALSE(GameText_IsKeyboardOpen());
  ASSERT_NE(VelkoMenu_GetUserSlot(0), nullptr);
  EXPECT_EQ(std::u16string(VelkoMenu_GetUserSlot(0)->name), u"Ann");
  EXPECT_EQ(GameMode_GetCurrentUser(), VelkoMenu_GetUserSlot(0));
  EXPECT_EQ(menu_events, (std::vector<int32_t>{MENU_EVENT_DEACTIVATE, MENU_EVENT_ACTIVATE}))
      << "the keyboard ran over the menu";

  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  EXPECT_GT(Lit(), 20) << "the name is drawn";
}

}  // namespace sign_in_frame_test
