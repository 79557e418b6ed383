#include <gtest/gtest.h>

#include "league/roster/roster_data.h"
#include "online/franchise/franchise_state.h"

namespace franchise_state_test {

// Entries are kept for reading back, but not while the league is locked
// against writes, nor outside the table.
TEST(FranchiseState, TeamOrderEntriesAreKeptWhileTheLeagueMayBeWritten) {
  RosterData_ClearWriteLocks();
  void* state = Online_GetFranchiseState();
  Online_SetFranchiseTeamOrderEntry(state, 3, 26);
  EXPECT_EQ(Online_GetFranchiseTeamOrderEntry(state, 3), 26);
  RosterData_PushWriteLock(1);
  Online_SetFranchiseTeamOrderEntry(state, 3, 7);
  RosterData_PopWriteLock();
  EXPECT_EQ(Online_GetFranchiseTeamOrderEntry(state, 3), 26);
  Online_SetFranchiseTeamOrderEntry(state, 30, 7);
  Online_SetFranchiseTeamOrderEntry(nullptr, 3, 7);
  EXPECT_EQ(Online_GetFranchiseTeamOrderEntry(state, 30), 0);
  EXPECT_EQ(Online_GetFranchiseTeamOrderEntry(state, 3), 26);
}

}  // namespace franchise_state_test
