#include "camera/core/camera_requests.h"

#include <gtest/gtest.h>

#include <cmath>

#include "camera/core/camera_module.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/gameplay/gameplay_selection.h"
#include "league/game_mode/settings/user_setup.h"
#include "render/effects/effect_slots.h"

namespace camera_requests_test {

int32_t updating = 0;
int32_t blocked = 0;

class CameraRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    updating = 0;
    blocked = 0;
    CAMERA_SERVICES s = Camera_EmptyServices();
    s.Main_GetActiveMatch = [] { return 1; };
    s.Main_IsMatchUpdating = [] { return updating; };
    s.Overlay_IsPresentationBlocked = [] { return blocked; };
    Camera_SetServices(&s);
    Camera_Init(2, 1);
  }
  void TearDown() override {
    Camera_Shutdown();
    Camera_SetServices(nullptr);
  }
};

TEST_F(CameraRequests, ResetClearsTheBlockAndPutsEverySetOnTheGameplayCamera) {
  Camera_SetFocusHint(-1);
  Camera_GetSystemState().current_set = 1;
  Camera_ResetRequests(1);
  EXPECT_EQ(Camera_GetFocusHint(), 0);
  EXPECT_EQ(Camera_GetSystemState().current_set, 1);
  for (int32_t set = 0; set < 2; ++set) {
    const CAMERA_SET* s = Camera_GetSet(set);
    EXPECT_EQ(s->cameras[s->active].position.source, CAMERA_POSITION_GAMEPLAY) << set;
  }
  EXPECT_EQ(Gfx_GetEffectSlotLevel(2), 1);
}

// The focus stage's offset points along the hinted attack direction.
TEST_F(CameraRequests, FocusHintTurnsTheFocusOffset) {
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  c->focus.offset = {10.0f, 20.0f, 30.0f, 0.0f};
  Camera_SetFocusHint(-1);
  EXPECT_EQ(c->focus.HintedOffset().z, -30.0f);
  Camera_SetFocusHint(1);
  EXPECT_EQ(c->focus.HintedOffset().z, 30.0f);
  EXPECT_EQ(c->focus.HintedOffset().x, 10.0f);
}

TEST_F(CameraRequests, DirectorShotShowsWhileTheMatchUpdates) {
  EXPECT_EQ(Camera_IsShowingDirectorShot(), 0);
  updating = 1;
  EXPECT_EQ(Camera_IsShowingDirectorShot(), 1);
}

// The bench moments: preset 25 while the override lasts, the preset before
// it afterwards; a second begin keeps the first saved preset.
TEST_F(CameraRequests, PresetOverrideSelectsPreset25AndRestoresTheSavedOne) {
  Camera_SetSelectedPreset(3, 0);
  Camera_BeginPresetOverride();
  EXPECT_EQ(Camera_GetSelectedPreset(), 25);
  EXPECT_EQ(Camera_GetCurrentCamera()->position.gameplay.preset, 25);
  Camera_BeginPresetOverride();
  EXPECT_EQ(Camera_GetRequestBlock().saved_preset, 3);
  Camera_PrepareDirectorRequests();  // the director runs the saved preset
  EXPECT_EQ(Camera_GetSelectedPreset(), 3);
  Camera_RestoreOverridePreset();
  EXPECT_EQ(Camera_GetSelectedPreset(), 25);
  Camera_EndPresetOverride();
  EXPECT_EQ(Camera_GetSelectedPreset(), 3);
  EXPECT_EQ(Camera_GetCurrentCamera()->position.gameplay.preset, 3);
  Camera_EndPresetOverride();
  EXPECT_EQ(Camera_GetSelectedPreset(), 3);
}

TEST_F(CameraRequests, BlockedPresentationDimsSlot3ForTheDirector) {
  Gfx_SetEffectSlot(3, 1, 0);
  Camera_PrepareDirectorRequests();
  EXPECT_EQ(Gfx_GetEffectSlotLevel(3), 1);
  blocked = 1;
  Camera_PrepareDirectorRequests();
  EXPECT_EQ(Gfx_GetEffectSlotLevel(3), 2);
  Camera_ReleaseRequests();
  EXPECT_EQ(Gfx_GetEffectSlotLevel(3), 1);
}

}  // namespace camera_requests_test

namespace camera_requests_test {

int32_t draw_mode = 0;
int32_t scene_camera_cleared = 0;

class CameraRequestHooks : public CameraRequests {
 protected:
  void SetUp() override {
    CameraRequests::SetUp();
    draw_mode = 3;
    scene_camera_cleared = 0;
    CAMERA_SERVICES s = Camera_GetServices();
    s.PlayerModel_GetDrawMode = [] { return draw_mode; };
    s.PlayerModel_SetDrawMode = [](int32_t m) { draw_mode = m; };
    s.Arena_SetSceneCameraActive = [](int32_t active) { scene_camera_cleared += active == 0; };
    Camera_SetServices(&s);
  }
};

TEST_F(CameraRequestHooks, ACutToAnotherShotMarksTheDirectorShotAndACutBackClearsIt) {
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  const KZVECTOR4 eye{0.0f, 300.0f, 1500.0f, 1.0f};
  Camera_SetPositionPoint(&c->position, &eye, c);
  Camera_RequestCut();
  Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
  EXPECT_EQ(Camera_GetRequestBlock().director_shot_shown, 1);
  EXPECT_EQ(Camera_IsShowingDirectorShot(), 1);
  EXPECT_EQ(Camera_GetGameplayPreset(c), -1);
  EXPECT_EQ(Camera_GetGameplayKind(c), -1);
  EXPECT_EQ(Camera_GetPlacementIndex(c), -1);
  Camera_ResetToGameplay();
  Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
  EXPECT_EQ(Camera_GetRequestBlock().director_shot_shown, 0);
  EXPECT_EQ(scene_camera_cleared, 2) << "every cut switches the arena's scene camera off";
  EXPECT_EQ(Camera_GetGameplayPreset(c), Camera_GetSelectedPreset());
  EXPECT_EQ(Camera_GetNearPlaneOverride(c), -1.0f);
}

TEST_F(CameraRequestHooks, SetIndicesAreClampedToTheSets) {
  struct CASE {
    int32_t asked, current;
  } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {2, 1}, {99, 1}};
  for (const CASE& c : cases) {
    Camera_SetCurrentSet(c.asked);
    EXPECT_EQ(Camera_GetCurrentSet(), c.current) << c.asked;
  }
  EXPECT_EQ(Camera_GetSetCount(), 2);
  EXPECT_EQ(Camera_GetSystemKind(), 1);
  EXPECT_EQ(Camera_IsInReset(), 0);
}

// Preset 25 is the first-person camera: outside the match update the
// player models draw in mode 1 while it runs, and the saved mode returns.
TEST_F(CameraRequestHooks, FirstPersonModeFollowsPreset25OutsideTheMatchUpdate) {
  Camera_BeginPresetOverride();
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  ASSERT_EQ(Camera_GetGameplayKind(c), 8);
  EXPECT_EQ(Camera_GetNearPlaneOverride(c), 2.0f);
  Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
  EXPECT_EQ(Camera_GetRequestBlock().first_person, 1);
  EXPECT_EQ(draw_mode, 1);
  updating = 1;
  Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
  EXPECT_EQ(Camera_GetRequestBlock().first_person, 0) << "the match update ends it";
  EXPECT_EQ(draw_mode, 3);
  updating = 0;
  Camera_EndPresetOverride();
  Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
  EXPECT_EQ(Camera_GetRequestBlock().first_person, 0);
  EXPECT_EQ(draw_mode, 3);
}

// The first-person camera hands the right stick of the first user with a
// side to the camera's user control in look mode; without such a user the
// control is off.
TEST_F(CameraRequestHooks, FirstPersonCameraGivesTheFirstUserWithASideTheLookAround) {
  CAMERA_SERVICES s = Camera_GetServices();
  s.Online_GetInputAxis = [](int32_t, int32_t, int32_t axis) { return axis == 2 ? 1.0f : 0.0f; };
  Camera_SetServices(&s);
  Camera_BeginPresetOverride();
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  ASSERT_EQ(Camera_GetGameplayKind(c), 8);
  Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
  EXPECT_EQ(c->user_control.active, 0) << "no user has a side";
  EXPECT_EQ(c->user_control.user_slot, -1);

  GameMode_SetUserSide(3, 1);
  Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
  const CAMERA_USER_CONTROL& u = c->user_control;
  EXPECT_EQ(u.active, 1);
  EXPECT_EQ(u.user_slot, 3);
  EXPECT_EQ(u.mode, 1) << "look mode";
  EXPECT_EQ(u.look_yaw_limit, 45.0f);
  EXPECT_EQ(u.look_pitch_limit, 90.0f);
  EXPECT_EQ(u.box.enabled, 1);
  EXPECT_FLOAT_EQ(u.box.x_max, 1762.0f);
  EXPECT_FLOAT_EQ(u.box.z_min, -2432.56f);
  // Heading 0 faces +z; the full stick turns the look 45 degrees off it.
  EXPECT_FLOAT_EQ(u.base_direction.z, 1.0f);
  // The stage as the camera set it up, on a level line of sight along -x:
  // the full stick turns the base direction, not the line of sight.
  CAMERA_USER_CONTROL look = u;
  CAMERA_STATE in{};
  in.camera = c;
  in.eye = {0.0f, 200.0f, 0.0f, 1.0f};
  in.focus = {-500.0f, 200.0f, 0.0f, 1.0f};
  CAMERA_STATE out = in;
  for (int32_t i = 0; i < 600; ++i) look.Update(&in, &out, 1.0f / 60.0f);
  const float dx = out.focus.x - in.eye.x, dz = out.focus.z - in.eye.z;
  EXPECT_NEAR(std::hypot(dx, dz), 500.0f, 1.0f) << "the look target stands 500 cm along the look";
  EXPECT_NEAR(std::fabs(std::atan2(dx, dz)) * 57.29578f, 45.0f, 0.5f) << "45 degrees off the base direction";
  EXPECT_NEAR(out.focus.y, 200.0f, 0.5f);

  GameMode_SetUserSide(3, 0);
  Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
  EXPECT_EQ(c->user_control.active, 0);
  EXPECT_EQ(c->user_control.user_slot, -1);
  Camera_EndPresetOverride();
}

TEST_F(CameraRequestHooks, LivePlayShowsUnlessAReelPlaysOrADirectorShotHidesIt) {
  EXPECT_EQ(Camera_IsGameplayVisible(), 1);
  CAMERA_SERVICES s = Camera_GetServices();
  s.Overlay_GetPlayingReel = [] { return 1; };
  Camera_SetServices(&s);
  EXPECT_EQ(Camera_IsGameplayVisible(), 0);
  s.Overlay_GetPlayingReel = nullptr;
  s.Camera_IsDirectorActive = [] { return 1; };
  s.Camera_GetDirectorTopShot = [](CAMERA_DIRECTOR_SHOT* shot) {
    *shot = {22, 1, Camera_GetCurrentCamera(), 0.5f, 0, 0};
    return 1;
  };
  Camera_SetServices(&s);
  EXPECT_EQ(Camera_IsGameplayVisible(), 0) << "shot key 22";
  EXPECT_EQ(Camera_IsGameplayOrLateShot(), 0) << "cut half a second ago";
  s.Camera_GetDirectorTopShot = [](CAMERA_DIRECTOR_SHOT* shot) {
    *shot = {16, 1, Camera_GetCurrentCamera(), 2.0f, 0, 0};
    return 1;
  };
  Camera_SetServices(&s);
  EXPECT_EQ(Camera_IsGameplayVisible(), 1) << "shot 16 on the current camera, one cut";
  s.Camera_GetDirectorTopShot = [](CAMERA_DIRECTOR_SHOT* shot) {
    *shot = {16, 2, Camera_GetCurrentCamera(), 2.0f, 0, 0};
    return 1;
  };
  Camera_SetServices(&s);
  EXPECT_EQ(Camera_IsGameplayVisible(), 0) << "cut more than once";
  EXPECT_EQ(Camera_IsGameplayOrLateShot(), 1) << "but two seconds ago";
}

}  // namespace camera_requests_test
