// Board 1 on the OpenGL device (EGL surfaceless), its 256 x 256 target
// read back: the full-target quad of clip 2 fills it white; after a cue to
// a clip without a scene it holds the clear colour; the board material's
// colour scale is 1 at full brightness and 0.5 a quarter second into the
// fade-in; the written clip package's clips, found through the loader's clip
// item, draw their panels in their own colours. The written figure packages
// drawn into the back buffer: a court-side fan stands in the frame unless
// the sideline setting hides the set. Skips without an OpenGL 3.3 core
// context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "league/game_mode/settings/game_settings.h"
#include "platform/gpu/gl_device.h"
#include "presentation/arena/boards/video_boards.h"
#include "presentation/arena/figures/media_figures.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/part_visibility.h"
#include "render/command/module_data.h"
#include "render/command/render_state.h"
#include "render/command/render_targets.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/arena/board_content_writer.h"
#include "tools/players/player_content_writer.h"

namespace video_boards_gl_test {

constexpr int32_t kSide = 256;
const ARENA_BOARD_SERVICES kNoServices{};

// Board 1's pixels (0xAARRGGBB, top row first), read into a buffer of
// their own on the thread that replays the frame.
struct TARGET_READ {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kSide * kSide, 0);
  int32_t done = 0;
  static void Callback(GFX_REPLAY_CONTEXT*, void* data) {
    auto* r = static_cast<TARGET_READ*>(data);
    GPU_DEVICE* d = Gfx_GetThreadDevice();
    const GPU_HANDLE surface = Gfx_GetTargetSurface(Arena_GetBoardState().colour_targets[1], 0, 0);
    if (!d || !surface) return;
    r->done = d->GetRenderTargetData(surface, r->pixels.data(), kSide * 4) == GPU_OK;
    d->Release(surface);
  }
  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * kSide + x]; }
};

scene_writer::SCENE VenueScene() {
  scene_writer::SCENE s;
  s.name = u"venue";
  scene_writer::DEFINITION d;
  d.name_hash = ARENA_BOARD_TABLE[1].material;
  d.data_size = 16;
  scene_writer::PARAMETER p;
  p.name_hash = "ColorScale"_kzhash;
  p.type_hash = 0x0f14fd0cu;
  p.flags = scene_writer::Flags(0, 1);
  p.stride = 16;
  p.format = 0x00c30204u;
  d.parameters = {p};
  s.definitions.push_back(d);
  scene_writer::NODE n;
  n.name_hash = d.name_hash;
  n.definition = 0;
  n.data.assign(16, 0);
  s.nodes.push_back(n);
  return s;
}

class VideoBoardsGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    GameMode_SetPlayType(0);
    Arena_ReleaseVideoBoards();
    test_support::ResetResourceRegistry();
  }
  void TearDown() override {
    Arena_ReleaseVideoBoards();
    test_support::ResetResourceRegistry();
  }
  // Two frames of the boards' render, board 1 read after the second. The
  // frame goes on in the render states it had before the boards drew.
  void RenderAndRead(TARGET_READ* read) {
    for (int frame = 0; frame < 2; ++frame) {
      Gfx_BeginFrame();
      Arena_ApplyVenueColour(0, nullptr);  // as the match frame does first: white at full light
      GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
      ASSERT_NE(writer, nullptr);
      Gfx_SetRenderState(writer, GFX_RS_SLOT_ZENABLE, 1, 0);  // the world's depth test
      std::vector<uint32_t> before(GFX_RENDER_STATE_SLOTS), after(GFX_RENDER_STATE_SLOTS);
      for (uint32_t i = 0; i < GFX_RENDER_STATE_SLOTS; ++i) before[i] = Gfx_GetRenderStateValue(writer, i);
      Arena_RenderVideoBoards(0, nullptr);
      for (uint32_t i = 0; i < GFX_RENDER_STATE_SLOTS; ++i) after[i] = Gfx_GetRenderStateValue(writer, i);
      EXPECT_EQ(after, before) << "the boards leave the frame's render states";
      if (frame == 1) {
        EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &TARGET_READ::Callback, read), 1);
      }
      Gfx_EndFrame();
    }
    Gfx_WaitGpuIdle();
  }
};

TEST_F(VideoBoardsGl, BoardOneDrawsItsClipIntoItsTargetAndItsMaterialFollowsTheFade) {
  SetUpPipeline(0, &Make);
  if (!device) {
    TearDownPipeline();
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  scene_fixture::BOUND_SCENE venue(VenueScene());
  ASSERT_TRUE(venue.bound);
  ARENA_BOARD_SCENES scenes{};
  scenes.a = venue.block.Scene();
  Arena_SetUpVideoBoards(scenes);
  const VideoBoardState& s = Arena_GetBoardState();
  ASSERT_NE(s.target_memory[1], nullptr);
  ASSERT_EQ(s.colour_targets[1]->width, kSide);

  // Clip 2: the full-target quad.
  Arena_PlayBoardClip1(ARENA_BOARD_SCREEN_CLIP);
  for (int i = 0; i < 90; ++i) Arena_UpdateVideoBoards(0, 1.0f / 60.0f);
  ASSERT_EQ(s.current_clip[1], ARENA_BOARD_SCREEN_CLIP);
  TARGET_READ white;
  RenderAndRead(&white);
  ASSERT_EQ(white.done, 1);
  EXPECT_EQ(white.At(128, 128), 0xFFFFFFFFu) << std::hex << white.At(128, 128);
  EXPECT_EQ(white.At(3, 250), 0xFFFFFFFFu) << std::hex << white.At(3, 250);
  std::vector<float> scale(4, 0.0f);
  GFX_PARAMETER_HANDLE h{};
  ASSERT_TRUE(Gfx_FindSceneParameter(venue.Node(0), "ColorScale"_kzhash, &h));
  ASSERT_TRUE(Gfx_ReadParameterFloatsHandle(h, scale.data(), 4));
  EXPECT_FLOAT_EQ(scale[0], 1.0f);

  // A cue to a clip slot without a scene: after the switch at black the
  // board clears to 0 and stays so while it fades back in.
  Arena_PlayBoardClip1(7);
  for (int i = 0; i < 30; ++i) Arena_UpdateVideoBoards(0, 1.0f / 60.0f);
  ASSERT_EQ(s.current_clip[1], 7);
  for (int i = 0; i < 15; ++i) Arena_UpdateVideoBoards(0, 1.0f / 60.0f);  // 0.25 s into the fade-in
  TARGET_READ cleared;
  RenderAndRead(&cleared);
  Arena_ReleaseVideoBoards();
  TearDownPipeline();
  ASSERT_EQ(cleared.done, 1);
  EXPECT_EQ(cleared.At(128, 128), 0u) << std::hex << cleared.At(128, 128);
  EXPECT_EQ(cleared.At(250, 3), 0u) << std::hex << cleared.At(250, 3);
  ASSERT_TRUE(Gfx_ReadParameterFloatsHandle(h, scale.data(), 4));
  EXPECT_NEAR(scale[0], 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(scale[3], 1.0f);
}

}  // namespace video_boards_gl_test

namespace video_boards_gl_test {
using namespace package_test;

constexpr uint32_t kClipContext = 0x5C1B0A4Du;

bool Within(uint32_t a, uint32_t b, int32_t d) {
  for (int k = 0; k < 32; k += 8)
    if (std::abs(static_cast<int32_t>((a >> k) & 255u) - static_cast<int32_t>((b >> k) & 255u)) > d) return false;
  return true;
}

// The shipped clip package found through the loader's clip item: board 1's
// first named clip draws its panel in its own colour into the middle of the
// target, the edge stays clear; a cue to the next clip switches to that
// one's colour at black.
TEST_F(VideoBoardsGl, BoardOneDrawsTheShippedClipScenesIntoItsTarget) {
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  Gfx_RegisterTextureResourceHandler();
  std::vector<uint8_t> file;
  ASSERT_EQ(BoardContentWriter_BuildClipPackage(&file), 1);
  PACKAGE_FILES files;
  files.Add("boardclips.iff", file);
  TEST_HEAP heap;
  std::vector<uint8_t> work(1024 * 1024);
  KZSTATICCONTEXT context;
  ASSERT_EQ(LoadPackage(&context, kClipContext, "boardclips.iff", &heap, &work), 1);
  ARENA_BOARD_SERVICES services;
  services.GameLoader_GetItemContext = [](int32_t item) { return item == ARENA_BOARD_CLIP_ITEM ? kClipContext : 0u; };
  Arena_SetBoardServices(&services);
  SetUpPipeline(0, &Make);
  if (!device) {
    TearDownPipeline();
    context.Unload();
    Arena_SetBoardServices(&kNoServices);
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  scene_fixture::BOUND_SCENE venue(VenueScene());
  ARENA_BOARD_SCENES scenes{};
  Arena_FindBoardScenes(&scenes);
  scenes.a = venue.block.Scene();
  constexpr int32_t kFirst = 3, kSecond = 4;  // board 1's first two named slots
  ASSERT_NE(scenes.clips[1][kFirst], nullptr);
  ASSERT_NE(scenes.clips[1][kSecond], nullptr);
  Arena_SetUpVideoBoards(scenes);
  const VideoBoardState& s = Arena_GetBoardState();

  Arena_PlayBoardClip1(kFirst);
  for (int i = 0; i < 60; ++i) Arena_UpdateVideoBoards(0, 1.0f / 60.0f);
  ASSERT_EQ(s.current_clip[1], kFirst);
  TARGET_READ first;
  RenderAndRead(&first);
  std::vector<float> full(4, 0.0f), half(4, 0.0f);
  GFX_PARAMETER_HANDLE scale{};
  ASSERT_TRUE(Gfx_FindSceneParameter(venue.Node(0), "ColorScale"_kzhash, &scale));
  ASSERT_TRUE(Gfx_ReadParameterFloatsHandle(scale, full.data(), 4));
  // 0.25 s into the next clip's fade-in: the target holds the clip whole,
  // the board's material shows it at half brightness.
  Arena_PlayBoardClip1(kSecond);
  for (int i = 0; i < 45; ++i) Arena_UpdateVideoBoards(0, 1.0f / 60.0f);
  ASSERT_EQ(s.current_clip[1], kSecond);
  TARGET_READ second;
  RenderAndRead(&second);
  ASSERT_TRUE(Gfx_ReadParameterFloatsHandle(scale, half.data(), 4));
  Arena_ReleaseVideoBoards();
  TearDownPipeline();
  context.Unload();
  Arena_SetBoardServices(&kNoServices);

  ASSERT_EQ(first.done, 1);
  ASSERT_EQ(second.done, 1);
  const uint32_t a = BoardContentWriter_ClipColour(ARENA_BOARD_CLIPS[1][kFirst].scene);
  const uint32_t b = BoardContentWriter_ClipColour(ARENA_BOARD_CLIPS[1][kSecond].scene);
  ASSERT_NE(a, b);
  // The panel: half a side of 500 at a depth of 1100 under a quarter-turn
  // view covers the middle 116 pixels.
  for (const auto& [x, y] : {std::pair{128, 128}, std::pair{80, 170}})
    EXPECT_TRUE(Within(first.At(x, y), a, 2)) << std::hex << first.At(x, y) << " against " << a;
  EXPECT_TRUE(Within(second.At(128, 128), b, 2)) << std::hex << second.At(128, 128) << " against " << b;
  EXPECT_EQ(first.At(4, 4), 0u) << std::hex << first.At(4, 4);
  EXPECT_EQ(second.At(250, 250), 0u) << std::hex << second.At(250, 250);
  EXPECT_FLOAT_EQ(full[0], 1.0f);
  EXPECT_NEAR(half[0], 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(half[3], 1.0f);
}
}  // namespace video_boards_gl_test

namespace video_boards_gl_test {

// The written figure packages drawn: a court-side fan of the shipped set
// stands in the frame in the figures' grey, and with the sideline setting
// at 1 the set is not drawn.
class MediaFiguresGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  static constexpr int32_t kSize = 32;
  void SetUp() override {
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept = m->display_settings;
    m->display_settings.width = kSize;
    m->display_settings.height = kSize;
    GameMode_SetPlayType(0);
    test_support::ResetResourceRegistry();
  }
  void TearDown() override {
    Arena_EndMediaFigures();
    Arena_SetBoardServices(&kNoServices);
    test_support::ResetResourceRegistry();
    Gfx_GetModuleData()->display_settings = kept;
    Gfx_SetBackBufferSize(kept.width, kept.height);
  }
  GFX_DISPLAY_MODE kept{};
};

TEST_F(MediaFiguresGl, AShippedCourtSideFanStandsInTheFrameUnlessTheSidelineSettingHidesThem) {
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  Gfx_RegisterTextureResourceHandler();
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work(1024 * 1024);
  KZSTATICCONTEXT extra, stadium;
  std::vector<uint8_t> a, b;
  ASSERT_EQ(BoardContentWriter_BuildExtraPackage(&a), 1);
  ASSERT_EQ(BoardContentWriter_BuildFigureSetPackage(&b), 1);
  files.Add("gamedataextra.iff", a);
  files.Add("s729.iff", b);
  ASSERT_EQ(LoadPackage(&extra, ARENA_FIGURE_TEXTURE_CONTEXT, "gamedataextra.iff", &heap, &work), 1);
  ASSERT_EQ(LoadPackage(&stadium, ARENA_FIGURE_SET_CONTEXT, "s729.iff", &heap, &work), 1);
  ASSERT_EQ(Arena_StartMediaFigures(), 1);
  SetUpPipeline(0, &Make);
  if (!device) {
    TearDownPipeline();
    Arena_EndMediaFigures();
    stadium.Unload();
    extra.Unload();
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  // The first court-side group stands along z = 1050 facing the court; one
  // of them at x = -100, seen from the court; above his head the frame is clear.
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{-100.0f, 120.0f, 600.0f, 1.0f}, target{-100.0f, 120.0f, 1050.0f, 1.0f};
  view.LookAt(&eye, &target);
  KZVECTOR4 chest{}, beside{};
  const KZVECTOR4 chest_at{-100.0f, 120.0f, 1050.0f, 1.0f}, beside_at{-100.0f, 280.0f, 1050.0f, 1.0f};
  view.Project(&chest_at, &chest);
  view.Project(&beside_at, &beside);
  const auto draw = [&](back_buffer_read::BACK_BUFFER_READ* read) {
    for (int frame = 0; frame < 2; ++frame) {
      Gfx_BeginFrame();
      Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
      Gfx_SetView(&view);
      Arena_DrawMediaFigures(1);
      if (frame == 1) {
        EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, read), 1);
      }
      Gfx_EndFrame();
    }
    Gfx_WaitGpuIdle();
    Gfx_SetView(nullptr);
  };
  back_buffer_read::BACK_BUFFER_READ shown(kSize, kSize), hidden(kSize, kSize);
  draw(&shown);
  ARENA_BOARD_SERVICES services;
  services.Main_GetSidelineSetting = [] { return 1; };
  Arena_SetBoardServices(&services);
  draw(&hidden);
  TearDownPipeline();
  Arena_EndMediaFigures();
  stadium.Unload();
  extra.Unload();
  ASSERT_EQ(shown.done, 1);
  ASSERT_EQ(hidden.done, 1);
  const auto px = [](const back_buffer_read::BACK_BUFFER_READ& r, const KZVECTOR4& p) {
    return r.At(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
  };
  EXPECT_TRUE(Within(px(shown, chest), 0xFFCCCCCCu, 3)) << std::hex << px(shown, chest);
  EXPECT_EQ(px(shown, beside), 0xFF000000u) << std::hex << px(shown, beside);
  EXPECT_EQ(px(hidden, chest), 0xFF000000u) << std::hex << px(hidden, chest);
}

}  // namespace video_boards_gl_test
