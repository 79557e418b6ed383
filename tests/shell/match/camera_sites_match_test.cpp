// Camera sites, the clamper, the handheld motion and the replay view in the
// shell's match frames: a cut to an end site frames its subject from the
// site's point, a gameplay drift moves the look-at within its preset's
// bounds, and the camera's capture records play back as the drawn view.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "camera/core/camera_requests.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/sites/site_choice.h"
#include "shell/main/run/camera_services.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_process.h"

namespace camera_sites_match_test {

// The service lambdas below capture nothing, so what they share with the tests sits at namespace
// scope. Playback hands out addresses of these elements as entries, so the vector must not grow
// once playback starts.
std::vector<std::array<uint8_t, 40>> captured;
// The one buffer given out for a 40-byte record; each new record overwrites the last.
uint8_t slot[40];
// Picks the blend fraction during playback: 0 gives 0.0, anything else 0.25.
int32_t played_index = 0;

class CameraSitesMatch : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    captured.clear();
    world = Match_EmptyWorld();
    Match_SetServices(&world);
    // Saved before the install, so TearDown puts back the table from before the fixture rather
    // than the match's own.
    kept = Camera_GetServices();
    Main_InstallCameraServices();
    CAMERA_SERVICES s = Camera_GetServices();
    s.Replay_LinkCameraClip = [] { return 1; };
    // Answers only a request of exactly 40 bytes; any other size gets null, so a record of another
    // length is never written to the slot.
    s.Replay_FindCaptureEntry = [](int32_t size) -> uint8_t* { return size == 40 ? slot : nullptr; };
    Camera_SetServices(&s);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
  }
  void TearDown() override {
    // The match ends while the test's services and menu process still exist; only then are they
    // taken away.
    Main_EndMatch();
    Camera_SetServices(&kept);
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    GAME_START_TEST::TearDown();
  }
  // Updates before drawing, so a view read afterwards belongs to the frame just simulated.
  void Frame() {
    Main_UpdateMatch(process);
    Main_OnMatchScreenDraw();
  }
  MATCH_SERVICES world{};
  CAMERA_SERVICES kept{};
  MENU_PROCESS* process = nullptr;
};

TEST_F(CameraSitesMatch, AtSite12TheFocusStaysInFrontAndTheDrawnViewStandsAtTheSite) {
  Main_StartMatch(1);
  CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
  ASSERT_NE(camera, nullptr);
  // The site's point is (0, 550, -1330), so this focus lies only 10 units in front of it and 450
  // below. The clamper has to push it out to z -1300 or beyond.
  const KZVECTOR4 focus{0.0f, 100.0f, -1320.0f, 1.0f};  // under the site, nearly behind it
  Camera_SetFocusPoint(&camera->focus, &focus);
  Camera_SetPositionSite(&camera->position, 12, camera, 0);
  camera->lens.source = 0;
  camera->lens.focal_length = 40.0f;
  // The checks start with frame 0, so there is no time for a gradual move to the site.
  Camera_RequestCut();
  for (int32_t frame = 0; frame < 30; ++frame) {
    Frame();
    // The checks below read this pointer's pipeline, which says nothing of the drawn view if
    // another camera has taken over.
    ASSERT_EQ(Camera_GetCurrentCamera(), camera);
    const CAMERA_STATE& s = camera->pipeline.running;
    ASSERT_GE(s.focus.z, s.eye.z + 30.0f - 1e-3f) << frame;
    const GFX_VIEW& drawn = Main_GetMatchView();
    ASSERT_FLOAT_EQ(drawn.camera_to_world.m[3][0], 0.0f) << frame;
    ASSERT_FLOAT_EQ(drawn.camera_to_world.m[3][1], 550.0f) << frame;
    ASSERT_FLOAT_EQ(drawn.camera_to_world.m[3][2], -1330.0f) << frame;
    // Row 3 of the matrix is the position and row 2 the camera's backward axis, so a negative z
    // there means it looks toward +z.
    ASSERT_LT(drawn.camera_to_world.m[2][2], 0.0f) << "looking toward +z, away from the end";
  }
  EXPECT_EQ(camera->handheld_effect.preset, 1) << "site 12's preset holds the camera still";
}

TEST_F(CameraSitesMatch, TheGameplayDriftMovesTheLookAtWithinItsPresetAndNotTheEye) {
  Main_StartMatch(1);
  Camera_ResetRequests(1);  // back on the gameplay camera
  CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
  ASSERT_EQ(camera->position.source, CAMERA_POSITION_GAMEPLAY);
  ASSERT_EQ(camera->handheld_effect.preset, 0);
  float largest = 0.0f;
  for (int32_t frame = 0; frame < 240; ++frame) {
    Frame();
    const CAMERA_HANDHELD_EFFECT& h = camera->handheld_effect;
    // Input and output of the effect in the same frame: their difference is the drift alone,
    // however far the gameplay camera itself has moved.
    const CAMERA_STATE& before = h.received;
    const CAMERA_STATE& after = h.produced;
    // Compared byte for byte, since the eye must pass through untouched and not merely close.
    ASSERT_EQ(std::memcmp(&before.eye, &after.eye, sizeof before.eye), 0) << frame;
    const float d = std::sqrt((after.focus.x - before.focus.x) * (after.focus.x - before.focus.x) +
                              (after.focus.y - before.focus.y) * (after.focus.y - before.focus.y) +
                              (after.focus.z - before.focus.z) * (after.focus.z - before.focus.z));
    // Width of the view at the look-at: 36 times the distance over the focal length. At distance
    // 1000 and focal length 40 that is 900 units, and the bound below comes to about 24.3.
    const float w = 36.0f *
                    std::sqrt((before.focus.x - before.eye.x) * (before.focus.x - before.eye.x) +
                              (before.focus.y - before.eye.y) * (before.focus.y - before.eye.y) +
                              (before.focus.z - before.eye.z) * (before.focus.z - before.eye.z)) /
                    before.focal_length;
    // Two octaves of amplitude 1 and 0.04 per axis, at most 1.5 % of the frame.
    ASSERT_LE(d, 0.015f * w * 1.04f * std::sqrt(3.0f) + 1e-3f) << frame;
    // The upper bound alone would also pass with no drift at all, so the largest one is kept for
    // the check after the loop.
    largest = std::fmax(largest, d);
  }
  EXPECT_GT(largest, 0.0f) << "the look-at drifts";
}

TEST_F(CameraSitesMatch, CaptureRecordsPlayBackAsTheDrawnView) {
  Main_StartMatch(1);
  CAMERA_OBJECT* camera = Camera_GetCurrentCamera();
  const KZVECTOR4 eye{300.0f, 400.0f, 1600.0f, 1.0f}, focus{0.0f, 100.0f, 0.0f, 1.0f};
  Camera_SetPositionPoint(&camera->position, &eye, camera);
  Camera_SetFocusPoint(&camera->focus, &focus);
  camera->lens.source = 0;
  camera->lens.focal_length = 47.5f;
  Camera_RequestCut();
  Frame();
  // Two menu frames over the match write two records; the eye moves between.
  Main_UpdateMatchBackdrop(process);
  // Copied out at once, because the next backdrop update writes its record into the same slot.
  captured.push_back({});
  std::memcpy(captured.back().data(), slot, 40);
  // Only x changes, from 300 to 500, so the blend shows in that one coordinate.
  camera->position.position.x = 500.0f;
  Camera_SetPositionPoint(&camera->position, &camera->position.position, camera);
  Main_UpdateMatchBackdrop(process);
  captured.push_back({});
  std::memcpy(captured.back().data(), slot, 40);
  CAMERA_CAPTURE_RECORD a, b;
  std::memcpy(&a, captured[0].data(), 40);
  std::memcpy(&b, captured[1].data(), 40);
  ASSERT_EQ(a.eye[0], 300.0f);
  ASSERT_EQ(b.eye[0], 500.0f);

  CAMERA_SERVICES s = Camera_GetServices();
  s.Replay_GetFirstCaptureEntry = [](const void*, const void** entry, const uint8_t** record, const uint8_t** next,
                                     float* fraction) {
    *entry = &captured[0];  // another channel's entry first
    *record = nullptr, *next = nullptr, *fraction = 0.0f;
    return 1;
  };
  s.Replay_GetNextCaptureEntry = [](const void*, const void*, const void** out, const uint8_t** record,
                                    const uint8_t** next, float* fraction) {
    *out = &captured[1];
    *record = captured[0].data(), *next = captured[1].data();
    *fraction = played_index == 0 ? 0.0f : 0.25f;
    return 1;
  };
  s.Replay_FindClip = [](const void* entry) { return entry == &captured[1] ? 1 : 0; };
  Camera_SetServices(&s);

  played_index = 0;
  ASSERT_EQ(Camera_ApplyReplayCamera(nullptr), 1);
  Main_OnMatchScreenDraw();
  const GFX_VIEW& drawn = Main_GetMatchView();
  EXPECT_NEAR(drawn.camera_to_world.m[3][0], 300.0f, 1e-3f) << "the first record itself";
  EXPECT_NEAR(drawn.camera_to_world.m[3][1], 400.0f, 1e-3f);
  // The projection's x scale is the focal length over half the 36 width, so 47.5 gives about 2.639
  // and multiplying by 18 restores it.
  EXPECT_NEAR(drawn.projection.m[0][0] * 18.0f, 47.5f, 1e-5f * 47.5f) << "the focal length round-trips";
  played_index = 1;
  ASSERT_EQ(Camera_ApplyReplayCamera(nullptr), 1);
  Main_OnMatchScreenDraw();
  // 300 + 0.25 * (500 - 300) = 350.
  EXPECT_NEAR(Main_GetMatchView().camera_to_world.m[3][0], 350.0f, 1e-3f) << "a quarter of the way";
  EXPECT_EQ(Camera_GetRenderView(), Camera_GetReplayView());
}

}  // namespace camera_sites_match_test
