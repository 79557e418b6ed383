#include "gameplay/actors/core/actor_queries.h"

#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/courteval/defence/matchup_pairs.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "tests/support/match_fixture.h"

namespace guard_assignment_test {

using match_fixture::GAME_START_TEST;

// Every defender's record names the man his slot guards; every attacker's
// is empty.
void ExpectRecordsFollowTheTable(TEAM_GAME_RECORD* defence, TEAM_GAME_RECORD* offence) {
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(defence);
  ASSERT_NE(c, nullptr);
  for (GAME_ACTOR* d = defence->first_player; d; d = Actor_GetNextTeammate(d)) {
    SCOPED_TRACE(Actor_GetCourtSlot(d));
    GAME_ACTOR* man = c->assigned_opponents[Actor_GetCourtSlot(d)];
    ASSERT_NE(man, nullptr);
    EXPECT_EQ(man->team, offence);
    EXPECT_EQ(d->assignment, man);
    EXPECT_EQ(Actor_GetAssignmentMode(d), ACTOR_ASSIGNMENT_GUARD);
  }
  for (GAME_ACTOR* a = offence->first_player; a; a = Actor_GetNextTeammate(a)) {
    EXPECT_EQ(a->assignment, nullptr);
    EXPECT_EQ(Actor_HasAssignment(a), 0);
  }
}

class GUARD_ASSIGNMENT : public GAME_START_TEST {};

// In live play the defence frame step leaves each defender's record on his
// matchup; a switch moves both defenders' records; a change of possession
// turns the records round with the ball.
TEST_F(GUARD_ASSIGNMENT, DefendersRecordsFollowTheMatchupsThroughASwitchAndAPossessionChange) {
  StartLivePossession(7);
  TeamAI_StepDefenceFrame(Away());
  ExpectRecordsFollowTheTable(Away(), Home());

  GAME_ACTOR* d = Slot(Away(), 2);
  GAME_ACTOR* d2 = Slot(Away(), 3);
  GAME_ACTOR* y = d->assignment;
  GAME_ACTOR* x = d2->assignment;
  ASSERT_NE(x, y);
  CourtEval_SwitchAssignment(d, x, 1);
  EXPECT_EQ(d->assignment, x) << "the switching defender takes the other's man";
  EXPECT_EQ(d2->assignment, y) << "and the other takes his";
  ExpectRecordsFollowTheTable(Away(), Home());

  Rules_ChangePossession();
  ASSERT_EQ(Rules_GetState()->offence, Away());
  ExpectRecordsFollowTheTable(Home(), Away());
}

}  // namespace guard_assignment_test
