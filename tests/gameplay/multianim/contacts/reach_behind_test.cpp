#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/contacts/reach_behind.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace reach_behind_test {
namespace {

using match_fixture::MATCH_TEST;

std::vector<float> g_rolls;

// The opponent B at the origin facing +z, the reacher A 100 cm away at a
// given angle from B's facing, the ball on the floor in B's hands' reach.
class ReachBehind : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_rolls.clear();
    MULTIANIM_SEAMS s{};
    s.Rules_DrawRefereeCall = [](GAME_ACTOR*, int32_t record, float chance) {
      EXPECT_EQ(record, 6);
      g_rolls.push_back(chance);
      return 1;
    };
    MultiAnim_SetSeams(&s);
    Rules_GetState()->offence = Home();
    ball_ = Ball_GetCurrentBall();
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    Rules_GetState()->period = 0;
    Rules_GetState()->game_clock.value = 0.0f;
    MATCH_TEST::TearDown();
  }
  void Stand(GAME_ACTOR* a, GAME_ACTOR* b, int32_t angle, float ball_distance, float ball_height) {
    Place(b, 0.0f, 0.0f);
    Anim_TurnActorTo(b, 0);
    float s = 0.0f, c = 1.0f;
    Util_AngleSinCos(angle, &s, &c);
    Place(a, 100.0f * s, 100.0f * c);
    Ball_SetHolder(ball_, nullptr);
    ball_->state = 1;
    ball_->position[0] = 0.0f, ball_->position[1] = ball_height, ball_->position[2] = ball_distance;
  }
  static int32_t Rating(GAME_ACTOR* x) {
    return Player_GetRating(Player_GetActorGameState(x), x->team == Home() ? 22 : 23);
  }
  // A reacher of the away side and an opponent of the home side whose
  // rating difference (opponent less reacher) passes the test.
  template <class TEST>
  bool FindPair(TEST test, GAME_ACTOR** a, GAME_ACTOR** b) {
    for (GAME_ACTOR* x = Away()->first_player; x; x = Actor_GetNextTeammate(x))
      for (GAME_ACTOR* y = Home()->first_player; y; y = Actor_GetNextTeammate(y))
        if (test(Rating(y) - Rating(x))) {
          *a = x, *b = y;
          return true;
        }
    return false;
  }
  GAME_BALL* ball_ = nullptr;
};

constexpr int32_t kBehind = 0x8000;

TEST_F(ReachBehind, OnlyAReacherAtLeastATwoThirdsTurnRoundFromTheFacingRolls) {
  GAME_ACTOR* a = Slot(Away(), 1);
  GAME_ACTOR* b = Slot(Home(), 1);
  struct CASE {
    int32_t angle;
    size_t rolls;
  } cases[] = {{0x5555 + 40, 1}, {-0x5555 - 40, 1}, {kBehind, 1}, {21663, 0}, {-21663, 0}, {0, 0}};
  for (const CASE& c : cases) {
    g_rolls.clear();
    Stand(a, b, c.angle, 20.0f, 0.0f);
    const int32_t went = MultiAnim_RollReachFromBehind(a, b, ball_);
    EXPECT_EQ(g_rolls.size(), c.rolls) << c.angle;
    EXPECT_EQ(went, c.rolls ? 1 : 0) << c.angle;
  }
}

TEST_F(ReachBehind, TheChanceFromDistanceRatingsClockAndBallHeight) {
  GAME_ACTOR *a = nullptr, *b = nullptr;
  ASSERT_TRUE(FindPair([](int32_t d) { return d >= -10 && d <= 10; }, &a, &b));
  const float rating = static_cast<float>(Rating(b) - Rating(a) + 10) * 0.07f / 20.0f;
  struct CASE {
    const char* what;
    float ball_distance, ball_height;
    int32_t period;
    float clock;
    float chance;
  } cases[] = {
      {"20 cm: no distance term", 20.0f, 0.0f, 1, 300.0f, rating},
      {"100 cm: the band", 100.0f, 0.0f, 1, 300.0f,
       std::max(rating, 1.0f + (100.0f - 30.48f) * -0.9f / (304.8f - 30.48f))},
      {"76.2 cm high", 20.0f, 76.2f, 1, 300.0f, std::max(rating, 0.05f)},
      {"late: halved", 100.0f, 0.0f, 4, 59.0f,
       0.5f * std::max(rating, 1.0f + (100.0f - 30.48f) * -0.9f / (304.8f - 30.48f))},
      {"late, a high ball: 1", 100.0f, 153.0f, 4, 59.0f, 1.0f},
  };
  for (const CASE& c : cases) {
    g_rolls.clear();
    Rules_GetState()->period = c.period;
    Rules_GetState()->game_clock.value = c.clock;
    Stand(a, b, kBehind, c.ball_distance, c.ball_height);
    MultiAnim_RollReachFromBehind(a, b, ball_);
    ASSERT_EQ(g_rolls.size(), 1u) << c.what;
    EXPECT_NEAR(g_rolls[0], c.chance, 1e-5f) << c.what;
  }
  g_rolls.clear();
  Stand(a, b, kBehind, 310.0f, 0.0f);
  EXPECT_EQ(MultiAnim_RollReachFromBehind(a, b, ball_), 0) << "beyond 304.8 cm";
  EXPECT_TRUE(g_rolls.empty());
}

TEST_F(ReachBehind, ARatingGapOfMoreThanTenDecidesTheChance) {
  GAME_ACTOR *a = nullptr, *b = nullptr;
  if (FindPair([](int32_t d) { return d > 10; }, &a, &b)) {
    Stand(a, b, kBehind, 20.0f, 0.0f);
    MultiAnim_RollReachFromBehind(a, b, ball_);
    ASSERT_EQ(g_rolls.size(), 1u);
    EXPECT_EQ(g_rolls[0], 1.0f) << "the opponent rated more than 10 above";
  }
  if (FindPair([](int32_t d) { return d < -10; }, &a, &b)) {
    g_rolls.clear();
    Stand(a, b, kBehind, 20.0f, 200.0f);
    EXPECT_EQ(MultiAnim_RollReachFromBehind(a, b, ball_), 0);
    EXPECT_TRUE(g_rolls.empty()) << "more than 10 below: no roll";
  }
  if (!a) GTEST_SKIP() << "no pair more than 10 apart in the small league";
}

TEST_F(ReachBehind, AHumanJustOutOfFreeMovementAlwaysGoesAheadAndABlockRefuses) {
  GAME_ACTOR* a = Slot(Away(), 1);
  GAME_ACTOR* b = Slot(Home(), 1);
  Stand(a, b, kBehind, 20.0f, 0.0f);
  a->controller->user_slot = 0;
  a->anim_state->prev_desc = &ANIM_STATE_ACTION;
  a->anim_state->prev_time_in_state = 0.59f;
  EXPECT_EQ(MultiAnim_RollReachFromBehind(a, b, ball_), 1);
  EXPECT_TRUE(g_rolls.empty());
  a->anim_state->prev_time_in_state = 0.6f;
  EXPECT_EQ(MultiAnim_RollReachFromBehind(a, b, ball_), 1);
  EXPECT_EQ(g_rolls.size(), 1u) << "at 0.6 s the roll decides";
  a->controller->user_slot = -1;
  MULTIANIM_SEAMS s{};
  s.Rules_GetReachInBlock = [] { return 1; };
  MultiAnim_SetSeams(&s);
  EXPECT_EQ(MultiAnim_RollReachFromBehind(a, b, ball_), 0);
  MultiAnim_SetSeams(nullptr);
  EXPECT_EQ(MultiAnim_RollReachFromBehind(a, b, ball_), 0) << "no rules roll: it fails";
}

}  // namespace
}  // namespace reach_behind_test
