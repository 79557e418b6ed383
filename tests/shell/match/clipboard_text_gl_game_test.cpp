// The coach's clipboard's texts in the program's own game on the built data
// set, drawn on the OpenGL device (Mesa through EGL surfaceless, no window)
// and read back after the frame's UI layer: a timeout the one human's home
// team calls opens the shipped clipboard scene, whose timeout clock,
// current tab and substitution rows (players' names, fouls) print their
// glyphs (pixels the next
// frame lacks with the clipboard's text handler unlinked); paged on to the
// coach settings, the setting names print in their rows and the players'
// rows go. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/flow/dead_ball_rules.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/exit_request.h"
#include "platform/gpu/gl_device.h"
#include "presentation/overlay/clipboard/clipboard_text.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tests/support/back_buffer_read.h"
#include "tools/app/kzmatch_game.h"

namespace clipboard_text_gl_game_test {

using back_buffer_read::BACK_BUFFER_READ;

constexpr int32_t kWidth = 1280, kHeight = 720;  // a canvas unit a pixel
constexpr uint32_t kPage = 0x200u;

GPU_DIRECT3D* MakeGl() { return PlatformGl_CreateDirect3D(0); }

// The frames read: with the texts (0, 2) and the next frame without the
// clipboard's text handler (1, 3), on the substitutions and on the coach
// settings.
struct WATCH {
  int32_t step = 0, wait = 0, presses = 0;
  uint32_t press = 0;
  int32_t reading = -1, asked = 0;
  int32_t substitutions = 0, settings = 0;
  int64_t call_frame = -1;
  BACK_BUFFER_READ reads[4] = {{kWidth, kHeight}, {kWidth, kHeight}, {kWidth, kHeight}, {kWidth, kHeight}};
};
WATCH* g_watch = nullptr;

void OnCall(const char* name) {
  WATCH* w = g_watch;
  // Right after the UI runtime's draw pass.
  if (w && w->reading >= 0 && std::strcmp(name, "Overlay_DrawOverlaySystem(0)") == 0)
    w->asked += Gfx_AddDrawCallback(nullptr, &BACK_BUFFER_READ::Callback, &w->reads[w->reading]);
}

// Reads r in the next frame, then r + 1 in the one after with the handler
// unlinked; the step after those two.
bool ReadPair(WATCH& w, int32_t r) {
  if (w.wait == 0) {
    w.reading = r;
  } else if (w.wait == 1) {
    w.reading = r + 1;
    Overlay_UnlinkClipboardTextHandler();
  } else {
    w.reading = -1;
    Overlay_LinkClipboardTextHandler();
    w.wait = 0;
    return true;
  }
  ++w.wait;
  return false;
}

void OnFrame(int64_t frame, void*) {
  WATCH& w = *g_watch;
  w.press = 0;
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  switch (w.step) {
    case 0:
      if (Overlay_IsClipboardReady() && Overlay_GetClipboardState() == CLIPBOARD_LIVE && home->court_side &&
          Rules_CanCallTimeout(home)) {
        home->court_side->timeouts[1] = 1;
        if (Rules_CallTimeout(home, 0, 0)) w.call_frame = frame, w.step = 1;
      }
      break;
    case 1:
      if (Overlay_IsPanelSlotEngaged(10) && ++w.wait == 10) w.wait = 0, w.substitutions = 1, w.step = 2;
      break;
    case 2:
      if (ReadPair(w, 0)) w.step = 3;
      break;
    case 3:
      // Four page presses, one every other frame: 12, 0, 2, 6.
      if (w.presses < 8) {
        if (w.presses++ % 2 == 0) w.press = kPage;
      } else if (++w.wait == 10) {
        w.wait = 0;
        w.settings = Overlay_IsPanelSlotEngaged(6);
        w.step = 4;
      }
      break;
    case 4:
      if (ReadPair(w, 2)) w.step = 5, GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
      break;
    default: break;
  }
}

struct BOX {
  int32_t x0, y0, x1, y1;
};
// A box of the single-side group's board (canvas units from its corner at
// (-150, 110), y up) in pixels.
BOX Board(float x0, float y0, float x1, float y1) {
  const auto px = [](float x) { return static_cast<int32_t>(x + 640.0f - 150.0f); };
  const auto py = [](float y) { return static_cast<int32_t>(360.0f - (y + 110.0f)); };
  return {px(x0), py(y0), px(x1), py(y1)};
}
int32_t Differing(const BACK_BUFFER_READ& a, const BACK_BUFFER_READ& b, const BOX& box) {
  int32_t n = 0;
  for (int32_t y = box.y0; y < box.y1; ++y)
    for (int32_t x = box.x0; x < box.x1; ++x) {
      const uint32_t p = a.At(x, y), q = b.At(x, y);
      for (int32_t c = 0; c < 24; c += 8)
        if (std::abs(static_cast<int32_t>((p >> c) & 255) - static_cast<int32_t>((q >> c) & 255)) > 24) {
          ++n;
          break;
        }
    }
  return n;
}

class CLIPBOARD_TEXT_GL_GAME : public ::testing::Test {
 protected:
  void SetUp() override {
    GPU_DIRECT3D* d3d = PlatformGl_CreateDirect3D(0);
    if (!d3d) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    d3d->ReleaseObject();
    home_ = kzmatch_child::TempFolder();
    ASSERT_FALSE(home_.empty());
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    m->display_settings.width = m->display_settings.window_width = kWidth;
    m->display_settings.height = m->display_settings.window_height = kHeight;
    Gfx_SetDirect3DMaker(&MakeGl);
    Gfx_SetPipelineWindow(0);
    std::string error;
    ASSERT_EQ(KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home_.c_str(), nullptr, &error), 1) << error;
    ASSERT_NE(m->shared_device, nullptr) << "the program's device is not the OpenGL one";
  }
  void TearDown() override {
    Match_SetTrace(nullptr);
    g_watch = nullptr;
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
  }
  std::string home_;
};

TEST_F(CLIPBOARD_TEXT_GL_GAME, TheOpenClipboardPrintsItsClockTabAndPlayersAndPagedItsSettingNames) {
  WATCH w;
  g_watch = &w;
  OVERLAY_CLIPBOARD_SERVICES& s = Overlay_GetClipboardServices();
  const OVERLAY_CLIPBOARD_SERVICES saved = s;
  s.Online_GetInputPressed = [](int32_t c) { return c == 0 && g_watch ? g_watch->press : 0u; };
  GameMode_SetUserSide(0, 1);
  Match_SetTrace(&OnCall);
  KZMATCH_OPTIONS options;
  options.period_minutes = 2;
  options.seed = 5;
  options.frame = &OnFrame;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);  // ended by the exit
  Match_SetTrace(nullptr);
  Gfx_WaitGpuIdle();
  s = saved;

  ASSERT_EQ(w.step, 5) << "the timeout was called (frame " << w.call_frame << ") and both pages read";
  ASSERT_EQ(w.asked, 4);
  for (const BACK_BUFFER_READ& r : w.reads) ASSERT_EQ(r.done, 1);
  EXPECT_EQ(w.substitutions, 1);
  EXPECT_EQ(w.settings, 1) << "paged to the coach settings";
  const BOX clock = Board(14.0f, 0.0f, 110.0f, -34.0f), tab = Board(80.0f, 0.0f, 220.0f, -34.0f);
  const auto name_row = [](int32_t r) { return Board(100.0f, -40.0f - 30.0f * r, 150.0f, -70.0f - 30.0f * r); };
  const auto setting_row = [](int32_t r) { return Board(28.0f, -38.0f - 24.0f * r, 98.0f, -62.0f - 24.0f * r); };
  const auto fouls_row = [](int32_t r) { return Board(200.0f, -40.0f - 30.0f * r, 236.0f, -70.0f - 30.0f * r); };
  const BACK_BUFFER_READ &shown = w.reads[0], &bare = w.reads[1], &paged = w.reads[2], &paged_bare = w.reads[3];
  std::printf("[ game ] called %lld; clock %d, tab %d, row 0 %d, setting 0 %d -> %d\n",
              static_cast<long long>(w.call_frame), Differing(shown, bare, clock), Differing(shown, bare, tab),
              Differing(shown, bare, name_row(0)), Differing(shown, bare, setting_row(0)),
              Differing(paged, paged_bare, setting_row(0)));
  EXPECT_GT(Differing(shown, bare, clock), 10) << "the timeout clock prints";
  EXPECT_GT(Differing(shown, bare, tab), 10) << "the current tab's name prints";
  for (int32_t r = 0; r < 5; ++r) EXPECT_GT(Differing(shown, bare, name_row(r)), 10) << "row " << r << "'s player";
  for (int32_t r = 0; r < 6; ++r) {
    EXPECT_GT(Differing(paged, paged_bare, setting_row(r)), 10) << "setting " << r << "'s name";
    EXPECT_EQ(Differing(shown, bare, setting_row(r)), 0) << "no setting names before the page";
  }
  for (int32_t r = 0; r < 5; ++r) {
    EXPECT_GT(Differing(shown, bare, fouls_row(r)), 5) << "row " << r << "'s fouls";
    // The long setting names run on over the names' column: the fouls'.
    EXPECT_EQ(Differing(paged, paged_bare, fouls_row(r)), 0) << "row " << r << " went";
  }
}

}  // namespace clipboard_text_gl_game_test
