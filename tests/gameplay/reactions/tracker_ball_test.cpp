// The ball trackers: the five-second hold and the pressure on the holder,
// the two-move shot creation, ball movement before a shot and the block
// jump with no shot coming.
#include <gtest/gtest.h>

#include "gameplay/ball/ball_physics.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/reactions/tracker_ball.h"
#include "gameplay/rules/last_passer.h"
#include "gameplay/rules/rules_court.h"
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

// A defender who goes for a pass far off its path is charged (channel 12)
// when his man catches it more than 182.88 cm from him; a pass caught by
// anyone else, an interception included, charges nobody.
TEST_F(BallTrackers, AGambleIsChargedOnlyWhenHisManCatches) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  BALL_KINEMATIC_STATE flight{};
  BALL_KINEMATIC_STATE* kept = ball->kinematic;
  ball->kinematic = &flight;
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  NewPossession();
  Place(A(1), 600.0f, d * 300.0f);
  Place(H(1), -300.0f, d * 900.0f);
  for (GAME_ACTOR* catcher : {H(1), H(2), A(3)}) {
    SCOPED_TRACE(catcher == H(1) ? "his man" : catcher == H(2) ? "another attacker" : "an interception");
    Ball_SetHolder(ball, nullptr);
    ball->state = 5;
    ball->kinematic->position[0] = -300.0f;
    ball->kinematic->position[2] = d * 300.0f;
    ball->kinematic->velocity[0] = 0.0f;
    ball->kinematic->velocity[2] = d * 600.0f;
    GameType_OnInterceptAttempt(A(1));
    Run(0.25f);
    const int32_t before = Count(A(1), 12);
    Ball_SetHolder(ball, catcher);
    Run(2.0f * tracker_fixture::kFrame);
    EXPECT_EQ(Count(A(1), 12) - before, catcher == H(1) ? 1 : 0);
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

}  // namespace tracker_ball_test
