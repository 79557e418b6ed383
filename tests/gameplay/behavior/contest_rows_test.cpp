#include "gameplay/behavior/contest_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/rules_state.h"
#include "tests/support/match_fixture.h"

namespace contest_rows_test {

using match_fixture::MATCH_TEST;

GAME_ACTOR* g_opponent = nullptr;
int32_t g_made = 0;
int32_t g_moves = 0;

class CONTEST_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_generator_ = Util_GetGameRandomGenerator();
    Util_GetGameRandomGenerator().Seed(8);
    Start();
    BEHAVIOR_CONTEST_SERVICES s{};
    s.Rules_GetContestOpponent = [](const GAME_ACTOR*) { return g_opponent; };
    // The spot: the opponent's position moved by the angle and distance.
    s.Behavior_MakeContestSpot = [](GAME_ACTOR*, GAME_ACTOR* o, float degrees, float feet, float out[4]) {
      ++g_made;
      const float r = degrees * 3.14159265f / 180.0f;
      out[0] = o->physics->position[0] + 30.48f * feet * std::sin(r);
      out[1] = 0.0f;
      out[2] = o->physics->position[2] + 30.48f * feet * std::cos(r);
      out[3] = 1.0f;
      return 1;
    };
    Behavior_SetContestServices(&s);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    roamer_ = Slot(Home(), 1);
    g_opponent = Slot(Away(), 1);
    g_made = g_moves = 0;
    Behavior_ClearStack(roamer_);
  }
  void TearDown() override {
    Behavior_SetContestServices(nullptr);
    g_opponent = nullptr;
    MATCH_TEST::TearDown();
    Util_GetGameRandomGenerator() = saved_generator_;
  }
  int32_t Run() {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(roamer_);
    return top->row->update(roamer_, top->params);
  }
  GAME_ACTOR* roamer_ = nullptr;
  RANDOM_GENERATOR saved_generator_{};
};

TEST_F(CONTEST_TEST, ARoamerNeverPicksTheSameSpotTwiceInARow) {
  auto* p = Behavior_GetParams<BEHAVIOR_CONTEST_PARAMS>(Behavior_Push(roamer_, &BEHAVIOR_CONTEST_ROAM));
  p->spot_index = -1;
  p->phase = 3;
  Place(g_opponent, 0.0f, 0.0f);
  int32_t previous = -1;
  int32_t seen[BEHAVIOR_CONTEST_ROAM_SPOT_COUNT] = {};
  for (int32_t i = 0; i < 200; ++i) {
    EXPECT_EQ(Run(), BEHAVIOR_STAY);
    ASSERT_GE(p->spot_index, 0);
    ASSERT_LT(p->spot_index, BEHAVIOR_CONTEST_ROAM_SPOT_COUNT);
    EXPECT_NE(p->spot_index, previous) << i;
    ++seen[p->spot_index];
    previous = p->spot_index;
    EXPECT_NE(roamer_->controller->buttons & 1u, 0u) << "sprints between spots";
    // Arrive at the spot: the next frame picks the next one.
    Place(roamer_, p->spot[0], p->spot[2]);
    EXPECT_EQ(Run(), BEHAVIOR_STAY);
    EXPECT_EQ(p->arrived, 1);
  }
  for (int32_t k = 0; k < BEHAVIOR_CONTEST_ROAM_SPOT_COUNT; ++k) EXPECT_GT(seen[k], 0) << k;
  EXPECT_EQ(p->phase, 1) << "a rested state word roams again";
  EXPECT_EQ(g_made, 200);
}

TEST_F(CONTEST_TEST, ARoamerLeavesWithoutAnOpponentOrOnDefence) {
  Behavior_Push(roamer_, &BEHAVIOR_CONTEST_ROAM);
  g_opponent = nullptr;
  EXPECT_EQ(Run(), BEHAVIOR_POP);
  g_opponent = Slot(Away(), 1);
  Rules_GetState()->defence = Home();
  EXPECT_EQ(Run(), BEHAVIOR_POP);
}

TEST_F(CONTEST_TEST, AContestWalkEndsOnceArrived) {
  auto* p = Behavior_GetParams<BEHAVIOR_CONTEST_PARAMS>(Behavior_Push(roamer_, &BEHAVIOR_CONTEST_WALK_TO));
  p->spot[0] = 0.0f;
  p->spot[2] = 400.0f;
  p->spot[3] = 1.0f;
  Place(roamer_, 0.0f, 0.0f);
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_LE(roamer_->controller->stick_magnitude, 0.4f + 1e-6f);
  Place(roamer_, 0.0f, 350.0f);
  EXPECT_EQ(Run(), BEHAVIOR_STAY);
  EXPECT_EQ(p->arrived, 1);
  EXPECT_EQ(Run(), BEHAVIOR_POP);
}

}  // namespace contest_rows_test
