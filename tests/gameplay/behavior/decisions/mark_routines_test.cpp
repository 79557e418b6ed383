#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/mark_routines.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/support/match_fixture.h"

namespace mark_routines_test {

using match_fixture::MATCH_TEST;

class MARK_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, -700.0f, -1300.0f);
    d_ = Slot(Away(), 1);  // the away team defends the basket at +z
    o_ = Slot(Home(), 1);
    CourtEval_GetTeamControl(Away())->assigned_opponents[1] = o_;
  }
  void TearDown() override {
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    TeamAI_GetHelpRecord()->actors[0] = nullptr;
    MATCH_TEST::TearDown();
  }
  static void Move(GAME_ACTOR* a, float vx, float vz) {
    a->physics->velocity[0] = vx;
    a->physics->velocity[2] = vz;
  }
  GAME_ACTOR* d_ = nullptr;
  GAME_ACTOR* o_ = nullptr;
};

TEST_F(MARK_TEST, PullTowardTheBasketAheadOfADrivingOpponent) {
  // The opponent 674.445 from the basket, the point 100 farther out.
  struct CASE {
    const char* name;
    float vz;
    int32_t loose;
    float point_z;
    float expected_z;
  };
  const CASE cases[] = {
      {"standing still", 0.0f, 0, 500.0f, 500.0f},
      {"moving away", -200.0f, 0, 500.0f, 500.0f},
      {"the point already nearer the basket", 300.0f, 0, 700.0f, 700.0f},
      // 152.4 cm/s: k = 1, 0.3 s ahead: r = 674.445 - 45.72.
      {"driving", 152.4f, 0, 500.0f, 1274.445f - (674.445f - 45.72f)},
      // Faster only up to k = 1 without the loose flag.
      {"driving fast", 304.8f, 0, 500.0f, 1274.445f - (674.445f - 91.44f)},
      // Loose: k up to 1.5 from 228.6 cm/s on, 0.45 s ahead.
      {"loose", 228.6f, 1, 500.0f, 1274.445f - (674.445f - 0.3f * 228.6f * 1.5f)},
  };
  for (const CASE& c : cases) {
    Place(o_, 0.0f, 600.0f);
    Move(o_, 0.0f, c.vz);
    float p[4] = {0.0f, 7.0f, c.point_z, 1.0f};
    Behavior_PullMarkTowardBasket(d_, p, nullptr, c.loose);
    EXPECT_NEAR(p[2], c.expected_z, 0.01f) << c.name;
    EXPECT_EQ(p[1], 7.0f) << c.name;
  }
  // The marked actor being the opponent himself: nothing.
  Move(o_, 0.0f, 300.0f);
  float p[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  Behavior_PullMarkTowardBasket(d_, p, o_, 0);
  EXPECT_EQ(p[2], 500.0f);
  // Near a corner the pulled point stays inside the shrunk court.
  Place(o_, 700.0f, 1350.0f);
  Move(o_, -300.0f, -300.0f);
  float corner[4] = {-760.0f, 0.0f, 1430.0f, 1.0f};
  Behavior_PullMarkTowardBasket(d_, corner, nullptr, 1);
  EXPECT_GE(corner[0], -670.56f);
  EXPECT_LE(corner[2], 1341.121f);
  Move(o_, 0.0f, 0.0f);
}

TEST_F(MARK_TEST, DistanceScaleAndFarDistance) {
  Place(d_, 0.0f, 0.0f);
  const float target[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  // Straight toward the basket with the mark 762 or nearer: 1.25 either way.
  o_->physics->velocity[2] = 0.0f;
  Place(o_, 0.0f, 600.0f);
  d_->assignment = o_;
  EXPECT_NEAR(Behavior_GetMarkDistanceScale(d_, target, 0), 1.25f, 1e-5f);
  EXPECT_NEAR(Behavior_GetMarkDistanceScale(d_, target, 1), 1.25f, 1e-5f);
  // A mark far from the basket caps it by the depth table.
  Place(o_, 0.0f, -1164.0f);  // 2438.4 from the basket
  EXPECT_NEAR(Behavior_GetMarkDistanceScale(d_, target, 1), 0.8f, 1e-3f);
  // Off the line by 90 degrees without hurry: 1.17.
  Place(o_, 0.0f, 600.0f);
  const float across[4] = {500.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_NEAR(Behavior_GetMarkDistanceScale(d_, across, 0), 1.17f, 1e-4f);
  d_->assignment = nullptr;

  const float distances[6] = {0, 0, 0, 0, 100.0f, 300.0f};
  EXPECT_EQ(Behavior_GetFarMarkDistance(d_, distances), 300.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), o_);
  EXPECT_NEAR(Behavior_GetFarMarkDistance(d_, distances), 0.4f * 300.0f + 0.6f * 100.0f, 1e-4f);
}

TEST_F(MARK_TEST, StandGroundOnlyWhenCloseAndBackedInto) {
  Place(d_, 10.0f, 20.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), o_);
  o_->anim_state->flag_word1 |= 1u << 17;
  o_->anim_state->speed_carry_weight = 0.0f;
  struct CASE {
    float last;
    bool moves;
  };
  for (const CASE& c : {CASE{60.96f, false}, CASE{100.0f, false}, CASE{60.0f, true}}) {
    float t[4] = {300.0f, 5.0f, 300.0f, 1.0f};
    Behavior_StandGroundAgainstHolder(o_, t, d_, c.last);
    EXPECT_EQ(t[0] == 10.0f && t[2] == 20.0f && t[1] == 0.0f, c.moves) << c.last;
  }
  // Not backing in, or still carried along: the target stays.
  o_->anim_state->speed_carry_weight = 0.5f;
  float t[4] = {300.0f, 0.0f, 300.0f, 1.0f};
  Behavior_StandGroundAgainstHolder(o_, t, d_, 0.0f);
  EXPECT_EQ(t[0], 300.0f);
  o_->anim_state->speed_carry_weight = 0.0f;
  o_->anim_state->flag_word1 &= ~(1u << 17);
}

TEST_F(MARK_TEST, HelpPartnerIsNeverTheAskingActor) {
  uint32_t block[BEHAVIOR_PARAM_WORDS] = {};
  Behavior_SetWord(block, 6, static_cast<int32_t>(Behavior_ActorWord(o_)));
  // The handler's own defender is the actor; nobody doubles or helps.
  EXPECT_EQ(Behavior_FindHelpPartner(block, d_), nullptr);
  GAME_ACTOR* d2 = Slot(Away(), 2);
  TeamAI_GetHelpRecord()->actors[0] = d2;
  EXPECT_EQ(Behavior_FindHelpPartner(block, d_), d2);
  TeamAI_GetHelpRecord()->actors[0] = d_;
  EXPECT_EQ(Behavior_FindHelpPartner(block, d_), nullptr);
  GAME_ACTOR* d3 = Slot(Away(), 3);
  Behavior_Push(d3, &BEHAVIOR_STEP_OUT);
  EXPECT_EQ(Behavior_FindHelpPartner(block, d_), d3);
  // Asked by another defender, the handler's own defender comes first.
  EXPECT_EQ(Behavior_FindHelpPartner(block, d3), d_);
}

TEST_F(MARK_TEST, DefenderSetAgainstTheHandler) {
  Place(d_, 0.0f, 0.0f);
  Place(o_, 0.0f, 300.0f);
  struct CASE {
    float vx, vz;
    int32_t set;
  };
  // Below 121.92 cm/s always set; at it only moving toward the handler
  // within 70 degrees.
  for (const CASE& c : {CASE{0, 121.0f, 1}, CASE{0, -121.0f, 1}, CASE{0, 121.92f, 1}, CASE{0, -121.92f, 0},
                        CASE{121.92f, 0, 0}, CASE{100.0f, 100.0f, 1}, CASE{200.0f, 50.0f, 0}}) {
    Move(d_, c.vx, c.vz);
    EXPECT_EQ(Behavior_IsDefenderSetAgainst(d_, o_), c.set) << c.vx << " " << c.vz;
  }
  Move(d_, 0.0f, 0.0f);
}

}  // namespace mark_routines_test
