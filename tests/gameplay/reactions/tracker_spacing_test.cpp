// The spacing trackers (crowding, role spots and the possession's spacing
// reward) and the transition trackers (the spacing of a break and the
// defender remembered for staying out).
#include <gtest/gtest.h>

#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/reactions/tracker_spacing.h"
#include "tests/gameplay/reactions/tracker_fixture.h"

namespace tracker_spacing_test {

class Spacing : public tracker_fixture::TRACKER_TEST {
 protected:
  void SetUp() override {
    TRACKER_TEST::SetUp();
    GameType_SetRuleWord(4, 5);
    Home()->control->phase = 0;
    Ball_SetHolder(Ball_GetCurrentBall(), H(1));
    NewPossession();
  }
  // The shot that ends the possession's spacing count.
  static void Shoot() {
    Rules_NoteChannelShotReleased();
    Rules_UpdateChannelTracking(0.0f);
  }
};

// Two team-mates 91.44 cm apart for 3.1 s both get channel 11 once, and
// neither gets the spacing reward of that possession.
TEST_F(Spacing, CrowdedTeamMatesAreMarkedAndMissTheReward) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Place(H(3), 0.0f, d * 600.0f);
  Place(H(4), 91.44f, d * 600.0f);
  Run(3.1f);
  EXPECT_EQ(Count(H(3), 11), 1);
  EXPECT_EQ(Count(H(4), 11), 1);
  Place(H(4), 300.0f, d * 600.0f);
  Run(11.0f);
  Shoot();
  EXPECT_EQ(Count(H(3), 34), 0);
  EXPECT_EQ(Count(H(4), 34), 0);
  for (int32_t s : {1, 2, 5}) EXPECT_EQ(Count(H(s), 34), Count(H(s), 9) ? 0 : 1) << s;
}

// A possession of 13.9 s earns no reward; one of 14 s gives channel 34 to
// every player without a role or crowd mark.
TEST_F(Spacing, TheRewardNeedsAFourteenSecondPossession) {
  for (const float held : {13.9f, 14.0f}) {
    SCOPED_TRACE(held);
    NewPossession();
    int32_t before[6] = {};
    for (int32_t s = 1; s <= 5; ++s) before[s] = Count(H(s), 34);
    Run(held, held);
    Shoot();
    int32_t rewarded = 0;
    for (int32_t s = 1; s <= 5; ++s) {
      const int32_t got = Count(H(s), 34) - before[s];
      rewarded += got;
      if (held >= 14.0f) EXPECT_EQ(got, Count(H(s), 9) ? 0 : 1) << s;
    }
    if (held < 14.0f) EXPECT_EQ(rewarded, 0);
  }
}

// The trap's trio: the trapped handler's shot within 2 s of the trap, or a
// trapper's foul on him, gives both trappers channel 73 (the fouled handler
// channel 1); the open man beside the handler is then role-marked with
// channel 9. A late shot, or a foul by another defender, gives nothing.
TEST_F(Spacing, ATrapsTrioIsCreditedAtTheHandlersShotOrFoul) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Place(H(2), -250.0f, d * 600.0f);  // A(2)'s man, 150 cm from the trapped H(1)
  COURTEVAL_TRAP_RECORD* trap = CourtEval_GetTrapRecord();
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct CASE {
    float after;
    bool foul;
    GAME_ACTOR* fouler;
    int32_t trappers, fouled, open;
  };
  const CASE cases[] = {{1.9f, false, nullptr, 1, 0, 1}, {2.1f, false, nullptr, 0, 0, 0},
                        {3.0f, true, A(2), 1, 1, 1},      {0.5f, true, A(3), 0, 0, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.after << " " << c.foul);
    const int32_t before[4] = {Count(A(1), 73), Count(A(2), 73), Count(H(1), 1), Count(H(2), 9)};
    *trap = COURTEVAL_TRAP_RECORD{A(1), H(1), A(2), nullptr, 0.0f, 0.0f, 0.0f, TRAP_STATE_TRAPPING};
    Run(tracker_fixture::kFrame);
    *trap = COURTEVAL_TRAP_RECORD{};
    Run(c.after);
    if (c.foul)
      Rules_OnRulesChannelEvent(RULES_CHANNEL_FOUL, c.fouler, H(1), 0);
    else
      Rules_DispatchShotSituation(ball, H(1), 0.0f, 0.0f, nullptr, 0.0f);
    EXPECT_EQ(Count(A(1), 73) - before[0], c.trappers);
    EXPECT_EQ(Count(A(2), 73) - before[1], c.trappers);
    EXPECT_EQ(Count(H(1), 1) - before[2], c.fouled);
    EXPECT_EQ(Count(H(2), 9) - before[3], c.open);
    EXPECT_EQ(Rules_GetTrackerState()->trio[0], c.trappers || !c.foul ? nullptr : H(1)) << "spent by its award";
  }
}

class Transition : public tracker_fixture::TRACKER_TEST {
 protected:
  void SetUp() override {
    TRACKER_TEST::SetUp();
    g_phase = 0;
    g_numbers = 0;
    TRACKER_SERVICES sv{};
    sv.CourtEval_GetFastBreakState = [] { return g_phase >= 0 ? 1 : 0; };
    sv.CourtEval_GetFastBreakPhase = [] { return g_phase; };
    sv.TeamAI_GetBreakNumbers = [](const TEAM_GAME_RECORD* team) { return team == Home() ? g_numbers : 0; };
    GameType_SetTrackerServices(&sv);
    CourtEval_GetTeamControl(Away())->current_scheme = 20;
    NewPossession();
  }
  void TearDown() override {
    CourtEval_GetTeamControl(Away())->current_scheme = 0;
    TRACKER_TEST::TearDown();
  }
  static int32_t g_phase;    // -1: no fast break
  static int32_t g_numbers;  // the home side's attackers over defenders
};
int32_t Transition::g_phase = 0;
int32_t Transition::g_numbers = 0;

// An attacker spacing beyond the arc behind the ball earns channel 15 when
// the break passed through phases 0..3; a break that never did is never
// armed.
TEST_F(Transition, ABreakThatNeverPassesTheEarlyPhasesNeverArms) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  Ball_SetHolder(Ball_GetCurrentBall(), H(1));
  Place(H(1), 0.0f, d * 900.0f);
  Place(H(2), 0.0f, d * 100.0f);  // far beyond the arc, behind the ball
  for (const bool early : {true, false}) {
    SCOPED_TRACE(early);
    NewPossession();
    const int32_t before = Count(H(2), 15);
    g_phase = early ? 2 : 5;
    Run(0.5f);
    g_phase = 5;
    Run(2.5f);
    g_phase = -1;
    Run(tracker_fixture::kFrame);
    EXPECT_EQ(Count(H(2), 15) - before, early ? 1 : 0);
  }
}

// The defender who stayed out beyond the arc while his man ran past is
// blamed at the score (channel 14) and is never the stopper of the break.
TEST_F(Transition, TheRememberedBackDefenderIsNeverTheStopper) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  g_phase = 2;
  for (int32_t s = 1; s <= 5; ++s) {
    Place(H(s), -400.0f + 200.0f * static_cast<float>(s), d * 900.0f);
    Place(A(s), -400.0f + 200.0f * static_cast<float>(s), d * 850.0f);
  }
  Place(A(1), 0.0f, d * 100.0f);  // out at the arc, his man far past him
  Run(3.0f);
  Rules_GetShotBlock()->context[0] = 1;
  GameType_OnTransitionScore();
  Rules_GetShotBlock()->context[0] = 0;
  EXPECT_EQ(Count(A(1), 14), 1);
  EXPECT_EQ(Count(A(2), 14), 0);
  EXPECT_EQ(GameType_IsTransitionBackDefender(A(1)), 1);

  Place(A(1), 0.0f, d * 1250.0f);  // now the nearest to the basket
  Ball_SetHolder(Ball_GetCurrentBall(), H(1));
  Run(2.5f);
  EXPECT_EQ(Count(A(1), 39), 0);
  EXPECT_EQ(GameType_GetTransitionStopper(), nullptr);
}

// The defender nearest the basket in a break is the stopper once 2 s of
// transition defence have passed: channel 39 once, not before.
TEST_F(Transition, TheNearestDefenderStopsTheBreakAfterTwoSeconds) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  g_phase = 2;
  Ball_SetHolder(Ball_GetCurrentBall(), H(1));
  Place(H(1), 0.0f, d * 300.0f);
  Place(A(3), 0.0f, d * 1250.0f);
  Run(1.9f);
  EXPECT_EQ(Count(A(3), 39), 0);
  Run(0.3f);
  EXPECT_EQ(Count(A(3), 39), 1);
  EXPECT_EQ(GameType_GetTransitionStopper(), A(3));
  Run(2.0f);
  EXPECT_EQ(Count(A(3), 39), 1);
  for (int32_t s : {1, 2, 4, 5}) EXPECT_EQ(Count(A(s), 39), 0) << s;
}

// The last defender of a 2-on-1 or 3-on-1 break is credited (channel 71)
// when the break ends with the ball held and nobody finishing; a break that
// is not outnumbered, or that ends in a finishing move, credits nobody.
TEST_F(Transition, TheLastDefenderOfAnOutnumberedBreakIsCreditedWhenItFizzles) {
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  struct CASE {
    int32_t phase, numbers, finishing, credited;
  };
  for (const CASE c : {CASE{1, 2, 0, 1}, CASE{2, 1, 0, 1}, CASE{3, 1, 0, 0}, CASE{1, 3, 0, 0}, CASE{1, 1, 22, 0}}) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.numbers << " " << c.finishing);
    Rules_ResetChannelTrackers();
    Ball_SetHolder(Ball_GetCurrentBall(), H(1));
    Place(A(2), 0.0f, d * 1200.0f);
    if (c.finishing) SetCategory(H(2), c.finishing);
    const int32_t before = Count(A(2), 71);
    g_phase = c.phase;
    g_numbers = c.numbers;
    Run(tracker_fixture::kFrame);
    g_phase = -1;
    Run(tracker_fixture::kFrame);
    EXPECT_EQ(Count(A(2), 71) - before, c.credited);
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) it->first->anim_state->desc = it->second;
    saved_.clear();
  }
}

}  // namespace tracker_spacing_test
