// The season line store: the two line layouts and their computed stats,
// derived ids through the engine's season context, find-or-append with
// the direct index and the binary search, fills from the roster's season
// statistics, the write lock, and the store of a match copy.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/league_date.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/schedule.h"
#include "league/season/season_lines.h"
#include "league/season/season_stores.h"
#include "league/season/split_stats.h"
#include "league/season/stats_link.h"
#include "tests/league/roster_fixture.h"

namespace season_lines_test {

// A schedule-shaped block in the window with a line store of its own size.
struct BLOCK {
  void Make(int32_t players, int32_t teams) {
    bytes = sizeof(SCHEDULE) + 32u * static_cast<uint32_t>(players + teams);
    memory = static_cast<uint8_t*>(Window_AllocPages(bytes, 1));
    std::memset(memory, 0, bytes);
    schedule = reinterpret_cast<SCHEDULE*>(memory);
    auto* p = reinterpret_cast<SEASON_PLAYER_LINE*>(memory + sizeof(SCHEDULE));
    RosterData_InitSeasonLineStore(&schedule->season, p, players, reinterpret_cast<SEASON_TEAM_LINE*>(p + players),
                                   teams);
  }
  ~BLOCK() {
    if (memory) Window_FreePages(memory, bytes);
  }
  SEASON_LINE_STORE* store() { return &schedule->season; }
  uint8_t* memory = nullptr;
  uint32_t bytes = 0;
  SCHEDULE* schedule = nullptr;
};

class SeasonLines : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    RosterData_SetScheduleServices(nullptr);
    RosterData_SetSeasonStatsContexts(nullptr);
    LoadDefault();
  }
  void TearDown() override {
    RosterData_SetScheduleServices(nullptr);
    RosterData_SetSeasonStatsContexts(nullptr);
    RosterData_ClearWriteLocks();
    RosterData_SetSeasonStatPart(0);
  }
  static PLAYERDATA* Player(int32_t team, int32_t n) { return RosterData_GetTeam(team)->players[n].get(); }
};

TEST_F(SeasonLines, TeamLineFieldsAndComputedStats) {
  SEASON_TEAM_LINE line = {};
  const struct {
    int32_t id;
    float value;
  } stored[] = {{74, 50}, {75, 32}, {55, 9000}, {76, 8800}, {3, 3000}, {4, 4000}, {7, 600}, {8, 1500}, {1, 1200},
                {2, 1700}, {174, 20000}, {13, 1000}, {14, 2500}, {16, 700}, {15, 900}, {19, 1300}, {18, 3000},
                {17, 400}, {38, 200}};
  for (const auto& s : stored) RosterData_SetStoredStatB(&line, s.id, s.value);
  for (const auto& s : stored) EXPECT_EQ(RosterData_GetStoredStatB(&line, s.id), s.value) << s.id;
  EXPECT_EQ(RosterData_GetStoredStatB(&line, 5), 2400.0f);
  EXPECT_EQ(RosterData_GetStoredStatB(&line, 6), 2500.0f);
  EXPECT_EQ(RosterData_GetStoredStatB(&line, 70), 82.0f);
  EXPECT_EQ(RosterData_GetStoredStatB(&line, 71), 82.0f);
  EXPECT_EQ(RosterData_GetStoredStatB(&line, 72), 20000.0f);
  EXPECT_EQ(RosterData_GetStoredStatB(&line, 73), 0.0f);
  EXPECT_EQ(RosterData_GetStoredStatB(&line, 0), 0.0f);
  EXPECT_EQ(line.words[0] & 0xFFFu, 0u) << "the key stays";
  EXPECT_EQ(line.words[0] >> 26, 0u) << "bits not listed are never written";
  RosterData_SetStoredStatB(&line, 55, 65537.0f);  // the low 16 bits, no clamp
  EXPECT_EQ(RosterData_GetStoredStatB(&line, 55), 1.0f);
  EXPECT_EQ(RosterData_GetStoredStatB(&line, 76), 8800.0f);
}

TEST_F(SeasonLines, PlayerLineFieldsKeepTheirNeighbours) {
  SEASON_PLAYER_LINE line = {};
  const struct {
    int32_t id;
    float value;
  } stored[] = {{70, 82}, {71, 80}, {72, 3000}, {18, 2000}, {15, 300}, {3, 1500}, {4, 3100}, {7, 250}, {8, 700},
                {55, 4000}, {1, 600}, {2, 800}, {14, 1500}, {13, 700}, {19, 400}, {73, 5000}, {16, 200},
                {17, 150}, {97, -20}};
  for (const auto& s : stored) RosterData_SetStoredStatA(&line, s.id, s.value);
  for (const auto& s : stored) EXPECT_EQ(RosterData_GetStoredStatA(&line, s.id), s.value) << s.id;
  EXPECT_EQ(RosterData_GetSeasonLinePlayerId(&line), 0);
  RosterData_SetStoredStatA(&line, 70, 130.0f);  // 7 bits: 130 keeps 2
  EXPECT_EQ(RosterData_GetStoredStatA(&line, 70), 2.0f);
  RosterData_SetStoredStatA(&line, 5, 99.0f);  // not a player line field
  EXPECT_EQ(RosterData_GetStoredStatA(&line, 5), 0.0f);
  EXPECT_TRUE(RosterData_IsStoredStatA(97));
  EXPECT_FALSE(RosterData_IsStoredStatA(5));
  EXPECT_FALSE(RosterData_IsStoredStatB(70)) << "computed, not stored";
}

const void* season_context = nullptr;
int32_t IsDerived(int32_t id) { return id >= 107 && id <= 203; }
float PlayerValue(const PLAYERDATA* player, int32_t id, int32_t scope, int32_t) {
  if (player || scope != 16 || !season_context) return -1.0f;
  return RosterData_GetStoredStatA(static_cast<const SEASON_PLAYER_LINE*>(season_context), 55) + id;
}
void SetSeasonContext(const void* line) { season_context = line; }

TEST_F(SeasonLines, DerivedIdsReadThroughTheSeasonContext) {
  SEASON_PLAYER_LINE line = {};
  RosterData_SetStoredStatA(&line, 55, 30.0f);
  EXPECT_EQ(RosterData_GetStoredStatA(&line, 120), 0.0f) << "no engine";
  SCHEDULE_SERVICES services = {};
  services.is_derived = IsDerived;
  services.get_player_value = PlayerValue;
  RosterData_SetScheduleServices(&services);
  SEASON_STATS_CONTEXTS contexts = {};
  contexts.set_season_player_context = SetSeasonContext;
  RosterData_SetSeasonStatsContexts(&contexts);
  EXPECT_EQ(RosterData_GetStoredStatA(&line, 120), 150.0f);
  EXPECT_EQ(season_context, nullptr) << "cleared after the read";
  EXPECT_EQ(RosterData_GetStoredStatA(&line, 100), 0.0f) << "neither stored nor derived";
  EXPECT_TRUE(RosterData_IsStoredStatA(150));
}

TEST_F(SeasonLines, FindAppendsAMissingLineAndRefusesWhenFull) {
  BLOCK b;
  b.Make(3, 2);
  PLAYERDATA* a = Player(0, 0);
  SEASON_PLAYER_LINE* line = RosterData_FindPlayerSeasonLine(b.store(), a, a->team.get(), 1);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(b.store()->player_count, 1);
  EXPECT_EQ(RosterData_GetSeasonLinePlayerId(line), a->unique_id & 0x1FFF);
  EXPECT_EQ(RosterData_GetSeasonLineTeamId(line), a->team->team_id);
  EXPECT_EQ(RosterData_GetStoredStatA(line, 55), 0.0f);
  // Line 0 is never indexed: the search finds it instead of a second append.
  EXPECT_EQ(RosterData_FindPlayerSeasonLine(b.store(), a, a->team.get(), 1), &b.store()->player_lines.get()[0]);
  EXPECT_EQ(b.store()->player_count, 1);

  ASSERT_NE(RosterData_FindPlayerSeasonLine(b.store(), Player(0, 1), nullptr, 1), nullptr);
  ASSERT_NE(RosterData_FindPlayerSeasonLine(b.store(), Player(0, 2), nullptr, 1), nullptr);
  EXPECT_EQ(RosterData_FindPlayerSeasonLine(b.store(), Player(0, 3), nullptr, 1), nullptr) << "full";
  EXPECT_EQ(RosterData_GetPlayerSeasonLineStat(b.schedule, Player(0, 3), 55, 1), 0.0f);

  TEAMDATA* team = RosterData_GetTeam(4);
  SEASON_TEAM_LINE* tl = RosterData_FindTeamSeasonLine(b.store(), team, 2);
  ASSERT_NE(tl, nullptr);
  RosterData_SetStoredStatB(tl, 74, 12.0f);
  EXPECT_EQ(RosterData_GetTeamSeasonLineStat(b.schedule, team, 74, 2), 12.0f);
  EXPECT_EQ(b.store()->team_count, 1);
}

TEST_F(SeasonLines, IndexPointsAtTheHigherTeamAfterSorting) {
  BLOCK b;
  b.Make(8, 2);
  PLAYERDATA* a = Player(3, 0);
  const TEAMDATA* low = RosterData_GetTeam(1);
  const TEAMDATA* high = RosterData_GetTeam(7);
  ASSERT_LT(low->team_id, high->team_id);
  // Filler lines of other players put the pair away from line 0.
  RosterData_AddPlayerSeasonLine(b.store(), Player(0, 0), 1);
  RosterData_AddPlayerSeasonLine(b.store(), Player(0, 1), 1);
  SEASON_PLAYER_LINE* first = RosterData_AddPlayerSeasonLine(b.store(), a, 1);
  RosterData_SetSeasonLineTeam(first, high);
  RosterData_SetStoredStatA(first, 55, 7.0f);
  SEASON_PLAYER_LINE* second = RosterData_AddPlayerSeasonLine(b.store(), a, 1);
  RosterData_SetSeasonLineTeam(second, low);
  RosterData_SetStoredStatA(second, 55, 3.0f);
  EXPECT_EQ(b.store()->players_sorted, 0);

  // Asked with the lower team, the index still answers (it ignores teams).
  const SEASON_PLAYER_LINE* found = RosterData_FindPlayerSeasonLine(b.store(), a, low, 1);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(RosterData_GetSeasonLineTeamId(found), high->team_id);
  EXPECT_EQ(RosterData_GetStoredStatA(found, 55), 7.0f);
  EXPECT_EQ(b.store()->player_count, 4);
  const SEASON_PLAYER_LINE* lines = b.store()->player_lines.get();
  for (int32_t i = 1; i < 4; ++i)
    EXPECT_LE(RosterData_GetSeasonLinePlayerId(&lines[i - 1]), RosterData_GetSeasonLinePlayerId(&lines[i]));
}

TEST_F(SeasonLines, FillsFromTheSeasonStatistics) {
  TEAMDATA* team = RosterData_GetTeam(2);
  RosterData_SetTeamSeasonStat(team, 5, 40, 0, 0);  // regular season: stat 3
  RosterData_SetTeamSeasonStat(team, 5, 9, 0, 1);   // playoffs
  RosterData_SetTeamSeasonStat(team, 0, 30, 0, 0);
  SEASON_TEAM_LINE line = {};
  const SEASON_TEAM_LINE empty = {};
  RosterData_FillTeamSeasonLine(&line, team, 0);
  EXPECT_EQ(std::memcmp(&line, &empty, sizeof line), 0) << "part 0 stays empty";
  RosterData_FillTeamSeasonLine(&line, team, 1);
  EXPECT_EQ(RosterData_GetStoredStatB(&line, 3), 40.0f);
  EXPECT_EQ(RosterData_GetStoredStatB(&line, 74), 30.0f);
  RosterData_FillTeamSeasonLine(&line, team, 2);
  EXPECT_EQ(RosterData_GetStoredStatB(&line, 3), 9.0f);

  PLAYERDATA* player = team->players[0].get();
  RosterData_SetSeasonStatPart(0);
  RosterData_SetPlayerSeasonStat(player, team, 4, 10);  // stat 3
  RosterData_SetPlayerSeasonStat(player, team, 18, -20);
  RosterData_SetSeasonStatPart(1);
  RosterData_SetPlayerSeasonStat(player, team, 4, 3);
  RosterData_SetSeasonStatPart(0);
  SEASON_PLAYER_LINE pl = {};
  RosterData_FillPlayerSeasonLine(&pl, player, 1);
  EXPECT_EQ(RosterData_GetStoredStatA(&pl, 3), 10.0f);
  EXPECT_EQ(RosterData_GetStoredStatA(&pl, 97), -20.0f);
  RosterData_FillPlayerSeasonLine(&pl, player, 0);
  EXPECT_EQ(RosterData_GetStoredStatA(&pl, 3), 3.0f) << "part 0 reads the playoffs";
  EXPECT_EQ(RosterData_GetSeasonStatPart(), 0) << "selector restored";
  EXPECT_EQ(RosterData_IsAlternateSeasonSlot(), 0);
}

TEST_F(SeasonLines, NothingIsStoredOrAppendedUnderTheWriteLock) {
  BLOCK b;
  b.Make(4, 2);
  SEASON_PLAYER_LINE* line = RosterData_AddPlayerSeasonLine(b.store(), Player(0, 0), 1);
  ASSERT_NE(line, nullptr);
  RosterData_PushWriteLock(1);
  RosterData_SetStoredStatA(line, 55, 12.0f);
  EXPECT_EQ(RosterData_GetStoredStatA(line, 55), 0.0f);
  EXPECT_EQ(RosterData_FindPlayerSeasonLine(b.store(), Player(0, 1), nullptr, 1), nullptr);
  // Unsorted while locked: still found, line by line.
  EXPECT_EQ(RosterData_FindPlayerSeasonLine(b.store(), Player(0, 0), Player(0, 0)->team.get(), 1), line);
  EXPECT_EQ(b.store()->player_count, 1);
  RosterData_PopWriteLock();
}

TEST_F(SeasonLines, MatchCopyTakesThePartsOfTheGame) {
  BLOCK source;
  source.Make(16, 8);
  for (int32_t part = 0; part < 4; ++part) {
    SEASON_PLAYER_LINE* l = RosterData_AddPlayerSeasonLine(source.store(), Player(5, part), part);
    RosterData_SetStoredStatA(l, 55, 10.0f + part);
    RosterData_AddTeamSeasonLine(source.store(), RosterData_GetTeam(5), part);
  }
  const struct {
    int32_t event, kind;
    std::vector<int32_t> parts;
  } cases[] = {{0, 0, {1}}, {0, 1, {0}}, {0, 2, {0, 1}}, {0, 3, {1, 2}}, {1, 3, {1}}, {2, 0, {1}}, {3, 2, {3}}};
  for (const auto& c : cases) {
    BLOCK dest;
    dest.Make(16, 8);
    RosterData_AddPlayerSeasonLine(dest.store(), Player(9, 0), 1);  // cleared first
    source.schedule->current_kind = c.kind;
    SCHEDULE_GAME game = {};
    game.flags = static_cast<uint8_t>(c.event << 2);
    RosterData_BuildSeasonLines(dest.store(), source.schedule, &game);
    ASSERT_EQ(dest.store()->player_count, static_cast<int32_t>(c.parts.size())) << c.event << " " << c.kind;
    EXPECT_EQ(dest.store()->team_count, static_cast<int32_t>(c.parts.size()));
    for (int32_t part : c.parts)
      EXPECT_EQ(RosterData_GetPlayerSeasonLineStat(dest.schedule, Player(5, part), 55, part), 10.0f + part);
  }
}

TEST_F(SeasonLines, MatchCopyOfAnEmptySourceComesFromTheRoster) {
  BLOCK source, dest;
  source.Make(4, 4);
  dest.Make(1700, 60);
  TEAMDATA* team = RosterData_GetTeam(0);
  RosterData_SetTeamSeasonStat(team, 0, 21, 0, 0);
  source.schedule->current_kind = 2;  // event 0, kind 2: parts 0 and 1
  SCHEDULE_GAME game = {};
  RosterData_BuildSeasonLines(dest.store(), source.schedule, &game);
  int32_t teams = 0, players = 0;
  for (int32_t t = 0; t < RosterData_GetTeamCount(); ++t) {
    const TEAMDATA* x = RosterData_GetTeam(t);
    if (RosterRecord_ReadField(x, TEAMDATA_DIVISION) > 5) continue;
    ++teams;
    players += x->player_count;
  }
  ASSERT_GT(teams, 0);
  EXPECT_EQ(dest.store()->team_count, 2 * teams);
  EXPECT_EQ(dest.store()->player_count, 2 * players);
  EXPECT_EQ(RosterData_GetTeamSeasonLineStat(dest.schedule, team, 74, 1), 21.0f);
  EXPECT_EQ(RosterData_GetTeamSeasonLineStat(dest.schedule, team, 74, 0), 0.0f) << "part 0 team lines stay empty";

  BLOCK small;
  small.Make(5, 60);
  RosterData_BuildSeasonLines(small.store(), source.schedule, &game);
  EXPECT_EQ(small.store()->player_count, 5) << "the first refusal ends the build";
  EXPECT_EQ(small.store()->team_count, 1);
}


TEST_F(SeasonLines, TheScheduleMatchCopyCarriesSeasonLinesAndSplits) {
  RosterData_InitSeasonStores();
  const SCHEDULE_CAPACITIES caps = {16, 8, 4, 4, 2};
  const uint32_t bytes = RosterData_GetScheduleSize(caps);
  void* a = Window_AllocPages(bytes, 1);
  void* b = Window_AllocPages(bytes, 1);
  SCHEDULE* source = RosterData_AllocSchedule(a, caps);
  SCHEDULE* copy = RosterData_AllocSchedule(b, caps);
  ASSERT_NE(source, nullptr);
  ASSERT_NE(copy, nullptr);
  TEAMDATA* home = RosterData_GetTeam(2);
  SCHEDULE_GAME* game = RosterData_InsertGame(source, RosterData_MakeDate(2012, 0, 5, 19, 0));
  RosterData_SetGameTeam0(game, home);
  RosterData_SetGameTeam1(game, RosterData_GetTeam(3));
  RosterData_SetGameKind(game, 2);
  RosterData_SetCurrentGame(source, game);
  for (int32_t part = 0; part < 3; ++part) RosterData_AddPlayerSeasonLine(&source->season, Player(2, part), part);
  RosterData_FindTeamSplits(&source->splits, home, 1);

  RosterData_CopyScheduleForMatch(copy, source, game, 62);
  EXPECT_EQ(copy->season.player_count, 2) << "event 0 with current kind 2: parts 0 and 1";
  EXPECT_EQ(copy->splits.team_count, 1);
  EXPECT_NE(RosterData_FindTeamSplits(&copy->splits, home, 0), nullptr);

  RosterData_SetScheduleStoreCalls(nullptr);
  Window_FreePages(a, bytes);
  Window_FreePages(b, bytes);
}

}  // namespace season_lines_test
