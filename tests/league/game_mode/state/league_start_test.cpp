// Starting the bracket league from teams of the default league, quitting
// league modes and the season-end command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/game_mode/season/draft_order.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_start.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/state/mode_packages.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/records/player_data.h"
#include "league/records/record_setters.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace league_start_test {

std::vector<std::string> calls;
int32_t draft_option = 0;
int32_t menu_flag = 7;

// The mode packages' unloaders, the league's music and the saved roster.
GAMEMODE_PACKAGE_SERVICES PackageRecorder() {
  GAMEMODE_PACKAGE_SERVICES s{};
  s.unload_franchise_packages = [] { calls.push_back("unload franchise"); };
  s.unload_career_packages = [] { calls.push_back("unload career"); };
  s.unload_historic_mode_packages = [] { calls.push_back("unload historic"); };
  s.clear_pending_pairs = [](void*) { calls.push_back("pairs"); };
  s.stop_mode_music = [] { calls.push_back("leave"); };
  s.load_profile_roster = [](void*) {
    calls.push_back("roster");
    return 1;
  };
  return s;
}

GAMEMODE_LEAGUE_START_SERVICES Recorder() {
  GAMEMODE_LEAGUE_START_SERVICES s{};
  s.get_bracket_draft_option = [] { return draft_option; };
  s.set_activity_kind = [](int32_t kind) { calls.push_back("activity " + std::to_string(kind)); };
  s.reset_franchise_state = [](int32_t kind) { calls.push_back("franchise state " + std::to_string(kind)); };
  s.push_main_menu = [](void*) { calls.push_back("main menu"); };
  s.get_menu_flag = [](void*, int32_t) { return menu_flag; };
  s.set_menu_flag = [](void*, int32_t flag, int32_t v) {
    calls.push_back("menu flag " + std::to_string(flag) + " " + std::to_string(v));
  };
  s.set_hub_running_mark = [] { calls.push_back("hub running"); };
  s.show_season_end_message = [](void*) { calls.push_back("message"); };
  return s;
}

class LeagueStart : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    ASSERT_NE(roster_fixture::InstallFreshSchedule(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1}), nullptr);
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    calls.clear();
    draft_option = 0;
    const GAMEMODE_LEAGUE_START_SERVICES s = Recorder();
    GameMode_SetLeagueStartServices(&s);
    const GAMEMODE_PACKAGE_SERVICES p = PackageRecorder();
    GameMode_SetPackageServices(&p);
    GameMode_AllocModeSettingsBackup();
    GameMode_ResetGameSettings();
  }
  void TearDown() override {
    GameMode_SetLeagueStartServices(nullptr);
    GameMode_SetPackageServices(nullptr);
    GameMode_SetLeagueMode(0);
    ROSTER_TEST::TearDown();
  }
  static std::vector<TEAMDATA*> Teams(int32_t n) {
    std::vector<TEAMDATA*> teams;
    for (int32_t i = 0; i < n; ++i) teams.push_back(RosterData_GetTeam(i));
    return teams;
  }
};

TEST_F(LeagueStart, ABracketStartsAtTheFixedDateWithItsClosingEventAndHealthyPlayers) {
  const std::vector<TEAMDATA*> teams = Teams(16);
  int32_t injured = 0;
  for (TEAMDATA* t : teams)
    for (int32_t k = 0; k < t->player_count; ++k) {
      PLAYERDATA* p = t->players[k].get();
      RosterRecord_SetPlayerInjuryType(p, 3 + k % 5);
      RosterRecord_SetPlayerInjuryDays(p, 10 + k);
      ++injured;
    }
  ASSERT_GT(injured, 16);
  GameMode_AddLeagueEvent(40, 0, RosterData_MakeDate(2011, 9, 1, 0, 0), 0);  // from an earlier league

  ASSERT_EQ(GameMode_StartPlayoffBracket(teams.data(), 16), 1);
  EXPECT_EQ(GameMode_GetLeagueDate(), 0x16C159E0u);
  EXPECT_EQ(GameMode_GetLeagueMode(), 2);
  EXPECT_EQ(GameMode_GetSeasonPhase(), 14);
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(GameMode_GetTeamBySlot(i), teams[i]);
  EXPECT_EQ(GameMode_CountLeagueEvents(40), 0);
  ASSERT_EQ(GameMode_CountLeagueEvents(8), 1);
  const LEAGUE_DATE closing = GameMode_GetNthLeagueEventDate(8, 0);
  EXPECT_EQ(RosterData_GetDateYear(closing), 2012);
  EXPECT_EQ(RosterData_GetDateMonth(closing), 5);
  EXPECT_EQ(RosterData_GetDateDay(closing), 23);
  EXPECT_EQ(RosterData_GetDateHour(closing), 24);
  for (TEAMDATA* t : teams)
    for (int32_t k = 0; k < t->player_count; ++k) {
      EXPECT_EQ(RosterRecord_GetPlayerInjuryType(t->players[k].get()), 0);
      EXPECT_EQ(t->players[k]->injury_days, 0);
    }
  EXPECT_EQ(calls, (std::vector<std::string>{"franchise state 4", "activity 5"}));
  EXPECT_FALSE(GameMode_IsFantasyDraft());
  EXPECT_EQ(GameMode_GetDraftRoundCount(), 0);
}

TEST_F(LeagueStart, TheDraftOptionStartsAFantasyDraftOfSixteenPicks) {
  draft_option = 1;
  const std::vector<TEAMDATA*> teams = Teams(16);
  ASSERT_EQ(GameMode_StartPlayoffBracket(teams.data(), 16), 1);
  EXPECT_TRUE(GameMode_IsFantasyDraft());
  EXPECT_EQ(GameMode_GetDraftRoundCount(), 12);
  EXPECT_EQ(GameMode_GetRoundPickCount(0), 16);
}

TEST_F(LeagueStart, BadListsStartNothing) {
  GameMode_SetLeagueMode(1);
  calls.clear();  // entering the mode loads its packages
  EXPECT_EQ(GameMode_StartPlayoffBracket(nullptr, 4), 0);
  const std::vector<TEAMDATA*> teams = Teams(2);
  EXPECT_EQ(GameMode_StartPlayoffBracket(teams.data(), 0), 0);
  EXPECT_EQ(GameMode_GetLeagueMode(), 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(LeagueStart, QuittingReleasesTheModesPackagesThenRestoresTheSettings) {
  struct CASE {
    int32_t mode;
    const char* unload;  // null: none
  };
  const CASE cases[] = {{0, nullptr}, {1, "unload franchise"}, {2, "pairs"}, {3, "unload career"},
                        {4, "unload historic"}};
  int32_t process = 0;
  for (const CASE& c : cases) {
    if (c.mode == 2) {
      ASSERT_NE(roster_fixture::InstallFreshSchedule(SCHEDULE_CAPACITIES{8, 4, 4, 1, 1}), nullptr);
    }
    GameMode_ResetGameSettings();
    const int32_t minutes = GameMode_GetQuarterMinutes();
    GameMode_BackupModeSettings();
    GameMode_SetQuarterMinutes(minutes == 3 ? 4 : 3);
    GameMode_SetLeagueMode(c.mode);
    calls.clear();
    GameMode_QuitLeague(&process);
    std::vector<std::string> expected;
    if (c.unload) expected.push_back(c.unload);
    for (const char* step : {"pairs", "leave", "main menu", "roster"}) expected.push_back(step);
    EXPECT_EQ(calls, expected) << "mode " << c.mode;
    EXPECT_EQ(GameMode_GetLeagueMode(), 0);
    EXPECT_EQ(GameMode_GetQuarterMinutes(), minutes) << "mode " << c.mode;
    if (c.mode == 2) {
      EXPECT_FALSE(RosterData_HasSchedule());
    }
  }
}

TEST_F(LeagueStart, TheSeasonEndCommandRunsToTheClosingEvent) {
  const std::vector<TEAMDATA*> teams = Teams(4);
  ASSERT_EQ(GameMode_StartPlayoffBracket(teams.data(), 4), 1);
  const LEAGUE_DATE closing = GameMode_GetNthLeagueEventDate(8, 0);
  calls.clear();
  EXPECT_EQ(GameMode_AdvanceToSeasonEnd(nullptr), closing);
  EXPECT_EQ(calls, (std::vector<std::string>{"menu flag 3 1", "menu flag 3 7"}));
  EXPECT_EQ(GameMode_GetLeagueDate(), closing);

  // With franchise option 0 the message follows.
  GameMode_SetFranchiseOption(0, 1);
  ASSERT_EQ(GameMode_StartPlayoffBracket(teams.data(), 4), 1);
  calls.clear();
  GameMode_AdvanceToSeasonEnd(nullptr);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "message");
  GameMode_SetFranchiseOption(0, 0);
}

}  // namespace league_start_test
