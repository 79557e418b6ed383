// The venue's main scene drawn on the OpenGL device (EGL surfaceless) and
// read back: a made-up bowl whose shader takes the venue colour and light
// level from render parameter 24, found by the set-up in its arena package,
// and a reflection part beside it that only the reflection pass draws.
// Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "league/game_mode/settings/general_options.h"
#include "platform/gpu/gl_device.h"
#include "presentation/flow/flow_handlers.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/part_visibility.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/model/model_writer.h"
#include "tools/arena/stadium_writer.h"
#include "tools/players/player_content_writer.h"

namespace arena_venue_gl_test {

using namespace package_test;
constexpr int32_t kSize = 32;

class ArenaVenueGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kSize;
    m->display_settings.height = kSize;
    kept_detail = GameMode_GetStadiumDetailLevel();
    GameMode_SetStadiumDetailLevel(1);
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_RegisterTextureResourceHandler();
    Presentation_RegisterGlobalLightingHandler();
    std::vector<uint8_t> file;
    ASSERT_EQ(Build(&file), 1);
    files.Add("arena.iff", file);
    ASSERT_EQ(LoadPackage(&context, ARENA_PACKAGE_CONTEXT, "arena.iff", &heap, &work), 1);
    loaded = 1;
  }
  // The bowl: a white plate at the origin; its reflection part: a plate at x 60..160.
  virtual int Build(std::vector<uint8_t>* file) {
    model_writer::SCENE_FORM form;
    form.name = u"bowl";
    form.name_hash = ARENA_MAIN_SCENE;
    form.part = u"bowl";
    form.pixel_shader = "venue_bowl.ps";
    form.more_models.push_back({model_writer::ModelWriter_PlateModel(60, 0, 160, 100), u"bowl_reflection"});
    PLAYER_CONTENT_ITEM scene;
    scene.name_hash = ARENA_MAIN_SCENE;
    scene.type_hash = GFX_SCENE_RESOURCE_TYPE;
    scene.record =
        model_writer::ModelWriter_BuildScene(model_writer::ModelWriter_PlateModel(-60, 0, 40, 100), form).bytes;
    return PlayerContentWriter_BuildPackage({scene}, file);
  }
  void TearDown() override {
    Arena_EndScene();
    if (loaded) context.Unload();
    test_support::ResetResourceRegistry();
    GameMode_SetStadiumDetailLevel(kept_detail);
    Gfx_GetModuleData()->display_settings = kept;
    Gfx_SetBackBufferSize(kept.width, kept.height);
  }
  // One pass of the arena drawn over black and read back; false without a context.
  bool Draw(int32_t type, back_buffer_read::BACK_BUFFER_READ* read, GFX_VIEW* view) {
    for (int frame = 0; frame < 2; ++frame) {
      Gfx_BeginFrame();
      Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
      Gfx_SetView(view);
      Arena_ApplyVenueColour(0, view);
      Arena_DrawPass(type, view);
      if (frame == 1) EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, read), 1);
      Gfx_EndFrame();
    }
    Gfx_WaitGpuIdle();
    Gfx_SetView(nullptr);
    return read->done == 1;
  }
  GFX_DISPLAY_MODE kept{};
  int32_t kept_detail = 0;
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1024 * 1024);
  KZSTATICCONTEXT context;
  int32_t loaded = 0;
};

bool Within(uint32_t a, uint32_t b, int32_t d) {
  for (int s = 0; s < 24; s += 8)
    if (std::abs(static_cast<int32_t>((a >> s) & 255u) - static_cast<int32_t>((b >> s) & 255u)) > d) return false;
  return true;
}

TEST_F(ArenaVenueGl, TheBowlAtHalfLightInARedVenueReadsBackRedHalvedAndTheReflectionPassDrawsOnlyItsPart) {
  Arena_StartScene();
  ASSERT_EQ(Arena_IsReady(), 1);
  ASSERT_NE(Arena_GetSceneState().main_scene, nullptr);  // found in the arena package
  Arena_UpdateScene(0.0f);                               // the parts posed at the scene's time
  Arena_SetLightLevel(0.5f);
  // The venue colour (1, 0, 0), as the venue-colour material would give it.
  ArenaSceneState& s = Arena_GetSceneState();
  s.venue_colour[0] = 1.0f, s.venue_colour[1] = 0.0f, s.venue_colour[2] = 0.0f, s.venue_colour[3] = 1.0f;
  s.colour_refresh = 0;
  SetUpPipeline(0, &Make);
  if (!device) {
    TearDownPipeline();
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{50.0f, 50.0f, 300.0f, 1.0f}, target{50.0f, 50.0f, 0.0f, 1.0f};
  view.LookAt(&eye, &target);
  KZVECTOR4 bowl{}, mirror{};
  const KZVECTOR4 bowl_at{-10.0f, 50.0f, 0.0f, 1.0f}, mirror_at{110.0f, 50.0f, 0.0f, 1.0f};
  view.Project(&bowl_at, &bowl);
  view.Project(&mirror_at, &mirror);
  back_buffer_read::BACK_BUFFER_READ main_pass(kSize, kSize), reflection(kSize, kSize);
  ASSERT_TRUE(Draw(1, &main_pass, &view));
  ASSERT_TRUE(Draw(2, &reflection, &view));
  TearDownPipeline();
  const auto px = [](const back_buffer_read::BACK_BUFFER_READ& r, const KZVECTOR4& p) {
    return r.At(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
  };
  EXPECT_TRUE(Within(px(main_pass, bowl), 0xFF800000u, 2)) << std::hex << px(main_pass, bowl);
  EXPECT_TRUE(Within(px(main_pass, mirror), 0xFF000000u, 2)) << std::hex << px(main_pass, mirror);
  EXPECT_TRUE(Within(px(reflection, bowl), 0xFF000000u, 2)) << std::hex << px(reflection, bowl);
  EXPECT_TRUE(Within(px(reflection, mirror), 0xFF800000u, 2)) << std::hex << px(reflection, mirror);
}

// The shipped stadium: its end stand at half light reads back the stands'
// colour in the light of their slope, tinted by the venue-colour material's
// own colour and halved.
class ShippedStadiumGl : public ArenaVenueGl {
 protected:
  int Build(std::vector<uint8_t>* file) override { return StadiumWriter_BuildPackage(0, file); }
};

TEST_F(ShippedStadiumGl, TheEndStandAtHalfLightReadsBackTheStandsColourTintedByTheVenueColour) {
  Arena_StartScene();
  ASSERT_EQ(Arena_IsReady(), 1);
  Arena_UpdateScene(0.0f);
  Arena_SetLightLevel(0.5f);
  SetUpPipeline(0, &Make);
  if (!device) {
    TearDownPipeline();
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0.0f, 400.0f, 1300.0f, 1.0f}, target{0.0f, 675.0f, 2500.0f, 1.0f};
  view.LookAt(&eye, &target);
  KZVECTOR4 stand{};
  view.Project(&target, &stand);
  back_buffer_read::BACK_BUFFER_READ main_pass(kSize, kSize);
  ASSERT_TRUE(Draw(1, &main_pass, &view));
  TearDownPipeline();
  // The end stand rises 1350 over 1400 units back: its normal's z is
  // 1350 / |(0, -1400, 1350)|.
  const float light = 1350.0f / std::hypot(1400.0f, 1350.0f);
  uint32_t expected = 0xFF000000u;
  for (int k = 0; k < 3; ++k) {
    const float c = STADIUM_WRITER_STAND_COLOUR[static_cast<size_t>(k)] * light *
                    STADIUM_WRITER_VENUE_COLOUR[static_cast<size_t>(k)] * 0.5f;
    expected |= static_cast<uint32_t>(std::lround(c * 255.0f)) << (16 - 8 * k);
  }
  const uint32_t got = main_pass.At(static_cast<int32_t>(stand.x), static_cast<int32_t>(stand.y));
  EXPECT_TRUE(Within(got, expected, 2)) << std::hex << got << " against " << expected;
  // The main pass culled the first 13 of the bowl's 14 crowd sections
  // against this view (some in it, some not); the 14th kept its bit.
  GFX_SCENE_PART* part = nullptr;
  const ARENA_SECTION_LIST* list = Arena_GetSectionList(Arena_GetSceneState().main_scene, &part);
  ASSERT_TRUE(list && part->switch_words);
  EXPECT_EQ(list->count, STADIUM_WRITER_SECTIONS);
  const uint32_t mask = part->switch_words.get()[0];
  uint32_t visible = 0;
  for (int32_t k = 0; k < ARENA_SECTIONS; ++k)
    visible |= static_cast<uint32_t>(Arena_IsSectionVisible(Arena_GetSceneState().sections[k])) << k;
  EXPECT_EQ(mask & 0x3FFFu, visible | 1u << ARENA_SECTIONS);
  EXPECT_NE(visible, 0u);
  EXPECT_NE(visible, (1u << ARENA_SECTIONS) - 1);
}

}  // namespace arena_venue_gl_test
