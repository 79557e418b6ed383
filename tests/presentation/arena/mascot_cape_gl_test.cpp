// The club mascot drawn on the OpenGL device (EGL surfaceless) from behind,
// the back buffer read back: in variant 2 his cape, hung from bone 23 and
// wider than his back, shows beside his body where variant 0 shows the
// clear. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "platform/gpu/gl_device.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/models/mascot_model.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/cloth/cloth_resource.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/playermodel/cloth/scene_cloth.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/arena/arena_writer.h"

namespace mascot_cape_gl_test {

using namespace package_test;
// Side of the square back buffer. The two reads, the range check on the projected points and the
// count of lit pixels all use it.
constexpr int32_t kSize = 160;

class MascotCapeGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kSize;
    m->display_settings.height = kSize;
    test_support::ResetResourceRegistry();
  }
  // Runs after a skip or a failed ASSERT as well, so it undoes what the body set up at whatever
  // point that ended. The mascot goes first, while the cloth threads and the handler are still
  // there.
  void TearDown() override {
    Arena_DestroyMascot();
    Arena_SetMascotServices(nullptr);
    PlayerModel_StopClothThreads();
    PlayerModel_GetClothHandler()->Unlink();
    test_support::ResetResourceRegistry();
    Gfx_GetModuleData()->display_settings = kept;
    Gfx_SetBackBufferSize(kept.width, kept.height);
  }
  GFX_DISPLAY_MODE kept{};
};

TEST_F(MascotCapeGl, InVariant2HisCapeShowsBesideHisBack) {
  // The three handlers are registered before the package loads, so that its textures, scenes and
  // cloth find theirs.
  Gfx_RegisterTextureResourceHandler();
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  PlayerModel_RegisterClothHandler();
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work(1024 * 1024), bytes;
  std::vector<PLAYER_CONTENT_ITEM> items;
  ASSERT_EQ(arena_writer::ArenaWriter_MascotItems(&items), 1);
  ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &bytes), 1);
  files.Add("club.iff", bytes);
  KZSTATICCONTEXT club;
  ASSERT_EQ(LoadPackage(&club, ARENA_TEAM_PACKAGE, "club.iff", &heap, &work), 1);
  const int32_t processor = -1;
  const UTIL_LIST_ENTRY entry{&processor, nullptr};
  UTIL_COUNTED_LIST workers = {-1, 1, &entry};
  ASSERT_EQ(PlayerModel_StartClothThreads(1, &workers), 1);
  ARENA_MASCOT_SERVICES cloth{};
  cloth.PlayerModel_StepCloth = &PlayerModel_StepSceneCloth;
  cloth.PlayerModel_DrawCloth = &PlayerModel_DrawCloth;
  // A fixed step keeps the cloth's motion independent of the machine's speed: the 60 frames below
  // come to one simulated second.
  cloth.Main_GetFrameTimeStep = [] { return 1.0f / 60.0f; };
  Arena_SetMascotServices(&cloth);
  SetUpPipeline(0, &Make);
  if (!device) {
    TearDownPipeline();
    // TearDown does not unload the package, as club is local to the body, so this early way out
    // has to do it.
    club.Unload();
    GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
  }
  // He stands at the origin facing +z; the eye is behind him.
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 110.0f, -420.0f, 1.0f}, focus{0.0f, 100.0f, 0.0f, 1.0f};
  view.LookAt(&eye, &focus);
  alignas(16) static float channels[ARENA_MODEL_CHANNELS * 16];
  alignas(16) static float transform[16];
  // Plays one variant from a new mascot, so nothing of the first run's cloth carries over into the
  // second. A failed ASSERT in here leaves only the lambda and the test goes on, so the reads'
  // done flags are checked later.
  const auto play = [&](int32_t variant, back_buffer_read::BACK_BUFFER_READ* read) {
    Arena_CreateMascot();
    ASSERT_NE(Arena_GetMascot(), nullptr);
    ASSERT_NE(Arena_GetMascot()->cloth_definition, nullptr);
    Arena_SetMascotVariant(variant);
    for (int32_t f = 0; f < 60; ++f) {
      const float t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      // The channels are filled with the identity again each frame because
      // Arena_ScaleMascotTransform works on the array itself. Without this the scale would build
      // up from frame to frame.
      for (int32_t k = 0; k < ARENA_MODEL_CHANNELS; ++k) std::memcpy(channels + 16 * k, t, sizeof t);
      Arena_ScaleMascotTransform(channels);
      // Taken after the scaling, so the transform passed to Arena_PlaceMascot is the scaled first
      // channel.
      std::memcpy(transform, channels, sizeof transform);
      Arena_PlaceMascot(channels, transform);
      Gfx_BeginFrame();
      // The clear is opaque black. The lit test below depends on that, since it takes a pixel of
      // any other colour as drawn.
      Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
      Gfx_SetView(&view);
      for (int32_t pass = 0; pass < 4; ++pass) Arena_UpdateMascot(pass);
      // Only the last frame is read, after its four passes are queued, when the cape has had its
      // second to fall into place.
      if (f == 59) {
        EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, read), 1);
      }
      Gfx_EndFrame();
    }
    // The replay has to be finished before the mascot is destroyed and before the pixels are
    // looked at.
    Gfx_WaitGpuIdle();
    Gfx_SetView(nullptr);
    Arena_DestroyMascot();
  };
  back_buffer_read::BACK_BUFFER_READ plain(kSize, kSize), caped(kSize, kSize);
  play(0, &plain);
  play(2, &caped);
  const auto lit = [](const back_buffer_read::BACK_BUFFER_READ& r, int32_t x, int32_t y) {
    // The mask drops alpha, so the clear colour 0xFF000000 gives 0 and counts as unlit.
    return (r.At(x, y) & 0xFFFFFFu) != 0u;
  };
  // His back, and beside it (past the body's half width of 21 cm, within
  // the cape's 30), at the height of his waist.
  int32_t at[3][2] = {};
  // 26 lies 5 past the body's edge at 21 and 4 inside the cape's at 30, which leaves some room on
  // both sides for the cloth's sway.
  const float xs[3] = {0.0f, -26.0f, 26.0f};
  for (int32_t i = 0; i < 3; ++i) {
    const KZVECTOR4 point{xs[i], 100.0f, -20.0f, 1.0f};
    KZVECTOR4 out;
    view.Project(&point, &out);
    at[i][0] = static_cast<int32_t>(out.x);
    at[i][1] = static_cast<int32_t>(out.y);
    // A w above 0 puts the point in front of the eye. The range check has to come before the
    // coordinates are used to pick pixels.
    ASSERT_TRUE(out.w > 0.0f && at[i][0] >= 0 && at[i][1] >= 0 && at[i][0] < kSize && at[i][1] < kSize) << i;
  }
  int32_t plain_lit = 0, caped_lit = 0;
  for (int32_t y = 0; y < kSize; ++y)
    for (int32_t x = 0; x < kSize; ++x) plain_lit += lit(plain, x, y), caped_lit += lit(caped, x, y);
  // The pipeline and the package are released before the ASSERTs, which would otherwise return
  // past this.
  TearDownPipeline();
  club.Unload();
  ASSERT_EQ(plain.done, 1);
  ASSERT_EQ(caped.done, 1);
  EXPECT_TRUE(lit(plain, at[0][0], at[0][1])) << "his back";
  EXPECT_TRUE(lit(caped, at[0][0], at[0][1]));
  for (int32_t i = 1; i < 3; ++i) {
    EXPECT_FALSE(lit(plain, at[i][0], at[i][1])) << "beside him without the cape, side " << i;
    EXPECT_TRUE(lit(caped, at[i][0], at[i][1])) << "the cape beside him, side " << i << std::hex << ": " << caped.At(at[i][0], at[i][1]);
  }
  // Checks the whole picture as well as the two points: the cape must add more than 40 of the
  // 25600 pixels.
  EXPECT_GT(caped_lit, plain_lit + 40) << plain_lit << " lit without the cape";
}

}  // namespace mascot_cape_gl_test
