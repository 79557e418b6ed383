#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/schedule.h"
#include "stats/availability/stat_availability.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_by_scope.h"
#include "stats/value/stat_league.h"
#include "tests/league/roster_fixture.h"

namespace leader_tables_test {

constexpr int32_t kPoints = 33, kTurnovers = 32, kPointsAllowed = 34;  // categories

int32_t Value(int32_t entry) { return entry >> 12; }
int32_t Index(int32_t entry) { return (entry & 0xfff) - 1; }

class LeaderTables : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    saved_ = RosterData_GetScheduleServices();
    Stats_ResetLeaderTables();
  }
  void TearDown() override {
    RosterData_SetScheduleServices(&saved_);
    GameMode_SetHomeTeam(nullptr);
    GameMode_SetAwayTeam(nullptr);
    Stats_SetLeaderServices(nullptr);
    Stats_SetLeaderTablesHold(0);
    Stats_ResetLeaderTables();
    Stats_SetRankingDriverState(0, 0);
  }
  static PLAYERDATA* P(int32_t i) { return RosterData_GetPlayer(i); }
  static TEAMDATA* T(int32_t i) { return RosterData_GetTeam(i); }
  static void Points(PLAYERDATA* player, int32_t points) {
    RosterData_SetPlayerSeasonStat(player, player->team.get(), STAT_SEASON_FIELD_TABLE[55].player, points);
  }
  // The running match between teams 0 and 1 (the in-match copies are the rows).
  void PlayTeamsZeroAndOne() {
    SCHEDULE_SERVICES s = saved_;
    s.get_home_game_team = [] { return RosterData_GetTeam(0); };
    s.get_away_game_team = [] { return RosterData_GetTeam(1); };
    RosterData_SetScheduleServices(&s);
    GameMode_SetHomeTeam(T(0));
    GameMode_SetAwayTeam(T(1));
  }
  SCHEDULE_SERVICES saved_ = {};
};

TEST_F(LeaderTables, InsertionKeepsTheListBestFirstAndNewAfterOld) {
  int32_t list[3] = {};
  for (auto [i, v] : {std::pair{0, 9}, {1, 7}, {2, 5}}) Stats_InsertRankedPlayer(list, 3, P(i), float(v), kPoints);
  Stats_InsertRankedPlayer(list, 3, P(3), 7.0f, kPoints);
  EXPECT_EQ((std::vector<int32_t>{Value(list[0]), Value(list[1]), Value(list[2])}), (std::vector<int32_t>{9, 7, 7}));
  EXPECT_EQ((std::vector<int32_t>{Index(list[0]), Index(list[1]), Index(list[2])}), (std::vector<int32_t>{0, 1, 3}));
  const std::vector<int32_t> kept(list, list + 3);
  Stats_InsertRankedPlayer(list, 3, P(4), 4.0f, kPoints);     // beats nothing in a full list
  Stats_InsertRankedPlayer(list, 3, P(1), 100.0f, kPoints);   // listed already, even with a better value
  Stats_InsertRankedPlayer(list, 3, P(5), 100.0f, 40);        // no such category
  Stats_InsertRankedPlayer(list, 3, P(5), 100.0f, -1);
  Stats_InsertRankedPlayer(list, 3, nullptr, 100.0f, kPoints);
  EXPECT_EQ(std::vector<int32_t>(list, list + 3), kept);

  // Lower is better: ascending; a team's 0 counts there but not where higher is better.
  int32_t low[3] = {};
  for (auto [i, v] : {std::pair{0, 5}, {1, 3}, {2, 4}}) Stats_InsertRankedPlayer(low, 3, P(i), float(v), kTurnovers);
  EXPECT_EQ((std::vector<int32_t>{Value(low[0]), Value(low[1]), Value(low[2])}), (std::vector<int32_t>{3, 4, 5}));
  int32_t teams[2] = {};
  Stats_InsertRankedTeam(teams, 2, T(0), 0.0f, kPoints);
  EXPECT_EQ(teams[0], 0);
  Stats_InsertRankedTeam(teams, 2, T(0), 0.0f, kPointsAllowed);
  EXPECT_EQ(Index(teams[0]), 0);
  int32_t zero[1] = {};
  Stats_InsertRankedPlayer(zero, 1, P(0), 0.0f, kPoints);
  EXPECT_EQ(Index(zero[0]), 0);

  // A packed value beyond the signed 20-bit field keeps its nearest bound.
  int32_t wide[2] = {};
  Stats_InsertRankedPlayer(wide, 2, P(0), 1e9f, kPoints);
  Stats_InsertRankedPlayer(wide, 2, P(1), -1e9f, kPoints);
  EXPECT_EQ(Value(wide[0]), (1 << 19) - 1);
  EXPECT_EQ(Value(wide[1]), -(1 << 19));
}

TEST_F(LeaderTables, PlacesWithTiesAndTheTeamsOwnLists) {
  int32_t list[5] = {};
  for (auto [i, v] : {std::pair{0, 10}, {1, 8}, {2, 8}, {3, 5}}) Stats_InsertRankedPlayer(list, 5, P(i), float(v), kPoints);
  EXPECT_EQ((std::vector<int32_t>{Stats_GetEntryRank(list, 5, P(0)), Stats_GetEntryRank(list, 5, P(1)),
                                  Stats_GetEntryRank(list, 5, P(2)), Stats_GetEntryRank(list, 5, P(3))}),
            (std::vector<int32_t>{1, 2, 2, 4}));
  EXPECT_EQ(Stats_GetEntryRank(list, 5, P(4)), 0);
  EXPECT_EQ(Stats_GetEntryRank(list, 2, P(2)), 0);  // beyond the count asked

  TEAMDATA* team = T(0);
  ASSERT_GE(team->player_count, 3);
  Points(team->players[0].get(), 10);
  Points(team->players[1].get(), 30);
  Points(team->players[2].get(), 20);
  EXPECT_EQ(Stats_GetTeamLeader(0, team, kPoints, 20)->unique_id, team->players[1].get()->unique_id);
  EXPECT_EQ(Stats_GetTeamLeader(20, team, kPoints, 20), nullptr);
  EXPECT_EQ(Stats_GetTeamLeader(-1, team, kPoints, 20), nullptr);
  EXPECT_EQ(Stats_GetPlayerTeamRank(team->players[2].get(), team, kPoints, 20), 2);
}

TEST_F(LeaderTables, ScriptQueriesAnswerZeroOutsideTheirRanges) {
  PlayTeamsZeroAndOne();
  const TEAMDATA* home = T(0);
  for (const StatQuery& q : {StatQuery{home, nullptr, 5, kPoints, 0}, StatQuery{home, nullptr, -1, kPoints, 0},
                             StatQuery{home, nullptr, 0, 40, 0}, StatQuery{home, nullptr, 0, -1, 0},
                             StatQuery{home, nullptr, 1, kPoints, 10}, StatQuery{home, nullptr, 2, kPoints, -1},
                             StatQuery{nullptr, nullptr, 0, kPoints, 0}})
    EXPECT_EQ(Stats_EvaluateStatQuery(&q), 0) << q.kind << " " << q.category << " " << q.scope_choice;
  EXPECT_EQ(Stats_EvaluateStatQuery(nullptr), 0);
  // Kind 0: a team level with its opponent leads (1); a team not playing has no answer.
  StatQuery level = {home, nullptr, 0, kPoints, 0};
  EXPECT_EQ(Stats_EvaluateStatQuery(&level), 1);
  StatQuery absent = {T(5), nullptr, 0, kPoints, 0};
  EXPECT_EQ(Stats_EvaluateStatQuery(&absent), 0);
  StatQuery no_player = {home, nullptr, 1, kPoints, 1};
  EXPECT_EQ(Stats_EvaluateStatQuery(&no_player), 0);
  // A player's place in his team over this season's stored values.
  Points(home->players[0].get(), 12);
  Points(home->players[1].get(), 18);
  StatQuery own = {nullptr, home->players[0].get(), 1, kPoints, 1};
  EXPECT_EQ(Stats_EvaluateStatQuery(&own), 2);
  // Without league teams on both sides nothing is answered.
  SCHEDULE_SERVICES s = RosterData_GetScheduleServices();
  s.get_away_game_team = nullptr;
  RosterData_SetScheduleServices(&s);
  EXPECT_EQ(Stats_EvaluateStatQuery(&level), 0);
}

TEST_F(LeaderTables, ResetsClearOncePerFrameAndWaitForTheHold) {
  STAT_RANKING_TABLE* t = Stats_GetRankingTable(kPoints);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Stats_GetRankingTable(40), nullptr);
  EXPECT_EQ(Stats_GetRankingDriver().state, 1);
  Stats_EnsureLeaderTables();  // the start-up cleared them in this frame already
  t->groups[0].players[0][0] = 77;
  Stats_EnsureLeaderTables();
  EXPECT_EQ(t->groups[0].players[0][0], 77);

  // A new frame; under the hold the driver does nothing and a reset waits.
  Stats_SetLeaderTablesHold(1);
  EXPECT_EQ(Stats_IsLeaderWorkBudgetSpent(), 1);
  Stats_UpdateRankingTables();
  EXPECT_EQ(t->state, 0);
  Stats_EnsureLeaderTables();
  EXPECT_EQ(Stats_GetRankingDriver().reset_requested, 1);
  EXPECT_EQ(t->groups[0].players[0][0], 77);
  Stats_SetLeaderTablesHold(0);
  EXPECT_EQ(Stats_GetRankingDriver().reset_requested, 0);
  EXPECT_EQ(t->groups[0].players[0][0], 0);
  EXPECT_EQ(Stats_GetRankingDriver().state, 1);
}

TEST_F(LeaderTables, TheBudgetTest) {
  static int32_t capture, blocked;
  capture = 0;
  blocked = 1;
  const STATS_LEADER_SERVICES s = {[] { return capture; }, nullptr, [] { return blocked; }, nullptr, nullptr};
  Stats_SetLeaderServices(&s);
  Stats_SetRankingWork(499);
  EXPECT_EQ(Stats_IsLeaderWorkBudgetSpent(), 0);
  Stats_SetRankingWork(500);
  EXPECT_EQ(Stats_IsLeaderWorkBudgetSpent(), 1);
  Stats_SetRankingWork(0);
  capture = 1;
  EXPECT_EQ(Stats_IsLeaderWorkBudgetSpent(), 1);
}

// ------------------------------------------------------------ the ranking pass

class RankingPass : public LeaderTables {
 protected:
  void SetUp() override {
    LeaderTables::SetUp();
    // Team 3 has played the most; a player of each of teams 0..2 scored.
    RosterData_SetTeamSeasonStat(T(3), 0, 10, 0, 0);
    RosterData_SetTeamSeasonStat(T(3), 1, 5, 0, 0);
    for (int32_t i = 0; i < 3; ++i) {
      Points(T(i)->players[0].get(), 100 + 10 * i);
      RosterData_SetTeamSeasonStat(T(i), STAT_SEASON_FIELD_TABLE[55].team, 1000 + i, 0, 0);
    }
  }
  // Steps with a work count that never reaches the blocked budget; the
  // units the step did.
  static int32_t Unbudgeted(int32_t a, int32_t last_slot) {
    static const STATS_LEADER_SERVICES blocked = {nullptr, nullptr, [] { return 1; }, nullptr, nullptr};
    Stats_SetLeaderServices(&blocked);
    constexpr int32_t kStart = -1000000000;
    Stats_SetRankingWork(kStart);
    Stats_StepRankingTable(Stats_GetRankingTable(a), a, last_slot);
    const int32_t done = Stats_GetRankingDriver().work - kStart;
    Stats_SetRankingWork(0);
    return done;
  }
};

TEST_F(RankingPass, OneTableOfTheCheapChoices) {
  const PLAYERDATA* top = T(2)->players[0].get();
  Stats_FinishRankingTable(kPoints);
  const STAT_RANKING_TABLE& t = *Stats_GetRankingTable(kPoints);
  EXPECT_EQ(t.state, 2);
  for (const STAT_RANKING_GROUP& g : t.groups) EXPECT_EQ(g.state, 2);
  EXPECT_EQ(Stats_GetPlayerAtRank(1, 0, kPoints, 0), top);
  EXPECT_EQ(Stats_GetPlayerAtRank(2, 0, kPoints, 0), T(1)->players[0].get());
  EXPECT_EQ(Stats_GetPlayerAtRank(4, 0, kPoints, 0), nullptr);  // nobody else scored
  EXPECT_EQ(Stats_GetPlayerAtRank(21, 0, kPoints, 0), nullptr);
  EXPECT_EQ(Stats_HasPlayerLeaders(0, kPoints, 0), 1);
  // Finishing fills choices 0..2 only; the career goes to the league list only.
  for (int32_t choice = 3; choice < 9; ++choice) EXPECT_EQ(t.groups[0].players[choice][0], 0) << choice;
  EXPECT_NE(t.groups[0].players[2][0], 0);
  for (int32_t k = 1; k < 9; ++k) EXPECT_EQ(t.groups[k].players[2][0], 0) << k;
  int32_t division = -1;
  ASSERT_EQ(Stats_GetTeamGroup(&division, T(2), 2), 1);
  EXPECT_EQ(Stats_GetPlayerRankInGroup(kPoints, division, 0, top), 1);
  // Teams: the league list of this season; no team list of the career.
  EXPECT_EQ(Stats_GetTeamAtRank(1, 0, kPoints, 0), T(2));
  EXPECT_EQ(Stats_GetTeamAtRank(1, 0, kPoints, 2), nullptr);
  EXPECT_EQ(Stats_GetTeamRankInGroup(kPoints, 0, 2, T(2)), 0);
  EXPECT_EQ(Stats_IsTeamRankShared(T(2), 0, kPoints, 0), 0);
  // A league rank needs the subject's group in the mode.
  EXPECT_EQ(Stats_GetTeamLeagueRank(T(1), 0, kPoints, 0), 2);
  // Bad indices answer 0 or null.
  EXPECT_EQ(Stats_GetPlayerRankInGroup(kPoints, 9, 0, top), 0);
  EXPECT_EQ(Stats_GetPlayerRankInGroup(kPoints, 0, 9, top), 0);
  EXPECT_EQ(Stats_GetPlayerAtRank(1, -1, kPoints, 0), nullptr);
  EXPECT_EQ(Stats_GetTeamAtRank(1, 0, 40, 0), nullptr);
  Stats_FinishRankingTable(40);
  Stats_FinishRankingTable(-1);
}

TEST_F(RankingPass, WhoTakesPartAndWhoDoesNot) {
  // A team of division 6 outside group 4 ranks neither itself nor its players.
  RECORD_FIELD division = TEAMDATA_DIVISION, group = TEAMDATA_GROUP;
  TEAMDATA* outside = T(2);
  const int32_t kept = RosterRecord_ReadField(outside, division), kept_group = RosterRecord_ReadField(outside, group);
  RosterRecord_StoreField(outside, division, 6);
  RosterRecord_StoreField(outside, group, 1);
  // An unattached player who scored ranks against the team with the most games, in the league list only.
  ASSERT_GT(RosterData_GetPlayerListCount(), 0);
  PLAYERDATA* free_agent = RosterData_GetPlayerListEntry(0);
  RosterData_SetPlayerSeasonStat(free_agent, nullptr, STAT_SEASON_FIELD_TABLE[55].player, 500);
  ASSERT_EQ(Stats_FindTeamWithMostGames(), T(3));
  Stats_FinishRankingTable(kPoints);
  const STAT_RANKING_TABLE& t = *Stats_GetRankingTable(kPoints);
  EXPECT_EQ(Stats_GetPlayerAtRank(1, 0, kPoints, 0), free_agent);
  EXPECT_EQ(Stats_GetPlayerAtRank(2, 0, kPoints, 0), T(1)->players[0].get());
  EXPECT_EQ(Stats_GetTeamRankInGroup(kPoints, 0, 0, outside), 0);
  EXPECT_EQ(Stats_GetTeamAtRank(2, 0, kPoints, 0), T(0));
  EXPECT_EQ(t.groups[0].teams[0][2], 0);
  for (int32_t k = 1; k < 9; ++k) EXPECT_EQ(Stats_GetPlayerRankInGroup(kPoints, k, 0, free_agent), 0) << k;
  // A lower-is-better stat ranks teams with 0, never players with 0.
  Stats_FinishRankingTable(kPointsAllowed);
  EXPECT_NE(Stats_GetTeamAtRank(1, 0, kPointsAllowed, 0), nullptr);
  EXPECT_EQ(Stats_GetPlayerAtRank(1, 0, kPointsAllowed, 0), nullptr);
  int32_t league = 0, listed = 0;
  for (int32_t slot = 0; slot < 30; ++slot) league += T(slot) && Stats_IsLeagueTeam(T(slot)) ? 1 : 0;
  for (int32_t e : Stats_GetRankingTable(kPointsAllowed)->groups[0].teams[0]) listed += e != 0 ? 1 : 0;
  EXPECT_EQ(listed, league);  // every league team (not the one outside), 0 each
  // every league team but the one outside, 0 each
  RosterRecord_StoreField(outside, division, kept);
  RosterRecord_StoreField(outside, group, kept_group);
}

TEST_F(RankingPass, UnattachedPlayersSkipTheCostlyChoices) {
  // With a team that has played, the free agents' pass runs; its units are
  // those of the cheap choices only (a costly one is 100 to 800 a player).
  const int32_t agents = RosterData_GetPlayerListCount();
  ASSERT_GT(agents, 0);
  const int32_t with_pass = Unbudgeted(kPoints, 8);
  std::memset(Stats_GetRankingTable(kPoints), 0, sizeof(STAT_RANKING_TABLE));
  RosterData_SetTeamSeasonStat(T(3), 0, 0, 0, 0);
  RosterData_SetTeamSeasonStat(T(3), 1, 0, 0, 0);
  ASSERT_EQ(Stats_FindTeamWithMostGames(), nullptr);
  const int32_t without = Unbudgeted(kPoints, 8);
  EXPECT_GT(with_pass, without);
  EXPECT_LE(with_pass - without, agents * 10);
}

TEST_F(RankingPass, ReadinessByTableAndSlot) {
  STAT_RANKING_TABLE& t = *Stats_GetRankingTable(kPoints);
  const PLAYERDATA* top = T(2)->players[0].get();
  Stats_FinishRankingTable(kPoints);
  t.state = 1;
  for (STAT_RANKING_GROUP& g : t.groups) g.state = 0;
  EXPECT_EQ(Stats_GetPlayerRankInGroup(kPoints, 0, 0, top), 0);
  t.groups[0].state = 2;
  EXPECT_EQ(Stats_GetPlayerRankInGroup(kPoints, 0, 0, top), 1);
  EXPECT_EQ(Stats_GetTeamLeagueRank(T(2), 0, kPoints, 0), 0);  // the whole table first
  t.state = 2;
  EXPECT_EQ(Stats_GetTeamLeagueRank(T(2), 0, kPoints, 0), 1);
  // A complete table is left as it is.
  t.groups[0].players[0][0] = 0;
  Stats_StepRankingTable(&t, kPoints, 8);
  EXPECT_EQ(t.groups[0].players[0][0], 0);
}

TEST_F(RankingPass, ABudgetedStepResumesWithoutLosingASlot) {
  std::mt19937 random(7);
  for (int32_t a : {kPoints, kPointsAllowed, 3, 11}) {
    Unbudgeted(a, 8);
    STAT_RANKING_TABLE* t = Stats_GetRankingTable(a);
    ASSERT_EQ(t->state, 2) << a;
    std::vector<uint8_t> whole(sizeof t->groups);
    std::memcpy(whole.data(), t->groups, whole.size());
    for (int32_t round = 0; round < 3; ++round) {
      std::memset(t, 0, sizeof *t);
      int32_t steps = 0;
      while (t->state != 2 && steps++ < 100000) {
        Stats_SetRankingWork(500 - 1 - static_cast<int32_t>(random() % 40));
        Stats_StepRankingTable(t, a, 8);
      }
      EXPECT_GT(steps, 1) << a;
      EXPECT_EQ(std::memcmp(whole.data(), t->groups, whole.size()), 0) << "table " << a << " round " << round;
      EXPECT_EQ(t->player_cursor, 0);
      EXPECT_EQ(t->slot_cursor, 0);
      EXPECT_EQ(t->team_pass_done, 0);
    }
  }
}

TEST_F(RankingPass, TheDriverWorksTheTablesInOrderAndAnIdleOneNothing) {
  Stats_SetRankingDriverState(0, 0);
  Stats_UpdateRankingTables();
  EXPECT_EQ(Stats_GetRankingTable(0)->state, 0);
  Stats_SetRankingDriverState(1, 0);
  for (int32_t frame = 0; frame < 100000 && Stats_GetRankingDriver().state != 2; ++frame) Stats_UpdateRankingTables();
  EXPECT_EQ(Stats_GetRankingDriver().state, 2);
  EXPECT_EQ(Stats_GetRankingDriver().table, 0);
  for (int32_t a = 0; a < STATS_RANKING_TABLE_COUNT; ++a) EXPECT_EQ(Stats_GetRankingTable(a)->state, 2) << a;
  EXPECT_EQ(Stats_GetPlayerAtRank(1, 0, kPoints, 3), nullptr);  // the last 10 games need a schedule
  EXPECT_EQ(Stats_GetPlayerAtRank(1, 0, kPoints, 0), T(2)->players[0].get());
}

}  // namespace leader_tables_test
