#include <gtest/gtest.h>

#include "league/records/teams/team_data.h"
#include "league/roster/matchups.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/tracked_store.h"
#include "tests/league/roster_fixture.h"
#include "tools/roster/roster_writer.h"

namespace matchups_test {

using roster_fixture::ROSTER_TEST;

class Matchups : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    ROSTER_WRITER_LEAGUE shape = RosterWriter_SmallLeague();
    shape.matchups = 4;
    ROSTER_WRITER w(ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
    ASSERT_EQ(RosterWriter_WriteLeague(&w, 3, shape), 1);
    ASSERT_EQ(Load(w.Blob(), 1), 1) << RosterData_GetLastError();
    a = RosterData_GetTeam(0);
    b = RosterData_GetTeam(1);
    c = RosterData_GetTeam(2);
  }
  void TearDown() override {
    RosterData_ClearWriteLocks();
    RosterData_SetCopyServices(nullptr);
  }
  static MATCHUPDATA* Row(int32_t i) {
    return static_cast<MATCHUPDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_MATCHUPS, i));
  }
  static void Put(int32_t i, TEAMDATA* first, TEAMDATA* second, uint8_t first_wins, uint8_t second_wins) {
    Row(i)->first_team = first;
    Row(i)->second_team = second;
    Row(i)->first_wins = first_wins;
    Row(i)->second_wins = second_wins;
  }
  TEAMDATA* a = nullptr;
  TEAMDATA* b = nullptr;
  TEAMDATA* c = nullptr;
};

TEST_F(Matchups, BothOrdersOfAPairAddUp) {
  Put(1, a, b, 3, 1);
  Put(2, b, a, 2, 4);
  Put(3, a, b, 50, 50);  // a later row of the same pair is not read
  EXPECT_EQ(RosterData_FindMatchup(a, b), Row(1));
  EXPECT_EQ(RosterData_GetMatchupWins(a, b), 7);
  EXPECT_EQ(RosterData_GetMatchupLosses(a, b), 3);
  EXPECT_EQ(RosterData_GetMatchupWins(b, a), 3);
  EXPECT_EQ(RosterData_GetMatchupLosses(b, a), 7);
  EXPECT_EQ(RosterData_GetMatchupWins(a, c), 0);
  EXPECT_EQ(RosterData_GetMatchupLosses(c, a), 0);
  EXPECT_EQ(RosterData_FindMatchup(a, nullptr), nullptr);
  EXPECT_EQ(RosterData_FindMatchup(nullptr, b), nullptr);
  EXPECT_EQ(RosterData_GetMatchupWins(nullptr, nullptr), 0);
}

TEST_F(Matchups, TheMarkIsStoredWithoutTheLockGuard) {
  RosterData_PushWriteLock(1);
  RosterData_SetMatchupMark(Row(0), 0);
  EXPECT_EQ(Row(0)->flags & 1, 1) << "the marking steps set the mark again";
  EXPECT_EQ(Row(0)->flags & ~1, 0);
}

TEAMDATA* translated[2] = {};
void* Translate(const void* source, const ROSTER_INDEX_MAP*, ROSTERDATA*) {
  return source == RosterData_GetTeam(0) ? translated[0] : source == RosterData_GetTeam(1) ? translated[1] : nullptr;
}

TEST_F(Matchups, CopyTranslatesTheTeams) {
  Put(0, a, b, 9, 11);
  MATCHUPDATA copy = {};
  translated[0] = b;
  translated[1] = c;
  const ROSTERDATA_COPY_SERVICES services = {Translate, nullptr};
  RosterData_SetCopyServices(&services);
  int map_token = 0;
  const auto* map = reinterpret_cast<const ROSTER_INDEX_MAP*>(&map_token);
  EXPECT_EQ(RosterData_CopyMatchup(&copy, Row(0), nullptr, nullptr), 0);
  ASSERT_EQ(RosterData_CopyMatchup(&copy, Row(0), map, nullptr), 1);
  EXPECT_EQ(copy.first_team.get(), b);
  EXPECT_EQ(copy.second_team.get(), c);
  EXPECT_EQ(copy.first_wins, 9);
  EXPECT_EQ(copy.second_wins, 11);
  EXPECT_EQ(copy.flags, 1);
}

}  // namespace matchups_test
