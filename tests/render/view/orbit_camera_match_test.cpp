// The orbit camera in a match frame: the presets are the ten players'
// positions each frame of a seeded live game; the camera locks onto a
// player and follows him, the user's stick pushes the eye onto the floor's
// height and no lower, a move leaves the player and a rest snaps onto the
// nearest one within the radius.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_order.h"
#include "render/render_services.h"
#include "render/view/orbit_camera.h"
#include "tests/support/match_fixture.h"

namespace orbit_camera_match_test {

struct PAD {
  uint32_t buttons = 0;
  float stick_y = 0.0f;
};
PAD pad;

class OrbitCameraMatchFrame : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    pad = PAD{};
    GFX_RENDER_SERVICES s{};
    s.Online_GetInputWord7 = [](int32_t slot, int32_t) { return slot == 0 ? pad.buttons : 0u; };
    s.Online_GetInputAxis = [](int32_t slot, int32_t, int32_t axis) {
      return slot == 0 && axis == 1 ? pad.stick_y : 0.0f;
    };
    Gfx_SetRenderServices(&s);
  }
  void TearDown() override {
    Gfx_SetRenderServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  // One game frame, then the camera over the players' positions.
  void Frame(const PAD& p) {
    Player_StepGameFrame(1.0f / 60.0f);
    presets.clear();
    for (GAME_ACTOR* a : players) presets.push_back({a->physics->position[0], a->physics->position[1], a->physics->position[2], 1.0f});
    pad = p;
    Gfx_UpdateOrbitCamera(&cam, 0, 1.0f / 60.0f, reinterpret_cast<const float(*)[4]>(presets.data()),
                          static_cast<int32_t>(presets.size()));
  }
  struct P4 {
    float v[4];
  };
  std::vector<GAME_ACTOR*> players;
  std::vector<P4> presets;
  ORBIT_CAMERA cam{};
};

TEST_F(OrbitCameraMatchFrame, FollowsAPlayerKeepsTheEyeOffTheFloorAndSnapsAfterAMove) {
  StartLiveGame(5);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) players.push_back(a);
  ASSERT_EQ(players.size(), 10u);
  ORBIT_CAMERA_TUNING tuning = ORBIT_CAMERA_DEFAULT_TUNING;
  tuning.eye_y_min = 0.0f;
  Gfx_InitOrbitCamera(&cam, 3, 800.0f, 0, 2000, &tuning, nullptr);

  // Locked on player 3 for a second: the target stands on his position; the
  // stick pushes the pitch down once it has been centred.
  float moved = 0.0f;
  for (int32_t frame = 0; frame < 60; ++frame) {
    const float before = players[3]->physics->position[0] + players[3]->physics->position[2];
    Frame({.stick_y = frame < 5 ? 0.0f : -1.0f});
    moved += std::fabs(players[3]->physics->position[0] + players[3]->physics->position[2] - before);
    ASSERT_EQ(cam.flags & ORBIT_CAMERA_SNAP_MASK, ORBIT_CAMERA_SNAP_LOCKED);
    EXPECT_EQ(cam.target[0], players[3]->physics->position[0]) << frame;
    EXPECT_EQ(cam.target[2], players[3]->physics->position[2]) << frame;
    EXPECT_GE(cam.eye[1], 0.0f) << frame;
  }
  EXPECT_GT(moved, 0.0f);  // the player walked and the camera went along
  EXPECT_EQ(cam.eye[1], 0.0f);  // pushed under the floor: exactly on it
  EXPECT_LE(cam.pitch, 0);

  // A move leaves the player (the target takes the leave height 0) ...
  for (int32_t frame = 0; frame < 20; ++frame) Frame({.buttons = 0x2000});
  EXPECT_EQ(cam.flags & ORBIT_CAMERA_SNAP_MASK, ORBIT_CAMERA_SNAP_SEEKING);
  EXPECT_EQ(cam.target[1], 0.0f);
  // ... and at rest 60 units beside player 7 it locks onto him.
  cam.target[0] = players[7]->physics->position[0] + 60.0f;
  cam.target[2] = players[7]->physics->position[2];
  Frame({});
  EXPECT_EQ(cam.flags & ORBIT_CAMERA_SNAP_MASK, ORBIT_CAMERA_SNAP_LOCKED);
  EXPECT_EQ(cam.preset_index, 7);
  Frame({});
  EXPECT_EQ(cam.target[0], players[7]->physics->position[0]);
}

}  // namespace orbit_camera_match_test
