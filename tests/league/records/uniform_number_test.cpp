#include <gtest/gtest.h>

#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/small_records.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "tests/league/roster_fixture.h"

namespace uniform_number_test {

TEST(UniformNumber, StoresTheLowEightBitsInBitsOneToEightAndMarksTheRecord) {
  RosterRecord_SetUniformMarkSuppressed(0);
  struct CASE {
    int32_t number;
    uint32_t word, expected;
  };
  const CASE cases[] = {
      {300, 0u, (44u << 1) | 0x8000u},                          // 300 & 0xFF = 44
      {7, 0xFFFFFFFFu, 0xFFFFFE01u | (7u << 1)},                // bit 0 and bits 9-31 kept
      {0, 0x1FFu, 0x8001u},                                     // a number of 0 clears the field only
      {-1, 0x80000000u, 0x80000000u | 0x1FEu | 0x8000u},        // the low 8 bits of any int
  };
  for (const CASE& c : cases) {
    UNIFORMDATA u{};
    u.word4 = c.word;
    RosterRecord_SetUniformNumber(&u, c.number);
    EXPECT_EQ(u.word4, c.expected) << c.number;
  }
  UNIFORMDATA u{};
  RosterRecord_SetUniformMarkSuppressed(1);
  RosterRecord_SetUniformNumber(&u, 12);
  RosterRecord_SetUniformMarkSuppressed(0);
  EXPECT_EQ(u.word4, 24u);  // stored, not marked
}

class LOCKED_UNIFORM : public roster_fixture::ROSTER_TEST {};

TEST_F(LOCKED_UNIFORM, ALockedInstalledRosterIsLeftUntouchedAndUnmarked) {
  LoadDefault();
  UNIFORMDATA* u = RosterData_GetTeamUniformAt(RosterData_GetTeam(0), 0);
  ASSERT_NE(u, nullptr);
  const uint32_t before = u->word4 & ~0x8000u;
  u->word4 = before;
  RosterData_PushWriteLock(1);
  RosterRecord_SetUniformNumber(u, 33);
  RosterData_PopWriteLock();
  EXPECT_EQ(u->word4, before);
  RosterRecord_SetUniformNumber(u, 33);  // unlocked, the installed record takes it
  EXPECT_EQ(u->word4, (before & ~0x1FEu) | (33u << 1) | 0x8000u);
}

}  // namespace uniform_number_test
