#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/decisions/direction_choice.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/records/ratings/rating_scheme.h"
#include "tests/support/match_fixture.h"

namespace direction_choice_test {

using match_fixture::MATCH_TEST;

constexpr uint32_t kAllRepel = BEHAVIOR_FAN_PLAYERS_REPEL | BEHAVIOR_FAN_OTHERS_REPEL;

class DIRECTION_CHOICE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, -700.0f, -1300.0f);
    a_ = Slot(Home(), 1);
    Place(a_, 0.0f, 0.0f);
  }
  void TearDown() override {
    GameType_ResetStates();
    MATCH_TEST::TearDown();
  }
  BEHAVIOR_FAN_CHOICE Choice(int32_t mode, int32_t handedness = 0) const {
    BEHAVIOR_FAN_CHOICE c{};
    c.start[3] = 1.0f;
    c.class_word = kAllRepel;
    c.player_mask = ~0u;
    c.mode = mode;
    c.handedness = handedness;
    return c;
  }
  static int32_t Index(const BEHAVIOR_FAN_RESULT& r, int32_t h0) {
    return (static_cast<int16_t>(r.heading - h0) + 16380) / 1092;
  }
  GAME_ACTOR* a_ = nullptr;
};

// The modes' halves; the fan's sides mirror each other exactly.
TEST_F(DIRECTION_CHOICE_TEST, ModesUseTheirHalvesAndTheSidesMirror) {
  const float start[4] = {0.0f, 0.0f, 0.0f, 1.0f}, target[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  struct CASE {
    int32_t mode, first, last;
  };
  for (const CASE& c : {CASE{-1, 0, 15}, CASE{0, 0, 30}, CASE{1, 15, 30}, CASE{3, 15, 30}}) {
    BEHAVIOR_DIRECTION_FAN fan;
    Behavior_InitDirectionFan(c.mode, a_, start, target, &fan);
    EXPECT_EQ(fan.first, c.first) << c.mode;
    EXPECT_EQ(fan.last, c.last) << c.mode;
    EXPECT_FLOAT_EQ(fan.toward_weight, 0.9f);
    for (int32_t k = 0; k <= 15; ++k) {
      EXPECT_EQ(fan.entries[15 + k].direction[0], -fan.entries[15 - k].direction[0]);
      EXPECT_EQ(fan.entries[15 + k].direction[2], fan.entries[15 - k].direction[2]);
    }
    EXPECT_NEAR(fan.entries[0].direction[0], -1.0f, 1e-4f) << "90 degrees to the left";
  }
}

// Straight at the target when nothing repels; an actor dead ahead makes the
// two indexes beside 15 tie and the lower wins, unless mode 1 leaves only
// the right half.
TEST_F(DIRECTION_CHOICE_TEST, EqualBestScoresTakeTheLowerIndex) {
  const float target[4] = {0.0f, 0.0f, 1000.0f, 1.0f};
  BEHAVIOR_FAN_CHOICE c = Choice(0);
  BEHAVIOR_FAN_RESULT r{};
  Behavior_ChooseDirection(&c, target, &r, a_);
  EXPECT_EQ(r.heading, 0);
  EXPECT_EQ(r.side, 0);
  Place(Slot(Away(), 1), 0.0f, 100.0f);
  Behavior_ChooseDirection(&c, target, &r, a_);
  const int32_t left = Index(r, 0);
  EXPECT_LT(left, 15);
  EXPECT_EQ(r.side, -1);
  EXPECT_LT(r.value, 0.0f) << "the repulsion's value of that index";
  c.mode = 1;
  Behavior_ChooseDirection(&c, target, &r, a_);
  EXPECT_EQ(Index(r, 0), 30 - left) << "the mirror of the left pick";
  EXPECT_EQ(r.side, 1);
}

TEST_F(DIRECTION_CHOICE_TEST, StartAndTargetThreeCentimetresApartGoStraight) {
  Place(Slot(Away(), 1), 10.0f, 20.0f);  // would repel
  const float target[4] = {3.0f, 0.0f, 0.0f, 1.0f};
  BEHAVIOR_FAN_CHOICE c = Choice(0);
  BEHAVIOR_FAN_RESULT r{};
  Behavior_ChooseDirection(&c, target, &r, a_);
  EXPECT_EQ(r.heading, 0x4000);
  EXPECT_FLOAT_EQ(r.value, 1.0f);
  EXPECT_EQ(r.side, 0);
}

// Attribute 06 biases one side of the line to the basket: low values lower
// the directions with the basket to their left (the right half here),
// high values the others.
TEST_F(DIRECTION_CHOICE_TEST, HandednessTiltsTheScoresByAttributeSix) {
  PLAYERDATA* row = Actor_GetPlayerRow(a_);
  const int32_t kept = RosterRecord_GetAttribute(row, 6);
  const float start[4] = {0.0f, 0.0f, 0.0f, 1.0f}, target[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  struct CASE {
    int32_t attribute;
    float one_side, other_side;  // added to index 30's and index 0's score
  };
  for (const CASE& c : {CASE{0, -0.3f, 0.0f}, CASE{25, -0.15f, 0.0f}, CASE{50, 0.0f, 0.0f}, CASE{99, 0.0f, -0.3f}}) {
    row->attributes[6] = static_cast<uint8_t>(c.attribute);
    BEHAVIOR_DIRECTION_FAN fan;
    Behavior_InitDirectionFan(0, a_, start, target, &fan);
    Behavior_AddHandednessBias(&fan, a_);
    EXPECT_NEAR(fan.entries[30].score, c.one_side, 1e-5f) << c.attribute;
    EXPECT_NEAR(fan.entries[0].score, c.other_side, 1e-5f) << c.attribute;
  }
  row->attributes[6] = static_cast<uint8_t>(kept);
}

// The walk follows the open way to the target: it stops inside the stop
// radius, keeps the probe's heading from the fifth step on and blends the
// first pass value with the mean; a floor above every value stops it at
// its first choice.
TEST_F(DIRECTION_CHOICE_TEST, TheDriveWalkStopsAtTheRadiusOrTheFloor) {
  const float target[4] = {0.0f, 0.0f, 1000.0f, 1.0f};
  GAME_ACTOR* defender = Slot(Away(), 1);
  Place(defender, 60.0f, 600.0f);
  GAME_ACTOR* const defenders[] = {defender};
  BEHAVIOR_LANE_RECORD w{};
  const int32_t kept = Behavior_WalkDriveDirection(&w, a_, defenders, 1, target, 100.0f, -100.0f, kAllRepel);
  EXPECT_LT(w.remaining, 100.0f);
  EXPECT_EQ(kept, w.kept_heading);
  EXPECT_LE(w.min_clearance, 0.0f) << "the defender's repulsion was met";
  EXPECT_LT(w.first_openness, 1.0f) << "the defender stands near the lane";
  EXPECT_NE(w.blend_openness, w.first_openness);
  BEHAVIOR_LANE_RECORD none{};
  Behavior_WalkDriveDirection(&none, a_, defenders, 1, target, 100.0f, 2.0f, kAllRepel);
  EXPECT_FLOAT_EQ(none.remaining, 1000.0f) << "the probe never moved";
  EXPECT_EQ(none.kept_heading, none.first_heading);
  EXPECT_FLOAT_EQ(none.blend_openness, 0.0f);
}

// Live play holding the ball: the toward weight is 0.5; the walls repel an
// on-court player near the sideline.
TEST_F(DIRECTION_CHOICE_TEST, LivePlayWeightsAndWalls) {
  GameType_SetState(GAME_STATE_LIVE);
  Ball_SetHolder(Ball_GetCurrentBall(), a_);
  const float start[4] = {0.0f, 0.0f, 0.0f, 1.0f}, target[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  BEHAVIOR_DIRECTION_FAN fan;
  Behavior_InitDirectionFan(0, a_, start, target, &fan);
  EXPECT_FLOAT_EQ(fan.toward_weight, 0.5f);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Place(a_, 740.0f, 0.0f);
  const float up[4] = {740.0f, 0.0f, 400.0f, 1.0f};
  BEHAVIOR_FAN_CHOICE c = Choice(0);
  c.start[0] = 740.0f;
  BEHAVIOR_FAN_RESULT r{};
  Behavior_ChooseDirection(&c, up, &r, a_);
  EXPECT_LE(static_cast<int16_t>(r.heading), 0) << "away from the sideline at +x";
}

}  // namespace direction_choice_test
