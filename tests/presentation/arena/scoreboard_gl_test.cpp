// The shipped stadium's scoreboard drawn on the OpenGL device (EGL
// surfaceless) and the back buffer read back, close up on the home score's
// units digit: an 8 lights the middle segment in the digits' colour over
// the board's face, a 1 leaves it dark like the gaps between segments.
// Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "platform/gpu/gl_device.h"
#include "presentation/flow/flow_handlers.h"
#include "presentation/arena/court/arena_scoreboard.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/venue/arena_scene.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/model/model.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/arena/stadium_writer.h"

namespace scoreboard_gl_test {

using namespace package_test;
// A square back buffer, so the cell looked at falls in the middle of the picture both ways.
constexpr int32_t kSize = 128;

// Sets the back buffer size and resets the resource registry around each test. It makes no device:
// the first test calls SetUpPipeline and TearDownPipeline itself, and the second needs none, since
// it checks channel values in memory.
class ScoreboardGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kSize;
    m->display_settings.height = kSize;
    test_support::ResetResourceRegistry();
  }
  // Ends the scoreboard again even where the test has done so, which covers a test that an ASSERT
  // left early.
  void TearDown() override {
    Arena_ScoreboardEnd();
    test_support::ResetResourceRegistry();
    Gfx_GetModuleData()->display_settings = kept;
    Gfx_SetBackBufferSize(kept.width, kept.height);
  }
  GFX_DISPLAY_MODE kept{};
};

TEST_F(ScoreboardGl, TheHomeScoresUnitsDigitLightsItsSegmentsOnTheBoard) {
  // The handlers are registered before LoadPackage, so the package's resources find them when it
  // loads.
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  Gfx_RegisterTextureResourceHandler();
  Presentation_RegisterGlobalLightingHandler();
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work(1024 * 1024), bytes;
  ASSERT_EQ(StadiumWriter_BuildPackage(0, &bytes), 1);
  files.Add("s729.iff", bytes);
  KZSTATICCONTEXT stadium;
  ASSERT_EQ(LoadPackage(&stadium, ARENA_PACKAGE_CONTEXT, "s729.iff", &heap, &work), 1);
  GFX_SCENE_INSTANCE* scene = Arena_FindScene(ARENA_MAIN_SCENE, ARENA_PACKAGE_CONTEXT);
  ASSERT_NE(scene, nullptr);
  // Start comes before Bind; after both, the state lists the scene's scoreboard parts, and the
  // count checked below makes parts[0] usable.
  Arena_ScoreboardStart(1);
  Arena_ScoreboardBind(scene);
  const ARENA_SCOREBOARD_STATE& board = Arena_GetScoreboardState();
  ASSERT_EQ(board.part_count, 1);
  GFX_SCENE_PART* part = board.parts[0];
  Gfx_ComputeScenePartMatrices(part);
  SetUpPipeline(0, &Make);
  // The fixture's TearDown releases neither the pipeline nor the stadium, so both go here before
  // the skip returns.
  if (!device) {
    TearDownPipeline();
    stadium.Unload();
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  // Channel 61 (column 10 of the bottom row) is the cell x 25.5..35.5,
  // y 1214..1230 on the face at z = -151: its middle segment spans y
  // 1221..1223, and (28, 1225.5) lies between its segments.
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  // The eye is 60 units in front of the face and aimed at the centre of the cell: x (25.5 + 35.5)
  // / 2 = 30.5, y (1214 + 1230) / 2 = 1222.
  const KZVECTOR4 eye{30.5f, 1222.0f, -211.0f, 1.0f}, target{30.5f, 1222.0f, -151.0f, 1.0f};
  view.LookAt(&eye, &target);
  KZVECTOR4 middle{}, gap{};
  // The first point is the middle segment's own centre, which is also the view's target; the
  // second is 2 units to its side and 2.5 above the segment's top edge at 1223.
  const KZVECTOR4 middle_at{30.5f, 1222.0f, -151.0f, 1.0f}, gap_at{28.5f, 1225.5f, -151.0f, 1.0f};
  view.Project(&middle_at, &middle);
  view.Project(&gap_at, &gap);
  // Shows one home score, draws the part for two frames and has the second copied into read. It
  // returns only once the GPU is idle, so read is filled and the next call can change the part's
  // values.
  const auto draw = [&](int32_t home, back_buffer_read::BACK_BUFFER_READ* read) {
    ARENA_SCOREBOARD_RECORD record{};
    record.word0 = Arena_PackScoreboardWord(home, 0, 1, 0);
    Arena_ScoreboardShow(&record);
    for (int frame = 0; frame < 2; ++frame) {
      Gfx_BeginFrame();
      // A clear colour with blue strongest, unlike the digits', so a pixel the board failed to
      // cover can be told from its face.
      Gfx_ClearFrame(0xFF204080u, 0, 1.0f);
      Arena_ApplyVenueColour(0, nullptr);  // as the match frame does first: white at full light
      Gfx_SetView(&view);
      EXPECT_EQ(Gfx_DrawScenePart(part), 1);
      if (frame == 1) EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, read), 1);
      Gfx_EndFrame();
    }
    Gfx_WaitGpuIdle();
    // view is a local of this test and the fixture does not clear it, so it must not stay the
    // current view.
    Gfx_SetView(nullptr);
  };
  back_buffer_read::BACK_BUFFER_READ eight(kSize, kSize), one(kSize, kSize);
  draw(8, &eight);
  draw(1, &one);
  // Everything is released before the checks, since a failing ASSERT returns at once. The readers
  // hold their own pixels and can still be read afterwards.
  TearDownPipeline();
  Arena_ScoreboardEnd();
  stadium.Unload();
  ASSERT_EQ(eight.done, 1);
  ASSERT_EQ(one.done, 1);
  const auto px = [](const back_buffer_read::BACK_BUFFER_READ& r, const KZVECTOR4& p) {
    return r.At(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
  };
  // Both pixels come from the picture of the 8, and face then serves as the reference for the
  // picture of the 1 as well.
  const uint32_t lit = px(eight, middle), face = px(eight, gap);
  EXPECT_NE(face, 0xFF204080u) << "the board's face fills the view";
  EXPECT_NE(lit, face) << std::hex << lit;
  // The digits' colour: red over green over blue.
  EXPECT_GT(lit >> 16 & 255u, lit >> 8 & 255u) << std::hex << lit;
  // The colour is read as 0xAARRGGBB: shifting by 16, 8 and 0 and masking with 255 gives red,
  // green and blue.
  EXPECT_GT(lit >> 8 & 255u, lit & 255u) << std::hex << lit;
  EXPECT_EQ(px(one, middle), face) << std::hex << px(one, middle) << ": a 1 leaves the middle segment dark";
  // The gap must look the same in both pictures, which shows that the face did not change between
  // the draws and makes the comparison above a fair one.
  EXPECT_EQ(px(one, gap), face);
}

// A scoreboard part with fewer than the 67 channels takes only the ones it
// has: its values past them are never written.
TEST_F(ScoreboardGl, APartWithFewerChannelsIsWrittenOnlyInThoseItHas) {
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  Gfx_RegisterTextureResourceHandler();
  Presentation_RegisterGlobalLightingHandler();
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work(1024 * 1024), bytes;
  ASSERT_EQ(StadiumWriter_BuildPackage(0, &bytes), 1);
  files.Add("s729.iff", bytes);
  KZSTATICCONTEXT stadium;
  ASSERT_EQ(LoadPackage(&stadium, ARENA_PACKAGE_CONTEXT, "s729.iff", &heap, &work), 1);
  GFX_SCENE_INSTANCE* scene = Arena_FindScene(ARENA_MAIN_SCENE, ARENA_PACKAGE_CONTEXT);
  ASSERT_NE(scene, nullptr);
  const ARENA_SCOREBOARD_STATE& board = Arena_GetScoreboardState();
  Arena_ScoreboardStart(1);
  Arena_ScoreboardBind(scene);
  ASSERT_EQ(board.part_count, 1);
  // With the model untouched the part has the full set, so the 10 found later comes from the
  // changed count alone.
  ASSERT_EQ(board.channel_counts[0], ARENA_SCOREBOARD_CHANNELS);
  GFX_SCENE_PART* part = board.parts[0];
  auto* model = const_cast<GFX_MODEL*>(part->model.get());
  // This kept hides the fixture's member of the same name, which holds the display settings.
  const auto kept = model->morph_count;
  model->morph_count = 10;
  auto* values = const_cast<float*>(reinterpret_cast<const float*>(part->parameter_values.get()));
  // Only the model's count was lowered, so the value array still has room for the full set.
  // Filling it with -5 marks each channel, and a write past the tenth would show.
  std::fill(values, values + ARENA_SCOREBOARD_CHANNELS, -5.0f);
  // The channel count is taken when the scene is bound, so the board is ended, started and bound
  // again to pick up the lowered one.
  Arena_ScoreboardEnd();
  Arena_ScoreboardStart(1);
  Arena_ScoreboardBind(scene);
  ASSERT_EQ(board.part_count, 1);
  EXPECT_EQ(board.channel_counts[0], 10);
  ARENA_SCOREBOARD_RECORD record{};
  record.word0 = Arena_PackScoreboardWord(123, 45, 2, 0);
  // Numbers 11, 22, 33, 44 and 55, so each player has a different digit; the fifth's 5 is expected
  // in channel 9, the last one the part still has.
  for (int32_t k = 0; k < 5; ++k) record.players[0][k].number = 11 + 11 * k;
  Arena_ScoreboardShow(&record);
  // Channels 0 to 9 must match the board's own values, and those from 10 on must still hold the
  // -5.
  for (int32_t c = 0; c < ARENA_SCOREBOARD_CHANNELS; ++c)
    EXPECT_EQ(values[c], c < 10 ? board.values[c] : -5.0f) << "channel " << c;
  EXPECT_EQ(values[9], 5.0f) << "the fifth home player's units digit";
  // The model belongs to the loaded stadium, so its count is put back before the board ends and
  // the package is unloaded.
  model->morph_count = kept;
  Arena_ScoreboardEnd();
  stadium.Unload();
}

}  // namespace scoreboard_gl_test
