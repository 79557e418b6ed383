#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/random.h"
#include "league/records/player_data.h"
#include "league/records/small_records.h"
#include "league/roster/roster_lookup.h"
#include "modes/franchise/franchise_prospects.h"
#include "tests/league/roster_fixture.h"

namespace franchise_prospects_test {

class FranchiseProspects : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    Franchise_ResetProspects();
  }
  void TearDown() override { Franchise_ResetProspects(); }
};

TEST_F(FranchiseProspects, TheListHoldsEightyRows) {
  for (int32_t i = 0; i < 81; ++i) Franchise_AddProspect(RosterData_GetPlayer(i));
  Franchise_AddProspect(nullptr);
  EXPECT_EQ(Franchise_GetProspectCount(), 80);
  EXPECT_EQ(Franchise_GetProspect(79), RosterData_GetPlayer(79));
  EXPECT_EQ(Franchise_GetProspect(80), nullptr);
  Franchise_ResetProspects();
  EXPECT_EQ(Franchise_GetProspectCount(), 0);
}

TEST_F(FranchiseProspects, AFreeRowIsDrawnAmongTheRemainingAndMarkedTaken) {
  std::vector<PLAYERDATA*> free_rows;
  for (int32_t i = 0; i < RosterData_GetTableCount(ROSTER_TABLE_PLAYERS); ++i) {
    PLAYERDATA* p = RosterData_GetPlayer(i);
    if (!RosterRecord_ReadField(p, PLAYERDATA_ACTIVE) && p->head) free_rows.push_back(p);
  }
  ASSERT_GE(free_rows.size(), 2u);
  const int32_t remaining = static_cast<int32_t>(free_rows.size());
  RANDOM_GENERATOR model = Util_GetRandomGenerator();
  PLAYERDATA* expected = free_rows[model.Next() % static_cast<uint64_t>(remaining)];
  PLAYERDATA* row = Franchise_TakeFreeRosterRow(remaining);
  ASSERT_EQ(row, expected);
  EXPECT_EQ(RosterRecord_ReadField(row, PLAYERDATA_ACTIVE), 1);
  EXPECT_EQ(RosterRecord_ReadField(row, RECORD_FIELD{32, 9, 1, 0}), 1);
  EXPECT_EQ(Franchise_TakeFreeRosterRow(0), nullptr);
}

TEST_F(FranchiseProspects, NamesComeFromRowsOfTheGroup) {
  const auto* last = static_cast<const NAMEDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_LAST_NAMES, 0));
  const int32_t rows = RosterData_GetTableCount(ROSTER_TABLE_LAST_NAMES);
  ASSERT_GT(rows, 0);
  const int32_t group = static_cast<int32_t>(last[0].word8 & 0x7FFF);
  const char16_t* name = Franchise_RandomLastName(group);
  ASSERT_NE(name, nullptr);
  bool in_group = false;
  for (int32_t i = 0; i < rows; ++i)
    in_group = in_group || (last[i].name.get() == name && static_cast<int32_t>(last[i].word8 & 0x7FFF) == group);
  EXPECT_TRUE(in_group);
  // A group no row has gives the table's last text.
  EXPECT_EQ(Franchise_RandomLastName(0x7FFE), last[rows - 1].name.get());
  EXPECT_NE(Franchise_RandomFirstName(group), nullptr);
}

}  // namespace franchise_prospects_test
