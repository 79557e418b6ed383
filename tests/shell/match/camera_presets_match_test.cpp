// The preset gameplay camera in a default match: the preset chosen from the
// play as it stands (the holder in the lane with its margins, the ball in
// the corner at x = -762, an inbound spot), a change of preset restarting
// the camera's three springs once, and the match's own camera watching a
// game through the preset camera as the camera system's kind 9.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_settings.h"
#include "camera/core/camera_system.h"
#include "camera/gameplay/gameplay_camera.h"
#include "camera/gameplay/gameplay_presets.h"
#include "camera/gameplay/gameplay_records.h"
#include "camera/gameplay/gameplay_selection.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "presentation/arena/camera/camera_presets.h"
#include "shell/main/run/camera_services.h"
#include "tests/shell/match/default_match.h"

namespace camera_presets_match_test {

using default_match::DEFAULT_MATCH;

constexpr float kLaneHalfWidth = 243.84f;

class CAMERA_PRESETS : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    for (int32_t k = 0; k < ARENA_PRESET_COUNT; ++k) {
      presets[k] = GameplayRigVariant{};
      presets[k].enabled = 1;
      presets[k].lane_focal_offset = static_cast<float>(k);
    }
    Arena_SetCurrentCameraPreset(0);
  }
  void TearDown() override {
    Arena_SetCurrentCameraPreset(0);
    GAME_START_TEST::TearDown();
  }
  int32_t Select(int32_t current) { return Arena_SelectCameraPreset(presets, current); }
  // The holder and the ball he holds at (x, 0, d z) with d the offence's
  // attack direction.
  static void PlaceHolder(GAME_ACTOR* holder, float x, float z) {
    const float d = static_cast<float>(Rules_GetOffenceDirection());
    float* p = holder->physics->position;
    p[0] = x, p[2] = d * z;
    float* b = Ball_GetCurrentBall()->position;
    b[0] = x, b[2] = d * z;
  }
  GameplayRigVariant presets[ARENA_PRESET_COUNT];
};

TEST_F(CAMERA_PRESETS, TheLaneTheCornerAndTheInboundSpotChooseByTheirMarginsAndInTheirOrder) {
  DEFAULT_MATCH match;
  GAME_ACTOR* holder = DEFAULT_MATCH::ToLiveHolder(4);
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  struct CASE {
    const char* what;
    float x, z;
    int32_t current, chosen;
  };
  const CASE lane[] = {
      {"20 cm inside the lane edge does not enter", kLaneHalfWidth - 20.0f, 1200.0f, 0, 0},
      {"26 cm inside enters", kLaneHalfWidth - 26.0f, 1200.0f, 0, 2},
      {"in the lane, 24 cm outside keeps it", kLaneHalfWidth + 24.0f, 1200.0f, 2, 2},
      {"in the lane, 26 cm outside leaves", kLaneHalfWidth + 26.0f, 1200.0f, 2, 0},
      // The corner by the sideline at x = -762: entering 25 cm short of the
      // 121.92 and 426.72 limits, staying 25 cm beyond them.
      {"corner, 100 cm from the sideline", -762.0f + 100.0f, 1432.56f - 400.0f, 0, 0},
      {"corner, 90 cm from the sideline", -762.0f + 90.0f, 1432.56f - 400.0f, 0, 3},
      {"corner kept at 140 cm", -762.0f + 140.0f, 1432.56f - 400.0f, 3, 3},
      {"corner left at 150 cm", -762.0f + 150.0f, 1432.56f - 400.0f, 3, 0},
      {"the other sideline's corner never", 762.0f - 90.0f, 1432.56f - 400.0f, 0, 0},
  };
  for (const CASE& c : lane) {
    PlaceHolder(holder, c.x, c.z);
    EXPECT_EQ(Select(c.current), c.chosen) << c.what;
  }
  // A disabled preset takes no part.
  presets[2].enabled = 0;
  PlaceHolder(holder, 0.0f, 1200.0f);
  EXPECT_EQ(Select(0), 0);
  presets[2].enabled = 1;

  // Game state 8 decides between 4 and 5 before any other test: a ball in
  // flight in the lane changes nothing.
  GameType_SetState(8);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t kept_state = ball->state;
  ball->state = 3;
  RULES_STATE* r = Rules_GetState();
  r->inbound_spot[0] = 867.0f;
  EXPECT_EQ(Select(0), 5);
  r->inbound_spot[0] = 657.0f;
  EXPECT_EQ(Select(1), 4);
  presets[4].enabled = 0;
  EXPECT_EQ(Select(0), 1) << "the shot in flight once 4 is off";
  ball->state = kept_state;
}

TEST_F(CAMERA_PRESETS, APresetChangeRestartsTheThreeSpringsOnceAndCopiesThePresetIntoTheWorkingRecord) {
  DEFAULT_MATCH match;
  GAME_ACTOR* holder = DEFAULT_MATCH::ToLiveHolder(4);
  ASSERT_NE(holder, nullptr);
  GameplayRigCompound record{};
  record.working.enabled = 1;
  for (int32_t k = 0; k < ARENA_PRESET_COUNT; ++k) record.variants[k] = presets[k];
  GameplayRigVariant& lane = record.variants[2];
  lane.look_stiffness = 50.0f, lane.look_damping = 10.0f;
  lane.eye_stiffness = 40.0f, lane.eye_damping = 9.0f;
  lane.focal_stiffness = 30.0f, lane.focal_damping = 8.0f;
  lane.rules[5].input = 4;
  lane.look_ahead = 0.25f;
  CAMERA_GAMEPLAY camera;
  camera.record = &record;
  Arena_PresetCameraOp2(&camera);
  EXPECT_EQ(camera.working.enabled, 1);
  EXPECT_FLOAT_EQ(camera.working.lane_focal_offset, 0.0f) << "the enter takes the current preset";
  // The springs take other constants between the frames: only a change of
  // preset sets them back to the preset's.
  PlaceHolder(holder, 0.0f, 1200.0f);
  CAMERA_STATE state{};
  Arena_UpdatePresetCamera(&camera, &state, 1.0f / 60.0f);
  ASSERT_EQ(Arena_GetCurrentCameraPreset(), 2);
  EXPECT_FLOAT_EQ(camera.look_spring.stiffness, 50.0f);
  EXPECT_FLOAT_EQ(camera.eye_spring.damping, 9.0f);
  EXPECT_FLOAT_EQ(camera.focal_spring.stiffness, 30.0f);
  camera.look_spring.SetConstants(1.0f, 1.0f);
  Arena_UpdatePresetCamera(&camera, &state, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(camera.look_spring.stiffness, 1.0f) << "kept preset: no restart";
  EXPECT_EQ(camera.lane, 1);
  EXPECT_FLOAT_EQ(camera.working.lane_focal_offset, 2.0f);
  EXPECT_EQ(camera.working.rules[5].input, 4);
  EXPECT_FLOAT_EQ(camera.working.look_ahead, 0.25f);
  // Availability: the working part's enabled word, never in career mode.
  EXPECT_EQ(Arena_PresetCameraQuery(1, &record), 1);
  record.working.enabled = 0;
  EXPECT_EQ(Arena_PresetCameraQuery(1, &record), 0);
}

class PresetCameraMatch : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    kept = Camera_GetServices();
    Main_InstallCameraServices();
    Arena_SetCurrentCameraPreset(0);
  }
  void TearDown() override {
    Camera_Shutdown();
    Camera_ResetGameplaySettings();
    Camera_SetServices(&kept);
    Arena_SetCurrentCameraPreset(0);
    GAME_START_TEST::TearDown();
  }
  CAMERA_SERVICES kept{};
};

struct PRESET_MINUTE {
  std::set<int32_t> seen;
  int32_t changes = 0, lane_frames = 0;
  bool Full() const { return lane_frames > 0 && seen.count(0) && seen.count(1) && seen.count(2) && changes > 2; }
};

// A minute of the seeded default match on the preset camera: every frame
// the shown camera's working record is the preset it chose from the play,
// each change restarting its springs with that preset's constants, and the
// view stays in the record's clamp box.
void PlayPresetMinute(uint32_t seed, PRESET_MINUTE* m) {
  DEFAULT_MATCH match;
  Arena_SetCurrentCameraPreset(0);
  DEFAULT_MATCH::Start(seed);
  // The default match's camera context takes preset 1.
  Camera_SetContextSelection(Camera_GetGameplayContext(), 1);
  Camera_Init(2, 1);
  const auto* record = static_cast<const GameplayRigCompound*>(Camera_GetPresetRecord(1, 0));
  ASSERT_NE(record, nullptr);
  const CAMERA_CLAMP_BOX& box = record->working.clamp;
  for (int32_t frame = 0; frame < 3600; ++frame) {
    DEFAULT_MATCH::Step();
    const int32_t before = Arena_GetCurrentCameraPreset();
    Camera_Update(1.0f / 60.0f, 1.0f / 60.0f);
    const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
    const CAMERA_GAMEPLAY& g = c->position.gameplay;
    ASSERT_EQ(g.preset, 1) << frame;
    ASSERT_EQ(g.kind, 9) << frame;
    // The shown camera's own choice, made from the current preset before
    // the frame: the match's two camera sets both run the preset camera,
    // and the current preset they share is the last set's.
    const int32_t now = g.scratch.variant;
    ASSERT_TRUE(now >= 0 && now < ARENA_PRESET_COUNT) << frame;
    m->seen.insert(now);
    const GameplayRigVariant& v = record->variants[now];
    ASSERT_FLOAT_EQ(g.working.lane_focal_offset, v.lane_focal_offset) << frame;
    ASSERT_FLOAT_EQ(g.working.look_ahead, v.look_ahead) << frame;
    if (now != before) {
      ++m->changes;
      ASSERT_FLOAT_EQ(g.look_spring.stiffness, v.look_stiffness) << frame;
      ASSERT_FLOAT_EQ(g.eye_spring.stiffness, v.eye_stiffness) << frame;
    }
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball->holder && before != 1 &&
        Camera_IsPlayerInLaneArea(ball->holder, -25.0f, 1)) {
      ++m->lane_frames;
      ASSERT_EQ(now, 2) << frame << ": a holder 25 cm inside the lane";
    }
    const KZVECTOR4 eye = g.eye;
    ASSERT_TRUE(eye.x >= box.x_min - 1.0f && eye.x <= box.x_max + 1.0f && eye.y >= box.y_min - 1.0f &&
                eye.y <= box.y_max + 1.0f && eye.z >= box.z_min - 1.0f && eye.z <= box.z_max + 1.0f)
        << frame;
  }
}

// Preset 1 is the preset camera: through a minute of play its working
// record is, frame by frame, the preset the play chose (a holder in the
// lane, a shot in flight, else the default). The seeds play on until one's
// minute has shown all three, a holder in the lane among them, and more
// than two changes; every minute played is checked frame by frame.
TEST_F(PresetCameraMatch, TheMatchCameraOnThePresetCameraFramesEachFrameByTheSituationItChose) {
  PRESET_MINUTE m;
  std::string tried;
  for (const uint32_t seed : {9u, 1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    m = PRESET_MINUTE{};
    PlayPresetMinute(seed, &m);
    if (HasFatalFailure()) return;
    if (m.Full()) break;
    tried += " " + std::to_string(seed);
    Camera_Shutdown();
  }
  EXPECT_GT(m.lane_frames, 0) << "seeds without the moment:" << tried;
  EXPECT_TRUE(m.seen.count(0) && m.seen.count(1) && m.seen.count(2)) << "default, shot in flight and lane";
  EXPECT_GT(m.changes, 2);
}

}  // namespace camera_presets_match_test
