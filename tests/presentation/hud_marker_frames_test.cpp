// HUD markers drawn on the OpenGL device (EGL surfaceless) and read back:
// the off-screen arrow of a user's player who has left the picture lies on
// the inset line 15 % in from the edge he left by, in his colour, and
// nothing of it shows while he is in view; a controller button of the
// button sheet is drawn as its backing in the user's colour under its face.
// The court players are a match's. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/memory/window.h"
#include "platform/gpu/gl_device.h"
#include "presentation/hud/button_icons.h"
#include "presentation/hud/hud_component_objects.h"
#include "presentation/hud/hud_component_services.h"
#include "presentation/hud/pass_target.h"
#include "render/command/module_data.h"
#include "render/resource/texture.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/match_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tools/hud/hud_writer.h"

namespace hud_marker_frames_test {

using back_buffer_read::BACK_BUFFER_READ;

constexpr int32_t kWidth = 96, kHeight = 64;
constexpr uint32_t kClear = 0xff000000u;
constexpr uint32_t kUserColour = 0xff3df049u;

struct TEXTURE_BLOCK {
  GFX_TEXTURE texture;
  alignas(16) uint32_t pixels[HUD_WRITER_SHEET_SIZE * HUD_WRITER_SHEET_SIZE];
};

bool Near(uint32_t got, uint32_t want) {
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>((got >> shift) & 255) - static_cast<int>((want >> shift) & 255)) > 2) return false;
  return true;
}

GFX_TEXTURE* g_arrow = nullptr;
GFX_TEXTURE* g_sheet = nullptr;
KZVECTOR4 g_position{};

class HudMarkerFrames : public match_fixture::MATCH_TEST, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void SetUp() override {
    MATCH_TEST::SetUp();
    GFX_MODULE_DATA* m = Gfx_GetModuleData();
    kept_ = m->display_settings;
    m->display_settings.width = kWidth;
    m->display_settings.height = kHeight;
    SetUpPipeline(0, &Make);
    if (!device) GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
    Start();
    for (int32_t i = 0; i < 2; ++i) {
      memory_[i] = Window_AllocPages(sizeof(TEXTURE_BLOCK), 1);
      blocks_[i] = new (memory_[i]) TEXTURE_BLOCK();
    }
    // The arrow: the default HUD content's wedge, filled solid so the whole
    // quad reads back; the sheet: the default button sheet.
    for (uint32_t& p : blocks_[0]->pixels) p = 0xffffffffu;
    ASSERT_EQ(Gfx_CreateTexture(&blocks_[0]->texture, 21, HUD_WRITER_ICON_SIZE, HUD_WRITER_ICON_SIZE, 1, 1, 1,
                                blocks_[0]->pixels, 1, 0, nullptr, 0),
              1);
    const std::vector<uint32_t> sheet = HudWriter_ButtonSheet(0);
    std::copy(sheet.begin(), sheet.end(), blocks_[1]->pixels);
    ASSERT_EQ(Gfx_CreateTexture(&blocks_[1]->texture, 21, HUD_WRITER_SHEET_SIZE, HUD_WRITER_SHEET_SIZE, 1, 1, 1,
                                blocks_[1]->pixels, 1, 0, nullptr, 0),
              1);
    g_arrow = &blocks_[0]->texture;
    g_sheet = &blocks_[1]->texture;
    saved_hud_ = Presentation_GetHudServices();
    saved_ = Presentation_GetHudComponentServices();
    HUD_SERVICES h = Presentation_DefaultHudServices();
    h.GameType_GetCurrentStateId = [] { return 9; };
    h.Online_IsControllerSlotFree = [](int32_t) { return 1; };
    h.GameMode_GetTeamColorEntry = [](int32_t) { return kUserColour; };
    Presentation_SetHudServices(h);
    HUD_COMPONENT_SERVICES s;
    static uint32_t scene = 1;
    s.Presentation_FindHudScene = [](uint32_t) { return reinterpret_cast<GFX_SCENE_INSTANCE*>(&scene); };
    s.Presentation_FindHudTexture = [](uint32_t) { return g_arrow; };
    s.Overlay_GetActorPosition = [](GAME_ACTOR*, int32_t, KZVECTOR4* out) { *out = g_position; };
    Presentation_SetHudComponentServices(s);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->user_slot = -1;
    Slot(Home(), 1)->controller->user_slot = 0;
    Presentation_CreateHudComponents();
  }
  void TearDown() override {
    if (device) {
      Presentation_ReleaseHudComponents();
      Presentation_SetHudServices(saved_hud_);
      Presentation_SetHudComponentServices(saved_);
      g_arrow = g_sheet = nullptr;
    }
    TearDownPipeline();
    Gfx_GetModuleData()->display_settings = kept_;
    MATCH_TEST::TearDown();
  }
  // One frame under a view from the origin toward -z; `draw` records into it.
  template <typename DRAW>
  BACK_BUFFER_READ Frame(DRAW draw) {
    BACK_BUFFER_READ read(kWidth, kHeight);
    Gfx_BeginFrame();
    Gfx_ClearFrame(kClear, 0, 1.0f);
    GFX_VIEW view;
    Gfx_InitPerspectiveView(&view, nullptr);
    Gfx_SetView(&view);
    draw();
    EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &BACK_BUFFER_READ::Callback, &read), 1);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    return read;
  }
  GFX_DISPLAY_MODE kept_{};
  void* memory_[2] = {};
  TEXTURE_BLOCK* blocks_[2] = {};
  HUD_SERVICES saved_hud_;
  HUD_COMPONENT_SERVICES saved_;
};

TEST_F(HudMarkerFrames, AnArrowForAUserWhoLeftByTheRightSitsOnTheInsetLineInHisColour) {
  OFFSCREEN_ARROW_COMPONENT& arrows = Presentation_GetOffscreenArrowComponent();
  arrows.Update(1.0f / 60.0f);
  ASSERT_EQ(arrows.GetRecord(0).state, 2);
  g_position = KZVECTOR4{0.0f, 0.0f, -500.0f, 1.0f};  // in view: no arrow
  BACK_BUFFER_READ in_view(kWidth, kHeight);
  // The first draws ask for the texture's device object: it shows from a later frame.
  for (int i = 0; i < 3; ++i) in_view = Frame([&] { arrows.Draw(); });
  for (uint32_t p : in_view.pixels) ASSERT_TRUE(Near(p, kClear));
  g_position = KZVECTOR4{90000.0f, 0.0f, -500.0f, 1.0f};
  BACK_BUFFER_READ r = Frame([&] { arrows.Draw(); });
  ASSERT_EQ(r.done, 1);
  // Centre (48, 32); inset line x = 96 - 14.4 = 81.6; 4000 and more beyond the
  // edge: size 10, a 20 x 20 quad about (81.6, 32).
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool inside = x >= 74 && x <= 89 && y >= 24 && y <= 39;
      const bool outside = x < 70 || x > 93 || y < 20 || y > 44;
      if (inside) {
        EXPECT_TRUE(Near(r.At(x, y), kUserColour)) << x << ", " << y << std::hex << " " << r.At(x, y);
      }
      if (outside) {
        EXPECT_TRUE(Near(r.At(x, y), kClear)) << x << ", " << y << std::hex << " " << r.At(x, y);
      }
    }
}

// Draws the button from inside the screen pass, where the world view is saved.
class BUTTON : public PlayerIconComponent {
 public:
  int32_t button = 0, drawn = -1;
  KZVECTOR4 at{0.0f, 0.0f, -500.0f, 1.0f};
  void Create() override {}
  void Release() override {}
  void Update(float) override {}
  void Draw() override { drawn = Presentation_DrawButtonIcon(&at, button, 0, g_sheet); }
};

TEST_F(HudMarkerFrames, AButtonIsItsBackingInTheUsersColourUnderItsWhiteFace) {
  Presentation_ReleaseHudComponents();
  HUD_COMPONENT_OBJECTS kept = Presentation_HudComponentObjects();
  BUTTON button;
  Presentation_HudComponentObjects() = HUD_COMPONENT_OBJECTS{};
  Presentation_HudComponentObjects().pass_icon = &button;
  Presentation_CreateHudComponents();
  BACK_BUFFER_READ r(kWidth, kHeight);
  button.button = 5;
  for (int i = 0; i < 4; ++i) r = Frame([] { Presentation_DrawHudScreenPass(); });
  ASSERT_EQ(button.drawn, 1);
  // The point projects to the middle of the frame; a cell of the 64 x 64
  // sheet is 16 x 16, so each quad is 16 x 16 about it. The face of button 5
  // (cell 5, a disc 10 across of 0xff808080) over the white backing disc
  // (cell 13, 14 across) tinted by the user's colour.
  for (int32_t d = -4; d <= 4; ++d) {
    EXPECT_TRUE(Near(r.At(47 + d, 31), 0xff808080u)) << d << std::hex << " " << r.At(47 + d, 31);
    EXPECT_TRUE(Near(r.At(47, 31 + d), 0xff808080u)) << d << std::hex << " " << r.At(47, 31 + d);
  }
  for (int32_t x : {41, 52}) EXPECT_TRUE(Near(r.At(x, 31), kUserColour)) << x << std::hex << " " << r.At(x, 31);
  for (int32_t x : {38, 56}) EXPECT_TRUE(Near(r.At(x, 31), kClear)) << x << std::hex << " " << r.At(x, 31);
  EXPECT_TRUE(Near(r.At(10, 10), kClear));
  button.button = -1;
  r = Frame([] { Presentation_DrawHudScreenPass(); });
  EXPECT_EQ(button.drawn, 0) << "an unbound button draws nothing";
  for (uint32_t p : r.pixels) ASSERT_TRUE(Near(p, kClear));
  Presentation_ReleaseHudComponents();
  Presentation_HudComponentObjects() = kept;
  Presentation_CreateHudComponents();
}

}  // namespace hud_marker_frames_test
