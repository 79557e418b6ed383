// Writing a finished match into the teams' record books: records replaced
// on ties, results and means, the last game with its capped period points
// and 70-shot chart, the head-to-head table and the saturating item lists,
// bounded names, a stored book read back clamped, and a whole match in the
// program's frame ending with both books written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/history/team_record_book.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/league_rating_stats.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/teams/team_data.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace team_record_book_test {

using match_fixture::MATCH_TEST;

constexpr uint64_t kDate = 0x0102030405060708ull;
std::vector<RULES_CHART_SHOT> g_shots;

TEAMDATA& TeamRow(int32_t side) {
  static TEAMDATA rows[2] = {};
  return rows[side];
}

// Both teams linked to valid books, the date and shot services filled.
struct BOOKS {
  std::unique_ptr<TEAM_HISTORY_RECORD> h[2] = {std::make_unique<TEAM_HISTORY_RECORD>(),
                                               std::make_unique<TEAM_HISTORY_RECORD>()};
  void Link() {
    for (int32_t side = 0; side < 2; ++side) {
      std::memset(h[side].get(), 0, sizeof(TEAM_HISTORY_RECORD));
      for (RULES_HEAD_TO_HEAD& row : h[side]->book.head_to_head) row.opponent_id = -1;
      h[side]->size_word = RULES_HISTORY_BYTES;
      h[side]->book.valid = 1;
      Rules_GetHistoryLink(Player_GetTeamGameRecord(side))->record = h[side].get();
    }
    RULES_RECORD_BOOK_SERVICES s{};
    s.dated_now = [] { return kDate; };
    s.shot_outcomes = [](RULES_CHART_SHOT* out, int32_t capacity) {
      const int32_t n = std::min(capacity, static_cast<int32_t>(g_shots.size()));
      std::copy(g_shots.begin(), g_shots.begin() + n, out);
      return n;
    };
    Rules_SetRecordBookServices(&s);
    g_shots.clear();
  }
  void Unlink() {
    for (int32_t side = 0; side < 2; ++side) Rules_GetHistoryLink(Player_GetTeamGameRecord(side))->record = nullptr;
    Rules_SetRecordBookServices(nullptr);
  }
  RULES_RECORD_BOOK& Book(int32_t side) { return h[side]->book; }
};

void UseTeamRows() {
  GAMEPLAY_MATCH_TEAMS teams = match_fixture::Teams();
  teams.home_team = [] { return &TeamRow(0); };
  teams.away_team = [] { return &TeamRow(1); };
  Player_SetMatchTeams(&teams);
  TeamRow(0) = TeamRow(1) = TEAMDATA{};
  TeamRow(0).team_id = 11;
  TeamRow(1).team_id = 22;
}

class RECORD_BOOK : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    UseTeamRows();
    match_fixture::ClearTeamBoxes();
    books_.Link();
  }
  void TearDown() override {
    books_.Unlink();
    MATCH_TEST::TearDown();
  }
  static void Score(TEAM_GAME_RECORD* team, int32_t slot, int32_t points, int32_t period) {
    Player_AddBoxPoints(Rules_GetPlayerGameRecord(Slot(team, slot)), points, period);
  }
  BOOKS books_;
};

// A value at least the stored one replaces it with this game's opponent and
// date (a tie too); a lower one keeps the stored holder.
TEST_F(RECORD_BOOK, ATieReplacesTheRecordsDateAndOpponent) {
  struct CASE {
    uint16_t stored;
    bool replaced;
  };
  Score(Home(), 1, 12, 1);
  Score(Home(), 2, 8, 2);
  for (const CASE c : {CASE{20, true}, CASE{21, false}, CASE{19, true}}) {
    RULES_TEAM_RECORD_ENTRY& e = books_.Book(0).team_records[0];
    e = RULES_TEAM_RECORD_ENTRY{};
    e.value = c.stored;
    e.opponent_id = 99;
    Rules_UpdateTeamRecordBook(Home());
    EXPECT_EQ(e.opponent_id, c.replaced ? 22 : 99) << c.stored;
    EXPECT_EQ(e.value, c.replaced ? 20 : c.stored);
    EXPECT_EQ(e.stamp.date[0], c.replaced ? 0x08 : 0) << "little-endian date";
    EXPECT_EQ(e.stamp.date[7], c.replaced ? 0x01 : 0);
  }
  // The best half and the best period of the team's points.
  EXPECT_EQ(books_.Book(0).team_records[1].value, 20);
  EXPECT_EQ(books_.Book(0).team_records[2].value, 12);
}

TEST_F(RECORD_BOOK, ResultsAndRunningMeans) {
  Score(Home(), 1, 10, 1);
  Score(Away(), 1, 5, 1);
  Rules_GetState()->period_length = 720.0f;
  books_.Book(0).wins = 1;
  books_.Book(0).mean_period_length = 360.0f;
  Rules_UpdateTeamRecordBook(Home());
  Rules_UpdateTeamRecordBook(Away());
  EXPECT_EQ(books_.Book(0).wins, 2u);
  EXPECT_EQ(books_.Book(1).losses, 1u);
  EXPECT_FLOAT_EQ(books_.Book(0).mean_period_length, 540.0f);
  EXPECT_FLOAT_EQ(books_.Book(1).mean_period_length, 720.0f);
  EXPECT_FLOAT_EQ(books_.Book(1).mean_scale_level, static_cast<float>(GameMode_GetScaleLevel()));
  // A player's best period and game.
  EXPECT_EQ(books_.Book(0).player_records[0].value, 0);
  Rules_UpdatePlayerRecordBook(Home());
  EXPECT_EQ(books_.Book(0).player_records[0].value, 10);
  EXPECT_EQ(books_.Book(0).player_records[1].value, 10);
  EXPECT_EQ(books_.Book(0).player_records[0].stamp.date[1], 0x07);
}

// Only a linked history whose valid word is 1 is written.
TEST_F(RECORD_BOOK, AnInvalidHistoryWritesNothing) {
  Score(Home(), 1, 10, 1);
  Rules_GetTeamStatsOf(Home())->tallies[4] = 3.0f;
  for (uint32_t valid : {0u, 2u}) {
    books_.Book(0).valid = books_.Book(1).valid = valid;
    std::vector<uint8_t> before[2];
    for (int32_t side = 0; side < 2; ++side) {
      before[side].resize(RULES_HISTORY_BYTES);
      Rules_WriteTeamHistory(books_.h[side].get(), before[side].data());
    }
    Rules_WriteRecordBooks();
    Rules_SetPlayerRecord(0, 50, Home(), Slot(Home(), 1));
    for (int32_t side = 0; side < 2; ++side)
      EXPECT_EQ(std::memcmp(before[side].data(), books_.h[side].get(), RULES_HISTORY_BYTES), 0) << valid;
  }
}

// The game end copies each side's team tallies (its working block) into its
// history, at byte 31320, little-endian.
TEST_F(RECORD_BOOK, TheWorkingBlocksTalliesAreStored) {
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t i = 0; i < RULES_TEAM_TALLIES; ++i)
      Rules_GetTeamStatsOf(Player_GetTeamGameRecord(side))->tallies[i] = 0.5f * static_cast<float>(i + 40 * side);
  Rules_WriteRecordBooks();
  for (int32_t side = 0; side < 2; ++side) {
    std::vector<uint8_t> bytes(RULES_HISTORY_BYTES);
    Rules_WriteTeamHistory(books_.h[side].get(), bytes.data());
    for (int32_t i = 0; i < RULES_TEAM_TALLIES; ++i) {
      const uint8_t* at = bytes.data() + 31320 + 4 * i;
      const uint32_t bits = at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
      float f;
      std::memcpy(&f, &bits, 4);
      EXPECT_EQ(f, 0.5f * static_cast<float>(i + 40 * side)) << side << " " << i;
    }
  }
}

TEST_F(RECORD_BOOK, LastGamePeriodsChartAndLeaders) {
  Score(Home(), 1, 300, 1);
  Score(Home(), 2, 20, 2);
  Rules_GetPlayerGameRecord(Slot(Home(), 3))->period_pairs[0][1] = 9;  // defensive rebounds
  // 100 home field-goal attempts, one away shot and one non-field-goal.
  g_shots.push_back({Slot(Away(), 1), 1, 1, 0.0f, 0.0f});
  g_shots.push_back({Slot(Home(), 1), 1, 0, 0.0f, 0.0f});
  g_shots.push_back({Slot(Home(), 1), 1, 1, 304.8f, 609.6f});  // 10 ft, 20 ft
  for (int32_t i = 0; i < 99; ++i) g_shots.push_back({Slot(Home(), 2), 0, 1, -30.48f, 30.48f});
  Rules_RecordLastGame(Home());
  const RULES_LAST_GAME& g = books_.Book(0).last_game;
  EXPECT_EQ(g.flags & RULES_LAST_GAME_HOME, RULES_LAST_GAME_HOME);
  EXPECT_EQ(g.teams[0].period_points[0], 255) << "300 points store 255";
  EXPECT_EQ(g.teams[0].period_points[1], 20);
  EXPECT_EQ(g.chart_count, 70u);
  EXPECT_EQ(g.chart[0], 1u | 10u << 1 | 20u << 9);
  EXPECT_EQ(g.chart[1] & 1u, 0u);
  EXPECT_EQ(g.teams[0].leaders[0].value, 300);
  EXPECT_EQ(g.teams[0].leaders[1].value, 9);
  EXPECT_EQ(g.opponent_numbers[0], 0);
}

// The opponent's row counts the game; at 255 every row halves; the table
// stays sorted by games.
TEST_F(RECORD_BOOK, HeadToHeadHalvesAndStaysSorted) {
  RULES_HEAD_TO_HEAD* rows = books_.Book(0).head_to_head;
  rows[0] = {33, 254, 0, 0, 0, 0};
  rows[1] = {22, 254, 0, 100, 10, 0};
  rows[2] = {44, 40, 0, 0, 0, 0};
  Score(Home(), 1, 2, 1);
  Rules_CountHeadToHead(Home());
  EXPECT_EQ(rows[0].opponent_id, 33);
  EXPECT_EQ(rows[0].games, 127);
  EXPECT_EQ(rows[1].opponent_id, 22);
  EXPECT_EQ(rows[1].games, 127);
  EXPECT_EQ(rows[1].wins, 101);
  EXPECT_EQ(rows[2].games, 20);
  for (int32_t i = 0; i + 1 < RULES_HEAD_TO_HEAD_ROWS; ++i) EXPECT_GE(rows[i].games, rows[i + 1].games) << i;
  // A new opponent takes a free row.
  TeamRow(1).team_id = 55;
  Rules_CountHeadToHead(Home());
  EXPECT_EQ(rows[3].opponent_id, 55);
  EXPECT_EQ(rows[3].wins, 1);
}

// A plain model of the item list: find or place, halve at 255, stable sort
// by tally, replace the last when there is no room.
void ModelCount(uint32_t id, std::vector<RULES_HISTORY_ITEM>& list) {
  auto it = std::find_if(list.begin(), list.end(), [&](const RULES_HISTORY_ITEM& e) { return e.id == id; });
  bool placed = it != list.end();
  if (placed) {
    if (++it->tally == 255)
      for (auto& e : list) e.tally = static_cast<uint8_t>(e.tally / 2);
  } else {
    auto free = std::find_if(list.begin(), list.end(), [](const RULES_HISTORY_ITEM& e) { return e.id == 0; });
    if (free != list.end()) free->id = id, free->tally = 1, placed = true;
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const RULES_HISTORY_ITEM& a, const RULES_HISTORY_ITEM& b) { return a.tally > b.tally; });
  if (!placed) list.back().id = id, list.back().tally = 1;
}

TEST(TeamRecordBook, CountHistoryItemFollowsTheModel) {
  struct CASE {
    const char* what;
    std::vector<uint32_t> ids;
    int32_t size;
  };
  std::vector<uint32_t> many, saturate;
  for (uint32_t i = 1; i <= 14; ++i) many.push_back(i);
  for (int32_t i = 0; i < 260; ++i) saturate.push_back(i % 3 == 0 ? 7u : 8u);
  const CASE cases[] = {
      {"repeats rise", {5, 6, 6, 7, 7, 7}, 10},
      {"a full list replaces its last", many, 10},
      {"halving at 255", saturate, 10},
      {"one entry", {3, 4, 4}, 1},
  };
  for (const CASE& c : cases) {
    std::vector<RULES_HISTORY_ITEM> list(static_cast<size_t>(c.size)), model(list);
    for (uint32_t id : c.ids) {
      Rules_CountHistoryItem(id, list.data(), c.size);
      ModelCount(id, model);
    }
    for (int32_t i = 0; i < c.size; ++i) {
      EXPECT_EQ(list[i].id, model[i].id) << c.what << " " << i;
      EXPECT_EQ(list[i].tally, model[i].tally) << c.what << " " << i;
    }
  }
}

// "first last" is cut to 64 code units, never inside a surrogate pair.
TEST_F(RECORD_BOOK, HolderNamesStayInTheirSixtyFourUnits) {
  char16_t* texts = static_cast<char16_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(texts, nullptr);
  char16_t* first = texts;
  char16_t* last = texts + 100;
  for (int32_t i = 0; i < 40; ++i) first[i] = u'a';
  first[40] = 0;
  // 40 + space = 41; then 22 units and a pair that would end at 65.
  for (int32_t i = 0; i < 22; ++i) last[i] = u'b';
  last[22] = 0xD83D;
  last[23] = 0xDE00;
  last[24] = u'c';
  last[25] = 0;
  PLAYERDATA* row = Actor_GetPlayerRow(Slot(Home(), 1));
  const PLAYERDATA saved = *row;
  row->first_name = first;
  row->last_name = last;
  RULES_RECORD_HOLDER holder;
  std::memset(&holder, 0x7F, sizeof holder);
  Rules_FormatRecordHolder(Slot(Home(), 1), &holder);
  EXPECT_EQ(holder.name[40], u' ');
  EXPECT_EQ(holder.name[62], u'b');
  EXPECT_EQ(holder.name[63], 0) << "the pair does not fit";
  EXPECT_EQ(holder.small_a, static_cast<int32_t>(RosterRecord_GetOverallFraction(row) * 100.0f) & 0x7F);
  EXPECT_EQ(holder.small_b, RosterRecord_GetPrimaryPosition(row));
  EXPECT_LT(holder.small_b, 8);
  last[22] = u'b';  // now the text runs past 64: cut at 64
  Rules_FormatRecordHolder(Slot(Home(), 1), &holder);
  EXPECT_EQ(holder.name[63], u'b');
  *row = saved;
  Window_FreePages(texts, KZWINDOW_GRANULE);
}

// Read from a saved profile: the chart count is clamped to its table.
TEST(TeamRecordBook, AStoredChartCountIsClampedOnRead) {
  auto record = std::make_unique<TEAM_HISTORY_RECORD>();
  std::memset(record.get(), 0, sizeof(TEAM_HISTORY_RECORD));
  record->size_word = RULES_HISTORY_BYTES;
  record->book.last_game.chart_count = 1000;
  std::vector<uint8_t> bytes(RULES_HISTORY_BYTES);
  Rules_WriteTeamHistory(record.get(), bytes.data());
  auto read = std::make_unique<TEAM_HISTORY_RECORD>();
  ASSERT_EQ(Rules_ReadTeamHistory(bytes.data(), bytes.size(), read.get()), 1);
  EXPECT_EQ(read->book.last_game.chart_count, 70u);
}

// The game end's roster-kind counts from the side's match players: each
// count once per game whatever the number of such players, five class-A
// players for count 5, and the group halved when the games counter reaches
// 255.
struct KIND_PLAYER {
  int32_t words[3];
  bool star;  // masked overall 0.9 or more
};
std::vector<KIND_PLAYER> g_kind_players;
PLAYERDATA& KindRow(bool star) {
  static PLAYERDATA rows[2] = {};
  return rows[star ? 1 : 0];
}

TEST_F(RECORD_BOOK, RosterKindsCountOncePerGameByClassAndOverall) {
  // League ranges set by hand: all 99 reads 0.99, all 25 the floor.
  const LEAGUE_RATING_STATS saved = *RosterRecord_GetLeagueRatingStats();
  for (auto& row : RosterRecord_GetLeagueRatingStats()->fields)
    for (auto& r : row) r = {50.0f, 60.0f};
  for (int32_t i = 0; i < RATING_BYTE_COUNT; ++i) {
    RosterRecord_SetRating(&KindRow(false), i, 25);
    RosterRecord_SetRating(&KindRow(true), i, 99);
  }
  ASSERT_LT(RosterRecord_GetMaskedOverall(&KindRow(false)), 0.9f);
  ASSERT_GE(RosterRecord_GetMaskedOverall(&KindRow(true)), 0.9f);
  RULES_RECORD_BOOK_SERVICES s{};
  s.match_player_count = [](int32_t side) { return side == 0 ? static_cast<int32_t>(g_kind_players.size()) : 0; };
  s.match_player_row = [](int32_t, int32_t slot) -> const PLAYERDATA* { return &KindRow(g_kind_players[slot].star); };
  s.match_player_extra = [](int32_t, int32_t slot) -> const int32_t* { return g_kind_players[slot].words; };
  Rules_SetRecordBookServices(&s);
  const KIND_PLAYER a_star{{1, 1, 0}, true}, a{{1, 1, 0}, false}, b_star{{3, 4, 0}, true}, b{{3, 3, 0}, false},
      other_star{{2, 1, 4}, true}, other{{2, 1, 2}, false};
  struct CASE {
    std::vector<KIND_PLAYER> players;
    uint8_t counts[RULES_ROSTER_KIND_COUNTS];
  };
  const CASE cases[] = {
      {{}, {0, 0, 0, 0, 0, 0, 0}},
      {{b_star, b_star, a}, {1, 0, 0, 1, 1, 0, 0}},
      {{b, a_star, other_star, other}, {0, 1, 1, 0, 1, 0, 1}},
      {{a, a, a_star, a, other}, {0, 1, 0, 1, 0, 0, 0}},
      {{a, a, a_star, a, a}, {0, 1, 0, 1, 0, 1, 0}},
  };
  RULES_ROSTER_KINDS& k = books_.h[0]->roster_kinds;
  for (const CASE& c : cases) {
    k = RULES_ROSTER_KINDS{};
    g_kind_players = c.players;
    Rules_CountRosterKinds(Home());
    EXPECT_EQ(k.games, 1);
    for (int32_t i = 0; i < RULES_ROSTER_KIND_COUNTS; ++i)
      EXPECT_EQ(k.counts[i], c.counts[i]) << c.players.size() << " players, count " << i;
  }
  // The 255th game halves the group before the game's own counts.
  k = RULES_ROSTER_KINDS{254, {100, 7, 0, 0, 0, 0, 0}};
  g_kind_players = {b_star};
  Rules_CountRosterKinds(Home());
  EXPECT_EQ(k.games, 127);
  EXPECT_EQ(k.counts[0], 51);
  EXPECT_EQ(k.counts[1], 3);
  g_kind_players.clear();
  *RosterRecord_GetLeagueRatingStats() = saved;
}

// ------------------------------------------------------------ in a match

class RecordBookInAMatch : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    saved_minutes_ = GameMode_GetQuarterMinutes();
    GameMode_SetQuarterMinutes(1);
  }
  void TearDown() override {
    books_.Unlink();
    GameMode_SetQuarterMinutes(saved_minutes_);
    GAME_START_TEST::TearDown();
  }
  default_clips_fixture::LOADED_CLIPS clips;
  BOOKS books_;
  int32_t saved_minutes_ = 0;
};

// The program's frame from the last seconds of period 4 to the game's end:
// the end writes both books, which read back byte for byte.
TEST_F(RecordBookInAMatch, TheGamesEndWritesBothBooks) {
  StartLiveGame(86);
  books_.Link();
  // Home leads by 7 (the player's points and, where the team's block is not
  // its players' sum, the team's).
  Player_AddBoxPoints(Rules_GetPlayerGameRecord(Slot(Home(), 1)), 7, 4);
  if (Rules_GetScoreMargin(Home()) == 0) Player_AddBoxPoints(match_fixture::TeamBox(0), 7, 4);
  match_fixture::SetClock(4, 1.0f, 60.0f);
  int32_t frames = 0;
  for (; frames < 60 * 8 && !Rules_IsGameOver(); ++frames) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_TRUE(Rules_IsGameOver()) << "state " << GameType_GetCurrentStateId();
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(books_.h[0]->roster_kinds.games, 1) << "the roster kinds count the game once";
  EXPECT_EQ(books_.Book(0).wins, 1u);
  EXPECT_EQ(books_.Book(1).losses, 1u);
  EXPECT_EQ(books_.Book(0).team_records[0].value, 7);
  EXPECT_EQ(books_.Book(0).head_to_head[0].wins, 1);
  EXPECT_EQ(books_.Book(1).head_to_head[0].losses, 1);
  for (int32_t side = 0; side < 2; ++side) {
    std::vector<uint8_t> bytes(RULES_HISTORY_BYTES);
    Rules_WriteTeamHistory(books_.h[side].get(), bytes.data());
    auto read = std::make_unique<TEAM_HISTORY_RECORD>();
    ASSERT_EQ(Rules_ReadTeamHistory(bytes.data(), bytes.size(), read.get()), 1);
    EXPECT_EQ(std::memcmp(read.get(), books_.h[side].get(), RULES_HISTORY_BYTES), 0) << side;
  }
}

}  // namespace team_record_book_test
