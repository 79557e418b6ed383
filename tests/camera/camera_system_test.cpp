// The camera system: start and shutdown, the frame update in its order of
// steps and hooks, cut and effect delays, the cut effect, two sets,
// pushing and popping cameras, the viewport animation and the replay
// capture record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "camera/core/camera_controls.h"
#include "camera/core/camera_module.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/gameplay/gameplay_selection.h"
#include "render/effects/effect_slots.h"

namespace camera_system_test {

std::vector<std::string> trace;
std::vector<int32_t> cut_times;
int32_t online = 0, updating = 0;
float viewport[5];
uint8_t capture[64];
int32_t capture_asked = 0;

void Note(const std::string& s) { trace.push_back(s); }

CAMERA_SERVICES Traced() {
  CAMERA_SERVICES s = Camera_EmptyServices();
  s.Overlay_ClearPointCache = [] { Note("ClearPointCache"); };
  s.Overlay_ClearPointCacheFlags = [] { Note("ClearPointCacheFlags"); };
  s.Camera_UpdateDirector = [](float dt) { Note("Director " + std::to_string(dt)); };
  // The cut hook switches the arena's scene camera off.
  s.Arena_SetSceneCameraActive = [](int32_t) { Note("CutRequests"); };
  s.Camera_InitDirector = [] { Note("InitDirector"); };
  s.Arena_SetCrowdCameraCutTime = [](int32_t ms) { cut_times.push_back(ms); };
  s.Main_GetActiveMatch = [] { return 1; };
  s.Online_IsGameInProgress = [] { return online; };
  s.Main_IsMatchUpdating = [] { return updating; };
  s.Overlay_SetViewViewport = [](GFX_VIEW*, const float* r, float scale) {
    std::memcpy(viewport, r, 4 * sizeof(float));
    viewport[4] = scale;
  };
  s.Replay_LinkCameraClip = [] { return 1; };
  s.Replay_FindCaptureEntry = [](int32_t size) -> uint8_t* {
    ++capture_asked;
    return size == 40 ? capture : nullptr;
  };
  return s;
}

class CameraSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    trace.clear();
    cut_times.clear();
    online = updating = 0;
    capture_asked = 0;
    services = Traced();
    Camera_SetServices(&services);
    Camera_Init(2, 7);
    trace.clear();
    cut_times.clear();
  }
  void TearDown() override {
    Camera_Shutdown();
    Camera_SetServices(nullptr);
  }
  // A camera standing at a point looking at another.
  static void Aim(CAMERA_OBJECT* c, float x) {
    const KZVECTOR4 eye{x, 300.0f, 1000.0f, 1.0f}, focus{0.0f, 100.0f, 0.0f, 1.0f};
    Camera_SetPositionPoint(&c->position, &eye, c);
    Camera_SetFocusPoint(&c->focus, &focus);
  }
  CAMERA_SERVICES services{};
};

TEST_F(CameraSystem, OneUpdateRunsItsStepsAndHooksInOrder) {
  Camera_SetCutDelay(0.01f);
  Camera_Update(0.25f, 0.5f);
  const std::vector<std::string> expected = {"ClearPointCacheFlags", "Director 0.250000", "CutRequests"};
  EXPECT_EQ(trace, expected);
  EXPECT_EQ(Camera_GetSystemState().cut_this_frame, 1);
  EXPECT_EQ(Camera_GetKind(), 7);
  // The start ran the same update after its own steps.
  Camera_Shutdown();
  trace.clear();
  Camera_Init(1, 3);
  // The start puts the cameras on the gameplay camera: its update cuts.
  const std::vector<std::string> start = {"ClearPointCache", "InitDirector", "ClearPointCacheFlags",
                                          "Director 0.000000", "CutRequests"};
  EXPECT_EQ(trace, start);
  trace.clear();
  Camera_Shutdown();
  EXPECT_EQ(Camera_GetCurrentView(), nullptr);
  EXPECT_EQ(Camera_GetKind(), 0);
  EXPECT_EQ(Gfx_GetEffectSlotLevel(3), 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"ClearPointCache"}));
  Camera_Update(0.1f, 0.1f);  // off: nothing runs
  EXPECT_EQ(trace.size(), 1u);
}

TEST_F(CameraSystem, NegativeRealTimeUsesGameTimeAndBothSetsRun) {
  CAMERA_OBJECT* a = &Camera_GetSet(0)->cameras[0];
  CAMERA_OBJECT* b = &Camera_GetSet(1)->cameras[0];
  Aim(a, 500.0f);
  Aim(b, -500.0f);
  a->time = b->time = 0.0f;
  Camera_GetSystemState().current_set = 1;
  Camera_Update(0.2f, -1.0f);
  EXPECT_FLOAT_EQ(a->time, 0.2f);
  EXPECT_FLOAT_EQ(b->time, 0.2f);
  EXPECT_EQ(Camera_GetSystemState().current_set, 1);
  EXPECT_EQ(Camera_GetCurrentCamera(), b);
  EXPECT_EQ(Camera_GetHeading(), 0);  // two sets: no single heading
  EXPECT_EQ(a->pipeline.running.eye.x, 500.0f);
  EXPECT_EQ(b->pipeline.running.eye.x, -500.0f);
}

TEST_F(CameraSystem, CutDelayRunsOnRealTimeAndEffectDelayOnGameTimeOnce) {
  Camera_SetCutDelay(0.3f);
  Camera_SetEffectDelay(0.375f);
  Camera_Update(0.0f, 0.5f);
  EXPECT_EQ(Camera_GetSystemState().cut_this_frame, 1);
  EXPECT_FLOAT_EQ(Camera_GetSystemState().effect_delay, 0.375f);
  cut_times.clear();
  Camera_Update(0.125f, 0.0f);
  EXPECT_TRUE(cut_times.empty());
  EXPECT_EQ(Camera_GetSystemState().cut_this_frame, 0);
  Camera_Update(0.25f, 0.0f);  // reaches exactly 0
  EXPECT_EQ(cut_times.size(), 1u);
  Camera_Update(0.25f, 0.0f);  // already 0: nothing
  EXPECT_EQ(cut_times.size(), 1u);
}

TEST_F(CameraSystem, CutEffectTakesThePresetsCutTimeWhileTheGameplayCameraRuns) {
  struct ROW {
    int32_t active, preset, online, updating, level, time;
  };
  const ROW rows[] = {
      {0, 3, 0, 0, 2, 500}, {1, 3, 0, 0, 1, -500}, {1, 4, 0, 0, 1, 0},
      {1, 3, 0, 1, 2, 500}, {0, 3, 1, 0, 2, 0},    {1, 17, 1, 0, 1, -500},
  };
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  for (const ROW& r : rows) {
    Camera_SetSelectedPreset(r.preset, 0);
    // Following the gameplay camera: focus source 2, position and lens source 3.
    if (r.active) Camera_ResetToGameplay();
    else Camera_SetPositionSource(&c->position, CAMERA_POSITION_POINT, c);
    ASSERT_EQ(Camera_IsGameplayCameraActive(), r.active);
    online = r.online;
    updating = r.updating;
    cut_times.clear();
    Camera_ApplyCutEffect();
    ASSERT_EQ(cut_times.size(), 1u);
    EXPECT_EQ(cut_times[0], r.time) << "preset " << r.preset;
    EXPECT_EQ(Gfx_GetEffectSlotLevel(3), r.level) << "preset " << r.preset;
  }
  Camera_ResetToGameplay();
  // An arena scene camera or a pregame teaser owns the picture: not active.
  services.Arena_IsSceneCameraActive = [] { return 1; };
  Camera_SetServices(&services);
  EXPECT_EQ(Camera_IsGameplayCameraActive(), 0);
  services.Arena_IsSceneCameraActive = nullptr;
  services.Presentation_IsTeaserActive = [] { return 1; };
  Camera_SetServices(&services);
  EXPECT_EQ(Camera_IsGameplayCameraActive(), 0);
  services.Presentation_IsTeaserActive = nullptr;
  Camera_SetServices(&services);
  EXPECT_EQ(Camera_IsGameplayCameraActive(), 1);
  Camera_SetSelectedPreset(3, 0);
  Camera_SetSuppressGameplayEffect(1);
  Camera_ApplyCutEffect();
  EXPECT_EQ(Gfx_GetEffectSlotLevel(3), 2);
  EXPECT_EQ(Camera_GetSystemState().suppress_gameplay_effect, 0);
  int32_t fast = 0;
  for (int16_t t : CAMERA_PRESET_CUT_TIMES) fast += t == -500;
  EXPECT_EQ(fast, 9);
}

TEST_F(CameraSystem, PushesStopAtTheFourthCameraAndAnEquivalentPopDoesNotCut) {
  Aim(Camera_GetCurrentCamera(), 700.0f);
  for (int i = 0; i < 4; ++i) Camera_PushCamera();
  EXPECT_EQ(Camera_GetSet(0)->active, 3);
  EXPECT_EQ(Camera_GetCurrentCamera()->position.position.x, 700.0f);
  // Camera 2 and 3 both follow the gameplay camera with preset 5.
  for (int i = 2; i < 4; ++i) {
    CAMERA_OBJECT* c = &Camera_GetSet(0)->cameras[i];
    Camera_SetPositionSource(&c->position, CAMERA_POSITION_GAMEPLAY, c);
    c->position.gameplay.SetPreset(5);
    c->focus.targets[0].kind = 2;
  }
  Camera_Update(0.0f, 0.0f);
  Camera_PopCamera();
  EXPECT_EQ(Camera_GetSet(0)->active, 2);
  EXPECT_EQ(Camera_GetSystemState().cut_this_frame, 0);
  EXPECT_TRUE(cut_times.empty());
  Camera_PopCamera();  // to a point camera: a cut
  EXPECT_EQ(Camera_GetSystemState().cut_this_frame, 1);
  EXPECT_EQ(cut_times.size(), 1u);
  Camera_PopCamera();
  Camera_PopCamera();  // at 0: nothing
  EXPECT_EQ(Camera_GetSet(0)->active, 0);
}

TEST_F(CameraSystem, ViewportAnimationStartsOnTheStartAndEndsOnTheEndRectangle) {
  const float start[4] = {0.0f, 0.0f, 0.5f, 0.5f}, end[4] = {0.25f, 0.25f, 1.0f, 1.0f};
  Camera_StartViewportAnimation(start, 0.5f, end, 1.0f, 1.0f);
  ASSERT_NE(Camera_GetCurrentView(), nullptr);
  EXPECT_EQ(viewport[2], 0.5f);
  EXPECT_EQ(viewport[4], 0.5f);
  Camera_Update(0.5f, 0.5f);
  Camera_GetCurrentView();
  EXPECT_FLOAT_EQ(viewport[0], 0.125f);
  EXPECT_FLOAT_EQ(viewport[4], 0.75f);
  Camera_Update(0.5f, 0.5f);
  EXPECT_EQ(Camera_GetSystemState().viewport.animating, 0);
  Camera_Update(0.5f, 0.5f);
  Camera_GetCurrentView();
  EXPECT_EQ(viewport[0], 0.25f);
  EXPECT_EQ(viewport[3], 1.0f);
  EXPECT_EQ(viewport[4], 1.0f);
}

TEST_F(CameraSystem, TheCaptureRecordHoldsFocalCutFocusEyeAndUp) {
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  Aim(c, 400.0f);
  c->lens.source = 0;  // its own focal length, not the gameplay camera's
  c->lens.focal_length = 52.0f;
  c->handheld_effect.enabled = 0;  // the held noise of earlier shots would move the focus
  Camera_RequestCut();
  std::memset(capture, 0xAB, sizeof capture);
  Camera_Update(0.016f, 0.016f);
  CAMERA_CAPTURE_RECORD r;
  std::memcpy(&r, capture, sizeof r);
  EXPECT_EQ(r.focal_and_cut & 1u, 1u);
  EXPECT_EQ(r.focal_and_cut & ~1u, Camera_EncodeCaptureFocal(52.0f, 0));
  EXPECT_NEAR(static_cast<double>(r.focal_and_cut & ~1u) * 99997.0 / 2147483648.0 + 2.0, 52.0, 0.01);
  EXPECT_EQ(r.focus[1], 100.0f);
  EXPECT_EQ(r.eye[0], 400.0f);
  EXPECT_EQ(r.eye[2], 1000.0f);
  EXPECT_FLOAT_EQ(r.up[0], c->rolled_up.x);
  EXPECT_FLOAT_EQ(r.up[1], c->rolled_up.y);
  EXPECT_EQ(capture[40], 0xAB);  // nothing past the record
  Camera_Update(0.016f, 0.016f);
  std::memcpy(&r, capture, sizeof r);
  EXPECT_EQ(r.focal_and_cut & 1u, 0u);
  // The match update writes nothing.
  updating = 1;
  const int32_t asked = capture_asked;
  Camera_Update(0.016f, 0.016f);
  EXPECT_EQ(capture_asked, asked);
  // The encoding covers 2 mm to about 99999 mm.
  EXPECT_EQ(Camera_EncodeCaptureFocal(1.0f, 0), 0u);
  EXPECT_EQ(Camera_EncodeCaptureFocal(2.0f, 1), 1u);
  EXPECT_EQ(Camera_EncodeCaptureFocal(500000.0f, 0), 0x80000000u);
}

int32_t draw_mode = 0;

TEST_F(CameraSystem, AttachedCamerasDrawPlayersInMode1AndTheModeBeforeThemComesBack) {
  services.PlayerModel_GetDrawMode = [] { return draw_mode; };
  services.PlayerModel_SetDrawMode = [](int32_t mode) { draw_mode = mode; };
  Camera_SetServices(&services);
  draw_mode = 0;
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  Camera_SetPositionAttached(&c->position, 40, c);
  Camera_OnCut();
  EXPECT_EQ(draw_mode, 1);
  Camera_OnCut();  // a second attached shot keeps the mode from before
  EXPECT_EQ(Camera_GetSystemState().saved_draw_mode, 0);
  Camera_SetPositionSource(&c->position, CAMERA_POSITION_POINT, c);
  Camera_OnCut();
  EXPECT_EQ(draw_mode, 0);
  EXPECT_EQ(Camera_GetSystemState().saved_draw_mode, -1);
}

// A computer game in a match with no controller: the player-lock, player,
// drill, contest and direct-call presets are refused, and so are presets 1
// and 2 (the arena's preset camera, absent here).
TEST_F(CameraSystem, PresetsStepOverTheUnavailableAndWrap) {
  services.Main_GetActiveMatch = [] { return 1; };
  services.Main_IsNoControllerActive = [] { return 1; };
  Camera_SetServices(&services);
  EXPECT_EQ(Camera_NextGameplayPreset(6), 8);
  EXPECT_EQ(Camera_NextGameplayPreset(26), 0);
  EXPECT_EQ(Camera_PreviousGameplayPreset(0), 26);
  EXPECT_EQ(Camera_PreviousGameplayPreset(26), 19);
  EXPECT_EQ(Camera_CountGameplayPresets(), 16);
}

TEST_F(CameraSystem, ResetToGameplayFollowsTheGameplayCameraWithTheUsersPreset) {
  Camera_SetSelectedPreset(12, 0);
  Camera_ResetToGameplay();
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  EXPECT_EQ(c->position.source, CAMERA_POSITION_GAMEPLAY);
  EXPECT_EQ(c->position.gameplay.preset, 12);
  EXPECT_EQ(c->focus.targets[0].kind, 2);
  EXPECT_EQ(c->lens.source, 3);
  EXPECT_EQ(Camera_GetSystemState().refresh_requested, 1);
  Camera_Update(0.016f, 0.016f);
  EXPECT_EQ(Camera_GetSystemState().cut_this_frame, 1);
  Camera_StartDirectorMode();
  EXPECT_EQ(Camera_GetSet(0)->active, 1);
  EXPECT_EQ(cut_times.back(), 500);
  Camera_ResetCameraSystem();
  EXPECT_EQ(Camera_GetSet(0)->active, 0);
  EXPECT_EQ(Camera_GetSystemState().in_reset, 0);
}

}  // namespace camera_system_test

namespace camera_system_test {

int32_t shared_word = -1;

// The instant replay's preset cameras are shot on a pushed camera: the
// pose of gameplay type n comes back and the live camera keeps its shot;
// an unknown type or a stopped system leaves the pose as it was.
TEST_F(CameraSystem, AReplayTypeAnswersItsShotAndLeavesTheLiveCameraAlone) {
  CAMERA_OBJECT* live = Camera_GetCurrentCamera();
  Aim(live, 250.0f);
  Camera_Update(0.0f, 0.0f);
  const float eye[4] = {1.0f, 2.0f, 3.0f, 1.0f}, target[4] = {4.0f, 5.0f, 6.0f, 1.0f};
  float shots[2][2][4];
  const int32_t types[2] = {12, 15};
  for (int32_t i = 0; i < 2; ++i) {
    Camera_ApplyReplayType(types[i], eye, target, 1.0f / 60.0f, shots[i][0], shots[i][1]);
    EXPECT_EQ(Camera_GetCurrentCamera(), live) << "popped again";
    EXPECT_EQ(live->position.source, CAMERA_POSITION_POINT);
    EXPECT_FLOAT_EQ(live->pipeline.running.eye.x, 250.0f);
  }
  EXPECT_NE(std::memcmp(shots[0][0], eye, sizeof eye), 0) << "type 12 stands elsewhere";
  EXPECT_NE(std::memcmp(shots[0][0], shots[1][0], sizeof eye), 0) << "types 12 and 15 differ";
  float again[2][4];
  Camera_ApplyReplayType(12, eye, target, 1.0f / 60.0f, again[0], again[1]);
  EXPECT_EQ(std::memcmp(again, shots[0], sizeof again), 0) << "the same shot each time";

  for (int32_t type : {-1, 28}) {
    float e[4], t[4];
    Camera_ApplyReplayType(type, eye, target, 0.1f, e, t);
    EXPECT_EQ(std::memcmp(e, eye, sizeof e), 0) << type;
    EXPECT_EQ(std::memcmp(t, target, sizeof t), 0) << type;
  }
  Camera_Shutdown();
  float e[4], t[4];
  Camera_ApplyReplayType(12, eye, target, 0.1f, e, t);
  EXPECT_EQ(std::memcmp(e, eye, sizeof e), 0) << "no camera system";
}

// The near set's weight switches the active camera's depth of field; the
// renderer's switch follows when the camera publishes it.
TEST_F(CameraSystem, TheReplayFocusBlendSwitchesTheDepthOfFieldByTheNearSetsWeight) {
  services.Arena_SetSharedWord = [](int32_t v) { shared_word = v; };
  Camera_SetServices(&services);
  CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  Aim(c, 0.0f);  // off the gameplay camera, which keeps the switch off itself
  const struct {
    float t;
    int32_t on;
  } kCases[] = {{1.0f, 1}, {0.0f, 0}, {0.25f, 1}, {-0.5f, 0}};
  for (const auto& k : kCases) {
    shared_word = -1;
    Camera_BlendReplayFocus(k.t);
    EXPECT_EQ(c->depth_of_field.enabled, k.on) << k.t;
    Camera_Update(0.0f, 0.0f);
    EXPECT_EQ(shared_word, k.on) << k.t;
  }
  Camera_Shutdown();
  Camera_BlendReplayFocus(1.0f);  // off: nothing to switch
}

}  // namespace camera_system_test
