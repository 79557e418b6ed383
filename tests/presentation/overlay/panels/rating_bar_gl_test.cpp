// The rating indicator's shipped scene drawn by the UI runtime on the
// OpenGL device (EGL surfaceless, 640 x 360, widescreen) and read back:
// the indicator's element comes up as a UI scene from its package under
// the root UI context; its first show sets the bar to the score (the fill
// pair drawn, the back pair not), and a falling grade change runs the back
// pair's clocks down from the old score's time at half speed while the
// fill pair is gone from the frame; the sequencer waits for the run. The
// gate's hide takes the whole indicator out of the frame. Skips without an
// OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "league/game_mode/settings/user_setup.h"
#include "platform/gpu/gl_device.h"
#include "gameplay/rules/stats/player_channels.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture_handler.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/scene_handlers.h"
#include "render/text/text_services.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/game_type_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/overlay/panels_writer.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_system.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"

namespace rating_bar_gl_test {

constexpr int32_t kWidth = 640, kHeight = 360;
constexpr float kDt = 1.0f / 60.0f;
constexpr uint32_t kFrontEnd = "RATING_GL_FRONT_END"_kzhash;
constexpr uint32_t kScene = "RATING_GL_SCENE"_kzhash;
float g_score = 75.0f;
int32_t g_reel = 0;
int32_t g_resource = 0;

// Pixels of the fill colour (green well above red and blue) and of the
// back colour (red or blue, whichever byte order, well above green).
struct COLOURS {
  int32_t fill = 0, back = 0;
};
COLOURS Count(const std::vector<uint32_t>& pixels) {
  COLOURS c;
  for (uint32_t p : pixels) {
    const int32_t a = static_cast<int32_t>(p & 255), g = static_cast<int32_t>((p >> 8) & 255);
    const int32_t b = static_cast<int32_t>((p >> 16) & 255);
    const int32_t rb = a > b ? a : b;
    c.fill += g > rb + 60;
    c.back += rb > g + 60;
  }
  return c;
}

class RatingBarGl : public ::testing::Test, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    m = Gfx_GetModuleData();
    kept_display = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    m->display_settings.wide = 1;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    Gfx_InitSceneDrawing();
    test_support::ResetResourceRegistry();
    VelkoMenu_RegisterUiResourceHandlers();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetFontResourceHandler());
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_InstallTextServices();
    std::vector<uint8_t> front_end_bytes, scene_bytes, again;
    ASSERT_EQ(ui_writer::UiWriter_BuildFrontEnd(&front_end_bytes), 1);
    ASSERT_EQ(panels_writer::PanelsWriter_BuildRatingPackage(&scene_bytes), 1);
    ASSERT_EQ(panels_writer::PanelsWriter_BuildRatingPackage(&again), 1);
    ASSERT_EQ(scene_bytes, again) << "the same bytes on every run";
    files.Add("VelkoFrontend.iff", front_end_bytes);
    files.Add("ratingindicator.iff", scene_bytes);
    ASSERT_EQ(package_test::LoadPackage(&front_end, kFrontEnd, "VelkoFrontend.iff", &heap, &work), 1);
    ASSERT_EQ(package_test::LoadPackage(&scene, kScene, "ratingindicator.iff", &heap, &work), 1);
    loaded = 1;
    // As the overlays load a UI scene's package: under the root UI context.
    VelkoMenu_GetRootUiContext()->AddChild(&scene);
    UiTest_EnsureUiHeap();
    VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
    ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
    s = VelkoMenu_GetUiSystem();
    VelkoMenu_GetCanvasHalfExtents(&s->half_width, &s->half_height);

    // The single-player view of one user on side 1 under a shown scorebug.
    game_type_fixture::Install();
    GameType_SetRuleWord(6, 1u << 3);
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, 1);
    saved = Overlay_GetRatingServices();
    saved_bug = Overlay_GetScorebugServices();
    saved_side = GameMode_GetUserSide(0);
    g_score = 75.0f;
    g_reel = 0;
    RATING_INDICATOR_SERVICES& r = Overlay_GetRatingServices();
    r = RATING_INDICATOR_SERVICES{};
    r.Rules_GetPlayerPerformanceScore = [](int32_t) { return g_score; };
    r.Online_IsControllerSlotFree = [](int32_t slot) { return slot == 0 ? 1 : 0; };
    r.Replay_IsReelPlaying = [] { return g_reel; };
    SCOREBUG_SERVICES b = saved_bug;
    b.VelkoMenu_FindUiResource = [](uint32_t, uint32_t, uint32_t) -> void* { return &g_resource; };
    b.Overlay_IsScorebugPackageLoaded = [] { return 1; };
    Overlay_SetScorebugServices(&b);
    GameMode_SetUserSide(0, 1);
    Overlay_Init(Overlay_GetManager(), 0, 0);
    Overlay_StartScorebug();
    Overlay_ShowScorebug();
    Overlay_StartRatingIndicator();
    process.frame_seconds = kDt;
    started = 1;
  }
  void TearDown() override {
    if (started) {
      Overlay_EndRatingIndicator();
      Overlay_StopScorebug();
      Overlay_Shutdown(Overlay_GetManager());
      Overlay_GetRatingServices() = saved;
      Overlay_SetScorebugServices(&saved_bug);
      GameMode_SetUserSide(0, saved_side);
      game_type_fixture::Remove();
    }
    if (loaded) {
      Gfx_WaitGpuIdle();
      scene.UnlinkSibling();
      scene.Unload();
      front_end.Unload();
      test_support::ResetResourceRegistry();
    }
    if (device) TearDownPipeline();
    m->display_settings = kept_display;
    VelkoMenu_UpdateDisplayFlags();
  }
  // The overlays' update, the indicator's and the runtime's, n frames.
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      Overlay_Update(Overlay_GetManager(), &process, kDt, 0);
      Overlay_UpdateRatingIndicator(kDt);
      UI_SYSTEM::Update(s, kDt);
    }
  }
  // One frame of the runtime's draw pass read back (the second of two).
  std::vector<uint32_t> Draw() {
    back_buffer_read::BACK_BUFFER_READ read(kWidth, kHeight);
    for (int32_t pass = 0; pass < 2; ++pass) {
      Gfx_BeginFrame();
      Gfx_ClearFrame(0xFF303030u, 0, 1.0f);
      VelkoMenu_DrawUiSystem(s, nullptr);
      if (pass == 1) {
        EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
      }
      Gfx_EndFrame();
      Gfx_WaitGpuIdle();
    }
    EXPECT_EQ(read.done, 1);
    return read.pixels;
  }
  // A bar node's clock value of the shown element.
  float NodeValue(int32_t node, uint32_t key) {
    OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), RATING_ELEMENT, nullptr);
    KZUIELEMENT* n = e && e->ui_tree ? VelkoMenu_FindChildElement(e->ui_tree, RATING_BAR_NODE[node]) : nullptr;
    float v = -1.0f;
    if (n) KZUIDATABASE::GetFloat(UiElement_Database(n), key, &v);
    return v;
  }

  GFX_MODULE_DATA* m = nullptr;
  GFX_DISPLAY_MODE kept_display{};
  int32_t loaded = 0, started = 0, saved_side = 0;
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT front_end, scene;
  UI_SYSTEM* s = nullptr;
  MENU_PROCESS process = {};
  RATING_INDICATOR_SERVICES saved;
  SCOREBUG_SERVICES saved_bug;
};

TEST_F(RatingBarGl, TheBarsNodesRunTheirOwnClocksAndTheShownPairIsDrawn) {
  ASSERT_EQ(Overlay_IsRatingStarted(), 1);
  Frames(90);
  ASSERT_EQ(Overlay_GetRatingState(), 2) << "shown, the bar set, waiting";
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), RATING_ELEMENT, nullptr);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->ui_tree, nullptr) << "the element is the package's UI scene";
  const float shown_time = Overlay_GetRatingBarSceneTime(Rules_GetGradeFraction(75.0f));
  EXPECT_NEAR(NodeValue(0, KZUI_ATTR_SCENE_TIME), shown_time, 1e-4f) << "the set ran to the score's time";
  EXPECT_EQ(NodeValue(0, KZUI_ATTR_PLAY_SPEED), 1.0f) << "a set at the full factor";
  const COLOURS first = Count(Draw());
  EXPECT_GT(first.fill, 200) << "the fill pair is drawn";
  EXPECT_EQ(first.back, 0) << "the back pair is not";

  // A fall: the back pair runs from the old score's time towards the new.
  Overlay_QueueGradeChangeEvent(0, 0.0f, -10.0f, 17, 0, 0);  // 75 -> 66.25: a grade down
  for (int32_t i = 0; i < 120 && Overlay_GetRatingState() != 3; ++i) Frames(1);
  Frames(3);
  ASSERT_EQ(Overlay_GetRatingState(), 3) << "the change shows while the bar runs";
  const float a = NodeValue(2, KZUI_ATTR_SCENE_TIME);
  EXPECT_EQ(NodeValue(2, KZUI_ATTR_PLAY_SPEED), -0.5f) << "a run backwards at half the factor";
  EXPECT_NEAR(NodeValue(2, KZUI_ATTR_END_TIME), shown_time, 1e-4f) << "from the old score's time";
  EXPECT_LT(a, shown_time);
  Frames(6);
  EXPECT_NEAR(NodeValue(2, KZUI_ATTR_SCENE_TIME), a - 0.5f * 6.0f * kDt, 1e-4f) << "its own clock, at its factor";
  EXPECT_NEAR(NodeValue(0, KZUI_ATTR_SCENE_TIME), NodeValue(2, KZUI_ATTR_SCENE_TIME), 1e-4f)
      << "the hidden pair runs alike";
  const COLOURS falling = Count(Draw());
  EXPECT_GT(falling.back, 200) << "the back pair is drawn";
  EXPECT_EQ(falling.fill, 0) << "the fill pair is not";
  EXPECT_EQ(Overlay_GetRatingState(), 3) << "the sequencer waits for the bar";

  // A highlight reel's gate takes the indicator out of the frame.
  g_reel = 1;
  Frames(1);
  ASSERT_EQ(Overlay_IsRatingHiddenByGate(), 1);
  const COLOURS gated = Count(Draw());
  EXPECT_EQ(gated.fill + gated.back, 0) << "nothing of the indicator";
  g_reel = 0;
  Frames(1);
  EXPECT_EQ(Overlay_IsRatingHiddenByGate(), 0);
  EXPECT_GT(Count(Draw()).back, 200) << "back with its state";
}

}  // namespace rating_bar_gl_test
