// The highlight-moment table is the package table: its counts by subject
// kind and period scope, its custom-test rows, its 85 names and the
// conditions of the rows that tell its shape apart.
#include <gtest/gtest.h>

#include <vector>

#include "presentation/packages/package_table.h"

namespace moment_table_test {

// Entry r - 1 belongs to table row r, because row 0 is the empty row. Repeats are intended: rows
// 17 and 18 carry the same hash and differ in scope.
constexpr uint32_t kNames[85] = {
      0xf4ae9d52, 0x5d17a15b, 0xaef709ac, 0x3472bcf6, 0x4aa0cb27, 0x06bb2c96, 0xb6cf606b, 0x82562cc4,
      0x12cb3e33, 0x38763257, 0xd065ac04, 0xc1f9d4bf, 0xcc1f196d, 0x7bc16e61, 0xa234f25c, 0xdac82dc5,
      0x21ec91a4, 0x21ec91a4, 0x2cc48d1d, 0x2cc48d1d, 0x48a3bc01, 0x56166c6d, 0x56166c6d, 0x999a57ee,
      0x212b6422, 0xf6aefc2a, 0xf6aefc2a, 0x55ce85b4, 0x55ce85b4, 0xb99bf5e3, 0xb99bf5e3, 0x0a9940bd,
      0x0a9940bd, 0x237e455f, 0x55f98605, 0xf3c21926, 0xf3c21926, 0xab06f6c2, 0xa06155dd, 0xa06155dd,
      0x000e4b05, 0x000e4b05, 0xf967192a, 0xf44f0593, 0xf44f0593, 0x57ca535e, 0xa15c3237, 0x59b9b2a6,
      0x3f1d8581, 0x88563182, 0x88563182, 0x92e8fd6f, 0x92e8fd6f, 0x4713103b, 0xe40531ea, 0xe40531ea,
      0x432c5b7e, 0x432c5b7e, 0x7a46eff9, 0xcb19c262, 0x4352fef1, 0x406a7172, 0xc48a2d83, 0xf1c3c62b,
      0xf1c3c62b, 0xf791968b, 0xb238da66, 0x50d26c60, 0xf791968b, 0x2c9eb472, 0x9d36ad4b, 0xe7e950d8,
      0xb8d9c488, 0x6905317d, 0x1d51ad0b, 0x99dbee57, 0x0a9f600c, 0xafd3ee07, 0x0cf24de4, 0x90edc271,
      0x9730b2f9, 0xcad64a6f, 0x82a1efe1, 0xec7d2e60, 0x7251f9d3};

// The member order is the order of the braced values in the test: {2, 0, 3, 0} asks for a minimum
// of 2, clip kind 0, tag_a 3 and tag_b 0.
struct CONDITION {
  int32_t minimum, kind, tag_a, tag_b;
  bool operator==(const CONDITION&) const = default;
};

// The row's clip-matching conditions in order (enabled, no recipe, no
// reservation chance), and whether it reserves a slot with chance B 1.
std::vector<CONDITION> Conditions(const PACKAGE_ROW& row, bool* reserves) {
  // The result keeps the table's order, and vector equality is sensitive to it, so swapping two
  // criteria in a row fails the test.
  std::vector<CONDITION> out;
  *reserves = false;
  for (const PACKAGE_CRITERION& c : row.criteria) {
    if (!c.enabled || c.recipe) continue;
    // A criterion with either chance above zero is never listed as a condition. It sets *reserves
    // only if its closing chance is exactly 1; one with just an opening chance is skipped without
    // a trace.
    if (c.opening_chance > 0.0f || c.closing_chance > 0.0f) {
      *reserves |= c.closing_chance == 1.0f;
      continue;
    }
    out.push_back({c.minimum_count, c.clip_kind, c.tag_a, c.tag_b});
  }
  return out;
}

// Sweeps every row for the totals and names, then compares selected rows in detail, so that a
// change which keeps the totals can still be noticed.
TEST(MomentTable, CountsNamesAndTellingRowsAreTheMomentTables) {
  // Sized for modes 0 to 4 and scopes 0 to 2. kinds[0] stays 0, since the loop accepts no mode
  // below 1.
  int32_t kinds[5] = {}, scopes[3] = {}, custom = 0, logged = 0, other_lists = 0;
  for (int32_t r = 1; r < PACKAGE_ROW_COUNT; ++r) {
    const PACKAGE_ROW& row = PACKAGE_TABLE[r];
    // These are ASSERTs because mode and scope index the arrays below; a value out of range must
    // stop the test before it is counted.
    ASSERT_GE(row.mode, 1) << r;
    ASSERT_LE(row.mode, 4) << r;
    ASSERT_GE(row.scope, 0) << r;
    ASSERT_LE(row.scope, 2) << r;
    ++kinds[row.mode];
    ++scopes[row.scope];
    // Looks at the first criterion only, so a recipe further down a row would not be counted.
    custom += row.criteria[0].enabled && row.criteria[0].recipe ? 1 : 0;
    logged += row.no_repeat != 0;
    other_lists += row.store != 0;
    EXPECT_EQ(row.name_hash, kNames[r - 1]) << "row " << r;
  }
  // Each row is counted once by kind and once by scope, so both sets must add up to the 85 names:
  // 21 + 36 + 4 + 24 and 66 + 18 + 1.
  EXPECT_EQ(kinds[1], 21);
  EXPECT_EQ(kinds[2], 36);
  EXPECT_EQ(kinds[3], 4);
  EXPECT_EQ(kinds[4], 24);
  EXPECT_EQ(scopes[0], 66);
  EXPECT_EQ(scopes[1], 18);
  EXPECT_EQ(scopes[2], 1);
  EXPECT_EQ(custom, 26);
  EXPECT_EQ(logged, 0);
  EXPECT_EQ(other_lists, 0);
  EXPECT_EQ(PACKAGE_TABLE[0].name_hash, 0u);
  EXPECT_EQ(PACKAGE_TABLE[0].mode, 0);

  // Here kind is the row's mode, while the kind inside a CONDITION is the clip kind. Row 21, for
  // example, has mode 2, needs 3 clips, lists clip kinds 9 and 10, and has a further criterion
  // that reserves a slot.
  struct TELLING {
    int32_t row, kind, scope, minimum;
    bool custom, reserves;
    std::vector<CONDITION> conditions;
  } rows[] = {
      {1, 1, 0, 1, true, false, {}},
      {14, 1, 0, 2, false, false, {{2, 0, 3, 0}, {0, 0, 24, 0}, {0, 18, 0, 0}, {0, 19, 0, 0}}},
      {17, 4, 0, 2, false, true, {{2, 0, 3, 0}}},
      {18, 4, 1, 2, false, true, {{2, 0, 3, 0}}},
      {21, 2, 0, 3, false, true, {{1, 9, 0, 0}, {0, 10, 0, 0}}},
      {38, 2, 0, 3, false, false, {{3, 0, 6, 17}}},
      {57, 2, 0, 4, false, true, {{1, 0, 3, 0}, {1, 0, 7, 0}, {1, 18, 0, 0}, {1, 19, 0, 0}}},
      {58, 2, 1, 4, false, true, {{1, 0, 3, 0}, {1, 0, 7, 0}, {1, 18, 0, 0}, {1, 19, 0, 0}}},
      {60, 3, 0, 3, false, false, {{3, 0, 3, 6}}},
      {64, 4, 0, 3, false, false, {{0, 7, 15, 0}, {0, 8, 15, 0}}},
      {65, 4, 1, 3, false, false, {{0, 7, 15, 0}, {0, 8, 15, 0}}},
      {73, 2, 0, 1, false, true,
       {{0, 0, 3, 0}, {0, 18, 0, 0}, {0, 19, 0, 0}, {0, 0, 6, 0}, {1, 20, 0, 0}, {1, 21, 0, 0}}},
      {84, 1, 1, 1, true, false, {}},
  };
  for (const TELLING& t : rows) {
    const PACKAGE_ROW& row = PACKAGE_TABLE[t.row];
    EXPECT_EQ(row.mode, t.kind) << t.row;
    EXPECT_EQ(row.scope, t.scope) << t.row;
    EXPECT_EQ(row.minimum_clips, t.minimum) << t.row;
    EXPECT_EQ(row.criteria[0].enabled && row.criteria[0].recipe, t.custom) << t.row;
    // For custom rows the listed conditions and the reserves value are not compared, so their
    // empty entries say nothing about the table.
    if (t.custom) continue;
    bool reserves = false;
    EXPECT_EQ(Conditions(row, &reserves), t.conditions) << t.row;
    EXPECT_EQ(reserves, t.reserves) << t.row;
  }
  // Adjacent pairs that differ only in scope; 66 and 69 share a name.
  EXPECT_EQ(PACKAGE_TABLE[66].name_hash, PACKAGE_TABLE[69].name_hash);
  // The shared name covers two different modes, so a name hash alone does not identify a row.
  EXPECT_EQ(PACKAGE_TABLE[66].mode, 2);
  EXPECT_EQ(PACKAGE_TABLE[69].mode, 4);
}

}  // namespace moment_table_test
