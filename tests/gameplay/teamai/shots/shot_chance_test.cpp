#include "gameplay/teamai/shots/shot_chance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace shot_chance_test {

using match_fixture::MATCH_TEST;

constexpr float kBasketZ = 1274.445f;
float g_slider = 0.0f;
float g_lying_height = 100.0f;

class SHOT_CHANCE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Rules_GetState()->offence = Home();
    dir = static_cast<float>(Actor_GetAttackDirection(Home()));
    shooter = Slot(Home(), 1);
    Player_SetGameFlags(0, 1);
    for (TEAM_GAME_RECORD* t : {Home(), Away()})
      for (GAME_ACTOR* a = t->first_player; a; a = Actor_GetNextTeammate(a)) {
        saved_heights.push_back(Actor_GetPlayerRow(a)->height_cm);
        Actor_GetPlayerRow(a)->height_cm = 200.0f;
        for (int32_t r = 0; r < PLAYER_RATING_COUNT; ++r) Rating(a, r) = 75;
      }
    // Every defender far behind the shooter.
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) Place(d, 0.0f, -dir * 1300.0f);
    AtDistance(400.0f);
    g_slider = 0.0f;
    g_lying_height = 100.0f;
  }
  void TearDown() override {
    size_t i = 0;
    for (TEAM_GAME_RECORD* t : {Home(), Away()})
      for (GAME_ACTOR* a = t->first_player; a; a = Actor_GetNextTeammate(a)) {
        Actor_GetPlayerRow(a)->height_cm = saved_heights[i++];
        a->controller->user_slot = -1;
      }
    TeamAI_SetShotSeams(nullptr);
    MATCH_TEST::TearDown();
  }
  static int32_t& Rating(GAME_ACTOR* a, int32_t n) { return Player_GetActorGameState(a)->rating_cache[n]; }
  // The shooter with the ball at d from the basket he attacks.
  void AtDistance(float d) {
    Place(shooter, 0.0f, dir * (kBasketZ - d));
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, shooter);
    for (int32_t i = 0; i < 4; ++i) ball->position[i] = shooter->physics->position[i];
  }
  // A defender toward the basket by `ahead` and aside by `aside`, facing the shooter.
  GAME_ACTOR* Defender(int32_t slot, float ahead, float aside) {
    GAME_ACTOR* d = Slot(Away(), slot);
    const float* s = shooter->physics->position;
    Place(d, s[0] + aside, s[2] + dir * ahead);
    d->physics->facing = static_cast<int32_t>(Util_Atan2Angle16(s[0] - d->physics->position[0], s[2] - d->physics->position[2]));
    return d;
  }
  GAME_ACTOR* shooter = nullptr;
  float dir = 1.0f;
  std::vector<float> saved_heights;
};

TEST_F(SHOT_CHANCE_TEST, ReachBandsByDistanceAndControl) {
  // Straight in the shooter's path, facing him, level height, ratings 75:
  // only the distance factor is left (shooter 400 from the basket).
  const struct {
    float f;
    int32_t human;
    float contest;
  } cases[] = {{50.0f, 0, 1.0f},     {150.0f, 0, 0.54323f}, {200.0f, 0, 0.0f}, {260.0f, 0, 0.0f},
               {150.0f, 1, 0.89819f}, {200.0f, 1, 0.36990f}, {250.0f, 1, 0.0f}};
  for (const auto& c : cases) {
    GAME_ACTOR* d = Defender(1, c.f, 0.0f);
    d->controller->user_slot = c.human ? 0 : -1;
    TEAMAI_CONTEST_RESULT r;
    TeamAI_EvaluateContest(shooter, &r, 0);
    EXPECT_NEAR(r.total, c.contest, 1e-3f) << c.f << " " << c.human;
    EXPECT_EQ(r.defender, d);
  }
}

TEST_F(SHOT_CHANCE_TEST, PathBandByTheDefendersDetour) {
  const struct {
    float aside, contest;
  } cases[] = {{50.0f, 0.81436f}, {100.0f, 0.32882f}, {-100.0f, 0.32882f}};
  for (const auto& c : cases) {
    Defender(1, 0.0f, c.aside);
    TEAMAI_CONTEST_RESULT r;
    TeamAI_EvaluateContest(shooter, &r, 0);
    EXPECT_NEAR(r.total, c.contest, 1e-3f) << c.aside;
  }
  // Mode 2 asks for the point inside the way to the basket, not behind.
  Defender(1, -20.0f, 0.0f);
  EXPECT_EQ(TeamAI_ComputeDefenderContest(Slot(Away(), 1)->physics->position, Slot(Away(), 1),
                                          shooter->physics->position, 400.0f, 2),
            0.0f);
}

TEST_F(SHOT_CHANCE_TEST, StrongestFirstWeightedAndLyingOrFlaggedDefendersNeverContest) {
  GAME_ACTOR* near = Defender(2, 50.0f, 0.0f);
  Defender(1, 150.0f, 0.0f);
  TEAMAI_CONTEST_RESULT r;
  TeamAI_EvaluateContest(shooter, &r, 0);
  EXPECT_EQ(r.defender, near);
  EXPECT_FLOAT_EQ(r.defender_contest, 1.0f);
  EXPECT_NEAR(r.total, 1.0f, 1e-6f) << "1 + 0.75 x 0.54 capped at 1";

  near->flags |= 0x1u;
  TeamAI_EvaluateContest(shooter, &r, 0);
  EXPECT_NEAR(r.total, 0.54323f, 1e-3f);
  near->flags &= ~0x1u;

  TEAMAI_SHOT_SEAMS seams{};
  seams.Anim_GetBodyPoint = [](const GAME_ACTOR* a, float out[4]) {
    out[0] = out[2] = 0.0f;
    out[1] = a == Slot(Away(), 2) ? g_lying_height : 100.0f;
    out[3] = 1.0f;
    return 1;
  };
  TeamAI_SetShotSeams(&seams);
  g_lying_height = 20.0f;
  TeamAI_EvaluateContest(shooter, &r, 0);
  EXPECT_NEAR(r.total, 0.54323f, 1e-3f) << "lying on the floor";
}

TEST_F(SHOT_CHANCE_TEST, NoDefenderInRangeLeavesTheQualityAlone) {
  TEAMAI_CONTEST_RESULT r;
  const float open = TeamAI_ComputeShotChance(&r, shooter, 1.0f, 1.0f, 0, 1.0f, 3, 0);
  EXPECT_EQ(r.total, 0.0f);
  EXPECT_EQ(r.defender_contest, 0.0f);
  EXPECT_GT(open, 0.0f);
  // The quality input is a difficulty: less of it makes the shot easier; a
  // defender out of reach changes nothing.
  EXPECT_GT(TeamAI_ComputeShotChance(&r, shooter, 1.0f, 1.0f, 0, 0.0f, 3, 0), open);
  Defender(1, 300.0f, 0.0f);
  EXPECT_FLOAT_EQ(TeamAI_ComputeShotChance(&r, shooter, 1.0f, 1.0f, 0, 1.0f, 3, 0), open);
  // The reduced flag scales a x b by 0.45.
  EXPECT_NEAR(TeamAI_ComputeShotChance(&r, shooter, 1.0f, 1.0f, 0, 1.0f, 3, 1), open * 0.45f, 1e-5f);
}

float Unit(RANDOM_GENERATOR& rng) { return static_cast<float>(rng.Next() % 10001u) / 10000.0f; }

TEST_F(SHOT_CHANCE_TEST, CloseShotsBeyondTheLastBandAndRandomSliders) {
  AtDistance(1400.0f);
  TEAMAI_CONTEST_RESULT r;
  EXPECT_EQ(TeamAI_GetShotChanceByMove(&r, shooter, 5, 1.0f, 1.0f, 1.0f, 0), 0.0f);
  EXPECT_GT(TeamAI_GetShotChanceByType(&r, shooter, 0, 1.0f, 1.0f, 1.0f, 0), 0.0f) << "kind 3 keeps a little";

  TEAMAI_SHOT_SEAMS seams{};
  seams.GameMode_GetRangeSlider = [](int32_t, int32_t) { return g_slider; };
  seams.GameMode_GetShotSlider = [](int32_t) { return g_slider; };
  TeamAI_SetShotSeams(&seams);
  RANDOM_GENERATOR rng;
  rng.Seed(11);
  for (int32_t i = 0; i < 200; ++i) {
    g_slider = Unit(rng) * 4.0f - 2.0f;
    AtDistance(Unit(rng) * 1500.0f);
    Defender(1, Unit(rng) * 300.0f, Unit(rng) * 100.0f);
    const float q = Unit(rng) * 3.0f - 1.0f;
    for (const float v : {TeamAI_GetShotChanceByFlags(&r, shooter, 1u << 8, 2.0f, 1.5f, q),
                          TeamAI_GetShotChanceByMove(&r, shooter, i % 7, 1.0f, 1.0f, q, i & 1),
                          TeamAI_GetShotChanceByType(&r, shooter, i % 11, 1.0f, 2.0f, q, 0)}) {
      EXPECT_GE(v, 0.0f) << g_slider;
      EXPECT_LE(v, 1.0f) << g_slider;
    }
  }
}

TEST(SHOT_CATEGORY, ModifierBetweenTheNearAndFarCurves) {
  const struct {
    int32_t category, rating;
    float distance, value;
  } cases[] = {{0, 95, 500.0f, 0.0f},         {1, 95, 457.2f, 0.1f},    {1, 95, 731.52f, -0.08f},
               {1, 95, 594.36f, 0.01f},       {1, 95, 2000.0f, -0.08f}, {4, 40, 731.52f, -0.2f},
               {9, 95, 731.52f, 0.05f},       {10, 40, 300.0f, -0.08f}, {12, 95, 800.0f, 0.0f},
               {13, 95, 300.0f, 0.0f}};
  for (const auto& c : cases)
    EXPECT_NEAR(TeamAI_EvalCategoryModifier(c.category, c.rating, c.distance), c.value, 1e-5f)
        << c.category << " " << c.rating << " " << c.distance;
}

}  // namespace shot_chance_test
