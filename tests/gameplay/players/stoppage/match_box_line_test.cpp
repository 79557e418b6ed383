/*
 * Drives the box score updates and reads on blocks with known contents and compares the outcome
 * with values worked out by hand. The counter tests need no match: they pass a local zeroed block
 * straight to the functions. The tests on MATCH_TEST call Start first, because the player's block
 * and the two team blocks are reached through the running match. Row 0 of a block is the total,
 * rows 1 to 4 are the regular periods and row 5 takes all overtimes, so an update in period 6
 * changes rows 5 and 0.
 */
#include "gameplay/players/stoppage/match_box_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "tests/support/match_fixture.h"

namespace match_box_line_test {

using match_fixture::MATCH_TEST;
using match_fixture::TeamBox;

// One member of the update family: its call, the counter it changes in a
// row and the amount it adds.
struct UPDATE {
  // Streamed into the failure messages, since one loop runs the whole table.
  const char* name;
  // Returns the counter as void* so that 16-bit and 32-bit counters fit the same table.
  void* (*run)(BoxScoreBlock* block, int32_t period);
  // Locates the counter without the function under test. The row is an index in the block, with
  // overtimes already folded to 5.
  void* (*at)(BoxScoreBlock& block, int32_t row);
  int32_t amount;
};
// Writes through the counter's own type. T has to match the table in use: int32_t on a 16-bit
// counter would overwrite the neighbour as well.
template <typename T>
void Set(void* counter, int32_t value) {
  *static_cast<T*>(counter) = static_cast<T>(value);
}

// N is both the function's suffix and the index in the row, so a function that changes a
// neighbouring counter fails. The lambdas capture nothing, which lets them convert to the plain
// function pointers of UPDATE.
#define ROW_COUNT(N)                                                                                      \
  UPDATE {                                                                                                \
    "CountRowStat" #N, [](BoxScoreBlock* b, int32_t p) -> void* { return Player_CountRowStat##N(b, p); }, \
        [](BoxScoreBlock& b, int32_t r) -> void* { return &b.period_rows[r][N]; }, 1                      \
  }
// The amount depends on N (112 for counter 12, 143 for counter 43), so an add that ignores its
// argument and counts one is caught.
#define ROW_ADD(N)                                                                                             \
  UPDATE {                                                                                                     \
    "AddRowStat" #N, [](BoxScoreBlock* b, int32_t p) -> void* { return Player_AddRowStat##N(b, N + 100, p); }, \
        [](BoxScoreBlock& b, int32_t r) -> void* { return &b.period_rows[r][N]; }, N + 100                     \
  }
#define GROUP_COUNT(N)                                                                                        \
  UPDATE {                                                                                                    \
    "CountGroupStat" #N, [](BoxScoreBlock* b, int32_t p) -> void* { return Player_CountGroupStat##N(b, p); }, \
        [](BoxScoreBlock& b, int32_t r) -> void* { return &b.period_groups[r][N]; }, 1                        \
  }

// These counters are all 16 bits wide. A 32-bit one belongs in kTotals, because the test picks the
// width of its expected write by table.
const UPDATE kCounters[] = {
    ROW_COUNT(3),  ROW_COUNT(5), ROW_COUNT(7), ROW_COUNT(9),   ROW_ADD(12),    ROW_ADD(13),    ROW_ADD(16),
    ROW_COUNT(18), ROW_ADD(21),  ROW_ADD(22),  ROW_COUNT(24),  ROW_COUNT(25),  ROW_ADD(31),    ROW_ADD(34),
    ROW_ADD(37),   ROW_ADD(40),  ROW_ADD(43),  GROUP_COUNT(0), GROUP_COUNT(1), GROUP_COUNT(2), GROUP_COUNT(6),
};
// The 32-bit totals.
const UPDATE kTotals[] = {
    {"CountTotalB", [](BoxScoreBlock* b, int32_t p) -> void* { return Player_CountTotalB(b, p); },
     [](BoxScoreBlock& b, int32_t r) -> void* { return &b.period_totals_b[r]; }, 1},
    {"CountTotalC", [](BoxScoreBlock* b, int32_t p) -> void* { return Player_CountTotalC(b, p); },
     [](BoxScoreBlock& b, int32_t r) -> void* { return &b.period_totals_c[r]; }, 1},
};

#undef ROW_COUNT
#undef ROW_ADD
#undef GROUP_COUNT

// Compares raw bytes, so a stray write anywhere in the block shows up. Both blocks must start
// zeroed for this to mean anything.
bool Same(const BoxScoreBlock& a, const BoxScoreBlock& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

// Each member changes exactly its counter in the period's row and in the
// total; the third overtime (period 7) is row 5.
TEST(BoxScoreCounters, EachMemberUpdatesThePeriodRowAndTheTotal) {
  struct PERIOD {
    int32_t period, row;
  };
  // Periods 5 and 7 must share row 5, while 1 and 4 keep their own rows.
  const PERIOD periods[] = {{7, 5}, {5, 5}, {1, 1}, {4, 4}};
  for (const UPDATE* table : {kCounters, kTotals}) {
    const bool totals = table == kTotals;
    const size_t n = totals ? std::size(kTotals) : std::size(kCounters);
    for (size_t i = 0; i < n; ++i) {
      const UPDATE& u = table[i];
      for (const PERIOD& p : periods) {
        BoxScoreBlock block{};
        BoxScoreBlock expected{};
        // Row and total receive the same amount; for AddRowStat12 in period 7 that is 112 in rows
        // 5 and 0.
        auto set = totals ? Set<int32_t> : Set<uint16_t>;
        set(u.at(expected, p.row), u.amount);
        set(u.at(expected, 0), u.amount);
        // The returned pointer is to the period's row, not to the total.
        EXPECT_EQ(u.run(&block, p.period), u.at(block, p.row)) << u.name << " returns the period's counter";
        EXPECT_TRUE(Same(block, expected)) << u.name << " in period " << p.period;
      }
      // A null block is accepted and answered with null.
      EXPECT_EQ(u.run(nullptr, 2), nullptr) << u.name;
    }
  }
}

// Period 0 is the total itself, counted once; a period below 0 is none.
TEST(BoxScoreCounters, PeriodZeroCountsOnceAndANegativePeriodNothing) {
  // Row 0 is the period's row and the total at once here; updating both in turn would leave 2.
  BoxScoreBlock block{};
  EXPECT_EQ(Player_CountRowStat3(&block, 0), &block.period_rows[0][3]);
  EXPECT_EQ(block.period_rows[0][3], 1);
  EXPECT_EQ(Player_CountTotalB(&block, -1), nullptr);
  // This call and the next return nothing, so the block comparison below is what shows they had no
  // effect.
  Player_UncountGroupStat1(&block, -2);
  Player_AddBoxPoints(&block, 5, -1);
  BoxScoreBlock expected{};
  expected.period_rows[0][3] = 1;
  EXPECT_TRUE(Same(block, expected));
  // Counters wrap at 16 bits.
  Player_AddRowStat12(&block, 65535, 2);
  // 65535 + 2 is 65537, which leaves 1 in 16 bits.
  Player_AddRowStat12(&block, 2, 2);
  EXPECT_EQ(block.period_rows[2][12], 1);
}

// The total must drop only together with the period's row. Otherwise an uncount in an empty period
// would take away what another period earned.
TEST(BoxScoreCounters, ADecrementAtZeroLeavesTheTotal) {
  struct DECREMENT {
    const char* name;
    void (*run)(BoxScoreBlock* block, int32_t period);
    uint16_t& (*at)(BoxScoreBlock& block, int32_t row);
  };
  const DECREMENT cases[] = {
      {"UncountPairStat0", Player_UncountPairStat0,
       [](BoxScoreBlock& b, int32_t r) -> uint16_t& { return b.period_pairs[r][0]; }},
      {"UncountPairStat1", Player_UncountPairStat1,
       [](BoxScoreBlock& b, int32_t r) -> uint16_t& { return b.period_pairs[r][1]; }},
      {"UncountGroupStat1", Player_UncountGroupStat1,
       [](BoxScoreBlock& b, int32_t r) -> uint16_t& { return b.period_groups[r][1]; }},
  };
  for (const DECREMENT& d : cases) {
    BoxScoreBlock block{};
    d.at(block, 0) = 4;  // earned in other periods
    d.at(block, 2) = 0;
    d.run(&block, 2);
    EXPECT_EQ(d.at(block, 0), 4) << d.name;
    EXPECT_EQ(d.at(block, 2), 0) << d.name;
    // Period 9 folds to row 5: the row goes from 2 to 1 and the total from 4 to 3.
    d.at(block, 5) = 2;
    d.run(&block, 9);  // overtime
    EXPECT_EQ(d.at(block, 5), 1) << d.name;
    EXPECT_EQ(d.at(block, 0), 3) << d.name;
    d.run(nullptr, 1);
  }
}

// The points are the signed 32-bit word over counters 0 and 1 of a row.
TEST(BoxScoreCounters, PointsAreTheWordAtTheHeadOfTheRow) {
  BoxScoreBlock block{};
  // Written in period 6 and read back below as period 7, both being row 5.
  Player_AddBoxPoints(&block, 3, 6);
  Player_AddBoxPoints(&block, -5, 2);
  EXPECT_EQ(Player_GetBoxPoints(&block, 7), 3);
  EXPECT_EQ(Player_GetBoxPoints(&block, 2), -5);
  // The total is 3 - 5 = -2, or 0xfffffffe as a 32-bit word. Counter 0 holds its low half and
  // counter 1 its high half, in little-endian order.
  EXPECT_EQ(Player_GetBoxPoints(&block, 0), -2);
  EXPECT_EQ(block.period_rows[0][0], 0xfffe);
  EXPECT_EQ(block.period_rows[0][1], 0xffff);
  // No block and no such period both read as zero points.
  EXPECT_EQ(Player_GetBoxPoints(nullptr, 0), 0);
  EXPECT_EQ(Player_GetBoxPoints(&block, -1), 0);
}

// A player's block heads the rules record of his per-game state.
TEST_F(MATCH_TEST, APlayersBlockHeadsHisRulesRecord) {
  Start();
  PLAYERDATA* row = Actor_GetPlayerRow(Slot(Home(), 2));
  PLAYER_GAME_STATE* state = Player_GetGameState(row);
  ASSERT_NE(state, nullptr);
  BoxScoreBlock* block = Player_GetGameStats(row);
  EXPECT_EQ(static_cast<void*>(block), static_cast<void*>(&state->rules_record));
  // Counting through the block must show in the state's record, which proves the two are the same
  // memory and not a copy.
  Player_CountRowStat5(block, 3);
  EXPECT_EQ(state->rules_record.box_score.period_rows[3][5], 1);
  EXPECT_EQ(Player_GetGameStats(nullptr), nullptr);
}

TEST_F(MATCH_TEST, TeamReadsFollowTheSideFlagAndGiveZeroBeforeBinding) {
  struct READ {
    const char* name;
    int32_t (*read)(int32_t away, int32_t period);
    int32_t home, away;  // from the fills below
  };
  // The combined reads are sums of the fills: 4And6 is 2 + 4 at home and 102 + 104 away, 5And7 is
  // 3 + 5 and 103 + 105, and GroupStat5PlusTotalA is 11 + 12 and 111 + 112.
  const READ reads[] = {
      {"RowStat2", Player_GetTeamRowStat2, 1, 101},
      {"RowStat4", Player_GetTeamRowStat4, 2, 102},
      {"RowStat6", Player_GetTeamRowStat6, 4, 104},
      {"RowStat7", Player_GetTeamRowStat7, 5, 105},
      {"RowStats4And6", Player_GetTeamRowStats4And6, 6, 206},
      {"RowStats5And7", Player_GetTeamRowStats5And7, 8, 208},
      {"PairStat0", Player_GetTeamPairStat0, 6, 106},
      {"PairStat1", Player_GetTeamPairStat1, 7, 107},
      {"GroupStat0", Player_GetTeamGroupStat0, 8, 108},
      {"GroupStat1", Player_GetTeamGroupStat1, 9, 109},
      {"GroupStat4", Player_GetTeamGroupStat4, 10, 110},
      {"GroupStat5PlusTotalA", Player_GetTeamGroupStat5PlusTotalA, 23, 223},
  };
  // Row 5 of a block: row counters 2, 4..7 = 1, 2..5, pairs 6 and 7, groups
  // 0, 1, 4, 5 = 8, 9, 10, 11 and total A 12, each plus the offset.
  auto fill = [](BoxScoreBlock* b, int32_t plus) {
    const int32_t row_values[][2] = {{2, 1}, {4, 2}, {5, 3}, {6, 4}, {7, 5}};
    for (const auto& v : row_values) b->period_rows[5][v[0]] = static_cast<uint16_t>(v[1] + plus);
    b->period_pairs[5][0] = static_cast<uint16_t>(6 + plus);
    b->period_pairs[5][1] = static_cast<uint16_t>(7 + plus);
    const int32_t group_values[][2] = {{0, 8}, {1, 9}, {4, 10}, {5, 11}};
    for (const auto& v : group_values) b->period_groups[5][v[0]] = static_cast<uint16_t>(v[1] + plus);
    b->period_totals_a[5] = 12 + plus;
  };
  Start();
  ASSERT_NE(TeamBox(0), nullptr);
  // The sides need separate blocks, or the second fill would overwrite the first.
  ASSERT_NE(TeamBox(0), TeamBox(1));
  fill(TeamBox(0), 0);
  fill(TeamBox(1), 100);
  for (const READ& r : reads) {
    // Only row 5 was filled, so periods 5, 6 and 7 must all find it.
    EXPECT_EQ(r.read(0, 7), r.home) << r.name << " home, third overtime";
    EXPECT_EQ(r.read(1, 5), r.away) << r.name << " away, first overtime";
    EXPECT_EQ(r.read(-1, 6), r.away) << r.name << " any flag but 0 is away";
    EXPECT_EQ(r.read(0, 1), 0) << r.name << " an empty period";
    EXPECT_EQ(r.read(1, -1), 0) << r.name;
  }
  // A new binding clears the references; the rules' blocks still hold
  // their counters, but no team reads them until the game binds them.
  Player_BindTeams(counts_.home_court, counts_.home_bench, counts_.away_court, counts_.away_bench);
  EXPECT_EQ(TeamBox(0), nullptr);
  EXPECT_EQ(TeamBox(1), nullptr);
  // Period 5 is the telling one: its row was filled above, so a read through a stale reference
  // would not give 0.
  for (const READ& r : reads)
    for (int32_t period : {0, 2, 5})
      for (int32_t away : {0, 1}) EXPECT_EQ(r.read(away, period), 0) << r.name << " before binding";
  // Binds the blocks again and empties them; the away row 5 held values from 101 up before.
  Rules_StartBoxScores();
  for (const READ& r : reads) EXPECT_EQ(r.read(1, 5), 0) << r.name << " the game starts from clean blocks";
}

}  // namespace match_box_line_test
