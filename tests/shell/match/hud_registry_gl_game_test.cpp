// The HUD component registry in the program's own game on the built data
// set, drawn on the OpenGL device (Mesa through EGL surfaceless, no
// window): a recording component in every entry is created once as the
// match starts, updated in every match frame and released as the user's
// exit ends it; the world pass runs entries 0-6 under the camera's view
// with no saved world view, the screen pass entries 7-11 under the GUI view
// with the camera's view saved, and the view current after the screen pass
// is the one before it. The court walk meets the ten players, one in each
// HUD slot. Skips without an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "camera/core/camera_system.h"
#include "league/game_mode/state/exit_request.h"
#include "platform/gpu/gl_device.h"
#include "presentation/hud/hud_components.h"
#include "presentation/hud/button_icons.h"
#include "presentation/overlay/game_links.h"
#include "presentation/teaser/teaser.h"
#include "gameplay/actors/core/game_actor.h"
#include "render/command/module_data.h"
#include "render/frame/device_setup.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/view/view.h"
#include "shell/match/match_services.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tools/app/kzmatch_game.h"
#include "ui/text/gui_view.h"

namespace hud_registry_gl_game_test {

// The display size the camera and GUI views take.
constexpr int32_t kWidth = 1280, kHeight = 720;
constexpr int64_t kFrames = 900;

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
GPU_DIRECT3D* MakeGl() { return PlatformGl_CreateDirect3D(0); }

struct WATCH {
  int64_t frame = 0;
  int64_t teaser_frames = 0;
  int32_t creates[PRESENTATION_HUD_ENTRIES] = {}, releases[PRESENTATION_HUD_ENTRIES] = {};
  int64_t updates[PRESENTATION_HUD_ENTRIES] = {}, draws[PRESENTATION_HUD_ENTRIES] = {};
  int32_t wrong_pass = 0, world_not_camera = 0, saved_not_camera = 0, not_gui = 0, view_lost = 0;
  int32_t walked = 0;
  uint32_t slot_bits = 0;
  GFX_VIEW before{};
};
WATCH* g_watch = nullptr;

class RECORDING : public PlayerIconComponent {
 public:
  int32_t index = 0;
  void Create() override { ++g_watch->creates[index]; }
  void Release() override { ++g_watch->releases[index]; }
  void Update(float) override {
    WATCH& w = *g_watch;
    ++w.updates[index];
    if (index != 0 || w.frame != kFrames) return;
    // The court walk of the all-actor list: the ten players, one a slot.
    for (GAME_ACTOR* a = Overlay_GetFirstCourtActor(); a; a = Overlay_GetNextCourtActor(a)) {
      ++w.walked;
      const int32_t slot = Presentation_GetHudSlot(a);
      if (slot >= 0) w.slot_bits |= 1u << slot;
    }
  }
  void Draw() override {
    WATCH& w = *g_watch;
    ++w.draws[index];
    GFX_VIEW* saved = Presentation_GetHudWorldView();
    const bool screen = index >= PRESENTATION_HUD_WORLD_ENTRIES;
    if ((saved != nullptr) != screen) ++w.wrong_pass;
    GFX_VIEW* camera = Camera_GetCurrentView();
    if (!screen) {
      GFX_VIEW* current = Gfx_GetCurrentView();
      if (!camera || !current || std::memcmp(&current->camera_to_world, &camera->camera_to_world, sizeof(KZMATRIX)) != 0)
        ++w.world_not_camera;
      return;
    }
    if (!camera || std::memcmp(&saved->camera_to_world, &camera->camera_to_world, sizeof(KZMATRIX)) != 0)
      ++w.saved_not_camera;
    GFX_VIEW* current = Gfx_GetCurrentView();
    if (!current || std::memcmp(&current->clip_box, &GameText_GetGuiView()->clip_box, sizeof(GFX_VIEW_BOX)) != 0)
      ++w.not_gui;
  }
};

void OnCall(const char* name) {
  WATCH* w = g_watch;
  if (!w) return;
  if (std::strcmp(name, "Presentation_DrawHudScreenPass") == 0) {
    if (GFX_VIEW* v = Gfx_GetCurrentView()) w->before = *v;
  } else if (std::strcmp(name, "Arena_EndRenderMode") == 0) {
    GFX_VIEW* v = Gfx_GetCurrentView();
    if (!v || std::memcmp(&v->camera_to_world, &w->before.camera_to_world, sizeof(KZMATRIX)) != 0) ++w->view_lost;
  }
}

void OnFrame(int64_t frame, void*) {
  g_watch->frame = frame + 1;
  // Under the pregame teaser's screen no match frame runs.
  if (Presentation_IsTeaserActive()) ++g_watch->teaser_frames;
  // The match ends as a user's exit ends it, so the end releases the HUD.
  if (frame == kFrames + 2) GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
}

class HUD_REGISTRY_GL_GAME : public ::testing::Test {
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
    saved_ = Presentation_HudComponentObjects();
  }
  void TearDown() override {
    Match_SetTrace(nullptr);
    g_watch = nullptr;
    Presentation_HudComponentObjects() = saved_;
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
  }
  std::string home_;
  HUD_COMPONENT_OBJECTS saved_;
};

TEST_F(HUD_REGISTRY_GL_GAME, EachEntryRunsInItsPassUnderItsViewFromTheMatchStartToItsEnd) {
  WATCH watch;
  g_watch = &watch;
  RECORDING c[PRESENTATION_HUD_ENTRIES];
  for (int32_t i = 0; i < PRESENTATION_HUD_ENTRIES; ++i) c[i].index = i;
  class PLAY_CALL : public PlayCallComponent {
   public:
    void Create() override { ++g_watch->creates[HUD_ENTRY_PLAY_CALL]; }
    void Release() override { ++g_watch->releases[HUD_ENTRY_PLAY_CALL]; }
    void Update(float) override { ++g_watch->updates[HUD_ENTRY_PLAY_CALL]; }
    void Draw() override {
      ++g_watch->draws[HUD_ENTRY_PLAY_CALL];
      if (!Presentation_GetHudWorldView()) ++g_watch->wrong_pass;
    }
    int32_t IsPlayCallTarget(GAME_ACTOR*) override { return 0; }
  } play_call;
  HUD_COMPONENT_OBJECTS o;
  o.offscreen_arrow = &c[0];
  o.player_indicator = &c[1];
  o.shot_feedback = &c[2];
  o.player_name = &c[3];
  o.pass_target = &c[4];
  o.shot_meter = &c[5];
  o.offball_play_caller = &c[6];
  o.pass_icon = &c[7];
  o.swap_icon = &c[8];
  o.give_and_go_icon = &c[9];
  o.play_call = &play_call;
  o.player_ability = &c[11];
  Presentation_HudComponentObjects() = o;
  // A match that did not end must not keep the components past the test.
  struct RELEASE {
    ~RELEASE() { Presentation_ReleaseHudComponents(); }
  } release;

  Match_SetTrace(&OnCall);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = &OnFrame;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);  // ended early by the exit
  Match_SetTrace(nullptr);
  Gfx_WaitGpuIdle();

  for (int32_t i = 0; i < PRESENTATION_HUD_ENTRIES; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(watch.creates[i], 1);
    EXPECT_EQ(watch.releases[i], 1) << "released by the match end";
    EXPECT_GE(watch.updates[i], kFrames - watch.teaser_frames) << "every match frame";
    EXPECT_GT(watch.draws[i], kFrames / 2) << "drawn in the frames";
  }
  EXPECT_EQ(watch.walked, 10);
  EXPECT_EQ(watch.slot_bits, 0x3ffu) << "HUD slots 0..9, one each";
  EXPECT_EQ(watch.wrong_pass, 0);
  EXPECT_EQ(watch.world_not_camera, 0) << "the world pass draws under the camera's view";
  EXPECT_EQ(watch.saved_not_camera, 0) << "the saved world view is the camera's";
  EXPECT_EQ(watch.not_gui, 0) << "the screen pass draws under the GUI view";
  EXPECT_EQ(watch.view_lost, 0) << "the view before the screen pass is current after it";

}

}  // namespace hud_registry_gl_game_test
