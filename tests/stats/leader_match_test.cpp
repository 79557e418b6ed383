// The leader tables in a running match: the small league installed as the
// roster, its players' stored season points set, and each frame the
// gameplay step followed by the ranking driver, as the match update runs
// them. Also the share of a side's points in the running match.
#include <gtest/gtest.h>

#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_order.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/stat_subjects.h"
#include "stats/context/stat_context.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "stats/ranking/leader_tables.h"
#include "stats/value/stat_by_scope.h"
#include "stats/value/stat_value.h"
#include "tests/support/match_fixture.h"
#include "tools/roster/roster_writer.h"

namespace leader_match_test {

class LeaderMatch : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterData_Init();
    RosterData_ClearWriteLocks();
    ROSTER_WRITER_LEAGUE shape = RosterWriter_SmallLeague();
    shape.per_team = match_fixture::kSideRows;
    ROSTER_WRITER w(2 * ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
    ASSERT_EQ(RosterWriter_WriteLeague(&w, ROSTER_WRITER_DEFAULT_SEED, shape), 1);
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(w.Blob()).data(), 1), 1) << RosterData_GetLastError();
    // A frame target of a tenth of a second leaves the driver spare time
    // whatever a sanitised gameplay step costs.
    static const STATS_LEADER_SERVICES pacing = {nullptr, nullptr, nullptr, [] { return 1; }, [] { return 0.1f; }};
    Stats_SetLeaderServices(&pacing);
    saved_ = RosterData_GetScheduleServices();
  }
  SCHEDULE_SERVICES saved_ = {};
  void TearDown() override {
    RosterData_SetScheduleServices(&saved_);
    Stats_SetContextServices(nullptr);
    GameMode_SetHomeTeam(nullptr);
    GameMode_SetAwayTeam(nullptr);
    Stats_SetLeaderServices(nullptr);
    Stats_ResetLeaderTables();
    Stats_SetRankingDriverState(0, 0);
    MATCH_TEST::TearDown();
  }
};

TEST_F(LeaderMatch, TheFortyTablesFillWhileTheMatchRuns) {
  // Stored season points: the most go to the third player of the second team.
  PLAYERDATA* best = nullptr;
  int32_t points = 10;
  for (int32_t t = 0; t < 2 && t < RosterData_GetTeamCount(); ++t) {
    TEAMDATA* team = RosterData_GetTeam(t);
    for (int32_t i = 0; i < team->player_count && i < 5; ++i, points += 7) {
      PLAYERDATA* p = team->players[i].get();
      const int32_t v = t == 1 && i == 2 ? 900 : points;
      RosterData_SetPlayerSeasonStat(p, team, STAT_SEASON_FIELD_TABLE[55].player, v);
      if (v == 900) best = p;
    }
  }
  ASSERT_NE(best, nullptr);

  Stats_ResetLeaderTables();   // the module's start-up
  Stats_EnsureLeaderTables();  // entering the match screen
  Start();
  int32_t frames = 0;
  for (; frames < 600 && Stats_GetRankingDriver().state != 2; ++frames) {
    Player_StepGameFrame(1.0f / 60.0f);
    Stats_UpdateRankingTables();
  }
  EXPECT_EQ(Stats_GetRankingDriver().state, 2) << "after " << frames << " frames";
  for (int32_t a = 0; a < STATS_RANKING_TABLE_COUNT; ++a) EXPECT_EQ(Stats_GetRankingTable(a)->state, 2) << a;
  EXPECT_EQ(Stats_GetPlayerAtRank(1, 0, 33, 0), best);
  EXPECT_GT(frames, 0);
  // The match's copy of him holds the same place.
  const PLAYERDATA& copy = match_fixture::Rows().rows[1][2];
  ASSERT_EQ(copy.unique_id, best->unique_id);
  EXPECT_EQ(Stats_GetPlayerRankInGroup(33, 0, 0, &copy), 1);
}

TEST_F(LeaderMatch, AScorersShareOfHisSidesPoints) {
  // The schedule reports the match as running between the league's first
  // two teams, whose players the match carries.
  SCHEDULE_SERVICES s = saved_;
  s.get_active_match = [] { return 1; };
  s.get_home_game_team = [] { return RosterData_GetTeam(0); };
  s.get_away_game_team = [] { return RosterData_GetTeam(1); };
  RosterData_SetScheduleServices(&s);
  Start();
  PLAYERDATA* scorer = Player_GetMatchPlayerOf(Slot(Home(), 1));
  ASSERT_NE(scorer, nullptr);
  Player_AddBoxPoints(Player_GetGameStats(scorer), 6, 1);
  Player_AddBoxPoints(Home()->box_score, 8, 1);
  for (int32_t f = 0; f < 3; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Stats_GetPlayerValue(scorer, 185, 0, 0), 0.75f);
  EXPECT_EQ(Stats_GetPlayerValue(scorer, 185, 1, 0), 0.0f);  // the running match only
}

TEST_F(LeaderMatch, ScriptQueriesDuringTheMatch) {
  // The league's first two teams play; the presentation finds a subject's side.
  SCHEDULE_SERVICES s = saved_;
  s.get_active_match = [] { return 1; };
  s.get_home_game_team = [] { return RosterData_GetTeam(0); };
  s.get_away_game_team = [] { return RosterData_GetTeam(1); };
  RosterData_SetScheduleServices(&s);
  GameMode_SetHomeTeam(RosterData_GetTeam(0));
  GameMode_SetAwayTeam(RosterData_GetTeam(1));
  STATS_CONTEXT_SERVICES context = {};
  context.get_team_of_object = Overlay_GetTeamOfObject;
  Stats_SetContextServices(&context);
  TEAMDATA* away = RosterData_GetTeam(1);
  PLAYERDATA* star = away->players[2].get();
  PLAYERDATA* other = away->players[0].get();
  RosterData_SetPlayerSeasonStat(star, away, STAT_SEASON_FIELD_TABLE[55].player, 900);
  RosterData_SetPlayerSeasonStat(other, away, STAT_SEASON_FIELD_TABLE[55].player, 300);
  Stats_ResetLeaderTables();
  Start();
  for (int32_t f = 0; f < 600 && Stats_GetRankingDriver().state != 2; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    Stats_UpdateRankingTables();
  }
  ASSERT_EQ(Stats_GetRankingDriver().state, 2);
  struct CASE {
    const PLAYERDATA* player;
    int32_t kind, choice, place;
  };
  for (const CASE& c : {CASE{star, 1, 1, 1}, CASE{other, 1, 1, 2}, CASE{star, 4, 0, 1}, CASE{other, 4, 1, 2},
                        CASE{other, 2, 1, 2}, CASE{other, 3, 1, 2}, CASE{other, 3, 2, 0}}) {
    const StatQuery q = {nullptr, c.player, c.kind, 33, c.choice};
    EXPECT_EQ(Stats_EvaluateStatQuery(&q), c.place) << "kind " << c.kind << " choice " << c.choice;
  }
  // A team level with its opponent in the running game leads.
  const StatQuery level = {away, nullptr, 0, 33, 0};
  EXPECT_EQ(Stats_EvaluateStatQuery(&level), 1);
}

}  // namespace leader_match_test
