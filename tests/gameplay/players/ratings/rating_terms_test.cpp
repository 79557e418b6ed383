#include <gtest/gtest.h>

#include <utility>

#include <cmath>

#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/normal/rating_sliders.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/ratings/rating_terms.h"
#include "gameplay/rules/stats/player_form.h"
#include "gameplay/courteval/game_state/team_focus.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/slider_terms.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/match_fixture.h"
#include "tests/support/game_type_fixture.h"

namespace rating_terms_test {

using match_fixture::MATCH_TEST;

// Settings back to neutral around every case.
class RATING_TERMS_TEST : public ::testing::Test {
  game_type_fixture::NORMAL_GAME game_type_;
 protected:
  void SetUp() override { Neutral(); }
  void TearDown() override { Neutral(); }
  static void Neutral() {
    for (int32_t w = 0; w < GAMETYPE_RULE_WORDS; ++w) GameType_SetRuleWord(w, 0);
    GameMode_ResetSliders();
    GameMode_SetScaleLevel(0, 0, 0);
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameMode_SetOverrideEnabled(0);
    GameType_SetDrillRunning(0);
    GameMode_SetLateGameRatingOn(1);
    GameType_StartCoachingBoosts(1);
  }
};

TEST_F(RATING_TERMS_TEST, EnergyTermFollowsTheThreeRowsAndNeedsTheFatigueRule) {
  EXPECT_EQ(Player_GetEnergyRatingTerm(0.1f, 80.0f, 7), 0.0f) << "fatigue rule off";
  GameType_SetRuleWord(2, 1u << 4);
  struct CASE {
    float energy;
    int32_t index;
    float fraction;
  } cases[] = {
      {0.0f, 7, -0.9f},    {0.2499f, 7, -0.9f},  {0.25f, 7, -0.9f}, {0.4f, 7, -0.7f}, {0.55f, 7, -0.5f},
      {0.6f, 7, -0.4f},    {0.65f, 7, -0.3f},    {0.7f, 7, -0.15f}, {0.75f, 7, 0.0f}, {1.0f, 7, 0.0f},
      {0.1f, 0, -0.6f},    {0.1f, 5, -0.3f},     {0.1f, 12, -0.8f}, {0.1f, 26, -0.75f}, {0.1f, 39, -0.7f},
      {0.1f, 50, -0.5f},   {0.55f, 62, -0.25f},  {0.65f, 44, -0.1f}, {0.1f, 11, 0.0f}, {0.1f, 33, 0.0f},
      {0.1f, 67, 0.0f},    {NAN, 7, 0.0f},
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(Player_GetEnergyRatingTerm(c.energy, 80.0f, c.index), c.fraction * 80.0f, 1e-3f)
        << "energy " << c.energy << " index " << c.index;
  EXPECT_EQ(Player_GetEnergyRatingTerm(0.1f, 80.0f, 68), 0.0f);
}

TEST_F(RATING_TERMS_TEST, PlayTypeFourReadsTheLevelColumnClampedToOneToFive) {
  EXPECT_EQ(Player_GetPlayTypeRatingBonus(32, 60.0f), 0.0f) << "play type 0";
  GameMode_SetPlayType(4);
  struct CASE {
    int32_t level, index;
    float bonus;
  } cases[] = {
      {0, 32, -15.0f}, {-3, 32, -15.0f}, {1, 32, -15.0f}, {2, 32, -8.0f}, {5, 33, -5.0f}, {9, 34, 5.0f},
      {3, 0, 5.0f},    {3, 10, 20.0f},   {3, 7, 15.0f},   {3, 5, 0.0f},   {3, 43, 0.0f}, {3, 67, 0.0f},
  };
  for (const CASE& c : cases) {
    GameType_SetRuleWord(4, static_cast<uint32_t>(c.level));
    EXPECT_EQ(Player_GetPlayTypeRatingBonus(c.index, 60.0f), c.bonus) << "level " << c.level << " index " << c.index;
  }
}

TEST_F(RATING_TERMS_TEST, ARunningDrillZeroesRatingSevenUpToThirtyFive) {
  GameType_SetDrillRunning(1);
  EXPECT_EQ(Player_GetPlayTypeRatingBonus(7, 35.0f), -35.0f);
  EXPECT_EQ(Player_GetPlayTypeRatingBonus(7, 35.7f), 15.0f);
  EXPECT_EQ(Player_GetPlayTypeRatingBonus(7, 20.6f), -20.0f) << "truncated toward zero";
  EXPECT_EQ(Player_GetPlayTypeRatingBonus(7, 36.0f), 15.0f);
  EXPECT_EQ(Player_GetPlayTypeRatingBonus(6, 20.0f), 0.0f);
  GameMode_SetPlayType(4);  // a drill in play type 4 skips the level column
  GameType_SetRuleWord(4, 3);
  EXPECT_EQ(Player_GetPlayTypeRatingBonus(7, 36.0f), 15.0f);
  EXPECT_EQ(Player_GetPlayTypeRatingBonus(0, 36.0f), 0.0f);
}

TEST_F(RATING_TERMS_TEST, InjuryFactorByKindStateAndSlider) {
  EXPECT_EQ(Player_GetInjuryRatingRow(1).kind, 2);
  EXPECT_FLOAT_EQ(Player_GetInjuryRatingRow(7).weight, 0.15f);
  EXPECT_EQ(Player_GetInjuryRatingRow(15).kind, 1);
  for (int32_t unlisted : {0, 3, 41, 79, 80, -1, 100000}) {
    EXPECT_FLOAT_EQ(Player_GetInjuryRatingRow(unlisted).weight, 1.0f) << unlisted;
    EXPECT_EQ(Player_GetInjuryRatingRow(unlisted).kind, 3) << unlisted;
  }
  const PLAYER_INJURY_RATING_ROW kind3 = {1.0f, 3}, kind2 = {0.3f, 2}, kind1 = {0.8f, 1}, kind0 = {1.0f, 0};
  struct CASE {
    PLAYER_INJURY_RATING_ROW row;
    float slider;
    int32_t state, index;
    float factor;
  } cases[] = {
      {kind3, 0.0f, 0, 0, 1.0f},      {kind3, 0.0f, 1, 0, 0.75f},     {kind3, 0.0f, 3, 0, 0.9f},
      {kind3, 1.0f, 1, 6, 0.2f},      {kind3, 5.0f, 1, 6, 0.2f},      {kind3, -1.0f, 1, 6, 1.0f},
      {kind3, -1.0f, 3, 6, 1.0f},     {kind3, -3.0f, 3, 6, 1.0f},     {kind3, 0.0f, 3, 50, 0.85f},
      {kind2, 1.0f, 3, 24, 0.4f},     {kind2, 0.0f, 1, 24, 1.0f},     {kind2, 0.0f, 3, 15, 0.85f},
      {kind1, 0.0f, 1, 10, 0.68f},    {kind1, 0.0f, 3, 0, 1.0f},      {kind0, 0.0f, 1, 0, 0.0f},
      {kind0, -1.0f, 3, 10, 0.0f},    {kind3, 0.0f, 2, 0, 1.0f},      {kind3, 1.0f, 4, 0, 1.0f},
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(Player_ComputeInjuryRatingFactor(c.row, c.slider, c.state, c.index), c.factor, 1e-6f)
        << "kind " << c.row.kind << " slider " << c.slider << " state " << c.state << " index " << c.index;
  // A penalty beyond the whole rating stops at factor 0.
  const PLAYER_INJURY_RATING_ROW heavy = {1.0f, 2};
  EXPECT_EQ(Player_ComputeInjuryRatingFactor(heavy, 1.0f, 3, 29), 0.0f);
}

TEST_F(RATING_TERMS_TEST, TheInjurySliderIsSliderFortyOfTheSide) {
  GameMode_GetSliderBlock()->values[40][1] = -0.5f;
  EXPECT_EQ(GameMode_GetInjurySlider(1), -0.5f);
  EXPECT_EQ(GameMode_GetInjurySlider(0), 0.0f);
  EXPECT_EQ(GameMode_IsLateGameRatingOn(), 1);
  GameMode_SetLateGameRatingOn(0);
  EXPECT_EQ(GameMode_IsLateGameRatingOn(), 0);
  GameMode_SetNetworkGame(1);
  EXPECT_EQ(GameMode_IsLateGameRatingOn(), 1) << "always on in a network game";
  GameMode_SetNetworkGame(0);
}

TEST_F(RATING_TERMS_TEST, SliderRowsAddOffsetsLevelsAndReplaceTheCurveRows) {
  GameMode_GetSliderBlock()->values[4][1] = 6.0f;  // index 7, side 1
  GameMode_GetSliderBlock()->values[0][0] = -4.0f;  // index 14, side 0
  struct CASE {
    int32_t index, side, computer, scale;
    float in, out;
  } cases[] = {
      {7, 1, 1, 0, 60.0f, 56.0f},  {7, 1, 0, 0, 60.0f, 66.0f},  {7, 0, 1, 4, 60.0f, 72.0f},
      {14, 0, 1, 0, 60.0f, 16.0f}, {14, 0, 1, 3, 60.0f, 76.0f}, {25, 1, 1, 2, 60.0f, 75.0f},
      {10, 0, 1, 0, 60.0f, 60.0f}, {0, 1, 1, 4, 60.0f, 60.0f},  {9, 0, 0, 4, 60.0f, 60.0f},
      {30, 0, 1, 0, 61.0f, 61.0f}, {34, 1, 1, 4, 61.0f, 61.0f}, {35, 0, 1, 0, 61.0f, 61.0f},
      {7, 0, 1, 9, 60.0f, 72.0f},  {7, 0, 1, -2, 60.0f, 50.0f},
  };
  for (const CASE& c : cases) {
    GameMode_SetScaleLevel(0, 0, c.scale);
    float v = c.in;
    GameType_ApplyRatingModifiers(&v, c.index, c.side, c.side, c.computer);
    EXPECT_FLOAT_EQ(v, c.out) << "index " << c.index << " side " << c.side << " computer " << c.computer
                              << " scale " << c.scale;
  }
  // The curve rows restart from the curve of the incoming value.
  GameMode_SetScaleLevel(0, 0, 0);
  GameMode_GetSliderBlock()->values[44][0] = 1.0f;
  float v = 60.0f;
  GameType_ApplyRatingModifiers(&v, 35, 0, 0, 1);
  EXPECT_FLOAT_EQ(v, GameMode_SliderCurve(60.0f, 1.0f));
  GameMode_GetSliderBlock()->values[52][1] = -1.0f;
  v = 60.0f;
  GameType_ApplyRatingModifiers(&v, 30, 1, 0, 1);
  EXPECT_FLOAT_EQ(v, 0.0f) << "level 0 scales to nothing";
  v = 60.0f;
  GameType_ApplyRatingModifiers(&v, 68, 0, 0, 1);
  EXPECT_EQ(v, 60.0f);
}

TEST_F(RATING_TERMS_TEST, BlendAveragesTheAttributeWithTheInvertedRating) {
  PLAYERDATA row = match_fixture::Rows().rows[0][0];
  RosterRecord_SetAttribute(&row, 59, 40);
  EXPECT_EQ(Player_BlendAttributeWithRating({&row, nullptr}, 25), 70) << "(40 + 99) / 2 = 69.5";
  EXPECT_EQ(Player_BlendAttributeWithRating({&row, nullptr}, 99), 20) << "(40 + 0) / 2";
  EXPECT_EQ(Player_BlendAttributeWithRating({&row, nullptr}, 10), 70) << "y stops at 99";
  EXPECT_EQ(Player_BlendAttributeWithRating({&row, nullptr}, 150), 20) << "y stops at 0";
  EXPECT_EQ(Player_BlendAttributeWithRating({&row, nullptr}, 62), 45) << "(40 + 49.5) / 2 = 44.75";
  EXPECT_EQ(Player_BlendAttributeWithRating({nullptr, nullptr}, 62), 0);
}

// Terms that read the player's per-game state.
class RATING_STATE_TERMS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    GameMode_ResetSliders();
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameMode_SetOverrideEnabled(0);
    GameMode_SetLateGameRatingOn(1);
    GameType_StartCoachingBoosts(1);
    Start();
    state_ = Player_GetActorGameState(Slot(Home(), 1));
    ASSERT_NE(state_, nullptr);
  }
  void TearDown() override {
    GameMode_ResetSliders();
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameMode_SetOverrideEnabled(0);
    GameType_StartCoachingBoosts(1);
    MATCH_TEST::TearDown();
  }
  PLAYER_GAME_STATE* state_ = nullptr;
};

TEST_F(RATING_STATE_TERMS_TEST, FormTermsFadeOverTheRange) {
  struct CASE {
    int32_t level, index;
    float v, term;
  } cases[] = {
      {2, 0, 60.0f, 0.0f},
      {4, 0, 40.0f, 40.0f * 0.05f},                      // full up to the middle (62)
      {4, 0, 62.0f, 62.0f * 0.05f},
      {4, 0, 80.5f, 80.5f * 0.025f},                     // half way to the top
      {4, 0, 99.0f, 0.0f},
      {3, 0, 40.0f, 40.0f * 0.02f},
      {0, 0, 25.0f, 0.0f},                               // nothing at the bottom
      {0, 0, 43.5f, 43.5f * -0.025f},
      {0, 0, 70.0f, 70.0f * -0.05f},                     // full from the middle up
      {1, 5, 49.5f, 0.0f},                               // a tuning row: 0
      {1, 11, 70.0f, 70.0f * -0.04f},                    // index 11's own row
      {4, 20, 40.0f, 40.0f * 0.2f},  {0, 33, 70.0f, 70.0f * -0.12f},
      {4, 26, 40.0f, 0.0f},  {4, 39, 40.0f, 0.0f}, {4, 43, 40.0f, 0.0f}, {4, 65, 40.0f, 0.0f},
      {9, 0, 40.0f, 40.0f * 0.05f},                      // a level past 4 reads 4
      {-1, 0, 70.0f, 70.0f * -0.05f},
  };
  for (const CASE& c : cases) {
    state_->form_level = c.level;
    EXPECT_NEAR(Rules_GetFormRatingModifier(state_, c.index, c.v), c.term, 1e-4f)
        << "level " << c.level << " index " << c.index << " v " << c.v;
  }
  state_->form_level = 4;
  GameMode_SetPlayType(3);
  EXPECT_EQ(Rules_GetFormRatingModifier(state_, 0, 40.0f), 0.0f) << "practice";
  for (int32_t option : {1, 2, 4}) {
    GameMode_SetPlayTypeOption(option);
    EXPECT_NE(Rules_GetFormRatingModifier(state_, 0, 40.0f), 0.0f) << option;
  }
  GameMode_SetPlayTypeOption(3);
  EXPECT_EQ(Rules_GetFormRatingModifier(state_, 0, 40.0f), 0.0f);
  GameMode_SetPlayType(0);
  GameMode_SetOverrideEnabled(1);
  EXPECT_EQ(Rules_GetFormRatingModifier(state_, 0, 40.0f), 0.0f) << "override";
}

TEST_F(RATING_STATE_TERMS_TEST, LateGameTermsWeighTheClutchRatingsBySituation) {
  const float e15 = static_cast<float>(RosterRecord_GetRating(state_->player, 15));
  const float e16 = static_cast<float>(RosterRecord_GetRating(state_->player, 16));
  auto share = [](float e, float f) { return std::fmin(std::fmax((e - 25.0f) * f / 74.0f, 0.0f), f); };
  match_fixture::SetClock(4, 100.0f);
  EXPECT_FLOAT_EQ(GameType_GetCrunchTerm(state_, 0), share(e15, 15.0f));
  EXPECT_FLOAT_EQ(GameType_GetCrunchTerm(state_, 5), share(e15, 7.5f));
  EXPECT_FLOAT_EQ(GameType_GetCrunchTerm(state_, 12), share(e16, 20.0f));
  EXPECT_EQ(GameType_GetCrunchTerm(state_, 52), 0.0f) << "no weight";
  GameMode_GetSliderBlock()->values[38][0] = 0.5f;
  EXPECT_FLOAT_EQ(GameType_GetCrunchTerm(state_, 55), 1.5f * share(e15, 15.0f));
  GameMode_GetSliderBlock()->values[38][0] = 0.0f;
  match_fixture::SetClock(2, 3.0f);
  EXPECT_FLOAT_EQ(GameType_GetCrunchTerm(state_, 23), share(e16, 10.0f)) << "last seconds";
  // A clutch rating of 99 gives the whole weight, 25 (the lowest) nothing.
  match_fixture::SetClock(4, 100.0f);
  const int32_t kept = RosterRecord_GetRating(state_->player, 15);
  for (const auto& [clutch, term] : {std::pair{99, 15.0f}, std::pair{25, 0.0f}}) {
    RosterRecord_SetRating(state_->player, 15, clutch);
    EXPECT_FLOAT_EQ(GameType_GetCrunchTerm(state_, 0), term) << clutch;
  }
  RosterRecord_SetRating(state_->player, 15, kept);
  match_fixture::SetClock(4, 120.0f);
  EXPECT_EQ(GameType_GetCrunchTerm(state_, 0), 0.0f) << "two minutes exactly is not late";
  GameType_SetRuleWord(0, 1);  // a shot clock runs
  Rules_GetState()->shot_clock.value = -0.5f;
  EXPECT_EQ(GameType_GetCrunchTerm(state_, 0), 0.0f) << "the shot-clock situation weighs 0";
  match_fixture::SetClock(4, 10.0f);
  GameMode_SetLateGameRatingOn(0);
  EXPECT_EQ(GameType_GetCrunchTerm(state_, 0), 0.0f) << "setting off";
}

TEST_F(RATING_STATE_TERMS_TEST, ACoachingBoostWeighsItsKindsIndicesWhileItsTimeRuns) {
  match_fixture::SetClock(1, 600.0f);
  EXPECT_EQ(CourtEval_GetTeamFocusRatingTerm(state_, 9, 60.0f), 0.0f) << "nothing set";
  GAMETYPE_COACHING_BOOST* b = GameType_GetCoachingBoostRecord(0);
  ASSERT_NE(b, nullptr);
  *b = {0, 10.0f, 2, {3, 1, 2}};
  EXPECT_FLOAT_EQ(CourtEval_GetTeamFocusRatingTerm(state_, 9, 60.0f), 0.15f * 60.0f);
  EXPECT_EQ(CourtEval_GetTeamFocusRatingTerm(state_, 10, 60.0f), 0.0f);
  match_fixture::SetClock(1, 720.0f);
  EXPECT_EQ(CourtEval_GetTeamFocusRatingTerm(state_, 9, 60.0f), 0.0f) << "before the game's first second";
  match_fixture::SetClock(1, 600.0f);
  GameMode_SetPlayType(1);
  EXPECT_FLOAT_EQ(CourtEval_GetTeamFocusRatingTerm(state_, 11, 60.0f), 3 * 0.2f * 0.15f * 60.0f);
  b->kind = 1;
  EXPECT_FLOAT_EQ(CourtEval_GetTeamFocusRatingTerm(state_, 23, 60.0f), 6.0f / 15.0f * 0.17f * 60.0f);
  // Kind 2: among types 12..25 only the ones it names.
  b->kind = 2;
  for (int32_t t = 12; t <= 25; ++t) {
    const bool named = t <= 14 || t == 19 || t == 25;
    EXPECT_FLOAT_EQ(CourtEval_GetTeamFocusRatingTerm(state_, t, 60.0f), named ? 1 * 0.2f * 0.1f * 60.0f : 0.0f) << t;
  }
  b->kind = GAMETYPE_BOOST_NONE;
  EXPECT_EQ(CourtEval_GetTeamFocusRatingTerm(state_, 19, 60.0f), 0.0f);
  EXPECT_EQ(GameType_GetCoachingBoostRecord(2), nullptr);
  // The countdown ends a boost at kind 4; play types 4 and 5 hold it.
  GameMode_SetPlayType(0);
  *b = {3, 1.0f, 2, {3, 1, 2}};
  GameType_StepCoachingBoosts(0.6f);
  EXPECT_EQ(GameType_GetBoostKind(0), 3);
  GameMode_SetPlayType(4);
  GameType_StepCoachingBoosts(0.6f);
  EXPECT_EQ(GameType_GetBoostKind(0), 3);
  GameMode_SetPlayType(0);
  GameType_StepCoachingBoosts(0.6f);
  EXPECT_EQ(GameType_GetBoostKind(0), GAMETYPE_BOOST_NONE);
  EXPECT_EQ(CourtEval_GetTeamFocusRatingTerm(state_, 24, 60.0f), 0.0f) << "no time left";
  // Period starts clear both and set the level.
  *b = {0, 50.0f, 2, {}};
  GameType_StartCoachingBoosts(5);
  EXPECT_EQ(GameType_GetBoostKind(0), GAMETYPE_BOOST_NONE);
  EXPECT_EQ(GameType_GetBoostLevel(1), 1);
  GameType_StartCoachingBoosts(2);
  EXPECT_EQ(GameType_GetBoostLevel(0), 2);
}

}  // namespace rating_terms_test
