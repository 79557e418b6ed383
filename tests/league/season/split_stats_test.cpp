// Split statistics: the split index over the default league, the two line
// layouts, blocks kept in id order, recording played games of a schedule
// with box-score lines (kinds, the won/not-won rows, starters, a full
// player array) and the match copy of a game's blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "league/season/split_stats.h"
#include "tests/league/roster_fixture.h"

namespace split_stats_test {

// A schedule in the window with the given split capacities.
struct SCHEDULE_BUFFER {
  explicit SCHEDULE_BUFFER(int32_t player_splits, int32_t team_splits = 2) {
    const SCHEDULE_CAPACITIES caps = {8, 4, 8, player_splits, team_splits};
    bytes = RosterData_GetScheduleSize(caps);
    memory = Window_AllocPages(bytes, 1);
    schedule = RosterData_AllocSchedule(memory, caps);
  }
  ~SCHEDULE_BUFFER() { Window_FreePages(memory, bytes); }
  SPLIT_STORE* store() { return &schedule->splits; }
  void* memory;
  uint32_t bytes;
  SCHEDULE* schedule;
};

class Splits : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    RosterData_SetScheduleServices(nullptr);
    LoadDefault();
  }
  void TearDown() override { RosterData_ClearWriteLocks(); }

  // Group-0 teams in roster order.
  static TEAMDATA* LeagueTeam(int32_t n) {
    for (int32_t i = 0; i < RosterData_GetTeamCount(); ++i) {
      TEAMDATA* t = RosterData_GetTeam(i);
      if (RosterRecord_ReadField(t, TEAMDATA_GROUP) == 0 && n-- == 0) return t;
    }
    return nullptr;
  }
  // A played game home vs away on 10 March 2012 with one line per listed
  // player count; the first line of each side started.
  static SCHEDULE_GAME* Game(SCHEDULE* s, TEAMDATA* home, TEAMDATA* away, int32_t kind, int32_t home_points,
                             int32_t away_points, int32_t lines = 2) {
    SCHEDULE_GAME* g = RosterData_InsertGame(s, RosterData_MakeDate(2012, 2, 10, 19, 30));
    RosterData_SetGameTeam0(g, home);
    RosterData_SetGameTeam1(g, away);
    RosterData_SetGameKind(g, kind);
    RosterData_SetGamePeriodScore(g, 0, 0, home_points);
    RosterData_SetGamePeriodScore(g, 1, 0, away_points);
    RosterData_MarkGamePlayed(g, 1);
    EXPECT_EQ(RosterData_AllocGameLines(&g->lines, &s->lines, lines, lines), 1);
    TEAMDATA* teams[2] = {home, away};
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t i = 0; i < lines; ++i) {
        BOX_LINE* line = RosterData_GetGameLine(&g->lines, &s->lines, side, i);
        RosterData_SetBoxLinePlayer(line, teams[side]->players[i].get());
        RosterData_SetBoxLineStat(line, 71, i == 0 ? 1.0f : 0.0f);
        RosterData_SetBoxLineStat(line, 174, 20.0f);
        RosterData_SetBoxLineStat(line, 3, 5.0f);
        RosterData_SetBoxLineStat(line, 16, 2.0f);
      }
    return g;
  }
};

TEST_F(Splits, IndexGivesEachSplitItsLine) {
  int32_t next = 0;
  for (int32_t id = 0; id < SPLIT_COLUMNS; ++id) {
    const TEAMDATA* t = RosterData_FindTeamById(id, nullptr);
    const bool league = t && RosterRecord_ReadField(t, TEAMDATA_GROUP) == 0;
    EXPECT_EQ(RosterData_GetSplitIndex(0, id), league ? next++ : -1) << id;
  }
  ASSERT_EQ(next, 30) << "the default league has 30 league teams";
  const int32_t months[12] = {30, 31, 32, 33, 34, 35, -1, -1, -1, 36, 37, 38};
  for (int32_t m = 0; m < 12; ++m) EXPECT_EQ(RosterData_GetSplitIndex(1, m), months[m]) << m;
  for (int32_t row = 2; row < SPLIT_ROWS; ++row) {
    EXPECT_EQ(RosterData_GetSplitIndex(row, 0), 37 + row);
    EXPECT_EQ(RosterData_GetSplitIndex(row, 1), -1);
  }
  EXPECT_EQ(RosterData_GetSplitIndex(11, 0), -1);
  EXPECT_EQ(RosterData_GetSplitIndex(-1, 0), -1);
  EXPECT_EQ(RosterData_GetSplitIndex(1, 32), -1);
  EXPECT_EQ(RosterData_GetSplitIndex(1, -1), -1);
}

TEST_F(Splits, LineLayoutsRoundTrip) {
  SPLIT_PLAYER_LINE p = {};
  const struct {
    int32_t id;
    float v;
  } player[] = {{70, 82}, {71, 80}, {17, 300}, {16, 400}, {15, 250}, {3, 1500}, {4, 3000}, {7, 300}, {8, 800},
                {55, 5000}, {1, 700}, {2, 1200}, {14, 1500}, {18, 2500}, {13, 700}, {19, 600}};
  for (const auto& s : player) RosterData_SetStoredStatC(&p, s.id, s.v);
  for (const auto& s : player) EXPECT_EQ(RosterData_GetStoredStatC(&p, s.id), s.v) << s.id;

  SPLIT_TEAM_LINE t = {};
  const struct {
    int32_t id;
    float v;
  } team[] = {{74, 40}, {3, 3000}, {4, 6000}, {75, 2}, {1, 1500}, {2, 2000}, {7, 700}, {8, 1800}, {13, 1000},
              {55, 9000}, {76, 8500}, {14, 2500}, {16, 700}, {15, 800}, {18, 3500}, {17, 400}, {19, 3000000000.0f}};
  for (const auto& s : team) RosterData_SetStoredStatD(&t, s.id, s.v);
  for (const auto& s : team) EXPECT_EQ(RosterData_GetStoredStatD(&t, s.id), s.v) << s.id;
  EXPECT_EQ(RosterData_GetStoredStatD(&t, 70), 42.0f);
  EXPECT_TRUE(RosterData_IsStoredStatD(70));
  EXPECT_TRUE(RosterData_IsStoredStatC(109));
  EXPECT_FALSE(RosterData_IsStoredStatC(74));
}

TEST_F(Splits, BlocksStayInIdOrderAndAMonthWithoutALineTakesNothing) {
  SCHEDULE_BUFFER b(3);
  PLAYERDATA* players[4] = {LeagueTeam(0)->players[0].get(), LeagueTeam(1)->players[0].get(),
                            LeagueTeam(2)->players[0].get(), LeagueTeam(3)->players[0].get()};
  EXPECT_EQ(RosterData_FindPlayerSplits(b.store(), players[0], 0), nullptr);
  for (int32_t i = 2; i >= 0; --i) ASSERT_NE(RosterData_FindPlayerSplits(b.store(), players[i], 1), nullptr);
  EXPECT_EQ(RosterData_FindPlayerSplits(b.store(), players[3], 1), nullptr) << "full";
  const PLAYER_SPLITS* blocks = b.store()->player_blocks.get();
  EXPECT_LT(blocks[0].player_id, blocks[1].player_id);
  EXPECT_LT(blocks[1].player_id, blocks[2].player_id);
  PLAYER_SPLITS* block = RosterData_FindPlayerSplits(b.store(), players[1], 0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->player_id, players[1]->unique_id);

  const PLAYER_SPLITS before = *block;
  RosterData_AddPlayerSplitStat(block, 1, 7, 55, 30.0f);
  EXPECT_EQ(std::memcmp(&before, block, sizeof before), 0);
  EXPECT_EQ(RosterData_GetPlayerSplitStat(block, 1, 7, 55), 0.0f);
  RosterData_AddPlayerSplitStat(block, 1, 2, 55, 30.0f);
  RosterData_AddPlayerSplitStat(block, 1, 2, 55, 12.0f);
  EXPECT_EQ(RosterData_GetPlayerSplitStat(block, 1, 2, 55), 42.0f);
  const SPLIT_REF ref = {block, nullptr, 1, 2};
  EXPECT_EQ(RosterData_GetSplitRefStat(&ref, 55), 42.0f);
}

TEST_F(Splits, RecordingAddsKindTwoGamesToTheirSplits) {
  SCHEDULE_BUFFER b(40);
  TEAMDATA* home = LeagueTeam(0);
  TEAMDATA* away = LeagueTeam(1);
  for (int32_t kind : {1, 3}) {
    const SCHEDULE_GAME* g = Game(b.schedule, home, away, kind, 90, 80);
    RosterData_RecordGameSplits(b.store(), b.schedule, g);
    EXPECT_EQ(b.store()->team_count, 0) << kind;
    EXPECT_EQ(b.store()->player_count, 0) << kind;
  }
  const SCHEDULE_GAME* g = Game(b.schedule, home, away, 2, 100, 100);
  RosterData_RecordGameSplits(b.store(), b.schedule, g);
  TEAM_SPLITS* h = RosterData_FindTeamSplits(b.store(), home, 0);
  TEAM_SPLITS* a = RosterData_FindTeamSplits(b.store(), away, 0);
  ASSERT_NE(h, nullptr);
  ASSERT_NE(a, nullptr);
  const float team_fg = 10.0f;  // two lines of 5
  EXPECT_EQ(RosterData_GetTeamSplitStat(h, 5, 0, 3), team_fg) << "a tie is not won";
  EXPECT_EQ(RosterData_GetTeamSplitStat(a, 5, 0, 3), team_fg);
  EXPECT_EQ(RosterData_GetTeamSplitStat(h, 4, 0, 3), 0.0f);
  EXPECT_EQ(RosterData_GetTeamSplitStat(h, 2, 0, 3), team_fg) << "home";
  EXPECT_EQ(RosterData_GetTeamSplitStat(h, 3, 0, 3), 0.0f);
  EXPECT_EQ(RosterData_GetTeamSplitStat(a, 3, 0, 3), team_fg) << "away";
  EXPECT_EQ(RosterData_GetTeamSplitStat(h, 0, away->team_id, 3), team_fg) << "against the opponent";
  EXPECT_EQ(RosterData_GetTeamSplitStat(h, 1, 2, 3), team_fg) << "March";

  PLAYER_SPLITS* starter = RosterData_FindPlayerSplits(b.store(), home->players[0].get(), 0);
  PLAYER_SPLITS* bench = RosterData_FindPlayerSplits(b.store(), home->players[1].get(), 0);
  ASSERT_NE(starter, nullptr);
  ASSERT_NE(bench, nullptr);
  EXPECT_EQ(RosterData_GetPlayerSplitStat(starter, 8, 0, 3), 5.0f);
  EXPECT_EQ(RosterData_GetPlayerSplitStat(bench, 8, 0, 3), 0.0f);
  EXPECT_EQ(RosterData_GetPlayerSplitStat(bench, 5, 0, 3), 5.0f);
  EXPECT_EQ(RosterData_GetPlayerSplitStat(bench, 5, 0, 70), 1.0f) << "one game";
  EXPECT_EQ(b.store()->player_count, 4);

  const SCHEDULE_GAME* win = Game(b.schedule, home, away, 2, 101, 99);
  RosterData_RecordGameSplits(b.store(), b.schedule, win);
  EXPECT_EQ(RosterData_GetTeamSplitStat(h, 4, 0, 3), team_fg);
  EXPECT_EQ(RosterData_GetTeamSplitStat(a, 5, 0, 3), 2 * team_fg);
  EXPECT_EQ(RosterData_GetTeamSplitStat(h, 2, 0, 3), 2 * team_fg);
}

TEST_F(Splits, AFullPlayerArrayStillRecordsBothTeams) {
  SCHEDULE_BUFFER b(1);
  TEAMDATA* home = LeagueTeam(2);
  TEAMDATA* away = LeagueTeam(3);
  ASSERT_NE(RosterData_AddPlayerSplits(b.store(), LeagueTeam(4)->players[0].get(), -1), nullptr);
  const PLAYER_SPLITS before = b.store()->player_blocks.get()[0];
  RosterData_RecordGameSplits(b.store(), b.schedule, Game(b.schedule, home, away, 2, 80, 70));
  EXPECT_EQ(b.store()->player_count, 1);
  EXPECT_EQ(std::memcmp(&before, &b.store()->player_blocks.get()[0], sizeof before), 0);
  EXPECT_EQ(b.store()->team_count, 2);
  EXPECT_EQ(RosterData_GetTeamSplitStat(RosterData_FindTeamSplits(b.store(), home, 0), 4, 0, 3), 10.0f);
  EXPECT_EQ(RosterData_GetTeamSplitStat(RosterData_FindTeamSplits(b.store(), away, 0), 5, 0, 3), 10.0f);
}

TEST_F(Splits, MatchCopyTakesTheBlocksOfTheGamesTeamsAndPlayers) {
  SCHEDULE_BUFFER source(40, 4), dest(40, 2);
  TEAMDATA* home = LeagueTeam(0);
  TEAMDATA* away = LeagueTeam(1);
  TEAMDATA* other = LeagueTeam(2);
  RosterData_RecordGameSplits(source.store(), source.schedule, Game(source.schedule, home, other, 2, 90, 80));
  RosterData_RecordGameSplits(source.store(), source.schedule, Game(source.schedule, other, away, 2, 90, 80, 1));
  RosterData_AddPlayerSplits(dest.store(), other->players[5].get(), -1);  // cleared first
  SCHEDULE_GAME game = {};
  RosterData_SetGameTeam0(&game, home);
  RosterData_SetGameTeam1(&game, away);
  RosterData_CopySplitsForMatch(dest.store(), source.schedule, &game);
  EXPECT_EQ(dest.store()->team_count, 2);
  EXPECT_EQ(dest.store()->player_count, 3) << "home's two lines, away's one";
  const TEAM_SPLITS* h = RosterData_FindTeamSplits(dest.store(), home, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(std::memcmp(h, RosterData_FindTeamSplits(source.store(), home, 0), sizeof *h), 0);
  EXPECT_EQ(RosterData_FindTeamSplits(dest.store(), other, 0), nullptr);
  EXPECT_NE(RosterData_FindPlayerSplits(dest.store(), away->players[0].get(), 0), nullptr);
}

}  // namespace split_stats_test
