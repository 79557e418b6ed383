#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/ball/shot_choice/action_choices.h"
#include "gameplay/ball/shot_choice/shot_request.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "tests/support/match_fixture.h"

namespace action_choices_test {
namespace {

using match_fixture::GAME_START_TEST;

constexpr float kPi = 3.14159265f;
constexpr TUNING_CURVE3 kAlways = {0.0f, 50.0f, 100.0f, 1.0f, 1.0f, 1.0f};

class ActionChoices : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(13);
    actor_ = Slot(Home(), 1);
    opponent_ = Slot(Away(), 1);
    d_ = static_cast<float>(Actor_GetAttackDirection(actor_->team));
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      Place(a, -600.0f + 60.0f * static_cast<float>(i), -d_ * 1200.0f);
    Place(actor_, 0.0f, d_ * (1274.445f - 700.0f));
  }
  void TearDown() override {
    Ball_SetActionChoiceSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  // The opponent r cm from the actor, deg degrees off the line to the
  // attacked basket (positive toward +x when attacking +z).
  void PlaceOpponent(float r, float deg) {
    const float a = deg * kPi / 180.0f;
    const float* p = actor_->physics->position;
    Place(opponent_, p[0] + d_ * r * std::sin(a), p[2] + d_ * r * std::cos(a));
  }
  GAME_ACTOR* actor_ = nullptr;
  GAME_ACTOR* opponent_ = nullptr;
  float d_ = 1.0f;
};

// The defender must stand 152.4..335.28 cm out within 30 degrees of the line
// to the basket; the move names his rating (others: chance 0) and the
// difficulty's curve makes it the chance (none installed: 0).
TEST_F(ActionChoices, ADefenderOnTheShootingLineIsFoundByRangeAndCone) {
  struct {
    float r, deg;
    int32_t move;
    bool curve;
    int32_t want;
  } cases[] = {
      {200.0f, 0.0f, 29, true, 1},  {200.0f, 25.0f, 30, true, 1}, {300.0f, -20.0f, 32, true, 1},
      {140.0f, 0.0f, 29, true, 0},  {350.0f, 0.0f, 29, true, 0},  {200.0f, 35.0f, 29, true, 0},
      {200.0f, 0.0f, 40, true, 0},  {200.0f, 0.0f, 29, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << " cm at " << c.deg << " deg, move " << c.move);
    BALL_ACTION_CHOICE_SEAMS s{};
    for (const TUNING_CURVE3*& k : s.near_line_chance) k = c.curve ? &kAlways : nullptr;
    Ball_SetActionChoiceSeams(&s);
    PlaceOpponent(c.r, c.deg);
    EXPECT_EQ(Ball_TestDefenderNearLine(actor_, c.move), c.want);
  }
}

// In a started match the shot request reads both tests by default: a
// defender 2 m out on the line closes the lane (0x10000, else 0x8000) and,
// with a chance of 1, requires the near-defender rows (0x4000000).
TEST_F(ActionChoices, TheShotRequestReadsTheLaneAndTheNearLineDefender) {
  BALL_ACTION_CHOICE_SEAMS s{};
  for (const TUNING_CURVE3*& k : s.near_line_chance) k = &kAlways;
  Ball_SetActionChoiceSeams(&s);
  Ball_SetShotRequestSeams(nullptr);
  for (const bool near : {false, true}) {
    SCOPED_TRACE(near ? "defender on the line" : "open");
    if (near)
      PlaceOpponent(200.0f, 0.0f);
    else
      Place(opponent_, 600.0f, -d_ * 1200.0f);
    BALL_SHOT_REQUEST q{};
    ASSERT_EQ(Ball_FillShotRequest(&q, actor_, 29, 0, 0), 1);
    EXPECT_EQ(q.flag_word & 0x18000u, near ? 0x10000u : 0x8000u);
    EXPECT_EQ(q.required_flags & 0x4000000u, near ? 0x4000000u : 0u);
  }
}

// The nearest opponent's eighth of a turn off the basket line picks the
// side; nothing is chosen when he cannot finish from there.
TEST_F(ActionChoices, TheFinishSideFollowsTheNearestOpponentsEighth) {
  struct {
    float x;    // the actor's court side, times the attack direction
    float deg;  // the opponent off the basket line
    int32_t can_finish;
    int32_t result, side;
  } cases[] = {
      {100.0f, 10.0f, 1, 1, BALL_FINISH_RIGHT}, {-100.0f, 10.0f, 1, 1, BALL_FINISH_LEFT},
      {0.0f, 60.0f, 1, 1, BALL_FINISH_LEFT},    {0.0f, 100.0f, 1, 1, BALL_FINISH_LEFT},
      {0.0f, -60.0f, 1, 1, BALL_FINISH_RIGHT},  {0.0f, -100.0f, 1, 1, BALL_FINISH_RIGHT},
      {100.0f, 10.0f, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << ", " << c.deg << " deg");
    BALL_ACTION_CHOICE_SEAMS s{};
    if (c.can_finish) s.Ball_CanFinishFromDistance = [](GAME_ACTOR*, float) { return 1; };
    Ball_SetActionChoiceSeams(&s);
    Place(actor_, c.x * d_, d_ * (1274.445f - 300.0f));
    // The line to the basket from here, so the angle is off that line.
    const float line = std::atan2(-c.x, 300.0f) * 180.0f / kPi;
    PlaceOpponent(150.0f, line + c.deg);
    int32_t side = -1;
    EXPECT_EQ(Ball_ChooseFinishSide(actor_, &side), c.result);
    if (c.result) EXPECT_EQ(side, c.side);
    else EXPECT_TRUE(side == BALL_FINISH_LEFT || side == BALL_FINISH_RIGHT) << "the random bit's side";
  }
}

// A defender faces his assignment within 304.8 cm and 110 degrees; none
// assigned, nothing.
TEST_F(ActionChoices, ADefenderFacesHisAssignmentWithinRangeAndCone) {
  GAME_ACTOR* guard = opponent_;
  GAME_ACTOR* const kept = guard->assignment;
  Place(guard, 0.0f, 0.0f);
  Anim_SetHeading(guard->anim_player, 0);
  guard->physics->facing = 0;
  guard->assignment = nullptr;
  EXPECT_EQ(Ball_IsFacingAssignment(guard), 0);
  guard->assignment = actor_;
  struct {
    float x, z;
    int32_t want;
  } cases[] = {{0.0f, 250.0f, 1}, {250.0f, -50.0f, 1}, {0.0f, -250.0f, 0}, {0.0f, 320.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    Place(actor_, c.x, c.z);
    EXPECT_EQ(Ball_IsFacingAssignment(guard), c.want);
  }
  guard->assignment = kept;
}

}  // namespace
}  // namespace action_choices_test
