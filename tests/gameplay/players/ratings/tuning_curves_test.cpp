#include "gameplay/players/ratings/tuning_curves.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/records/field_access.h"
#include "tests/support/match_fixture.h"

namespace tuning_curves_test {

using match_fixture::MATCH_TEST;

constexpr float kTol = 1e-5f;

TEST(TuningCurves, TablesAreTheirPoints) {
  struct CASE {
    int32_t table;
    float x, y;
  };
  const CASE cases[] = {
      {PLAYER_TUNING_A, -5, 0},      {PLAYER_TUNING_A, 15, 0.05f},   {PLAYER_TUNING_A, 62.5f, 0.35f},
      {PLAYER_TUNING_A, 120, 0.85f}, {PLAYER_TUNING_B, -2, 1},       {PLAYER_TUNING_B, 0, 0.5f},
      {PLAYER_TUNING_B, 1, 0},       {PLAYER_TUNING_C, -0.5f, -50},  {PLAYER_TUNING_C, 0.25f, 25},
      {PLAYER_TUNING_C, 3, 100},     {PLAYER_TUNING_D, 75, 0.85f},   {PLAYER_TUNING_D, 99, 1},
      {PLAYER_TUNING_E, 25, 0.15f},  {PLAYER_TUNING_E, 99, 0.6f},    {PLAYER_TUNING_E6, 5, 0.3f},
      {PLAYER_TUNING_E6, 99, 0.99f}, {PLAYER_TUNING_F, -1, 0},       {PLAYER_TUNING_F, 0.5f, 1.25f},
      {PLAYER_TUNING_G, 25, 0.5f},   {PLAYER_TUNING_G, 99, 1.5f},    {PLAYER_TUNING_H, 0, 0.001f},
      {PLAYER_TUNING_H, 95, 0.075f}, {PLAYER_TUNING_I, -5, 0.2f},    {PLAYER_TUNING_I, 90, 0.9f},
      {PLAYER_TUNING_I, 130, 1},     {PLAYER_TUNING_J, 12.5f, 0.75f}, {PLAYER_TUNING_J, 100, 1},
  };
  for (const CASE& c : cases) EXPECT_NEAR(Player_EvalTuningTable(c.table, c.x), c.y, kTol) << c.table << " at " << c.x;
  EXPECT_EQ(Player_EvalTuningTable(PLAYER_TUNING_TABLES, 1), 0.0f);
  EXPECT_EQ(Player_EvalTuningTable(-1, 1), 0.0f);
}

TEST(TuningCurves, LevelBonusByScaleLevel) {
  const int32_t saved = GameMode_GetScaleLevel();
  const int32_t bonus[5] = {-15, 0, 10, 20, 30};
  for (int32_t level = 0; level < 5; ++level) {
    GameMode_SetScaleLevel(0, 0, level);
    EXPECT_EQ(Player_GetTuningLevelBonus(), bonus[level]) << level;
  }
  GameMode_SetScaleLevel(0, 0, saved);
}

// A started match; home plays slider side 0 and away side 1 (no users).
class TUNING_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    saved_sliders_ = *GameMode_GetSliderBlock();
    saved_side_ = GameMode_GetSliderSide();
    saved_level_ = GameMode_GetScaleLevel();
    saved_play_type_ = GameMode_GetPlayType();
    GameMode_ResetSliders();
    home_ = Slot(Home(), 1);
    away_ = Slot(Away(), 1);
  }
  void TearDown() override {
    GameMode_SetSliderServices(nullptr);
    *GameMode_GetSliderBlock() = saved_sliders_;
    GameMode_SetSliderSide(saved_side_);
    GameMode_SetScaleLevel(0, 0, saved_level_);
    GameMode_SetPlayType(saved_play_type_);
    MATCH_TEST::TearDown();
  }
  static void Slider(int32_t slider, int32_t side, float value) {
    GameMode_GetSliderBlock()->values[slider][side] = value;
  }
  static void Attribute(GAME_ACTOR* actor, int32_t index, int32_t value) {
    RosterRecord_SetFieldByIndex(Actor_GetPlayerRow(actor), index, value);
  }
  GAME_ACTOR* home_ = nullptr;
  GAME_ACTOR* away_ = nullptr;
  GAME_SLIDERS saved_sliders_{};
  int32_t saved_side_ = 0, saved_level_ = 0, saved_play_type_ = 0;
};

// Each reader moves its own attribute by its own slider's curve at the
// actor's side, then reads its table; the other side's slider is not read.
TEST_F(TUNING_TEST, AttributeReadersFollowTheirSliderCurves) {
  struct CASE {
    const char* name;
    float (*fn)(const GAME_ACTOR*);
    int32_t table, attribute, slider;
  };
  const CASE cases[] = {
      {"108 chance", Player_GetAttribute108Chance, PLAYER_TUNING_A, 108, 46},
      {"109 weight", Player_GetAttribute109Weight, PLAYER_TUNING_D, 109, 47},
      {"109 by mode", Player_GetAttribute109WeightByMode, PLAYER_TUNING_E, 109, 47},
      {"114 chance", Player_GetAttribute114Chance, PLAYER_TUNING_H, 114, 49},
      {"115 weight I", Player_GetAttribute115WeightI, PLAYER_TUNING_I, 115, 50},
      {"115 weight J", Player_GetAttribute115WeightJ, PLAYER_TUNING_J, 115, 50},
  };
  const float sliders[] = {-1.0f, -0.4f, 0.0f, 0.5f, 1.0f};
  const int32_t values[] = {0, 20, 50, 80, 99};
  GameMode_SetScaleLevel(0, 0, 1);  // bonus 0
  for (const CASE& c : cases) {
    for (GAME_ACTOR* actor : {home_, away_}) {
      const int32_t side = actor == home_ ? 0 : 1;
      for (float slider : sliders) {
        for (int32_t value : values) {
          GameMode_ResetSliders();
          Slider(c.slider, side, slider);
          Slider(c.slider, 1 - side, -slider);
          Attribute(actor, c.attribute, value);
          const float curved = GameMode_SliderCurve(static_cast<float>(value), (slider + 1.0f) * 0.5f);
          EXPECT_NEAR(c.fn(actor), Player_EvalTuningTable(c.table, curved), kTol)
              << c.name << " side " << side << " slider " << slider << " value " << value;
        }
      }
    }
  }
}

TEST_F(TUNING_TEST, HandComputedValues) {
  GameMode_SetScaleLevel(0, 0, 1);
  struct CASE {
    const char* name;
    float (*fn)(const GAME_ACTOR*);
    int32_t attribute, slider;
    float slider_value;
    int32_t value;
    float expected;
  };
  const CASE cases[] = {
      {"108 neutral", Player_GetAttribute108Chance, 108, 46, 0.0f, 50, 0.25f},
      {"108 bottom slider scales to 0", Player_GetAttribute108Chance, 108, 46, -1.0f, 50, 0.0f},
      {"108 half slider halves", Player_GetAttribute108Chance, 108, 46, -0.5f, 100, 0.25f},  // 100 -> 50
      {"108 top slider at 99", Player_GetAttribute108Chance, 108, 46, 1.0f, 99, 0.85f},
      {"109 weight", Player_GetAttribute109Weight, 109, 47, 0.0f, 75, 0.85f},
      {"109 by mode, play type 0", Player_GetAttribute109WeightByMode, 109, 47, 0.0f, 50, 0.3f},
      {"114 chance", Player_GetAttribute114Chance, 114, 49, 0.0f, 90, 0.05f},
      {"115 I", Player_GetAttribute115WeightI, 115, 50, 0.0f, 75, 0.8f},
      {"115 J", Player_GetAttribute115WeightJ, 115, 50, 0.0f, 75, 0.9f},
      {"115 I, the slider's curve", Player_GetAttribute115WeightI, 115, 50, -0.5f, 100, 0.7f},  // 100 -> 50
  };
  for (const CASE& c : cases) {
    GameMode_ResetSliders();
    Slider(c.slider, 0, c.slider_value);
    Attribute(home_, c.attribute, c.value);
    EXPECT_NEAR(c.fn(home_), c.expected, kTol) << c.name;
  }
  GameMode_ResetSliders();
  Attribute(home_, 109, 50);
  GameMode_SetPlayType(6);
  EXPECT_NEAR(Player_GetAttribute109WeightByMode(home_), 0.7f, kTol);
}

TEST_F(TUNING_TEST, LevelBonusIsAddedBeforeTheTable) {
  struct CASE {
    int32_t level, value;
    float i, j;
  };
  const CASE cases[] = {
      {0, 10, 0.2f, 0.7f},     // -15 + 10 reads -5: clamped to the first point
      {0, 40, 0.5f, 0.8f},     // 25
      {4, 60, 0.9f, 0.95f},    // 90
      {4, 90, 1.0f, 1.0f},     // 120: clamped to the last point
      {2, 15, 0.5f, 0.8f},     // 25
  };
  for (const CASE& c : cases) {
    GameMode_SetScaleLevel(0, 0, c.level);
    Attribute(home_, 115, c.value);
    EXPECT_NEAR(Player_GetAttribute115WeightI(home_), c.i, kTol) << c.level << " " << c.value;
    EXPECT_NEAR(Player_GetAttribute115WeightJ(home_), c.j, kTol) << c.level << " " << c.value;
  }
}

TEST_F(TUNING_TEST, RawSlidersOfTheActorsSide) {
  struct CASE {
    float slider;
    float weight_b;
    float offset_of_50;
    float scale_of_half;
  };
  const CASE cases[] = {
      {-1.0f, 1.0f, 0.0f, 0.0f}, {-0.5f, 0.75f, 0.0f, 0.25f}, {0.0f, 0.5f, 50.0f, 0.5f},
      {0.25f, 0.375f, 75.0f, 0.5625f}, {1.0f, 0.0f, 99.0f, 0.75f},
  };
  for (const CASE& c : cases) {
    GameMode_ResetSliders();
    Slider(45, 1, c.slider);
    Slider(48, 1, c.slider);
    Slider(45, 0, 0.9f);  // the other side's sliders are not read
    Slider(48, 0, 0.9f);
    EXPECT_NEAR(Player_GetSliderWeightB(away_), c.weight_b, kTol) << c.slider;
    EXPECT_EQ(GameMode_GetSliderSide(), 1) << "the current side is the actor's";
    EXPECT_NEAR(Player_AddSliderOffset(away_, 50.0f), c.offset_of_50, kTol) << c.slider;
    EXPECT_NEAR(Player_ScaleBySlider(away_, 0.5f), c.scale_of_half, kTol) << c.slider;
  }
}

TEST_F(TUNING_TEST, OffsetStaysInRangeAndScalersAtMostOne) {
  const float sliders[] = {-1.0f, -0.3f, 0.0f, 0.6f, 1.0f};
  const float xs[] = {-500.0f, -1.0f, 0.0f, 49.0f, 99.0f, 150.0f, 1e6f};
  const int32_t attributes[] = {0, 40, 50, 99, 100};
  for (float s : sliders) {
    GameMode_ResetSliders();
    Slider(45, 0, s);
    Slider(48, 0, s);
    Slider(49, 0, s);
    for (float x : xs) {
      const float offset = Player_AddSliderOffset(home_, x);
      EXPECT_GE(offset, 0.0f) << s << " " << x;
      EXPECT_LE(offset, 99.0f) << s << " " << x;
      EXPECT_LE(Player_ScaleBySlider(home_, x), 1.0f) << s << " " << x;
      for (int32_t a : attributes) {
        Attribute(home_, 114, a);
        EXPECT_LE(Player_ScaleByAttribute114(home_, x), 1.0f) << s << " " << x << " " << a;
      }
    }
  }
  // Below the cap the scaler is x times table G of the curved attribute.
  GameMode_ResetSliders();
  Attribute(home_, 114, 25);
  EXPECT_NEAR(Player_ScaleByAttribute114(home_, 0.8f), 0.4f, kTol);
  Attribute(home_, 114, 99);
  EXPECT_NEAR(Player_ScaleByAttribute114(home_, 0.6f), 0.9f, kTol);
  EXPECT_EQ(Player_ScaleByAttribute114(home_, 0.8f), 1.0f);
}

struct SIDE_BLOCK {
  uint8_t bytes[136];
};
SIDE_BLOCK g_side_block;
int32_t g_drill = 0;

TEST_F(TUNING_TEST, CoachSettingMovesAttribute95) {
  std::memset(g_side_block.bytes, 50, sizeof g_side_block.bytes);
  static const GAMEMODE_SLIDER_SERVICES services = {
      [](uint32_t) { return g_drill; },
      [] { return static_cast<const uint8_t*>(g_side_block.bytes); },
  };
  GameMode_SetSliderServices(&services);
  struct CASE {
    int32_t home_setting, away_setting;  // bytes 28 and 29: team-setting pair 14
    int32_t away;
    int32_t value;
    float expected;
  };
  const CASE cases[] = {
      {50, 50, 0, 95, 95.0f},
      {100, 50, 0, 95, 96.2f},  // a = 0.3, room 4
      {0, 50, 0, 95, 66.8f},    // a = -0.3, x - 1 = 94
      {100, 50, 0, 5, 6.5f},    // below 10: a x x
      {100, 50, 1, 95, 95.0f},  // the away team reads its own byte
      {50, 0, 1, 95, 66.8f},
  };
  for (const CASE& c : cases) {
    g_side_block.bytes[GAMEMODE_TEAM_SETTING_OFFSET + 28] = static_cast<uint8_t>(c.home_setting);
    g_side_block.bytes[GAMEMODE_TEAM_SETTING_OFFSET + 29] = static_cast<uint8_t>(c.away_setting);
    GAME_ACTOR* actor = c.away ? away_ : home_;
    Attribute(actor, 95, c.value);
    EXPECT_NEAR(Player_GetCoachAdjustedAttribute95(actor), c.expected, 1e-4f)
        << c.home_setting << " " << c.away_setting << " " << c.value;
  }
  // The drill override skips the curves: a bottom slider no longer scales.
  Slider(46, 0, -1.0f);
  Attribute(home_, 108, 50);
  EXPECT_NEAR(Player_GetAttribute108Chance(home_), 0.0f, kTol);
  g_drill = 1;
  EXPECT_NEAR(Player_GetAttribute108Chance(home_), 0.25f, kTol);
  g_drill = 0;
}

TEST(TuningCurves, AnActorWithoutRowReadsZero) {
  GAME_ACTOR nobody{};
  nobody.kind = ACTOR_KIND_REFEREE;
  EXPECT_NEAR(Player_GetAttribute108Chance(&nobody), 0.0f, kTol);
  EXPECT_NEAR(Player_GetAttribute114Chance(nullptr), 0.001f, kTol);
  EXPECT_GE(Player_AddSliderOffset(nullptr, -10.0f), 0.0f);
}

}  // namespace tuning_curves_test
