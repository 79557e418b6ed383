#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "league/game_mode/season/game_result.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "shell/main/league/match_link_services.h"
#include "shell/match/match_records.h"
#include "shell/match/match_services.h"
#include "tests/league/roster_fixture.h"

namespace game_result_match_test {

// A played match between the default league's teams 0 (home) and 1, its
// box lines filled as the game would, built into a result and recorded.
class GameResultMatch : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    game = StartCurrentGame(&schedule);
    ASSERT_NE(game, nullptr);
    home = RosterData_GetTeam(0);
    away = RosterData_GetTeam(1);
    services = Match_EmptyWorld();
    Match_SetServices(&services);
    Main_PrepareMatchSession(0);
    Main_UnloadMatchContent();
    Main_InstallMatchLinkServices();
    // The game start: every session player gets his per-game state and
    // the teams their blocks.
    GAMEPLAY_MATCH_TEAMS teams{};
    teams.home_first = &Main_GetHomeFirstPlayer;
    teams.home_next = &Main_GetHomeNextPlayer;
    teams.away_first = &Main_GetAwayFirstPlayer;
    teams.away_next = &Main_GetAwayNextPlayer;
    Player_SetMatchTeams(&teams);
    Player_ResetGameState();
    Rules_StartBoxScores();
  }
  void TearDown() override {
    Player_SetMatchTeams(nullptr);
    Player_ResetGameState();
    for (int32_t side = 0; side < 2; ++side) Player_GetTeamGameRecord(side)->box_score = nullptr;
    GameMode_SetMatchLink(nullptr);
    Match_SetServices(nullptr);
    GameMode_SetHomeTeam(nullptr);
    GameMode_SetAwayTeam(nullptr);
    RosterData_FreeSchedule(schedule);
  }
  struct LINE {
    int32_t twos_made, twos_attempted, threes_made, threes_attempted, ft_made, ft_attempted;
    int32_t offensive, defensive, assists, steals, blocks, fouls, turnovers, plus_minus;
    int32_t periods[5];
    float seconds;
  };
  // Through the league's own link, as the simulator writes a live match.
  static void Fill(int32_t side, int32_t slot, const LINE& l) {
    const PLAYERDATA* player = &Main_GetGamePlayer(side, slot)->row;
    ASSERT_EQ(GameMode_MatchHasBoxLine(player), 1);
    const int32_t counters[][2] = {{GAMEMODE_BOX_TWOS_MADE, l.twos_made},         {GAMEMODE_BOX_TWOS_ATTEMPTED, l.twos_attempted},
                                   {GAMEMODE_BOX_THREES_MADE, l.threes_made},     {GAMEMODE_BOX_THREES_ATTEMPTED, l.threes_attempted},
                                   {GAMEMODE_BOX_FREE_THROWS_MADE, l.ft_made},    {GAMEMODE_BOX_FREE_THROWS_ATTEMPTED, l.ft_attempted},
                                   {GAMEMODE_BOX_OFFENSIVE_REBOUNDS, l.offensive}, {GAMEMODE_BOX_DEFENSIVE_REBOUNDS, l.defensive},
                                   {GAMEMODE_BOX_ASSISTS, l.assists},             {GAMEMODE_BOX_STEALS, l.steals},
                                   {GAMEMODE_BOX_BLOCKS_MADE, l.blocks},          {GAMEMODE_BOX_PERSONAL_FOULS, l.fouls},
                                   {GAMEMODE_BOX_TURNOVERS, l.turnovers},         {GAMEMODE_BOX_PLUS_MINUS, l.plus_minus}};
    // All in the first period; the points spread over the periods.
    for (const auto& c : counters) GameMode_MatchAddBoxCounter(player, 0, c[0], c[1]);
    for (int32_t p = 0; p < 5; ++p) GameMode_MatchAddBoxPoints(player, p, l.periods[p]);
    GameMode_MatchSetBoxSeconds(player, l.seconds);
  }
  static void TeamValues(int32_t side, int32_t turnovers, int32_t rebounds_a, int32_t rebounds_b) {
    GameMode_MatchAddTeamBoxValue(side, 0, GAMEMODE_TEAM_TURNOVERS, turnovers);
    GameMode_MatchAddTeamBoxValue(side, 0, GAMEMODE_TEAM_REBOUNDS_A, rebounds_a);
    GameMode_MatchAddTeamBoxValue(side, 0, GAMEMODE_TEAM_REBOUNDS_B, rebounds_b);
  }
  static PLAYERDATA* Row(int32_t side, int32_t slot) {
    return const_cast<PLAYERDATA*>(Main_GetGamePlayer(side, slot)->roster_row);
  }
  static int32_t IsStarter(int32_t side, int32_t slot) {
    const TEAMDATA* team = side ? Main_GetAwayGameTeam() : Main_GetHomeGameTeam();
    for (const auto& s : team->starters)
      if (s.get() && s.get()->unique_id == Row(side, slot)->unique_id) return 1;
    return 0;
  }
  static int32_t Counter(const TEAMDATA* team, int32_t offset) {
    return RosterRecord_ReadField(team, RECORD_FIELD{static_cast<uint16_t>(offset), 0, 8, 0});
  }

  SCHEDULE* schedule = nullptr;
  SCHEDULE_GAME* game = nullptr;
  TEAMDATA* home = nullptr;
  TEAMDATA* away = nullptr;
  MATCH_SERVICES services{};
};

TEST_F(GameResultMatch, AFilledMatchGivesHandComputedSeasonLines) {
  ASSERT_GE(Main_GetActiveCount(0), 2);
  ASSERT_GE(Main_GetActiveCount(1), 2);
  //             2PM 2PA 3PM 3PA FTM FTA OR DR AS ST BL PF TO +-  periods          seconds
  Fill(0, 0, {5, 10, 2, 5, 3, 4, 1, 6, 4, 2, 1, 3, 2, 8, {6, 5, 4, 4, 0}, 1800.0f});
  Fill(0, 1, {3, 6, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, {2, 2, 0, 2, 0}, 900.0f});
  Fill(1, 0, {4, 9, 1, 4, 2, 2, 2, 3, 0, 0, 0, 0, 3, 0, {3, 4, 5, 1, 0}, 2100.0f});
  Fill(1, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0}, 0.0f});
  TeamValues(0, 1, 2, 1);
  TeamValues(1, 2, 1, 0);

  struct SEASON {
    int32_t side, slot;
    int32_t values[19];  // fields 0..18; 3 unused
  };
  const SEASON expected[] = {
      // G  GS MIN -  FGM FGA 3PM 3PA FTM FTA OR DR ST BL PF AS TO PTS +-
      {0, 0, {1, 0, 30, 0, 7, 15, 2, 5, 3, 4, 1, 6, 2, 1, 3, 4, 2, 19, 8}},
      {0, 1, {1, 0, 15, 0, 3, 6, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 6, 0}},
      {1, 0, {1, 0, 35, 0, 5, 13, 1, 4, 2, 2, 2, 3, 0, 0, 0, 0, 3, 13, 0}},
      {1, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  int32_t before[4][19];
  for (int32_t n = 0; n < 4; ++n)
    for (int32_t k = 0; k < 19; ++k)
      before[n][k] = RosterData_GetPlayerCurrentSeasonStat(Row(expected[n].side, expected[n].slot), k);
  int32_t team_before[2][20];
  int32_t counters_before[2][16];
  for (int32_t side = 0; side < 2; ++side) {
    for (int32_t k = 0; k < 20; ++k) team_before[side][k] = RosterData_GetTeamCurrentStat(side ? away : home, k);
    for (int32_t b = 0; b < 16; ++b) counters_before[side][b] = Counter(side ? away : home, 356 + b);
  }

  ASSERT_EQ(GameMode_SendOrBuildGameResult(), 1);
  GameMode_RecordScheduledGame(GameMode_GetGameResult());

  for (int32_t n = 0; n < 4; ++n) {
    const SEASON& e = expected[n];
    for (int32_t k = 0; k < 19; ++k) {
      if (k == 3) continue;
      const int32_t want = k == 1 ? IsStarter(e.side, e.slot) : e.values[k];
      EXPECT_EQ(RosterData_GetPlayerCurrentSeasonStat(Row(e.side, e.slot), k) - before[n][k], want)
          << "side " << e.side << " slot " << e.slot << " field " << k;
    }
  }
  // Team kinds 0..19 (home then away); 15 is the opponent's turnovers
  // with its team turnovers.
  const int32_t team_expected[2][20] = {
      {1, 0, 25, 13, 0, 10, 21, 2, 5, 3, 4, 1, 8, 2, 3, 5, 1, 4, 3, 48},
      {0, 1, 13, 25, 0, 5, 13, 1, 4, 2, 2, 2, 3, 0, 3, 4, 0, 0, 0, 48},
  };
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t k = 0; k < 20; ++k)
      EXPECT_EQ(RosterData_GetTeamCurrentStat(side ? away : home, k) - team_before[side][k], team_expected[side][k])
          << "side " << side << " kind " << k;
  // Home shot, rebounded (12 to 6) and kept the ball (4 to 5 turnovers)
  // better, led after one (8-3) and at the half (15-7); the winner had a
  // winning record once the game was in.
  const int32_t bumped[2][16] = {
      {0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1},
  };
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t b = 0; b < 16; ++b)
      EXPECT_EQ(Counter(side ? away : home, 356 + b) - counters_before[side][b], bumped[side][b])
          << "side " << side << " byte " << 356 + b;

  const SCHEDULE_GAME* entry = RosterData_FindScheduledGame(game->key);
  EXPECT_TRUE(RosterData_IsGamePlayed(entry));
  const int32_t periods[2][5] = {{8, 7, 4, 6, 0}, {3, 4, 5, 1, 0}};
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(RosterData_GetGamePeriodScore(entry, side, p), periods[side][p]);
  EXPECT_EQ(RosterData_GetPlayerGameValue(entry, Row(0, 0), 174), 30.0f);
  EXPECT_EQ(RosterData_GetPlayerGameValue(entry, Row(0, 0), 3), 7.0f);
  EXPECT_EQ(RosterData_GetPlayerGameValue(entry, Row(1, 0), 55), 13.0f);
}

// The league's counter numbers are the places of the block's counters in
// its game-total row, its blocks 0..4 the periods 1..4 and overtime.
TEST_F(GameResultMatch, TheLinkWritesTheBlocksOwnPlaces) {
  const PLAYERDATA* player = &Main_GetGamePlayer(0, 0)->row;
  BoxScoreBlock* box = Player_GetGameStats(player);
  ASSERT_NE(box, nullptr);
  GameMode_MatchAddBoxCounter(player, 4, GAMEMODE_BOX_STEALS, 2);
  GameMode_MatchAddBoxCounter(player, 1, GAMEMODE_BOX_OFFENSIVE_REBOUNDS, 3);
  GameMode_MatchAddBoxCounter(player, 0, GAMEMODE_BOX_THREES_ATTEMPTED, 1);
  GameMode_MatchAddBoxCounter(player, 0, GAMEMODE_BOX_PLUS_MINUS, -4);
  GameMode_MatchAddBoxPoints(player, 2, 7);
  EXPECT_EQ(box->period_groups[5][0], 2);
  EXPECT_EQ(box->period_groups[0][0], 2);
  EXPECT_EQ(box->period_pairs[2][0], 3);
  EXPECT_EQ(box->period_rows[1][7], 1);
  EXPECT_EQ(box->period_groups[0][12], 0xfffc);
  EXPECT_EQ(Player_GetBoxPoints(box, 3), 7);
  EXPECT_EQ(GameMode_MatchGetBoxCounter(player, GAMEMODE_BOX_OVERTIME, GAMEMODE_BOX_STEALS), 2);
  EXPECT_EQ(GameMode_MatchGetBoxCounter(player, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_OFFENSIVE_REBOUNDS), 3);
  EXPECT_EQ(GameMode_MatchGetBoxCounter(player, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_PLUS_MINUS), -4);
  EXPECT_EQ(GameMode_MatchGetBoxPoints(player, 2), 7);
  EXPECT_EQ(GameMode_MatchGetBoxPoints(player, GAMEMODE_BOX_TOTAL), 7);
  // A number between the total row's tables is another period's place.
  BoxScoreBlock before;
  std::memcpy(&before, box, sizeof(before));
  for (int32_t number : {0, 1, 44, 100, 266, 275}) {
    GameMode_MatchAddBoxCounter(player, 0, number, 5);
    EXPECT_EQ(GameMode_MatchGetBoxCounter(player, GAMEMODE_BOX_TOTAL, number), 0) << number;
  }
  EXPECT_EQ(std::memcmp(&before, box, sizeof(before)), 0);
  // Seconds played are the court time of the rules record.
  GameMode_MatchSetBoxSeconds(player, 600.0f);
  EXPECT_EQ(Player_GetGameState(player)->rules_record.court_timer.value, 600.0f);
  EXPECT_EQ(GameMode_MatchGetBoxSeconds(player, GAMEMODE_BOX_TOTAL), 600.0f);
  EXPECT_EQ(GameMode_MatchGetBoxSeconds(player, 0), 0.0f) << "court time is kept for the game only";
  GameMode_MatchClearBoxLine(player);
  EXPECT_EQ(GameMode_MatchGetBoxPoints(player, GAMEMODE_BOX_TOTAL), 0);
  EXPECT_EQ(GameMode_MatchGetBoxSeconds(player, GAMEMODE_BOX_TOTAL), 0.0f);

  // Team turnovers and the two kinds of team rebounds are the totals A, B
  // and C; the team fouls are the team's personal-foul counter.
  BoxScoreBlock* team = Player_GetTeamGameRecord(1)->box_score;
  ASSERT_NE(team, nullptr);
  GameMode_MatchAddTeamBoxValue(1, 0, GAMEMODE_TEAM_TURNOVERS, 2);
  GameMode_MatchAddTeamBoxValue(1, 3, GAMEMODE_TEAM_REBOUNDS_A, 3);
  GameMode_MatchAddTeamBoxValue(1, 4, GAMEMODE_TEAM_REBOUNDS_B, 4);
  GameMode_MatchAddTeamBoxValue(1, 1, GAMEMODE_TEAM_FOULS, 5);
  GameMode_MatchAddTeamBoxCounter(1, 0, GAMEMODE_BOX_TURNOVERS, 6);
  EXPECT_EQ(team->period_totals_a[1], 2);
  EXPECT_EQ(team->period_totals_b[4], 3);
  EXPECT_EQ(team->period_totals_c[5], 4);
  EXPECT_EQ(team->period_totals_c[0], 4);
  EXPECT_EQ(team->period_groups[2][2], 5);
  EXPECT_EQ(GameMode_MatchGetTeamBoxCounter(1, GAMEMODE_BOX_TOTAL, GAMEMODE_BOX_PERSONAL_FOULS), 5);
  EXPECT_EQ(GameMode_MatchGetTeamBoxValue(1, 1, GAMEMODE_TEAM_FOULS), 5);
  EXPECT_EQ(GameMode_MatchGetTeamBoxValue(1, GAMEMODE_BOX_TOTAL, GAMEMODE_TEAM_REBOUNDS_B), 4);
  EXPECT_EQ(Player_GetTeamGroupStat5PlusTotalA(1, 1), 8) << "player and team turnovers";
  EXPECT_EQ(GameMode_MatchGetTeamBoxValue(0, GAMEMODE_BOX_TOTAL, GAMEMODE_TEAM_TURNOVERS), 0);
  // Unbound teams read 0 and take nothing.
  Player_GetTeamGameRecord(1)->box_score = nullptr;
  GameMode_MatchAddTeamBoxValue(1, 0, GAMEMODE_TEAM_TURNOVERS, 2);
  EXPECT_EQ(GameMode_MatchGetTeamBoxValue(1, GAMEMODE_BOX_TOTAL, GAMEMODE_TEAM_REBOUNDS_B), 0);
  EXPECT_EQ(team->period_totals_a[0], 2);
}

}  // namespace game_result_match_test
