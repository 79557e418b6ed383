#include <gtest/gtest.h>

#include <vector>

#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/team_operations.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "league/schedule/scoreboard.h"
#include "tests/league/roster_fixture.h"

namespace scoreboard_test {

using roster_fixture::ROSTER_TEST;

uint32_t At(int32_t day, int32_t hour, int32_t minute) { return RosterData_MakeDate(2011, 10, day, hour, minute); }

// A match in period 2 with 6 minutes (360 s) of 12 left.
int32_t Running() { return 1; }
int32_t Period() { return 2; }
float Length() { return 720.0f; }
float Left() { return 360.0f + 2 * 720.0f; }

class Scoreboard : public ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    RosterData_SetScheduleServices(nullptr);
    RosterData_SetScheduleStoreCalls(nullptr);
    s = RosterData_AllocSchedule(nullptr, {4, 2, 4, 0, 0});
    ASSERT_NE(s, nullptr);
    RosterData_ClearSchedule(nullptr);
    RosterData_SetSchedule(s);
  }
  void TearDown() override {
    RosterData_SetScheduleServices(nullptr);
    RosterData_FreeSchedule(s);
    ROSTER_TEST::TearDown();
  }
  SCHEDULE_GAME* Game(uint32_t date, int32_t home, int32_t away) {
    SCHEDULE_GAME* g = RosterData_InsertGame(s, date);
    RosterData_SetGameTeam0(g, RosterData_GetTeam(home));
    RosterData_SetGameTeam1(g, RosterData_GetTeam(away));
    return g;
  }
  static void Result(SCHEDULE_GAME* g, std::vector<int32_t> home, std::vector<int32_t> away, int32_t overtimes) {
    for (int32_t p = 0; p < 5; ++p) {
      RosterData_SetGamePeriodScore(g, 0, p, home[p]);
      RosterData_SetGamePeriodScore(g, 1, p, away[p]);
    }
    RosterData_SetGameOvertimes(g, overtimes);
  }
  static std::vector<int32_t> Points(const SCOREBOARD_ENTRY* e, int32_t side) {
    std::vector<int32_t> v;
    for (int32_t p = 0; p < 8; ++p) v.push_back(RosterData_GetScoreboardPoints(e, side, p));
    return v;
  }
  SCHEDULE* s = nullptr;
};

TEST_F(Scoreboard, BuiltFromTheOtherGamesOfTheDay) {
  SCHEDULE_GAME* current = Game(At(5, 19, 0), 0, 1);
  RosterData_SetCurrentGame(s, current);
  for (int32_t event = 1; event <= 3; ++event) RosterData_SetGameEvent(Game(At(5, 12, 0), 2, 3), event);
  for (int32_t i = 0; i < 20; ++i) Game(At(5, 13 + i / 4, (i % 4) * 10), 4, 5);
  Game(At(6, 13, 0), 4, 5);
  RosterData_BuildScoreboard(&s->scoreboard, s, RosterData_GetCurrentScheduledGame());
  ASSERT_EQ(s->scoreboard.count, 15);
  // Schedule order: the three event games come first in the list, the current game later.
  for (int32_t i = 0; i < 15; ++i) EXPECT_EQ(s->scoreboard.entries[i].key, s->list.games[3 + i].key) << i;
  EXPECT_EQ(RosterData_AddScoreboardEntry(&s->scoreboard, 1), nullptr);
  EXPECT_EQ(s->scoreboard.count, 15);
  EXPECT_EQ(RosterData_GetLiveGameRecord(&s->list.games[3]), &s->scoreboard.entries[0]);
  EXPECT_EQ(RosterData_GetLiveGameRecord(&s->list.games[0]), nullptr);
  EXPECT_EQ(RosterData_IsScoreboardReady(), 1);
}

TEST_F(Scoreboard, UpdateShowsTheResultsAsOfThePresentTime) {
  // The season's first game, at index 0: final after four hours and one overtime.
  SCHEDULE_GAME* ot = Game(At(5, 15, 0), 2, 3);
  Result(ot, {25, 25, 25, 25, 10}, {30, 20, 25, 25, 8}, 1);
  ASSERT_EQ(RosterData_AllocGameLines(&ot->lines, &s->lines, 1, 1), 1);
  const PLAYERDATA* scorer = RosterData_GetTeam(2)->players[0].get();
  RosterData_SetBoxLinePlayer(RosterData_GetGameLine(&ot->lines, &s->lines, 0, 0), scorer);
  RosterData_SetBoxLineStat(RosterData_GetGameLine(&ot->lines, &s->lines, 0, 0), 3, 14);
  SCHEDULE_GAME* regular = Game(At(5, 16, 0), 4, 5);
  Result(regular, {20, 20, 20, 20, 9}, {21, 21, 21, 21, 0}, 0);
  SCHEDULE_GAME* no_home = Game(At(5, 17, 0), 8, 9);
  Result(no_home, {0, 30, 30, 30, 0}, {30, 30, 30, 30, 0}, 0);
  SCHEDULE_GAME* running = Game(At(5, 18, 10), 6, 7);  // 50 minutes in
  Result(running, {20, 24, 30, 30, 0}, {18, 30, 30, 30, 0}, 0);
  // Appended in time order, so that the pointers stay on their games.
  SCHEDULE_GAME* current = Game(At(5, 19, 0), 0, 1);
  SCHEDULE_GAME* later = Game(At(5, 20, 0), 10, 11);
  Result(later, {30, 30, 30, 30, 0}, {30, 30, 30, 30, 0}, 0);
  SCHEDULE_GAME* tomorrow = Game(At(6, 12, 0), 12, 13);
  Result(tomorrow, {30, 30, 30, 30, 0}, {30, 30, 30, 30, 0}, 0);
  RosterData_SetCurrentGame(s, current);
  ASSERT_EQ(RosterData_GetGameIndex(&s->list, ot), 0);

  SCOREBOARD* board = &s->scoreboard;
  const SCHEDULE_GAME* shown[] = {ot, regular, running, no_home, later, tomorrow};
  for (const SCHEDULE_GAME* g : shown) RosterData_AddScoreboardEntry(board, g->key);
  RosterData_SetScoreboardClock(&board->entries[3], 1, 3, 4, 5);
  RosterData_SetScoreboardClock(&board->entries[5], 1, 3, 4, 5);
  RosterData_UpdateScoreboard(0);

  const SCOREBOARD_ENTRY* e = &board->entries[0];
  EXPECT_EQ(RosterData_GetScoreboardState(e), 2);
  EXPECT_EQ(RosterData_GetScoreboardPeriod(e), 5);
  EXPECT_EQ(Points(e, 0), (std::vector<int32_t>{25, 25, 25, 25, 10, 0, 0, 0}));
  EXPECT_EQ(RosterData_GetScoreboardScorer(e, 0), scorer);
  EXPECT_EQ(RosterData_GetScoreboardScorerPoints(e, 0), 28);
  EXPECT_EQ(RosterData_GetScoreboardScorer(e, 1), nullptr);  // its line has no player
  EXPECT_EQ(RosterData_GetScoreboardValueA(e, 0), 0);

  e = &board->entries[1];
  EXPECT_EQ(RosterData_GetScoreboardPeriod(e), 4);
  EXPECT_EQ(Points(e, 0), (std::vector<int32_t>{20, 20, 20, 20, 0, 0, 0, 0}));
  EXPECT_EQ(RosterData_GetScoreboardTotal(e, 1), 84);
  // Without lines, the team's best player with 18..32 points.
  EXPECT_EQ(RosterData_GetScoreboardScorer(e, 1), RosterRecord_GetTeamBestPlayer(RosterData_GetTeam(5)));
  EXPECT_GE(RosterData_GetScoreboardScorerPoints(e, 1), 18);
  EXPECT_LE(RosterData_GetScoreboardScorerPoints(e, 1), 32);

  e = &board->entries[2];
  EXPECT_EQ(RosterData_GetScoreboardState(e), 1);
  EXPECT_EQ(RosterData_GetScoreboardPeriod(e), 2);
  EXPECT_EQ(RosterData_GetScoreboardMinutes(e), 10);
  EXPECT_LT(RosterData_GetScoreboardSeconds(e), 60);
  EXPECT_EQ(Points(e, 0), (std::vector<int32_t>{20, 4, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Points(e, 1), (std::vector<int32_t>{18, 5, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(RosterData_GetScoreboardValueA(e, 1), 5);
  EXPECT_EQ(RosterData_GetScoreboardValueB(e, 0), 1);
  // A share (7/24) of 18..32 points.
  EXPECT_GE(RosterData_GetScoreboardScorerPoints(e, 0), 5);
  EXPECT_LE(RosterData_GetScoreboardScorerPoints(e, 0), 9);

  for (int32_t i : {3, 4}) {
    EXPECT_EQ(RosterData_GetScoreboardState(&board->entries[i]), 0) << i;
    EXPECT_EQ(RosterData_GetScoreboardPeriod(&board->entries[i]), 0) << i;
    EXPECT_EQ(board->entries[i].key, shown[i]->key) << i;
  }
  // Another day's game is left as it was.
  EXPECT_EQ(RosterData_GetScoreboardPeriod(&board->entries[5]), 3);
  EXPECT_EQ(RosterData_GetScoreboardSeconds(&board->entries[5]), 5);
}

TEST_F(Scoreboard, MatchTimeInScoreboardMinutes) {
  struct CASE {
    int32_t period;
    float length, left, minutes;
  };
  const CASE cases[] = {
      {1, 720, 2880, 0},     {2, 720, 1800, 67.5f}, {4, 720, 0, 180},  {4, 720, 720, 135},
      {5, 720, 360, 187.5f}, {6, 720, 720, 195},    {0, 720, 100, 0}, {2, 0, 100, 0},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(RosterData_GetMatchScoreboardMinutes(c.period, c.length, c.left), c.minutes) << c.period << " " << c.left;

  // While a match runs its time moves the present on.
  SCHEDULE_SERVICES services = {};
  services.get_active_match = Running;
  services.get_current_period = Period;
  services.get_period_length = Length;
  services.get_regulation_time_left = Left;
  RosterData_SetScheduleServices(&services);
  SCHEDULE_GAME* current = Game(At(5, 19, 0), 0, 1);
  SCHEDULE_GAME* other = Game(At(5, 19, 0), 2, 3);
  Result(other, {30, 30, 30, 30, 0}, {30, 30, 30, 30, 0}, 0);
  RosterData_SetCurrentGame(s, current);
  SCOREBOARD_ENTRY* e = RosterData_AddScoreboardEntry(&s->scoreboard, other->key);
  RosterData_UpdateScoreboard(0);
  EXPECT_EQ(RosterData_GetScoreboardPeriod(e), 2);
  EXPECT_EQ(RosterData_GetScoreboardMinutes(e), 6);
  EXPECT_EQ(Points(e, 0), (std::vector<int32_t>{30, 15, 0, 0, 0, 0, 0, 0}));
}

}  // namespace scoreboard_test
