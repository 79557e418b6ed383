// The crowd momentum: baskets and bonuses into the possession rings, the
// weighted recent and long momentum, the tables read at the game clock,
// and a recorded run of posted events against a small model of the rings.
#include "audio/crowd/crowd_momentum.h"

#include <gtest/gtest.h>

#include <vector>

namespace crowd_momentum_test {

struct GAME {
  int32_t playoffs = 0, closeness = 3, score[2] = {0, 0}, running = 1, period = 1;
  float clock = 600.0f, length = 720.0f;
};
GAME g;

class Momentum : public ::testing::Test {
 protected:
  void SetUp() override {
    g = GAME{};
    AUDIO_MOMENTUM_INPUTS in{};
    in.is_playoffs = [] { return g.playoffs; };
    in.closeness_class = [] { return g.closeness; };
    in.side_score = [](int32_t side) { return g.score[side]; };
    in.game_clock = [] { return g.clock; };
    in.period_length = [] { return g.length; };
    in.clock_running = [] { return g.running; };
    in.period = [] { return g.period; };
    in.overall_fraction = [](const PLAYERDATA*) { return 0.5f; };
    Audio_SetMomentumInputs(&in);
    Audio_ResetMomentum();
  }
  void TearDown() override { Audio_SetMomentumInputs(nullptr); }

  static void Change(int32_t side, int32_t kind = 0) {
    AUDIO_MOMENTUM_EVENT e{};
    e.id = AUDIO_MOMENTUM_EVENT_CHANGE_OF_POSSESSION;
    e.side = side;
    e.change_kind = kind;
    Audio_OnMomentumEvent(&e);
  }
  // A made basket of `points` by `side`, leaving the score at home:away.
  static void Basket(int32_t side, int32_t points, int32_t home, int32_t away) {
    AUDIO_MOMENTUM_EVENT e{};
    e.id = AUDIO_MOMENTUM_EVENT_SHOT_OUTCOME;
    e.side = side;
    e.made[0] = 1;
    e.points = int8_t(points);
    e.home_score = home;
    e.away_score = away;
    Audio_OnMomentumEvent(&e);
  }
  static float Entry(int32_t side) {
    const AUDIO_MOMENTUM& m = Audio_GetMomentumRecord();
    return m.rings[side][m.ring_index[side]];
  }
};

TEST_F(Momentum, UntilTheFirstRecomputeTheScoreStateIsClassOneLeading) {
  g.closeness = 3;  // class 3 leading would read 30
  EXPECT_FLOAT_EQ(Audio_GetMomentumPart(AUDIO_MOMENTUM_SCORE_STATE), 5.0f);
  EXPECT_FLOAT_EQ(Audio_GetMomentum(), 5.0f);
  Audio_UpdateMomentum(1.0f / 60);
  EXPECT_FLOAT_EQ(Audio_GetMomentumPart(AUDIO_MOMENTUM_SCORE_STATE), 30.0f);
  EXPECT_EQ(Audio_GetMomentumRecord().recompute_pending, 0);
  EXPECT_FLOAT_EQ(Audio_GetMomentumFraction(), (30.0f + 100.0f) * 0.005f);
}

// Each case: a fresh possession of the away side (kind 0), the seconds
// into it, then the baskets with the score they leave.
TEST_F(Momentum, BasketsAddPointsAndBonuses) {
  struct BASKET {
    int32_t points, home, away;
    float added;
  };
  struct CASE {
    const char* what;
    float seconds;
    std::vector<BASKET> baskets;
  } cases[] = {
      {"a three to 2 behind cuts the deficit once per side", 20.0f, {{3, 50, 48, 4.0f}, {3, 53, 51, 3.0f}}},
      {"8 behind to 5 behind adds the within-five bonus", 20.0f, {{3, 60, 55, 4.0f}}},
      {"6 behind to 4 behind adds the points alone", 20.0f, {{2, 60, 56, 2.0f}}},
      {"12 behind to 10 behind: nothing more", 20.0f, {{2, 70, 60, 2.0f}}},
      {"at 15 s the quick score counts", 15.0f, {{2, 60, 56, 3.0f}}},
      {"at 15.5 s it does not", 15.5f, {{2, 60, 56, 2.0f}}},
      {"a basket that takes the lead", 20.0f, {{3, 50, 51, 3.0f}}},
  };
  for (const CASE& c : cases) {
    Audio_ResetMomentum();
    Change(1);
    Audio_UpdateMomentum(c.seconds);
    float total = 0;
    for (const BASKET& b : c.baskets) {
      Basket(1, b.points, b.home, b.away);
      total += b.added;
      EXPECT_FLOAT_EQ(Entry(1), total) << c.what;
    }
  }
}

TEST_F(Momentum, TheChangeKindGivesThePossessionBonusAndKindsOutsideTheTableReadAsZero) {
  const struct {
    int32_t kind;
    float bonus;
  } kinds[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 0}, {6, 0}, {7, 1}, {8, 0}, {-1, 0}, {0x7fffffff, 0}};
  for (const auto& k : kinds) {
    Audio_ResetMomentum();
    Change(0, k.kind);
    Audio_UpdateMomentum(20.0f);
    Basket(0, 2, 10, 2);
    EXPECT_FLOAT_EQ(Entry(0), 2.0f + k.bonus) << k.kind;
  }
  Audio_ResetMomentum();
  AUDIO_MOMENTUM_EVENT missed{AUDIO_MOMENTUM_EVENT_SHOT_OUTCOME, 0, 0, {0, 0}, 3, nullptr, 0, 0};
  Audio_OnMomentumEvent(&missed);
  AUDIO_MOMENTUM_EVENT other{55, 0, 0, {1, 1}, 3, nullptr, 0, 0};
  Audio_OnMomentumEvent(&other);
  EXPECT_FLOAT_EQ(Entry(0), 0.0f) << "a miss and other events add nothing";
}

TEST_F(Momentum, TheEleventhPossessionOverwritesTheOldest) {
  for (int32_t p = 0; p < 10; ++p) {
    Change(0);
    Audio_UpdateMomentum(20.0f);
    Basket(0, 2, 2 * (p + 1), 0);
  }
  const AUDIO_MOMENTUM& m = Audio_GetMomentumRecord();
  EXPECT_EQ(m.ring_index[0], 9);
  EXPECT_FLOAT_EQ(m.rings[0][0], 2.0f);
  Change(0);
  EXPECT_EQ(m.ring_index[0], 0);
  EXPECT_FLOAT_EQ(m.rings[0][0], 0.0f) << "the newest possession took the oldest entry";
}

TEST_F(Momentum, ADifferenceBetweenRowsKeepsTheAdjustment) {
  // Side 1: 15 in its previous possession (weight 0.9: 13.5) and 1 in the
  // current one: recent[1] = 14.5 against nothing, a difference of -14.5.
  Change(1);
  Audio_UpdateMomentum(20.0f);
  Basket(1, 15, 0, 15);  // kind 0, 20 s in, ahead: 15
  Audio_RecomputeMomentum();
  EXPECT_FLOAT_EQ(Audio_GetMomentumRecord().recent_adjust, -50.0f) << "-15 lies in -100..-15";
  Change(1);  // recomputes first: the previous possession still current, -15 again
  Audio_UpdateMomentum(20.0f);
  Basket(1, 1, 0, 16);
  Audio_RecomputeMomentum();
  const AUDIO_MOMENTUM& m = Audio_GetMomentumRecord();
  EXPECT_FLOAT_EQ(m.recent[1], 14.5f);
  EXPECT_FLOAT_EQ(m.recent[0] - m.recent[1], -14.5f);
  EXPECT_FLOAT_EQ(m.recent_adjust, -50.0f) << "no row holds -14.5: the adjustment stays";
}

TEST_F(Momentum, ClassSixDampsByPeriodRowAndStep) {
  g.closeness = 6;
  g.period = 1;
  g.clock = 100.0f;  // f below 0.25: step value 0
  g.score[0] = 60;
  g.score[1] = 20;
  Audio_UpdateMomentum(0.0f);
  // Raw: score state 30 + recent 10 (a lead of 5..6 in recent momentum).
  Change(0);
  Audio_UpdateMomentum(20.0f);
  Basket(0, 6, 66, 20);
  Audio_RecomputeMomentum();
  ASSERT_FLOAT_EQ(Audio_GetMomentumRecord().recent_adjust, 10.0f);
  EXPECT_FLOAT_EQ(Audio_GetMomentum(), 30.0f) << "40 x (1 - 0.25)";
  g.running = 0;
  EXPECT_FLOAT_EQ(Audio_GetMomentum(), 10.0f) << "a stopped clock reads no row";
}

TEST_F(Momentum, TheTimeCurveRisesWithinEachQuarterOfThePeriod) {
  g.playoffs = 1;
  g.closeness = 4;  // leading, class 4: score state 0
  Audio_ResetMomentum();
  Audio_UpdateMomentum(0.0f);
  const struct {
    float f, value;
  } at[] = {{0.0f, 30.0f}, {0.125f, 27.5f}, {0.3f, 24.0f}, {0.5f, 20.0f}, {0.95f, 20.0f}};
  for (const auto& a : at) {
    g.clock = a.f * g.length;
    EXPECT_NEAR(Audio_GetMomentumPart(AUDIO_MOMENTUM_TIME_CURVE), a.value, 1e-3f) << a.f;
  }
  g.period = 7;  // a later overtime reads row 0
  g.clock = 0.0f;
  EXPECT_NEAR(Audio_GetMomentum(), 30.0f, 1e-3f);
}

// A recorded run of events against a model of the two rings: each side's
// possessions take consecutive entries, baskets add their values.
TEST_F(Momentum, ARecordedRunMatchesAModelOfTheRings) {
  struct STEP {
    int32_t change_side;  // -1: a basket
    int32_t side, points, home, away;
    int32_t bonus = 0;  // what the model adds beyond the points
  };
  const std::vector<STEP> run = {
      {0, 0, 0, 0, 0}, {-1, 0, 2, 2, 0},  {1, 0, 0, 0, 0}, {-1, 1, 3, 2, 3},   {0, 0, 0, 0, 0},
      {-1, 0, 2, 4, 3}, {-1, 0, 1, 5, 3}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0},    {-1, 0, 3, 8, 3},
      {1, 0, 0, 0, 0}, {-1, 1, 2, 8, 5},  {0, 0, 0, 0, 0}, {-1, 0, 2, 10, 5},  {1, 0, 0, 0, 0},
      {-1, 1, 3, 10, 8, 1}, {-1, 1, 2, 10, 10}, {0, 0, 0, 0, 0}, {-1, 0, 3, 13, 10}, {1, 0, 0, 0, 0},
  };
  std::vector<float> model[2];
  for (const STEP& s : run) {
    if (s.change_side >= 0) {
      Change(s.change_side);
      Audio_UpdateMomentum(30.0f);  // no quick score
      model[s.change_side].push_back(0.0f);
      continue;
    }
    Basket(s.side, s.points, s.home, s.away);
    // The model: the points, and the one deficit cut (side 1's three from
    // 10:5 to 10:8, within one basket for the first time).
    model[s.side].back() += float(s.points + s.bonus);
  }
  Audio_RecomputeMomentum();
  const AUDIO_MOMENTUM& m = Audio_GetMomentumRecord();
  const float recent_w[4] = {1.0f, 0.9f, 0.8f, 0.7f};
  const float long_w[10] = {1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f, 0.6f, 0.55f};
  for (int32_t s = 0; s < 2; ++s) {
    float recent = 0, longer = 0;
    const int32_t n = int32_t(model[s].size());
    for (int32_t k = 0; k < 10 && k < n; ++k) {
      if (k < 4) recent += recent_w[k] * model[s][size_t(n - 1 - k)];
      longer += long_w[k] * model[s][size_t(n - 1 - k)];
    }
    EXPECT_NEAR(m.recent[s], recent, 1e-4f) << s;
    EXPECT_NEAR(m.long_term[s], longer, 1e-4f) << s;
  }
  EXPECT_FLOAT_EQ(Audio_GetMomentumPart(AUDIO_MOMENTUM_RECENT_DIFFERENCE), m.recent[0] - m.recent[1]);
  EXPECT_FLOAT_EQ(Audio_GetMomentumPart(AUDIO_MOMENTUM_LONG_DIFFERENCE), m.long_term[0] - m.long_term[1]);
}

}  // namespace crowd_momentum_test
