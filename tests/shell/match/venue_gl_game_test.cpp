// The venue drawn in the program's own game on the OpenGL device (Mesa
// through EGL surfaceless, no window) over the built data set: in a drawn
// frame of the match the test clears the picture as the world pass reaches
// its venue scene, draws it from a fixed view of its own toward an end
// stand, and reads the picture back at the next call. The stand reads back
// the shipped stands' colour at the arena's light level and venue colour,
// the crowd sections beside it are culled against that view (the last one
// never). In a later frame whose arena may not draw (a player-model
// override view is set) the same picture is all clear. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/part_visibility.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/playermodel/player_model.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/gl_context.h"
#include "tools/app/kzmatch_game.h"
#include "tools/arena/stadium_writer.h"

namespace venue_gl_game_test {

constexpr int32_t kWidth = 320, kHeight = 200;
constexpr uint32_t kClear = 0xFF000000u;
constexpr int64_t kFirst = 600, kApart = 30;

struct PICTURE {
  back_buffer_read::BACK_BUFFER_READ read{kWidth, kHeight};
  int32_t cleared = 0, asked = 0;
  float light_level = 0.0f, venue_colour[3] = {};
  uint32_t section_mask = 0, sections_visible = 0;
};

struct WATCH {
  GFX_VIEW view;
  int64_t drawing = 0, first_at = -1;
  PICTURE pictures[2];  // with the arena, then without it
  PICTURE* Current() {
    if (drawing < kFirst) return nullptr;
    if (!pictures[0].asked) return &pictures[0];
    return drawing >= first_at + kApart && !pictures[1].asked ? &pictures[1] : nullptr;
  }
};
WATCH* g_watch = nullptr;
ARENA_SCENE_SERVICES g_kept{};

// Before each of the match draw's calls: the venue scene's draw alone,
// through the test's view.
void OnCall(const char* name) {
  PICTURE* p = g_watch ? g_watch->Current() : nullptr;
  if (!p) return;
  if (!p->cleared) {
    if (std::strcmp(name, "Main_DrawVenueScene(0)") != 0) return;
    Gfx_ClearFrame(kClear, 0, 1.0f);
    Gfx_SetView(&g_watch->view);
    p->cleared = 1;
    return;
  }
  p->asked = Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &p->read);
  if (p == &g_watch->pictures[0]) g_watch->first_at = g_watch->drawing;
  const ArenaSceneState& s = Arena_GetSceneState();
  p->light_level = Arena_GetLightLevel();
  for (int k = 0; k < 3; ++k) p->venue_colour[k] = s.venue_colour[k];
  GFX_SCENE_PART* part = nullptr;
  if (Arena_GetSectionList(s.main_scene, &part) && part->switch_words) p->section_mask = part->switch_words.get()[0];
  for (int32_t k = 0; k < ARENA_SECTIONS; ++k)
    p->sections_visible |= static_cast<uint32_t>(Arena_IsSectionVisible(s.sections[k])) << k;
}

const GFX_VIEW* OverrideView() { return g_watch ? &g_watch->view : nullptr; }

void OnFrame(int64_t frame, void*) {
  g_watch->drawing = frame + 1;
  // From the first picture on, the arena is kept from drawing.
  if (g_watch->pictures[0].asked && !Arena_GetSceneServices().PlayerModel_GetOverrideView) {
    ARENA_SCENE_SERVICES services = g_kept;
    services.PlayerModel_GetOverrideView = &OverrideView;
    Arena_SetSceneServices(&services);
  }
}

int32_t Stop(void*) { return g_watch->pictures[1].asked; }

bool Within(uint32_t got, uint32_t want, int32_t tolerance) {
  for (int32_t shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int32_t>((got >> shift) & 255) - static_cast<int32_t>((want >> shift) & 255)) > tolerance)
      return false;
  return true;
}

class VENUE_GL_GAME : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!gl_context::HaveGl(&why)) GTEST_SKIP() << "no OpenGL 3.3 core context: " << why;
    home_ = kzmatch_child::TempFolder();
    ASSERT_FALSE(home_.empty());
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    m->display_settings.width = m->display_settings.window_width = kWidth;
    m->display_settings.height = m->display_settings.window_height = kHeight;
    Gfx_SetDirect3DMaker(&gl_context::MakeGl);
    Gfx_SetPipelineWindow(0);
    std::string error;
    ASSERT_EQ(KzMatch_OpenProgram(std::string(KZ_BINARY_DIR) + "/bin/", home_.c_str(), nullptr, &error), 1) << error;
    ASSERT_NE(m->shared_device, nullptr) << "the program's device is not the OpenGL one";
    PlayerModel_SetFramesShown(1);
    g_kept = Arena_GetSceneServices();
  }
  void TearDown() override {
    Match_SetTrace(nullptr);
    Arena_SetSceneServices(&g_kept);
    g_watch = nullptr;
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
  }
  std::string home_;
};

TEST_F(VENUE_GL_GAME, TheWorldPassDrawsTheStandsAndCullsTheSectionsThroughItsViewAndNothingWhenTheArenaMayNot) {
  WATCH watch;
  Gfx_InitPerspectiveView(&watch.view, nullptr);
  const KZVECTOR4 eye{0.0f, 400.0f, 1300.0f, 1.0f}, stand{0.0f, 675.0f, 2500.0f, 1.0f};
  watch.view.LookAt(&eye, &stand);
  g_watch = &watch;
  Match_SetTrace(&OnCall);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = &OnFrame;
  options.stop = &Stop;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  Match_SetTrace(nullptr);
  Gfx_WaitGpuIdle();

  const auto at = [&watch](const PICTURE& p, const KZVECTOR4& point) {
    KZVECTOR4 out;
    watch.view.Project(&point, &out);
    const auto x = static_cast<int32_t>(out.x), y = static_cast<int32_t>(out.y);
    EXPECT_TRUE(out.w > 0.0f && x >= 0 && y >= 0 && x < kWidth && y < kHeight) << out.x << ", " << out.y;
    return x >= 0 && y >= 0 && x < kWidth && y < kHeight ? p.read.At(x, y) : 0u;
  };
  const PICTURE& with = watch.pictures[0];
  const PICTURE& without = watch.pictures[1];
  ASSERT_EQ(with.read.done, 1) << "the frame with the arena was not drawn and read back";
  ASSERT_EQ(without.read.done, 1) << "the frame without it was not drawn and read back";
  // The end stand rises 1350 over 1400 units back: its normal's z is
  // 1350 / |(0, -1400, 1350)|; its colour is tinted by the venue colour at
  // the light level the world pass applied.
  const float light = 1350.0f / std::hypot(1400.0f, 1350.0f);
  uint32_t expected = 0xFF000000u;
  for (int k = 0; k < 3; ++k) {
    const float c = STADIUM_WRITER_STAND_COLOUR[static_cast<size_t>(k)] * light * with.venue_colour[k] * with.light_level;
    expected |= static_cast<uint32_t>(std::lround(c * 255.0f)) << (16 - 8 * k);
  }
  EXPECT_GT(with.light_level, 0.0f);
  EXPECT_TRUE(Within(at(with, stand), expected, 2)) << std::hex << at(with, stand) << " against " << expected;
  // The main pass culled the first 13 sections against the test's view
  // (some in it, some not); the 14th kept its bit.
  EXPECT_EQ(with.section_mask & 0x3FFFu, with.sections_visible | 1u << ARENA_SECTIONS);
  EXPECT_NE(with.sections_visible, 0u);
  EXPECT_NE(with.sections_visible, (1u << ARENA_SECTIONS) - 1);
  // Kept from drawing, the arena leaves the whole picture clear.
  int32_t drawn = 0;
  for (uint32_t c : without.read.pixels) drawn += c != kClear;
  EXPECT_EQ(drawn, 0);
}

}  // namespace venue_gl_game_test
