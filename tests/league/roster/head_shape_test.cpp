#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "league/roster/head_data.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"

namespace head_shape_test {

using roster_fixture::ROSTER_TEST;

TEST(HeadShape, PairedAndSingleIndicesMapToTheirBytes) {
  HEADDATA h = {};
  RosterData_SetHeadValue(&h, 2, -40);
  EXPECT_EQ(h.morph[2], 0);
  EXPECT_EQ(h.morph[3], 40);
  EXPECT_EQ(RosterData_GetHeadValue(&h, 2), -40);
  RosterData_SetHeadValue(&h, 3, 300);
  EXPECT_EQ(h.morph[4], 44);
  EXPECT_EQ(h.modified, 1u);
  h.morph[27] = 9;
  h.morph[28] = 5;
  EXPECT_EQ(RosterData_GetHeadValue(&h, 16), 9) << "both bytes set: the positive one";
  RosterData_SetHeadValue(&h, 50, 200);
  EXPECT_EQ(h.morph[95], 200);
  RosterData_SetHeadValue(&h, 51, 7);
  EXPECT_EQ(h.morph[97], 7);
  RosterData_SetHeadValue(&h, 15, 8);
  EXPECT_EQ(h.morph[26], 8);
  const HEADDATA before = h;
  RosterData_SetHeadValue(&h, 52, 1);
  RosterData_SetHeadValue(&h, -1, 1);
  EXPECT_EQ(std::memcmp(&h, &before, sizeof h), 0);
  EXPECT_EQ(RosterData_GetHeadValue(&h, 52), 0);
  // Every byte belongs to exactly one index.
  int seen[HEADDATA_MORPH_BYTES] = {};
  for (int32_t i = 0; i < HEADDATA_MORPH_COUNT; ++i) {
    const HEADDATA_MORPH* m = RosterData_GetHeadMorph(i);
    ++seen[m->positive];
    if (m->negative >= 0) ++seen[m->negative];
  }
  for (int32_t b = 0; b < HEADDATA_MORPH_BYTES; ++b) EXPECT_EQ(seen[b], 1) << "byte " << b;
  RosterData_SetHeadModified(&h, 0);
  EXPECT_EQ(h.modified, 1u);
  RosterData_SetHeadTrackingSuspended(1);
  RosterData_SetHeadModified(&h, 0);
  RosterData_SetHeadTrackingSuspended(0);
  EXPECT_EQ(h.modified, 0u);
}

TEST(HeadShape, ClearBlendCopyAndBlank) {
  HEADDATA h = {};
  EXPECT_EQ(RosterData_IsHeadBlank(&h), 1);
  EXPECT_EQ(RosterData_IsHeadBlank(nullptr), 1);
  RosterData_SetHeadBaseBlend(&h, 2);
  EXPECT_EQ(RosterData_GetHeadValue(&h, 0), 255);
  RosterData_SetHeadBaseBlend(&h, 3);
  EXPECT_EQ(RosterData_GetHeadValue(&h, 0), 0);
  EXPECT_EQ(RosterData_GetHeadValue(&h, 1), 255);
  RosterData_SetHeadValue(&h, 51, 3);
  RosterData_SetHeadValue(&h, 30, -20);
  HEADDATA copy = {};
  RosterData_CopyHeadValues(&copy, &h);
  for (int32_t i = 0; i < HEADDATA_MORPH_COUNT; ++i) EXPECT_EQ(RosterData_GetHeadValue(&copy, i), RosterData_GetHeadValue(&h, i));
  RosterData_ClearHeadShape(&h);
  EXPECT_EQ(RosterData_GetHeadValue(&h, 30), 0);
  EXPECT_EQ(RosterData_GetHeadValue(&h, 1), 255);
  EXPECT_EQ(RosterData_GetHeadValue(&h, 51), 3);
  EXPECT_EQ(RosterData_IsHeadBlank(&h), 0);
  RosterData_SetHeadBaseBlend(&h, 0);
  RosterData_SetHeadValue(&h, 51, 0);
  EXPECT_EQ(RosterData_IsHeadBlank(&h), 1);
}

TEST(HeadShape, BellDrawsStayInRangeAndRandomisingKeepsTheBase) {
  Util_GetGameRandomGenerator().Seed(1234);
  for (int32_t i = 0; i < 2000; ++i) {
    const int32_t v = RosterData_RandomBellInt(7, 0, 0, 255);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 255);
  }
  for (int32_t i = 0; i < 200; ++i) {
    const int32_t v = RosterData_RandomBellInt(7, 0, -255, 255);
    ASSERT_GE(v, -255);
    ASSERT_LE(v, 255);
  }
  EXPECT_EQ(RosterData_RandomBellInt(7, 0, 10, 5), 10) << "every try outside gives the low bound";
  HEADDATA a = {};
  a.morph[0] = 11;
  a.morph[97] = 12;
  Util_GetGameRandomGenerator().Seed(99);
  RosterData_RandomizeHead(&a);
  EXPECT_EQ(a.morph[0], 11);
  EXPECT_EQ(a.morph[97], 12);
  EXPECT_EQ(RosterData_IsHeadBlank(&a), 0);
  HEADDATA b = {};
  b.morph[0] = 11;
  b.morph[97] = 12;
  Util_GetGameRandomGenerator().Seed(99);
  RosterData_RandomizeHead(&b);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "one seed, one head";
}

TEST(HeadShape, Groups) {
  EXPECT_EQ(RosterData_IsHeadMorphInGroup(1, 0), 1);
  EXPECT_EQ(RosterData_IsHeadMorphInGroup(15, 1), 1);
  EXPECT_EQ(RosterData_IsHeadMorphInGroup(16, 2), 1);
  EXPECT_EQ(RosterData_IsHeadMorphInGroup(51, 6), 1);
  EXPECT_EQ(RosterData_IsHeadMorphInGroup(30, 7), 1);
  EXPECT_EQ(RosterData_IsHeadMorphInGroup(0, 7), 0);
  EXPECT_EQ(RosterData_IsHeadMorphInGroup(51, 7), 0);
  EXPECT_EQ(RosterData_IsHeadMorphInGroup(52, 7), 0);
}

// A table of 100 heads: the search looks at records 0..99 in order.
class BlankHeads : public ROSTER_TEST {};
TEST_F(BlankHeads, TheSearchWalksTheLast150OrAllOfASmallerTable) {
  ROSTER_WRITER_LEAGUE shape = RosterWriter_SmallLeague();
  shape.free_agents = 2;
  ROSTER_WRITER w(ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
  ASSERT_EQ(RosterWriter_WriteLeague(&w, 3, shape), 1);
  ASSERT_EQ(Load(w.Blob(), 1), 1) << RosterData_GetLastError();
  const int32_t count = RosterData_GetTableCount(ROSTER_TABLE_HEADS);
  ASSERT_LT(count, 150);
  for (int32_t i = 0; i < count; ++i) {
    HEADDATA* h = static_cast<HEADDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_HEADS, i));
    for (int32_t m = 0; m < HEADDATA_MORPH_COUNT; ++m) RosterData_SetHeadValue(h, m, m == 40);
  }
  EXPECT_EQ(RosterData_FindBlankHead(), nullptr);
  HEADDATA* first = static_cast<HEADDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_HEADS, 0));
  HEADDATA* last = static_cast<HEADDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_HEADS, count - 1));
  RosterData_SetHeadValue(last, 40, 0);
  EXPECT_EQ(RosterData_FindBlankHead(), last);
  RosterData_SetHeadValue(first, 40, 0);
  EXPECT_EQ(RosterData_FindBlankHead(), first);
}

}  // namespace head_shape_test
