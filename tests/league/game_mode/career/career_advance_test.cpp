#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "league/game_mode/career/career_advance.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace career_advance_test {

// Day 1 is 1 November 2011.
LEAGUE_DATE At(int32_t day, int32_t hour = 0) {
  LEAGUE_DATE date = RosterData_AddDays(RosterData_MakeDate(2011, 10, 1, 0, 0), day - 1);
  RosterData_SetDateTime(&date, hour, 0);
  return date;
}

// Franchise handler 1 runs or refuses; handler 2 asks the calendar to stop.
int32_t refuse = 0;
std::vector<LEAGUE_DATE> ran;
template <int32_t N>
int32_t Handler(LEAGUE_DATE date, int32_t, void*) {
  ran.push_back(date);
  if (N == 1 && refuse) return 0;
  if (N == 2) GameMode_RequestCalendarStop(1);
  return 1;
}
template <size_t... I>
constexpr std::array<LEAGUE_EVENT_HANDLER, sizeof...(I)> MakeHandlers(std::index_sequence<I...>) {
  return {Handler<static_cast<int32_t>(I)>...};
}
const auto kHandlers = MakeHandlers(std::make_index_sequence<GAMEMODE_FRANCHISE_EVENT_HANDLERS>());

int32_t pumps = 0;
struct POPUP {
  int32_t kind;
  uint32_t message;
  int32_t frames;
};
std::vector<POPUP> popups;
void RunPopup(void*, int32_t kind, uint32_t message, int32_t (*step)(void*), void* user) {
  POPUP p = {kind, message, 0};
  do ++p.frames;
  while (!step(user) && p.frames < 1000);
  popups.push_back(p);
}
std::vector<int32_t> season_steps;

class CareerAdvance : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    schedule = StartModeOneLeague({16, 4, 4, 0, 0});
    ASSERT_NE(schedule, nullptr);
    GameMode_ClearLeagueEvents();
    GameMode_SetCalendarStopRequest(0);
    GameMode_SetLeagueDate(At(1, 10));
    refuse = pumps = 0;
    ran.clear();
    popups.clear();
    season_steps.clear();
    LEAGUE_CALENDAR_SERVICES s = {};
    s.franchise_handlers = kHandlers.data();
    s.pump_progress_frame = [](void*, int32_t) { ++pumps; };
    s.simulate_scheduled_game = [](LEAGUE_DATE date, void*) {
      SCHEDULE_GAME* game = RosterData_FindScheduledGame(date);
      if (!game) return 0;
      RosterData_MarkGamePlayed(game, 1);
      RosterData_AdvanceFirstUnplayed(RosterData_GetSchedule());
      return 1;
    };
    GameMode_SetCalendarServices(&s);
    GAMEMODE_CAREER_ADVANCE_SERVICES a = {};
    a.run_progress_popup = RunPopup;
    a.run_season_step = [](int32_t length) { season_steps.push_back(length); };
    GameMode_SetCareerAdvanceServices(&a);
  }
  void TearDown() override {
    GameMode_SetCalendarServices(nullptr);
    GameMode_SetCareerAdvanceServices(nullptr);
    GameMode_ClearLeagueEvents();
    GameMode_SetCalendarStopRequest(0);
    GameMode_SetCareerPlayerIndex(-1);
    GameMode_SetLeagueMode(0);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
  static SCHEDULE_GAME* Game(LEAGUE_DATE date, TEAMDATA* home, TEAMDATA* away) {
    SCHEDULE_GAME* game = RosterData_InsertGame(date);
    RosterData_SetGameTeam0(game, home);
    RosterData_SetGameTeam1(game, away);
    return game;
  }
  SCHEDULE* schedule = nullptr;
};

TEST_F(CareerAdvance, StepsADayAtATimeWithAFrameBetween) {
  GameMode_AddLeagueEvent(1, 0, At(3, 9), 0);
  EXPECT_EQ(GameMode_AdvanceCareerToDate(At(5), nullptr, 0, 0), 1);
  EXPECT_EQ(GameMode_GetLeagueDate(), At(5));
  EXPECT_EQ(ran, std::vector<LEAGUE_DATE>{At(3, 9)});
  EXPECT_GE(pumps, 3) << "a frame after each of the days 2, 3 and 4";
  EXPECT_TRUE(popups.empty());
  // A target already passed is one step that does nothing.
  EXPECT_EQ(GameMode_AdvanceCareerToDate(At(2), nullptr, 0, 0), 1);
  EXPECT_EQ(GameMode_GetLeagueDate(), At(5));
}

TEST_F(CareerAdvance, ARefusingCalendarEndsTheAdvance) {
  refuse = 1;
  GameMode_AddLeagueEvent(1, 0, At(3, 9), 0);
  EXPECT_EQ(GameMode_AdvanceCareerToDate(At(8), nullptr, 0, 0), 0);
  EXPECT_LT(GameMode_GetLeagueDate(), At(4));
  EXPECT_EQ(GameMode_AdvanceCareerToDate(At(8), nullptr, 0x1234u, 0), 0) << "also in the box";
  EXPECT_LT(GameMode_GetLeagueDate(), At(4));
}

TEST_F(CareerAdvance, AMessageRunsTheDaysInAProgressBox) {
  EXPECT_EQ(GameMode_AdvanceCareerToDate(At(6), nullptr, 0xABCDu, 0), 1);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].kind, CAREER_PROGRESS_POPUP_KIND);
  EXPECT_EQ(popups[0].message, 0xABCDu);
  EXPECT_EQ(popups[0].frames, 4) << "days 2..5 in the box, the last day after it";
  EXPECT_EQ(GameMode_GetLeagueDate(), At(6));

  // A stop inside the box leaves the target day unprocessed.
  GameMode_AddLeagueEvent(2, 0, At(8, 9), 0);
  EXPECT_EQ(GameMode_AdvanceCareerToDate(At(12), nullptr, 0xABCDu, 0), 0);
  EXPECT_EQ(ran, std::vector<LEAGUE_DATE>{At(8, 9)});
  EXPECT_LT(GameMode_GetLeagueDate(), At(12));
  EXPECT_EQ(GameMode_IsCalendarStopRequested(), 1);

  // Without a box the message changes nothing about the steps.
  GameMode_SetCalendarStopRequest(0);
  GameMode_SetCareerAdvanceServices(nullptr);
  EXPECT_EQ(GameMode_AdvanceCareerToDate(At(14), nullptr, 0xABCDu, 0), 1);
  EXPECT_EQ(popups.size(), 2u);
}

TEST_F(CareerAdvance, TheNextGameOfEitherClubAndTheDialogSteps) {
  PLAYERDATA* player = RosterData_GetTeam(0)->players[0].get();
  ASSERT_NE(player, nullptr);
  player->team2 = RosterData_GetTeam(2);
  Game(At(1, 8), RosterData_GetTeam(2), RosterData_GetTeam(5));  // earlier today: passed
  Game(At(9, 19), RosterData_GetTeam(0), RosterData_GetTeam(3));
  Game(At(6, 19), RosterData_GetTeam(4), RosterData_GetTeam(2));
  // Games are told by their day: inserting one moves the others in memory.
  auto day_of = [](const SCHEDULE_GAME* game) {
    return game ? RosterData_GetDatePart(RosterData_GetGameDate(game)) : 0u;
  };
  EXPECT_EQ(day_of(GameMode_FindNextCareerGame(player)), At(6)) << "the linked club plays first";
  player->team2 = nullptr;
  EXPECT_EQ(day_of(GameMode_FindNextCareerGame(player)), At(9));
  EXPECT_EQ(GameMode_FindNextCareerGame(nullptr), nullptr);

  GameMode_SetCareerPlayerByRecord(player, 1);
  ASSERT_EQ(GameMode_GetCareerPlayer(), player);
  EXPECT_EQ(GameMode_AdvanceCareerToNextGame(nullptr, 0), 1);
  EXPECT_EQ(RosterData_GetDatePart(GameMode_GetLeagueDate()), At(9));

  GameMode_AddLeagueEvent(44, 0, At(3), 0);  // a mark already passed
  GameMode_AddLeagueEvent(44, 0, At(11), 0);
  EXPECT_EQ(GameMode_AdvanceCareerToEventDate(44, nullptr, 0), 1);
  EXPECT_EQ(GameMode_GetLeagueDate(), At(11));
  EXPECT_EQ(GameMode_AdvanceCareerToEventDate(45, nullptr, 0), 0) << "no such event";
}

TEST_F(CareerAdvance, MovingThePlayerSwapsTheLastOfHisPosition) {
  TEAMDATA* from = RosterData_GetTeam(0);
  TEAMDATA* to = RosterData_GetTeam(1);
  PLAYERDATA* player = from->players[0].get();
  const int32_t position = RosterRecord_GetPrimaryPosition(player);
  PLAYERDATA* last = nullptr;
  for (int32_t i = 0; i < to->player_count; ++i)
    if (RosterRecord_GetPrimaryPosition(to->players[i].get()) == position) last = to->players[i].get();
  ASSERT_NE(last, nullptr);
  const int32_t from_count = from->player_count, to_count = to->player_count;
  EXPECT_EQ(GameMode_MoveCareerPlayerToTeam(player, to), 1);
  EXPECT_EQ(player->team.get(), to);
  EXPECT_EQ(last->team.get(), from) << "released to the former club";
  EXPECT_EQ(from->player_count, from_count);
  EXPECT_EQ(to->player_count, to_count);
  EXPECT_EQ(GameMode_MoveCareerPlayerToTeam(player, to), 0) << "already there";
  EXPECT_EQ(GameMode_MoveCareerPlayerToTeam(nullptr, to), 0);
}

TEST_F(CareerAdvance, JoiningAClubSetsThePlayingTime) {
  TEAMDATA* team = RosterData_GetTeam(0);
  GameMode_SetCareerPlayerByRecord(team->players[0].get(), 1);
  GameMode_SetExpectedMinutes(4);
  GameMode_SetJoiningMinutes(team);
  EXPECT_EQ(GameMode_GetExpectedMinutes(), 10);
  GameMode_SetExpectedMinutes(17);
  GameMode_SetJoiningMinutes(team);
  EXPECT_EQ(GameMode_GetExpectedMinutes(), 17);
  GameMode_SetClubMinutes(team);
  EXPECT_EQ(GameMode_GetExpectedMinutes(), 12) << "a league club";
  GameMode_SetClubMinutes(nullptr);
  EXPECT_EQ(GameMode_GetExpectedMinutes(), 24);

  for (int32_t setting : {0, 1, 2, 3}) {
    GameMode_SetSeasonLengthSetting(setting);
    GameMode_RunCareerSeasonStep();
  }
  EXPECT_EQ(season_steps, (std::vector<int32_t>{3, 2, 1, 0}));
}

}  // namespace career_advance_test
