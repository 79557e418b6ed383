// The scheduled game day over the default league in a franchise league of
// 30 slots (slot s is roster team s), with recording game-day services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/season/game_day.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"
#include "tools/venue/special_venue_writer.h"

namespace game_day_test {

std::vector<std::string> calls;
int32_t dialog_answer = 0;
int32_t simulator_result = 1;
int32_t wants_screen = 0;

std::string Slot(const TEAMDATA* t) { return t ? std::to_string(GameMode_GetTeamSlot(t)) : "-"; }

// The simulator marks the game played, as the season engine's would.
const GAMEMODE_GAME_DAY_SERVICES kServices = [] {
  GAMEMODE_GAME_DAY_SERVICES s{};
  s.simulate_game = [](SCHEDULE_GAME* game, void*, int32_t watching, int32_t* screen) {
    calls.push_back(watching ? "watch" : "simulate");
    if (screen) *screen = wants_screen;
    if (simulator_result) RosterData_MarkGamePlayed(game, 1);
    return simulator_result;
  };
  s.set_user_team = [](TEAMDATA* t) { calls.push_back("user team " + Slot(t)); };
  s.open_dialog = [](void*, uint32_t dialog, uint32_t, const GAMEMODE_DIALOG_OPTION*, TEAMDATA* a, TEAMDATA*) {
    calls.push_back((dialog == GAMEMODE_DAY_DIALOG ? "day dialog " : "lineup dialog ") + Slot(a));
    return dialog_answer;
  };
  s.open_lineup_screen = [](void*, TEAMDATA* t) { calls.push_back("lineup screen " + Slot(t)); };
  s.open_simulation_screen = [](void*) { calls.push_back("simulation screen"); };
  s.assign_user_slots = [](void*, TEAMDATA* h, TEAMDATA* a) { calls.push_back("slots " + Slot(h) + " " + Slot(a)); };
  s.remember_return_screen = [](int32_t screen) { calls.push_back("return " + std::to_string(screen)); };
  s.open_match_preparation = [](void*, int32_t mode, int32_t variant) {
    calls.push_back("prepare " + std::to_string(mode) + " " + std::to_string(variant));
  };
  return s;
}();

LEAGUE_DATE Day(int32_t day) { return RosterData_AddDays(RosterData_MakeDate(2012, 0, 10, 19, 0), day); }

class GameDay : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    schedule = StartModeOneLeague(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1});
    ASSERT_NE(schedule, nullptr);
    for (int32_t s = 0; s < 30; ++s) {
      GameMode_SetUserTeamFlag(RosterData_GetTeam(s), 0);
      ASSERT_EQ(GameMode_FillDepthChart(RosterData_GetTeam(s), 1, 0), 1);
    }
    GameMode_SetLeagueDate(Day(-1));
    GameMode_SetCalendarStopRequest(0);
    calls.clear();
    dialog_answer = 0;
    simulator_result = 1;
    wants_screen = 0;
    GameMode_SetGameDayServices(&kServices);
  }
  void TearDown() override {
    GameMode_SetGameDayServices(nullptr);
    GameMode_ClearSpecialVenueTable();
    GameMode_SetCalendarStopRequest(0);
    RosterData_ReleaseWorkingSchedule();
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
  static TEAMDATA* T(int32_t slot) { return GameMode_GetTeamBySlot(slot); }
  // A game of home slot against away slot on the day; its date key.
  LEAGUE_DATE Game(int32_t day, int32_t home, int32_t away) {
    SCHEDULE_GAME* game = RosterData_InsertGame(schedule, Day(day));
    RosterData_SetGameTeam0(game, T(home));
    RosterData_SetGameTeam1(game, T(away));
    return RosterData_GetGameDate(game);
  }
  static SCHEDULE_GAME* G(LEAGUE_DATE key) { return RosterData_FindScheduledGame(key); }
  SCHEDULE* schedule = nullptr;
};

TEST_F(GameDay, SimulateAllSimulatesAUserGameWithoutTheDialog) {
  GameMode_SetUserTeamFlag(T(3), 1);
  const LEAGUE_DATE key = Game(0, 3, 4);
  GameMode_SetSimulateAll(1);
  EXPECT_EQ(GameMode_PlayScheduledGame(key, nullptr, 0), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"simulate"}));
  EXPECT_EQ(GameMode_GetLeagueDate(), key);
}

// The answer 1010 simulates this game, sets simulate-all for the rest, and
// the calendar run goes on to the next user game without asking again.
TEST_F(GameDay, SimulateAllAnswerSetsTheFlagAndTheRunContinues) {
  GameMode_SetUserTeamFlag(T(3), 1);
  const LEAGUE_DATE first = Game(0, 3, 4);
  const LEAGUE_DATE second = Game(1, 5, 3);
  dialog_answer = GAMEMODE_DAY_SIMULATE_ALL;
  EXPECT_EQ(GameMode_AdvanceCalendar(Day(2), nullptr, 1, 0, 0), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"user team 3", "day dialog 3", "simulate", "simulate"}));
  EXPECT_EQ(GameMode_IsSimulateAll(), 1);
  EXPECT_TRUE(RosterData_IsGamePlayed(G(first)) && RosterData_IsGamePlayed(G(second)));
}

TEST_F(GameDay, ChoiceByLeagueMode) {
  GameMode_SetUserTeamFlag(T(3), 1);
  SCHEDULE_GAME* user = G(Game(0, 3, 4));
  SCHEDULE_GAME* other = G(Game(0, 5, 6));
  struct CASE {
    int32_t mode;
    SCHEDULE_GAME* game;
    int32_t answer;
    int32_t choice;
    bool asked;
  } cases[] = {
      {1, user, GAMEMODE_DAY_PLAY, GAMEMODE_CHOICE_PLAY, true},
      {1, user, GAMEMODE_DAY_WATCH, GAMEMODE_CHOICE_WATCH, true},
      {1, user, 0, GAMEMODE_CHOICE_STOP, true},
      {1, user, 77, GAMEMODE_CHOICE_STOP, true},
      {1, other, GAMEMODE_DAY_PLAY, GAMEMODE_CHOICE_SIMULATE, false},
      {2, user, GAMEMODE_DAY_PLAY, GAMEMODE_CHOICE_PLAY, true},
      {2, other, GAMEMODE_DAY_PLAY, GAMEMODE_CHOICE_SIMULATE, false},
      {3, user, GAMEMODE_DAY_PLAY, GAMEMODE_CHOICE_SIMULATE, false},  // a career never asks
      {0, user, GAMEMODE_DAY_PLAY, GAMEMODE_CHOICE_STOP, false},
      {4, user, GAMEMODE_DAY_PLAY, GAMEMODE_CHOICE_STOP, false},
  };
  for (const CASE& c : cases) {
    *GameMode_GetLeagueHeader() = {};
    GameMode_SetLeagueMode(c.mode);
    for (int32_t s = 0; s < 30; ++s) GameMode_SetTeamSlot(s, RosterData_GetTeam(s));
    calls.clear();
    dialog_answer = c.answer;
    EXPECT_EQ(GameMode_ChooseGameAction(c.game, nullptr), c.choice) << c.mode << " " << c.answer;
    EXPECT_EQ(!calls.empty() && calls.back().rfind("day dialog", 0) == 0, c.asked) << c.mode;
  }
}

// Play-all offers every game, the user's or not.
TEST_F(GameDay, PlayAllAsksForEveryGame) {
  SCHEDULE_GAME* other = G(Game(0, 5, 6));
  GameMode_SetLeagueFlag(GameMode_GetSeasonFlagWord(), GAMEMODE_SEASON_FLAG_PLAY_ALL, 1);
  dialog_answer = GAMEMODE_DAY_SIMULATE;
  EXPECT_EQ(GameMode_ChooseGameAction(other, nullptr), GAMEMODE_CHOICE_SIMULATE);
  EXPECT_EQ(calls, (std::vector<std::string>{"day dialog 5"}));
}

TEST_F(GameDay, FinishedGameIsPassedOverAndMissingOnesRefused) {
  const LEAGUE_DATE played = Game(0, 3, 4);
  RosterData_MarkGamePlayed(G(played), 1);
  const LEAGUE_DATE next = Game(1, 5, 6);
  EXPECT_EQ(GameMode_PlayScheduledGame(played, nullptr, 0), 1);
  EXPECT_EQ(GameMode_SimulateScheduledGame(played, nullptr), 1);
  EXPECT_EQ(RosterData_GetNextUnplayedGame(), G(next));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(GameMode_PlayScheduledGame(next + 1, nullptr, 0), 0) << "no game has that key";
  RosterData_SetGameTeam1(G(next), nullptr);
  EXPECT_EQ(GameMode_SimulateScheduledGame(next, nullptr), 0);
  EXPECT_EQ(GameMode_PlayScheduledGame(next, nullptr, GAMEMODE_CHOICE_SIMULATE), 0);
  EXPECT_TRUE(calls.empty()) << "a game without its away team is not simulated";
}

// Without a simulator the game stays unplayed and the day is not passed.
TEST_F(GameDay, NoSimulatorSimulatesNothing) {
  GameMode_SetGameDayServices(nullptr);
  const LEAGUE_DATE key = Game(0, 5, 6);
  EXPECT_EQ(GameMode_SimulateScheduledGame(key, nullptr), 0);
  EXPECT_EQ(GameMode_AdvanceCalendar(Day(2), nullptr, 0, 0, 0), 0);
  EXPECT_FALSE(RosterData_IsGamePlayed(G(key)));
  EXPECT_LT(GameMode_GetLeagueDate(), Day(1));
}

TEST_F(GameDay, QuietSimulationKeepsTheLeagueDate) {
  const LEAGUE_DATE key = Game(3, 5, 6);
  EXPECT_EQ(GameMode_SimulateScheduledGameQuietly(key), 1);
  EXPECT_EQ(GameMode_GetLeagueDate(), Day(-1));
  const LEAGUE_DATE later = Game(4, 7, 8);
  EXPECT_EQ(GameMode_SimulateScheduledGame(later, nullptr), 1);
  EXPECT_EQ(GameMode_GetLeagueDate(), later);
}

TEST_F(GameDay, WatchingOpensTheSimulationScreenAndStopsTheRun) {
  const LEAGUE_DATE key = Game(0, 5, 6);
  wants_screen = 1;
  EXPECT_EQ(GameMode_PlayScheduledGame(key, nullptr, GAMEMODE_CHOICE_WATCH), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"watch", "simulation screen"}));
  EXPECT_EQ(GameMode_IsCalendarStopRequested(), 1);
}

// A user team's broken lineup asks first; a computer team's is filled.
TEST_F(GameDay, LineupsOfUserAndComputerTeams) {
  GameMode_SetUserTeamFlag(T(3), 1);
  GameMode_SetLineupEntry(T(3), 0, 2, nullptr);
  GameMode_SetLineupEntry(T(4), 0, 1, nullptr);
  EXPECT_EQ(GameMode_EnsureTeamLineup(T(4), nullptr), 1);
  EXPECT_NE(GameMode_GetLineupEntry(T(4), 0, 1), nullptr) << "the computer team's chart was filled";
  dialog_answer = 2;  // play as it is
  EXPECT_EQ(GameMode_EnsureTeamLineup(T(3), nullptr), 1);
  EXPECT_EQ(GameMode_GetLineupEntry(T(3), 0, 2), nullptr) << "the user's lineup is left to the user";
  EXPECT_EQ(GameMode_IsCalendarStopRequested(), 0);
  dialog_answer = 1;  // fix it now
  EXPECT_EQ(GameMode_EnsureTeamLineup(T(3), nullptr), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"lineup dialog 3", "lineup dialog 3", "lineup screen 3"}));
  EXPECT_EQ(GameMode_IsCalendarStopRequested(), 1);
  // A starter who has left the team is no valid starter.
  GameMode_SetLineupEntry(T(5), 0, 0, T(6)->players[0].get());
  EXPECT_EQ(GameMode_EnsureTeamLineup(T(5), nullptr), 1);
  EXPECT_EQ(GameMode_GetLineupEntry(T(5), 0, 0)->team.get(), T(5));
}

TEST_F(GameDay, StartingAPlayoffMatchSetsItUpAndLeavesTheRun) {
  GameMode_SetUserTeamFlag(T(3), 1);
  GameMode_SetSeasonPhase(14);
  const LEAGUE_DATE key = Game(0, 3, 4);
  dialog_answer = GAMEMODE_DAY_PLAY;
  EXPECT_EQ(GameMode_PlayScheduledGame(key, nullptr, 0), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"user team 3", "day dialog 3", "slots 3 4", "return 0", "prepare 1 0"}));
  EXPECT_EQ(GameMode_GetHomeTeam(), T(3));
  EXPECT_EQ(GameMode_GetAwayTeam(), T(4));
  EXPECT_EQ(GameMode_GetVenue(), T(3)->arena.get());
  EXPECT_EQ(GameMode_GetPlayType(), 2);
  EXPECT_EQ(RosterData_GetCurrentScheduledGame(), G(key));
  EXPECT_EQ(GameMode_IsCalendarStopRequested(), 1);
  EXPECT_FALSE(RosterData_IsGamePlayed(G(key)));
  EXPECT_EQ(GameMode_GetLeagueDate(), Day(-1)) << "a game set up to be played does not pass its day";
}

TEST_F(GameDay, SimulateAllIsRefusedInAnOnlineFranchise) {
  int32_t connection = 0;
  GameMode_SetOnlineFranchise(&connection);
  GameMode_SetSimulateAll(1);
  EXPECT_EQ(GameMode_IsSimulateAll(), 0);
  GameMode_SetOnlineFranchise(nullptr);
  GameMode_SetSimulateAll(1);
  EXPECT_EQ(GameMode_IsSimulateAll(), 1);
  GameMode_ClearSimulateAll();
  EXPECT_EQ(GameMode_IsSimulateAll(), 0);
}

// ------------------------------------------------------------ venues

std::vector<uint8_t> Table(const std::vector<GAMEMODE_SPECIAL_VENUE_ROW>& rows) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(SpecialVenueWriter_Build(rows, &bytes), 1);
  return bytes;
}

TEST_F(GameDay, VenueIsTheHomeTeamsUnlessASpecialRowMatches) {
  const SCHEDULE_GAME* game = G(Game(0, 3, 4));  // 10 January
  T(3)->arena.get()->value0 = 0x5150;  // the default league's venues carry no hash
  T(4)->arena.get()->value0 = 0x6160;
  EXPECT_EQ(GameMode_GetScheduledGameVenue(game), 0x5150u) << "no rows: the home team's venue";
  EXPECT_EQ(GameMode_GetScheduledGameVenue(nullptr), 0u);
  const uint32_t home_id = T(3)->team_id, away_id = T(4)->team_id;
  const std::vector<uint8_t> bytes = Table({{home_id, away_id, 10, 0, 0x1111u},   // teams swapped
                                            {away_id, home_id, 11, 0, 0x2222u},   // another day
                                            {away_id, home_id, 10, 1, 0x3333u},   // another month
                                            {away_id, home_id, 10, 0, 0x4444u}});
  ASSERT_EQ(GameMode_LoadSpecialVenueTable(bytes.data(), static_cast<uint32_t>(bytes.size())), 1);
  int32_t index = -1;
  ASSERT_NE(GameMode_FindSpecialVenueGame(game, &index), nullptr);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(GameMode_GetScheduledGameVenue(game), 0x4444u);
}

TEST_F(GameDay, DamagedVenueTablesAreRefusedWhole) {
  const std::vector<uint8_t> good = Table({{1, 2, 5, 9, 7}});
  ASSERT_EQ(GameMode_LoadSpecialVenueTable(good.data(), static_cast<uint32_t>(good.size())), 1);
  std::vector<uint8_t> bad_magic = good, bad_count = good, bad_month = good, bad_day = good;
  bad_magic[0] ^= 1;
  bad_count[4] = 34;
  bad_month[8 + 12] = 12;
  bad_day[8 + 8] = 0;
  std::vector<uint8_t> short_file(good.begin(), good.end() - 1);
  std::vector<uint8_t> long_file = good;
  long_file.push_back(0);
  for (const std::vector<uint8_t>* bytes : {&bad_magic, &bad_count, &bad_month, &bad_day, &short_file, &long_file}) {
    EXPECT_EQ(GameMode_LoadSpecialVenueTable(bytes->data(), static_cast<uint32_t>(bytes->size())), 0);
    EXPECT_NE(GameMode_GetSpecialVenueError(), nullptr);
    EXPECT_EQ(GameMode_GetSpecialVenueCount(), 1) << "the loaded table is kept";
  }
  EXPECT_EQ(GameMode_LoadSpecialVenueTable(nullptr, 0), 0);
  EXPECT_EQ(GameMode_LoadSpecialVenueFile(u"NO_SUCH_DEVICE:specialvenues.dat"), 0);
  EXPECT_EQ(GameMode_GetSpecialVenueCount(), 1);
  std::vector<uint8_t> ignored;
  EXPECT_EQ(SpecialVenueWriter_Build(std::vector<GAMEMODE_SPECIAL_VENUE_ROW>(34, {1, 2, 3, 4, 5}), &ignored), 0);
  EXPECT_EQ(SpecialVenueWriter_Build({{1, 2, 32, 0, 5}}, &ignored), 0);
  EXPECT_TRUE(ignored.empty());
  const std::vector<uint8_t> empty = Table({});
  EXPECT_EQ(empty.size(), 8u);
  EXPECT_EQ(GameMode_LoadSpecialVenueTable(empty.data(), 8), 1);
  EXPECT_EQ(GameMode_GetSpecialVenueCount(), 0);
}

}  // namespace game_day_test
