// The matchup matrix (who is blamed for a basket or a catch in the lane,
// the main defender, rule bit 11) and the stop credit of a steal.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/reactions/tracker_defence.h"
#include "gameplay/reactions/tracker_events.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/court/rules_court.h"
#include "tests/gameplay/reactions/tracker_fixture.h"

namespace tracker_defence_test {

class Matchups : public tracker_fixture::TRACKER_TEST {
 protected:
  static void Assign(GAME_ACTOR* defender, GAME_ACTOR* man) {
    CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(defender)] = man;
  }
};

// A made basket blames the defender with the largest share of the shot
// matrix: alone with the 0x80000000 flag; two equal shares both, without
// it; nobody for a possession begun in live play or under 2 s of set
// defence.
TEST_F(Matchups, AMadeBasketBlamesTheDefenderWhoGuardedTheScorer) {
  const struct {
    const char* name;
    bool shared, live_possession;
    float set_defence;
  } cases[] = {{"one guard", false, false, 3.0f},
               {"two equal guards", true, false, 3.0f},
               {"live possession", false, true, 3.0f},
               {"set defence under 2 s", false, false, 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rules_StartPlayerChannels();
    ASSERT_EQ(Rules_SetChannelWeights(weights_.data(), static_cast<uint32_t>(weights_.size())), 1);
    Rules_SetUserPlayerTypes();
    Assign(A(1), H(1));
    Assign(A(2), c.shared ? H(1) : H(2));
    NewPossession();
    Run(c.set_defence);
    GameType_SnapMatchupsAtShot();
    Rules_GetShotBlock()->context[0] = c.live_possession ? 1 : 0;
    GameType_OnMatchupScore(H(1));
    const bool blamed = !c.live_possession && c.set_defence >= 2.0f;
    EXPECT_EQ(Count(A(1), 2), blamed ? 1 : 0);
    EXPECT_EQ(Count(A(2), 2), blamed && c.shared ? 1 : 0);
    EXPECT_EQ(Count(A(3), 2), 0);
    if (blamed) {
      EXPECT_FLOAT_EQ(Points(A(1), 2), 1.0f);
      EXPECT_EQ(DisplayFlags(A(1), 2), c.shared ? 0u : 0x80000000u);
    }
    GAME_ACTOR* main = nullptr;
    EXPECT_EQ(GameType_GetMainDefender(H(1), &main), c.shared ? 0 : 1);
    EXPECT_EQ(main, c.shared ? nullptr : A(1));
  }
  Rules_GetShotBlock()->context[0] = 0;
}

// A catch in the lane blames the receiver's guard (channel 0); outside the
// lane, or from a pass thrown from closer than 137.16 cm, nobody.
TEST_F(Matchups, ACatchInTheLaneFromAFarPassBlamesTheGuard) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  const struct {
    const char* name;
    float x, z, passer_gap;
    int32_t blamed;
  } cases[] = {{"in the lane", 0.0f, 1100.0f, 400.0f, 1},
               {"outside the lane", 500.0f, 900.0f, 400.0f, 0},
               {"short pass", 0.0f, 1100.0f, 120.0f, 0}};
  NewPossession();
  Run(1.0f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Place(H(5), c.x, d * c.z);
    Place(H(1), c.x + c.passer_gap, d * c.z);
    ASSERT_EQ(Rules_IsActorInLane(H(5), -30.48f), c.x == 0.0f ? 1 : 0);
    Rules_SetLastPasser(H(1));
    const int32_t before = Count(A(5), 0);
    GameType_OnMatchupCatch(H(5), Ball_GetCurrentBall());
    EXPECT_EQ(Count(A(5), 0) - before, c.blamed);
  }
  Rules_SetLastPasser(nullptr);
}

// Under rule bit 11 each defender's row is the opponent with his own slot
// and stays 1, whatever the actor core's matchups say; without it a
// switched matchup moves the share over.
TEST_F(Matchups, RuleBit11KeepsEachRowOnTheOwnSlot) {
  GameType_SetRuleWord(2, 1u << 11);
  Assign(A(1), H(3));
  NewPossession();
  Run(2.0f);
  const TRACKER_MATCHUP_STATE* m = GameType_GetMatchupState();
  EXPECT_FLOAT_EQ(m->current[0][0], 1.0f);
  EXPECT_FLOAT_EQ(m->current[0][2], 0.0f);
  EXPECT_EQ(Rules_GetGuardedPlayer(A(1)), H(1));

  GameType_SetRuleWord(2, 0);
  Run(3.0f);
  EXPECT_LT(m->current[0][0], m->current[0][2]);
  EXPECT_NEAR(m->current[0][0] + m->current[0][2], 1.0f, 1e-5f);
  EXPECT_EQ(Rules_GetGuardedPlayer(A(1)), H(3));
  GAME_ACTOR* ranked[6] = {};
  float shares[6] = {};
  ASSERT_EQ(GameType_GetMatchupRanking(A(1), ranked, shares, nullptr, 6), 1);
  EXPECT_EQ(ranked[0], H(3));
  EXPECT_EQ(ranked[5], nullptr);
  EXPECT_GE(shares[0], shares[1]);
  EXPECT_EQ(GameType_GetMatchupRanking(H(1), ranked, nullptr, nullptr, 1), 0) << "an attacker ranks nobody";
}

using HelpPosition = tracker_fixture::TRACKER_TEST;

// A defender far from his spot target and from his man while the man
// stands inside the arc drifts at the curve's rate (here about 3 a second)
// and gets channel 43 past 5; near his man he never does, nor once his spot
// target has run out (his own clamped position is then his spot).
TEST_F(HelpPosition, ADefenderFarFromSpotAndManIsCharged) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Ball_SetHolder(Ball_GetCurrentBall(), H(1));
  const float spot[4] = {0.0f, 0.0f, d * 1000.0f, 1.0f};
  const int32_t slot = Actor_GetCourtSlot(A(3));
  Place(H(3), 0.0f, d * 1100.0f);
  struct CASE {
    const char* what;
    bool near_man;
    bool target_holds;
    int32_t charged;
  };
  const CASE cases[] = {
      {"far from both", false, true, 1}, {"near his man", true, true, 0}, {"the spot target ran out", false, false, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const float now = GameTimer_GetRootSeconds();
    Actor_SetSpotTarget(slot, spot, c.target_holds ? now + 1000.0f : now);
    NewPossession();
    Place(A(3), c.near_man ? 100.0f : 600.0f, d * (c.near_man ? 1100.0f : 300.0f));
    const int32_t before = Count(A(3), 43);
    Run(1.5f);
    EXPECT_EQ(Count(A(3), 43) - before, 0);
    Run(0.3f);
    EXPECT_EQ(Count(A(3), 43) - before, c.charged);
  }
  const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  Actor_SetSpotTarget(slot, none, 0.0f);
}

using StopCredit = tracker_fixture::TRACKER_TEST;

// The stealer is credited (channel 40, flags 0x80) when his team scores off
// a possession begun in live play; the ball in the other team's hands
// forgets him.
TEST_F(StopCredit, TheStealerIsCreditedWhenHisTeamScores) {
  GameType_OnTrackersSteal(A(2));
  Rules_GetShotBlock()->context[0] = 1;
  GameType_OnStopConverted();
  EXPECT_EQ(Count(A(2), 40), 1);
  EXPECT_EQ(DisplayFlags(A(2), 40), 0x80u);

  GameType_OnTrackersSteal(A(2));
  Ball_SetHolder(Ball_GetCurrentBall(), H(1));
  Run(tracker_fixture::kFrame);
  EXPECT_EQ(GameType_GetRememberedStopper(), nullptr);
  GameType_OnStopConverted();
  EXPECT_EQ(Count(A(2), 40), 1);
  Rules_GetShotBlock()->context[0] = 0;
}

}  // namespace tracker_defence_test
