// What the program's start-up puts into the rules' and team AI's empty
// table entries, and what that turns on in a default match: the team AI's
// period start at the opening jump ball and at each later period, and the
// players' recovery at a period break.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/state_upkeep.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/contest_hooks.h"
#include "shell/main/wiring/gameplay_services.h"
#include "tests/shell/match/default_match.h"

namespace rules_teamai_wiring_test {

using default_match::DEFAULT_MATCH;

class RULES_TEAMAI_WIRING : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    TeamAI_SetContestServices(nullptr);
    match_fixture::GAME_START_TEST::TearDown();
  }
};

void NoteEndOfPeriod(int32_t, int32_t) {}

TEST_F(RULES_TEAMAI_WIRING, FillsOnlyTheEntriesNobodyInstalled) {
  Main_InstallGameplayServices();
  RULES_FLOW_SERVICES flow = Rules_GetFlowServices();
  EXPECT_EQ(flow.Player_OnPeriodEnd, &Player_OnPeriodEnd);
  EXPECT_EQ(flow.TeamAI_OnQuarterStart, &TeamAI_OnPeriodStart);
  // An entry another installer set stays as it is.
  flow.Player_OnPeriodEnd = &NoteEndOfPeriod;
  flow.TeamAI_OnQuarterStart = nullptr;
  Rules_SetFlowServices(&flow);
  Main_InstallRulesTeamAIWiring();
  EXPECT_EQ(Rules_GetFlowServices().Player_OnPeriodEnd, &NoteEndOfPeriod);
  EXPECT_EQ(Rules_GetFlowServices().TeamAI_OnQuarterStart, &TeamAI_OnPeriodStart);
  Main_InstallGameplayServices();
}

std::vector<int32_t> g_quarter_starts;

// The opening jump ball starts period 1 and the restarts start the later
// ones; the tip's winner gets the team AI's first possession of the game.
TEST_F(RULES_TEAMAI_WIRING, TheTeamAiStartsEveryPeriodAndCountsTheTipWinnersPossession) {
  DEFAULT_MATCH match(1);
  TEAMAI_CONTEST_SERVICES contest = {};
  contest.Presentation_PostEvent = [](int32_t event, GAME_ACTOR*) {
    if (event == TEAMAI_EVENT_QUARTER_START) g_quarter_starts.push_back(Rules_GetState()->period);
  };
  TeamAI_SetContestServices(&contest);
  g_quarter_starts.clear();
  DEFAULT_MATCH::Start(3);
  const RULES_GAME_FLOW* flow = Rules_GetGameFlow();
  int32_t f = 0;
  for (; f < 60 * 60 && !flow->jump_ball_resolved; ++f) DEFAULT_MATCH::Step();
  ASSERT_TRUE(flow->jump_ball_resolved);
  const TEAM_GAME_RECORD* winner = Rules_GetState()->offence;
  ASSERT_NE(winner, nullptr);
  const int32_t side = winner->side_index & 1;
  EXPECT_EQ(TeamAI_GetTeamStats(side)->possessions[0], 1);
  EXPECT_EQ(TeamAI_GetTeamStats(side)->total, 1);
  EXPECT_EQ(TeamAI_GetTeamStats(side ^ 1)->total, 0);

  for (; f < 60 * 60 * 8 && Rules_GetState()->period <= 3 && g_quarter_starts.size() < 3; ++f) DEFAULT_MATCH::Step();
  ASSERT_EQ(g_quarter_starts.size(), 3u);
  EXPECT_EQ(g_quarter_starts[0], 1);
  EXPECT_EQ(g_quarter_starts[1], 2);
  EXPECT_EQ(g_quarter_starts[2], 3);
}

// Every used player state with room to recover gains the break's share
// (four tenths of what he lacks and a fixed 0.03) when the first period ends.
TEST_F(RULES_TEAMAI_WIRING, PlayersRecoverEnergyWhenAPeriodEnds) {
  for (const uint32_t seed : {2u, 5u}) {
    SCOPED_TRACE(seed);
    DEFAULT_MATCH match(1);
    DEFAULT_MATCH::Start(seed);
    std::vector<float> before(PLAYER_GAME_STATES, 0.0f);
    PLAYER_GAME_STATE* states = Player_GetGameStates();
    ASSERT_NE(states, nullptr);
    bool ended = false;
    for (int32_t f = 0; f < 60 * 60 * 4 && !ended; ++f) {
      for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) before[i] = states[i].energy;
      DEFAULT_MATCH::Step();
      ended = Rules_GetState()->period == 2;
    }
    ASSERT_TRUE(ended);
    int32_t tired = 0;
    for (int32_t i = 0; i < PLAYER_GAME_STATES && states[i].player; ++i) {
      if (before[i] >= 1.0f) continue;
      ++tired;
      const float due = std::min(1.0f, before[i] + (1.0f - before[i]) * 0.4f + 0.03f);
      EXPECT_GE(states[i].energy, due - 1e-4f) << "state " << i << " had " << before[i];
    }
    EXPECT_GT(tired, 0);
  }
}

}  // namespace rules_teamai_wiring_test
