#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/game_mode/season/brackets.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_marquee.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/career/career_tables.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace career_marquee_test {

constexpr SCHEDULE_CAPACITIES kSmall = {64, 8, 8, 4, 1};

TEAMDATA* rival = nullptr;

LEAGUE_DATE Day(int32_t day, int32_t hour = 19) { return RosterData_MakeDate(2011, 10, day, hour, 0); }

SCHEDULE_GAME GameOn(uint32_t date) {
  SCHEDULE_GAME g;
  std::memset(&g, 0, sizeof g);
  g.key = date;
  return g;
}

std::vector<uint8_t> Bytes() {
  std::vector<uint8_t> out(static_cast<size_t>(GameMode_GetMarqueeSize()));
  GameMode_WriteMarqueeTable(out.data());
  return out;
}

// ------------------------------------------------------------ the table alone

class MarqueeTable : public ::testing::Test {
 protected:
  void SetUp() override { GameMode_ResetMarqueeTable(); }
  void TearDown() override { GameMode_ResetMarqueeTable(); }
};

TEST_F(MarqueeTable, TemplateRoundTripAndRefusedCounts) {
  const MARQUEE_TABLE* t = GameMode_GetMarqueeTable();
  EXPECT_EQ(GameMode_GetMarqueeSize(), 428);
  EXPECT_EQ(t->count, 0);
  EXPECT_EQ(t->eliminator_id, -1);
  for (int32_t id : t->close_series_ids) EXPECT_EQ(id, -1);
  EXPECT_EQ(t->role_game_date, 0u);

  for (int32_t i = 0; i < 3; ++i) {
    const SCHEDULE_GAME g = GameOn(Day(2 + i));
    GameMode_InsertMarqueeEntry(i, &g, 4 + i);
  }
  GameMode_GetMarqueeTable()->eliminator_id = 17;
  const std::vector<uint8_t> saved = Bytes();
  GameMode_ResetMarqueeTable();
  ASSERT_EQ(GameMode_ReadMarqueeTable(saved.data()), 1);
  EXPECT_EQ(Bytes(), saved);

  // A count the table cannot hold refuses the block; the table stays.
  for (int32_t bad : {51, -1, 0x7fffffff}) {
    std::vector<uint8_t> damaged = saved;
    std::memcpy(damaged.data() + 400, &bad, 4);
    EXPECT_EQ(GameMode_ValidateMarqueeTable(damaged.data()), 0) << bad;
    EXPECT_EQ(GameMode_ReadMarqueeTable(damaged.data()), 0) << bad;
    EXPECT_EQ(Bytes(), saved) << bad;
  }
  GameMode_ClearMarqueeEntries();
  EXPECT_EQ(GameMode_GetMarqueeCount(), 0);
  EXPECT_EQ(GameMode_GetMarqueeTable()->eliminator_id, 17) << "clearing keeps the other words";
}

TEST_F(MarqueeTable, FiftyEntriesSortedSearchAndRemove) {
  EXPECT_EQ(GameMode_IsMarqueeDate(Day(1)), 0) << "an empty table searches";
  for (int32_t i = 0; i < GAMEMODE_MARQUEE_ENTRIES; ++i) {
    const SCHEDULE_GAME g = GameOn(Day(1) + 0x10000u * static_cast<uint32_t>(i % 25) + (i >= 25 ? 0x200000u : 0));
    const int32_t at = GameMode_GetMarqueeCount();
    GameMode_InsertMarqueeEntry(at, &g, 1);
  }
  ASSERT_EQ(GameMode_GetMarqueeCount(), 50);
  const SCHEDULE_GAME extra = GameOn(Day(30));
  GameMode_InsertMarqueeEntry(50, &extra, 9);
  GameMode_InsertMarqueeEntry(0, &extra, 9);
  EXPECT_EQ(GameMode_GetMarqueeCount(), 50) << "the 51st is not inserted";
  EXPECT_EQ(GameMode_IsMarqueeDate(Day(30)), 0);
  const MARQUEE_TABLE* t = GameMode_GetMarqueeTable();
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(GameMode_IsMarqueeDate(t->entries[i].date), 1) << i;
  EXPECT_EQ(GameMode_IsMarqueeDate(t->entries[10].date + 1), 0);
  EXPECT_EQ(GameMode_IsMarqueeDate(0), 0);

  const uint32_t second = t->entries[1].date;
  GameMode_RemoveMarqueeEntry(0);
  EXPECT_EQ(GameMode_GetMarqueeCount(), 49);
  EXPECT_EQ(t->entries[0].date, second);
  EXPECT_EQ(t->entries[49].date, 0u);
  EXPECT_EQ(t->entries[49].kind, 0);
  GameMode_RemoveMarqueeEntry(49);
  GameMode_RemoveMarqueeEntry(-1);
  EXPECT_EQ(GameMode_GetMarqueeCount(), 49);
  GameMode_InsertMarqueeEntry(51, &extra, 9);
  EXPECT_EQ(GameMode_GetMarqueeCount(), 49) << "no gap in the entries";
}

TEST_F(MarqueeTable, HighestPriorityThenLowestKind) {
  const struct {
    std::vector<int32_t> kinds;
    int32_t winner;
  } cases[] = {
      {{}, 0}, {{1}, 1}, {{1, 9}, 9}, {{6, 1}, 1}, {{3, 2, 1}, 1}, {{4, 6}, 4},
      {{5, 4}, 5}, {{8, 7}, 7}, {{11, 10, 9}, 9}, {{8, 11}, 11},
  };
  for (const auto& c : cases) {
    int32_t flags[GAMEMODE_MARQUEE_KINDS] = {};
    for (int32_t k : c.kinds) flags[k] = 1;
    EXPECT_EQ(GameMode_ChooseMarqueeKind(flags), c.winner) << c.winner;
  }
  const int32_t priorities[GAMEMODE_MARQUEE_KINDS] = {0, 2, 2, 2, 3, 4, 1, 6, 5, 7, 7, 7};
  for (int32_t k = 0; k < GAMEMODE_MARQUEE_KINDS; ++k) EXPECT_EQ(GameMode_GetMarqueePriority(k), priorities[k]);
  EXPECT_EQ(GameMode_GetMarqueePriority(12), 0);
}

TEST_F(MarqueeTable, TravelsAsItsCareerSaveSection) {
  GameMode_SetCareerSaveSection(CAREER_SECTION_MARQUEE, GameMode_GetMarqueeSection());
  const SCHEDULE_GAME g = GameOn(Day(4));
  GameMode_InsertMarqueeEntry(0, &g, 6);
  GameMode_GetMarqueeTable()->close_series_ids[1] = 12;
  const std::vector<uint8_t> table = Bytes();
  std::vector<uint8_t> block(static_cast<size_t>(GameMode_GetCareerSaveSize()));
  GameMode_WriteCareerSave(block.data());
  const size_t at = static_cast<size_t>(CAREER_SECTION_OFFSETS[CAREER_SECTION_MARQUEE]);
  EXPECT_EQ(std::vector<uint8_t>(block.begin() + at, block.begin() + at + table.size()), table);
  GameMode_ResetMarqueeTable();
  ASSERT_EQ(GameMode_ReadCareerSave(block.data()), 1);
  EXPECT_EQ(Bytes(), table);

  const int32_t over = 51;
  std::memcpy(block.data() + at + 400, &over, 4);
  GameMode_ClearMarqueeEntries();
  const std::vector<uint8_t> current = Bytes();
  EXPECT_EQ(GameMode_ReadCareerSave(block.data()), 0);
  EXPECT_EQ(Bytes(), current);
  GameMode_SetCareerSaveSection(CAREER_SECTION_MARQUEE, nullptr);
}

// ------------------------------------------------------------ in a career league

class Marquee : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    StartCareerLeague();
    GameMode_SetSeasonPhase(13);
    GameMode_SetSeasonIndex(1);
    GameMode_SetLeagueDate(Day(1, 12));
    GameMode_ClearCareerData();
    GameMode_ResetMarqueeTable();
    team = RosterData_GetTeam(0);
    player = team->players[0].get();
    GameMode_SetCareerPlayerIndex(RosterData_GetPlayerIndex(player));
    for (auto& s : team->starters) s = nullptr;  // no star duel
    GameMode_SetCareerPlayerSittingOut(1);        // no return to the rotation
    // Opponents of another division: no division race.
    for (int32_t i = 1; i < 30 && others.size() < 3; ++i)
      if (GameMode_GetTeamDivision(RosterData_GetTeam(i)) != GameMode_GetTeamDivision(team))
        others.push_back(RosterData_GetTeam(i));
    ASSERT_EQ(others.size(), 3u);
    rival = others[0];
    static const GAMEMODE_MARQUEE_SERVICES services = {
        [](const TEAMDATA*, int32_t k) { return k == 0 ? rival : nullptr; }, nullptr, nullptr, nullptr, nullptr};
    GameMode_SetMarqueeServices(&services);
    schedule = roster_fixture::InstallFreshSchedule(kSmall);
    ASSERT_NE(schedule, nullptr);
  }
  void TearDown() override {
    GameMode_SetMarqueeServices(nullptr);
    GameMode_ResetMarqueeTable();
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_ClearCareerData();
    GameMode_ClearLeagueState();
    GameMode_ClearLeagueHeader();
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    RosterData_ClearWriteLocks();
  }
  SCHEDULE_GAME* Game(int32_t day, const TEAMDATA* opponent, int32_t kind = 0) {
    SCHEDULE_GAME* g = RosterData_InsertGame(schedule, Day(day));
    RosterData_SetGameTeam0(g, team);
    RosterData_SetGameTeam1(g, opponent);
    RosterData_SetGameKind(g, kind);
    return RosterData_FindScheduledGame(RosterData_GetGameDate(g));
  }
  std::vector<int32_t> Kinds() const {
    std::vector<int32_t> out;
    const MARQUEE_TABLE* t = GameMode_GetMarqueeTable();
    for (int32_t i = 0; i < t->count; ++i) out.push_back(t->entries[i].kind);
    return out;
  }
  TEAMDATA* team = nullptr;
  PLAYERDATA* player = nullptr;
  std::vector<TEAMDATA*> others;
  SCHEDULE* schedule = nullptr;
};

TEST_F(Marquee, SyncAddsRivalGamesAndDropsThemWhenNoLongerMarquee) {
  const uint32_t first = RosterData_GetGameDate(Game(5, rival));
  Game(7, others[1]);
  const uint32_t third = RosterData_GetGameDate(Game(9, rival));
  GameMode_RebuildMarqueeTable();
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(GameMode_IsMarqueeDate(first), 1);
  EXPECT_EQ(GameMode_IsMarqueeDate(third), 1);
  EXPECT_EQ(GameMode_GetNextMarqueeKind(), 1);

  rival = nullptr;
  GameMode_SyncMarqueeRange(first, first);
  EXPECT_EQ(GameMode_IsMarqueeDate(first), 0) << "re-classified and removed";
  EXPECT_EQ(GameMode_IsMarqueeDate(third), 1) << "outside the synced range";

  // The eliminator is kind 2; a game before the league date is never marquee.
  GameMode_GetMarqueeTable()->eliminator_id = others[1]->team_id;
  int32_t kind = -1;
  EXPECT_EQ(GameMode_ClassifyMarqueeGame(RosterData_FindScheduledGame(RosterData_GetGameDate(Game(11, others[1]))), &kind), 1);
  EXPECT_EQ(kind, 2);
  GameMode_SetLeagueDate(Day(12));
  EXPECT_EQ(GameMode_ClassifyMarqueeGame(RosterData_FindScheduledGame(third), &kind), 0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(GameMode_ClassifyMarqueeGame(nullptr, &kind), 0);
}

TEST_F(Marquee, ReturnToTheRotationMarksTheFirstGameAndKeepsItsDate) {
  Game(5, others[1]);
  const uint32_t later = RosterData_GetGameDate(Game(9, others[2]));
  GameMode_SetCareerPlayerSittingOut(0);  // no starter at his place: role 0
  GameMode_RebuildMarqueeTable();
  EXPECT_EQ(Kinds(), std::vector<int32_t>{11});
  EXPECT_EQ(GameMode_GetMarqueeTable()->role_game_date, GameMode_GetMarqueeTable()->entries[0].date);
  EXPECT_EQ(GameMode_IsMarqueeDate(later), 0);
}

TEST_F(Marquee, AfterAGameEveryEntryUpToItsDateIsGone) {
  const SCHEDULE_GAME* played = Game(10, others[1]);
  const uint32_t dates[] = {Day(3), Day(8), RosterData_GetGameDate(played), Day(12)};
  for (int32_t i = 0; i < 4; ++i) {
    const SCHEDULE_GAME g = GameOn(dates[i]);
    GameMode_InsertMarqueeEntry(i, &g, 1);
  }
  GameMode_SetCareerStage(3);
  GameMode_UpdateMarqueeAfterGame(team, played);
  EXPECT_EQ(GameMode_GetMarqueeCount(), 4) << "only at career stage 4";
  GameMode_SetCareerStage(4);
  GameMode_UpdateMarqueeAfterGame(team, played);
  ASSERT_EQ(GameMode_GetMarqueeCount(), 1);
  EXPECT_EQ(GameMode_GetMarqueeTable()->entries[0].date, Day(12));
}

TEST_F(Marquee, DecidingPlayoffGameBeatsARival) {
  SCHEDULE_GAME* seventh = Game(20, rival, 3);
  GAMEMODE_BRACKET_SERIES* series = GameMode_GetSeries(0, 7);
  ASSERT_NE(series, nullptr);
  GAMEMODE_SERIES_TEAM_A::Set(&series->word0, GameMode_GetTeamSlot(team));
  GAMEMODE_SERIES_TEAM_B::Set(&series->word0, GameMode_GetTeamSlot(rival));
  series->values[6] = static_cast<int32_t>(RosterData_GetGameDate(seventh));
  const int32_t cases[][3] = {{3, 3, 9}, {3, 2, 7}, {1, 3, 8}, {2, 2, 0}};
  for (const auto& c : cases) {
    GAMEMODE_SERIES_WINS_A::Set(&series->word0, c[0]);
    GAMEMODE_SERIES_WINS_B::Set(&series->word0, c[1]);
    int32_t kind = -1;
    EXPECT_EQ(GameMode_ClassifyMarqueeGame(seventh, &kind), c[2] != 0);
    EXPECT_EQ(kind, c[2]) << c[0] << "-" << c[1];
  }
  RosterData_SetGameKind(seventh, 0);
  int32_t kind = -1;
  GameMode_ClassifyMarqueeGame(seventh, &kind);
  EXPECT_EQ(kind, 1) << "as a regular game only the rival counts";
}

TEST_F(Marquee, StarAtHisPositionMakesADuel) {
  GameMode_SetSeasonIndex(0);  // no rating is high enough in a first season
  RosterRecord_StoreField(player, {116, 14, 5, 0}, 5);  // no debut
  const int32_t position = RosterRecord_ReadField(player, PLAYERDATA_POSITION) % 5;
  RosterRecord_StoreField(player, PLAYERDATA_POSITION, position);
  TEAMDATA* opponent = others[1];
  PLAYERDATA* star = opponent->players[0].get();
  ASSERT_NE(star, nullptr);
  team->starters[position] = player;
  opponent->starters[position] = star;
  SCHEDULE_GAME* game = Game(5, opponent);
  int32_t kind = -1;
  EXPECT_EQ(GameMode_ClassifyMarqueeGame(game, &kind), 0);

  CAREER_TABLE_FILE tables;
  GameMode_FillDefaultCareerTables(&tables);
  tables.star_count = 1;
  tables.star_ids[0] = star->unique_id;
  ASSERT_EQ(GameMode_InstallCareerTables(&tables, sizeof tables), 1);
  PLAYERDATA* found = nullptr;
  EXPECT_EQ(GameMode_FindStarDuel(game, &found), star);
  EXPECT_EQ(found, star);
  EXPECT_EQ(GameMode_ClassifyMarqueeGame(game, &kind), 1);
  EXPECT_EQ(kind, 6);
  team->starters[position] = nullptr;
  EXPECT_EQ(GameMode_FindStarDuel(game, nullptr), nullptr) << "only as his team's starter";
  GameMode_ResetCareerTables();
}

}  // namespace career_marquee_test
