#include <gtest/gtest.h>

#include "league/game_mode/season/league_events.h"
#include "league/roster/roster_data.h"
#include "modes/franchise/franchise_events.h"
#include "shell/main/league/league_event_services.h"
#include "ui/menu/menu_process.h"

namespace league_event_services_test {

int OddSlotsOnly(MENU_PROCESS*, int32_t slot) { return slot & 1; }

// The installed calendar reaches the franchise engine's handlers, cancel
// flag and marks, and asks the context menu's own slot filter.
TEST(LeagueEventServices, CalendarReachesTheLayersAbove) {
  Main_InstallLeagueEventServices();
  const LEAGUE_CALENDAR_SERVICES& s = GameMode_GetCalendarServices();
  EXPECT_EQ(s.franchise_handlers, FRANCHISE_LEAGUE_EVENT_HANDLERS);
  EXPECT_EQ(s.simulate_scheduled_game, nullptr);
  ASSERT_NE(s.accepts_user_slot, nullptr);
  MENU_PROCESS process = {};
  EXPECT_EQ(s.accepts_user_slot(&process, 2), 1);
  process.input_filter = OddSlotsOnly;
  EXPECT_EQ(s.accepts_user_slot(&process, 2), 0);
  EXPECT_EQ(s.accepts_user_slot(&process, 3), 1);
  EXPECT_EQ(s.accepts_user_slot(nullptr, 2), 1);
  EXPECT_EQ(s.is_calendar_flag_a(), 0);
  EXPECT_EQ(s.is_calendar_flag_b(), 0);

  RosterData_ClearWriteLocks();
  GameMode_ClearLeagueEvents();
  const LEAGUE_DATE day = RosterData_MakeDate(2011, 10, 2, 0, 0);
  GameMode_SetLeagueDate(RosterData_MakeDate(2011, 10, 1, 10, 0));
  GameMode_AddLeagueEvent(1, 0, day, 0);
  GameMode_AddLeagueEvent(2, 0, RosterData_NextDay(day), 0);
  // The franchise handler reports done, then the raised cancel flag stops.
  s.franchise_set_cancel_flag(0);
  EXPECT_EQ(GameMode_RunDueLeagueEvent(day, nullptr), 1);
  Franchise_SetCancelFlag(1);
  EXPECT_EQ(GameMode_AdvanceCalendar(RosterData_AddDays(day, 5), nullptr, 0, 0, 0), 0);
  EXPECT_EQ(GameMode_GetLeagueEventCount(), 0);
  Franchise_SetCancelFlag(0);
  GameMode_SetCalendarServices(nullptr);
}

}  // namespace league_event_services_test
