// A match frame: each frame of a seeded live game makes a view current (the
// main view, then the main view turned toward a player), and "pusher"
// replays its matrices into vertex registers 0-18 as transposed columns.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_order.h"
#include "render/display/display.h"
#include "render/frame/frame_cycle.h"
#include "render/view/view.h"
#include "tests/support/match_fixture.h"
#include "tests/support/pipeline_fixture.h"

namespace view_match_test {

// Joins a live game to a render pipeline so that real game frames can be checked against the
// device's registers. Each step moves the game, aims a copied view, runs a whole frame and
// compares once the GPU is idle. The game is set up first and torn down last.
class VIEW_MATCH_FRAME : public match_fixture::GAME_START_TEST, public pipeline_fixture::PIPELINE {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    SetUpPipeline();
  }
  void TearDown() override {
    TearDownPipeline();
    GAME_START_TEST::TearDown();
  }
  void ExpectRegisters(GFX_VIEW view, int frame) {
    // LookAt leaves derived matrices stale, so this by-value copy is rebuilt before its values are
    // compared.
    view.Update();
    const GPU_HEADLESS_STATE* s = GpuHeadless_GetState(device);
    struct BLOCK {
      uint32_t first, count;
      const KZMATRIX* matrix;
    } blocks[] = {{0, 4, &view.view_projection}, {4, 4, &view.projection}, {8, 4, &view.inverse_projection},
                  {12, 3, &view.world_to_view}, {15, 3, &view.camera_to_world}};
    // Register first + c holds column c: register 13 is column 1 of world_to_view, (m[0][1],
    // m[1][1], m[2][1], m[3][1]).
    for (const BLOCK& b : blocks)
      for (uint32_t c = 0; c < b.count; ++c)
        for (int row = 0; row < 4; ++row)
          ASSERT_EQ(s->vertex_constants[b.first + c][row], b.matrix->m[row][c])
              << "frame " << frame << " register " << b.first + c << " row " << row;
    // Register 18 holds a row instead, the camera's translation; its fourth component is not
    // compared.
    for (int k = 0; k < 3; ++k) ASSERT_EQ(s->vertex_constants[18][k], view.camera_to_world.m[3][k]) << frame;
  }
};

TEST_F(VIEW_MATCH_FRAME, TheCurrentViewsMatricesReachTheDeviceEveryFrame) {
  StartLiveGame(5);
  GAME_ACTOR* player = Actor_GetFirstPlayer();
  // Stops early on null, which the assertion below catches before the player is dereferenced.
  for (int i = 0; i < 3 && player; ++i) player = Actor_GetNextOfKind(player);
  ASSERT_NE(player, nullptr);
  float moved = 0.0f, last_x = player->physics->position[0] + player->physics->position[2];
  for (int frame = 0; frame < 60; ++frame) {
    Player_StepGameFrame(1.0f / 60.0f);
    // A copy, so LookAt never alters the main view.
    GFX_VIEW view = *Gfx_GetMainView();
    if (frame > 0) {
      // A camera over the court following the player.
      const KZVECTOR4 eye{0, 600, 1500, 1};
      const KZVECTOR4 at{player->physics->position[0], player->physics->position[1], player->physics->position[2], 1};
      view.LookAt(&eye, &at);
    }
    // Sums changes of x + z: x 10 to 12 with z 5 to 4 adds 1.
    moved += std::fabs(player->physics->position[0] + player->physics->position[2] - last_x);
    last_x = player->physics->position[0] + player->physics->position[2];
    Gfx_BeginFrame();
    Gfx_SetView(frame == 0 ? Gfx_GetMainView() : &view);
    Gfx_EndFrame();
    // The registers are read only after the replay has finished.
    Gfx_WaitGpuIdle();
    ExpectRegisters(view, frame);
  }
  EXPECT_GT(moved, 0.0f) << "the view followed a moving player";
}

}  // namespace view_match_test
