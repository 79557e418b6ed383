/*
 * Checks which number a scheduled game has within its playoff series, and the two lookup facts
 * that depend on it. The fixture fills a fresh schedule through Add, and the test then points the
 * game info database at each game in turn. That pointer leads into the schedule, so TearDown
 * clears it before the schedule is freed.
 */
#include <gtest/gtest.h>

#include "frontend/handlers/game_databases.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "presentation/overlay/game_links.h"
#include "tests/league/roster_fixture.h"

namespace series_game_test {

namespace {
constexpr uint32_t kPlayoffGame4 = 0xA93BED57u, kPlayoffNotGame4 = 0xD0BDC875u;

class SeriesGames : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    schedule_ = roster_fixture::InstallFreshSchedule({40, 4, 4, 0, 0});
    ASSERT_NE(schedule_, nullptr);
  }
  void TearDown() override {
    FrontEndPage_GetGameInfoSpecificDatabase()->game = nullptr;
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule_);
    ROSTER_TEST::TearDown();
  }
  void Add(int32_t day, int32_t home, int32_t away, int32_t kind) {
    SCHEDULE_GAME* g = RosterData_InsertGame(RosterData_MakeDate(2012, 3, day, 19, 30));
    ASSERT_NE(g, nullptr);
    RosterData_SetGameTeam0(g, RosterData_GetTeam(home));
    RosterData_SetGameTeam1(g, RosterData_GetTeam(away));
    RosterData_SetGameKind(g, kind);
  }
  SCHEDULE* schedule_ = nullptr;
};
}  // namespace

// Two regular-season meetings, a playoff game against another team, then a
// series with home and away swapping: each series game counts the playoff
// meetings before it, and only the fourth is game 4.
TEST_F(SeriesGames, APlayoffGamesNumberCountsTheEarlierPlayoffMeetings) {
  Add(1, 0, 1, 2);
  Add(2, 1, 0, 2);
  Add(3, 0, 2, 3);
  // Even days have team 0 at home and odd days team 1, so the count must match the pair of teams
  // whichever side each is on.
  for (int32_t day = 10; day < 15; ++day) Add(day, day % 2 ? 1 : 0, day % 2 ? 0 : 1, 3);
  SCHEDULE_GAME_LIST* list = RosterData_GetGameList();
  ASSERT_EQ(list->count, 8);
  // Indices 0 to 2 are the regular games and the other opponent; the series runs from 3 to 7, so
  // index 6 is game 4.
  const int32_t expected[8] = {1, 1, 1, 1, 2, 3, 4, 5};
  UIDB_GAMEINFO_SPECIFIC* facts = FrontEndPage_GetGameInfoSpecificDatabase();
  for (int32_t i = 0; i < 8; ++i) {
    SCHEDULE_GAME* g = &list->games[i];
    EXPECT_EQ(Overlay_GetSeriesGameNumber(g), expected[i]) << i;
    facts->game = g;
    UI_VALUE v = UI_VALUE::Empty();
    ASSERT_EQ(facts->Lookup(kPlayoffGame4, &v), 1);
    EXPECT_EQ(v.payload, i == 6 ? 1u : 0u) << i;
    ASSERT_EQ(facts->Lookup(kPlayoffNotGame4, &v), 1);
    // The second fact is not a plain opposite of the first: both are 0 for the regular games at 0
    // and 1.
    EXPECT_EQ(v.payload, RosterData_GetGameKind(g) == 3 && i != 6 ? 1u : 0u) << i;
  }
}

}  // namespace series_game_test
