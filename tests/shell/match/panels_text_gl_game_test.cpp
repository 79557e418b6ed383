// The per-kind counter's texts in the program's own game on the built data
// set, drawn on the OpenGL device (Mesa through EGL surfaceless, no window)
// and read back after the frame's overlay pass: once the counter the match
// start raises is up and its entry played out, three frames are read, the
// middle one with the counter hidden. Its share and total print their
// glyphs: pixels the two outer frames share and the middle one lacks.
// Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "league/game_mode/state/exit_request.h"
#include "platform/gpu/gl_device.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/teaser/teaser.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tests/support/back_buffer_read.h"
#include "tools/app/kzmatch_game.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"

namespace panels_text_gl_game_test {

using back_buffer_read::BACK_BUFFER_READ;

constexpr int32_t kWidth = 1280, kHeight = 720;  // a canvas unit a pixel

GPU_DIRECT3D* MakeGl() { return PlatformGl_CreateDirect3D(0); }

struct WATCH {
  int32_t step = 0, reading = -1, asked = 0, frames = 0;
  BACK_BUFFER_READ reads[3] = {{kWidth, kHeight}, {kWidth, kHeight}, {kWidth, kHeight}};
};
WATCH* g_watch = nullptr;

void OnCall(const char* name) {
  WATCH* w = g_watch;
  if (w && w->reading >= 0 && std::strcmp(name, "Overlay_DrawOverlaySystem(0)") == 0)
    w->asked += Gfx_AddDrawCallback(nullptr, &BACK_BUFFER_READ::Callback, &w->reads[w->reading]);
}

void OnFrame(int64_t, void*) {
  WATCH& w = *g_watch;
  if (++w.frames > 600) GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), OVERLAY_COUNTER_ELEMENT, nullptr);
  if (!e || Presentation_IsTeaserActive()) return;
  switch (w.step) {
    case 0:
      if (e->state == OVERLAY_STATE_READY && e->layout && VelkoMenu_IsLayoutFinished(e->layout)) w.step = 1;
      break;
    case 1: case 2: case 3:
      w.reading = w.step - 1;
      // Drawn only while visible; the hidden flag would close it.
      if (w.step == 2) e->flags &= ~OVERLAY_FLAG_VISIBLE;
      else e->flags |= OVERLAY_FLAG_VISIBLE;
      ++w.step;
      break;
    case 4:
      w.reading = -1;
      w.step = 5;
      GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
      break;
    default: break;
  }
}

bool Near(uint32_t p, uint32_t q) {
  for (int32_t c = 0; c < 24; c += 8)
    if (std::abs(static_cast<int32_t>((p >> c) & 255) - static_cast<int32_t>((q >> c) & 255)) > 24) return false;
  return true;
}

class PANELS_TEXT_GL_GAME : public ::testing::Test {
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

TEST_F(PANELS_TEXT_GL_GAME, TheMatchStartsCounterPrintsItsShareAndTotal) {
  WATCH w;
  g_watch = &w;
  Match_SetTrace(&OnCall);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = &OnFrame;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);  // ended by the exit
  Match_SetTrace(nullptr);
  Gfx_WaitGpuIdle();

  ASSERT_EQ(w.step, 5) << "the counter came up and three frames were read (" << w.frames << " frames)";
  ASSERT_EQ(w.asked, 3);
  for (const BACK_BUFFER_READ& r : w.reads) ASSERT_EQ(r.done, 1);
  // Pixels the shown frames share and the hidden one lacks (the court's
  // moving pixels differ between the outer frames too). The counter is
  // anchored at the bottom's centre, its box 120 by 40 units: the share in
  // its left half, the total in its right; its layout draws nothing else.
  int32_t share = 0, total = 0, elsewhere = 0;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint32_t a = w.reads[0].At(x, y), b = w.reads[1].At(x, y), c = w.reads[2].At(x, y);
      if (!Near(a, c) || Near(a, b)) continue;
      if (y < kHeight - 120 || x < 560 || x >= 720) ++elsewhere;
      else (x < 640 ? share : total) += 1;
    }
  std::printf("[ game ] counter glyph pixels: share %d, total %d (elsewhere %d)\n", share, total, elsewhere);
  EXPECT_GT(share, 3) << "the share's no-value text";
  EXPECT_GT(total, 10) << "the total";
}

}  // namespace panels_text_gl_game_test
