/*
 * Checks three decisions around an actor with the ball code: the random chance draw, the test for
 * a clear drive lane and the search for a contact animation. The fixture stands one home player
 * 300 units along his attack direction with the opponents out of his way, and each test then moves
 * a single opponent. Tests that depend on randomness seed the shared game generator first, and
 * copies of it serve to predict or replay a draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/ball/action_tuning.h"
#include "tests/support/match_fixture.h"

namespace action_tuning_test {
namespace {

using match_fixture::MATCH_TEST;

class ActionTuning : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    a_ = Slot(Home(), 1);
    ASSERT_NE(a_, nullptr);
    // The direction is used as a sign on depth, so the same placements work whichever end the team
    // attacks.
    d_ = static_cast<float>(Actor_GetAttackDirection(a_->team));
    Place(a_, 0.0f, d_ * 300.0f);
    // Every opponent far off to one side, out of any lane.
    int32_t i = 0;
    for (GAME_ACTOR* o = Away()->first_player; o; o = Actor_GetNextTeammate(o), ++i)
      Place(o, 650.0f, -d_ * (1000.0f - 40.0f * static_cast<float>(i)));
  }
  void TearDown() override {
    // The contact table outlives a test, so it is emptied here; the contact search test expects to
    // begin without rows.
    Ball_SetContactTable(nullptr, 0);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* a_ = nullptr;
  float d_ = 1.0f;
};

TEST_F(ActionTuning, ADrawEqualToTheChanceFails) {
  RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  g.Seed(17);
  RANDOM_GENERATOR copy = g;
  // The draw is taken from a copy, which leaves g about to produce the same value inside
  // Ball_DrawChance.
  const float next = Util_RandomBitsToFloat(static_cast<uint32_t>(copy.Next()));
  RANDOM_GENERATOR again = g;
  EXPECT_EQ(Ball_DrawChance(next), 0);
  g = again;
  // The next float above the draw is the smallest chance that succeeds, so the comparison has to
  // be draw < chance.
  EXPECT_EQ(Ball_DrawChance(std::nextafter(next, 2.0f)), 1);
}

TEST_F(ActionTuning, TheLaneIsClearUntilAnOpponentStandsInIt) {
  EXPECT_EQ(Ball_IsDriveLaneClear(a_), 1);
  GAME_ACTOR* o = Away()->first_player;
  struct {
    float x, depth;
    int32_t clear;
  } const cases[] = {{0.0f, 500.0f, 0}, {70.0f, 500.0f, 0}, {150.0f, 500.0f, 1}, {0.0f, 1300.0f, 1}};
  for (const auto& c : cases) {
    // Depth counts from the actor, who stands at 300: a depth of 500 puts the opponent at 800
    // along the attack direction.
    Place(o, c.x, d_ * (300.0f + c.depth));
    EXPECT_EQ(Ball_IsDriveLaneClear(a_), c.clear) << c.x << " " << c.depth;
  }
}

// The first matching candidate is taken without a draw; each later one
// replaces the pick with chance 1/n. The table ships empty.
TEST_F(ActionTuning, TheContactSearchKeepsEveryMatchEquallyLikely) {
  BALL_CONTACT_PICK pick{};
  EXPECT_EQ(Ball_FindContactAnimation(a_, 0, 0, &pick), 0) << "no rows";
  // The picks point into this array, so it has to outlive the calls. The last row carries 0x2 and
  // must not match; counts below has no place for it.
  static const BALL_CONTACT_ROW rows[] = {{0.0f, 20.0f, 0x1u, 1u}, {0.0f, 20.0f, 0x1u, 2u}, {0.0f, 20.0f, 0x1u, 3u},
                                          {0.0f, 20.0f, 0x2u, 4u}};
  EXPECT_EQ(Ball_SetContactTable(rows, BALL_CONTACT_ROWS_MAX + 1), 0);
  ASSERT_EQ(Ball_SetContactTable(rows, 1), 1);
  GAME_ACTOR* partner = Away()->first_player;
  // The heading must agree with the attack direction, 0x8000 being half a turn, so that the
  // partner at 400 stands 100 ahead.
  a_->anim_player->heading = d_ > 0.0f ? 0 : 0x8000;
  Place(partner, 0.0f, d_ * 400.0f);
  RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  g.Seed(5);
  const RANDOM_GENERATOR before = g;
  ASSERT_EQ(Ball_FindContactAnimation(a_, 0x3u, 0x1u, &pick), 1);
  EXPECT_EQ(pick.row, &rows[0]);
  EXPECT_EQ(pick.partner, partner);
  EXPECT_EQ(pick.partner_count, 1);
  EXPECT_EQ(std::memcmp(&before, &g, sizeof g), 0) << "the first match draws nothing";
  ASSERT_EQ(Ball_SetContactTable(rows, 4), 1);
  int32_t counts[3] = {};
  for (int32_t i = 0; i < 600; ++i) {
    ASSERT_EQ(Ball_FindContactAnimation(a_, 0x3u, 0x1u, &pick), 1);
    EXPECT_EQ(pick.partner_count, 3);
    ++counts[pick.row - rows];
  }
  // With three matches the first survives with 1/2 x 2/3 = 1/3, like the others. The limit allows
  // 42 picks either side of the expected 200, and the fixed seed keeps the result repeatable.
  for (int32_t c : counts) EXPECT_NEAR(c / 600.0f, 1.0f / 3.0f, 0.07f);
  // Behind the actor no row matches.
  Place(partner, 0.0f, d_ * 200.0f);
  EXPECT_EQ(Ball_FindContactAnimation(a_, 0x3u, 0x1u, &pick), 0);
}

}  // namespace
}  // namespace action_tuning_test
