// A called set play in a fixture match paints the floor: the play art of
// the gameplay markers' pass (the world pass's floor marks) hands its
// routes, pass line and steps to the floor indicators, which write them
// into the frame's command buffer every frame while the gameplay step
// pulses the pieces; with the art style of icons it paints spots instead.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_state_frame.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/players/clips/appearance_feeds.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/overlay/floor/floor_indicators.h"
#include "presentation/overlay/overlay_frame.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/scene_handlers.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/model/model_writer.h"

namespace floor_match_frame_test {

using match_fixture::MATCH_TEST;
using namespace package_test;

// The headless device's command buffer, owned beside the match.
struct DEVICE : replay_device_fixture::REPLAY_DEVICE_TEST {
  void TestBody() override {}
  using REPLAY_DEVICE_TEST::HandBackFrame;
  using REPLAY_DEVICE_TEST::NewFrame;
  using REPLAY_DEVICE_TEST::SetUp;
  using REPLAY_DEVICE_TEST::TearDown;
};

int32_t style = 1;

class FloorMatchFrame : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    device.SetUp();
    if (device.IsSkipped() || HasFatalFailure()) GTEST_SKIP() << "no headless device";
    device.NewFrame();
    ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    std::vector<uint8_t> file;
    ASSERT_EQ(model_writer::ModelWriter_BuildPackage(&file), 1);
    files.Add("models.iff", file);
    ASSERT_EQ(LoadPackage(&context, Hash("models.iff"), "models.iff", &heap, &work), 1);
    Start();
    Overlay_InitFloorIndicators();
    style = 1;
    // The play art's services as the program fills them.
    ACTOR_FRAME_SERVICES s{};
    s.is_play_art_allowed = [](int32_t, int32_t) { return 1; };
    s.play_art_style = [](int32_t) { return style; };
    s.is_controller_slot_in_use = [](int32_t) { return 1; };
    s.draw_marker = &Overlay_DrawFloorSpot;
    s.draw_pass_line = &Overlay_DrawFloorPassLine;
    s.draw_route = [](const PLAY_SLOT* slots, int32_t role, uint32_t colour) {
      if (slots && role >= 0 && role < PLAY_SLOTS) Overlay_DrawRoute(&slots[role], 1, colour);
    };
    s.draw_step_marker = &Overlay_DrawStepRoutes;
    s.user_colour = [](GAME_ACTOR*, int32_t, int32_t alpha) { return static_cast<uint32_t>(alpha) << 24 | 0xFF00u; };
    s.player_colour = [](GAME_ACTOR*, uint32_t c, int32_t) { return c; };
    s.player_tint = [](GAME_ACTOR*, int32_t alpha) { return static_cast<uint32_t>(alpha) << 24 | 0xFFu; };
    Actor_SetFrameServices(&s);
    // The called play: slot 0 passes to slot 1; both run a two-point first
    // path and a one-point second one (the route the art draws).
    words = static_cast<uint32_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    SetPlayState* run = Ball_GetSetPlayState();
    run->play = 0x11u;
    run->route_mode = 4;
    run->block.ball_slot = 0;
    const int32_t roles[5] = {2, 3, 1, 0, 0};
    for (int32_t i = 0; i < 5; ++i) {
      GAME_ACTOR* p = Slot(Home(), i + 1);
      run->players[i] = p;
      PLAY_SLOT& step = run->block.slots[i];
      step.role_state = roles[i];
      const float t[4] = {60.0f * i, 0.0f, 300.0f, 1.0f};
      std::memcpy(step.target, t, sizeof t);
      std::memcpy(step.second_target, t, sizeof t);
      uint32_t* w = words + 4 * i;
      w[0] = Pack(60 * i, 100), w[1] = Pack(60 * i, 300), w[2] = Pack(60 * i + 100, 400);
      for (int32_t k = 0; k < 2; ++k) {
        PLAY_PATH_REQUEST& r = step.path[k];
        r.points = Window_ToOffset(k ? w + 2 : w);
        r.count = k ? 1 : 2;
        r.origin_x = 60 * i;
        r.x_scale = r.z_scale = 1.0f;
      }
      step.path_mode = 2;
      Place(p, t[0], t[2]);
    }
    Home()->control->play_value = 6;
    Home()->control->phase = 4;
    Rules_GetState()->offence = Home();
    Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
    Slot(Home(), 1)->controller->user_slot = 0;
    Slot(Home(), 2)->controller->user_slot = 1;
    GameMode_SetUserSide(0, 1);
    GameMode_SetUserSide(1, 1);
    GameType_SetState(10);
  }
  void TearDown() override {
    Actor_SetFrameServices(nullptr);
    *Ball_GetSetPlayState() = SetPlayState{};
    if (words) Window_FreePages(words, KZWINDOW_GRANULE);
    device.HandBackFrame();
    Util_UnloadContextByHash(Hash("models.iff"));
    Gfx_GetSceneResourceHandler()->Unlink();
    Overlay_InitFloorIndicators();
    device.TearDown();
    MATCH_TEST::TearDown();
  }
  static uint32_t Pack(int32_t x, int32_t z) {
    return (static_cast<uint32_t>(x) & 0xFFFu) << 8 | (static_cast<uint32_t>(z) & 0xFFFu) << 20;
  }
  // One match frame's floor: the gameplay step's pulse, then the markers' pass.
  uint64_t Frame() {
    device.HandBackFrame();
    device.NewFrame();
    Overlay_UpdateTimers(1.0f / 60.0f);
    const uint64_t before = Gfx_GetBatchStatistics()->vertex_bytes;
    Player_DrawGameplayMarkers();
    return (Gfx_GetBatchStatistics()->vertex_bytes - before) / sizeof(GFX_PLAIN_VERTEX);
  }
  DEVICE device;
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT context;
  uint32_t* words = nullptr;
};

TEST_F(FloorMatchFrame, ACalledPlayPaintsItsRoutesEveryFrame) {
  // Per frame: the passer's and the receiver's steps (two paths: 2 + 1
  // segments of 82, the last of each with its 7-vertex arrow), their routes
  // (the one-segment second path, with its arrow), and slot 2's step in
  // the shot style (no step kind 4/5 here: the move style) with no route.
  const uint64_t step = (2 * 82 + 7) + (82 + 7);
  const uint64_t route = 82 + 7;
  const uint64_t want = 3 * step + 2 * route;
  for (int32_t f = 0; f < 5; ++f) EXPECT_EQ(Frame(), want) << "frame " << f;
  EXPECT_NEAR(Overlay_GetFloorIndicators()->phase, 5.0f / 60.0f, 1e-5f) << "the pulse runs with the frames";
  // The icons style paints the spots with the pieces: no strips.
  style = 0;
  EXPECT_EQ(Frame(), 0u);
  // A play that ended paints nothing.
  style = 1;
  Ball_GetSetPlayState()->play = 0;
  EXPECT_EQ(Frame(), 0u);
}

}  // namespace floor_match_frame_test
