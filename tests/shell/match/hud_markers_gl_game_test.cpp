// The HUD markers in the program's own game on the built data set, drawn on
// the OpenGL device (Mesa through EGL surfaceless, no window) and read back
// from the frame: with a user on the home point guard and the player's
// position moved far off the picture's right, the off-screen arrow lies on
// the inset line 15 % in from the camera viewport's right edge in his
// colour, drawn with the default HUD content's arrow texture; a quad of the
// screen pass under the GUI view shows at the picture's middle. Skips
// without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/state/exit_request.h"
#include "platform/gpu/gl_device.h"
#include "presentation/hud/hud_component_services.h"
#include "presentation/hud/hud_components.h"
#include "presentation/hud/pass_target.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/view/view.h"
#include "engine/hash/name_hash.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tests/support/back_buffer_read.h"
#include "tools/app/kzmatch_game.h"

namespace hud_markers_gl_game_test {

using back_buffer_read::BACK_BUFFER_READ;

constexpr int32_t kWidth = 1280, kHeight = 720;
constexpr int64_t kReadFrame = 700;

GPU_DIRECT3D* MakeGl() { return PlatformGl_CreateDirect3D(0); }

bool HaveGl(std::string* why) {
  GPU_DIRECT3D* d3d = PlatformGl_CreateDirect3D(0);
  if (!d3d) {
    *why = PlatformGl_GetError();
    return false;
  }
  d3d->ReleaseObject();
  return true;
}

struct WATCH {
  int64_t frame = 0;
  GAME_ACTOR* user = nullptr;
  int32_t reading = 0, arrows = 0;
  PRESENTATION_ARROW arrow;
  uint32_t colour = 0;
  BACK_BUFFER_READ read{kWidth, kHeight};
};
WATCH* g_watch = nullptr;

GAME_ACTOR* HomePointGuard() {
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  for (GAME_ACTOR* a = home ? home->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == 1) return a;
  return nullptr;
}

void FarRight(GAME_ACTOR* a, int32_t, KZVECTOR4* out) {
  WATCH& w = *g_watch;
  *out = a && a->physics ? KZVECTOR4{a->physics->position[0], a->physics->position[1], a->physics->position[2], 1.0f}
                         : KZVECTOR4{};
  if (!w.reading || a != w.user) return;
  // Far along the camera's right: off the picture by more than 4000.
  GFX_VIEW* view = Gfx_GetCurrentView();
  KZVECTOR4 right{};
  view->GetOrientation(nullptr, nullptr, nullptr, &right);
  out->x += right.x * 200000.0f;
  out->z += right.z * 200000.0f;
  KZVECTOR4 p = *out, s{};
  view->Project(&p, &s);
  GFX_DEVICE_VIEWPORT vp{};
  view->GetDeviceViewport(&vp);
  w.arrow = Presentation_PlaceOffscreenArrow(s.x, s.y, s.w > 0.0f, static_cast<float>(vp.x), static_cast<float>(vp.y),
                                             static_cast<float>(vp.x + vp.width), static_cast<float>(vp.y + vp.height));
  w.colour = Presentation_GetPlayerHudColourGrey(a, 255);
  ++w.arrows;
}

void OnCall(const char* name) {
  WATCH* w = g_watch;
  if (!w || !w->reading) return;
  // The read comes after the frame's overlays, as the picture is shown.
  if (std::strcmp(name, "Gfx_ApplyFullScreenEffects") == 0) {
    EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &BACK_BUFFER_READ::Callback, &w->read), 1);
  }
}

void OnFrame(int64_t frame, void*) {
  WATCH& w = *g_watch;
  w.frame = frame + 1;
  if (!w.user) w.user = HomePointGuard();
  if (w.user && w.user->controller) w.user->controller->user_slot = 0;
  w.reading = w.frame == kReadFrame;
  if (frame == kReadFrame + 2) GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
}

// A screen-pass entry drawing the default arrow texture in white at the
// middle of the GUI view (640 x 448, depths 1 to 1000), which is the
// middle of the picture.
class SCREEN_QUAD : public PlayerIconComponent {
 public:
  void Create() override {}
  void Release() override {}
  void Update(float) override {}
  void Draw() override {
    const HUD_COMPONENT_SERVICES& s = Presentation_GetHudComponentServices();
    GFX_TEXTURE* t = s.Presentation_FindHudTexture ? s.Presentation_FindHudTexture(Util_HashNameConst("offscreen")) : nullptr;
    const KZVECTOR4 at{320.0f, 224.0f, 5.0f, 1.0f};
    drawn += Presentation_DrawIconQuadWhite(&at, t, 0, 0, 1, 1);
  }
  int32_t drawn = 0;
};

class HUD_MARKERS_GL_GAME : public ::testing::Test {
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
    saved_ = Presentation_GetHudComponentServices();
  }
  void TearDown() override {
    Match_SetTrace(nullptr);
    g_watch = nullptr;
    Presentation_SetHudComponentServices(saved_);
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
  }
  std::string home_;
  HUD_COMPONENT_SERVICES saved_;
};

TEST_F(HUD_MARKERS_GL_GAME, AUsersPlayerOffThePictureHasAnArrowOnTheInsetLineInHisColour) {
  WATCH watch;
  g_watch = &watch;
  HUD_COMPONENT_SERVICES s = Presentation_GetHudComponentServices();
  s.Overlay_GetActorPosition = &FarRight;
  Presentation_SetHudComponentServices(s);
  SCREEN_QUAD quad;
  struct RESTORE {
    HUD_COMPONENT_OBJECTS kept = Presentation_HudComponentObjects();
    // The quad is this test's: a later game in the process must not call it.
    ~RESTORE() {
      Presentation_ReleaseHudComponents();
      Presentation_HudComponentObjects() = kept;
    }
  } restore;
  Presentation_HudComponentObjects().swap_icon = &quad;
  Match_SetTrace(&OnCall);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = &OnFrame;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);  // ended early by the exit
  Match_SetTrace(nullptr);
  Gfx_WaitGpuIdle();

  ASSERT_NE(watch.user, nullptr);
  ASSERT_GT(watch.arrows, 0) << "the arrow's position was asked in the read frame";
  ASSERT_EQ(watch.read.done, 1);
  ASSERT_EQ(watch.arrow.drawn, 1);
  EXPECT_NEAR(watch.arrow.size, 10.0f, 1e-3f);
  const auto near = [](uint32_t got, uint32_t want) {
    for (int shift = 0; shift < 24; shift += 8)
      if (std::abs(static_cast<int>((got >> shift) & 255) - static_cast<int>((want >> shift) & 255)) > 2) return false;
    return true;
  };
  // The default arrow is a wedge: its middle column is solid from a little
  // below its tip to its base, along the arrow's axis through its centre.
  const int32_t cx = static_cast<int32_t>(watch.arrow.x), cy = static_cast<int32_t>(watch.arrow.y);
  int32_t coloured = 0;
  for (int32_t dy = -3; dy <= 3; ++dy)
    for (int32_t dx = -3; dx <= 3; ++dx) coloured += near(watch.read.At(cx + dx, cy + dy), watch.colour);
  EXPECT_EQ(watch.arrow.x, static_cast<float>(kWidth) * 0.85f) << "15 % in from the right edge";
  EXPECT_GE(coloured, 20) << "around (" << cx << ", " << cy << ") " << std::hex << watch.read.At(cx, cy) << " want "
                          << watch.colour;
  // The screen pass reaches the picture too: the wedge's solid middle (its
  // corners are clear) in white at the picture's middle.
  EXPECT_GT(quad.drawn, 0);
  EXPECT_TRUE(near(watch.read.At(640, 360), 0xffffffffu)) << std::hex << watch.read.At(640, 360);
}

}  // namespace hud_markers_gl_game_test
