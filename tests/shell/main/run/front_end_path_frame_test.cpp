// From the title page to tip-off in the program's own frames, drawn through
// OpenGL in a window on an Xvfb server of the test's own (skipped with a
// message without a server or a context): the shipped data set, input in
// the platform's event queue through the default maps, frames read back.
// Enter on the title opens the main menu's cascade, the arrows move its
// highlight (read back against references, the labels' glyphs with it),
// Enter on "Play" opens the game set-up (its sides' names and records
// printed from their team slots' tokens), Right changes the away team (its
// drawn name changes), Down focuses the home side, whose players the roster
// sheet lists, and a second Down moves the sheet's cursor to row 2 (read
// back against a reference), Enter starts the load under the loading screen and
// the match follows; its end returns to the set-up with the teams kept. A
// game pad (SDL's virtual joystick opened as a game controller) walks the
// same path with A and its direction pad; the mouse clicks into the menu
// and on "Play"'s icon. The main menu's extras lead to the replay modes
// and a reel-maker session. The bracket screen shows the league's playoffs in
// the shipped layout and the pad's presses move its lit box.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <memory>

#include "engine/core/boot.h"
#include "gameplay/actors/core/game_actor.h"
#include "engine/loading/loading_thread.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "presentation/flow/flow_tree.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "stats/value/stat_value.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/tokens/player_tokens.h"
#include "engine/memory/window.h"
#include "engine/text/format_braces.h"
#include "ui/text/record_parameters.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/menu_names.h"
#include "engine/input/controller.h"
#include "engine/input/controller_config.h"
#include "engine/input/keyboard_mouse_controller.h"
#include "frontend/menus/front_end_menu.h"
#include "frontend/menus/front_end_texts.h"
#include "frontend/menus/game_setup.h"
#include "frontend/menus/hub_lists.h"
#include "frontend/menus/replay_modes_menu.h"
#include "frontend/menus/main_menu.h"
#include "frontend/menus/pause_menu.h"
#include "frontend/menus/replay_viewing_menus.h"
#include "frontend/menus/screen_draw.h"
#include "frontend/packages/frontend_packages.h"
#include "league/game_mode/settings/user_setup.h"
#include "platform/window.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "shell/main/run/document_opener.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/match/match_screen.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/xvfb_server.h"
#include "tools/app/kzmatch_game.h"
#include "render/resource/texture.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "render/playermodel/manager/replay_poses.h"
#include "shell/match/match_records.h"
#include "league/records/teams/team_data.h"
#include "ui/text/front_end/logo_slots.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/menu/screen/menu_scene.h"
#include "ui/menu/text_value.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_spreadsheet.h"
#include "ui/text/spreadsheet_sheets.h"
#include "ui/menu/user_slots.h"
#include "ui/layout/layout_format.h"
#include "ui/text/keyboard.h"
#include "ui/text/bracket_screen.h"
#include "ui/menu/menu_hooks.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_system.h"
#include "presentation/replay/reel_cameras.h"
#include "presentation/replay/reel_session.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_playback.h"
#include "frontend/pages/reel_overlay_filler.h"
#include "presentation/replay/reel_events.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/ui_view.h"
#include "render/command/render_targets.h"
#include "league/roster/roster_data.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "presentation/replay/reel_menus.h"
#include "presentation/replay/replay_stream.h"
#include "engine/memory/main_heap.h"
#include "ui/menu/dialogs/dialogs.h"
#include "gameplay/players/replay/save_file_list.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/instant_replay_screens.h"
#include "shell/save/save_write.h"
#include "shell/save/save_types.h"
#include "shell/save/save_screens.h"
#include "shell/save/save_manager.h"
#include "tests/support/key_codes.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/state/league_state.h"

namespace front_end_path_frame_test {

// The window's size: the widescreen canvas (1280 x 720 units) fills it,
// at 1280 x 720 one unit a pixel.
int32_t kWidth = 1280, kHeight = 720;
float Pixels(float units) { return units * static_cast<float>(kWidth) / 1280.0f; }

Uint32 WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(PlatformWindow_GetHandle())); }

// A rectangle of the frame in pixels from one in the least screens' units
// (from the centre), with a margin of 4.
struct REGION {
  int32_t x, y, width, height;
};
REGION FromGui(float x, float y, float width, float height) {
  return {kWidth / 2 + static_cast<int32_t>(Pixels(x)) - 4, kHeight / 2 + static_cast<int32_t>(Pixels(y)) - 4,
          static_cast<int32_t>(Pixels(width)) + 8, static_cast<int32_t>(Pixels(height)) + 8};
}
// The main menu's "Play" and "Credits" rows.
REGION MenuRegion() {
  const FRONTEND_ROW_BOX first = FrontEnd_GetMainMenuRowBox(FRONTEND_MAIN_MENU_PLAY);
  const FRONTEND_ROW_BOX last = FrontEnd_GetMainMenuRowBox(FRONTEND_MAIN_MENU_CREDITS);
  return FromGui(first.x, first.y, first.width, last.y + last.height - first.y);
}
// A side's team name (eight glyphs of 8 x 16 are room for the made-up
// league's names).
REGION NameRegion(int32_t side) {
  const FRONTEND_SETUP_PANEL p = FrontEnd_GetSetupPanel(side);
  return FromGui(p.name_x, p.name_y, 200.0f, 16.0f);
}

std::string Reference(const char* name) { return std::string(KZ_SOURCE_DIR) + "/tests/ui/data/" + name; }

// Binary PPM: "P6", width, height, 255, then RGB bytes.
int ReadPpm(const std::string& path, const REGION& r, std::vector<uint8_t>* rgb) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  int w = 0, h = 0, max = 0;
  const int header = std::fscanf(f, "P6 %d %d %d", &w, &h, &max);
  std::fgetc(f);
  rgb->assign(static_cast<size_t>(r.width) * r.height * 3, 0);
  const size_t got =
      header == 3 && w == r.width && h == r.height && max == 255 ? std::fread(rgb->data(), 1, rgb->size(), f) : 0;
  std::fclose(f);
  return got == rgb->size();
}

void WritePpm(const std::string& path, const std::vector<uint32_t>& pixels, const REGION& r) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", r.width, r.height);
  for (int32_t y = r.y; y < r.y + r.height; ++y)
    for (int32_t x = r.x; x < r.x + r.width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * kWidth + x];
      const uint8_t rgb[3] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)};
      std::fwrite(rgb, 1, 3, f);
    }
  std::fclose(f);
}

// The region matches its reference within 2 per channel (KZ_WRITE_REFERENCE
// in the environment writes it first) and holds at least min_lit light
// glyph pixels.
void CompareRegion(const std::vector<uint32_t>& pixels, const REGION& r, const char* name, int32_t min_lit = 21) {
  if (std::getenv("KZ_WRITE_REFERENCE")) WritePpm(Reference(name), pixels, r);
  std::vector<uint8_t> reference;
  ASSERT_TRUE(ReadPpm(Reference(name), r, &reference)) << Reference(name);
  int32_t lit = 0;
  for (int32_t y = 0; y < r.height; ++y)
    for (int32_t x = 0; x < r.width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(r.y + y) * kWidth + r.x + x];
      const int got[3] = {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                          static_cast<int>(p & 255)};
      const size_t i = (static_cast<size_t>(y) * r.width + x) * 3;
      for (int c = 0; c < 3; ++c)
        ASSERT_NEAR(got[c], reference[i + c], 2) << name << " pixel " << x << ", " << y;
      // Light glyph pixels (a smaller window filters them to grey).
      lit += got[0] > 160 && got[1] > 160 && got[2] > 160;
    }
  EXPECT_GE(lit, min_lit) << name << ": light glyph pixels are drawn";
}

// Pixels of a label's grey or white (green above 128) in the region.
int32_t LabelPixels(const std::vector<uint32_t>& pixels, const REGION& r) {
  int32_t n = 0;
  for (int32_t y = r.y; y < r.y + r.height; ++y)
    for (int32_t x = r.x; x < r.x + r.width; ++x) n += ((pixels[static_cast<size_t>(y) * kWidth + x] >> 8) & 255) > 128;
  return n;
}

// A localised text as the screens print it, with the game's parameter
// handlers as argument 0.
std::u16string Printed(uint32_t text) {
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  Util_GetLocalize().FormatString(&pipe, text, &list);
  return std::u16string(out, pipe.Length());
}

// A side's drawn logo: the made-up disc of its team, 32 texels drawn 64
// across, its centre in the team's primary colour, its ring in the
// secondary one and its corner clear (the panel's bar behind it).
void ExpectTeamLogo(const std::vector<uint32_t>& pixels, int32_t side, const TEAMDATA* team) {
  ASSERT_NE(team, nullptr);
  const FRONTEND_SETUP_PANEL p = FrontEnd_GetSetupPanel(side);
  const int32_t cx = kWidth / 2 + static_cast<int32_t>(p.logo_x), cy = kHeight / 2 + static_cast<int32_t>(p.logo_y);
  const auto expect = [&](int32_t dx, int32_t dy, const uint8_t* rgb, const char* where) {
    const uint32_t got = pixels[static_cast<size_t>(cy + dy) * kWidth + cx + dx];
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(static_cast<int>((got >> (16 - 8 * c)) & 255), rgb[c], 2)
          << where << " of side " << side << "'s logo, channel " << c;
  };
  expect(3, 3, team->primary_colour, "the centre");
  expect(-28, 0, team->secondary_colour, "the ring's left");
  expect(0, 28, team->secondary_colour, "the ring's bottom");
  const uint32_t corner = pixels[static_cast<size_t>(cy - 30) * kWidth + cx - 30] & 0xFFFFFFu;
  EXPECT_EQ(corner, side == FrontEnd_GetSetupFocus() ? FRONTEND_HIGHLIGHT_COLOUR & 0xFFFFFFu : 0u)
      << "outside the disc the panel shows through";
}

int32_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const REGION& r) {
  int32_t n = 0;
  for (int32_t y = r.y; y < r.y + r.height; ++y)
    for (int32_t x = r.x; x < r.x + r.width; ++x)
      n += (a[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFFu) != (b[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFFu);
  return n;
}

// The display server lives as long as the window: the window library
// ends the process when its server goes away under it.
xvfb_server::XVFB_SERVER* server = nullptr;

// Once the program is open its statics stay as the frames left them, as
// the program's own end leaves them (the GL driver's threads among them):
// the process ends without tearing them down, with the tests' verdict,
// and the server goes with it.
class QUICK_EXIT final : public ::testing::EmptyTestEventListener {
  void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
    std::fflush(stdout);
    std::fflush(stderr);
    // The server goes with the process: stopped first, the window
    // library's threads could still write to it and be ended by it.
    std::_Exit(unit.Passed() ? 0 : 1);
  }
};

class FRONT_END_PATH : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server) {
      server = new xvfb_server::XVFB_SERVER;
      if (!server->Start("1920x1080x24")) {
        delete server;
        server = nullptr;
      }
    }
    if (!server) GTEST_SKIP() << "no Xvfb server to draw on";
    // The program opens once a process, in the first test's window.
    static int32_t opened_width = 0;
    if (opened_width && opened_width != kWidth)
      GTEST_SKIP() << "the program is open in a window " << opened_width << " wide: run this test in its own process";
    setenv("DISPLAY", server->display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    home = kzmatch_child::TempFolder();
    ASSERT_FALSE(home.empty());
    KzMatch_SetDisplay({1, kWidth, kHeight, 1});
    std::string error;
    const int32_t opened = KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home.c_str(), nullptr, &error);
    static bool listening = false;
    if (!listening) ::testing::UnitTest::GetInstance()->listeners().Append(new QUICK_EXIT);
    listening = true;
    if (!opened)
      GTEST_SKIP() << "the program did not open a window drawn through OpenGL: " << error;
    opened_width = kWidth;
    process = Main_GetMainProcess();
    ASSERT_NE(process, nullptr);
  }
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
  // A press and its release, each followed by frames.
  void Key(SDL_Scancode scancode) {
    for (bool down : {true, false}) {
      SDL_Event e = {};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = scancode;
      e.key.windowID = WindowId();
      Push(e);
      Frames(3);
    }
  }
  void Mouse(int32_t x, int32_t y) {
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = 1;
    Push(e);
  }
  void Click() {
    for (bool down : {true, false}) {
      SDL_Event e = {};
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = WindowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      Push(e);
      Frames(3);
    }
  }
  // Every controller's user signed in, so that the title's confirm goes
  // straight on to the cascade.
  static void SignInEveryone() {
    for (int32_t user = 0; user < USER_SLOT_PLAYING; ++user) {
      const std::u16string name = u"User" + std::u16string(1, static_cast<char16_t>(u'1' + user));
      if (!VelkoMenu_GetUserSlot(user)) ASSERT_EQ(VelkoMenu_CreateNamedUserSlot(user, name.c_str(), 1), 1);
    }
  }
  // The boot-up's hand-over: the title page on the main process, the
  // start-up loads in, the pointer in a corner away from every row.
  void ToTitle(bool signed_in = true) {
    if (signed_in) SignInEveryone();
    VelkoMenu_ResetStack(process, FrontEnd_GetFrontEndMenu());
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    e.window.windowID = WindowId();
    Push(e);
    Mouse(4, 4);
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
  void ExpectOverlayPlayerChosenByKeys(SDL_Scancode accept);
  // The reel maker's preview as the next frame's post-draw leaves it, and
  // that frame's back buffer when asked for.
  std::vector<uint32_t> ReadPreview(std::vector<uint32_t>* frame = nullptr) {
    static std::vector<uint32_t> pixels;
    pixels.clear();
    static int32_t queued = 0;
    queued = 0;
    const auto read_preview = [](GFX_REPLAY_CONTEXT*, void*) {
      GPU_DEVICE* d = Gfx_GetThreadDevice();
      GFX_TEXTURE* colour = Replay_GetPreviewColourTarget();
      const GPU_HANDLE surface = d && colour ? Gfx_GetTargetSurface(colour, 0, 0) : 0;
      if (!surface) return;
      pixels.assign(static_cast<size_t>(colour->width) * colour->height, 0);
      if (d->GetRenderTargetData(surface, pixels.data(), colour->width * 4) != GPU_OK) pixels.clear();
      d->Release(surface);
    };
    static void (*const callback)(GFX_REPLAY_CONTEXT*, void*) = read_preview;
    const auto end = [] {
      if (!queued) queued = Gfx_AddDrawCallback(nullptr, callback, nullptr);
    };
    Gfx_AddFrameEndHook(end, 1);
    if (frame) {
      read = std::make_unique<back_buffer_read::BACK_BUFFER_READ>(kWidth, kHeight);
      asked = 0;
      armed = this;
      Gfx_AddFrameEndHook(&FrameEnd, 1);
    }
    Frame();
    Gfx_RemoveFrameEndHook(end);
    if (frame) {
      Gfx_RemoveFrameEndHook(&FrameEnd);
      armed = nullptr;
    }
    Gfx_WaitGpuIdle();
    EXPECT_FALSE(pixels.empty()) << "the preview was read back";
    if (frame) {
      EXPECT_EQ(read->done, 1) << "the frame was read back";
      *frame = read->pixels;
    }
    return pixels;
  }
  static void FrameEnd() {
    if (armed && !armed->asked)
      armed->asked = Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, armed->read.get());
  }
  void Button(SDL_GameControllerButton button) {
    for (Uint8 down : {Uint8(1), Uint8(0)}) {
      SDL_JoystickSetVirtualButton(pad, button, down);
      Frames(3);
    }
  }
  std::string home;
  SDL_Joystick* pad = nullptr;
  std::unique_ptr<back_buffer_read::BACK_BUFFER_READ> read;
  int32_t asked = 0;
  static inline FRONT_END_PATH* armed = nullptr;
  MENU_PROCESS* process = nullptr;
};

TEST_F(FRONT_END_PATH, TheKeyboardGoesFromTheTitleThroughTheCascadeAndTheSetUpToTipOffAndBack) {
  ToTitle();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetFrontEndMenu());

  // Enter on the title: the cascade opens on "Play".
  Key(SDL_SCANCODE_RETURN);
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
  EXPECT_EQ(FrontEnd_GetTitleController(), 0) << "the keyboard is controller 0";
  EXPECT_EQ(VelkoMenu_GetPendingTransition(process), 1);
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_PLAY);

  // Down, then up: the highlight on "Credits", then back on "Play", both
  // read back against their references, labels and bar.
  Key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_CREDITS);
  CompareRegion(ReadFrame(), MenuRegion(), "front_end_menu_credits.ppm");
  Key(SDL_SCANCODE_UP);
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_PLAY);
  CompareRegion(ReadFrame(), MenuRegion(), "front_end_menu_play.ppm");

  // Enter on "Play": the set-up over the title, the cascade closed.
  Key(SDL_SCANCODE_RETURN);
  Frames(5);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu());
  EXPECT_EQ(VelkoMenu_GetPendingTransition(process), 0);
  EXPECT_EQ(FrontEnd_GetSetupFocus(), FRONTEND_SETUP_AWAY);
  const int32_t home = FrontEnd_GetSetupTeamIndex(FRONTEND_SETUP_HOME);
  const int32_t away = FrontEnd_GetSetupTeamIndex(FRONTEND_SETUP_AWAY);
  ASSERT_GE(home, 0);
  ASSERT_GE(away, 0);
  // The panels are the set-up layout's elements, found by their names.
  MENU_LAYOUT* setup_layout = VelkoMenu_FindMenuLayout(FrontEnd_GetGameSetupMenu());
  ASSERT_NE(setup_layout, nullptr) << "the package holds the set-up's layout";
  EXPECT_EQ(VelkoMenu_GetMenuScene(process), setup_layout);
  for (const uint32_t* side : FRONTEND_SETUP_ELEMENTS)
    for (int32_t part = 0; part < FRONTEND_SETUP_PARTS; ++part)
      EXPECT_NE(VelkoMenu_FindItem(setup_layout, side[part]), nullptr) << "part " << part;
  const REGION name = NameRegion(FRONTEND_SETUP_AWAY);
  // Each side's logo from the data set's packages beside its name (read
  // on demand: a few frames until both are resident).
  for (int i = 0; i < 120 && !(GameText_GetSlotTexture(FRONTEND_SETUP_LOGO_SLOT + FRONTEND_SETUP_HOME, 0) &&
                                GameText_GetSlotTexture(FRONTEND_SETUP_LOGO_SLOT + FRONTEND_SETUP_AWAY, 0));
       ++i)
    Frame();
  const std::vector<uint32_t> before = ReadFrame();
  CompareRegion(before, name, "front_end_setup_away_name.ppm");
  // The sides' names and season records are their team slots' tokens,
  // drawn where the panel puts them.
  TEAMDATA* home_team = RosterData_GetTeam(home);
  EXPECT_EQ(GameText_GetTeamParameterData(FRONTEND_SETUP_HOME), home_team);
  EXPECT_EQ(Printed(FRONTEND_TEXT_SETUP_HOME_NAME), std::u16string(home_team->name.get()));
  const std::string wins = std::to_string(static_cast<int32_t>(Stats_GetTeamValue(home_team, 74, 19, 0)));
  const std::string losses = std::to_string(static_cast<int32_t>(Stats_GetTeamValue(home_team, 75, 19, 0)));
  const std::string record = wins + "-" + losses;
  EXPECT_EQ(Printed(FRONTEND_TEXT_SETUP_HOME_RECORD), std::u16string(record.begin(), record.end()));
  const FRONTEND_SETUP_PANEL panel = FrontEnd_GetSetupPanel(FRONTEND_SETUP_HOME);
  const REGION record_line = FromGui(panel.name_x, panel.name_y + FRONTEND_SETUP_RECORD_OFFSET,
                                     8.0f * static_cast<float>(record.size()), 16.0f);
  EXPECT_GT(LabelPixels(before, record_line), 10) << "the home record is drawn";
  EXPECT_GT(LabelPixels(before, NameRegion(FRONTEND_SETUP_HOME)), 20) << "the home name is drawn";
  ExpectTeamLogo(before, FRONTEND_SETUP_HOME, RosterData_GetTeam(home));
  ExpectTeamLogo(before, FRONTEND_SETUP_AWAY, RosterData_GetTeam(away));

  // The keyboard opened the set-up: it stands on the home side. Right
  // finds no column past home; left takes it to the centre, right back.
  EXPECT_EQ(FrontEnd_GetSetupColumn(0), FRONTEND_COLUMN_HOME);
  Key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(FrontEnd_GetSetupColumn(0), FRONTEND_COLUMN_HOME);
  Key(SDL_SCANCODE_LEFT);
  EXPECT_EQ(FrontEnd_GetSetupColumn(0), FRONTEND_COLUMN_CENTRE);
  Key(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(FrontEnd_GetSetupColumn(0), FRONTEND_COLUMN_HOME);
  EXPECT_EQ(FrontEnd_GetSetupIconSlot(0), 0);

  // "]" (the next-page button): the away side's next team, its drawn name
  // changes.
  Key(SDL_SCANCODE_RIGHTBRACKET);
  const int32_t next_away = FrontEnd_GetSetupTeamIndex(FRONTEND_SETUP_AWAY);
  EXPECT_NE(next_away, away);
  EXPECT_NE(next_away, home);
  EXPECT_EQ(FrontEnd_GetSetupTeamIndex(FRONTEND_SETUP_HOME), home);
  const std::vector<uint32_t> after = ReadFrame();
  EXPECT_GT(Differing(before, after, name), 20) << "the away team's name is drawn anew";
  for (int i = 0; i < 120 && !GameText_GetSlotTexture(FRONTEND_SETUP_LOGO_SLOT + FRONTEND_SETUP_AWAY, 0); ++i) Frame();
  const std::vector<uint32_t> logo_after = ReadFrame();
  ExpectTeamLogo(logo_after, FRONTEND_SETUP_AWAY, RosterData_GetTeam(next_away));
  ExpectTeamLogo(logo_after, FRONTEND_SETUP_HOME, RosterData_GetTeam(home));

  // Down focuses the home side, whose players the roster sheet lists; a
  // second Down moves its cursor to row 2, which the frame shows once the
  // eased cursor has arrived.
  Key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(FrontEnd_GetSetupFocus(), FRONTEND_SETUP_HOME);
  auto* roster = static_cast<KZUIELEMENT*>(
      VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, FRONTEND_ROSTER_TREE, KZUIELEMENT_TYPE));
  ASSERT_NE(roster, nullptr);
  UI_SPREADSHEET_PAGE* sheet_page = VelkoMenu_GetSpreadsheetPage(VelkoMenu_GetSheetState(roster));
  ASSERT_NE(sheet_page, nullptr);
  ASSERT_NE(sheet_page->row_source, nullptr);
  EXPECT_EQ(sheet_page->row_source->RowCount(), RosterData_GetTeam(home)->player_count);
  EXPECT_EQ(sheet_page->selected_shown_row, 0);
  Key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(sheet_page->selected_shown_row, 1);
  // Frames until the eased cursor has arrived (they take real time).
  auto* basic = static_cast<SPREADSHEET_INTERFACE_BASIC*>(VelkoMenu_GetSheetState(roster)->head.interface_object);
  ASSERT_EQ(basic->GetTypeId(), SHEET_BASIC_ID);
  for (int i = 0; i < 3000 && std::memcmp(basic->cursor_shown, basic->cursor_target, sizeof basic->cursor_shown); ++i)
    Frame();
  Frames(2);
  const std::vector<uint32_t> sheet_frame = ReadFrame();
  // The sheet: 600 x 200 from (-300, 70); its title and header bands are 40
  // each, rows 34 with gaps of 6; the cursor lightens row 2.
  const auto red_at = [&](int32_t row) {
    return (sheet_frame[static_cast<size_t>(kHeight / 2 + 167 + 40 * row) * kWidth + kWidth / 2 - 200] >> 16) & 255;
  };
  EXPECT_GT(red_at(1), red_at(0) + 20) << "the cursor is on row 2";
  EXPECT_GT(red_at(1), red_at(2) + 20);
  CompareRegion(sheet_frame, FromGui(-300.0f, 150.0f, 160.0f, 120.0f), "front_end_setup_roster_row_two.ppm", 0);

  // Enter: the sides written, the loading screen up while the loader
  // works, then the match.
  Key(SDL_SCANCODE_RETURN);
  EXPECT_EQ(GameMode_GetUserSide(0), 1) << "the keyboard plays the home side";
  int32_t loading_frames = 0, frames = 0;
  for (; frames < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frames) {
    const DIALOG_REQUEST* top = VelkoMenu_GetTopDialog(process);
    if (top && top->painter_kind == DIALOG_PAINTER_LOADINGSCREEN) ++loading_frames;
    Frame();
  }
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN) << "within the loader's frames";
  EXPECT_GT(loading_frames, 0) << "the loading screen was up";
  EXPECT_EQ(FrontEnd_IsSetupLoading(), 0);
  EXPECT_EQ(Main_GetMatchState(), 5);
  EXPECT_EQ(GameMode_GetHomeTeam(), RosterData_GetTeam(home));
  EXPECT_EQ(GameMode_GetAwayTeam(), RosterData_GetTeam(next_away));
  // Space skips the broadcast's segments, as a user does, until the clock
  // starts at the tip.
  const auto skip_frame = [&](int32_t frame) {
    if (Overlay_IsPresentationFlowRunning()) {
      SDL_Event e = {};
      const bool down = frame % 2 == 0;
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = SDL_SCANCODE_SPACE;
      e.key.windowID = WindowId();
      Push(e);
    }
    Frame();
  };
  const float full = Rules_GetGameClock();
  for (int32_t frame = 0; frame < 3000 && Rules_GetGameClock() == full; ++frame) skip_frame(frame);
  ASSERT_LT(Rules_GetGameClock(), full) << "tip-off";
  // The clock then runs a frame's time in every frame of live play. A
  // whistle soon after the tip (a holder's bump into a defender called as
  // a foul) holds it until the throw-in, so play goes on until half a
  // second of live play has run.
  const float clock = Rules_GetGameClock();
  int32_t live_frames = 0;
  for (int32_t frame = 0; frame < 3600 && live_frames < 30; ++frame) {
    live_frames += GameType_GetCurrentStateId() == GAME_STATE_LIVE;
    skip_frame(frame);
  }
  EXPECT_EQ(live_frames, 30) << "live play after the tip";
  EXPECT_NEAR(clock - Rules_GetGameClock(), 0.5f, 2.5f / 60.0f) << "the clock has run with live play";
  EXPECT_EQ(Main_GetMatchState(), 5);

  // The match's end: back on the set-up with its teams.
  Main_LeaveMatch(process);
  Frames(5);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu());
  EXPECT_EQ(FrontEnd_GetSetupTeamIndex(FRONTEND_SETUP_HOME), home);
  EXPECT_EQ(FrontEnd_GetSetupTeamIndex(FRONTEND_SETUP_AWAY), next_away);

  // Escape leaves the set-up for the title; on the cascade's only level it
  // closes the cascade.
  Key(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetFrontEndMenu());
  Key(SDL_SCANCODE_RETURN);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
  Key(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetFrontEndMenu());
  EXPECT_EQ(VelkoMenu_GetPendingTransition(process), 0);
}

// Thirty frames of a channel recorded through the program's recorder, the
// live document's saved form written as a "REP" file by the save manager
// (its boxes answered by the first button).
void WriteReplayImage(const char16_t* name, std::string& image);

void SaveRecordedReplay(const char16_t* name) {
  constexpr uint32_t kRecorder = 256 * 1024;
  static REPLAY_CHANNEL channel{Replay_ChannelId('T', 'p')};
  GameMode_SetHomeTeam(RosterData_GetTeam(0));
  GameMode_SetAwayTeam(RosterData_GetTeam(1));
  ASSERT_EQ(Replay_LinkChannel(&channel, 0), 1);
  ASSERT_EQ(Replay_CreateRecorder(kRecorder, Main_GetMainHeap()), 1);
  Replay_StartRecording();
  for (int32_t f = 0; f < 30; ++f) {
    ASSERT_EQ(Replay_BeginRecordedFrame(static_cast<uint32_t>(f), 1.0f / 60), 1);
    Replay_RecordState(&channel, &f, 4);
    Replay_EndRecordedFrame();
  }
  REPLAY_DOCUMENT* live = Replay_GetLiveDocument();
  ASSERT_EQ(Replay_UnfixReplayDocument(live, 1), 1);
  std::string image(SAVE_MEDIA_IMAGE_SIZE, '\0');
  std::memcpy(image.data(), live, kRecorder);
  Replay_DestroyRecorder();
  Replay_UnlinkChannel(&channel);
  WriteReplayImage(name, image);
}

// A replay document's saved bytes written by the save manager as a "REP"
// file of that name, the device rescanned.
void WriteReplayImage(const char16_t* name, std::string& image) {
  Main_StampSaveHeader(image.data(), static_cast<uint32_t>(image.size()));
  static const MENU_DIALOG_ANSWERS first_button{
      nullptr, [](void*, const MENU_BOX*) {}, [](void*, const MENU_BOX* box) { return box->buttons[0].result; },
      [](void*, char16_t*, int32_t) { return 2; }};
  VelkoMenu_SetDialogAnswers(&first_button);
  const SAVE_IMAGE pieces[] = {{image.data(), static_cast<uint32_t>(image.size())}};
  Main_WriteSave(SAVE_TYPE_REPLAY, name, pieces, nullptr, 1, 1);
  VelkoMenu_SetDialogAnswers(nullptr);
  Main_RescanSaves();
  ASSERT_GE(Main_FindSaveByName(name), 0) << "the replay is on the save device";
}

// While a message box is the top dialog each frame's end pushes Return,
// down and up by turns, as a user answers it; the boxes' texts are kept.
struct BOX_ANSWERER {
  MENU_PROCESS* process = nullptr;
  std::vector<uint32_t> texts;
  int32_t down = 0;
  static inline BOX_ANSWERER* armed = nullptr;
  static void FrameEnd() {
    BOX_ANSWERER* a = armed;
    const DIALOG_REQUEST* top = a ? VelkoMenu_GetTopDialog(a->process) : nullptr;
    if (!top || top->painter_kind == DIALOG_PAINTER_LOADINGSCREEN || !top->buttons) return;
    if (a->texts.empty() || a->texts.back() != top->text_hash) a->texts.push_back(top->text_hash);
    SDL_Event e = {};
    a->down = !a->down;
    e.type = a->down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = a->down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.windowID = WindowId();
    SDL_PushEvent(&e);
  }
};

// The main menu's third row leads through the extras' and the media lists
// to the replay modes menu, whose first row opens the reel maker's entry
// menu: a session opens, choosing its first replay in the opening picker,
// which lists the replay the program recorded and saved (the empty reel's
// hint box answered by Return). Return on it opens the session over it:
// its front loaded, its match started under the replay game type, the
// editing screen over it playing the replay as the reel's first clip, the
// drawn frames changing. Leaving the reel maker ends the match and goes
// back to the title, whose Return opens the main menu again.
// The editing screen's layout is its scene, and its preview element (a box
// of 480 x 270 units from (-240, -20), its lower left corner, y up) shows
// the preview's picture that frame: while the screen still fades in, every
// block of the element is the preview's block darkened by the frame's one
// factor, within a few levels, upright (the flipped picture matches worse);
// outside the box, where the screen draws nothing else, the frame is clear.
void ExpectPreviewElementShows(const std::vector<uint32_t>& frame, const std::vector<uint32_t>& preview) {
  MENU_LAYOUT* screen = VelkoMenu_FindMenuLayout(Replay_GetReelMakerEditingMenu());
  ASSERT_NE(screen, nullptr) << "the package holds the editing screen's layout";
  EXPECT_EQ(VelkoMenu_GetMenuScene(Main_GetMainProcess()), screen);
  EXPECT_EQ(VelkoMenu_GetLayoutBindings(screen), Replay_GetEditingScreenBindings());
  GFX_TEXTURE* target = Replay_GetPreviewColourTarget();
  ASSERT_NE(target, nullptr);
  const int32_t pw = static_cast<int32_t>(target->width), ph = static_cast<int32_t>(target->height);
  ASSERT_EQ(preview.size(), static_cast<size_t>(pw) * ph);
  const REGION box{kWidth / 2 + static_cast<int32_t>(Pixels(-240.0f)), kHeight / 2 - static_cast<int32_t>(Pixels(250.0f)),
                   static_cast<int32_t>(Pixels(480.0f)), static_cast<int32_t>(Pixels(270.0f))};
  // Mean colour of block (bx, by) of an 8 x 6 split of a picture.
  constexpr int32_t kBlocksX = 8, kBlocksY = 6;
  const auto mean = [](const std::vector<uint32_t>& p, int32_t stride, const REGION& r, int32_t bx, int32_t by,
                       int32_t channel) {
    const int32_t x0 = r.x + r.width * bx / kBlocksX, x1 = r.x + r.width * (bx + 1) / kBlocksX;
    const int32_t y0 = r.y + r.height * by / kBlocksY, y1 = r.y + r.height * (by + 1) / kBlocksY;
    double sum = 0.0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) sum += (p[static_cast<size_t>(y) * stride + x] >> (16 - 8 * channel)) & 255;
    return sum / static_cast<double>((x1 - x0) * (y1 - y0));
  };
  const REGION whole{0, 0, pw, ph};
  double shown[kBlocksY][kBlocksX][3], drawn[kBlocksY][kBlocksX][3], shown_sum = 0.0, drawn_sum = 0.0;
  for (int32_t by = 0; by < kBlocksY; ++by)
    for (int32_t bx = 0; bx < kBlocksX; ++bx)
      for (int32_t c = 0; c < 3; ++c) {
        shown_sum += shown[by][bx][c] = mean(frame, kWidth, box, bx, by, c);
        drawn_sum += drawn[by][bx][c] = mean(preview, pw, whole, bx, by, c);
      }
  ASSERT_GT(drawn_sum, 0.0);
  const double k = shown_sum / drawn_sum;
  EXPECT_GT(k, 0.25) << "the court is lit in the element";
  EXPECT_LT(k, 1.02);
  double upright = 0.0, flipped = 0.0;
  for (int32_t by = 0; by < kBlocksY; ++by)
    for (int32_t bx = 0; bx < kBlocksX; ++bx)
      for (int32_t c = 0; c < 3; ++c) {
        upright = std::max(upright, std::fabs(shown[by][bx][c] - k * drawn[by][bx][c]));
        flipped = std::max(flipped, std::fabs(shown[by][bx][c] - k * drawn[kBlocksY - 1 - by][bx][c]));
      }
  EXPECT_LT(upright, 4.0) << "every block of the element is the preview's";
  EXPECT_GT(flipped, 4.0 * upright) << "the picture stands upright";
  int32_t outside = 0;
  for (int32_t y = 0; y < box.y + box.height; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      if (y >= box.y - 2 && x >= box.x - 2 && x < box.x + box.width + 2) continue;
      outside += (frame[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFFu) != 0;
    }
  EXPECT_EQ(outside, 0) << "the preview is drawn only in its element";
}

// The picker's list as the frame shows it: for each row in view, the share
// of its band lit in the cursor's blue (blue well above red), the count of
// its text's pixels (darker than the row's own colour, the text being
// black) and their mean x from the row's centre, as a share of its width.
// The list is drawn through the GUI view: 448 rows of the canvas (y down,
// its top 16 left off) fill the frame's height about its centre (320, 240),
// at the same scale across.
struct PICKER_ROW_PIXELS {
  double lit;
  int32_t text;
  double text_offset;
};
std::vector<PICKER_ROW_PIXELS> ReadPickerRows(const std::vector<uint32_t>& frame, const MENU_LIST* list) {
  std::vector<PICKER_ROW_PIXELS> rows;
  const float half_x = VelkoMenu_IsWidescreen() ? 224.0f * 16.0f / 9.0f : 320.0f;
  const float sx = 0.5f * static_cast<float>(kWidth) / half_x, sy = 0.5f * static_cast<float>(kHeight) / 224.0f;
  const auto px = [&](float x) { return static_cast<int32_t>(0.5f * static_cast<float>(kWidth) + (x - 320.0f) * sx); };
  const auto py = [&](float y) { return static_cast<int32_t>(0.5f * static_cast<float>(kHeight) + (y - 240.0f) * sy); };
  const auto brightest = [](uint32_t p) { return std::max({p >> 16 & 255u, p >> 8 & 255u, p & 255u}); };
  const float origin = list->screen_left - list->left;
  const int32_t x0 = std::max(px(origin + list->inner_left) + 3, 0);
  const int32_t x1 = std::min(px(origin + list->inner_right) - 3, kWidth);
  float top = list->screen_top + list->inner_top;
  for (int32_t r = list->first_row; r < list->first_row + list->rows_in_view && r < list->row_count; ++r) {
    const float h = VelkoMenu_GetListRowHeight(list, r);
    const int32_t y0 = std::max(py(top) + 3, 0), y1 = std::min(py(top + h) - 3, kHeight);
    const uint32_t fill = brightest(frame[static_cast<size_t>(y0) * kWidth + x0]);
    int32_t lit = 0, text = 0, all = 0;
    double text_x = 0.0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x) {
        const uint32_t p = frame[static_cast<size_t>(y) * kWidth + x];
        lit += (p & 255u) > (p >> 16 & 255u) + 15;
        if (brightest(p) + 16 < fill) ++text, text_x += x;
        ++all;
      }
    const double centre = 0.5 * (x0 + x1);
    rows.push_back({static_cast<double>(lit) / std::max(all, 1), text,
                    text ? (text_x / text - centre) / std::max(x1 - x0, 1) : 1.0});
    top += h + list->style->row_gap;
  }
  return rows;
}

// A picker row's text as the game prints it, its tokens through the
// game's parameter handlers; and a player's name as the player texts give it.
std::u16string PickerRowText(int32_t row) {
  const uint32_t id = Replay_GetPickerRowText(row);
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  char16_t buffer[128] = {};
  GameText_FormatToBuffer(buffer, 128, id, &list);
  return buffer;
}
std::u16string PlayerName(const PLAYERDATA* player) {
  FORMAT_ARGUMENT entry{&player, &GameText_WritePlayerArgument};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  char16_t buffer[128] = {};
  Util_FormatBraces(buffer, 128, u"{0:NAME:FIRST_LAST}", &list);
  return buffer;
}

// From the timeline: the keys move the grid to the overlay tool (three rows
// down, then across) and accept it; the first style is accepted in the
// list, which then holds the match's players, home first, each row's text
// its player's name; down and accept choose the second, whose in-match
// record the overlay event refers to, in the form a save and a load keep.
void FRONT_END_PATH::ExpectOverlayPlayerChosenByKeys(SDL_Scancode accept) {
  const int32_t home = Main_GetActiveCount(0), players = home + Main_GetActiveCount(1);
  ASSERT_GT(home, 1);
  const auto record = [home](int32_t row) {
    return &(row < home ? Main_GetGamePlayer(0, row) : Main_GetGamePlayer(1, row - home))->row;
  };
  for (int32_t i = 0; i < 3; ++i) Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_RIGHT);
  ASSERT_EQ(Replay_GetGridTool(), REEL_TOOL_OVERLAY);
  Key(accept);
  ASSERT_EQ(Replay_GetReelMaker().page, REEL_PAGE_PICKER);
  MENU_LIST* picker = Replay_GetPickerListRecord();
  ASSERT_NE(picker, nullptr);
  EXPECT_GE(picker->row_count, 2) << "the two styles every match offers";
  Key(accept);
  ASSERT_EQ(Replay_GetReelMaker().page, REEL_PAGE_PICKER);
  EXPECT_EQ(picker->row_count, players) << "the match's players";
  // The saved replay's roster keeps its players' names, so the rows print
  // them as the match's records give them.
  for (int32_t row : {0, 1, players - 1}) {
    EXPECT_EQ(PickerRowText(row), PlayerName(record(row))) << "row " << row;
    EXPECT_GT(PickerRowText(row).size(), 2u) << "row " << row << " is named";
  }
  // Drawn: every row in view prints its name, in every frame.
  for (int32_t frame = 0; frame < 3; ++frame) {
    const std::vector<PICKER_ROW_PIXELS> drawn = ReadPickerRows(ReadFrame(), picker);
    ASSERT_EQ(drawn.size(), static_cast<size_t>(std::min(picker->rows_in_view, players)));
    for (size_t r = 0; r < drawn.size(); ++r) {
      EXPECT_GT(drawn[r].text, 40) << "frame " << frame << ", row " << r << " prints its player's name";
      EXPECT_LT(std::abs(drawn[r].text_offset), 0.1) << "frame " << frame << ", row " << r;
    }
  }
  const int32_t overlay = Replay_GetReelMaker().selected_event;
  Key(SDL_SCANCODE_DOWN);
  Key(accept);
  EXPECT_EQ(Replay_GetReelMaker().page, REEL_PAGE_TIMELINE);
  ASSERT_NE(Replay_GetEvent(overlay), nullptr);
  const int32_t chosen = static_cast<int32_t>(Window_ToOffset(record(1)));
  EXPECT_EQ(Replay_GetEvent(overlay)->int_value, chosen) << "the second player's record";
  Replay_MakeSubjectsRelative();
  EXPECT_NE(Replay_GetEvent(overlay)->int_value, chosen);
  Replay_MakeSubjectsAbsolute();
  EXPECT_EQ(Replay_GetEvent(overlay)->int_value, chosen) << "saved relative to the match's records and back";
  // The playhead stands on the event: its style's element is shown through
  // the program's overlays, filled with the chosen player and his team.
  Replay_UpdateOverlayEvents();
  OVERLAY_ELEMENT* shown = Overlay_FindShownElement(Overlay_GetManager(), REEL_OVERLAY_STYLE_ELEMENTS[0]);
  ASSERT_NE(shown, nullptr);
  const OVERLAY_PARAMETER* p = Overlay_FindParameter(shown->parameters, FRONTEND_OVERLAY_PLAYER);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Overlay_GetParameterObject(p, 0), record(1));
  const OVERLAY_PARAMETER* team = Overlay_FindParameter(shown->parameters, "TEAM"_kzhash);
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(Overlay_GetParameterObject(team, 0), GameMode_GetHomeTeam()) << "the second player is a home player";
  // The reel stands: through the program's frames (its overlay updates and
  // the preview's draws) the element stays at the reel time since the event.
  ASSERT_EQ(Replay_GetReelMaker().playing, 0);
  Frames(5);
  ASSERT_EQ(Replay_GetShownReelOverlay(), shown);
  EXPECT_EQ(shown->state, OVERLAY_STATE_READY) << "resolved by the reel maker's frames";
  EXPECT_FLOAT_EQ(Overlay_GetElementTime(shown), Replay_GetPlayhead() - Replay_GetEvent(overlay)->time);
}

TEST_F(FRONT_END_PATH, TheKeyboardReachesTheReelMakerThroughTheMainMenusExtrasAndComesBack) {
  ToTitle();
  SaveRecordedReplay(u"Game.REP");
  if (HasFatalFailure()) return;
  Key(SDL_SCANCODE_RETURN);
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_DOWN);
  ASSERT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_EXTRAS);
  Key(SDL_SCANCODE_RETURN);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetExtrasList());
  Key(SDL_SCANCODE_RETURN);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMediaList());
  Key(SDL_SCANCODE_RETURN);
  Frames(5);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), VelkoMenu_FindMenuByName(FRONTEND_REPLAY_MODES_MENU_HASH));
  EXPECT_EQ(VelkoMenu_GetPendingTransition(process), 0) << "the cascade has closed";
  // The saved documents' menus, the pause screen's quit list and the
  // reel maker's picker are found by name in the program too.
  for (const MENU_DEFINITION* m : {FrontEnd_GetViewingMenu(0), FrontEnd_GetViewingMenu(1),
                                   FrontEnd_GetPressbookViewerMenu(), FrontEnd_GetDvdCarouselMenu(),
                                   FrontEndPage_GetQuitListMenu(), Main_GetMediaLoadScreen(),
                                   Main_GetReelOpeningPicker()})
    EXPECT_EQ(VelkoMenu_FindRegisteredMenu(m->name_hash), m) << std::hex << m->name_hash;
  ASSERT_EQ(FrontEnd_GetReplayModesRow(), FRONTEND_REPLAY_MODES_REEL_MAKER);
  EXPECT_EQ(Replay_IsReelMakerBusy(), 0);

  BOX_ANSWERER answerer;
  answerer.process = process;
  BOX_ANSWERER::armed = &answerer;
  Gfx_AddFrameEndHook(&BOX_ANSWERER::FrameEnd, 1);
  Key(SDL_SCANCODE_RETURN);
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetReelOpeningPicker());
  EXPECT_TRUE(VelkoMenu_IsMenuOnStack(process, VelkoMenu_FindMenuByName(REEL_MENU_ENTRY)));
  EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_CHOOSING) << "a session opens, choosing its replay";
  EXPECT_EQ(Replay_GetReelMakerProcess(), process);
  EXPECT_EQ(answerer.texts, std::vector<uint32_t>{0x2F583FC7u}) << "the empty reel's hint, answered";
  ASSERT_EQ(Main_SaveScreenRowCount(), 1);
  EXPECT_EQ(std::u16string(Player_GetSaveFileName(0, 1u << 3, 0)), u"Game.REP");

  // Return on it: the session's front is the recorded replay's, whose
  // match is loaded and started under the replay game type with the
  // editing screen over it; the replay is cut whole as the reel's first
  // clip, which plays.
  const int32_t index = Main_FindSaveByName(u"Game.REP");
  GameMode_SetHomeTeam(RosterData_GetTeam(2));
  Key(SDL_SCANCODE_RETURN);
  Frames(10);
  Gfx_RemoveFrameEndHook(&BOX_ANSWERER::FrameEnd);
  BOX_ANSWERER::armed = nullptr;
  EXPECT_EQ(answerer.texts, std::vector<uint32_t>{0x2F583FC7u}) << "no other box";
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Replay_GetReelMakerEditingMenu());
  // Its legend: five entries written by the screen's legend callback.
  for (int32_t entry = 2; entry <= 6; ++entry)
    EXPECT_EQ(VelkoMenu_GetMenuInstance(process, 0)->legend[entry].callback, &Replay_UpdateButtonLegend) << entry;
  EXPECT_EQ(Replay_GetButtonLegendText(VelkoMenu_GetMenuInstance(process, 0)->legend[6].value),
            Replay_UpdatePlayPauseText());
  EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_EDITING);
  EXPECT_EQ(Main_GetActiveMatch(), 1) << "the replay's match runs";
  EXPECT_TRUE(VelkoMenu_IsMenuOnStack(process, &MATCH_SCREEN));
  EXPECT_TRUE(VelkoMenu_IsMenuOnStack(process, FrontEnd_GetViewingMenu(0)));
  EXPECT_EQ(Replay_IsReplayViewingActive(), 1);
  EXPECT_EQ(GameType_GetCurrentKind(), 5) << "viewed under the replay game type";
  int32_t players = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) ++players;
  EXPECT_EQ(players, 10) << "the replay game type's rules are the default ones: both fives play";
  ASSERT_NE(GameMode_GetHomeTeam(), nullptr);
  EXPECT_EQ(GameMode_GetHomeTeam()->team_id, RosterData_GetTeam(0)->team_id) << "the recorded match's teams";
  ASSERT_EQ(Replay_GetReelMakerClipCount(), 1) << "the chosen replay is the first clip";
  EXPECT_NEAR(Replay_GetReelLength(), 0.5f, 0.05f);
  EXPECT_EQ(Replay_GetReelMaker().user_slot, 0) << "the keyboard's session";
  // The start button's key (the timeline's play) plays the reel: its
  // playhead moves, each frame's post-draw rendering the preview.
  ASSERT_NE(Replay_GetPreviewColourTarget(), nullptr);
  EXPECT_EQ(Replay_GetPreviewColourTarget()->width, 1280u);
  const float playhead = Replay_GetPlayhead();
  const SDL_Scancode start = key_codes::KeyOfCode(15);  // button 0
  ASSERT_NE(start, SDL_SCANCODE_UNKNOWN);
  Key(start);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Replay_GetReelMakerEditingMenu());
  EXPECT_EQ(Replay_GetReelMaker().playing, 1);
  Frames(6);
  EXPECT_GT(Replay_GetPlayhead(), playhead) << "the reel plays";
  // The preview holds the clip's match drawn through the preview's view
  // (the court and the players), not only its clear; the screen's own
  // drawing over the frame is not cleared away by it. This clip records no
  // ball, so the default camera's 50 mm lens frames an empty centre court:
  // the first broadcast camera frames the match as the game does.
  Replay_GetReelMaker().camera_choice = 3;
  Replay_ApplyReelCamera(1);
  Frames(2);
  std::vector<uint32_t> shown;
  const std::vector<uint32_t> preview = ReadPreview(&shown);
  int32_t drawn = 0;
  for (uint32_t p : preview) drawn += (p & 0xFFFFFFu) != 0;
  // Drawn, the court and the stands light 19,000 to 25,000 pixels as the
  // players move; without the arena at most 10,000.
  EXPECT_GT(drawn, 15000) << "the match drawn into the preview";
  ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
  ExpectPreviewElementShows(shown, preview);
  int32_t lit = 0;
  for (uint32_t p : shown) lit += (p & 0xFFFFFFu) != 0;
  EXPECT_GT(lit, 0) << "the editing screen's bars stay on the frame";
  // Up wraps the grid's cursor to the fade tool, whose accept (button 2's
  // key) places a fade
  // and opens its colour picker: the screen's first list, laid out over the
  // preview, draws the four colours' rows, each its text in black, the
  // cursor's row lit. Down moves the cursor; accept chooses through the
  // list (white), the slider's accept places the fade.
  ASSERT_EQ(key_codes::KeyOfCode(static_cast<uint32_t>(Controller_KeyCodeOfCode(0))), start);
  const SDL_Scancode accept = key_codes::KeyOfCode(static_cast<uint32_t>(Controller_KeyCodeOfCode(2)));  // button 2
  ASSERT_NE(accept, SDL_SCANCODE_UNKNOWN);
  Key(SDL_SCANCODE_UP);
  ASSERT_EQ(Replay_GetGridTool(), REEL_TOOL_FADE);
  Key(accept);
  ASSERT_EQ(Replay_GetReelMaker().page, REEL_PAGE_PICKER);
  MENU_LIST* picker = Replay_GetPickerListRecord();
  ASSERT_NE(picker, nullptr) << "the picker is the screen's first list";
  EXPECT_EQ(picker->row_count, 4);
  EXPECT_EQ(picker->rows_in_view, 4);
  EXPECT_EQ(VelkoMenu_GetListSelection(picker), 0);
  EXPECT_EQ(picker->style, Replay_GetEditingLayout());
  {
    std::vector<uint32_t> frame;
    ReadPreview(&frame);
    ASSERT_EQ(frame.size(), static_cast<size_t>(kWidth) * kHeight);
    const std::vector<PICKER_ROW_PIXELS> rows = ReadPickerRows(frame, picker);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_GT(rows[0].lit, 0.5) << "the cursor's row is lit";
    for (int32_t r = 0; r < 4; ++r) {
      EXPECT_GT(rows[static_cast<size_t>(r)].text, 40) << "row " << r << "'s text is drawn";
      EXPECT_LT(std::fabs(rows[static_cast<size_t>(r)].text_offset), 0.1) << "row " << r << "'s text is centred";
      if (r) EXPECT_LT(rows[static_cast<size_t>(r)].lit, 0.05) << "row " << r << " is not lit";
    }
  }
  Key(SDL_SCANCODE_DOWN);
  EXPECT_EQ(VelkoMenu_GetListSelection(picker), 1);
  {
    std::vector<uint32_t> frame;
    ReadPreview(&frame);
    const std::vector<PICKER_ROW_PIXELS> rows = ReadPickerRows(frame, picker);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_LT(rows[0].lit, 0.05) << "the cursor has left row 0";
    EXPECT_GT(rows[1].lit, 0.5) << "and lights row 1";
  }
  const int32_t fade = Replay_GetReelMaker().selected_event;
  Key(accept);
  EXPECT_EQ(Replay_GetReelMaker().page, REEL_PAGE_SLIDER);
  ASSERT_NE(Replay_GetEvent(fade), nullptr);
  EXPECT_EQ(static_cast<uint32_t>(Replay_GetEvent(fade)->slot_b.i), REEL_FADE_COLOURS[1]) << "white, chosen in the list";
  Key(accept);
  EXPECT_EQ(Replay_GetReelMaker().page, REEL_PAGE_TIMELINE);
  EXPECT_EQ(Replay_GetPickerListRecord(), nullptr);
  ExpectOverlayPlayerChosenByKeys(accept);
  // The keyboard's back on the editing screen opens the replay modes menu
  // over it; its own back returns to the editing screen.
  Key(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), VelkoMenu_FindMenuByName(FRONTEND_REPLAY_MODES_MENU_HASH));
  Key(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Replay_GetReelMakerEditingMenu());
  EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_EDITING);
  // Its layout, let go while covered, is its scene again with its rows.
  {
    std::vector<uint32_t> again;
    const std::vector<uint32_t> picture = ReadPreview(&again);
    ASSERT_EQ(again.size(), static_cast<size_t>(kWidth) * kHeight);
    ExpectPreviewElementShows(again, picture);
  }

  // Leaving the reel maker (the pause menu's way out): the match ends, the
  // viewing restores the front end's set-up and the title is up.
  Replay_AbandonReelMaker(process);
  Frames(10);
  EXPECT_EQ(Main_GetActiveMatch(), 0);
  EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_NONE);
  EXPECT_EQ(Replay_GetLoadedDocument(), nullptr);
  EXPECT_EQ(Replay_IsReplayViewingActive(), 0);
  EXPECT_EQ(GameType_GetCurrent(), nullptr);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetFrontEndMenu());
  EXPECT_EQ(Main_FindSaveByName(u"Game.REP"), index) << "the file stays";
  Key(SDL_SCANCODE_RETURN);
  Frames(10);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
}

// A saved replay chosen on the media load screen is viewed: its match is
// loaded and started under the replay game type over the viewing menu and
// the viewer's review screen over it plays the document's stream, the
// recorded frames reaching their channel in order while the match stands.
// Leaving the review ends the match and the viewing back on the media
// screen with the file as it was.
TEST_F(FRONT_END_PATH, ASavedReplayViewedFromTheMediaScreenPlaysItsMatchAndItsExitReturns) {
  ToTitle();
  SaveRecordedReplay(u"Game.REP");
  if (HasFatalFailure()) return;
  // The recorded channel, linked for the playback: the frame number each
  // recorded frame holds, as the viewer's draw applies it.
  static int32_t applied = -1;
  static REPLAY_CHANNEL played{Replay_ChannelId('T', 'p')};
  played.apply.state = [](REPLAY_STREAM*, const void* record, uint32_t length, float) {
    if (length >= 4) std::memcpy(&applied, record, 4);
  };
  ASSERT_EQ(Replay_LinkChannel(&played, 0), 1);
  struct UNLINK {
    ~UNLINK() { Replay_UnlinkChannel(&played); }
  } unlink;
  VelkoMenu_PushMenu(process, Main_GetMediaLoadScreen());
  Frames(5);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetMediaLoadScreen());
  ASSERT_EQ(Main_SaveScreenRowCount(), 1);
  Key(SDL_SCANCODE_RETURN);
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &INSTANT_REPLAY_REVIEW_SCREEN) << "the replay's review";
  EXPECT_TRUE(VelkoMenu_IsMenuOnStack(process, &MATCH_SCREEN));
  EXPECT_TRUE(VelkoMenu_IsMenuOnStack(process, FrontEnd_GetViewingMenu(0)));
  EXPECT_EQ(Main_GetActiveMatch(), 1);
  EXPECT_EQ(Replay_IsReplayViewingActive(), 1);
  EXPECT_EQ(GameType_GetCurrentKind(), 5);
  ASSERT_NE(GameMode_GetHomeTeam(), nullptr);
  EXPECT_EQ(GameMode_GetHomeTeam()->team_id, RosterData_GetTeam(0)->team_id) << "the recorded match's teams";
  EXPECT_EQ(Replay_IsInstantReplayActive(), 1);
  REPLAY_STREAM* stream = Replay_GetInstantReplayStream();
  ASSERT_NE(stream, nullptr);
  ASSERT_NE(Replay_GetLiveDocument(), nullptr);
  EXPECT_EQ(stream, Replay_GetLiveDocument()->stream.get()) << "the viewer plays the document in the recorder's slot";
  EXPECT_NEAR(Replay_GetWindowLength(stream), 29.0f / 60, 1.5f / 60) << "the recorded frames";
  EXPECT_LT(Replay_GetPlayPosition(stream), 1.0f / 60) << "from its start";
  EXPECT_EQ(Replay_IsCapturing(), 0) << "nothing records into the document";

  // The play button's key plays it: the position runs with the frames and
  // each drawn frame applies the recorded frame at it; the match's own
  // clock stands.
  const float clock = Rules_GetGameClock();
  const SDL_Scancode play = key_codes::KeyOfCode(15);  // button 0
  ASSERT_NE(play, SDL_SCANCODE_UNKNOWN);
  Key(play);
  ASSERT_EQ(Replay_IsInstantReplayPlaying(), 1);
  std::vector<int32_t> seen;
  for (int32_t i = 0; i < 12; ++i) {
    Frame();
    const int32_t at = static_cast<int32_t>(Replay_GetPlayPosition(stream) * 60.0f + 0.5f);
    EXPECT_NEAR(applied, at, 1) << "the recorded frame at the position";
    seen.push_back(applied);
  }
  EXPECT_GT(seen.back(), seen.front() + 6) << "the document's frames in turn";
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(Rules_GetGameClock(), clock) << "no live match plays";

  // The options' leave: the match ends, the viewing with it.
  Replay_ApplyInstantReplayOption(9);
  Frames(10);
  EXPECT_EQ(Main_GetActiveMatch(), 0);
  EXPECT_EQ(Replay_IsReplayViewingActive(), 0);
  EXPECT_EQ(Replay_IsInstantReplayActive(), 0);
  EXPECT_EQ(GameType_GetCurrent(), nullptr);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetMediaLoadScreen()) << "back where it was chosen";
  EXPECT_FALSE(VelkoMenu_IsMenuOnStack(process, FrontEnd_GetViewingMenu(0)));
  EXPECT_GE(Main_FindSaveByName(u"Game.REP"), 0) << "the file stays";
}

std::vector<PLAYERDATA*> HomePlayers() {
  std::vector<PLAYERDATA*> v;
  for (PLAYERDATA* p = Main_GetHomeFirstPlayer(); p; p = Main_GetHomeNextPlayer(p)) v.push_back(p);
  return v;
}
std::vector<PLAYERDATA*> AwayPlayers() {
  std::vector<PLAYERDATA*> v;
  for (PLAYERDATA* p = Main_GetAwayFirstPlayer(); p; p = Main_GetAwayNextPlayer(p)) v.push_back(p);
  return v;
}

// The in-match players of both sides with a replayed pose on their models.
int32_t PosedPlayers() {
  int32_t posed = 0;
  for (PLAYERDATA* p = Main_GetHomeFirstPlayer(); p; p = Main_GetHomeNextPlayer(p)) posed += !!PlayerModel_GetReplayPose(p);
  for (PLAYERDATA* p = Main_GetAwayFirstPlayer(); p; p = Main_GetAwayNextPlayer(p)) posed += !!PlayerModel_GetReplayPose(p);
  return posed;
}

// A game played by keys is recorded and saved from its match; viewed from
// the media screen in a match of its own, whose player records are not the
// recording's, the review poses the file's players on that match's models.
TEST_F(FRONT_END_PATH, AGameSavedFromItsMatchIsViewedFromTheMediaScreenWithItsPlayersPosed) {
  GameMode_SetQuarterMinutes(1);
  ToTitle();
  Key(SDL_SCANCODE_RETURN);
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
  Key(SDL_SCANCODE_RETURN);
  Frames(5);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu());
  Key(SDL_SCANCODE_RETURN);
  for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frame) Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN);
  // Live play recorded for a second, the broadcast's segments skipped.
  int32_t recorded_live = 0;
  for (int32_t frame = 0; frame < 60 * 60 * 15 && recorded_live < 60; ++frame) {
    if (Overlay_IsPresentationFlowRunning()) Key(SDL_SCANCODE_SPACE);
    else Frame();
    recorded_live += Replay_IsCapturing() && GameType_GetCurrentStateId() == GAME_STATE_LIVE;
  }
  ASSERT_EQ(recorded_live, 60) << "the match is recorded";
  REPLAY_DOCUMENT* live = Replay_GetLiveDocument();
  ASSERT_NE(live, nullptr);
  const uint32_t size = live->total_size;
  ASSERT_LE(size, SAVE_MEDIA_IMAGE_SIZE);
  ASSERT_EQ(Replay_UnfixReplayDocument(live, 1), 1);
  std::string image(SAVE_MEDIA_IMAGE_SIZE, '\0');
  std::memcpy(image.data(), live, size);
  ASSERT_EQ(Replay_FixReplayDocument(live, size), 1);
  Main_LeaveMatch(process);
  Frames(5);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu());
  WriteReplayImage(u"Game.REP", image);
  if (HasFatalFailure()) return;

  VelkoMenu_PushMenu(process, Main_GetMediaLoadScreen());
  Frames(5);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetMediaLoadScreen());
  Key(SDL_SCANCODE_RETURN);
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &INSTANT_REPLAY_REVIEW_SCREEN) << Replay_GetDocumentError();
  ASSERT_EQ(Replay_IsReplayViewingActive(), 1);
  ASSERT_NE(Main_GetHomeFirstPlayer(), nullptr);
  PlayerModel_ReleaseReplayPoses();
  const SDL_Scancode play = key_codes::KeyOfCode(15);  // button 0
  ASSERT_NE(play, SDL_SCANCODE_UNKNOWN);
  Key(play);
  ASSERT_EQ(Replay_IsInstantReplayPlaying(), 1);
  Frames(10);
  EXPECT_GE(PosedPlayers(), 10) << "both fives posed from the file";

  // The players' photo fade, as a pressbook's next page sets it: every
  // replay model slot takes the next pose's player's jersey and shorts
  // slots, and each posed player's model blends into the replayed poses
  // over the fade's half second, then shows them as they come.
  Player_MarkReplayModelSlots(0.5f);
  Frame();
  int32_t blending = 0, bound = 0;
  std::vector<std::pair<uint32_t, uint32_t>> shown_assets;
  for (const std::vector<PLAYERDATA*>& side : {HomePlayers(), AwayPlayers()})
    for (PLAYERDATA* p : side) {
      float seconds = 0.0f, remaining = 0.0f;
      if (!PlayerModel_GetReplayPoseBlend(p, &seconds, &remaining)) continue;
      uint32_t assets[2] = {};
      ASSERT_EQ(PlayerModel_GetReplayAssets(p, assets), 1) << "a posed player's model is shown";
      if (seconds == 0.5f && remaining > 0.9f) ++blending;
      if (assets[0]) shown_assets.emplace_back(assets[0], assets[1]);
    }
  for (int32_t s = 0; s < REPLAY_MODEL_SLOTS; ++s) {
    const REPLAY_MODEL_SLOT* slot = Player_GetReplayModelSlot(s);
    ASSERT_NE(slot, nullptr) << "the game's slots are open";
    EXPECT_EQ(slot->dirty, 0) << "slot " << s << " is current";
    bound += std::count(shown_assets.begin(), shown_assets.end(), std::make_pair(slot->bound[0], slot->bound[1])) > 0;
  }
  EXPECT_GE(blending, REPLAY_MODEL_SLOTS) << "every slot's player blends in";
  EXPECT_EQ(bound, REPLAY_MODEL_SLOTS) << "each slot follows a shown player's cloth slots";
  Frames(31);
  for (const std::vector<PLAYERDATA*>& side : {HomePlayers(), AwayPlayers()})
    for (PLAYERDATA* p : side) {
      float seconds = 0.0f;
      PlayerModel_GetReplayPoseBlend(p, &seconds, nullptr);
      EXPECT_EQ(seconds, 0.0f) << "the blend is over";
    }

  Replay_ApplyInstantReplayOption(9);
  Frames(10);
  EXPECT_EQ(Replay_IsReplayViewingActive(), 0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetMediaLoadScreen());
}

TEST_F(FRONT_END_PATH, AGamePadTakesTheSamePathWithAAndItsDirectionPad) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  SDL_VirtualJoystickDesc d{};
  d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  d.naxes = SDL_CONTROLLER_AXIS_MAX;
  d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  d.vendor_id = 0x1234;
  d.product_id = 0x0001;
  d.name = "virtual pad";
  const int index = SDL_JoystickAttachVirtualEx(&d);
  ASSERT_GE(index, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(index));
  pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  ToTitle();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetFrontEndMenu());

  // A on the title: the pad's controller takes the home side.
  Button(SDL_CONTROLLER_BUTTON_A);
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
  const int32_t controller = FrontEnd_GetTitleController();
  EXPECT_GT(controller, 0) << "not the keyboard's";
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_CREDITS);
  CompareRegion(ReadFrame(), MenuRegion(), "front_end_menu_credits.ppm");
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_PLAY);
  CompareRegion(ReadFrame(), MenuRegion(), "front_end_menu_play.ppm");
  Button(SDL_CONTROLLER_BUTTON_A);
  Frames(5);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu());

  // The pad opened the set-up and stands at home, the keyboard joined the
  // centre. A on the set-up: the match loads and starts with the pad at
  // home.
  Frames(2);
  EXPECT_EQ(FrontEnd_GetSetupColumn(controller), FRONTEND_COLUMN_HOME);
  EXPECT_EQ(FrontEnd_GetSetupColumn(0), FRONTEND_COLUMN_CENTRE);
  Button(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(GameMode_GetUserSide(controller), 1);
  EXPECT_EQ(GameMode_GetUserSide(0), 0) << "the keyboard did not take part";
  for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frame) Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN);
  EXPECT_EQ(Main_GetMatchState(), 5);
  Main_LeaveMatch(process);
  Frames(5);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu());
}

TEST_F(FRONT_END_PATH, TheMouseClicksIntoTheMenuAndOnPlaysIconThroughThePointerHook) {
  ToTitle();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetFrontEndMenu());
  // A click on the title opens the cascade.
  Click();
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
  EXPECT_EQ(FrontEnd_GetTitleController(), 0) << "the keyboard and mouse";
  Key(SDL_SCANCODE_DOWN);
  ASSERT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_CREDITS);

  // The pointer over "Play"'s icon makes it current (its highlight read
  // back), a click chooses it.
  const FRONTEND_ROW_BOX play = FrontEnd_GetMainMenuRowBox(FRONTEND_MAIN_MENU_PLAY);
  Mouse(kWidth / 2 + static_cast<int32_t>(Pixels(play.x + play.width * 0.5f)),
        kHeight / 2 + static_cast<int32_t>(Pixels(play.y + play.height * 0.5f)));
  Frames(3);
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_PLAY) << "hovered";
  CompareRegion(ReadFrame(), MenuRegion(), "front_end_menu_play.ppm");
  Click();
  Frames(5);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu()) << "the click chose it";
}

// The same screens in a 960 x 540 window: the canvas fills it, three
// quarters of a pixel a unit. The rows and their labels are drawn where the
// pointer finds their icons, and the set-up's name where its panel puts it
// (read back against references of this size).
class FRONT_END_PATH_960 : public FRONT_END_PATH {
 protected:
  void SetUp() override {
    kWidth = 960;
    kHeight = 540;
    FRONT_END_PATH::SetUp();
  }
  void TearDown() override {
    FRONT_END_PATH::TearDown();
    kWidth = 1280;
    kHeight = 720;
  }
};

TEST_F(FRONT_END_PATH_960, AtAnotherSizeTheScreensFillTheWindowAndThePointerFindsTheRowsWhereTheyAreDrawn) {
  ToTitle();
  Key(SDL_SCANCODE_RETURN);
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
  Key(SDL_SCANCODE_DOWN);
  ASSERT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_CREDITS);
  CompareRegion(ReadFrame(), MenuRegion(), "front_end_menu_credits_960.ppm");
  const FRONTEND_ROW_BOX play = FrontEnd_GetMainMenuRowBox(FRONTEND_MAIN_MENU_PLAY);
  Mouse(kWidth / 2 + static_cast<int32_t>(Pixels(play.x + play.width * 0.5f)),
        kHeight / 2 + static_cast<int32_t>(Pixels(play.y + play.height * 0.5f)));
  Frames(3);
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_PLAY) << "hovered where it is drawn";
  CompareRegion(ReadFrame(), MenuRegion(), "front_end_menu_play_960.ppm");
  Click();
  Frames(5);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu()) << "the click chose it";
  for (int i = 0; i < 120 && !(GameText_GetSlotTexture(FRONTEND_SETUP_LOGO_SLOT + FRONTEND_SETUP_HOME, 0) &&
                                GameText_GetSlotTexture(FRONTEND_SETUP_LOGO_SLOT + FRONTEND_SETUP_AWAY, 0));
       ++i)
    Frame();
  CompareRegion(ReadFrame(), NameRegion(FRONTEND_SETUP_AWAY), "front_end_setup_away_name_960.ppm");
}

// A controller without a user signs in on the title: Enter opens the
// on-screen keyboard over it, drawn from the data set's layout (a frame
// read back while "Ann" stands typed), typed text names the slot of its
// user (the keyboard's frames are the program's; each types the next of
// the script), the slot becomes the current user, the cascade opens and
// the title draws the name.
struct TYPIST {
  std::vector<SDL_Event> script;
  size_t next = 0;
  int32_t open_frames = 0;
  // The frame after the one that typed script[read_after] is read back.
  size_t read_after = 0;
  // Set: places each event of the script once the keyboard is open.
  void (*place)(SDL_Event& event) = nullptr;
  back_buffer_read::BACK_BUFFER_READ read{kWidth, kHeight};
  static inline TYPIST* armed = nullptr;
  static void FrameEnd() {
    TYPIST* t = armed;
    if (!t || !GameText_IsKeyboardOpen()) return;
    ++t->open_frames;
    if (t->next == t->read_after + 2)
      Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &t->read);
    if (t->next < t->script.size()) {
      if (t->place) t->place(t->script[t->next]);
      SDL_PushEvent(&t->script[t->next++]);
    }
    // A keyboard that never closes would hold the test: Enter ends it.
    if (t->open_frames == static_cast<int32_t>(t->script.size()) + 60) {
      SDL_Event e = {};
      e.type = SDL_KEYDOWN;
      e.key.keysym.scancode = SDL_SCANCODE_RETURN;
      SDL_PushEvent(&e);
    }
    PLATFORM_MESSAGE message;
    while (PlatformWindow_PeekMessage(&message)) {
    }
  }
};

TEST_F(FRONT_END_PATH, ANewControllerSignsInOnTheTitleAndTheNameIsDrawn) {
  for (int32_t user = 0; user < USER_SLOT_PLAYING; ++user) VelkoMenu_ReleaseUserSlot(user, 1);
  ToTitle(false);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetFrontEndMenu());
  ASSERT_EQ(VelkoMenu_GetUserSlotForController(0), nullptr);
  const REGION user_name = FromGui(-64.0f, 100.0f, 128.0f, 16.0f);
  EXPECT_EQ(LabelPixels(ReadFrame(), user_name), 0) << "no user, no name";

  TYPIST typist;
  const auto key = [&](SDL_Scancode scancode) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scancode;
    e.key.windowID = WindowId();
    typist.script.push_back(e);
  };
  // The proposed default name cleared, then "Ann" and Enter.
  for (int32_t i = 0; i < USER_SLOT_NAME_CHARS; ++i) key(SDL_SCANCODE_BACKSPACE);
  SDL_Event text = {};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = WindowId();
  std::snprintf(text.text.text, sizeof text.text.text, "Ann");
  typist.script.push_back(text);
  typist.read_after = typist.script.size() - 1;
  key(SDL_SCANCODE_LEFT);  // a key the keyboard does not type: a frame showing "Ann"
  key(SDL_SCANCODE_RETURN);
  TYPIST::armed = &typist;
  Gfx_AddFrameEndHook(&TYPIST::FrameEnd, 1);
  Key(SDL_SCANCODE_RETURN);
  Gfx_RemoveFrameEndHook(&TYPIST::FrameEnd);
  TYPIST::armed = nullptr;
  Frames(10);

  EXPECT_GT(typist.open_frames, static_cast<int32_t>(typist.script.size()) - 1) << "the keyboard ran its frames";
  EXPECT_LT(typist.open_frames, static_cast<int32_t>(typist.script.size()) + 60) << "the script's Enter closed it";
  EXPECT_FALSE(GameText_IsKeyboardOpen());
  // The keyboard drawn over the title while "Ann" stood typed: its layout's
  // key cells, the focused one (done, where the keyboard opens) lit, the
  // letters' labels and the text line.
  Gfx_WaitGpuIdle();
  ASSERT_EQ(typist.read.done, 1) << "a keyboard frame was read back";
  MENU_LAYOUT* layout = static_cast<MENU_LAYOUT*>(GameText_GetKeyboardState()->layout_item);
  ASSERT_NE(layout, nullptr) << "the data set holds the keyboard's layout";
  const auto cell = [&](uint32_t element) {
    const auto* r = reinterpret_cast<const MENU_RECTANGLE_ITEM*>(
        VelkoMenu_FindItemOfKind(layout, element, static_cast<int32_t>(MENU_ITEM_RECTANGLE)));
    EXPECT_NE(r, nullptr);
    return r ? REGION{kWidth / 2 + static_cast<int32_t>(r->x), kHeight / 2 + static_cast<int32_t>(r->y), r->width,
                      r->height}
             : REGION{0, 0, 1, 1};
  };
  int32_t count = 0;
  const KEYBOARD_ELEMENT* map =
      GameText_GetKeyboardElementMap(GameText_GetKeyboardState()->layout == KEYBOARD_LAYOUT_A, &count);
  uint32_t done_element = 0, q_element = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (map[i].key == KEYBOARD_KEY_DONE) done_element = map[i].element;
    if (map[i].key == 17) q_element = map[i].element;
  }
  const REGION done = cell(done_element), q = cell(q_element);
  EXPECT_EQ(typist.read.At(done.x + 1, done.y + 1) & 0xFFFFFFu, 0x1E5AA8u) << "the focused key is lit";
  EXPECT_EQ(typist.read.At(q.x + 1, q.y + 1) & 0xFFFFFFu, 0x303030u) << "another key is a plain cell";
  EXPECT_GT(LabelPixels(typist.read.pixels, q), 5) << "its label is drawn";
  EXPECT_GT(LabelPixels(typist.read.pixels, cell(KEYBOARD_ELEMENT_TEXT)), 20) << "the typed text is drawn";
  USER_SLOT* slot = VelkoMenu_GetUserSlotForController(0);
  ASSERT_NE(slot, nullptr) << "the keyboard's controller has its user";
  EXPECT_EQ(std::u16string(slot->name), u"Ann");
  EXPECT_EQ(GameMode_GetCurrentUser(), slot);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu()) << "signed in, on to the cascade";
  Key(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetFrontEndMenu());
  EXPECT_GT(LabelPixels(ReadFrame(), user_name), 10) << "the title draws the user's name";
}

// The open keyboard's cell of a key in its layout, as a window region
// (cells are placed from the window's centre).
REGION KeyboardCell(int32_t key) {
  const bool a = GameText_GetKeyboardState()->layout == KEYBOARD_LAYOUT_A;
  auto* layout = static_cast<MENU_LAYOUT*>(GameText_GetKeyboardState()->layout_item);
  int32_t count = 0;
  const KEYBOARD_ELEMENT* map = GameText_GetKeyboardElementMap(a, &count);
  for (int32_t i = 0; layout && i < count; ++i) {
    if (map[i].key != key) continue;
    const auto* r = reinterpret_cast<const MENU_RECTANGLE_ITEM*>(
        VelkoMenu_FindItemOfKind(layout, map[i].element, static_cast<int32_t>(MENU_ITEM_RECTANGLE)));
    if (r)
      return {kWidth / 2 + static_cast<int32_t>(r->x), kHeight / 2 + static_cast<int32_t>(r->y), r->width, r->height};
  }
  return {0, 0, 0, 0};
}

// The mouse on the keyboard: while "An" stands typed, the pointer moved
// over the letter key farthest from the middle (where a wrong scale of the
// pointer's place misses most) gives it the focus (a frame read back: that cell
// lit, done plain again) and a click types it; Enter names the slot.
TEST_F(FRONT_END_PATH, ThePointerFocusesAKeyboardKeyAndAClickTypesIt) {
  for (int32_t user = 0; user < USER_SLOT_PLAYING; ++user) VelkoMenu_ReleaseUserSlot(user, 1);
  ToTitle(false);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetFrontEndMenu());

  TYPIST typist;
  SDL_Event e = {};
  e.key.windowID = WindowId();
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
  for (int32_t i = 0; i < USER_SLOT_NAME_CHARS; ++i) typist.script.push_back(e);
  e = {};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = WindowId();
  std::snprintf(e.text.text, sizeof e.text.text, "An");
  typist.script.push_back(e);
  // The move (placed on the cell once the keyboard is open), then frames at
  // the same place for it to reach the focus.
  e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = WindowId();
  e.motion.xrel = 1;
  for (int32_t i = 0; i < 4; ++i) typist.script.push_back(e);
  typist.read_after = typist.script.size() - 1;
  for (bool down : {true, false}) {
    e = {};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    typist.script.push_back(e);
  }
  static int32_t pointed;
  pointed = KEYBOARD_KEY_NONE;
  typist.place = [](SDL_Event& event) {
    if (pointed == KEYBOARD_KEY_NONE) {
      int32_t count = 0, far = -1;
      const KEYBOARD_ELEMENT* map =
          GameText_GetKeyboardElementMap(GameText_GetKeyboardState()->layout == KEYBOARD_LAYOUT_A, &count);
      for (int32_t i = 0; i < count; ++i) {
        const char16_t* label = GameText_GetKeyboardState()->keys[map[i].key].labels[3];
        const REGION cell = KeyboardCell(map[i].key);
        const int32_t away = std::abs(cell.x + cell.width / 2 - kWidth / 2);
        if (label && label[0] >= u'a' && label[0] <= u'z' && !label[1] && cell.width > 2 && away > far) {
          far = away;
          pointed = map[i].key;
        }
      }
    }
    const REGION cell = KeyboardCell(pointed);
    if (event.type == SDL_MOUSEMOTION) {
      event.motion.x = cell.x + cell.width / 2;
      event.motion.y = cell.y + cell.height / 2;
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
      event.button.x = cell.x + cell.width / 2;
      event.button.y = cell.y + cell.height / 2;
    }
  };
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  e.key.windowID = WindowId();
  typist.script.push_back(e);
  TYPIST::armed = &typist;
  Gfx_AddFrameEndHook(&TYPIST::FrameEnd, 1);
  Key(SDL_SCANCODE_RETURN);
  Gfx_RemoveFrameEndHook(&TYPIST::FrameEnd);
  TYPIST::armed = nullptr;
  Frames(10);

  EXPECT_LT(typist.open_frames, static_cast<int32_t>(typist.script.size()) + 60) << "the script's Enter closed it";
  Gfx_WaitGpuIdle();
  ASSERT_EQ(typist.read.done, 1) << "a keyboard frame was read back";
  ASSERT_NE(pointed, KEYBOARD_KEY_NONE) << "the layout has letter cells";
  const REGION n = KeyboardCell(pointed), done = KeyboardCell(KEYBOARD_KEY_DONE);
  ASSERT_GT(n.width, 2);
  ASSERT_GT(done.width, 2);
  EXPECT_EQ(typist.read.At(n.x + 1, n.y + 1) & 0xFFFFFFu, 0x1E5AA8u) << "the key under the pointer is lit";
  EXPECT_EQ(typist.read.At(done.x + 1, done.y + 1) & 0xFFFFFFu, 0x303030u) << "done lost the focus";
  USER_SLOT* slot = VelkoMenu_GetUserSlotForController(0);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(std::u16string(slot->name), u"An" + std::u16string(GameText_GetKeyboardState()->keys[pointed].labels[3]))
      << "the click typed the key";
}


// The bracket screen as the playoff screens put it up (those screens come
// later; this one does what they do): filled from the league's playoffs
// when it comes up, updated every frame, its layout the shipped 16-team
// one.
void BracketActivated(MENU_PROCESS* process) {
  GameText_BracketInit(0, 0);
  GameText_BracketFillFromPlayoffs(0);
  GameText_BracketAttachLayout(process);
  GameText_BracketUpdate(process);
}
void BracketUpdate(MENU_PROCESS* process) { GameText_BracketUpdate(process); }
constexpr MENU_EVENT kBracketEvents[] = {{MENU_EVENT_ACTIVATED, MENU_CALLS<&BracketActivated>},
                                         {MENU_EVENT_UPDATE, MENU_CALLS<&BracketUpdate>},
                                         {0, nullptr}};
const MENU_DEFINITION kBracketScreen = {.name_hash = 0x5ce0b001u,
                                        .events = kBracketEvents,
                                        .hook = &VelkoMenu_StandardScreenHook,
                                        .layout_hash = GAMETEXT_BRACKET_LAYOUTS[0],
                                        .flags = MENU_FLAG_BACK_POPS};

// The league's playoffs set up with sixteen seeded teams, the bracket
// screen drawn from the shipped layout in the program's frames, and the
// pad's direction presses (a virtual joystick through SDL) moving the lit
// box: down twice from game 7 to game 9, right to game 4, the game it
// feeds. The left half of the picture is read back against its reference.
TEST_F(FRONT_END_PATH, TheBracketScreenShowsTheLeaguesPlayoffsAndThePadMovesItsLitBox) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  SDL_VirtualJoystickDesc d{};
  d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  d.naxes = SDL_CONTROLLER_AXIS_MAX;
  d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  d.vendor_id = 0x1234;
  d.product_id = 0x0001;
  d.name = "virtual pad";
  const int index = SDL_JoystickAttachVirtualEx(&d);
  ASSERT_GE(index, 0) << SDL_GetError();
  pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  ToTitle();

  GameMode_ResetBrackets();
  GAMEMODE_BRACKET_REQUEST request = GameMode_MakeBracketRequest(0);
  request.team_count = 16;
  request.half_count = 2;
  for (int32_t h = 0; h < 2; ++h)
    for (int32_t k = 0; k < 8; ++k) request.seeds[h][k] = static_cast<uint8_t>(h * 8 + k);
  ASSERT_EQ(GameMode_FillBracket(&request), 1);
  VelkoMenu_PushMenu(process, &kBracketScreen);
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kBracketScreen);
  MENU_LAYOUT* layout = GameText_BracketGetLayout();
  ASSERT_NE(layout, nullptr) << "the 16-team layout ships in the front end's package";
  EXPECT_EQ(VelkoMenu_GetMenuScene(process), layout) << "the screen's own layout";
  for (int32_t g = 7; g <= 14; ++g) EXPECT_NE(GameText_BracketGetGame(g)->team_b, nullptr) << g;
  EXPECT_EQ(GameText_BracketGetCurrentGame(), 7);
  // A point of the canvas (y up from the middle) lit in the frame: the
  // boxes' plates are light grey on black.
  const auto lit = [](const std::vector<uint32_t>& pixels, float x, float y) {
    const int32_t px = kWidth / 2 + static_cast<int32_t>(Pixels(x)), py = kHeight / 2 - static_cast<int32_t>(Pixels(y));
    return ((pixels[static_cast<size_t>(py) * kWidth + px] >> 8) & 255) > 160;
  };
  // Game 7's box has its top left at (-300, 180), game 4's at (-216, -70):
  // the lit bar runs down the box's left side, the teams' bars across it.
  const std::vector<uint32_t> before = ReadFrame();
  EXPECT_TRUE(lit(before, -304.5f, 166.0f)) << "game 7's box is lit";
  EXPECT_TRUE(lit(before, -270.0f, 172.5f)) << "its upper team";
  EXPECT_TRUE(lit(before, -270.0f, 159.5f)) << "its lower team";
  EXPECT_FALSE(lit(before, -220.5f, -84.0f)) << "game 4 is not lit";

  for (SDL_GameControllerButton b : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                     SDL_CONTROLLER_BUTTON_DPAD_RIGHT})
    Button(b);
  EXPECT_EQ(GameText_BracketGetCurrentGame(), 4) << "down twice to game 9, right to the game it feeds";
  const std::vector<uint32_t> after = ReadFrame();
  EXPECT_FALSE(lit(after, -304.5f, 166.0f)) << "game 7 is no longer lit";
  EXPECT_TRUE(lit(after, -220.5f, -84.0f)) << "game 4's box is lit";
  EXPECT_FALSE(lit(after, -186.0f, -77.5f)) << "game 4 has no teams yet";
  // Games 9 and 10 and game 4 with its lit bar, against the reference.
  CompareRegion(after, FromGui(-310.0f, 16.0f, 164.0f, 136.0f), "bracket_lit_game4.ppm");
}

// A game played by keys is recorded and saved; the reel maker opened on it
// plays it as its first clip, and the preview's default camera looks at
// the clip's recorded ball: the focus stage follows the ball subject, its
// point each frame is the ball recorded at the clip's position, and it
// moves with the play.
TEST_F(FRONT_END_PATH, TheReelMakersPreviewCameraFollowsTheRecordedBallWhileTheReelPlays) {
  GameMode_SetQuarterMinutes(1);
  ToTitle();
  Key(SDL_SCANCODE_RETURN);
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
  Key(SDL_SCANCODE_RETURN);
  Frames(5);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu());
  Key(SDL_SCANCODE_RETURN);
  for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frame) Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN);
  int32_t recorded_live = 0;
  for (int32_t frame = 0; frame < 60 * 60 * 15 && recorded_live < 120; ++frame) {
    if (Overlay_IsPresentationFlowRunning()) Key(SDL_SCANCODE_SPACE);
    else Frame();
    recorded_live += Replay_IsCapturing() && GameType_GetCurrentStateId() == GAME_STATE_LIVE;
  }
  ASSERT_EQ(recorded_live, 120) << "the match is recorded";
  REPLAY_DOCUMENT* live = Replay_GetLiveDocument();
  ASSERT_NE(live, nullptr);
  const uint32_t size = live->total_size;
  ASSERT_LE(size, SAVE_MEDIA_IMAGE_SIZE);
  ASSERT_EQ(Replay_UnfixReplayDocument(live, 1), 1);
  std::string image(SAVE_MEDIA_IMAGE_SIZE, '\0');
  std::memcpy(image.data(), live, size);
  ASSERT_EQ(Replay_FixReplayDocument(live, size), 1);
  Main_LeaveMatch(process);
  Frames(5);
  WriteReplayImage(u"Game.REP", image);
  if (HasFatalFailure()) return;

  BOX_ANSWERER answerer;
  answerer.process = process;
  BOX_ANSWERER::armed = &answerer;
  Gfx_AddFrameEndHook(&BOX_ANSWERER::FrameEnd, 1);
  VelkoMenu_PushMenu(process, VelkoMenu_FindMenuByName(REEL_MENU_ENTRY));
  Frames(10);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetReelOpeningPicker());
  Key(SDL_SCANCODE_RETURN);
  Frames(10);
  Gfx_RemoveFrameEndHook(&BOX_ANSWERER::FrameEnd);
  BOX_ANSWERER::armed = nullptr;
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Replay_GetReelMakerEditingMenu());
  ASSERT_EQ(Replay_GetReelMakerState(), REEL_STATE_EDITING);
  ASSERT_GT(Replay_GetReelLength(), 1.0f);
  EXPECT_EQ(Replay_GetReelMaker().camera_choice, 0) << "the default camera";

  const SDL_Scancode start = key_codes::KeyOfCode(15);  // button 0
  ASSERT_NE(start, SDL_SCANCODE_UNKNOWN);
  Key(start);
  ASSERT_EQ(Replay_GetReelMaker().playing, 1);
  // The whole reel: how much of its start is the dead ball before the tip
  // depends on when the capture began, which the loads' pace decides.
  float first[4] = {};
  KZVECTOR4 first_view{};
  float moved = 0.0f, turned = 0.0f;
  int32_t followed = 0;
  for (int32_t f = 0; f < 600 && Replay_GetReelMaker().playing; ++f) {
    Frame();
    const CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->focus.targets[0].kind, REEL_FOCUS_BALL) << "frame " << f;
    float ball[4], velocity[4];
    ASSERT_EQ(Replay_GetRecordedBall(0.0f, ball, velocity), 1) << "the clip holds its ball, frame " << f;
    const KZVECTOR4& aim = camera->focus.targets[0].point;
    EXPECT_NEAR(aim.x, ball[0], 0.5f) << "frame " << f;
    EXPECT_NEAR(aim.y, ball[1], 0.5f) << "frame " << f;
    EXPECT_NEAR(aim.z, ball[2], 0.5f) << "frame " << f;
    const KZVECTOR4& view = camera->pipeline.running.focus;
    if (!followed) std::memcpy(first, ball, sizeof first), first_view = view;
    moved = std::max(moved, std::hypot(ball[0] - first[0], ball[1] - first[1], ball[2] - first[2]));
    turned = std::max(turned, std::hypot(view.x - first_view.x, view.y - first_view.y, view.z - first_view.z));
    ++followed;
  }
  EXPECT_GE(followed, 30);
  EXPECT_GT(moved, 10.0f) << "the recorded ball moves";
  EXPECT_GT(turned, 0.25f * moved) << "the view the preview is drawn through turns after it";
  Replay_AbandonReelMaker(process);
  Frames(10);
  EXPECT_EQ(Main_GetActiveMatch(), 0);
}

}  // namespace front_end_path_frame_test
