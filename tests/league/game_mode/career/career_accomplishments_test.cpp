#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "league/game_mode/career/career_accomplishments.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/roster/league_date.h"
#include "league/roster/history/record_book.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"
#include "tests/league/small_roster_fixture.h"
#include "tools/career/accomplishment_table_writer.h"

namespace career_accomplishments_test {

const LEAGUE_DATE kToday = RosterData_MakeDate(2011, 11, 2, 12, 0);

// The stat values the fake career rules answer, by (stat, scope).
std::map<std::pair<int32_t, int32_t>, float> values;
std::map<int32_t, int32_t> ranks;
std::vector<int32_t> finished;
int32_t period = 0;
int32_t league_count = 0;
uint32_t word32 = 0;
std::vector<std::pair<uint32_t, uint32_t>> posted;  // {event, name hash}

GAMEMODE_ACCOMPLISHMENT_SERVICES FakeServices() {
  GAMEMODE_ACCOMPLISHMENT_SERVICES s = {};
  s.get_career_stat = [](int32_t stat, int32_t scope, const PLAYERDATA*) {
    auto it = values.find({stat, scope});
    return it == values.end() ? 0.0f : it->second;
  };
  s.get_stat_kind = [](int32_t stat) { return stat == 16 ? 3 : stat == 202 ? 2 : 0; };
  s.finish_ranking = [](int32_t table) { finished.push_back(table); };
  s.get_stat_rank = [](int32_t table, const PLAYERDATA*) { return ranks.count(table) ? ranks[table] : 0; };
  s.get_league_count = [] { return league_count; };
  s.get_record_word32 = [](const PLAYERDATA*) { return word32; };
  s.post_menu_event = [](void*, uint32_t event, const void* parameters, int32_t size) {
    uint32_t hash = 0;
    if (size == 4) std::memcpy(&hash, parameters, 4);
    posted.push_back({event, hash});
  };
  return s;
}

ACCOMPLISHMENT_CONDITIONS Conditions(std::initializer_list<ACCOMPLISHMENT_CONDITION> main, uint32_t flags = 0) {
  ACCOMPLISHMENT_CONDITIONS c = {};
  int32_t i = 0;
  for (const ACCOMPLISHMENT_CONDITION& m : main) c.main[i++] = m;
  c.flags = flags;
  return c;
}

class Accomplishments : public small_roster_fixture::SMALL_ROSTER {
 protected:
  void SetUp() override {
    SMALL_ROSTER::SetUp();
    file = std::make_unique<ACCOMPLISHMENT_FILE>();
    AccomplishmentTableWriter_FillTable(file.get());
    // Fixture rows beside the written ones.
    AddStatRow(10, 2, 500, Conditions({{55, ACCOMPLISHMENT_AT_LEAST, 20.0f}},
                                      ACCOMPLISHMENT_COUNTER_MODE | 3u << ACCOMPLISHMENT_COUNT_SHIFT));
    AddStatRow(11, 1, 40, Conditions({{19, ACCOMPLISHMENT_LESS_THAN, 2.0f}}));
    AddStatRow(12, 1, 300,
               Conditions({{55, ACCOMPLISHMENT_AT_LEAST, 20.0f}, {19, ACCOMPLISHMENT_LESS_THAN, 3.0f}}));
    for (int32_t i = 1; i < ACCOMPLISHMENT_ROWS; ++i) file->row[i].name_hash = 0x1000u + static_cast<uint32_t>(i);
    Install();
    values.clear();
    ranks.clear();
    finished.clear();
    posted.clear();
    period = league_count = 0;
    word32 = 0;
    const GAMEMODE_ACCOMPLISHMENT_SERVICES s = FakeServices();
    GameMode_SetAccomplishmentServices(&s);
    GAMEMODE_MATCH_LINK link = {};
    link.get_current_period = [] { return period; };
    GameMode_SetMatchLink(&link);
    GameMode_ClearCareerData();
    GameMode_SetLeagueMode(3);
    GameMode_SetCareerStage(4);
    GameMode_SetLeagueDate(kToday);
    GameMode_SetCareerPlayerIndex(0);
    GameMode_SetCareerPoints(0, 0);
    GameMode_SetCareerPointsTotal(0, 0);
    std::memset(GameMode_GetAccomplishmentState(), 0, sizeof(ACCOMPLISHMENT_STATE));
    GameMode_ResetAccomplishments();
  }
  void TearDown() override {
    GameMode_SetAccomplishmentServices(nullptr);
    GameMode_SetMatchLink(nullptr);
    GameMode_ResetAccomplishmentTable();
    // Rows these tests complete would otherwise count for the next test in
    // the process.
    std::memset(GameMode_GetAccomplishmentState(), 0, sizeof(ACCOMPLISHMENT_STATE));
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_SetLeagueMode(0);
    GameMode_SetCareerStage(0);
    SMALL_ROSTER::TearDown();
  }
  void AddStatRow(int32_t row, int32_t time_class, int32_t reward, const ACCOMPLISHMENT_CONDITIONS& c) {
    file->row[row] = {ACCOMPLISHMENT_KIND_STATS, 1, 0, time_class, reward, 0, {}};
    std::memcpy(file->row[row].condition, &c, sizeof c);
  }
  void Install() {
    ASSERT_EQ(GameMode_InstallAccomplishmentTable(file.get(), sizeof *file), 1)
        << GameMode_GetAccomplishmentTableError();
  }
  static uint32_t Status(int32_t row) { return GameMode_GetAccomplishmentState()->row[row].status; }
  static void SetPosition(int32_t position) {
    RosterRecord_StoreField(GameMode_GetCareerPlayer(), PLAYERDATA_POSITION, position);
  }
  std::unique_ptr<ACCOMPLISHMENT_FILE> file;
};

TEST_F(Accomplishments, WrittenTableHoldsTheGivenRowsAndOthersAreEmpty) {
  const ACCOMPLISHMENT_ROW* row1 = GameMode_GetAccomplishmentRow(1);
  EXPECT_EQ(row1->kind, 1);
  EXPECT_EQ(row1->reward, 50);
  EXPECT_EQ(GameMode_GetAccomplishmentConditions(1)->main[0].stat, 55);
  EXPECT_EQ(GameMode_GetAccomplishmentReward(381), 10000);
  EXPECT_EQ(GameMode_GetAccomplishmentRow(381)->position_class, 4);
  EXPECT_EQ(GameMode_GetAccomplishmentTimeClass(8), 2);
  EXPECT_EQ(GameMode_GetAccomplishmentCallback(95)->args[1], 31);
  EXPECT_EQ(GameMode_GetAccomplishmentRow(200)->kind, 0);
  EXPECT_EQ(GameMode_GetAccomplishmentRow(-1), GameMode_GetAccomplishmentRow(0));
  EXPECT_EQ(GameMode_GetAccomplishmentRow(382), GameMode_GetAccomplishmentRow(0));
  EXPECT_EQ(GameMode_GetAccomplishmentCallback(1), nullptr);
  EXPECT_EQ(AccomplishmentTableWriter_Build(), AccomplishmentTableWriter_Build());
}

TEST_F(Accomplishments, DamagedTableIsRefusedWholeAndTheOldOneKept) {
  struct CASE {
    const char* what;
    void (*damage)(ACCOMPLISHMENT_FILE*);
  };
  const CASE cases[] = {
      {"magic", [](ACCOMPLISHMENT_FILE* f) { f->magic = 0; }},
      {"row count", [](ACCOMPLISHMENT_FILE* f) { f->rows = 381; }},
      {"kind", [](ACCOMPLISHMENT_FILE* f) { f->row[3].kind = 6; }},
      {"row 0", [](ACCOMPLISHMENT_FILE* f) { f->row[0].kind = 1; }},
      {"position", [](ACCOMPLISHMENT_FILE* f) { f->row[1].position_class = 5; }},
      {"reward", [](ACCOMPLISHMENT_FILE* f) { f->row[1].reward = -1; }},
      {"comparison", [](ACCOMPLISHMENT_FILE* f) { f->row[1].condition[4] = 3; }},
      {"threshold", [](ACCOMPLISHMENT_FILE* f) {
         const float nan = std::nanf("");
         std::memcpy(f->row[1].condition + 8, &nan, 4);
       }},
      {"check", [](ACCOMPLISHMENT_FILE* f) { f->row[35].condition[0] = 99; }},
      {"arguments", [](ACCOMPLISHMENT_FILE* f) { f->row[35].condition[12] = 9; }},
  };
  for (const CASE& c : cases) {
    ACCOMPLISHMENT_FILE damaged = *file;
    c.damage(&damaged);
    EXPECT_EQ(GameMode_InstallAccomplishmentTable(&damaged, sizeof damaged), 0) << c.what;
    EXPECT_STRNE(GameMode_GetAccomplishmentTableError(), "") << c.what;
    EXPECT_EQ(GameMode_GetAccomplishmentReward(1), 50) << c.what;
  }
  EXPECT_EQ(GameMode_InstallAccomplishmentTable(file.get(), sizeof *file - 1), 0);
  EXPECT_EQ(GameMode_InstallAccomplishmentTable(nullptr, sizeof *file), 0);
  EXPECT_EQ(GameMode_GetAccomplishmentReward(1), 50);
}

TEST_F(Accomplishments, CompletionPaysAndListsOnlyBigRewardsNewestFirst) {
  values[{55, 0}] = 6.0f;
  GameMode_CheckAccomplishment(1, 0);
  EXPECT_EQ(GameMode_IsAccomplishmentCompleted(1), 1);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 50);
  ACCOMPLISHMENT_RECENT_ENTRY recent[3];
  ASSERT_EQ(GameMode_GetRecentAccomplishments(recent, 3), 1);
  EXPECT_EQ(recent[0].row, 1);
  EXPECT_EQ(recent[0].date, kToday);
  GameMode_CheckAccomplishment(1, 0);  // paid once only
  EXPECT_EQ(GameMode_GetCareerPoints(0), 50);
  EXPECT_EQ(GameMode_GetRecentAccomplishments(recent, 3), 1);

  // Reward 40 pays but is not listed.
  values[{19, 0}] = 1.0f;
  GameMode_CheckAccomplishment(11, 0);
  EXPECT_EQ(GameMode_IsAccomplishmentCompleted(11), 1);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 90);
  EXPECT_EQ(GameMode_GetRecentAccomplishments(recent, 3), 1);

  // A pending completion only marks the row met.
  values[{55, 0}] = 12.0f;
  GameMode_CheckAccomplishment(2, 1);
  EXPECT_EQ(Status(2) & (ACCOMPLISHMENT_COMPLETED | ACCOMPLISHMENT_MET), ACCOMPLISHMENT_MET);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 90);
  EXPECT_EQ(GameMode_FirstPendingAccomplishment(), 2);
  GameMode_SetAccomplishmentState(2, 1, 0);
  EXPECT_EQ(Status(2) & (ACCOMPLISHMENT_COMPLETED | ACCOMPLISHMENT_MET), ACCOMPLISHMENT_COMPLETED);
  EXPECT_EQ(GameMode_FirstPendingAccomplishment(), 0);

  GameMode_SetAccomplishmentState(381, 1, 0);
  GameMode_SetAccomplishmentState(8, 1, 0);
  ASSERT_EQ(GameMode_GetRecentAccomplishments(recent, 5), 3);
  EXPECT_EQ(recent[0].row, 8);
  EXPECT_EQ(recent[1].row, 381);
  EXPECT_EQ(recent[2].row, 2);
  EXPECT_EQ(GameMode_GetRecentAccomplishments(recent, 1), 1);

  GameMode_SetAccomplishmentState(8, 0, 0);
  EXPECT_EQ(GameMode_IsAccomplishmentCompleted(8), 0);
}

TEST_F(Accomplishments, ConditionsThatFailLeaveTheRowOpen) {
  values[{55, 0}] = 4.0f;  // row 1 needs 5
  GameMode_CheckAccomplishment(1, 0);
  EXPECT_EQ(GameMode_IsAccomplishmentCompleted(1), 0);
  values[{19, 0}] = 2.0f;  // row 11 needs fewer than 2
  GameMode_CheckAccomplishment(11, 0);
  EXPECT_EQ(GameMode_IsAccomplishmentCompleted(11), 0);
  // Career rows read the career scope; a callback row is no stat row.
  values[{16, 0}] = 100.0f;
  EXPECT_EQ(GameMode_TestAccomplishment(381), 0);
  values[{16, 24}] = 100.0f;
  EXPECT_EQ(GameMode_TestAccomplishment(381), 1);
  EXPECT_EQ(GameMode_TestAccomplishment(35), 0);

  // Outside a running career nothing is decided or paid.
  values[{55, 0}] = 6.0f;
  GameMode_SetCareerStage(3);
  GameMode_CheckAccomplishment(1, 0);
  GameMode_SetAccomplishmentState(2, 1, 0);
  EXPECT_EQ(Status(1) | Status(2), 0u);
  GameMode_SetCareerStage(4);
  GameMode_SetCareerPlayerIndex(-1);
  EXPECT_EQ(GameMode_TestAccomplishment(1), 0);
}

TEST_F(Accomplishments, CounterRowNeedingThreeCompletesInItsThirdGame) {
  // A season row in counter mode is judged game by game.
  values[{55, 19}] = 100.0f;
  values[{55, 0}] = 25.0f;
  GameMode_CheckAccomplishment(10, 0);
  GameMode_CheckAccomplishment(10, 0);
  EXPECT_EQ(GameMode_IsAccomplishmentCompleted(10), 0);
  EXPECT_EQ(Status(10) >> ACCOMPLISHMENT_COUNTER_SHIFT, 2u);
  values[{55, 0}] = 10.0f;  // a game that misses does not count
  GameMode_CheckAccomplishment(10, 0);
  EXPECT_EQ(Status(10) >> ACCOMPLISHMENT_COUNTER_SHIFT, 2u);
  values[{55, 0}] = 25.0f;
  GameMode_CheckAccomplishment(10, 0);
  EXPECT_EQ(GameMode_IsAccomplishmentCompleted(10), 1);
  EXPECT_EQ(GameMode_GetCareerPoints(0), 500);
  // Counter rows keep no progress.
  GameMode_UpdateAccomplishmentProgress(10);
  EXPECT_EQ(GameMode_GetAccomplishmentState()->row[10].ratio, 0.0f);
}

TEST_F(Accomplishments, ProgressKeepsBestValuesAndRatios) {
  const ACCOMPLISHMENT_PROGRESS& less = GameMode_GetAccomplishmentState()->row[11];
  EXPECT_EQ(less.best[0], ACCOMPLISHMENT_NO_BEST);
  EXPECT_EQ(less.ratio, 0.0f);
  values[{19, 0}] = 5.0f;
  GameMode_UpdateAccomplishmentProgress(11);
  EXPECT_EQ(less.best[0], 5.0f);
  EXPECT_EQ(less.ratio, 2.5f);
  values[{19, 0}] = 7.0f;
  GameMode_UpdateAccomplishmentProgress(11);
  EXPECT_EQ(less.best[0], 5.0f);

  const ACCOMPLISHMENT_PROGRESS& most = GameMode_GetAccomplishmentState()->row[1];
  values[{55, 0}] = 3.0f;
  GameMode_UpdateAccomplishmentProgress(1);
  values[{55, 0}] = 2.0f;
  GameMode_UpdateAccomplishmentProgress(1);
  EXPECT_EQ(most.best[0], 3.0f);
  EXPECT_EQ(most.ratio, 0.6f);

  // Two conditions: the mean of 10/20 and a less-than term of 1 (its excess
  // vanishes at the stored scale); a lower mean keeps the old values.
  const ACCOMPLISHMENT_PROGRESS& both = GameMode_GetAccomplishmentState()->row[12];
  values[{55, 0}] = 10.0f;
  values[{19, 0}] = 6.0f;
  GameMode_UpdateAccomplishmentProgress(12);
  EXPECT_EQ(both.ratio, 0.75f);
  EXPECT_EQ(both.best[0], 10.0f);
  EXPECT_EQ(both.best[1], 6.0f);
  values[{55, 0}] = 4.0f;
  GameMode_UpdateAccomplishmentProgress(12);
  EXPECT_EQ(both.ratio, 0.75f);
  EXPECT_EQ(both.best[0], 10.0f);

  // Season and career rows store the current values, ratio untouched.
  values[{16, 24}] = 42.0f;
  GameMode_UpdateAccomplishmentProgress(381);
  EXPECT_EQ(GameMode_GetAccomplishmentState()->row[381].best[0], 42.0f);
  EXPECT_EQ(GameMode_GetAccomplishmentState()->row[381].ratio, 0.0f);

  EXPECT_EQ(GameMode_IsAccomplishmentTrackable(11), 1);
  EXPECT_EQ(GameMode_IsAccomplishmentTrackable(12), 0);
  EXPECT_EQ(GameMode_IsAccomplishmentTrackable(10), 1);
  EXPECT_EQ(GameMode_IsAccomplishmentTrackable(35), 1);
  EXPECT_EQ(GameMode_IsAccomplishmentTrackable(27), 0);
}

TEST_F(Accomplishments, CallbackChecksAnswerOnlyTheirEvent) {
  struct CASE {
    const char* what;
    int32_t row, event;
    void (*arrange)();
    uint32_t status;
  };
  const CASE cases[] = {
      {"counter at 4", 35, 6, [] { GameMode_SetAccomplishmentCounter(0, 4); }, ACCOMPLISHMENT_COMPLETED},
      {"counter at 3", 35, 6, [] { GameMode_SetAccomplishmentCounter(0, 3); }, 0},
      {"counter, other event", 35, 7, [] { GameMode_SetAccomplishmentCounter(0, 9); }, 0},
      {"second counter at 2", 36, 7, [] { GameMode_SetAccomplishmentCounter(1, 2); }, ACCOMPLISHMENT_COMPLETED},
      {"overtime period 7", 80, 0, [] { period = 7; }, ACCOMPLISHMENT_MET},
      {"period 6", 80, 0, [] { period = 6; }, 0},
      {"league count 31", 94, 5, [] { league_count = 31; }, ACCOMPLISHMENT_COMPLETED},
      {"league count 30", 94, 5, [] { league_count = 30; }, 0},
      {"word above 0x1FFFFFFF", 29, 3, [] { word32 = 0x20000000u; }, ACCOMPLISHMENT_COMPLETED},
      {"word 0x1FFFFFFF", 29, 3, [] { word32 = 0x1FFFFFFFu; }, 0},
      {"ranks within 10", 95, 5, [] { ranks = {{33, 1}, {31, 10}, {28, 4}}; }, ACCOMPLISHMENT_COMPLETED},
      {"one rank 11", 95, 5, [] { ranks = {{33, 1}, {31, 11}, {28, 4}}; }, 0},
      {"one unranked", 95, 5, [] { ranks = {{33, 1}, {28, 4}}; }, 0},
  };
  for (const CASE& c : cases) {
    GameMode_ResetAccomplishments();
    GameMode_SetCareerPoints(0, 0);
    c.arrange();
    GameMode_NotifyAccomplishmentCallback(c.row, c.event);
    EXPECT_EQ(Status(c.row), c.status) << c.what;
    ranks.clear();
    period = league_count = 0;
    word32 = 0;
  }
  // Each ranking is finished before it is read.
  finished.clear();
  ranks = {{33, 2}, {31, 2}, {28, 2}};
  GameMode_ResetAccomplishments();
  GameMode_NotifyAccomplishmentCallback(95, 5);
  EXPECT_EQ(finished, (std::vector<int32_t>{33, 31, 28}));
  // A completed row is not asked again.
  finished.clear();
  GameMode_NotifyAccomplishmentCallback(95, 5);
  EXPECT_TRUE(finished.empty());
  // The reset clears the counters.
  GameMode_SetAccomplishmentCounter(3, 5);
  GameMode_ResetAccomplishments();
  EXPECT_EQ(GameMode_GetAccomplishmentCounter(3), 0);
  EXPECT_EQ(Status(95), 0u);
}

TEST_F(Accomplishments, AnnouncingSkipsRowEightButMarksIt) {
  for (int32_t row : {1, 8, 381}) GameMode_SetAccomplishmentState(row, 1, 0);
  GameMode_SetAccomplishmentState(2, 1, 1);  // met only: not announced
  GameMode_SetAccomplishmentAnnounced(381, 1);
  EXPECT_EQ(GameMode_CountUnannouncedAccomplishments(), 3);
  int32_t menu = 0;
  GameMode_AnnounceAccomplishments(&menu);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].first, 0x85EB3CC9u);
  EXPECT_EQ(posted[0].second, GameMode_GetAccomplishmentNameHash(1));
  EXPECT_EQ(GameMode_IsAccomplishmentAnnounced(8), 1);
  EXPECT_EQ(GameMode_IsAccomplishmentAnnounced(2), 0);
  EXPECT_EQ(GameMode_CountUnannouncedAccomplishments(), 1);
  GameMode_MarkAccomplishmentsAnnounced();
  EXPECT_EQ(GameMode_CountUnannouncedAccomplishments(), 0);
  GameMode_AnnounceAccomplishments(&menu);
  EXPECT_EQ(posted.size(), 1u);
}

TEST_F(Accomplishments, IterationFollowsPositionClassAndAvailability) {
  auto list = [](bool pending) {
    std::vector<int32_t> out;
    for (int32_t r = pending ? GameMode_FirstPendingAccomplishment() : GameMode_FirstAccomplishmentForPosition();
         r; r = pending ? GameMode_NextPendingAccomplishment(r) : GameMode_NextAccomplishmentForPosition(r))
      out.push_back(r);
    return out;
  };
  SetPosition(4);  // a centre: class 4
  std::vector<int32_t> rows = list(false);
  EXPECT_NE(std::find(rows.begin(), rows.end(), 381), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), 333), rows.end());
  EXPECT_EQ(std::find(rows.begin(), rows.end(), 80), rows.end());
  SetPosition(0);  // a point guard: class 1
  rows = list(false);
  EXPECT_EQ(rows.front(), 1);
  EXPECT_NE(std::find(rows.begin(), rows.end(), 80), rows.end());
  EXPECT_EQ(std::find(rows.begin(), rows.end(), 381), rows.end());

  // A row of availability 0 drops out while the career follows the
  // pre-built player.
  file->row[2].availability = 0;
  Install();
  EXPECT_EQ(GameMode_NextAccomplishmentForPosition(1), 2);
  GameMode_SetPrebuiltFlag(1);
  EXPECT_EQ(GameMode_NextAccomplishmentForPosition(1), 8);
  GameMode_SetPrebuiltFlag(0);

  EXPECT_TRUE(list(true).empty());
  GameMode_SetAccomplishmentState(381, 1, 1);  // another class's row
  GameMode_SetAccomplishmentState(9, 1, 1);
  EXPECT_EQ(list(true), std::vector<int32_t>{9});
  GameMode_SetCareerPlayerIndex(-1);
  EXPECT_EQ(GameMode_FirstAccomplishmentForPosition(), 0);
}

TEST_F(Accomplishments, SmallQueries) {
  EXPECT_EQ(GameMode_IsCareerAccomplishmentRow(381), 1);  // blocks: a kind-3 stat
  EXPECT_EQ(GameMode_IsCareerAccomplishmentRow(1), 0);
  EXPECT_EQ(GameMode_AccomplishmentUsesRankedStat(GameMode_GetAccomplishmentConditions(8)), 1);  // kind 2
  EXPECT_EQ(GameMode_AccomplishmentUsesRankedStat(GameMode_GetAccomplishmentConditions(11)), 1);  // less than
  EXPECT_EQ(GameMode_AccomplishmentUsesRankedStat(GameMode_GetAccomplishmentConditions(1)), 0);
  EXPECT_EQ(GameMode_AccomplishmentUsesRankedStat(nullptr), 0);
  const uint32_t names[][2] = {{0, 0}, {1, 0xEC7A4F0Fu}, {2, 0x3081D82Bu}, {3, 0xAE554053u}, {4, 0}};
  for (const auto& n : names)
    EXPECT_EQ(GameMode_GetAccomplishmentClassName(static_cast<int32_t>(n[0])), n[1]) << n[0];
  EXPECT_EQ(GameMode_GetAccomplishmentStateSize(), 10736);
}

TEST_F(Accomplishments, StateRoundTripsAndDamagedBlocksAreRefused) {
  values[{55, 0}] = 12.0f;
  GameMode_CheckAccomplishment(2, 0);
  GameMode_SetAccomplishmentCounter(2, 7);
  std::vector<uint8_t> saved(GameMode_GetAccomplishmentStateSize());
  GameMode_SaveAccomplishments(saved.data());

  GameMode_ResetAccomplishments();
  ASSERT_EQ(GameMode_LoadAccomplishments(saved.data()), 1);
  EXPECT_EQ(GameMode_IsAccomplishmentCompleted(2), 1);
  EXPECT_EQ(GameMode_GetAccomplishmentCounter(2), 7);
  std::vector<uint8_t> again(saved.size());
  GameMode_SaveAccomplishments(again.data());
  EXPECT_EQ(again, saved);

  // The career save block carries the state byte for byte.
  GameMode_SetCareerSaveSection(CAREER_SECTION_ACCOMPLISHMENTS, GameMode_GetAccomplishmentSection());
  std::vector<uint8_t> block(GameMode_GetCareerSaveSize());
  GameMode_WriteCareerSave(block.data());
  EXPECT_EQ(std::memcmp(block.data() + CAREER_SECTION_OFFSETS[CAREER_SECTION_ACCOMPLISHMENTS], saved.data(),
                        saved.size()),
            0);
  GameMode_ResetAccomplishments();
  ASSERT_EQ(GameMode_ReadCareerSave(block.data()), 1);
  EXPECT_EQ(GameMode_IsAccomplishmentCompleted(2), 1);

  struct CASE {
    const char* what;
    size_t offset;
    uint32_t word;
  };
  const CASE damaged[] = {
      {"recent row 382", offsetof(ACCOMPLISHMENT_STATE, recent), 382},
      {"recent row -1", offsetof(ACCOMPLISHMENT_STATE, recent) + 8, 0xFFFFFFFFu},
      {"best value NaN", offsetof(ACCOMPLISHMENT_STATE, row) + 28 * 5 + 4, 0x7FC00000u},
      {"ratio NaN", offsetof(ACCOMPLISHMENT_STATE, row) + 28 * 5 + 24, 0x7FC00000u},
  };
  for (const CASE& c : damaged) {
    std::vector<uint8_t> bad = saved;
    std::memcpy(bad.data() + c.offset, &c.word, 4);
    GameMode_SetAccomplishmentCounter(2, 1);
    EXPECT_EQ(GameMode_LoadAccomplishments(bad.data()), 0) << c.what;
    EXPECT_EQ(GameMode_GetAccomplishmentCounter(2), 1) << c.what;
    std::vector<uint8_t> bad_block = block;
    std::memcpy(bad_block.data() + CAREER_SECTION_OFFSETS[CAREER_SECTION_ACCOMPLISHMENTS] + c.offset, &c.word, 4);
    EXPECT_EQ(GameMode_ReadCareerSave(bad_block.data()), 0) << c.what;
  }
  GameMode_SetCareerSaveSection(CAREER_SECTION_ACCOMPLISHMENTS, nullptr);
}

// Row 9 compares season values with the league's season records, in
// ordinary scheduled games only.
class SeasonRecordCheck : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    auto file = std::make_unique<ACCOMPLISHMENT_FILE>();
    AccomplishmentTableWriter_FillTable(file.get());
    ASSERT_EQ(GameMode_InstallAccomplishmentTable(file.get(), sizeof *file), 1);
    values.clear();
    const GAMEMODE_ACCOMPLISHMENT_SERVICES s = FakeServices();
    GameMode_SetAccomplishmentServices(&s);
    GameMode_SetLeagueMode(3);
    // Entering the mode brings the game-mode package's empty schedule; this
    // game stands outside any schedule.
    if (RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
    GameMode_SetCareerStage(4);
    GameMode_SetCareerPlayerIndex(0);
    GameMode_ResetAccomplishments();
    std::memset(&game, 0, sizeof game);
    RosterData_SetCurrentGame(&game);
  }
  void TearDown() override {
    RosterData_SetCurrentGame(static_cast<SCHEDULE_GAME*>(nullptr));
    GameMode_SetAccomplishmentServices(nullptr);
    GameMode_ResetAccomplishmentTable();
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_SetLeagueMode(0);
    GameMode_SetCareerStage(0);
    ROSTER_TEST::TearDown();
  }
  SCHEDULE_GAME game;
};

TEST_F(SeasonRecordCheck, MetWhenATruncatedSeasonValueBeatsTheRecord) {
  RECORDDATA* record = RosterData_GetRecordEntry(nullptr, 4, 6);
  ASSERT_NE(record, nullptr);
  for (int32_t i : {7, 4, 5, 2}) RosterData_GetRecordEntry(nullptr, 4, i)->value = 1000.0f;
  record->value = 10.0f;
  const int32_t stat = RosterData_GetRecordStatId(6);
  struct CASE {
    float season;
    int32_t kind;
    int32_t event;
    uint32_t status;
  };
  const CASE cases[] = {
      {10.9f, 0, 0, 0},                   // truncated to 10: not above
      {11.0f, 0, 0, ACCOMPLISHMENT_MET},  // above
      {11.0f, 0, 1, 0},                   // another event
      {11.0f, 1, 0, 0},                   // not an ordinary game
      {11.0f, 3, 0, 0},
  };
  for (const CASE& c : cases) {
    GameMode_ResetAccomplishments();
    values[{stat, 19}] = c.season;
    RosterData_SetGameKind(&game, c.kind);
    GameMode_NotifyAccomplishmentCallback(9, c.event);
    EXPECT_EQ(GameMode_GetAccomplishmentState()->row[9].status, c.status) << c.season << " kind " << c.kind;
  }
}

}  // namespace career_accomplishments_test
