// The HUD's world pass over a match's court players, drawn with the default
// HUD content on the OpenGL device (EGL surfaceless) and read back: the
// control mat under a user's home point guard is drawn in his colour (the
// user colour, or in a presentation-gated game his court slot's), and once
// he stands off the picture the off-screen arrow takes its place on the
// inset line 15 % in from the edge he left by. Skips without an OpenGL 3.3
// core context. Posed frame after frame, the mat stays under a user who
// stands off the centre.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/actors/core/actor_controller.h"
#include "platform/gpu/gl_device.h"
#include "presentation/hud/hud_component_services.h"
#include "presentation/hud/button_icons.h"
#include "presentation/hud/hud_components.h"
#include "presentation/hud/pass_target.h"
#include "presentation/hud/player_indicator.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/match_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/hud/hud_writer.h"
#include "tools/players/player_content_writer.h"
#include "ui/layout/layout_handler.h"
#include "engine/font/font_services.h"
#include "camera/core/camera_system.h"
#include "camera/core/camera_object.h"
#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "render/text/text_services.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"
#include "ui/text/gui_view.h"

namespace hud_indicator_frames_test {

using back_buffer_read::BACK_BUFFER_READ;
using namespace package_test;

constexpr int32_t kWidth = 160, kHeight = 120;
constexpr uint32_t kClear = 0xff000000u;
constexpr uint32_t kUserColour = 0xffe07020u;

bool Near(uint32_t got, uint32_t want) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>((got >> shift) & 255) - static_cast<int>((want >> shift) & 255)) > 2) return false;
  return true;
}

int32_t g_gated = 0, g_online = 1;
float g_turbo = 0.0f, g_fatigue = 0.0f;
int32_t g_button = -1;  // the play-call button bound to court slot 2
KZVECTOR4 g_head{};
const GFX_VIEW* g_match_view = nullptr;

class HudIndicatorFrames : public match_fixture::MATCH_TEST, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    MATCH_TEST::SetUp();
    std::vector<PLAYER_CONTENT_ITEM> items;
    ASSERT_EQ(HudWriter_Items(&items), 1);
    std::vector<uint8_t> file;
    ASSERT_EQ(PlayerContentWriter_BuildPackage(items, &file), 1);
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept_ = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    test_support::ResetResourceRegistry();
    Gfx_RegisterTextureResourceHandler();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    files_.Add("hud.iff", file);
    ASSERT_EQ(LoadPackage(&context_, Hash("hud.iff"), "hud.iff", &heap_, &work_), 1);
    loaded_ = 1;
    Start();
    saved_hud_ = Presentation_GetHudServices();
    saved_ = Presentation_GetHudComponentServices();
    HUD_SERVICES h = Presentation_DefaultHudServices();
    h.GameType_GetCurrentStateId = [] { return 9; };
    h.Online_IsControllerSlotFree = [](int32_t) { return 1; };
    h.GameMode_GetTeamColorEntry = [](int32_t) { return kUserColour; };
    h.Overlay_IsPresentationBlocked = [] { return g_gated; };
    h.Overlay_IsSubstitutionPanelOff = [] { return g_gated; };
    h.Overlay_SideHasFreeInputSlot = [](int32_t home) { return home ? 1 : 0; };
    Presentation_SetHudServices(h);
    // The default content's scenes and textures, as the match finds them.
    HUD_COMPONENT_SERVICES s = Presentation_DefaultHudComponentServices();
    s.Online_IsGameInProgress = [] { return g_online; };
    s.Player_GetTurboLevel = [](GAME_ACTOR*) { return g_turbo; };
    s.Player_GetFatigueLevel = [](GAME_ACTOR*) { return g_fatigue; };
    Presentation_SetHudComponentServices(s);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      a->controller->user_slot = -1;
      Stand(a, -2000.0f, -2000.0f);  // far behind the eye
    }
    user_ = Slot(Home(), 1);
    user_->controller->user_slot = 0;
    Stand(user_, 0.0f, 0.0f);
    // Looking down at the point guard from above and in front.
    const KZVECTOR4 eye{0.0f, 300.0f, 220.0f, 1.0f}, focus{0.0f, 0.0f, 0.0f, 1.0f};
    Gfx_InitPerspectiveView(&view_, nullptr);
    view_.LookAt(&eye, &focus);
  }
  void TearDown() override {
    if (loaded_) {
      Presentation_ReleaseHudComponents();
      Presentation_SetHudServices(saved_hud_);
      Presentation_SetHudComponentServices(saved_);
      Gfx_WaitGpuIdle();
      Util_UnloadContextByHash(Hash("hud.iff"));
      Gfx_GetSceneResourceHandler()->Unlink();
      Gfx_GetTextureResourceHandler()->Unlink();
      test_support::ResetResourceRegistry();
    }
    g_gated = 0;
    g_online = 1;
    g_turbo = g_fatigue = 0.0f;
    g_match_view = nullptr;
    Gfx_SetView(nullptr);
    TearDownPipeline();
    Gfx_GetModuleData()->display_settings = kept_;
    Gfx_SetBackBufferSize(kept_.width, kept_.height);
    MATCH_TEST::TearDown();
  }
  // A match frame's HUD: the update, then the world pass under the view;
  // the last of `frames` is read back (a texture's device object comes a
  // frame after its first use).
  BACK_BUFFER_READ Frames(int32_t frames, int32_t screen_pass = 0) {
    BACK_BUFFER_READ read(kWidth, kHeight);
    for (int32_t f = 0; f < frames; ++f) {
      Presentation_UpdateHudComponents(1.0f / 60.0f);
      Gfx_BeginFrame();
      Gfx_ClearFrame(kClear, 0, 1.0f);
      Gfx_SetView(&view_);
      if (screen_pass) Presentation_DrawHudScreenPass();
      else Presentation_DrawHudWorldPass();
      if (f == frames - 1) {
        EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &BACK_BUFFER_READ::Callback, &read), 1);
      }
      Gfx_EndFrame();
    }
    Gfx_WaitGpuIdle();
    return read;
  }
  // The pixel a world point projects to.
  void Pixel(const KZVECTOR4& p, int32_t* x, int32_t* y) {
    KZVECTOR4 out{};
    view_.Project(&p, &out);
    *x = static_cast<int32_t>(out.x);
    *y = static_cast<int32_t>(out.y);
  }
  GFX_DISPLAY_MODE kept_{};
  PACKAGE_FILES files_;
  TEST_HEAP heap_;
  std::vector<uint8_t> work_ = std::vector<uint8_t>(1 << 20);
  KZSTATICCONTEXT context_;
  int32_t loaded_ = 0;
  HUD_SERVICES saved_hud_;
  HUD_COMPONENT_SERVICES saved_;
  GAME_ACTOR* user_ = nullptr;
  GFX_VIEW view_;
};

TEST_F(HudIndicatorFrames, TheMatUnderTheUsersPlayerIsInHisColourAndLeavingThePictureBringsTheArrow) {
  struct CASE {
    int32_t gated;
    uint32_t colour;
  };
  // Court slot 1's colour in a gated game with his slot free; else the user's.
  const CASE cases[] = {{0, kUserColour}, {1, 0xff3df049u}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.gated ? "gated" : "not gated");
    g_gated = c.gated;
    Stand(user_, 0.0f, 0.0f);
    Presentation_CreateHudComponents();
    const BACK_BUFFER_READ r = Frames(2);
    ASSERT_EQ(r.done, 1);
    ASSERT_EQ(Presentation_GetPlayerIndicatorComponent().GetRecord(0).state, 2);
    KZVECTOR4 anchor{};
    Presentation_GetHudAnchor(user_, &anchor);
    anchor.y += Presentation_GetMarkerHeight(Presentation_GetHudUserIndex(user_));
    int32_t x = 0, y = 0;
    Pixel(anchor, &x, &y);
    ASSERT_TRUE(x > 4 && x < kWidth - 4 && y > 4 && y < kHeight - 4) << x << ", " << y;
    for (int32_t d = -4; d <= 4; d += 2) {
      EXPECT_TRUE(Near(r.At(x + d, y), c.colour)) << x + d << ", " << y << std::hex << " " << r.At(x + d, y);
      EXPECT_TRUE(Near(r.At(x, y + d), c.colour)) << x << ", " << y + d << std::hex << " " << r.At(x, y + d);
    }
    // Beyond the mat (radius 40) and its bars (turned with the camera,
    // within 70 of him) the clear shows all round.
    for (int32_t k = 0; k < 8; ++k) {
      const float a = 0.7853982f * static_cast<float>(k);
      Pixel(KZVECTOR4{anchor.x + 80.0f * std::cos(a), anchor.y, anchor.z + 80.0f * std::sin(a), 1.0f}, &x, &y);
      EXPECT_TRUE(Near(r.At(x, y), kClear)) << k << std::hex << " " << r.At(x, y);
    }
    Presentation_ReleaseHudComponents();
  }

  // A gated game with no online game in progress draws the markers faint:
  // the mat keeps its colour at alpha 0x66.
  g_online = 0;
  Presentation_CreateHudComponents();
  Frames(1);
  const HUD_COMPONENT_SERVICES& services = Presentation_GetHudComponentServices();
  GFX_SCENE_INSTANCE* scene = services.Presentation_FindHudScene(Util_HashNameConst("indicator"));
  EXPECT_EQ(services.Overlay_GetScenePartColour(scene, Util_HashNameConst("indicator_mat")), 0x663df049u);
  Presentation_ReleaseHudComponents();
  g_online = 1;

  // Off the picture far to the right: no mat, the arrow on the inset line.
  g_gated = 0;
  Stand(user_, 90000.0f, 0.0f);
  Presentation_CreateHudComponents();
  const BACK_BUFFER_READ r = Frames(3);
  ASSERT_EQ(r.done, 1);
  KZVECTOR4 p{90000.0f, 0.0f, 0.0f, 1.0f}, s{};
  view_.Project(&p, &s);
  const PRESENTATION_ARROW arrow = Presentation_PlaceOffscreenArrow(s.x, s.y, s.w > 0.0f, 0.0f, 0.0f, kWidth, kHeight);
  ASSERT_EQ(arrow.drawn, 1);
  EXPECT_FLOAT_EQ(arrow.x, kWidth * 0.85f);
  int32_t coloured = 0, elsewhere = 0;
  const int32_t cx = static_cast<int32_t>(arrow.x), cy = static_cast<int32_t>(arrow.y);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool lit = !Near(r.At(x, y), kClear);
      if (std::abs(x - cx) <= 3 && std::abs(y - cy) <= 3) coloured += Near(r.At(x, y), kUserColour);
      else if (lit && (std::abs(x - cx) > 12 || std::abs(y - cy) > 12)) ++elsewhere;
    }
  EXPECT_GE(coloured, 20) << "around (" << cx << ", " << cy << ") " << std::hex << r.At(cx, cy);
  EXPECT_EQ(elsewhere, 0) << "nothing but the arrow is drawn";
}

// Posed again every frame, the mat stays about a user who stands off the
// court's centre: each pose starts from the parts' rest, not from the last
// frame's turned and moved matrices.
TEST_F(HudIndicatorFrames, FrameAfterFrameTheMatStaysUnderAUserOffTheCentre) {
  Stand(user_, 40.0f, 30.0f);
  Presentation_CreateHudComponents();
  const BACK_BUFFER_READ r = Frames(30);
  ASSERT_EQ(r.done, 1);
  KZVECTOR4 anchor{};
  Presentation_GetHudAnchor(user_, &anchor);
  anchor.y += Presentation_GetMarkerHeight(Presentation_GetHudUserIndex(user_));
  int32_t x = 0, y = 0;
  Pixel(anchor, &x, &y);
  ASSERT_TRUE(x > 4 && x < kWidth - 4 && y > 4 && y < kHeight - 4) << x << ", " << y;
  for (int32_t d = -4; d <= 4; d += 4) {
    EXPECT_TRUE(Near(r.At(x + d, y), kUserColour)) << x + d << ", " << y << std::hex << " " << r.At(x + d, y);
    EXPECT_TRUE(Near(r.At(x, y + d), kUserColour)) << x << ", " << y + d << std::hex << " " << r.At(x, y + d);
  }
  Presentation_ReleaseHudComponents();
}

// The turbo and fatigue bars in front of the mat fill by the player's two
// levels: each bar's texture shows its filled colour over that share of
// the bar, from its far end, and its empty colour over the rest.
TEST_F(HudIndicatorFrames, TheTurboAndFatigueBarsFillByThePlayersLevels) {
  HUD_COMPONENT_SERVICES s = Presentation_GetHudComponentServices();
  s.Camera_GetCurrentHeading = [] { return -30037; };  // the markers unturned
  Presentation_SetHudComponentServices(s);
  // Above the player and his bars (z 46..52 and 53..59 from him),
  // narrowly.
  const KZVECTOR4 eye{0.0f, 250.0f, 140.0f, 1.0f}, focus{0.0f, 0.0f, 28.0f, 1.0f};
  view_.LookAt(&eye, &focus);
  view_.SetHorizontalFov(4369, 1);  // 24 degrees
  struct CASE {
    float turbo, fatigue;
  };
  const CASE cases[] = {{0.25f, 0.75f}, {1.0f, 0.0f}, {0.5f, 0.5f}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(::testing::Message() << "turbo " << c.turbo << ", fatigue " << c.fatigue);
    g_turbo = c.turbo;
    g_fatigue = c.fatigue;
    Presentation_CreateHudComponents();
    // The bars' textures reach the device a frame after their first use.
    const BACK_BUFFER_READ r = Frames(3);
    ASSERT_EQ(r.done, 1);
    KZVECTOR4 anchor{};
    Presentation_GetHudAnchor(user_, &anchor);
    const float y = anchor.y + Presentation_GetMarkerHeight(Presentation_GetHudUserIndex(user_)) + 0.2f;
    const struct {
      float z, level;
      uint32_t colour;
    } bars[2] = {{49.0f, c.turbo, HUD_WRITER_TURBO_COLOUR}, {56.0f, c.fatigue, HUD_WRITER_FATIGUE_COLOUR}};
    for (const auto& bar : bars)
      for (float x : {-24.0f, -8.0f, 8.0f, 24.0f}) {
        // The bar runs from x -28 to 28; its fill from 28 - 56 x level to 28.
        const bool filled = x > 28.0f - 56.0f * bar.level;
        int32_t px = 0, py = 0;
        Pixel(KZVECTOR4{anchor.x + x, y, anchor.z + bar.z, 1.0f}, &px, &py);
        const uint32_t want = filled ? bar.colour : HUD_WRITER_BAR_EMPTY;
        EXPECT_TRUE(Near(r.At(px, py), want))
            << "bar at " << bar.z << ", x " << x << " (" << px << ", " << py << ")" << std::hex << " " << r.At(px, py);
      }
    Presentation_ReleaseHudComponents();
  }
}

// The centre texel of a cell of the default button sheet.
uint32_t SheetCell(int32_t cell) {
  const std::vector<uint32_t> sheet = HudWriter_ButtonSheet(0);
  const uint32_t size = HUD_WRITER_SHEET_SIZE / 4;
  return sheet[(static_cast<uint32_t>(cell / 4) * size + size / 2) * HUD_WRITER_SHEET_SIZE +
               static_cast<uint32_t>(cell % 4) * size + size / 2];
}

// While the user holds the play-call button, the team-mate his mapping
// gives a button floats that button's face, its cell of the default sheet,
// over his head in the screen pass; an unbound team-mate shows nothing.
TEST_F(HudIndicatorFrames, ThePlayCallButtonFloatsOverTheTeamMatesHeadInItsSheetCell) {
  GAME_ACTOR* mate = Slot(Home(), 2);
  Stand(mate, 0.0f, 0.0f);
  g_head = KZVECTOR4{0.0f, 40.0f, 0.0f, 1.0f};
  HUD_COMPONENT_SERVICES s = Presentation_GetHudComponentServices();
  s.Player_IsFlag0Set = [](const TEAM_GAME_RECORD*) { return 1; };
  s.Presentation_GetPlayerHeadPoint = [](GAME_ACTOR*, KZVECTOR4* out) {
    *out = g_head;
    return 1;
  };
  s.Controller_GetPassButton = [](int32_t, int32_t court_slot) { return court_slot == 2 ? g_button : -1; };
  Presentation_SetHudComponentServices(s);
  user_->controller->buttons = 0x2000u;
  // The head point raised by a foot, in the pixels of the world view.
  int32_t x = 0, y = 0;
  Pixel(KZVECTOR4{g_head.x, g_head.y + 30.48f, g_head.z, 1.0f}, &x, &y);
  ASSERT_TRUE(x > 4 && x < kWidth - 4 && y > 4 && y < kHeight - 4) << x << ", " << y;
  for (int32_t button : {0, 5, -1}) {
    SCOPED_TRACE(::testing::Message() << "button " << button);
    g_button = button;
    Presentation_CreateHudComponents();
    const BACK_BUFFER_READ r = Frames(3, 1);
    ASSERT_EQ(r.done, 1);
    EXPECT_EQ(Presentation_GetPlayCallComponent().GetRecord(1).shown, 1);
    const uint32_t want = button >= 0 ? SheetCell(button) : kClear;
    EXPECT_TRUE(Near(r.At(x, y), want)) << x << ", " << y << std::hex << " " << r.At(x, y) << " want " << want;
    // Nothing a cell's width away.
    for (int32_t d : {-12, 12}) EXPECT_TRUE(Near(r.At(x + d, y), kClear)) << d << std::hex << " " << r.At(x + d, y);
    Presentation_ReleaseHudComponents();
  }
  user_->controller->buttons = 0;
}

// A player whose overall is 85 or more shows the rating badge, its icon of
// the default content, beside his feet in the screen pass.
TEST_F(HudIndicatorFrames, TheRatingBadgeShowsItsIconBesideThePlayer) {
  HUD_COMPONENT_SERVICES s = Presentation_GetHudComponentServices();
  s.Player_GetRating = [](GAME_ACTOR*, int32_t index) { return index == 67 ? 90 : 50; };
  Presentation_SetHudComponentServices(s);
  Presentation_CreateHudComponents();
  const BACK_BUFFER_READ r = Frames(3, 1);
  ASSERT_EQ(r.done, 1);
  ASSERT_EQ(Presentation_GetAbilityKind(user_), 2);
  ASSERT_EQ(Presentation_GetPlayerAbilityComponent().GetRecord(0).shown, 1);
  KZVECTOR4 anchor{};
  Presentation_GetHudAnchor(user_, &anchor);
  anchor.y = 0.0f;
  int32_t x = 0, y = 0;
  Pixel(anchor, &x, &y);
  // 40 units of the GUI canvas (640 across) to the left of his feet.
  const int32_t bx = x - static_cast<int32_t>(std::lround(40.0f * kWidth / 640.0f));
  // The icon's disc is some five pixels across: its colour about the point.
  int32_t hits = 0;
  for (int32_t dy = -2; dy <= 2; ++dy)
    for (int32_t dx = -2; dx <= 2; ++dx) hits += Near(r.At(bx + dx, y + dy), HUD_WRITER_BADGE_COLOURS[1]);
  EXPECT_GE(hits, 4) << bx << ", " << y << std::hex << " " << r.At(bx, y);
  EXPECT_TRUE(Near(r.At(x + 10, y), kClear)) << std::hex << r.At(x + 10, y);
  Presentation_ReleaseHudComponents();
}

// The play art's pass icon over a receiver: the cell of the play-call
// scene above his head, the first cell, his court slot's (flag 1) or the
// far receiver's texture (flag 2); nothing without a passer.
TEST_F(HudIndicatorFrames, TheSlotButtonIconOverAPlayerShowsTheCellItsFlagsChoose) {
  GAME_ACTOR* mate = Slot(Home(), 2);
  Stand(mate, 0.0f, 0.0f);
  g_match_view = &view_;
  HUD_COMPONENT_SERVICES s = Presentation_GetHudComponentServices();
  s.Main_GetMatchView = [] { return g_match_view; };
  Presentation_SetHudComponentServices(s);
  const ACTOR_MATRIX& head = mate->pose[15];
  int32_t x = 0, y = 0;
  Pixel(KZVECTOR4{head.m[3][0], head.m[3][1] + 30.48f, head.m[3][2], 1.0f}, &x, &y);
  ASSERT_TRUE(x > 4 && x < kWidth - 4 && y > 4 && y < kHeight - 4) << x << ", " << y;
  struct CASE {
    int32_t flags;
    GAME_ACTOR* viewer;
    uint32_t colour;
  };
  const CASE cases[] = {{0, user_, SheetCell(0)},
                        {1, user_, SheetCell(1)},  // court slot 2
                        {3, user_, HUD_WRITER_FAR_PASS_COLOUR},
                        {1, nullptr, kClear}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.flags << (c.viewer ? "" : ", no passer"));
    BACK_BUFFER_READ r(kWidth, kHeight);
    for (int32_t f = 0; f < 3; ++f) {  // the textures reach the device after their first use
      Gfx_BeginFrame();
      Gfx_ClearFrame(kClear, 0, 1.0f);
      Gfx_SetView(&view_);
      Presentation_DrawSlotButtonIcon(mate, c.viewer, c.flags);
      EXPECT_EQ(Gfx_GetCurrentView() ? Gfx_GetCurrentView()->perspective : -1, 1) << "the caller's view comes back";
      if (f == 2) {
        EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &BACK_BUFFER_READ::Callback, &r), 1);
      }
      Gfx_EndFrame();
    }
    Gfx_WaitGpuIdle();
    ASSERT_EQ(r.done, 1);
    EXPECT_TRUE(Near(r.At(x, y), c.colour)) << x << ", " << y << std::hex << " " << r.At(x, y);
    for (int32_t d : {-12, 12}) EXPECT_TRUE(Near(r.At(x + d, y), kClear)) << d << std::hex << " " << r.At(x + d, y);
  }
}

// An icon sorts with the world at the depth of the point it marks: the
// user's mat, drawn first, hides an icon whose point lies under the floor
// beneath it, and not one whose point lies above it.
TEST_F(HudIndicatorFrames, AnIconIsHiddenByTheMatInFrontOfItsPointAndNotBehindIt) {
  GAME_ACTOR* mate = Slot(Home(), 2);
  Stand(mate, 0.0f, 0.0f);
  g_match_view = &view_;
  HUD_COMPONENT_SERVICES s = Presentation_GetHudComponentServices();
  s.Main_GetMatchView = [] { return g_match_view; };
  Presentation_SetHudComponentServices(s);
  Presentation_CreateHudComponents();
  ACTOR_MATRIX& head = mate->pose[15];
  for (const float height : {-60.0f, 60.0f}) {
    SCOPED_TRACE(::testing::Message() << "point at height " << height);
    head.m[3][0] = head.m[3][2] = 0.0f;
    head.m[3][1] = height - 30.48f;
    int32_t x = 0, y = 0;
    Pixel(KZVECTOR4{0.0f, height, 0.0f, 1.0f}, &x, &y);
    BACK_BUFFER_READ r(kWidth, kHeight);
    for (int32_t f = 0; f < 3; ++f) {
      Presentation_UpdateHudComponents(1.0f / 60.0f);
      Gfx_BeginFrame();
      Gfx_ClearFrame(kClear, 0, 1.0f);
      Gfx_SetView(&view_);
      Presentation_DrawHudWorldPass();
      Presentation_DrawSlotButtonIcon(mate, user_, 0);
      if (f == 2) {
        EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &BACK_BUFFER_READ::Callback, &r), 1);
      }
      Gfx_EndFrame();
    }
    Gfx_WaitGpuIdle();
    ASSERT_EQ(r.done, 1);
    const uint32_t want = height < 0.0f ? kUserColour : SheetCell(0);  // the mat, or the icon over it
    EXPECT_TRUE(Near(r.At(x, y), want)) << x << ", " << y << std::hex << " " << r.At(x, y) << " want " << want;
  }
  Presentation_ReleaseHudComponents();
}


namespace name_plate {

// The plate's texts, the front end's fonts for the menu text to print in.
class HudNamePlateFrames : public HudIndicatorFrames {
 protected:
  void SetUp() override {
    HudIndicatorFrames::SetUp();
    if (!device || HasFatalFailure()) return;
    kept_text_ = Util_GetTextRenderServices();
    Util_SetTextRenderServices(Gfx_GetTextServices());
    VelkoMenu_RegisterUiResourceHandlers();
    Util_RegisterResourceHandler(Gfx_GetFontResourceHandler());
    std::vector<uint8_t> fonts;
    ASSERT_EQ(ui_writer::UiWriter_BuildFrontEnd(&fonts), 1);
    files_.Add("fonts.iff", fonts);
    ASSERT_EQ(LoadPackage(&fonts_, Hash("fonts.iff"), "fonts.iff", &heap_, &work_), 1);
    fonts_loaded_ = 1;
    GameText_ResetGlyphTables();
    GameText_InitGlyphTables();
    std::vector<uint8_t> table;
    ASSERT_EQ(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table), 1);
    texts_size_ = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    texts_ = static_cast<uint8_t*>(Window_AllocPages(texts_size_, 1));
    std::memcpy(texts_, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(texts_, static_cast<uint32_t>(table.size())), 1);
    bound_ = 1;
    VelkoMenu_InitScreenSlot();
    GameText_SetupGuiView();
  }
  void TearDown() override {
    if (loaded_) Presentation_ReleaseHudComponents();
    if (bound_) Util_GetLocalize().UnbindTable(texts_);
    if (texts_) Window_FreePages(texts_, texts_size_);
    if (fonts_loaded_) {
      Gfx_WaitGpuIdle();
      GameText_ResetGlyphTables();
      GameText_GetMenuText()->SetFontTable(0, nullptr, 1.0f, 0);
      GameText_GetMenuText()->SetIconTable(0, nullptr, 0);
      Util_UnloadContextByHash(Hash("fonts.iff"));
      Util_SetTextRenderServices(kept_text_);
    }
    HudIndicatorFrames::TearDown();
  }
  KZSTATICCONTEXT fonts_;
  int32_t fonts_loaded_ = 0, bound_ = 0;
  uint8_t* texts_ = nullptr;
  uint32_t texts_size_ = 0;
  const KZTEXT_RENDER_SERVICES* kept_text_ = nullptr;
};

int32_t g_name_mode = 0;

TEST_F(HudNamePlateFrames, ThePlateOfTheUsersPlayerPrintsHisNameBetweenHisFeetAndTheCamera) {
  HUD_COMPONENT_SERVICES s = Presentation_GetHudComponentServices();
  s.GameMode_GetPlayerNameMode = [] { return g_name_mode; };
  s.Camera_GetCurrentPosition = [] {
    static const KZVECTOR4 eye{0.0f, 300.0f, 220.0f, 1.0f};
    return &eye;
  };
  Presentation_SetHudComponentServices(s);
  // The plates project through the camera's view: the frames' own.
  Camera_Init(1, 0);
  Camera_GetCurrentCamera()->view = view_;
  // A name of our own, in the address window the row points into.
  auto* name = static_cast<char16_t*>(Window_AllocPages(64, 1));
  ASSERT_NE(name, nullptr);
  const char16_t names[] = u"Ann\0Lee";
  std::copy(std::begin(names), std::end(names), name);
  PLAYERDATA* row = Actor_GetPlayerRow(user_);
  row->first_name_text_id = 0;
  row->first_name = name;
  row->last_name = name + 4;
  // The name's glyph pixels: the frame apart from the one with plates off.
  g_name_mode = 3;
  Presentation_CreateHudComponents();
  const BACK_BUFFER_READ bare = Frames(3);
  Presentation_ReleaseHudComponents();
  g_name_mode = 0;
  Presentation_CreateHudComponents();
  ASSERT_NE(Presentation_GetPlayerNameComponent().GetLayout(), nullptr) << "the default content has the layout";
  const BACK_BUFFER_READ shown = Frames(3);
  ASSERT_EQ(bare.done, 1);
  ASSERT_EQ(shown.done, 1);
  // The text point: 80 from his feet towards the camera.
  KZVECTOR4 anchor{};
  Presentation_GetHudAnchor(user_, &anchor);
  const float len = std::sqrt(220.0f * 220.0f + anchor.x * anchor.x);
  int32_t tx = 0, ty = 0;
  Pixel(KZVECTOR4{anchor.x - anchor.x / len * 80.0f, 0.0f, anchor.z + 220.0f / len * 80.0f, 1.0f}, &tx, &ty);
  int32_t near = 0, far = 0;
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      if (Near(shown.At(x, y), bare.At(x, y))) continue;
      if (std::abs(x - tx) <= 40 && std::abs(y - ty) <= 8) ++near;
      else ++far;
    }
  EXPECT_GT(near, 4) << "glyphs about " << tx << ", " << ty;
  EXPECT_EQ(far, 0) << "nothing else changes";
  EXPECT_NE(Presentation_GetPlayerNameComponent().GetRecord(0).width_factor, 0.0f) << "the text callback printed";
  EXPECT_EQ(Presentation_GetPlayerNameComponent().GetDrawingSlot(), -1);
  Camera_Shutdown();
  row->first_name = row->last_name = nullptr;
  Window_FreePages(name, 64);
}

}  // namespace name_plate

}  // namespace hud_indicator_frames_test
