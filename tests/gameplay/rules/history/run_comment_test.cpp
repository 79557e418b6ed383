#include <gtest/gtest.h>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/history/run_comment.h"
#include "gameplay/teamai/core/team_rating.h"
#include "league/records/teams/team_strength.h"
#include "tests/support/match_fixture.h"

namespace run_comment_test {

using match_fixture::MATCH_TEST;

class RunComment : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetRuleWord(0, 1);  // a shot clock: the time left is its 24 s
    Rules_ResetLiveCounters();
  }
  void TearDown() override {
    Rules_ResetLiveCounters();
    MATCH_TEST::TearDown();
  }
};

// Home trails an away run: by the clock, the margin and the run's size.
TEST_F(RunComment, ATeamFacesARunOnlyMidPeriodWhileTheGameIsClose) {
  const struct {
    const char* name;
    float clock;  // of a 720 s period
    int32_t margin, away_run, home_run;
    int32_t want;
  } cases[] = {
      {"a nine-point run mid period", 360.0f, 0, 9, 0, 1},
      {"85 % of the period left", 612.0f, 0, 20, 0, 0},
      {"just below 80 %", 575.0f, 0, 9, 0, 1},
      {"10 % left", 72.0f, 0, 9, 0, 0},
      {"an eight-point run", 360.0f, 0, 8, 0, 0},
      {"home ahead by 5", 360.0f, 5, 9, 0, 0},
      {"home ahead by 4", 360.0f, 4, 9, 0, 1},
      {"home's answering run", 360.0f, 0, 9, 12, 0},
  };
  for (const auto& c : cases) {
    Rules_ResetLiveCounters();
    match_fixture::SetClock(2, c.clock);
    match_fixture::SetMargin(c.margin);
    Rules_AddScoringRun(Away(), c.away_run);
    if (c.home_run) Rules_AddScoringRun(Home(), c.home_run);  // it ends the away run
    EXPECT_EQ(Actor_IsTeamFacingRun(Home()), c.want) << c.name;
  }
  EXPECT_EQ(Actor_IsTeamFacingRun(nullptr), 0);
}

// The team-AI rating value is the in-match team's overall rating; without
// in-match teams both read 0 and no run is worth a comment.
TEST_F(RunComment, BothSidesMustRateAtLeastSixty) {
  match_fixture::SetClock(2, 360.0f);
  match_fixture::SetMargin(0);
  Rules_AddScoringRun(Away(), 9);
  ASSERT_EQ(Actor_IsTeamFacingRun(Home()), 1);
  EXPECT_EQ(TeamAI_GetRatingValue(Home()), 0);
  EXPECT_EQ(Rules_IsRunWorthComment(Home()), 0);
  EXPECT_EQ(Rules_IsRunWorthComment(nullptr), 0);
}

class RunCommentTeams : public match_fixture::GAME_START_TEST {};

TEST_F(RunCommentTeams, TheRatingValueFollowsTheMatchTeams) {
  StartLiveGame(1);
  GameType_SetRuleWord(0, 1);
  const int32_t home = RosterRecord_GetTeamOverallRating(&TeamRow(0));
  const int32_t away = RosterRecord_GetTeamOverallRating(&TeamRow(1));
  EXPECT_EQ(TeamAI_GetRatingValue(Home()), home);
  EXPECT_EQ(TeamAI_GetRatingValue(Away()), away);
  ASSERT_GT(home, 0);
  Rules_ResetLiveCounters();
  match_fixture::SetClock(2, 360.0f);
  match_fixture::SetMargin(0);
  Rules_AddScoringRun(Away(), 9);
  EXPECT_EQ(Rules_IsRunWorthComment(Home()), home >= 60 && away >= 60 ? 1 : 0) << home << " " << away;
}

}  // namespace run_comment_test
