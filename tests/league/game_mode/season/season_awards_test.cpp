#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/season/player_efficiency.h"
#include "league/game_mode/season/season_awards.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "tests/league/roster_fixture.h"

namespace season_awards_test {

// Stat values, scores and recorded calls of the world above the league.
struct FAKE {
  std::map<std::pair<const void*, int32_t>, float> values;  // (record, stat id), any scope
  std::map<const PLAYERDATA*, float> performance;
  std::map<const PLAYERDATA*, int32_t> period;
  std::vector<std::pair<int32_t, const void*>> book;  // record-book award id, holder
  int32_t weekly_records = 0;
};
FAKE fake;

float Value(const void* record, int32_t stat) {
  auto it = fake.values.find({record, stat});
  return it == fake.values.end() ? 0.0f : it->second;
}

GAMEMODE_AWARD_SERVICES Services() {
  GAMEMODE_AWARD_SERVICES s = {};
  s.get_player_value = [](const PLAYERDATA* p, int32_t stat, int32_t, int32_t) { return Value(p, stat); };
  s.get_team_value = [](const TEAMDATA* t, int32_t stat, int32_t, int32_t) { return Value(t, stat); };
  s.get_overtime_minutes = [] { return 5; };
  s.get_performance_score = [](const PLAYERDATA* p, int32_t last, float, int32_t) {
    auto it = fake.performance.find(p);
    return last || it == fake.performance.end() ? 0.0f : it->second;
  };
  s.get_period_performance_score = [](const PLAYERDATA* p, const TEAMDATA*, uint32_t, uint32_t) {
    auto it = fake.period.find(p);
    return it == fake.period.end() ? 0 : it->second;
  };
  s.record_weekly_award = [](const PLAYERDATA*, int32_t, uint32_t) { ++fake.weekly_records; };
  s.record_award = [](int32_t id, int32_t, const TEAMDATA*, const TEAMDATA*, float, float, const void* holder) {
    fake.book.push_back({id, holder});
  };
  return s;
}

constexpr RECORD_FIELD kYears = {116, 14, 5, 0};

class SeasonAwards : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_SetLeagueMode(0);
    GameMode_ClearLeagueState();
    RosterData_RebuildPlayerStatFreeList();
    RosterData_RebuildTeamStatFreeList();
    GameMode_SetQuarterMinutes(12);
    fake = FAKE{};
    const GAMEMODE_AWARD_SERVICES s = Services();
    GameMode_SetAwardServices(&s);
    // Nobody is a rookie unless a test says so.
    for (int32_t i = 0; i < RosterData_GetPlayerCount(); ++i) RosterRecord_StoreField(RosterData_GetPlayer(i), kYears, 3);
  }
  void TearDown() override {
    GameMode_FreePlayerList();
    GameMode_SetAwardServices(nullptr);
  }
  static TEAMDATA* Team(int32_t slot) { return GameMode_GetTeamBySlot(slot); }
  static PLAYERDATA* At(int32_t slot, int32_t i) { return Team(slot)->players[i].get(); }
  static void Set(const void* record, std::initializer_list<std::pair<int32_t, float>> stats) {
    for (auto [id, v] : stats) fake.values[{record, id}] = v;
  }
  // League totals that give every step of the rating a value.
  static void TeamTotals(int32_t slot) {
    Set(Team(slot), {{3, 40}, {1, 20}, {18, 20}, {4, 80}, {2, 25}, {13, 10}, {108, 40}, {19, 15}, {17, 20},
                     {55, 110}, {114, 100}, {116, 100}});
  }
  static const GAMEMODE_PLAYER_LIST_ENTRY* Entry(const PLAYERDATA* p) {
    for (int32_t i = 0; i < GameMode_GetPlayerListCount(); ++i)
      if (GameMode_GetPlayerListEntries()[i].player.get() == p) return &GameMode_GetPlayerListEntries()[i];
    return nullptr;
  }
};

// Two teams with equal team totals; league: FG 80, FT 40, AST 40, FGA 160,
// FTA 50, ORB 20, PF 40, TOV 30, PTS 220, TRB 80, so factor 0.6041667,
// DRB% 0.75, VOP 1.1458333, team assist ratio 0.5. Unadjusted: A
// 0.5715787 over 36 minutes, B 0.1128814 over 20 + 2.5 x 12/5 = 26;
// normalised to a minutes-weighted average of 15: A 22.60862, B 4.46499.
TEST_F(SeasonAwards, EfficiencyMatchesTheHandComputationAndZeroMinutesGiveZero) {
  TeamTotals(0);
  TeamTotals(1);
  PLAYERDATA* a = At(0, 0);
  PLAYERDATA* b = At(1, 0);
  PLAYERDATA* idle = At(1, 1);
  RosterRecord_StoreField(a, PLAYERDATA_POSITION, 0);
  RosterRecord_StoreField(b, PLAYERDATA_POSITION, 4);
  Set(a, {{7, 2}, {18, 6}, {3, 10}, {1, 5}, {19, 3}, {4, 20}, {2, 6}, {14, 6}, {13, 2}, {15, 2}, {16, 1}, {17, 3},
          {72, 36}, {174, 36}});
  Set(b, {{18, 1}, {3, 4}, {1, 2}, {19, 2}, {4, 10}, {2, 4}, {14, 3}, {13, 1}, {16, 2}, {17, 4}, {72, 20}, {73, 2.5f},
          {174, 26}});
  // Big numbers but no minutes: no rating and no weight in the average.
  Set(idle, {{3, 50}, {1, 30}, {18, 20}, {174, 10}});

  GameMode_BuildPlayerList(0, 0);
  ASSERT_GT(GameMode_GetPlayerListCount(), 30);
  ASSERT_TRUE(Entry(a) && Entry(b) && Entry(idle));
  EXPECT_NEAR(Entry(a)->rating, 22.60862f, 1e-3);
  EXPECT_NEAR(Entry(b)->rating, 4.46499f, 1e-3);
  EXPECT_NEAR(Entry(a)->wins_added, 36 * (22.60862f - 11.0f) / 67 / 30, 1e-4);
  EXPECT_NEAR(Entry(b)->wins_added, 26 * (4.46499f - 10.6f) / 67 / 30, 1e-4);
  EXPECT_EQ(Entry(idle)->rating, 0.0f);
  EXPECT_EQ(Entry(a)->qualified, 1u);
  EXPECT_NEAR(GameMode_GetLeaguePlayerValue(a), 22.60862f, 1e-3);
}

TEST_F(SeasonAwards, ALeagueWithoutStatisticsRatesEveryoneZero) {
  GameMode_BuildPlayerList(0, 1);
  ASSERT_GT(GameMode_GetPlayerListCount(), 0);
  for (int32_t i = 0; i < GameMode_GetPlayerListCount(); ++i) {
    EXPECT_EQ(GameMode_GetPlayerListValue(i), 0.0f) << i;
    EXPECT_EQ(GameMode_GetPlayerListEntries()[i].wins_added, 0.0f) << i;
  }
}

TEST_F(SeasonAwards, PlayerListSearchFindsEveryPlayerAndNoStranger) {
  TeamTotals(0);
  Set(At(0, 2), {{3, 8}, {72, 30}});
  Set(At(0, 3), {{3, 4}, {72, 30}});
  GameMode_BuildPlayerList(1, 0);
  const int32_t n = GameMode_GetPlayerListCount();
  for (int32_t i = 1; i < n; ++i)
    ASSERT_GT(GameMode_GetPlayerListEntries()[i - 1].player.offset, GameMode_GetPlayerListEntries()[i].player.offset);
  EXPECT_GT(GameMode_GetLeaguePlayerValue(At(0, 2)), GameMode_GetLeaguePlayerValue(At(0, 3)));
  EXPECT_EQ(GameMode_GetLeaguePlayerValue(At(0, 2)), Entry(At(0, 2))->rating);
  EXPECT_EQ(GameMode_GetLeaguePlayerValue(nullptr), 0.0f);
  GameMode_FreePlayerList();
  // Without a list one is built for the question and freed again.
  EXPECT_GT(GameMode_GetLeaguePlayerValue(At(0, 2)), 0.0f);
  EXPECT_EQ(GameMode_GetPlayerListCount(), 0);
}

TEST_F(SeasonAwards, VoteSharesStayWithinTheirBounds) {
  struct CASE {
    float scores[5];
    float first;
    float step;  // second share / first
  };
  const CASE cases[] = {
      {{100, 90, 80, 70, 60}, 0.8333333f, 0.8166667f},  // the last two are cut to the 2.5 total
      {{100, 99, 1, 0.5f, 0}, 0.75f, 0.95f},            // the first share's floor, the step's ceiling
      {{100, 10, 5, 2, 0}, 1.0f, 0.3833333f},           // a runaway winner
      {{50, 50, 50, 50, 50}, 1.0f, 0.95f},              // equal values divide by nothing
  };
  for (const CASE& c : cases) {
    float before[5];
    for (int32_t i = 0; i < 5; ++i) {
      PLAYERDATA* p = At(i, 0);
      fake.performance[p] = c.scores[i];
      GameMode_SetAwardCandidate(i, p, Team(i));
      before[i] = p->value120;
    }
    GameMode_DistributeVoteShares();
    float sum = 0.0f;
    for (int32_t i = 0; i < 5; ++i) {
      const float share = At(i, 0)->value120 - before[i];
      EXPECT_GE(share, 0.0f);
      sum += share;
    }
    const float first = At(0, 0)->value120 - before[0];
    EXPECT_NEAR(first, c.first, 1e-5) << c.scores[1];
    EXPECT_NEAR(At(1, 0)->value120 - before[1], first * c.step, 1e-4) << c.scores[1];
    EXPECT_LE(sum, 2.5f + 1e-5f);
  }
  // A missing candidate gives nobody anything.
  GameMode_SetAwardCandidate(4, nullptr, nullptr);
  const float before = At(0, 0)->value120;
  GameMode_DistributeVoteShares();
  EXPECT_EQ(At(0, 0)->value120, before);
}

TEST_F(SeasonAwards, RecentWeeklyWinnersCompeteWithReducedScores) {
  PLAYERDATA* champion = At(0, 0);
  PLAYERDATA* rival = At(0, 1);
  const int32_t conference = RosterRecord_GetTeamConference(Team(0));
  ASSERT_TRUE(conference == 0 || conference == 1);
  const uint32_t date = RosterData_MakeDate(2011, 11, 20, 12, 0);
  // 100 x 0.8 x 0.85 = 68 against the rival's score.
  const std::pair<int32_t, PLAYERDATA*> cases[] = {{67, champion}, {69, rival}};
  for (auto [rival_score, winner] : cases) {
    GameMode_ClearLeagueState();
    for (int32_t week : {2, 3})
      GameMode_GetWeeklyAward(0, week, conference)->player = static_cast<uint16_t>(RosterData_GetPlayerIndex(champion));
    fake.period = {{champion, 100}, {rival, rival_score}};
    const int32_t weeks = GameMode_GetWeeksWon(winner);
    GameMode_NamePlayersOfWeek(date, 4);
    EXPECT_EQ(GameMode_GetWeeklyAward(0, 4, conference)->player, RosterData_GetPlayerIndex(winner)) << rival_score;
    EXPECT_EQ(GameMode_GetWeeksWon(winner), weeks + 1);
    // Nobody above 0 in the other conference: that entry stays empty.
    EXPECT_EQ(GameMode_GetWeeklyAward(0, 4, 1 - conference)->player, 0xffff);
  }
}

TEST_F(SeasonAwards, AllWeeksFilledNamesNobody) {
  for (int32_t week = 0; week < 26; ++week)
    for (int32_t c = 0; c < 2; ++c) GameMode_GetWeeklyAward(0, week, c)->player = 7;
  fake.period = {{At(0, 0), 100}};
  const int32_t weeks = GameMode_GetWeeksWon(At(0, 0));
  GameMode_NamePlayersOfWeek(RosterData_MakeDate(2012, 2, 1, 12, 0), -1);
  EXPECT_EQ(GameMode_GetWeeksWon(At(0, 0)), weeks);
  EXPECT_EQ(fake.weekly_records, 0);
  // With one week free, that week is taken.
  GameMode_GetWeeklyAward(0, 25, 0)->player = 0xffff;
  GameMode_GetWeeklyAward(0, 25, 1)->player = 0xffff;
  GameMode_NamePlayersOfWeek(RosterData_MakeDate(2012, 2, 1, 12, 0), -1);
  EXPECT_EQ(GameMode_GetWeeksWon(At(0, 0)), weeks + 1);
  EXPECT_EQ(fake.weekly_records, 1);
}

TEST_F(SeasonAwards, MonthlyWinnersAreStoredEvenWithoutScores) {
  GameMode_NamePlayersOfMonth(RosterData_MakeDate(2011, 11, 1, 12, 0), 1, 0);
  int32_t named = 0;
  for (int32_t c = 0; c < 2; ++c) named += GameMode_GetMonthlyAward(0, 1, c)->player != 0xffff;
  EXPECT_EQ(named, 2);
  GameMode_NamePlayersOfMonth(RosterData_MakeDate(2011, 11, 1, 12, 0), 6, 0);  // no such month
  for (int32_t c = 0; c < 2; ++c) EXPECT_EQ(GameMode_GetMonthlyAward(0, 0, c)->player, 0xffff);
}

TEST_F(SeasonAwards, RankingKeepsTheFirstOfEqualScoresAndTeamWinsComeFirst) {
  PLAYERDATA* early = At(0, 1);
  PLAYERDATA* late = At(1, 0);
  fake.performance = {{early, 40}, {late, 40}};
  PLAYERDATA* players[2] = {};
  GameMode_RankAwardCandidates(7, 0, 0, 2, 0, 0, players, nullptr, nullptr);
  EXPECT_EQ(players[0], early);
  EXPECT_EQ(players[1], late);

  // A 60-win team's player outranks a far better one of a 59-win team.
  RosterData_SetTeamCurrentStat(Team(0), 0, 59);
  RosterData_SetTeamCurrentStat(Team(1), 0, 60);
  ASSERT_EQ(RosterData_GetTeamCurrentStat(Team(1), 0), 60);
  fake.performance = {{early, 99}, {late, 1}};
  GameMode_RankAwardCandidates(7, 0, 0, 2, 0, 1, players, nullptr, nullptr);
  EXPECT_EQ(players[0], late);
  GameMode_RankAwardCandidates(7, 0, 0, 2, 0, 0, players, nullptr, nullptr);
  EXPECT_EQ(players[0], early);
  // The excluded player is passed over.
  GameMode_RankAwardCandidates(7, 0, 0, 1, 0, 0, players, nullptr, early);
  EXPECT_EQ(players[0], late);
}

TEST_F(SeasonAwards, ARookieWithFewGamesCanBeRookieOfTheYearButNotMostImproved) {
  PLAYERDATA* rookie = At(2, 0);
  RosterRecord_StoreField(rookie, kYears, 1);
  RosterData_SetPlayerSeasonStat(rookie, Team(2), 0, 5);
  fake.performance = {{rookie, 30}};
  GameMode_SetLeagueDate(RosterData_MakeDate(2012, 3, 20, 12, 0));
  GameMode_RecordSeasonAwards();
  EXPECT_EQ(RosterData_GetPlayerSeasonStat(rookie, 20), 1);
  EXPECT_EQ(RosterData_GetPlayerSeasonStat(rookie, 23), 0);
  EXPECT_NE(std::find(fake.book.begin(), fake.book.end(), std::make_pair(8, static_cast<const void*>(rookie))),
            fake.book.end());
  // He also leads the first all-rookie team.
  EXPECT_EQ(RosterData_GetPlayerSeasonStat(rookie, 29), 1);
}

TEST_F(SeasonAwards, FirstAllLeagueTeamHasTwoGuardsTwoForwardsAndACentre) {
  int32_t score = 100;
  for (int32_t slot = 0; slot < 6; ++slot)
    for (int32_t i = 0; i < 5; ++i) {
      RosterRecord_StoreField(At(slot, i), PLAYERDATA_POSITION, i);
      fake.performance[At(slot, i)] = static_cast<float>(score--);
    }
  for (int32_t tier = 0; tier < 3; ++tier) {
    GameMode_SelectAllLeagueTeam(tier, 7);
    const int32_t expected_groups[5] = {1, 1, 2, 2, 3};
    for (int32_t i = 0; i < 5; ++i) {
      ASSERT_NE(GameMode_GetAwardPlayer(i), nullptr) << tier << " " << i;
      const int32_t position = RosterRecord_ReadField(GameMode_GetAwardPlayer(i), PLAYERDATA_POSITION);
      EXPECT_EQ(position < 2 ? 1 : position < 4 ? 2 : 3, expected_groups[i]) << tier << " " << i;
      // Tier t holds the players of slot t at every place.
      EXPECT_EQ(GameMode_GetAwardTeam(i), Team(tier)) << tier << " " << i;
    }
  }
}

TEST_F(SeasonAwards, CoachTotalsWeighWinsImprovementAndSurprise) {
  GameMode_SetSeasonLengthSetting(3);  // 82 games
  ASSERT_EQ(GameMode_GetSeasonLengthSetting(), 3);
  static float strength;
  static int32_t last_wins;
  GAMEMODE_AWARD_SERVICES s = Services();
  s.get_team_strength = [](const TEAMDATA*) { return strength; };
  s.get_last_season_wins = [](const TEAMDATA*) { return last_wins; };
  GameMode_SetAwardServices(&s);
  struct CASE {
    int32_t wins, last;
    float strength;
    int32_t total;
  };
  // 50 wins: win score 62.5 -> 63; 10 more than last season: improvement 71.
  const CASE cases[] = {
      {50, 40, 0.5f, 5 * 63 + 3 * 71 + 2 * 100},  // expected 10 wins
      {50, 40, 0.9f, 5 * 63 + 3 * 71 + 2 * 23},   // expected 58 wins
      {50, 40, 1.0f, 5 * 63 + 3 * 71 + 2 * 0},    // expected 70 wins
      {20, 40, 0.5f, 5 * 0 + 3 * 0 + 2 * 83},     // below every floor but the surprise
  };
  for (const CASE& c : cases) {
    strength = c.strength;
    last_wins = c.last;
    ASSERT_EQ(RosterData_SetTeamCurrentStat(Team(3), 0, c.wins), 1);
    EXPECT_EQ(GameMode_GetCoachScore(Team(3)), c.total) << c.wins << " " << c.strength;
  }
  // The best total names the team and its head coach; the first of equals stays.
  strength = 0.5f;
  last_wins = 40;
  RosterData_SetTeamCurrentStat(Team(3), 0, 60);
  RosterData_SetTeamCurrentStat(Team(7), 0, 60);
  COACHDATA* staff = nullptr;
  TEAMDATA* team = nullptr;
  GameMode_RankCoaches(&staff, &team);
  EXPECT_EQ(team, Team(3));
  EXPECT_EQ(staff, RosterData_GetTeamStaff(Team(3), 0, 0));
}

TEST_F(SeasonAwards, ChampionCountsItsTitleInFranchiseModesOnly) {
  TEAMDATA* champion = Team(4);
  const uint8_t titles = champion->bytes126[1];
  GameMode_RecordChampion(champion, Team(5), 4, 2);
  EXPECT_EQ(champion->bytes126[1], titles);
  GameMode_SetLeagueMode(1);
  GameMode_RecordChampion(champion, Team(5), 4, 2);
  EXPECT_EQ(champion->bytes126[1], titles + 1);
  GameMode_RecordChampion(nullptr, Team(5), 4, 2);
  GameMode_SetLeagueMode(0);
}

}  // namespace season_awards_test
