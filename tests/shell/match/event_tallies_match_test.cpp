// The players' per-game event tallies in a default match: the program's
// rules count every secured rebound, turnover and foul of a player into
// his tallies; an online game would leave them as they stand.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/event_tallies.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/box_score_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "online/input/controller_slots.h"
#include "tests/shell/match/default_match.h"

namespace event_tallies_match_test {

using default_match::DEFAULT_MATCH;

class EVENT_TALLIES_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  // The tally summed over the side's players, bench included.
  static int32_t SideTally(int32_t side, int32_t tally) {
    int32_t n = 0;
    const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if ((a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH) && a->team == team)
        n += Ball_GetEventTally(a, tally);
    return n;
  }
};

TEST_F(EVENT_TALLIES_MATCH, ReboundsTurnoversAndFoulsReachThePlayersTallies) {
  DEFAULT_MATCH match(2);
  EXPECT_EQ(Rules_GetScoringServices()->Ball_AddEventTally, &Ball_AddEventTally);
  EXPECT_EQ(Rules_GetScoringServices()->Ball_AreTalliesFrozen, &Online_IsGameInProgress);
  DEFAULT_MATCH::Start(11);
  for (int32_t f = 0; f < 60 * 60 * 4; ++f) DEFAULT_MATCH::Step();
  int32_t rebounds = 0, fouls = 0;
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    // Each secured rebound is a box-score event of its side and a tally of
    // its rebounder, offensive (3) or defensive (4).
    EXPECT_EQ(SideTally(side, 3), Rules_GetBoxScoreEventCount(side, 3));
    EXPECT_EQ(SideTally(side, 4), Rules_GetBoxScoreEventCount(side, 4));
    rebounds += SideTally(side, 3) + SideTally(side, 4);
    // Each turnover of a player is his tally 13, and each foul whistled
    // is the fouler's 14 and the fouled player's 15.
    EXPECT_EQ(SideTally(side, 13), Rules_GetBoxScoreEventCount(side, 10));
    EXPECT_EQ(SideTally(side, 14), SideTally(side ^ 1, 15));
    fouls += SideTally(side, 14);
  }
  EXPECT_GT(rebounds, 0);
  EXPECT_GT(fouls, 0);
  // A new game starts every count again.
  DEFAULT_MATCH::Start(11);
  EXPECT_EQ(SideTally(0, 4) + SideTally(1, 4), 0);
}

}  // namespace event_tallies_match_test
