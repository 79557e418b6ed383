// The preset gameplay camera in a default match: the preset chosen from the
// play as it stands (the holder in the lane with its margins, the ball in
// the corner at x = -762, an inbound spot), and a change of preset
// restarting the camera's three blends once.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "presentation/arena/camera/camera_presets.h"
#include "tests/shell/match/default_match.h"

namespace camera_presets_match_test {

using default_match::DEFAULT_MATCH;

constexpr float kLaneHalfWidth = 243.84f;

class CAMERA_PRESETS : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    config.assign(ARENA_PRESET_CONFIG_WORDS, 0);
    for (int32_t k = 0; k < ARENA_PRESET_COUNT; ++k) {
      uint32_t* p = Preset(k);
      p[0] = 1;
      for (int32_t w = 1; w < ARENA_PRESET_WORDS; ++w) p[w] = static_cast<uint32_t>(k * 1000 + w);
    }
    Arena_SetCurrentCameraPreset(0);
  }
  void TearDown() override {
    Arena_SetPresetCameraServices(nullptr);
    Arena_SetCurrentCameraPreset(0);
    GAME_START_TEST::TearDown();
  }
  uint32_t* Preset(int32_t k) { return config.data() + ARENA_PRESET_BASE + ARENA_PRESET_WORDS * k; }
  int32_t Select(int32_t current) { return Arena_SelectCameraPreset(config.data(), current); }
  // The holder and the ball he holds at (x, 0, d z) with d the offence's
  // attack direction.
  static void PlaceHolder(GAME_ACTOR* holder, float x, float z) {
    const float d = static_cast<float>(Rules_GetOffenceDirection());
    float* p = holder->physics->position;
    p[0] = x, p[2] = d * z;
    float* b = Ball_GetCurrentBall()->position;
    b[0] = x, b[2] = d * z;
  }
  std::vector<uint32_t> config;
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
  Preset(2)[0] = 0;
  PlaceHolder(holder, 0.0f, 1200.0f);
  EXPECT_EQ(Select(0), 0);
  Preset(2)[0] = 1;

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
  Preset(4)[0] = 0;
  EXPECT_EQ(Select(0), 1) << "the shot in flight once 4 is off";
  ball->state = kept_state;
}

struct BLENDS {
  int32_t restarts = 0, updates = 0, refreshes = 0;
  float pairs[3][2] = {};
} g_blends;

TEST_F(CAMERA_PRESETS, APresetChangeRestartsTheThreeBlendsOnceAndCopiesThePresetIntoTheActiveWords) {
  DEFAULT_MATCH match;
  GAME_ACTOR* holder = DEFAULT_MATCH::ToLiveHolder(4);
  ASSERT_NE(holder, nullptr);
  g_blends = BLENDS{};
  ARENA_PRESET_CAMERA_SERVICES s;
  s.Camera_RestartBlend = [](void*, int32_t blend, float time, float shape) {
    ++g_blends.restarts;
    g_blends.pairs[blend][0] = time, g_blends.pairs[blend][1] = shape;
  };
  s.Camera_SetRefresh = [](void*) { ++g_blends.refreshes; };
  s.Camera_UpdateStandardGameplay = [](void*, uint32_t*, void*, int32_t, float) { ++g_blends.updates; };
  Arena_SetPresetCameraServices(&s);
  const float pairs[3][2] = {{0.5f, 1.0f}, {0.75f, 2.0f}, {1.25f, 3.0f}};
  const int32_t at[3] = {418, 421, 423};
  for (int32_t b = 0; b < 3; ++b) {
    std::memcpy(Preset(2) + at[b], &pairs[b][0], 4);
    std::memcpy(Preset(2) + at[b] + 1, &pairs[b][1], 4);
  }
  PlaceHolder(holder, 0.0f, 1200.0f);
  int camera = 0;
  Arena_UpdatePresetCamera(&camera, config.data(), nullptr, 0, 1.0f / 60.0f);
  Arena_UpdatePresetCamera(&camera, config.data(), nullptr, 0, 1.0f / 60.0f);
  EXPECT_EQ(Arena_GetCurrentCameraPreset(), 2);
  EXPECT_EQ(g_blends.restarts, 3) << "one restart of each blend, at the change only";
  for (int32_t b = 0; b < 3; ++b) {
    EXPECT_FLOAT_EQ(g_blends.pairs[b][0], pairs[b][0]);
    EXPECT_FLOAT_EQ(g_blends.pairs[b][1], pairs[b][1]);
  }
  EXPECT_EQ(g_blends.refreshes, 2);
  EXPECT_EQ(g_blends.updates, 2);
  // The active words: 430, 11..426, 438..444 from the preset.
  EXPECT_EQ(config[430], Preset(2)[1]);
  EXPECT_EQ(config[11], Preset(2)[2]);
  EXPECT_EQ(config[426], Preset(2)[417]);
  EXPECT_EQ(config[440], Preset(2)[420]);
  EXPECT_EQ(config[444], Preset(2)[424]);
  EXPECT_EQ(config[427], 0u) << "words between the rows are not the preset's";
}

}  // namespace camera_presets_match_test
