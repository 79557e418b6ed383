// The ball trackers: the five-second hold and the pressure on the holder,
// the two-move shot creation, ball movement before a shot and the block
// jump with no shot coming.
#include <gtest/gtest.h>

#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/reactions/tracker_ball.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "tests/gameplay/reactions/tracker_fixture.h"

namespace tracker_ball_test {

class BallTrackers : public tracker_fixture::TRACKER_TEST {
 protected:
  void Hold(GAME_ACTOR* holder) {
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
    Run(tracker_fixture::kFrame);  // the tracker sees the new holder
  }
};

// A holding violation 4.9 s after the catch awards nothing; at 5.0 s the
// holder gets channel 77 and the defender who pressured him channel 28.
TEST_F(BallTrackers, AFiveSecondViolationChargesTheHolderAndCreditsThePressure) {
  A(1)->anim_state->pair_partner = H(1);  // a paired state with the holder
  for (const float held : {4.9f, 5.0f}) {
    SCOPED_TRACE(held);
    Hold(H(2));
    Hold(H(1));
    Run(held, held);
    EXPECT_FLOAT_EQ(GameType_GetBallHoldTime(), held);
    GameType_OnHoldViolation(H(1));
    const int32_t due = held >= 5.0f ? 1 : 0;
    EXPECT_EQ(Count(H(1), 77), due);
    EXPECT_EQ(Count(A(1), 28), due);
    EXPECT_EQ(Count(A(2), 28), 0) << "he did not pressure";
  }
  A(1)->anim_state->pair_partner = nullptr;
}

// Two moves within 2 s and a basket: channel 40 with flags 0x100; two
// moves 2.1 s apart reset the count and the basket gives nothing.
TEST_F(BallTrackers, TwoQuickMovesAndABasketCreateTheShot) {
  for (const float gap : {1.0f, 2.1f}) {
    SCOPED_TRACE(gap);
    Hold(H(2));
    Hold(H(1));
    const int32_t before = Count(H(1), 40);
    GameType_OnHandlerMove(H(1));
    Run(gap);
    GameType_OnHandlerMove(H(1));
    GameType_OnHandlerScored(H(1));
    EXPECT_EQ(Count(H(1), 40) - before, gap < 2.0f ? 1 : 0);
    if (gap < 2.0f) EXPECT_EQ(DisplayFlags(H(1), 40), 0x100u);
  }
}

// Three receivers and 1500 cm of passes: nothing at the shot; over 1524 cm
// every passer but the shooter gets channel 30.
TEST_F(BallTrackers, BallMovementOverTheDistanceCreditsThePassers) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  for (const float gap : {375.0f, 382.0f}) {
    SCOPED_TRACE(gap);
    NewPossession();
    // H1 -> H2 -> H3 -> H1: passes of gap, gap and 2 x gap.
    Place(H(1), -gap, d * 600.0f);
    Place(H(2), 0.0f, d * 600.0f);
    Place(H(3), gap, d * 600.0f);
    for (auto [passer, catcher] : {std::pair{H(1), H(2)}, std::pair{H(2), H(3)}, std::pair{H(3), H(1)}}) {
      Rules_SetLastPasser(passer);
      GameType_OnBallMovementCatch(catcher);
    }
    Rules_GetShotBlock()->owner = H(1);
    Rules_NoteChannelShotReleased();
    Run(tracker_fixture::kFrame);
    const int32_t due = gap * 4.0f >= 1524.0f ? 1 : 0;
    EXPECT_EQ(Count(H(2), 30), due);
    EXPECT_EQ(Count(H(3), 30), due);
    EXPECT_EQ(Count(H(1), 30), 0) << "the shooter";
  }
  Rules_GetShotBlock()->owner = nullptr;
  Rules_SetLastPasser(nullptr);
}

// A block jump with nobody shooting is marked and charged (channel 5); one
// while an attacker within 304.8 cm is in a category-47 shot motion is
// never marked.
TEST_F(BallTrackers, ABlockJumpNearACategory47ShooterIsNeverMarked) {
  match_fixture::SetClock(1, 600.0f);
  Run(2.0f);
  ASSERT_GE(Rules_GetPossessionTime(), 1.5f);
  ASSERT_EQ(Rules_IsActorInLane(A(2), 0.0f), 0);
  GameType_OnBlockJump(A(2), 0);
  EXPECT_EQ(GameType_IsBlockJumpMarked(2), 1);
  Run(tracker_fixture::kFrame);
  EXPECT_EQ(Count(A(2), 5), 1);

  SetCategory(H(2), 47);
  ASSERT_LE(Distance(H(2), A(2)), 304.8f);
  GameType_OnBlockJump(A(2), 0);
  EXPECT_EQ(GameType_IsBlockJumpMarked(2), 0);
  GameType_OnBlockJump(A(4), 2);
  EXPECT_EQ(GameType_IsBlockJumpMarked(4), 0) << "flags bit 1";
}

// A defender who goes for a pass far off its path (entering a category-41
// state) is charged (channel 12) when his man catches it more than 182.88
// cm from him; a pass he deflected on the way, or one caught by anyone
// else, an interception included, charges nobody.
TEST_F(BallTrackers, AGambleIsChargedOnlyWhenHisManCatches) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  BALL_KINEMATIC_STATE flight{};
  BALL_KINEMATIC_STATE* kept = ball->kinematic;
  ball->kinematic = &flight;
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  NewPossession();
  Place(A(1), 600.0f, d * 300.0f);
  Place(H(1), -300.0f, d * 900.0f);
  category_[0].id = 41u << 24;
  saved_.emplace_back(A(1), A(1)->anim_state->desc);
  struct CASE {
    GAME_ACTOR* catcher;
    bool deflected;
    int32_t charged;
    bool multi_switch;  // entered through the multi-actor state switch
  };
  for (const CASE c : {CASE{H(1), false, 1, false}, CASE{H(1), false, 1, true}, CASE{H(1), true, 0, false},
                       CASE{H(2), false, 0, false}, CASE{A(3), false, 0, false}}) {
    SCOPED_TRACE(testing::Message() << User(c.catcher) << (c.deflected ? " deflected" : "")
                                    << (c.multi_switch ? " multi" : ""));
    Ball_SetHolder(ball, nullptr);
    ball->state = 5;
    ball->release_state = 5;
    ball->kinematic->position[0] = -300.0f;
    ball->kinematic->position[2] = d * 300.0f;
    ball->kinematic->velocity[0] = 0.0f;
    ball->kinematic->velocity[2] = d * 600.0f;
    if (c.multi_switch)
      MultiAnim_SwitchAnimState(A(1), &category_[0], nullptr);
    else
      Anim_SwitchState(A(1), &category_[0], 0);
    Run(0.25f);
    if (c.deflected) Rules_OnBallDeflected(ball, A(1), 0);
    const int32_t before = Count(A(1), 12);
    Ball_SetHolder(ball, c.catcher);
    Run(2.0f * tracker_fixture::kFrame);
    EXPECT_EQ(Count(A(1), 12) - before, c.charged);
  }
  Ball_SetHolder(ball, nullptr);
  ball->state = 0;
  ball->kinematic = kept;
}

// A pass that ends loose charges its passer (channel 7) once until the
// next break in play.
TEST_F(BallTrackers, ALoosePassChargesThePasserOncePerBreak) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Rules_SetLastPasser(H(1));
  const int32_t expected[] = {1, 1, 2};  // the second loose pass comes before the break
  for (int32_t round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 2) Rules_ResetChannelTrackers();
    Hold(H(1));
    GameType_OnLoosePassThrown(H(1), H(2), 2u);
    Run(tracker_fixture::kFrame);
    Ball_SetHolder(ball, nullptr);
    for (const int32_t state : {5, 7}) {
      ball->state = state;
      Run(tracker_fixture::kFrame);
    }
    EXPECT_EQ(Count(H(1), 7), expected[round]);
  }
  ball->state = 0;
  Rules_SetLastPasser(nullptr);
}

// An open holder with under 6 s left whose open-shot ramp is full is
// remembered and, when the possession ends without his shot, gets channel
// 59; a defender within 152.4 cm, a ramp short of 1 or a shot leaves none.
TEST_F(BallTrackers, AnOpenHolderLateInTheClockIsChargedWhenHeDoesNotShoot) {
  static float ramp = 1.0f;
  TRACKER_SERVICES sv{};
  sv.Rules_GetShotRamp = [](int32_t, float) { return ramp; };
  GameType_SetTrackerServices(&sv);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  struct CASE {
    float time_left, ramp, guard_gap;
    bool shoots;
    int32_t charged;
  };
  for (const CASE c : {CASE{5.0f, 1.0f, 400.0f, false, 1}, CASE{7.0f, 1.0f, 400.0f, false, 0},
                       CASE{5.0f, 0.99f, 400.0f, false, 0}, CASE{5.0f, 1.0f, 150.0f, false, 0},
                       CASE{5.0f, 1.0f, 400.0f, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.time_left << " " << c.ramp << " " << c.guard_gap << " " << c.shoots);
    Rules_ResetChannelTrackers();
    match_fixture::SetTimeLeft(c.time_left);
    ramp = c.ramp;
    Place(H(1), 0.0f, d * 700.0f);
    for (int32_t s = 1; s <= 5; ++s) Place(A(s), -600.0f + 200.0f * static_cast<float>(s), d * 1300.0f);
    Place(A(3), 0.0f, d * (700.0f + c.guard_gap));
    const int32_t before = Count(H(1), 59);
    Hold(H(1));
    Run(0.5f);
    if (c.shoots) GameType_OnLateClockShot(H(1));
    NewPossession();
    EXPECT_EQ(Count(H(1), 59) - before, c.charged);
  }
  GameType_SetRuleWord(0, 0);
}

}  // namespace tracker_ball_test
