// The crowd interest of a matchup as the program hands it the league: the
// default league's rows (fan interest, hype, ids), the teams' streaks in a
// franchise, and the runs walked back over the schedule's earlier games in
// an exhibition.
#include <gtest/gtest.h>

#include "league/game_mode/season/brackets.h"
#include "league/game_mode/season/match_situation.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_season_record.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/schedule/schedule.h"
#include "presentation/arena/crowd/attendance.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "presentation/arena/crowd/crowd_interest.h"
#include "presentation/arena/crowd/crowd_reaction.h"
#include "shell/main/run/crowd_services.h"
#include "tests/league/roster_fixture.h"

namespace crowd_interest_services_test {

constexpr SCHEDULE_CAPACITIES kSmall = {8, 4, 4, 1, 1};

class CrowdInterestServices : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    GameMode_SetLeagueMode(0);
    RosterData_ClearSchedule(nullptr);
    RosterData_SetCurrentGame(static_cast<SCHEDULE_GAME*>(nullptr));
    schedule = RosterData_AllocSchedule(nullptr, kSmall);
    ASSERT_NE(schedule, nullptr);
    RosterData_SetSchedule(schedule);
    Main_InstallCrowdServices();
  }
  void TearDown() override {
    RosterData_SetCurrentGame(static_cast<SCHEDULE_GAME*>(nullptr));
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    RosterData_SetSchedule(RosterData_AllocSchedule(nullptr, SCHEDULE_DEFAULT_CAPACITIES));
    GameMode_SetLeagueMode(0);
    Arena_SetCrowdInterestServices(nullptr);
  }
  SCHEDULE_GAME* Game(int32_t day, int32_t home, int32_t away, int32_t home_points, int32_t away_points) {
    SCHEDULE_GAME* g = RosterData_InsertGame(schedule, RosterData_MakeDate(2011, 10, day, 19, 0));
    RosterData_SetGameTeam0(g, RosterData_GetTeam(home));
    RosterData_SetGameTeam1(g, RosterData_GetTeam(away));
    RosterData_SetGamePeriodScore(g, 0, 0, home_points);
    RosterData_SetGamePeriodScore(g, 1, 0, away_points);
    return g;
  }
  SCHEDULE* schedule = nullptr;
};

TEST_F(CrowdInterestServices, TheMatchupReadsTheTeamsInterestHypeAndId) {
  float out[4];
  // Team 0: interest 0.55 and hype 0.44 stay under both floors.
  Arena_ComputeCrowdLevel(out, RosterData_GetTeam(0), RosterData_GetTeam(1), nullptr);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[1], 0.65f);
  // Team 8's interest is near full; team 5 meets its id row (+1).
  const TEAMDATA* t8 = RosterData_GetTeam(8);
  Arena_ComputeCrowdLevel(out, t8, RosterData_GetTeam(1), nullptr);
  EXPECT_GT(out[0], 0.75f);
  EXPECT_LE(out[0], t8->value160 + 0.2f);
  Arena_ComputeCrowdLevel(out, RosterData_GetTeam(5), RosterData_GetTeam(1), nullptr);
  EXPECT_FLOAT_EQ(out[0], 1.0f);
  EXPECT_FLOAT_EQ(out[2], 0.75f);
}

TEST_F(CrowdInterestServices, RunsComeFromTheStreakInAFranchiseAndFromTheScheduleOtherwise) {
  TEAMDATA* home = RosterData_GetTeam(0);
  const CROWD_CONDITION_ROW& unbeaten = Arena_CrowdTableB[2];
  const CROWD_CONDITION_ROW& winless = Arena_CrowdTableB[3];
  // Exhibition: two wins back to a loss, walked over the schedule.
  Game(1, 0, 2, 80, 90);
  Game(2, 3, 0, 70, 75);
  Game(3, 0, 4, 99, 60);
  RosterData_SetCurrentGame(Game(4, 0, 1, 0, 0));
  EXPECT_EQ(Arena_CountCrowdCondition(unbeaten, home), 2);
  EXPECT_EQ(Arena_CountCrowdCondition(winless, home), 0);
  // A franchise reads the team's streak instead: three losses.
  GameMode_SetLeagueMode(1);
  for (int32_t i = 0; i < 3; ++i) RosterRecord_RecordTeamLoss(home, 1);
  ASSERT_EQ(RosterRecord_GetLossStreak(home), 3);
  EXPECT_EQ(Arena_CountCrowdCondition(unbeaten, home), 0);
  EXPECT_EQ(Arena_CountCrowdCondition(winless, home), 0) << "fewer than 5";
  for (int32_t i = 0; i < 2; ++i) RosterRecord_RecordTeamLoss(home, 1);
  EXPECT_EQ(Arena_CountCrowdCondition(winless, home), 5);
}

// Play type 1 fills the arena for the schedule's phase-2 game; an ordinary
// game takes the league's record instead.
TEST_F(CrowdInterestServices, ASpecialScheduledGameFillsTheArena) {
  GameMode_SetPlayType(1);
  SCHEDULE_GAME* game = Game(4, 0, 1, 0, 0);
  RosterData_SetCurrentGame(game);
  Arena_ResetAttendance();
  Arena_ComputeAttendance();
  EXPECT_LT(Arena_GetCrowdLevel(), 1.0f) << "an ordinary game";
  RosterData_SetGameEvent(game, 2);
  Arena_ResetAttendance();
  Arena_ComputeAttendance();
  EXPECT_FLOAT_EQ(Arena_GetCrowdLevel(), 1.0f);
  GameMode_SetPlayType(0);
}

// The crowd's clinch: a franchise league in its playoffs, a best-of-seven
// final between slots 4 and 5 whose first game is the current one.
class CrowdClinchServices : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    schedule = StartModeOneLeague(kSmall);
    ASSERT_NE(schedule, nullptr);
    GameMode_SetSeasonPhase(14);
    GameMode_SetLeagueDate(RosterData_MakeDate(2012, 3, 1, 10, 0));
    GameMode_SetPlayType(1);
    GameMode_SetMatchSituation(0);
    GameMode_SetBracketServices(nullptr);
    GameMode_ResetBrackets();
    GAMEMODE_BRACKET_REQUEST r = GameMode_MakeBracketRequest(0);
    r.seeds[0][0] = 4;
    r.seeds[0][1] = 5;
    r.team_count = 2;
    r.start = RosterData_MakeDate(2012, 3, 2, 10, 0);
    ASSERT_EQ(GameMode_FillBracket(&r), 1);
    series = GameMode_GetSeries(0, 0);
    game = RosterData_FindScheduledGame(GameMode_GetSeriesGameDate(series, 0));
    ASSERT_NE(game, nullptr);
    RosterData_SetCurrentGame(game);
    Main_InstallCrowdServices();
    Arena_ResetCrowdReactionState();
  }
  void TearDown() override {
    GameMode_SetMatchSituation(0);
    GameMode_ResetBrackets();
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    RosterData_SetCurrentGame(static_cast<SCHEDULE_GAME*>(nullptr));
    RosterData_ClearSchedule(nullptr);
    RosterData_FreeSchedule(schedule);
    ROSTER_TEST::TearDown();
  }
  // The kind a slot past the home tradition's share heads for from kind 1.
  static int32_t Adjusted() {
    CROWD_ANIM_SLOT slot{};
    slot.index = 59;
    int32_t out = -1;
    const int32_t kind = Arena_AdjustCrowdReaction(&slot, 1, &out);
    EXPECT_EQ(out, kind);
    return kind;
  }
  SCHEDULE* schedule = nullptr;
  GAMEMODE_BRACKET_SERIES* series = nullptr;
  SCHEDULE_GAME* game = nullptr;
};

TEST_F(CrowdClinchServices, TheHomeSideCheersTheSeriesItWonOnceTheGameIsRecorded) {
  TEAMDATA* home = RosterData_GetGameTeam0(game);
  TEAMDATA* away = RosterData_GetGameTeam1(game);
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  // Three wins, the fourth game not yet recorded: no match runs, so
  // nothing is clinched yet.
  const bool home_is_a = GameMode_GetSeriesTeamA(series) == home;
  GAMEMODE_SERIES_WINS_A::Set(&series->word0, home_is_a ? 3 : 0);
  GAMEMODE_SERIES_WINS_B::Set(&series->word0, home_is_a ? 0 : 3);
  EXPECT_EQ(Adjusted(), 1);
  // The game's result reaches the series as the match ends: the home side
  // has won it with this game.
  RosterData_SetGamePeriodScore(game, 0, 0, 90);
  RosterData_SetGamePeriodScore(game, 1, 0, 80);
  RosterData_MarkGamePlayed(game, 1);
  GameMode_RecordSeriesResult(0, 0, game);
  ASSERT_EQ(GameMode_GetSeriesWinner(series), home);
  EXPECT_EQ(Adjusted(), 7);
  // The beaten side at home has nothing to cheer.
  GameMode_SetHomeTeam(away);
  EXPECT_EQ(Adjusted(), 1);
}

}  // namespace crowd_interest_services_test
