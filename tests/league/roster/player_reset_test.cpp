#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/math/random.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/small_records.h"
#include "league/roster/player_reset.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_operation_services.h"
#include "tests/league/roster_fixture.h"

namespace player_reset_test {

const char16_t* LongName(int32_t) { return u"Bartholomewsonovich"; }  // 19 characters
const char16_t* ShortName(int32_t) { return u"Al"; }

class PlayerReset : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    ROSTERDATA_OPERATION_SERVICES s = {};
    s.random_last_name = LongName;
    s.random_first_name = ShortName;
    RosterData_SetOperationServices(&s);
    Util_GetGameRandomGenerator().Seed(7);
  }
  void TearDown() override { RosterData_SetOperationServices(nullptr); }
};

TEST_F(PlayerReset, KeepsIdentityAndGivesAFreshPlayer) {
  PLAYERDATA* p = RosterData_GetPlayer(4);
  p->stat_slots[3] = 17;
  p->contract[2] = 5000;
  p->player_slot = 33;
  const PLAYERDATA before = *p;
  // The text that follows the old family name in the pool.
  const char16_t* neighbour = p->last_name.get() + std::u16string(p->last_name.get()).size() + 1;
  const std::u16string neighbour_text = neighbour;
  RosterData_ResetPlayer(p);

  EXPECT_EQ(p->unique_id, before.unique_id);
  EXPECT_EQ(p->player_slot, 33);
  EXPECT_EQ(p->head.offset, before.head.offset);
  EXPECT_EQ(RosterRecord_ReadField(p, PLAYERDATA_ID_KEY), RosterRecord_ReadField(&before, PLAYERDATA_ID_KEY));
  EXPECT_EQ(RosterRecord_ReadField(p, PLAYERDATA_SLOT_KIND), RosterRecord_ReadField(&before, PLAYERDATA_SLOT_KIND));
  for (int16_t slot : p->stat_slots) EXPECT_EQ(slot, -1);
  EXPECT_EQ(p->contract[2], 0);
  EXPECT_EQ(p->value58, 0xFFFF);
  EXPECT_EQ(RosterRecord_ReadField(p, PLAYERDATA_BIRTH_YEAR), 1990);
  EXPECT_FLOAT_EQ(p->height_cm, 190.5f);
  EXPECT_FLOAT_EQ(p->weight_lb, 190.0f);
  EXPECT_EQ(RosterRecord_GetRating33(p), 90);
  EXPECT_EQ(p->editor_values[1], static_cast<int32_t>(0xFF808080u));
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(p)[193], 47);
  // Age 21 outside a league: +32 bits 20-25 and 26-31 hold 26 and 31.
  EXPECT_EQ(RosterRecord_ReadField(p, RECORD_FIELD{32, 20, 6, 0}), 26);
  EXPECT_EQ(RosterRecord_ReadField(p, RECORD_FIELD{32, 26, 6, 0}), 31);
  EXPECT_EQ(RosterRecord_ReadField(p, PLAYERDATA_MODIFIED), 1);

  // The short given name is written into its own storage; the long family
  // name is cut to 15 characters and moves to the pool rather than
  // overrunning the next text.
  EXPECT_EQ(p->first_name.offset, before.first_name.offset);
  EXPECT_EQ(std::u16string(p->first_name.get()), u"Al");
  EXPECT_EQ(std::u16string(p->last_name.get()), u"Bartholomewsono");
  EXPECT_EQ(std::u16string(neighbour), neighbour_text);
}

TEST_F(PlayerReset, BirthDaysAlwaysFitTheirMonthIn1990) {
  constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  PLAYERDATA* p = RosterData_GetPlayer(2);
  for (int32_t i = 0; i < 300; ++i) {
    RosterData_ResetPlayer(p);
    const int32_t month = RosterRecord_ReadField(p, PLAYERDATA_BIRTH_MONTH);
    const int32_t day = RosterRecord_ReadField(p, PLAYERDATA_BIRTH_DAY);
    ASSERT_GE(month, 1);
    ASSERT_LE(month, 12);
    ASSERT_GE(day, 1);
    ASSERT_LE(day, kDays[month - 1]);
  }
}

TEST_F(PlayerReset, ALockedRowIsLeftAsItIs) {
  PLAYERDATA* p = RosterData_GetPlayer(4);
  const PLAYERDATA before = *p;
  RosterData_PushWriteLock(1);
  RosterData_ResetPlayer(p);
  RosterData_ClearWriteLocks();
  EXPECT_EQ(std::memcmp(p, &before, sizeof before), 0);
}

// Without an eligible college the 100th pick stays, and the month and day
// are the next two draws of the game's generator.
TEST_F(PlayerReset, WithoutEligibleCollegesTheLastPickStays) {
  const int32_t colleges = RosterData_GetTableCount(ROSTER_TABLE_COLLEGES);
  ASSERT_GT(colleges, 1);
  for (int32_t i = 0; i < colleges; ++i) {
    auto* c = static_cast<COLLEGEDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_COLLEGES, i));
    RosterRecord_StoreField(c, COLLEGEDATA_ELIGIBLE, 0);
  }
  RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
  uint64_t last = 0;
  for (int32_t i = 0; i < 100; ++i) last = model.Next() % static_cast<uint64_t>(colleges);
  const int32_t month = static_cast<int32_t>(model.Next() % 12) + 1;
  PLAYERDATA* p = RosterData_GetPlayer(6);
  RosterData_ResetPlayer(p);
  EXPECT_EQ(p->college.get(), RosterData_GetTableRecord(ROSTER_TABLE_COLLEGES, static_cast<int32_t>(last)));
  EXPECT_EQ(RosterRecord_ReadField(p, PLAYERDATA_BIRTH_MONTH), month);
}

}  // namespace player_reset_test
