// The reel camera on the game camera: what each kind of choice does to the
// position, focus and lens stages, the effects and the cut; the editing
// screen's per-frame camera step; the recorded ball looked ahead on the
// edited clip without moving its cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "presentation/replay/reel_cameras.h"
#include "presentation/replay/reel_playback.h"
#include "presentation/replay/replay_stream.h"
#include "tests/support/reel_fixture.h"

namespace reel_cameras_test {

using reel_fixture::REEL_SESSION;

ReelMakerSession& S() { return Replay_GetReelMaker(); }

std::string g_log;
float g_update_dt = -9.0f, g_update_real = -9.0f;
void Log(const std::string& s) { g_log += s + ";"; }
std::string F(float v) { return std::to_string(static_cast<int>(v)); }

void InstallCameraFakes() {
  REEL_MAKER_SERVICES v = Replay_GetReelMakerServices();
  v.Camera_RequestBroadcastCamera = [](int32_t n, const char* source, int32_t line, int32_t cut) {
    Log("broadcast " + std::to_string(n) + " " + source + " " + std::to_string(line) + " " + std::to_string(cut));
  };
  v.Camera_SetBroadcastSide = [](int32_t n, int32_t side) { Log("side " + std::to_string(n) + " " + std::to_string(side)); };
  v.Camera_SetPositionRelative = [](const float p[4]) { Log("relative " + F(p[0])); };
  v.Camera_SetPositionFixed = [](const float p[4]) { Log("fixed " + F(p[0])); };
  v.Camera_SetPositionPreset = [](int32_t n) { Log("preset " + std::to_string(n)); };
  v.Camera_SetFocusMode = [](int32_t mode) { Log("focus mode " + std::to_string(mode)); };
  v.Camera_SetFocusPoint = [](const float p[4], int32_t moved) { Log("focus " + F(p[0]) + (moved ? " moved" : "")); };
  v.Camera_SetLens = [](int32_t preset, float value) { Log("lens " + std::to_string(preset) + " " + F(value)); };
  v.Camera_SetReplayEffects = [](float t) { Log("effects " + std::to_string(t).substr(0, 3)); };
  v.Camera_RequestCut = [] { Log("cut"); };
  v.Camera_Update = [](float dt, float real) {
    g_update_dt = dt, g_update_real = real;
    Log("update");
  };
  v.Player_GetReplayPlayerPosition = [](int32_t i, float p[4]) {
    p[0] = 100.0f * static_cast<float>(i);
    return i < 10 ? 1 : 0;
  };
  Replay_SetReelMakerServices(&v);
  g_log.clear();
}

TEST_F(REEL_SESSION, EachKindOfCameraChoiceSetsItsStagesEffectsAndCut) {
  InstallCameraFakes();
  Open();
  struct CASE {
    int32_t choice, follow, subject, cut;
    const char* expected;
  } cases[] = {
      // The default camera keeps the position stage and follows the ball.
      {0, 1, -1, 0, "focus mode 6;lens 0 50;effects 1.0;update;"},
      {1, 1, -1, 1, "relative 7;focus mode 6;lens 0 50;effects 1.0;cut;update;"},
      {1, 0, -1, 0, "relative 7;focus 9;lens 0 50;effects 1.0;update;"},  // the fixed target
      {2, 1, 3, 0, "fixed 7;focus 300;lens 0 50;effects 1.0;update;"},    // player 3
      {2, 1, 12, 0, "fixed 7;focus 0;lens 0 50;effects 1.0;update;"},     // beyond the players: the ball
      {31, 1, -1, 0, "preset 0;focus mode 6;lens 1 450;effects 1.0;update;"},
      {78, 0, -1, 0, "preset 47;focus 9;lens 1 450;effects 1.0;update;"},
      {3, 1, -1, 1, "broadcast 0 reelmaker 2283 1;side 0 1;cut;effects 1.5;cut;update;"},
      {30, 1, -1, 0, "broadcast 27 reelmaker 2283 0;side 27 0;cut;effects 1.5;update;"},
  };
  for (const CASE& c : cases) {
    S().camera_choice = c.choice;
    S().flags = c.follow ? S().flags | REEL_FLAG_FOLLOW : S().flags & ~REEL_FLAG_FOLLOW;
    S().subject = c.subject;
    S().side = c.choice == 30 ? -1 : 1;
    S().lens = 450.0f;
    S().camera_position[0] = 7.0f;
    S().camera_target[0] = 9.0f;
    g_log.clear();
    Replay_ApplyReelCamera(c.cut);
    EXPECT_EQ(g_log, c.expected) << "choice " << c.choice;
  }
}

TEST_F(REEL_SESSION, TheEditingScreensCameraFollowsAPlayerAndKeepsToTheReelsPace) {
  InstallCameraFakes();
  Open();
  ASSERT_GT(AddClip(120), 0);
  Replay_StartReelPlayback();
  S().camera_choice = 0;
  S().flags |= REEL_FLAG_FOLLOW;
  S().subject = 2;
  S().playing = 1;
  S().speed = 0.5f;
  g_log.clear();
  Replay_StepReelCamera(1.0f / 60.0f);
  EXPECT_EQ(g_log, "focus 200 moved;update;");
  EXPECT_FLOAT_EQ(g_update_dt, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(g_update_real, 0.5f / 60.0f);
  // Held: frame time, and the ball focus needs no new point.
  S().playing = 0;
  S().subject = -1;
  g_log.clear();
  Replay_StepReelCamera(1.0f / 60.0f);
  EXPECT_EQ(g_log, "update;");
  EXPECT_FLOAT_EQ(g_update_real, 1.0f / 60.0f);
  // Off the editing screen nothing steps it.
  S().flags &= ~REEL_FLAG_EDITING_SCREEN;
  g_log.clear();
  Replay_StepReelCamera(1.0f / 60.0f);
  EXPECT_EQ(g_log, "");
}

TEST_F(REEL_SESSION, TheRecordedBallIsReadAheadWithinTheClipAndTheClipStaysWhereItWas) {
  InstallCameraFakes();
  REEL_MAKER_SERVICES v = Replay_GetReelMakerServices();
  // The fake ball's x is the clip's play position.
  v.Ball_GetReplayBallState = [](float p[4], float vel[4]) {
    p[0] = Replay_GetPlayPosition(Replay_GetEditingClip());
    vel[0] = 2.0f;
    return 1;
  };
  Replay_SetReelMakerServices(&v);
  float p[4], vel[4];
  EXPECT_EQ(Replay_GetRecordedBall(0.5f, p, vel), 0);  // no clip edited
  EXPECT_EQ(p[0], 0.0f);
  Open();
  ASSERT_GT(AddClip(120), 0);
  Replay_StartReelPlayback();
  REPLAY_STREAM* clip = Replay_GetEditingClip();
  ASSERT_NE(clip, nullptr);
  Replay_Seek(clip, 1.0f);
  const REPLAY_STREAM before = *clip;
  const float length = Replay_GetWindowLength(clip);
  struct CASE {
    float ahead, expected;
  } cases[] = {{0.0f, 1.0f}, {0.25f, 1.25f}, {-1.0f, 1.0f}, {100.0f, length}};
  for (const CASE& c : cases) {
    ASSERT_EQ(Replay_GetRecordedBall(c.ahead, p, vel), 1);
    EXPECT_NEAR(p[0], c.expected, 1e-3f) << c.ahead;
    EXPECT_EQ(vel[0], 2.0f);
    EXPECT_EQ(std::memcmp(&before, clip, sizeof before), 0) << c.ahead;
  }
  // The subject point takes the ball at the clip's own position.
  S().flags |= REEL_FLAG_FOLLOW;
  S().subject = -1;
  Replay_GetCameraSubject(p, vel);
  EXPECT_NEAR(p[0], 1.0f, 1e-3f);
}

// The free camera's page drives the game camera from the orbit; once a
// menu's row has taken the editing screen back to the timeline without a
// camera of its own, the timeline's next frame puts the reel's camera back,
// and later frames leave it be.
TEST_F(REEL_SESSION, TheTimelineReappliesTheReelCameraOnceTheFreeCameraHasEnded) {
  InstallCameraFakes();
  Open();
  ASSERT_GT(AddClip(120), 0);
  Replay_StartReelPlayback();
  S().flags &= ~REEL_FLAG_FOLLOW;
  ASSERT_GE(Replay_AddCameraEvent(31, 1, 450.0f), 0);
  Replay_EnterFreeCamera(0);
  S().page = REEL_PAGE_FREE_CAMERA;
  g_log.clear();
  Replay_ReelMakerFrame(nullptr, 1.0f / 60.0f);
  EXPECT_EQ(g_log.find("preset"), std::string::npos) << "the orbit drives it: " << g_log;
  Replay_ReturnToTimeline(0);
  EXPECT_FALSE(S().flags & REEL_FLAG_FREE_CAMERA);
  g_log.clear();
  Replay_ReelMakerFrame(nullptr, 1.0f / 60.0f);
  EXPECT_NE(g_log.find("preset 0;focus 0;lens 1 450;"), std::string::npos) << "the reel camera, on the point the orbit left: " << g_log;
  g_log.clear();
  Replay_ReelMakerFrame(nullptr, 1.0f / 60.0f);
  EXPECT_EQ(g_log.find("preset"), std::string::npos) << "applied once: " << g_log;
}

}  // namespace reel_cameras_test
