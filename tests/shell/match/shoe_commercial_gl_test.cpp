// The shoe commercial drawn on the OpenGL device (Mesa through EGL
// surfaceless, no window) in the program on its built data set: started on
// the main process, its loading dialog runs until the cast's packages are
// in, and its scene is built. Each frame the test steps the commercial and
// draws it, clearing the picture and setting a view of its own high over
// the floor where the scene's view begins; the first frame is the
// program's own, whose screen update and draw run the commercial. In the
// first frame in which all
// four cast members have been posed, each stands on lit pixels of a skinned
// player where his slot puts him, and a floor point away from them keeps
// the clear; every frame to the closing menu draws the posed cast, and the
// end lets the four floor models go. Skips without an OpenGL 3.3 core
// context.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gpu/gl_device.h"
#include "camera/core/camera_system.h"
#include "camera/sites/site_choice.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"
#include "presentation/arena/commercial/shoe_commercial.h"
#include "presentation/arena/court/light_shadows.h"
#include "presentation/arena/court/street_shadows.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_model.h"
#include "render/view/view.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tests/support/back_buffer_read.h"
#include "tools/app/kzmatch_game.h"

namespace shoe_commercial_gl_test {

constexpr int32_t kWidth = 640, kHeight = 400;
constexpr uint32_t kClear = 0xFF000000u;

GPU_DIRECT3D* MakeGl() { return PlatformGl_CreateDirect3D(0); }

bool HaveGl(std::string* why) {
  GPU_DIRECT3D* d3d = PlatformGl_CreateDirect3D(0);
  if (!d3d) {
    *why = PlatformGl_GetError();
    return false;
  }
  GPU_PRESENT_PARAMETERS p{};
  p.back_buffer_width = p.back_buffer_height = 16;
  p.back_buffer_format = GPU_FMT_A8R8G8B8;
  p.back_buffer_count = 1;
  p.windowed = 1;
  p.enable_auto_depth_stencil = 1;
  p.auto_depth_stencil_format = GPU_FMT_D24S8;
  GPU_DEVICE* device = nullptr;
  const bool ok = d3d->CreateDevice(0, GPU_DEVTYPE_HAL, 0, GPU_CREATE_HARDWARE_VERTEXPROCESSING, &p, &device) == GPU_OK;
  if (!ok) *why = PlatformGl_GetError();
  if (device) device->ReleaseDevice();
  d3d->ReleaseObject();
  return ok;
}

// What the test's wrapped entries saw.
struct WATCH {
  GFX_VIEW view;
  back_buffer_read::BACK_BUFFER_READ read{kWidth, kHeight};
  std::array<std::array<float, 3>, ARENA_COMMERCIAL_CAST> places{};  // the actors' floor places in the picture
  std::array<std::array<float, 3>, ARENA_COMMERCIAL_CAST> slots{};   // where their animations started them
  int32_t pictured = 0;
  int32_t frame_cast_draws = 0;  // this frame's posed cast members
  int32_t frame_skinned = 0;     // this frame's skinned draws
  std::vector<std::pair<int32_t, int32_t>> frames;  // per drawn frame: posed members, skinned draws
  int32_t camera_views = 0;                         // cast draws seen through the scene's camera
  ARENA_COMMERCIAL_SERVICES real;
  PLAYERMODEL_MODEL_SERVICES models;
};
WATCH* g_watch = nullptr;

class SHOE_COMMERCIAL_GL : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!HaveGl(&why)) GTEST_SKIP() << "no OpenGL 3.3 core context: " << why;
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
    PlayerModel_SetFramesShown(1);
  }
  void TearDown() override {
    if (g_watch) {
      if (Arena_ShoeCommercialIsActive()) Arena_ShoeCommercialEnd(Main_GetMainProcess());
      Arena_SetShoeCommercialServices(&g_watch->real);
      PlayerModel_SetModelServices(&g_watch->models);
    }
    g_watch = nullptr;
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
  }
  std::string home_;
};

TEST_F(SHOE_COMMERCIAL_GL, AfterBeginTheFourCastMembersAreDrawnWhereTheirSlotsStandUntilTheClosingMenu) {
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  static WATCH watch;
  watch = WATCH{};
  Gfx_InitPerspectiveView(&watch.view, nullptr);
  const KZVECTOR4 eye{500.0f, 2400.0f, -450.0f, 1.0f}, focus{0.0f, 0.0f, -450.0f, 1.0f};
  watch.view.LookAt(&eye, &focus);
  // The program's own entries, with the scene's view begun on the test's
  // eye and the cast's draws watched.
  watch.real = Arena_GetShoeCommercialServices();
  ARENA_COMMERCIAL_SERVICES s = watch.real;
  s.view_begin = [] {
    Gfx_ClearFrame(kClear, 0, 1.0f);
    Gfx_SetView(&g_watch->view);
  };
  s.cast_model_draw = [](int32_t entry, const ARENA_COMMERCIAL_ANIMATION* animation) {
    g_watch->real.cast_model_draw(entry, animation);
    if (Arena_GetShoeCommercialCastWorld(entry)) ++g_watch->frame_cast_draws;
  };
  s.cast_models_draw = [] {
    WATCH& w = *g_watch;
    w.frame_skinned = 0;
    w.real.cast_models_draw();
    w.frames.push_back({w.frame_cast_draws, w.frame_skinned});
    if (w.pictured || w.frame_cast_draws < ARENA_COMMERCIAL_CAST) return;
    // Only the street shadows and the cast are drawn since the clear.
    w.pictured = Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &w.read);
    const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
    for (int32_t i = 0; i < ARENA_COMMERCIAL_CAST; ++i) {
      const KZMATRIX* world = Arena_GetShoeCommercialCastWorld(i);
      w.places[i] = {world[0].m[3][0], world[0].m[3][1], world[0].m[3][2]};
      const KZVECTOR4& at = st.cast[i].animation.position;
      w.slots[i] = {at.x, at.y, at.z};
    }
  };
  watch.models = PlayerModel_GetModelServices();
  PLAYERMODEL_MODEL_SERVICES counted = watch.models;
  counted.draw_skinned_mesh = [](GFX_SCENE_PART* record, const GFX_PALETTE_BLOCK* palette) -> uint32_t {
    ++g_watch->frame_skinned;
    return g_watch->models.draw_skinned_mesh ? g_watch->models.draw_skinned_mesh(record, palette) : 0;
  };
  g_watch = &watch;
  Arena_SetShoeCommercialServices(&s);
  PlayerModel_SetModelServices(&counted);
  const int32_t level = PlayerModel_GetManager().level;

  Arena_ShoeCommercialStart(process, 3, 0x123, u"KZ RUNNER");
  const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
  ASSERT_TRUE(st.begun) << "the loading dialog closed and the scene was built";
  for (int32_t i = 0; i < ARENA_COMMERCIAL_CAST; ++i) {
    ASSERT_NE(st.cast[i].player, nullptr) << i;
    EXPECT_EQ(st.cast[i].model, 1) << i;
    EXPECT_NE(st.cast[i].record.draw_node, nullptr) << "cast member " << i << " has a floor model";
  }
  EXPECT_EQ(PlayerModel_GetManager().level, level + 1) << "the cast is one group of the player models";

  // The program's own frame runs the screen: its update starts group 0 and
  // its draw poses and draws the featured player.
  Main_UpdateFrame(process);
  ASSERT_EQ(watch.frames.size(), 1u) << "the screen drew once in the program's frame";
  EXPECT_EQ(watch.frames[0].first, 1);
  EXPECT_GT(watch.frames[0].second, 0);
  EXPECT_EQ(st.groups[0].state, ARENA_COMMERCIAL_RUNNING);

  int32_t frames = 0;
  while (Arena_ShoeCommercialIsActive() && !st.prompt_shown && frames < 4000) {
    watch.frame_cast_draws = 0;
    Arena_ShoeCommercialUpdate(1.0f / 30.0f);
    Gfx_BeginFrame();
    Arena_ShoeCommercialDraw();
    Gfx_EndFrame();
    ++frames;
  }
  Gfx_WaitGpuIdle();
  ASSERT_TRUE(st.prompt_shown) << "the closing menu came after " << frames << " frames";
  ASSERT_EQ(watch.pictured, 1);
  ASSERT_EQ(watch.read.done, 1);
  if (const char* dump = std::getenv("KZ_DUMP_PICTURES")) {
    if (FILE* f = std::fopen((std::string(dump) + "/commercial.ppm").c_str(), "wb")) {
      std::fprintf(f, "P6 %d %d 255\n", kWidth, kHeight);
      for (uint32_t c : watch.read.pixels) {
        const uint8_t rgb[3] = {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
        std::fwrite(rgb, 1, 3, f);
      }
      std::fclose(f);
    }
  }

  const auto project = [&](float x, float y, float z, int32_t* px, int32_t* py) {
    const KZVECTOR4 point{x, y, z, 1.0f};
    KZVECTOR4 out;
    watch.view.Project(&point, &out);
    *px = static_cast<int32_t>(out.x);
    *py = static_cast<int32_t>(out.y);
    return out.w > 0.0f && *px >= 1 && *py >= 1 && *px < kWidth - 1 && *py < kHeight - 1;
  };
  const auto lit = [&](int32_t x, int32_t y) {
    const uint32_t c = watch.read.At(x, y);
    return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) >= 30;
  };
  for (int32_t i = 0; i < ARENA_COMMERCIAL_CAST; ++i) {
    SCOPED_TRACE("cast member " + std::to_string(i));
    const auto& at = watch.places[i];
    // He stands near where his group's slot started him (the clip's
    // travel since), on the floor.
    EXPECT_LT(std::hypot(at[0] - watch.slots[i][0], at[2] - watch.slots[i][2]), 300.0f);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(project(at[0], 15.0f, at[2], &x, &y)) << "outside the picture: " << at[0] << " " << at[2];
    int32_t hits = 0;
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx) hits += lit(x + dx, y + dy);
    EXPECT_GT(hits, 0) << "no player at " << x << ", " << y << std::hex << " got " << watch.read.At(x, y);
  }
  // The featured player and the three stars stand apart, and the floor
  // between them is the clear.
  for (int32_t i = 0; i < ARENA_COMMERCIAL_CAST; ++i)
    for (int32_t j = i + 1; j < ARENA_COMMERCIAL_CAST; ++j)
      EXPECT_GT(std::hypot(watch.places[i][0] - watch.places[j][0], watch.places[i][2] - watch.places[j][2]), 40.0f)
          << i << " and " << j;
  int32_t x = 0, y = 0;
  ASSERT_TRUE(project(300.0f, 0.0f, -450.0f, &x, &y));
  for (const auto& at : watch.places) ASSERT_GT(std::hypot(at[0] - 300.0f, at[2] + 450.0f), 200.0f);
  EXPECT_EQ(watch.read.At(x, y), kClear);

  // Every frame drew the cast posed so far through skinned draws, and once
  // all had played every frame drew all four.
  ASSERT_FALSE(watch.frames.empty());
  bool all = false;
  for (size_t f = 0; f < watch.frames.size(); ++f) {
    const auto [posed, skinned] = watch.frames[f];
    if (posed > 0) {
      EXPECT_GT(skinned, 0) << "frame " << f;
    }
    if (posed == ARENA_COMMERCIAL_CAST) all = true;
    if (all) {
      EXPECT_EQ(posed, ARENA_COMMERCIAL_CAST) << "frame " << f;
    }
  }
  EXPECT_TRUE(all);
  EXPECT_GT(frames, 30);

  // The end lets the floor models go and the group with them.
  Arena_ShoeCommercialEnd(process);
  EXPECT_FALSE(Arena_ShoeCommercialIsActive());
  for (int32_t i = 0; i < ARENA_COMMERCIAL_CAST; ++i) {
    EXPECT_EQ(Arena_GetShoeCommercialCastWorld(i), nullptr) << i;
    EXPECT_EQ(st.cast[i].record.draw_node, nullptr) << i;
  }
  EXPECT_EQ(PlayerModel_GetManager().level, level);
}

// In a street venue (its venue word's kind 3, the sun) the commercial
// starts the street shadows: four equal directions at intensity 0.5 on
// one shadow target a third of the picture, the venue's shadow model found
// for the players; every drawn frame keeps the pass running and sees the
// cast through the scene's camera, and the end releases its target.
TEST_F(SHOE_COMMERCIAL_GL, InAStreetVenueTheStreetShadowsRunFromItsStartToItsEnd) {
  MENU_PROCESS* process = Main_GetMainProcess();
  ASSERT_NE(process, nullptr);
  STADIUMDATA* venue = GameMode_GetVenue();
  ASSERT_NE(venue, nullptr);
  const uint32_t word = venue->word48;
  venue->word48 = (word & ~(7u << 22)) | 3u << 22;
  static WATCH watch;
  watch = WATCH{};
  watch.real = Arena_GetShoeCommercialServices();
  watch.models = PlayerModel_GetModelServices();
  g_watch = &watch;
  // The program's own entries; the cast is drawn through the scene's
  // camera, which its view begins.
  ARENA_COMMERCIAL_SERVICES s = watch.real;
  s.cast_models_draw = [] {
    g_watch->real.cast_models_draw();
    GFX_VIEW* current = Gfx_GetCurrentView();
    GFX_VIEW* camera = Camera_GetCurrentView() ? Camera_GetRenderView() : nullptr;
    if (!current || !camera) return;
    KZVECTOR4 at{}, want{}, ahead{}, want_ahead{};
    current->GetOrientation(&at, &ahead, nullptr, nullptr);
    camera->GetOrientation(&want, &want_ahead, nullptr, nullptr);
    if (std::hypot(at.x - want.x, at.y - want.y, at.z - want.z) < 1e-3f &&
        std::hypot(ahead.x - want_ahead.x, ahead.y - want_ahead.y, ahead.z - want_ahead.z) < 1e-4f)
      ++g_watch->camera_views;
  };
  Arena_SetShoeCommercialServices(&s);
  Arena_ShoeCommercialStart(process, 3, 0x123, u"KZ RUNNER");
  const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
  ASSERT_TRUE(st.begun);
  const ARENA_STREET_SHADOWS& sun = Arena_GetStreetShadows();
  EXPECT_EQ(sun.street, 1);
  EXPECT_EQ(sun.direction_count, 4);
  EXPECT_FLOAT_EQ(sun.intensity, 0.5f);
  for (const auto& d : sun.directions) EXPECT_NEAR(d[0], 0.70710677f, 1e-6f);
  const ARENA_SHADOW_STATE& pass = Arena_GetShadowState();
  EXPECT_EQ(pass.enabled, 1);
  EXPECT_EQ(pass.target_count, 1);
  EXPECT_NE(pass.targets, nullptr);
  EXPECT_EQ(pass.width, Arena_ShadowTextureSide(kWidth));
  EXPECT_EQ(pass.height, Arena_ShadowTextureSide(kHeight));
  EXPECT_NE(Arena_GetStreetShadowModel(0), nullptr) << "the shipped street shadow model";
  int32_t running = 0;
  for (int32_t f = 0; f < 40 && Arena_ShoeCommercialIsActive(); ++f) {
    Arena_ShoeCommercialUpdate(1.0f / 30.0f);
    Gfx_BeginFrame();
    Arena_ShoeCommercialDraw();
    Gfx_EndFrame();
    running += pass.enabled && pass.targets;
  }
  Gfx_WaitGpuIdle();
  EXPECT_EQ(running, 40);
  EXPECT_EQ(watch.camera_views, 40) << "every frame's cast seen through the scene's camera";
  Arena_ShoeCommercialEnd(process);
  EXPECT_EQ(pass.enabled, 0);
  EXPECT_EQ(pass.targets, nullptr);
  EXPECT_EQ(sun.street, 0);
  venue->word48 = word;
}

}  // namespace shoe_commercial_gl_test
