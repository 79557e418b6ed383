/*
 * Advances the franchise calendar over a fresh schedule and checks the order in which games and
 * league events run, and where the league date stands afterwards. Simulate and Event replace the
 * real services and append to trace, so the trace is the order of the run. Both can also steer it,
 * by returning 0 or by raising the cancel flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/schedule/schedule.h"
#include "modes/franchise/franchise_events.h"
#include "online/franchise/franchise_calendar.h"
#include "tests/league/roster_fixture.h"

namespace franchise_calendar_test {

// Day 1 is 1 October 2011, so At(2, 19) is 2 October at 19:00 and At(5) is midnight at the start
// of 5 October.
LEAGUE_DATE At(int32_t day, int32_t hour = 0) {
  LEAGUE_DATE date = RosterData_AddDays(RosterData_MakeDate(2011, 10, 1, 0, 0), day - 1);
  RosterData_SetDateTime(&date, hour, 0);
  return date;
}

std::vector<std::string> trace;
SCHEDULE* schedule = nullptr;
int32_t cancel_at_event = 0;

int32_t Simulate(LEAGUE_DATE date, void* context) {
  EXPECT_EQ(context, nullptr);
  trace.push_back("game@" + std::to_string(date));
  SCHEDULE_GAME* game = RosterData_FindScheduledGame(date);
  if (!game) return 0;
  // Marks the game as done, so that it no longer counts as one still to be played.
  RosterData_MarkGamePlayed(game, 1);
  return 1;
}
int32_t Event(LEAGUE_DATE date, int32_t parameter, void* context) {
  EXPECT_EQ(context, nullptr);
  trace.push_back("event" + std::to_string(parameter) + "@" + std::to_string(date));
  // Raised from inside a handler, while the run is under way. The handler still returns 1, so the
  // flag alone is what stops the run.
  if (parameter == cancel_at_event) Franchise_SetCancelFlag(1);
  return 1;
}
LEAGUE_EVENT_HANDLER handlers[GAMEMODE_FRANCHISE_EVENT_HANDLERS] = {};

class FranchiseCalendar : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    schedule = roster_fixture::InstallFreshSchedule(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
    ASSERT_NE(schedule, nullptr);
    GameMode_ClearLeagueEvents();
    GameMode_SetLeagueDate(At(1, 10));
    // Index 1 matches the first argument of the GameMode_AddLeagueEvent calls below.
    handlers[1] = Event;
    LEAGUE_CALENDAR_SERVICES s = {};
    s.franchise_handlers = handlers;
    s.simulate_scheduled_game = Simulate;
    GameMode_SetCalendarServices(&s);
    trace.clear();
    // No event here has parameter -1, so nothing cancels unless a test asks for it.
    cancel_at_event = -1;
  }
  void TearDown() override {
    GameMode_SetCalendarServices(nullptr);
    GameMode_ClearLeagueEvents();
    Franchise_SetCancelFlag(0);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
};

TEST_F(FranchiseCalendar, EventsWinTiesAndTheRunEndsOnTheTarget) {
  // The date is read back from the inserted game, so event 1 ties with exactly what the schedule
  // holds.
  const LEAGUE_DATE game = RosterData_GetGameDate(RosterData_InsertGame(schedule, At(2, 19)));
  GameMode_AddLeagueEvent(1, 1, game, 0);
  GameMode_AddLeagueEvent(1, 2, At(3), 0);
  GameMode_AddLeagueEvent(1, 3, At(9), 0);  // past the target
  Franchise_SetCancelFlag(1);                // cleared by the run
  ASSERT_EQ(Online_AdvanceFranchiseCalendar(At(5)), 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"event1@" + std::to_string(game), "game@" + std::to_string(game),
                                             "event2@" + std::to_string(At(3))}));
  // The last entry ran on day 3, yet the date moves on to the target, and the event of day 9 stays
  // pending.
  EXPECT_EQ(GameMode_GetLeagueDate(), At(5));
  EXPECT_EQ(GameMode_GetNextLeagueEventDate(), At(9));
}

TEST_F(FranchiseCalendar, CancelAndRefusalStop) {
  GameMode_AddLeagueEvent(1, 1, At(2), 0);
  GameMode_AddLeagueEvent(1, 2, At(3), 0);
  cancel_at_event = 1;
  // Event 1 runs on day 2 and cancels; the date stays there and event 2 is left for later.
  EXPECT_EQ(Online_AdvanceFranchiseCalendar(At(5)), 0);
  EXPECT_EQ(GameMode_GetLeagueDate(), At(2));
  // A game that cannot be simulated stops the run where it stands.
  LEAGUE_CALENDAR_SERVICES s = GameMode_GetCalendarServices();
  s.simulate_scheduled_game = [](LEAGUE_DATE, void*) -> int32_t { return 0; };
  GameMode_SetCalendarServices(&s);
  // The game at 19:00 on day 2 comes after the current date and before event 2 on day 3, so the
  // second run meets it first.
  const LEAGUE_DATE game = RosterData_GetGameDate(RosterData_InsertGame(schedule, At(2, 19)));
  EXPECT_EQ(Online_AdvanceFranchiseCalendar(At(5)), 0);
  EXPECT_EQ(GameMode_GetLeagueDate(), game);
  EXPECT_EQ(GameMode_GetNextLeagueEventDate(), At(3));
}

}  // namespace franchise_calendar_test
