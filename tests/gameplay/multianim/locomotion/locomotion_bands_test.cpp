#include "gameplay/multianim/locomotion/locomotion_bands.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_records.h"
#include "league/records/player_data.h"
#include "tests/support/match_fixture.h"

namespace locomotion_bands_test {

constexpr uint32_t kBall[3] = {0x100000u, 0x200000u, 0x400000u};

// The ball measure's plain thresholds 182.88 and 914.4: a band the current
// set holds is widened by 45.72 on both sides, so standing just past an
// edge keeps the held band and only a step past the widened edge changes it.
TEST(LocomotionBands, TheHeldBandKeepsItsEdgesWidened) {
  float t[2];
  MultiAnim_GetBallThresholds(0, 0.0f, t);
  ASSERT_FLOAT_EQ(t[0], 182.88f);
  ASSERT_FLOAT_EQ(t[1], 914.4f);
  struct CASE {
    float d;
    uint32_t held, band;
  } cases[] = {
      {182.87f, 0u, kBall[0]},        {182.88f, 0u, kBall[1]},        {914.4f, 0u, kBall[2]},
      {200.0f, kBall[0], kBall[0]},   {228.59f, kBall[0], kBall[0]},  {228.61f, kBall[0], kBall[1]},
      {150.0f, kBall[1], kBall[1]},   {137.1f, kBall[1], kBall[0]},   {950.0f, kBall[1], kBall[1]},
      {960.2f, kBall[1], kBall[2]},   {880.0f, kBall[2], kBall[2]},   {868.6f, kBall[2], kBall[1]},
      {900.0f, 0x10000u, kBall[1]},  // another measure's bit widens nothing
  };
  for (const CASE& c : cases)
    EXPECT_EQ(MultiAnim_GetBandBit(c.d, t[0], t[1], kBall, c.held), c.band) << c.d << " held " << c.held;
}

TEST(LocomotionBands, BlendedThresholdsAndTheBasketBands) {
  float a[2], b[2];
  MultiAnim_GetAssignmentThresholds(0, 0.5f, a);
  EXPECT_FLOAT_EQ(a[0], 335.28f);
  EXPECT_FLOAT_EQ(a[1], 914.4f);
  MultiAnim_GetAssignmentThresholds(1, 0.0f, a);
  MultiAnim_GetBallThresholds(1, 1.0f, b);
  EXPECT_FLOAT_EQ(a[0], 274.32f);
  EXPECT_FLOAT_EQ(a[1], 701.04f);
  EXPECT_FLOAT_EQ(b[0], 457.2f);
  EXPECT_FLOAT_EQ(b[1], 762.0f);

  const LOCOMOTION_SET near_set{nullptr, 0, 0x1000000u, 0};
  const LOCOMOTION_SET middle_set{nullptr, 0, 0x4000000u, 0};
  struct CASE {
    float d;
    const LOCOMOTION_SET* held;
    uint32_t band;
  } cases[] = {
      {182.87f, nullptr, 0x1000000u},    {182.88f, nullptr, 0x2000000u},   {200.0f, &near_set, 0x1000000u},
      {213.36f, &near_set, 0x2000000u},  {304.8f, nullptr, 0x4000000u},    {340.0f, &near_set, 0x2000000u},
      {270.0f, &middle_set, 0x4000000u}, {701.04f, nullptr, 0x8000000u},   {740.0f, &middle_set, 0x4000000u},
  };
  for (const CASE& c : cases) EXPECT_EQ(MultiAnim_GetBasketBandBit(c.d, c.held), c.band) << c.d;
}

TEST(LocomotionBands, CountsScoresAndThePendingMoveMask) {
  EXPECT_EQ(MultiAnim_CountBits(0), 0);
  EXPECT_EQ(MultiAnim_CountBits(0x8000000000000001ull), 2);
  EXPECT_FLOAT_EQ(MultiAnim_ScoreMask(0x3, 0x3), 1.0f);
  EXPECT_FLOAT_EQ(MultiAnim_ScoreMask(0x3, 0x1), 0.5f);
  EXPECT_FLOAT_EQ(MultiAnim_ScoreMask(0x3, 0x1f), 0.97f) << "less 0.01 per extra bit";
  EXPECT_FLOAT_EQ(MultiAnim_ScoreMask(0, 0x1), -0.01f);
  // Each set move bit adds its special-entry tag row.
  const uint64_t r2 = (static_cast<uint64_t>(LOCOMOTION_TAG_TABLES[1][2].b) << 32) | LOCOMOTION_TAG_TABLES[1][2].a;
  const uint64_t r5 = (static_cast<uint64_t>(LOCOMOTION_TAG_TABLES[1][5].b) << 32) | LOCOMOTION_TAG_TABLES[1][5].a;
  EXPECT_EQ(MultiAnim_GetPendingMoveMask(0), 0u);
  EXPECT_EQ(MultiAnim_GetPendingMoveMask((1u << 2) | (1u << 5) | 0x10000u), r2 | r5) << "bits above 15 add nothing";
}

class BallSideRange : public match_fixture::MATCH_TEST {};

// In a started match the ball measure is the distance to the handler, and
// with nobody holding the ball the distance to the ball; the band follows.
TEST_F(BallSideRange, TheHandlerElseTheBall) {
  Start();
  GAME_ACTOR* handler = Slot(Home(), 1);
  GAME_ACTOR* defender = Slot(Away(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_TRUE(handler && defender && ball);
  Place(handler, 0.0f, 0.0f);
  Place(defender, 300.0f, 400.0f);
  ball->holder = handler;
  EXPECT_FLOAT_EQ(MultiAnim_GetRangeToBallSide(defender), 500.0f);
  float t[2];
  MultiAnim_GetBallThresholds(0, 0.0f, t);
  EXPECT_EQ(MultiAnim_GetBandBit(MultiAnim_GetRangeToBallSide(defender), t[0], t[1], kBall, 0), kBall[1]);
  ball->holder = nullptr;
  ball->last_holder = nullptr;
  ball->position[0] = 300.0f;
  ball->position[2] = 200.0f;
  EXPECT_FLOAT_EQ(MultiAnim_GetRangeToBallSide(defender), 200.0f);
  EXPECT_EQ(MultiAnim_GetBandBit(MultiAnim_GetRangeToBallSide(defender), t[0], t[1], kBall, 0), kBall[1]);
  EXPECT_EQ(MultiAnim_GetBandBit(MultiAnim_GetRangeToBallSide(defender), t[0], t[1], kBall, kBall[1]), kBall[1]);
  ball->position[2] = 350.0f;
  EXPECT_EQ(MultiAnim_GetBandBit(MultiAnim_GetRangeToBallSide(defender), t[0], t[1], kBall, 0), kBall[0]);
}

// The assignment, ball and basket bands of a defender D guarding M in live
// play, read through the assignment records the case writes.
class DistanceBands : public match_fixture::MATCH_TEST {
 protected:
  void TearDown() override {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) Actor_ClearAssignment(a);
    MultiAnim_SetSeams(nullptr);
    GameType_SetState(0);
    match_fixture::MATCH_TEST::TearDown();
  }
  static constexpr uint64_t kAssignmentBits = 0x70000u;
};

TEST_F(DistanceBands, TheAssignmentMeasureByRecordAndTarget) {
  Start();
  GameType_SetState(10);
  GAME_ACTOR* d = Slot(Away(), 1);
  GAME_ACTOR* m = Slot(Home(), 1);
  GAME_ACTOR* mate = Slot(Away(), 2);
  ASSERT_TRUE(d && m && mate && Rules_GetState()->defence == Away());
  const float dir = static_cast<float>(Actor_GetAttackDirection(Home()));
  // D stands 500 cm in front of the attacked basket, the ball far away.
  Place(d, 0.0f, dir * (1274.445f - 500.0f));
  Place(m, 0.0f, dir * (1274.445f - 600.0f));
  Ball_GetCurrentBall()->holder = nullptr;
  Ball_GetCurrentBall()->position[0] = 0.0f;
  Ball_GetCurrentBall()->position[2] = -dir * 1200.0f;
  const float spot[4] = {0.0f, 0.0f, dir * (1274.445f - 500.0f) + 400.0f * dir, 1.0f};  // 400 from D
  const LOCOMOTION_SET near_held{nullptr, 0, 0x10000u, 0};
  struct CASE {
    const char* name;
    int32_t mode;      // M's record; -1 none
    const float* point;
    GAME_ACTOR* target;
    int32_t ball_side;
    const LOCOMOTION_SET* held;
    uint64_t band;
  } cases[] = {
      {"no record: 30480 cm", -1, nullptr, m, 0, nullptr, 0x40000u},
      {"400 cm to M's point", 1, spot, m, 0, nullptr, 0x20000u},
      {"350 cm past the near edge, near held", 1, spot, m, 0, &near_held, 0x20000u},
      {"mode 3: the basket, blended", 3, nullptr, m, 0, nullptr, 0x20000u},
      {"ball side: measure 0", 1, spot, m, 1, nullptr, 0x10000u},
      {"a defending target: far unmeasured", 1, spot, mate, 0, nullptr, 0x40000u},
  };
  for (const CASE& c : cases) {
    Actor_ClearAssignment(m);
    Actor_ClearAssignment(mate);
    if (c.mode >= 0) Actor_SetAssignment(c.target, nullptr, nullptr, c.point, c.mode, 0);
    EXPECT_EQ(MultiAnim_GetDistanceBands(d, 0x2u, c.target, nullptr, c.ball_side, c.held) & kAssignmentBits, c.band)
        << c.name;
  }
  // 350 cm: just past the plain near edge (335.28), inside the widened one.
  Actor_SetAssignment(m, nullptr, nullptr, spot, 1, 0);
  Place(d, 0.0f, spot[2] - 350.0f * dir);
  EXPECT_EQ(MultiAnim_GetDistanceBands(d, 0x2u, m, nullptr, 0, nullptr) & kAssignmentBits, 0x20000u);
  EXPECT_EQ(MultiAnim_GetDistanceBands(d, 0x2u, m, nullptr, 0, &near_held) & kAssignmentBits, 0x10000u);
  // The record's point is the team AI's assignment point.
  float p[4];
  ASSERT_EQ(TeamAI_GetAssignmentPoint(m, p), 1);
  EXPECT_FLOAT_EQ(p[2], spot[2]);
  Actor_ClearAssignment(m);
  EXPECT_EQ(TeamAI_GetAssignmentPoint(m, p), 0);
  EXPECT_EQ(Actor_GetAssignmentMode(m), ACTOR_ASSIGNMENT_NONE);
}

// A self-assigned player: far assignment and ball bands outside game
// states 10 and 18; in game state 8 only while some actor holds the row.
TEST_F(DistanceBands, TheSelfAssignedPlayerByGameState) {
  Start();
  GAME_ACTOR* d = Slot(Home(), 1);  // an attacker: a defending target is far anyway
  ASSERT_TRUE(d);
  Place(d, 0.0f, 0.0f);
  Ball_GetCurrentBall()->holder = nullptr;
  Ball_GetCurrentBall()->position[0] = 100.0f;
  Ball_GetCurrentBall()->position[2] = 0.0f;
  constexpr uint64_t kFar = 0x440000u, kBoth = 0x770000u;
  struct CASE {
    int32_t state;
    int32_t r11;
    uint64_t bands;
  } cases[] = {{10, 0, 0x110000u}, {18, 1, 0x110000u}, {12, 0, kFar}, {8, 0, 0x110000u}, {8, 1, kFar}};
  for (const CASE& c : cases) {
    GameType_SetState(c.state);
    MULTIANIM_SEAMS seams{};
    if (c.r11) seams.Behavior_HoldsR11InState8 = [](const GAME_ACTOR* a) { return a->kind == ACTOR_KIND_PLAYER ? 1 : 0; };
    MultiAnim_SetSeams(&seams);
    // Reference = target = the actor: the ball measure (100 cm) for the assignment band.
    EXPECT_EQ(MultiAnim_GetDistanceBands(d, 0x2u, d, d, 0, nullptr) & kBoth, c.bands) << "state " << c.state;
  }
}

// The handler's approach: full when his stick points at the basket, none
// straight away from it or once his state timer runs.
TEST_F(DistanceBands, TheHandlersApproachFactor) {
  Start();
  GAME_ACTOR* h = Slot(Home(), 1);
  ASSERT_TRUE(h && h->controller && h->anim_state);
  const int32_t dir = Actor_GetAttackDirection(Home());
  Place(h, 0.0f, 0.0f);
  const int32_t toward = dir > 0 ? 0 : 0x8000;
  h->controller->stick_magnitude = 0.8f;
  h->anim_state->time_in_state = 0.0f;
  h->controller->stick_angle = toward;
  EXPECT_FLOAT_EQ(MultiAnim_GetHandlerApproachFactor(h), 0.8f);
  h->controller->stick_angle = (toward + 0x8000) & 0xffff;
  EXPECT_FLOAT_EQ(MultiAnim_GetHandlerApproachFactor(h), 0.0f);
  h->controller->stick_angle = (toward + 0x8000 + 0x2000) & 0xffff;
  EXPECT_FLOAT_EQ(MultiAnim_GetHandlerApproachFactor(h), 0.4f);
  h->controller->stick_angle = toward;
  h->anim_state->time_in_state = 0.1f;
  EXPECT_FLOAT_EQ(MultiAnim_GetHandlerApproachFactor(h), 0.0f);
}

class SizeClasses : public match_fixture::MATCH_TEST {};

// The height class by the bands 193.04 and 208.28 (at the edge the upper
// class); one rating class always joins it.
TEST_F(SizeClasses, HeightBandsAndOneRatingClass) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  PLAYERDATA* p = Player_GetMatchPlayerOf(a);
  ASSERT_TRUE(p);
  const float saved = p->height_cm;
  struct CASE {
    float h;
    uint32_t bit;
  } cases[] = {{180.0f, 0x100u}, {193.03f, 0x100u}, {193.04f, 0x200u}, {208.27f, 0x200u}, {208.28f, 0x400u}};
  for (const CASE& c : cases) {
    p->height_cm = c.h;
    const uint64_t bits = MultiAnim_GetSizeClassBits(a);
    EXPECT_EQ(static_cast<uint32_t>(bits), 0u) << c.h;
    const uint32_t high = static_cast<uint32_t>(bits >> 32);
    EXPECT_EQ(high & LOCOMOTION_HEIGHT_CLASS_BITS, c.bit) << c.h;
    EXPECT_EQ(MultiAnim_CountBits(high & LOCOMOTION_RATING_CLASS_BITS), 1) << c.h;
    EXPECT_EQ(high & ~(LOCOMOTION_HEIGHT_CLASS_BITS | LOCOMOTION_RATING_CLASS_BITS), 0u);
  }
  p->height_cm = saved;
}

}  // namespace locomotion_bands_test
