#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "engine/memory/window.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/match_link.h"
#include "league/game_mode/season/post_game.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/history/record_book.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace post_game_test {

// ------------------------------------------------- a match without a shell

struct BOX {
  int32_t counters[GAMEMODE_BOX_COUNTERS];
  int32_t points;
  float seconds;
};
struct TEAM_BOX {
  int32_t counters[GAMEMODE_BOX_COUNTERS];
  int32_t points;
  int32_t values[GAMEMODE_TEAM_VALUES];
};

// The in-match records live in the address window: the team copies'
// starting-five entries are 32-bit window references.
struct MATCH_WORLD {
  TEAMDATA game_teams[2];
  PLAYERDATA copies[2][12];
};

MATCH_WORLD* World() {
  static MATCH_WORLD* world = static_cast<MATCH_WORLD*>(Window_AllocPages(sizeof(MATCH_WORLD), 1));
  return world;
}

struct MATCH {
  PLAYERDATA* roster_rows[2][12] = {};
  BOX boxes[2][12] = {};
  TEAM_BOX team_boxes[2] = {};
  int32_t find_by_id = 0;
  std::map<std::pair<int32_t, int32_t>, float> values;  // (stat, scope) of every player
  int32_t item_count = -1;                               // -1: no item
  int32_t item_row = -2;
};
MATCH match;
int32_t process_marker = 0;

int32_t Locate(const PLAYERDATA* copy, int32_t* side, int32_t* slot) {
  const PLAYERDATA* first = &World()->copies[0][0];
  if (copy < first || copy >= first + 24) return 0;
  const int32_t n = static_cast<int32_t>(copy - first);
  *side = n / 12;
  *slot = n % 12;
  return 1;
}
BOX* BoxOf(const PLAYERDATA* copy) {
  int32_t side = 0, slot = 0;
  return Locate(copy, &side, &slot) ? &match.boxes[side][slot] : nullptr;
}

GAMEMODE_MATCH_LINK Link() {
  GAMEMODE_MATCH_LINK l = {};
  l.get_game_player = [](int32_t side, int32_t slot) -> PLAYERDATA* {
    return side >= 0 && side < 2 && slot >= 0 && slot < 12 ? &World()->copies[side][slot] : nullptr;
  };
  l.get_roster_row = [](const PLAYERDATA* copy) -> PLAYERDATA* {
    int32_t side = 0, slot = 0;
    return Locate(copy, &side, &slot) ? match.roster_rows[side][slot] : nullptr;
  };
  l.get_home_game_team = [] { return &World()->game_teams[0]; };
  l.get_away_game_team = [] { return &World()->game_teams[1]; };
  l.find_match_player_by_id = [](const PLAYERDATA* p) -> PLAYERDATA* {
    return match.find_by_id ? const_cast<PLAYERDATA*>(p) : nullptr;
  };
  l.get_main_process = []() -> void* { return &process_marker; };
  l.has_box_line = [](const PLAYERDATA* p) { return BoxOf(p) ? 1 : 0; };
  l.get_box_counter = [](const PLAYERDATA* p, int32_t block, int32_t counter) {
    const BOX* b = BoxOf(p);
    return b && block == GAMEMODE_BOX_TOTAL && counter >= 0 && counter < GAMEMODE_BOX_COUNTERS ? b->counters[counter]
                                                                                               : 0;
  };
  l.get_box_points = [](const PLAYERDATA* p, int32_t block) {
    const BOX* b = BoxOf(p);
    return b && block == GAMEMODE_BOX_TOTAL ? b->points : 0;
  };
  l.get_box_seconds = [](const PLAYERDATA* p, int32_t block) {
    const BOX* b = BoxOf(p);
    return b && block == GAMEMODE_BOX_TOTAL ? b->seconds : 0.0f;
  };
  l.get_team_box_counter = [](int32_t side, int32_t block, int32_t counter) {
    return block == GAMEMODE_BOX_TOTAL ? match.team_boxes[side].counters[counter] : 0;
  };
  l.get_team_box_points = [](int32_t side, int32_t block) {
    return block == GAMEMODE_BOX_TOTAL ? match.team_boxes[side].points : 0;
  };
  l.get_team_box_value = [](int32_t side, int32_t block, int32_t value) {
    return block == GAMEMODE_BOX_TOTAL ? match.team_boxes[side].values[value] : 0;
  };
  l.get_player_item = [](int32_t row, int32_t, int32_t*, int32_t* count, int32_t*) {
    if (match.item_count < 0) return 0;
    match.item_row = row;
    *count = match.item_count;
    return 1;
  };
  l.map_none_to_minus_one = [](int32_t value) { return value; };
  return l;
}

// ------------------------------------------------- what the services saw

struct CALLS {
  int32_t advance = -1;
  std::vector<TEAMDATA*> counted;
  std::vector<TEAMDATA*> replaced;
  std::vector<std::pair<PLAYERDATA*, float>> fatigue;
  struct PLAYING_TIME {
    PLAYERDATA* player;
    int32_t minutes, game_minutes, started, fouls;
  };
  std::vector<PLAYING_TIME> playing_time;
  int32_t historic = 0;
  std::vector<int32_t> fifty, triple, thirty_fifteen;  // points of each report
  int32_t dialogs = 0;
  int32_t dialog_result = GAMEMODE_INJURY_CONTINUE;
  int32_t fills = 0;
};
CALLS calls;
int32_t reporter_marker = 0;

GAMEMODE_POSTGAME_SERVICES Services() {
  GAMEMODE_POSTGAME_SERVICES s = {};
  s.set_post_game_advance = [](int32_t flag) { calls.advance = flag; };
  s.count_team_game = [](TEAMDATA* t, int32_t) { calls.counted.push_back(t); };
  s.sign_replacement_player = [](TEAMDATA* t) { calls.replaced.push_back(t); };
  s.add_player_fatigue = [](PLAYERDATA* p, float share) { calls.fatigue.push_back({p, share}); };
  s.apply_playing_time = [](PLAYERDATA* p, int32_t m, int32_t g, int32_t st, int32_t f) {
    calls.playing_time.push_back({p, m, g, st, f});
  };
  s.check_historic_game_result = [](void* process, SCHEDULE_GAME*) {
    calls.historic += process == &process_marker;
    return 1;
  };
  s.get_feat_reporter = []() -> void* { return &reporter_marker; };
  s.report_fifty_point_game = [](void* r, const PLAYERDATA*, const TEAMDATA*, int32_t points) {
    if (r == &reporter_marker) calls.fifty.push_back(points);
  };
  s.report_triple_double = [](void* r, const PLAYERDATA*, const TEAMDATA*, int32_t points, int32_t, int32_t,
                              int32_t, int32_t) {
    if (r == &reporter_marker) calls.triple.push_back(points);
  };
  s.report_thirty_fifteen_game = [](void* r, const PLAYERDATA*, const TEAMDATA*, int32_t points, int32_t) {
    if (r == &reporter_marker) calls.thirty_fifteen.push_back(points);
  };
  s.get_player_value = [](const PLAYERDATA*, int32_t stat, int32_t scope, int32_t) {
    const auto it = match.values.find({stat, scope});
    return it == match.values.end() ? 0.0f : it->second;
  };
  return s;
}

GAMEMODE_INJURY_SERVICES InjuryServices() {
  GAMEMODE_INJURY_SERVICES s = {};
  s.open_dialog = [](void*, uint32_t, const GAMEMODE_DIALOG_OPTION*, PLAYERDATA*, TEAMDATA*) {
    ++calls.dialogs;
    return calls.dialog_result;
  };
  s.fill_depth_chart = [](TEAMDATA*, int32_t, int32_t) { ++calls.fills; };
  return s;
}

// Season values of the record book: every season value reads 500.
float BookValue(const PLAYERDATA*, int32_t, int32_t scope, int32_t) { return scope == 19 ? 500.0f : 0.0f; }

const LEAGUE_DATE kDate = RosterData_MakeDate(2012, 0, 10, 19, 0);

class PostGame : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    std::memset(World(), 0, sizeof(MATCH_WORLD));
    match = MATCH{};
    calls = CALLS{};
    const GAMEMODE_MATCH_LINK link = Link();
    GameMode_SetMatchLink(&link);
    const GAMEMODE_POSTGAME_SERVICES services = Services();
    GameMode_SetPostGameServices(&services);
    const GAMEMODE_INJURY_SERVICES injuries = InjuryServices();
    GameMode_SetInjuryServices(&injuries);
    const RECORDBOOK_SERVICES book = {BookValue, nullptr};
    RosterData_SetRecordBookServices(&book);
    GameMode_SetLeagueMode(0);
    GameMode_SetSeasonPhase(13);
    GameMode_SetLeagueDate(kDate);
    GameMode_SetQuarterMinutes(12);
    GameMode_SetOnlineFranchise(nullptr);
    RosterData_ClearSchedule(nullptr);
    for (int32_t k = 0; k < LEAGUE_HEADER_RECORDS; ++k) GameMode_SetLeagueRecord(k, 0, 0, 0);
    home = RosterData_GetTeam(0);
    away = RosterData_GetTeam(1);
    for (TEAMDATA* t : {home, away}) {
      RosterRecord_StoreField(t, TEAMDATA_DIVISION, 1);
      std::memset(t->bytes356, 0, sizeof(t->bytes356));
    }
  }
  void TearDown() override {
    RosterData_ClearWriteLocks();
    GameMode_SetMatchLink(nullptr);
    GameMode_SetPostGameServices(nullptr);
    GameMode_SetInjuryServices(nullptr);
    RosterData_SetRecordBookServices(nullptr);
    GameMode_SetOnlineFranchise(nullptr);
    GameMode_SetLeagueMode(0);
    GameMode_ClearPostGameStatSlot();
  }
  // Puts the team's n-th listed player into the side's slot; his highs and
  // injury start clear. The copy is the match's own row.
  PLAYERDATA* Enter(int32_t side, int32_t slot, int32_t n) {
    TEAMDATA* team = side ? away : home;
    PLAYERDATA* row = team->players[n].get();
    row->word192 = 0;
    std::memset(row->counters196, 0, sizeof(row->counters196));
    row->word208 &= 0x80000000u;
    row->word296 = row->word316 = 0;
    RosterRecord_StoreField(row, PLAYERDATA_INJURY_TYPE, 0);
    row->injury_days = 0;
    match.roster_rows[side][slot] = row;
    PLAYERDATA* copy = &World()->copies[side][slot];
    *copy = *row;
    copy->word116 = (copy->word116 & ~(3u << 10)) | (static_cast<uint32_t>(side) << 10);
    TEAMDATA& game_team = World()->game_teams[side];
    if (game_team.player_count < slot + 1) game_team.player_count = static_cast<uint8_t>(slot + 1);
    return row;
  }
  static void Start(int32_t side, int32_t slot, int32_t position) {
    World()->game_teams[side].starters[position] = &World()->copies[side][slot];
  }
  // A line: points, rebounds (offensive), assists, steals, blocks, seconds.
  static void Line(int32_t side, int32_t slot, int32_t points, int32_t rebounds, int32_t assists, int32_t steals,
                   int32_t blocks, float seconds) {
    BOX& b = match.boxes[side][slot];
    b.points = points;
    b.counters[GAMEMODE_BOX_OFFENSIVE_REBOUNDS] = rebounds;
    b.counters[GAMEMODE_BOX_ASSISTS] = assists;
    b.counters[GAMEMODE_BOX_STEALS] = steals;
    b.counters[GAMEMODE_BOX_BLOCKS_MADE] = blocks;
    b.seconds = seconds;
  }
  void RecordBoth() {
    GameMode_RecordTeamMatch(home, &World()->game_teams[0], 0);
    GameMode_RecordTeamMatch(away, &World()->game_teams[1], 1);
  }
  static int32_t Regular(const PLAYERDATA* p, int32_t kind) { return RosterData_ReadPlayerStatSlot(p, 0, kind); }
  // Fields 0..18 of a season-stat slot (the league's players come with
  // statistics of their own).
  static std::vector<int32_t> Fields(const PLAYERDATA* p, int32_t slot) {
    std::vector<int32_t> v;
    for (int32_t k = 0; k <= 18; ++k) v.push_back(RosterData_ReadPlayerStatSlot(p, slot, k));
    return v;
  }
  static std::vector<int32_t> Added(const std::vector<int32_t>& before, const PLAYERDATA* p, int32_t slot) {
    std::vector<int32_t> after = Fields(p, slot);
    for (size_t k = 0; k < after.size(); ++k) after[k] -= before[k];
    return after;
  }
  TEAMDATA* home = nullptr;
  TEAMDATA* away = nullptr;
};

// ------------------------------------------------- teams

TEST_F(PostGame, SituationalCountersByOutcome) {
  struct SIDE {
    int32_t points, fg_made, fg_attempted, rebounds, turnovers, team_turnovers;
  };
  struct CASE {
    const char* name;
    SIDE home, away;
    uint8_t home_counts[6], away_counts[6];  // +357, +358, +359, +365, +366, +367
  };
  const CASE cases[] = {
      {"home wins everything", {90, 40, 80, 50, 10, 2}, {80, 30, 80, 40, 14, 0}, {1, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
      {"a draw counts for both losers",
       {80, 40, 80, 40, 10, 0},
       {80, 30, 80, 50, 14, 0},
       {0, 0, 0, 1, 0, 1},
       {0, 0, 0, 0, 1, 0}},
      {"no shot by one side changes no shooting counter",
       {70, 0, 0, 40, 20, 0},
       {60, 30, 60, 30, 10, 0},
       {0, 1, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 1}},
      {"team turnovers count", {70, 30, 60, 30, 10, 5}, {60, 30, 60, 30, 12, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const SIDE sides[2] = {c.home, c.away};
    for (int32_t s = 0; s < 2; ++s) {
      TEAM_BOX& t = match.team_boxes[s];
      t.points = sides[s].points;
      t.counters[GAMEMODE_BOX_TWOS_MADE] = sides[s].fg_made;
      t.counters[GAMEMODE_BOX_TWOS_ATTEMPTED] = sides[s].fg_attempted;
      t.counters[GAMEMODE_BOX_DEFENSIVE_REBOUNDS] = sides[s].rebounds;
      t.counters[GAMEMODE_BOX_TURNOVERS] = sides[s].turnovers;
      t.values[GAMEMODE_TEAM_TURNOVERS] = sides[s].team_turnovers;
    }
    RecordBoth();
    const int32_t offsets[6] = {357, 358, 359, 365, 366, 367};
    for (int32_t i = 0; i < 6; ++i) {
      EXPECT_EQ(reinterpret_cast<uint8_t*>(home)[offsets[i]], c.home_counts[i]) << "home +" << offsets[i];
      EXPECT_EQ(reinterpret_cast<uint8_t*>(away)[offsets[i]], c.away_counts[i]) << "away +" << offsets[i];
    }
  }
}

TEST_F(PostGame, TeamSeasonStatisticsOfEveryKind) {
  TEAM_BOX& t = match.team_boxes[0];
  t.points = 101;
  t.counters[GAMEMODE_BOX_CATEGORY_POINTS] = 44;
  t.counters[GAMEMODE_BOX_TWOS_MADE] = 30;
  t.counters[GAMEMODE_BOX_TWOS_ATTEMPTED] = 60;
  t.counters[GAMEMODE_BOX_THREES_MADE] = 8;
  t.counters[GAMEMODE_BOX_THREES_ATTEMPTED] = 20;
  t.counters[GAMEMODE_BOX_FREE_THROWS_MADE] = 17;
  t.counters[GAMEMODE_BOX_FREE_THROWS_ATTEMPTED] = 22;
  t.counters[GAMEMODE_BOX_OFFENSIVE_REBOUNDS] = 11;
  t.counters[GAMEMODE_BOX_DEFENSIVE_REBOUNDS] = 33;
  t.counters[GAMEMODE_BOX_STEALS] = 9;
  t.counters[GAMEMODE_BOX_TURNOVERS] = 12;
  t.values[GAMEMODE_TEAM_TURNOVERS] = 2;
  t.counters[GAMEMODE_BOX_BLOCKS_MADE] = 5;
  t.counters[GAMEMODE_BOX_ASSISTS] = 25;
  t.values[GAMEMODE_TEAM_FOULS] = 19;
  match.team_boxes[1].points = 95;
  match.team_boxes[1].counters[GAMEMODE_BOX_TURNOVERS] = 15;
  match.team_boxes[1].values[GAMEMODE_TEAM_TURNOVERS] = 1;
  GameMode_SetQuarterMinutes(10);
  GameMode_RecordTeamMatch(home, &World()->game_teams[0], 0);
  //                            2    3   4   5   6   7  8   9  10  11  12 13  14  15 16  17  18  19
  const int32_t expected[] = {101, 95, 44, 38, 80, 8, 20, 17, 22, 11, 33, 9, 14, 16, 5, 25, 19, 40};
  for (int32_t k = 2; k <= 19; ++k) EXPECT_EQ(RosterData_GetTeamCurrentStat(home, k), expected[k - 2]) << "kind " << k;
}

TEST_F(PostGame, DivisionsNineAndTenRecordPlayersOnly) {
  for (int32_t division : {9, 10}) {
    SCOPED_TRACE(division);
    SetUp();
    RosterRecord_StoreField(home, TEAMDATA_DIVISION, division);
    RosterRecord_StoreField(home, TEAMDATA_GROUP, 4);  // the player guard passes on the group
    PLAYERDATA* p = Enter(0, 0, 0);
    const std::vector<int32_t> before = Fields(p, 0);
    Line(0, 0, 12, 3, 2, 1, 0, 1500.0f);
    match.team_boxes[0].points = 90;
    match.team_boxes[0].counters[GAMEMODE_BOX_DEFENSIVE_REBOUNDS] = 50;
    GameMode_RecordTeamMatch(home, &World()->game_teams[0], 0);
    const std::vector<int32_t> added = Added(before, p, 0);
    EXPECT_EQ(added[0], 1);
    EXPECT_EQ(added[17], 12);
    for (int32_t k = 2; k <= 19; ++k) EXPECT_EQ(RosterData_GetTeamCurrentStat(home, k), 0) << "kind " << k;
    EXPECT_EQ(home->bytes356[2], 0) << "no situational counter";
  }
}

// ------------------------------------------------- players

TEST_F(PostGame, PlayerSeasonLine) {
  PLAYERDATA* starter = Enter(1, 0, 0);
  PLAYERDATA* bench = Enter(1, 1, 1);
  PLAYERDATA* idle = Enter(1, 2, 2);
  Start(1, 0, 2);
  // An away player named in the home copy's starting five did not start.
  World()->game_teams[0].starters[0] = &World()->copies[1][1];
  BOX& b = match.boxes[1][0];
  b.points = 27;
  b.counters[GAMEMODE_BOX_TWOS_MADE] = 8;
  b.counters[GAMEMODE_BOX_TWOS_ATTEMPTED] = 15;
  b.counters[GAMEMODE_BOX_THREES_MADE] = 2;
  b.counters[GAMEMODE_BOX_THREES_ATTEMPTED] = 6;
  b.counters[GAMEMODE_BOX_FREE_THROWS_MADE] = 5;
  b.counters[GAMEMODE_BOX_FREE_THROWS_ATTEMPTED] = 7;
  b.counters[GAMEMODE_BOX_OFFENSIVE_REBOUNDS] = 3;
  b.counters[GAMEMODE_BOX_DEFENSIVE_REBOUNDS] = 6;
  b.counters[GAMEMODE_BOX_STEALS] = 2;
  b.counters[GAMEMODE_BOX_BLOCKS_MADE] = 1;
  b.counters[GAMEMODE_BOX_PERSONAL_FOULS] = 4;
  b.counters[GAMEMODE_BOX_ASSISTS] = 5;
  b.counters[GAMEMODE_BOX_TURNOVERS] = 3;
  b.counters[GAMEMODE_BOX_PLUS_MINUS] = -7;
  b.seconds = 2069.9f;  // (2069 + 30) / 60 = 34
  match.boxes[1][1].seconds = 29.0f;  // half a minute rounds to 0 minutes
  match.boxes[1][1].counters[GAMEMODE_BOX_ASSISTS] = 1;
  match.boxes[1][2].seconds = 0.9f;   // under a second: no game played
  match.boxes[1][2].points = 2;
  const std::vector<int32_t> before[3] = {Fields(starter, 0), Fields(bench, 0), Fields(idle, 0)};

  GameMode_RecordTeamMatch(away, &World()->game_teams[1], 1);
  //                                    0  1   2  3  4   5  6  7  8  9 10 11 12 13 14 15 16  17  18
  const std::vector<int32_t> line = {1, 1, 34, 0, 10, 21, 2, 6, 5, 7, 3, 6, 2, 1, 4, 5, 3, 27, -7};
  EXPECT_EQ(Added(before[0], starter, 0), line);
  const std::vector<int32_t> bench_added = Added(before[1], bench, 0);
  EXPECT_EQ(bench_added[0], 1);
  EXPECT_EQ(bench_added[1], 0) << "started only by the away copy's five";
  EXPECT_EQ(bench_added[15], 1);
  const std::vector<int32_t> idle_added = Added(before[2], idle, 0);
  EXPECT_EQ(idle_added[0], 0);
  EXPECT_EQ(idle_added[17], 2) << "the other fields still count";
  ASSERT_EQ(calls.fatigue.size(), 3u);
  EXPECT_EQ(calls.fatigue[0].first, starter);
  EXPECT_FLOAT_EQ(calls.fatigue[0].second, 34.0f / 48.0f);
}

TEST_F(PostGame, MinutesComeFromTheMatchRecordWhenItIsFound) {
  PLAYERDATA* p = Enter(0, 0, 0);
  const int32_t before = Regular(p, 2);
  Line(0, 0, 0, 0, 0, 0, 0, 600.0f);
  match.find_by_id = 1;
  match.values[{72, 0}] = 21.9f;
  GameMode_RecordTeamMatch(home, &World()->game_teams[0], 0);
  EXPECT_EQ(Regular(p, 2) - before, 21);
}

// Phase 12 keeps no book; phase 14 the playoff book only; highs and league
// records only in phase 13.
TEST_F(PostGame, PhasesPickTheBooksHighsAndLeagueRecords) {
  struct CASE {
    int32_t phase;
    float team_regular, team_playoff, league_season;
    int32_t career_high, league_record;
    int32_t slot;  // the season-stat slot written
  };
  const CASE cases[] = {
      {12, 0, 0, 0, 0, 0, PLAYERSTAT_PLAYOFF_SLOT},
      {13, 31, 0, 500, 31, 31, 0},
      {14, 0, 31, 0, 0, 0, PLAYERSTAT_PLAYOFF_SLOT},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.phase);
    SetUp();
    RosterData_ResetLeagueRecords();
    RosterData_ResetTeamRecords(GameMode_GetTeamSlot(home));
    GameMode_SetLeagueMode(1);
    GameMode_SetSeasonPhase(c.phase);
    PLAYERDATA* p = Enter(0, 0, 0);
    const int32_t points_before = RosterData_ReadPlayerStatSlot(p, c.slot, 17);
    Line(0, 0, 31, 4, 3, 2, 1, 1800.0f);
    GameMode_RecordTeamMatch(home, &World()->game_teams[0], 0);
    ASSERT_NE(RosterData_GetRecordEntry(home, 0, 0), nullptr);
    EXPECT_EQ(RosterData_GetRecordEntry(home, 0, 0)->value, c.team_regular);
    EXPECT_EQ(RosterData_GetRecordEntry(home, 1, 0)->value, c.team_playoff);
    EXPECT_EQ(RosterData_GetRecordEntry(nullptr, 4, 0)->value, c.league_season);
    EXPECT_EQ(RosterRecord_ReadField(p, {192, 17, 8, 0}), c.career_high);
    EXPECT_EQ(GameMode_GetLeagueRecordValue(0), c.league_record);
    EXPECT_EQ(RosterData_ReadPlayerStatSlot(p, c.slot, 17) - points_before, 31);
    EXPECT_EQ(RosterData_GetSeasonStatPart(), 0) << "the slot selection is cleared";
  }
}

TEST_F(PostGame, HighsKeepTheirFieldsAndTheLeagueRecordHolderKeepsATie) {
  PLAYERDATA* p = Enter(0, 0, 0);
  int32_t values[GAMEMODE_GAME_VALUE_COUNT] = {};
  for (int32_t v = 0; v < GAMEMODE_GAME_VALUE_COUNT; ++v) values[v] = 20 + v;
  GameMode_SetLeagueRecord(5, 900, 1, 26);  // three-pointers made: 26 ties
  GameMode_SetLeagueRecord(6, 900, 1, 24);  // three-pointers attempted: 25 beats it
  GameMode_RecordPlayerHighs(p, values);
  // Points 20, steals 23, three-pointers made 26 (5 bits), minutes 33.
  EXPECT_EQ(RosterRecord_ReadField(p, {192, 17, 8, 0}), 20);
  EXPECT_EQ(RosterRecord_ReadField(p, {196, 7, 5, 0}), 23);
  EXPECT_EQ(RosterRecord_ReadField(p, {200, 0, 5, 0}), 26);
  EXPECT_EQ(RosterRecord_ReadField(p, {296, 19, 7, 0}), 33);
  EXPECT_EQ(RosterRecord_ReadField(p, {316, 6, 6, 0}), 31);
  EXPECT_EQ(RosterRecord_ReadField(p, {208, 23, 6, 0}), 31) << "the season rebounds high";
  EXPECT_EQ(GameMode_GetLeagueRecord(5)->holder, 900u);
  EXPECT_EQ(GameMode_GetLeagueRecord(6)->holder, p->unique_id);
  EXPECT_EQ(GameMode_GetLeagueRecordValue(6), 25);
  EXPECT_EQ(GameMode_GetLeagueRecord(6)->detail, kDate);
  EXPECT_EQ(GameMode_GetLeagueRecordValue(13), 33);

  // A value past its field is stored masked; a smaller one changes nothing.
  values[GAMEMODE_GAME_STEALS] = 40;  // 5 bits: 8
  values[GAMEMODE_GAME_POINTS] = 5;
  GameMode_RecordPlayerHighs(p, values);
  EXPECT_EQ(RosterRecord_ReadField(p, {196, 7, 5, 0}), 8);
  EXPECT_EQ(RosterRecord_ReadField(p, {192, 17, 8, 0}), 20);

  // Under the write lock neither highs nor any league record change.
  RosterData_PushWriteLock(1);
  values[GAMEMODE_GAME_POINTS] = 90;
  GameMode_RecordPlayerHighs(p, values);
  RosterData_PopWriteLock();
  EXPECT_EQ(RosterRecord_ReadField(p, {192, 17, 8, 0}), 20);
  EXPECT_EQ(GameMode_GetLeagueRecordValue(0), 20);
}

TEST_F(PostGame, FeatsOfFiveMinuteQuarters) {
  struct CASE {
    int32_t quarter, points, rebounds, assists, steals, blocks;
    size_t fifty, triple, thirty_fifteen;
  };
  const CASE cases[] = {
      {5, 10, 10, 10, 0, 0, 0, 1, 0},  {5, 52, 15, 0, 0, 0, 1, 0, 1}, {5, 49, 14, 9, 10, 10, 0, 1, 0},
      {5, 30, 15, 10, 0, 0, 0, 1, 1},  {12, 52, 15, 10, 0, 0, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.points);
    SetUp();
    GameMode_SetQuarterMinutes(c.quarter);
    Enter(0, 0, 0);
    Line(0, 0, c.points, c.rebounds, c.assists, c.steals, c.blocks, 600.0f);
    GameMode_RecordTeamMatch(home, &World()->game_teams[0], 0);
    EXPECT_EQ(calls.fifty.size(), c.fifty);
    EXPECT_EQ(calls.triple.size(), c.triple);
    EXPECT_EQ(calls.thirty_fifteen.size(), c.thirty_fifteen);
  }
}

TEST_F(PostGame, OnlyTheFirstInjuredPlayerOfAUserTeamAsks) {
  GameMode_SetUserTeamFlag(home, 1);
  ASSERT_TRUE(GameMode_IsUserTeam(home));
  for (int32_t slot = 0; slot < 3; ++slot) {
    Enter(0, slot, slot);
    Line(0, slot, 0, 0, 0, 0, 0, 60.0f);
  }
  for (int32_t slot : {0, 2}) {
    RosterRecord_StoreField(&World()->copies[0][slot], PLAYERDATA_INJURY_TYPE, 1);
    World()->copies[0][slot].injury_days = 3;
  }
  GameMode_RecordTeamMatch(home, &World()->game_teams[0], 0);
  EXPECT_EQ(calls.dialogs, 1);
  EXPECT_EQ(GameMode_GetInjuryType(match.roster_rows[0][0]), 1);
  EXPECT_EQ(GameMode_GetInjuryType(match.roster_rows[0][2]), 1);
  EXPECT_EQ(GameMode_GetInjuryType(match.roster_rows[0][1]), 0);
  EXPECT_TRUE(calls.replaced.empty()) << "a user team signs no replacement";

  // The other side only takes note: a replacement is signed and the chart
  // refilled once.
  Enter(1, 0, 0);
  RosterRecord_StoreField(&World()->copies[1][0], PLAYERDATA_INJURY_TYPE, 1);
  World()->copies[1][0].injury_days = 3;
  GameMode_RecordTeamMatch(away, &World()->game_teams[1], 1);
  EXPECT_EQ(calls.dialogs, 1);
  ASSERT_EQ(calls.replaced.size(), 1u);
  EXPECT_EQ(calls.replaced[0], away);
}

// ------------------------------------------------- the finished match

TEST_F(PostGame, FinishedMatchByLeagueMode) {
  struct CASE {
    int32_t mode, play_type;
    int32_t historic, recorded, advance, options;
  };
  const CASE cases[] = {
      {0, 1, 0, 1, -1, 0}, {0, 8, 1, 0, -1, 0}, {2, 8, 1, 0, -1, 0},
      {1, 8, 0, 1, 1, 7},  {3, 1, 0, 1, 1, 7},  {4, 8, 0, 1, -1, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " play type " << c.play_type);
    SetUp();
    GameMode_SetLeagueMode(c.mode);
    // Entering a mode brings the game-mode package's empty schedule; this
    // match is recorded without one.
    if (RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
    GameMode_SetLeagueOptions01(0, 0);
    GameMode_SetLeagueOption(0);
    GameMode_SetPlayType(c.play_type);
    GameMode_SetHomeTeam(home);
    GameMode_SetAwayTeam(away);
    match.team_boxes[0].points = 80;
    GameMode_RecordFinishedMatch();
    EXPECT_EQ(calls.historic, c.historic);
    EXPECT_EQ(RosterData_GetTeamCurrentStat(home, 2), c.recorded ? 80 : 0);
    EXPECT_EQ(RosterData_GetTeamCurrentStat(away, 3), c.recorded ? 80 : 0);
    EXPECT_EQ(calls.advance, c.advance);
    EXPECT_EQ(static_cast<int32_t>(GameMode_GetLeagueOptions() & 7u), c.options);
  }
}

TEST_F(PostGame, AScheduledGameIsNotRecordedHereInAnOnlineFranchise) {
  SCHEDULE* schedule = roster_fixture::InstallFreshSchedule({16, 4, 4, 1, 1});
  ASSERT_NE(schedule, nullptr);
  RosterData_SetCurrentGame(RosterData_InsertGame(kDate));
  ASSERT_NE(RosterData_GetCurrentScheduledGame(), nullptr);
  int32_t connection = 0;
  GameMode_SetOnlineFranchise(&connection);
  GameMode_SetLeagueMode(1);
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  match.team_boxes[0].points = 80;
  GameMode_RecordFinishedMatch();
  EXPECT_EQ(RosterData_GetTeamCurrentStat(home, 2), 0);
  EXPECT_EQ(calls.advance, 1);
  GameMode_SetOnlineFranchise(nullptr);
  RosterData_ClearSchedule(nullptr);
  RosterData_FreeSchedule(schedule);
}

// ------------------------------------------------- game score

TEST_F(PostGame, ScoreGameByRoleWeighsTheRoleRow) {
  PLAYERDATA* copy = &World()->copies[0][0];
  RosterRecord_StoreField(copy, PLAYERDATA_ROLE, 19);  // 15 25 20 55 65 -6 -6 -4 -4
  match.values = {{{55, 0}, 20.0f}, {{108, 0}, 7.5f}, {{18, 0}, 3.0f}, {{15, 0}, 1.0f},  {{16, 0}, 2.0f},
                  {{17, 0}, 4.0f},  {{19, 0}, 2.0f},  {{176, 0}, 0.5f}, {{177, 0}, 1.0f}};
  // Each step truncates the running sum: 300, 487, 547, 602, 732, 708,
  // 696, 694, 690.
  EXPECT_EQ(GameMode_ScoreGameByRole(copy), 690);
  match.item_count = 2;  // corrects the foul term: 12 back
  EXPECT_EQ(GameMode_ScoreGameByRole(copy), 702);
  EXPECT_EQ(match.item_row, 0);
  RosterRecord_StoreField(copy, PLAYERDATA_ROLE, 31);
  EXPECT_EQ(GameMode_ScoreGameByRole(copy), 0) << "no row for role 31";
  EXPECT_EQ(GameMode_ScoreGameByRole(nullptr), 0);
}

}  // namespace post_game_test
