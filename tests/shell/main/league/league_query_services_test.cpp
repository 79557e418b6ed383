#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "frontend/pages/pending_event.h"
#include "gameplay/coach/rating_presets.h"
#include "gameplay/gametype/hooks/controller_assignments.h"
#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_moments.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "modes/franchise/franchise_events.h"
#include "presentation/arena/arena_shared_word.h"
#include "shell/main/league/league_query_services.h"
#include "tests/league/roster_fixture.h"

namespace league_query_services_test {

constexpr SCHEDULE_CAPACITIES kSmall = {8, 4, 4, 1, 1};

class LeagueQueryServices : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_SetLeagueMode(0);
    schedule_services_ = RosterData_GetScheduleServices();
    store_calls_ = RosterData_GetScheduleStoreCalls();
    RosterData_SetScheduleServices(nullptr);
    RosterData_SetScheduleStoreCalls(nullptr);
    static const bool started = [] {
      RosterData_InitScheduleModule();
      return true;
    }();
    (void)started;
    RosterData_ClearSchedule(nullptr);
    RosterData_SetCurrentGame(static_cast<SCHEDULE_GAME*>(nullptr));
    RosterData_FreeSchedule(RosterData_GetWorkingSchedule());
    schedule = RosterData_AllocSchedule(nullptr, kSmall);
    ASSERT_NE(schedule, nullptr);
    RosterData_SetSchedule(schedule);
    Main_InstallLeagueQueryServices();
  }
  void TearDown() override {
    GameMode_SetOnlineFranchise(nullptr);
    GameMode_SetLeagueQueryServices(nullptr);
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    GameMode_SetLeagueMode(0);
    // What later tests of this process find installed is put back, and a
    // working schedule of the usual size takes the freed one's place.
    RosterData_SetSchedule(RosterData_AllocSchedule(nullptr, SCHEDULE_DEFAULT_CAPACITIES));
    RosterData_SetScheduleServices(&schedule_services_);
    RosterData_SetScheduleStoreCalls(&store_calls_);
  }
  SCHEDULE_SERVICES schedule_services_ = {};
  SCHEDULE_STORE_CALLS store_calls_ = {};
  void Game(LEAGUE_DATE date, int32_t home, int32_t away) {
    SCHEDULE_GAME* g = RosterData_InsertGame(schedule, date);
    RosterData_SetGameTeam0(g, RosterData_GetTeam(home));
    RosterData_SetGameTeam1(g, RosterData_GetTeam(away));
  }
  SCHEDULE* schedule = nullptr;
};

// Offline an injury lasts days; in an online franchise it lasts games.
TEST_F(LeagueQueryServices, InjuryReturnDateCountsDaysOrTheTeamsGames) {
  const LEAGUE_DATE today = RosterData_MakeDate(2011, 10, 1, 12, 0);
  const LEAGUE_DATE d3 = RosterData_MakeDate(2011, 10, 3, 19, 0) | 1;
  const LEAGUE_DATE d6 = RosterData_MakeDate(2011, 10, 6, 19, 0) | 1;
  const LEAGUE_DATE d9 = RosterData_MakeDate(2011, 10, 9, 19, 0) | 1;
  Game(RosterData_MakeDate(2011, 9, 30, 19, 0) | 1, 0, 1);  // already behind
  Game(d3, 0, 1);
  Game(RosterData_MakeDate(2011, 10, 4, 19, 0) | 1, 2, 3);  // another team's
  Game(d6, 4, 0);
  Game(d9, 0, 5);
  TEAMDATA* team = RosterData_GetTeam(0);
  EXPECT_EQ(GameMode_GetInjuryReturnDate(today, 5, team), RosterData_AddDays(today, 5));

  int32_t connection = 0;
  GameMode_SetOnlineFranchise(&connection);
  const struct {
    int32_t days;
    LEAGUE_DATE date;
  } cases[] = {{1, d3}, {2, d6}, {3, d9}, {4, 0}, {0, today}};
  for (const auto& c : cases) EXPECT_EQ(GameMode_GetInjuryReturnDate(today, c.days, team), c.date) << c.days;
}

// A regular-season game day: a league pairing is current in phase 13 of
// a played league match.
TEST_F(LeagueQueryServices, RegularSeasonGameDayNeedsALeaguePairingInPhase13) {
  RosterRecord_StoreField(RosterData_GetTeam(0), TEAMDATA_GROUP, 6);
  RosterRecord_StoreField(RosterData_GetTeam(1), TEAMDATA_GROUP, 7);
  RosterRecord_StoreField(RosterData_GetTeam(2), TEAMDATA_GROUP, 6);
  const LEAGUE_DATE day = RosterData_MakeDate(2011, 10, 3, 19, 0) | 1;
  Game(day, 0, 1);
  Game(day + 1, 0, 2);
  const int32_t play_type = GameMode_GetPlayType();
  const int32_t phase = GameMode_GetSeasonPhase();
  const struct {
    int32_t play_type, phase;
    LEAGUE_DATE game;
    int32_t answer;
  } cases[] = {{1, 13, day, 1}, {2, 13, day, 1}, {0, 13, day, 0}, {1, 14, day, 0}, {1, 13, day + 1, 0}};
  for (const auto& c : cases) {
    GameMode_SetPlayType(c.play_type);
    GameMode_SetSeasonPhase(c.phase);
    RosterData_SetCurrentGame(RosterData_FindScheduledGame(c.game));
    EXPECT_EQ(GameMode_IsRegularSeasonGameDay(), c.answer) << c.play_type << " " << c.phase;
  }
  GameMode_SetPlayType(play_type);
  GameMode_SetSeasonPhase(phase);
}

TEST_F(LeagueQueryServices, QueriesReachTheLayersAbove) {
  // The advance marks are the franchise engine's own.
  Franchise_ClearAdvanceMarks();
  GameMode_SetLeagueMode(1);
  GameMode_SetAllTeamAdvanceMarks();
  EXPECT_EQ(Franchise_GetAdvanceMark(0, 0), 1);
  EXPECT_EQ(Franchise_GetAdvanceMark(29, 2), 1);
  Franchise_ClearAdvanceMarks();

  int32_t process = 0;
  GameMode_PostPendingMenuEvent(&process);
  EXPECT_EQ(FrontEndPage_GetPendingEvent(&process, nullptr), 0x6125a3d4u);
  FrontEndPage_ClearPendingEvent();

  // The controller list is rewritten only while the game type runs it.
  GAMETYPE_CONTROLLER_ASSIGNMENT_LIST* list = GameType_GetControllerAssignmentList();
  *list = {1, 2, {3, 5}};
  GameMode_SetLeagueMode(3);
  GameMode_TransferUserSlotSetup(3, 4, 0);
  GameMode_TransferUserSlotSetup(3, 4, 1);
  EXPECT_EQ(list->slots[0], 4);
  EXPECT_EQ(list->slots[1], 5);
  *list = {};
  GameMode_GetUserSetup(4)->side = 0;

  // A training drill is the game type's rating-boost preset row: drill 1
  // raises ratings 21 and 12 by the training gain (at most 99); a drill
  // beyond the 21 rows changes nothing.
  PLAYERDATA* p = RosterData_GetTeam(0)->players[0].get();
  const PLAYERDATA before = *p;
  GameMode_ApplyTrainingDrill(RATING_PRESET_ROWS, p);
  EXPECT_EQ(std::memcmp(&before, p, sizeof before), 0);
  for (int32_t index : {21, 12}) RosterRecord_SetFieldByIndex(p, index, 60);
  RosterRecord_SetFieldByIndex(p, 13, 60);
  const int32_t base = RosterRecord_GetBaseFieldByIndex(p, 21);
  GameMode_ApplyTrainingDrill(1, p);
  const int32_t gain = static_cast<int32_t>(GameMode_GetTrainingGain(base));
  EXPECT_GE(gain, 1);
  EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(p, 21), std::min(99, base + gain));
  EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(p, 12), std::min(99, base + gain));
  EXPECT_EQ(RosterRecord_GetBaseFieldByIndex(p, 13), base) << "not in the row";
  *p = before;
  EXPECT_EQ(Arena_IsDofEnabled(), 0);
}

TEST_F(LeagueQueryServices, ACareerMatchSettlesItsCostsAndOtherModesOnlyAnswerTheirMode) {
  GameMode_ClearCareerData();
  std::memset(GameMode_GetCareerMomentState(), 0, sizeof(CAREER_MOMENT_STATE));
  GameMode_SetLeagueMode(1);
  EXPECT_EQ(GameMode_SettleCareerAfterMatch(), 1);
  EXPECT_EQ(GameMode_GetCostsSettled(), 0);
  GameMode_SetLeagueMode(3);
  EXPECT_EQ(GameMode_SettleCareerAfterMatch(), 1);
  EXPECT_EQ(GameMode_GetCostsSettled(), 1);
  GameMode_ClearCareerData();
}

}  // namespace league_query_services_test
