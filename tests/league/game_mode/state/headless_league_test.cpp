// A league set up without screens: slots, date, queued events and a game,
// a calendar run, then save, clear and load, byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace headless_league_test {

std::vector<std::string> trace;
TEAMDATA* franchise_team = nullptr;

int32_t Handler(LEAGUE_DATE date, int32_t parameter, void*) {
  trace.push_back("event " + std::to_string(parameter) + "@" + std::to_string(date));
  return 1;
}
const std::array<LEAGUE_EVENT_HANDLER, GAMEMODE_FRANCHISE_EVENT_HANDLERS> kHandlers = [] {
  std::array<LEAGUE_EVENT_HANDLER, GAMEMODE_FRANCHISE_EVENT_HANDLERS> a{};
  a.fill(Handler);
  return a;
}();
int32_t Simulate(LEAGUE_DATE date, void*) {
  trace.push_back("game@" + std::to_string(date));
  RosterData_MarkGamePlayed(RosterData_FindScheduledGame(date), 1);
  return 1;
}

LEAGUE_DATE Day(int32_t day, int32_t hour = 0) {
  LEAGUE_DATE date = RosterData_AddDays(RosterData_MakeDate(2011, 10, 1, 0, 0), day - 1);
  RosterData_SetDateTime(&date, hour, 0);
  return date;
}

struct IMAGE {
  std::vector<uint8_t> header, state, brackets;
};
IMAGE Save() {
  IMAGE image{std::vector<uint8_t>(GameMode_GetLeagueHeaderSaveSize()),
              std::vector<uint8_t>(GameMode_GetLeagueStateSize()), std::vector<uint8_t>(GameMode_GetBracketsSize())};
  GameMode_SaveLeagueHeader(image.header.data());
  GameMode_SaveLeagueState(image.state.data());
  GameMode_SaveBrackets(image.brackets.data());
  return image;
}

class HeadlessLeague : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    schedule = roster_fixture::InstallFreshSchedule(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
    ASSERT_NE(schedule, nullptr);
    trace.clear();
    franchise_team = nullptr;
    LEAGUE_CALENDAR_SERVICES calendar{};
    calendar.franchise_handlers = kHandlers.data();
    calendar.simulate_scheduled_game = Simulate;
    GameMode_SetCalendarServices(&calendar);
    LEAGUE_HEADER_SERVICES header{};
    header.set_franchise_user_team = [](TEAMDATA* t) { franchise_team = t; };
    GameMode_SetLeagueHeaderServices(&header);
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    GameMode_ClearLeagueEvents();
  }
  void TearDown() override {
    GameMode_SetCalendarServices(nullptr);
    GameMode_SetLeagueHeaderServices(nullptr);
    GameMode_ClearLeagueEvents();
    GameMode_ClearLeagueHeader();
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
  SCHEDULE* schedule = nullptr;
};

TEST_F(HeadlessLeague, RunSaveClearLoadGivesTheSameBytes) {
  // A career league of the 30 teams in reverse roster order.
  GameMode_SetLeagueMode(3);
  for (int32_t s = 0; s < 30; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(29 - s));
  GameMode_SetSeasonPhase(13);
  GameMode_SetCareerStage(4);
  GameMode_SetLeagueDate(Day(1, 10));
  SCHEDULE_GAME* game = RosterData_InsertGame(schedule, Day(2, 19));
  RosterData_SetGameTeam0(game, GameMode_GetTeamBySlot(0));
  RosterData_SetGameTeam1(game, GameMode_GetTeamBySlot(1));
  ASSERT_EQ(GameMode_AddLeagueEvent(4, 11, Day(2), 0), 1);
  ASSERT_EQ(GameMode_AddLeagueEvent(5, 22, RosterData_GetDayUpperBound(Day(2)), 1), 1);
  ASSERT_EQ(GameMode_AddLeagueEvent(6, 33, Day(9), 0), 1);

  ASSERT_EQ(GameMode_AdvanceCalendar(Day(3, 12), nullptr, 0, 0, 0), 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"event 11@" + std::to_string(Day(2)), "game@" + std::to_string(RosterData_GetGameDate(game)),
                                             "event 22@" + std::to_string(RosterData_GetDayUpperBound(Day(2)))}));
  EXPECT_EQ(GameMode_GetLeagueDate(), Day(3, 12));
  ASSERT_EQ(GameMode_GetLeagueEventCount(), 2) << "the kept event stays, done";
  EXPECT_EQ(GameMode_GetLeagueEvent(0)->flags & 3u, 3u);

  const IMAGE saved = Save();
  GameMode_ClearLeagueHeader();
  GameMode_ClearLeagueState();
  GameMode_ClearLeagueEvents();
  EXPECT_EQ(GameMode_GetLeagueMode(), 0);
  EXPECT_EQ(GameMode_GetTeamSlotEntry(0), LEAGUE_HEADER_EMPTY_SLOT);
  EXPECT_EQ(GameMode_GetLeagueEventCount(), 0);

  ASSERT_EQ(GameMode_LoadLeagueHeader(saved.header.data()), 1);
  ASSERT_EQ(GameMode_LoadLeagueState(saved.state.data()), 1);
  ASSERT_EQ(GameMode_LoadBrackets(saved.brackets.data()), 1);
  EXPECT_EQ(GameMode_GetLeagueMode(), 3);
  EXPECT_EQ(GameMode_GetSeasonPhase(), 13);
  EXPECT_EQ(GameMode_GetTeamBySlot(0), RosterData_GetTeam(29));
  EXPECT_EQ(GameMode_GetLeagueEventCount(), 2);
  EXPECT_EQ(franchise_team, RosterData_GetTeam(29)) << "a career load makes slot 0's team the franchise's";
  const IMAGE again = Save();
  EXPECT_EQ(again.header, saved.header);
  EXPECT_EQ(again.state, saved.state);
  EXPECT_EQ(again.brackets, saved.brackets);

  // The rest of the calendar runs on from the loaded league.
  trace.clear();
  ASSERT_EQ(GameMode_AdvanceCalendar(Day(9, 1), nullptr, 0, 0, 0), 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"event 33@" + std::to_string(Day(9))}));
}

}  // namespace headless_league_test
