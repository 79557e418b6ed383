#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/math/random.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/match_link.h"
#include "league/game_mode/season/sim_records.h"
#include "league/records/field_access.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace sim_records_test {

std::vector<TEAMDATA*> signed_for;

// The first injury type (from 1) whose row is playable or not.
int32_t InjuryType(int32_t playable) {
  for (int32_t t = 1; t < INJURY_TYPE_COUNT; ++t)
    if (GameMode_GetInjuryTypeRow(t)->playable == playable) return t;
  return 0;
}

class SimRecords : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    schedule = roster_fixture::InstallFreshSchedule({16, 4, 4, 1, 1});
    ASSERT_NE(schedule, nullptr);
    GameMode_SetSimServices(nullptr);
    GAMEMODE_INJURY_SERVICES injury = {};
    injury.sign_replacement_player = [](TEAMDATA* t) { signed_for.push_back(t); };
    GameMode_SetInjuryServices(&injury);
    signed_for.clear();
    GameMode_SetOnlineFranchise(nullptr);
    GameMode_SetLeagueMode(1);
    GameMode_SetSeasonPhase(13);
    const LEAGUE_DATE day = RosterData_MakeDate(2011, 10, 9, 19, 0);
    GameMode_SetLeagueDate(day);
    game = RosterData_InsertGame(day);
    ASSERT_NE(game, nullptr);
    RosterData_SetGameTeam0(game, Team(0));
    RosterData_SetGameTeam1(game, Team(1));
    Util_GetGameRandomGenerator().Seed(11);
    sim = std::make_unique<SIM_STATE>();
    *sim = {};
    sim->game = game;
    sim->quarter_minutes = 12.0f;
    sim->teams[0].team = Team(0);
    sim->teams[1].team = Team(1);
  }
  void TearDown() override {
    GameMode_SetInjuryServices(nullptr);
    GameMode_SetSimServices(nullptr);
    GameMode_SetLeagueMode(0);
    ROSTER_TEST::TearDown();
  }
  static TEAMDATA* Team(int32_t i) { return RosterData_GetTeam(i); }
  static PLAYERDATA* Player(int32_t team, int32_t i) { return Team(team)->players[i].get(); }
  static void Injure(PLAYERDATA* p, int32_t type, int32_t days) {
    p->word52 = (p->word52 & ~0xFFu) | static_cast<uint32_t>(type);
    p->injury_days = static_cast<uint16_t>(days);
  }
  static void ClearInjuries(int32_t team) {
    for (int32_t i = 0; i < Team(team)->player_count; ++i)
      if (Player(team, i)) Injure(Player(team, i), 0, 0);
  }
  void BuildBoth() {
    GameMode_BuildSimTeam(sim.get(), &sim->teams[0]);
    GameMode_BuildSimTeam(sim.get(), &sim->teams[1]);
  }
  SCHEDULE* schedule = nullptr;
  SCHEDULE_GAME* game = nullptr;
  std::unique_ptr<SIM_STATE> sim;
};

// Available players come first in roster order, the unavailable ones after
// them; a playable injury is available but not healthy; the first five
// lines start.
TEST_F(SimRecords, BuildPutsUnavailablePlayersLast) {
  TEAMDATA* team = Team(0);
  const int32_t count = RosterRecord_GetActiveRosterCount(team);
  ASSERT_GE(count, 8);
  ClearInjuries(0);
  Injure(Player(0, 1), InjuryType(0), 10);
  Injure(Player(0, 3), InjuryType(1), 5);
  GameMode_BuildSimTeam(sim.get(), &sim->teams[0]);
  const SIM_TEAM_BLOCK& block = sim->teams[0];
  ASSERT_EQ(block.player_count, count);
  EXPECT_EQ(block.available_count, count - 1);
  EXPECT_EQ(block.healthy_count, count - 2);
  EXPECT_EQ(block.lines[0].player, Player(0, 0));
  EXPECT_EQ(block.lines[1].player, Player(0, 2));
  EXPECT_EQ(block.lines[2].player, Player(0, 3));
  EXPECT_EQ(block.lines[count - 1].player, Player(0, 1));
  for (int32_t i = 0; i < count; ++i) EXPECT_EQ(block.lines[i].started, i < 5 ? 1 : 0) << i;
  EXPECT_EQ(block.lines[count - 1].injury_type, InjuryType(0));
  EXPECT_EQ(block.lines[count - 1].injury_days, 10);
  EXPECT_FLOAT_EQ(block.pace, 0.75f);
}

// Adjusted ratings take the court bonus (±1, ±3 in a playoff game) and one
// draw each, eight per player in the line's order.
TEST_F(SimRecords, CourtBonusAndDrawOrder) {
  struct CASE {
    int32_t kind, home, bonus;
  };
  const CASE cases[] = {{0, 1, 1}, {0, 0, -1}, {3, 1, 3}, {3, 0, -3}};
  PLAYERDATA* p = Player(0, 0);
  for (const CASE& c : cases) {
    RosterData_SetGameKind(game, c.kind);
    sim->teams[0] = {};
    RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();
    uint32_t draws[8];
    for (uint32_t& d : draws) d = static_cast<uint32_t>(copy.Next());
    GameMode_AddSimPlayer(sim.get(), &sim->teams[0], p, c.home);
    const SIM_PLAYER_LINE& line = sim->teams[0].lines[0];
    static constexpr int32_t kRatings[8] = {0, 1, 2, 3, 7, 6, 9, 10};
    static constexpr int32_t kInputs[8] = {20, 21, 22, 23, 25, 26, 27, 28};
    for (int32_t k = 0; k < 8; ++k) {
      const int32_t expected = RosterRecord_GetFieldByIndex(p, kRatings[k]) + static_cast<int32_t>(draws[k] % 3u) -
                               1 + c.bonus;
      EXPECT_EQ(line.inputs[kInputs[k] - 1], expected) << "kind " << c.kind << " home " << c.home << " input "
                                                       << kInputs[k];
    }
    EXPECT_EQ(line.inputs[23], RosterRecord_GetFieldByIndex(p, 4));
    EXPECT_FLOAT_EQ(line.rating_floats[4], static_cast<float>(line.inputs[23]));
    EXPECT_EQ(Util_GetGameRandomGenerator().Next(), copy.Next()) << "eight draws per line";
  }
}

TEST_F(SimRecords, HeightRating) {
  EXPECT_EQ(GameMode_HeightToRating(100.0f), 0);
  EXPECT_EQ(GameMode_HeightToRating(150.0f), 35);  // 0.3553 of the range
  EXPECT_EQ(GameMode_HeightToRating(260.0f), 99);
}

// 0.4 minutes is stored as 1; otherwise minutes round half away from zero.
TEST_F(SimRecords, BoxScoreMinutes) {
  BuildBoth();
  const float minutes[] = {0.0f, 0.4f, 0.99f, 1.5f, 2.49f, 30.5f};
  const float stored[] = {0.0f, 1.0f, 1.0f, 2.0f, 2.0f, 31.0f};
  for (int32_t i = 0; i < 6; ++i) sim->teams[0].lines[i].minutes = minutes[i];
  GameMode_StoreSimBoxScore(sim.get());
  EXPECT_EQ(RosterData_GetGameStatus(game), 2);
  EXPECT_EQ(RosterData_GetLineCount(&game->lines, 0), sim->teams[0].player_count);
  EXPECT_EQ(RosterData_GetLineCount(&game->lines, 1), sim->teams[1].player_count);
  for (int32_t i = 0; i < 6; ++i)
    EXPECT_FLOAT_EQ(RosterData_GetPlayerGameValue(game, sim->teams[0].lines[i].player, 174), stored[i]) << minutes[i];
}

// A hand-filled simulated game reaches the box score, the season lines, the
// team statistics and the schedule entry.
TEST_F(SimRecords, SimulatedGameSeasonLines) {
  BuildBoth();
  SIM_PLAYER_LINE& h = sim->teams[0].lines[0];
  h.periods[0].free_throws_made = 2;
  h.periods[0].free_throws_attempted = 3;
  h.periods[0].twos_made = 4;
  h.periods[0].twos_attempted = 7;
  h.periods[2].threes_made = 1;
  h.periods[2].threes_attempted = 2;
  h.periods[2].offensive_rebounds = 3;
  h.periods[2].defensive_rebounds = 5;
  h.periods[2].steals = 1;
  h.periods[2].blocks = 2;
  h.periods[2].fouls = 3;
  h.periods[2].assists = 6;
  h.periods[2].turnovers = 2;
  h.minutes = 33.6f;
  h.minutes2 = 20.4f;
  h.plus_minus = 7;
  SIM_PLAYER_LINE& a = sim->teams[1].lines[0];
  a.periods[1].twos_made = 3;
  a.periods[1].twos_attempted = 8;
  a.minutes = 30.0f;
  a.minutes2 = 30.0f;
  a.plus_minus = -7;
  PLAYERDATA* hp = h.player;
  PLAYERDATA* bench = sim->teams[0].lines[1].player;  // a starter who never played
  // The default league may carry statistics already: compare differences.
  int32_t before[19];
  for (int32_t k = 0; k < 19; ++k) before[k] = RosterData_GetPlayerCurrentSeasonStat(hp, k);
  const int32_t bench_games = RosterData_GetPlayerCurrentSeasonStat(bench, 0);
  const int32_t bench_starts = RosterData_GetPlayerCurrentSeasonStat(bench, 1);
  const int32_t away_points = RosterData_GetPlayerCurrentSeasonStat(a.player, 17);
  auto team_stat = [](int32_t t, int32_t kind) { return RosterData_GetTeamCurrentStat(Team(t), kind); };
  const int32_t team_before[2][20] = {
      {team_stat(0, 0), team_stat(0, 1), team_stat(0, 2), team_stat(0, 3), 0, 0, team_stat(0, 6), 0, 0, 0, 0, 0, 0, 0,
       0, 0, 0, 0, 0, team_stat(0, 19)},
      {0, team_stat(1, 1), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, team_stat(1, 15), 0, 0, 0, 0}};
  uint8_t bytes_before[2][16];
  std::memcpy(bytes_before[0], Team(0)->bytes356, 16);
  std::memcpy(bytes_before[1], Team(1)->bytes356, 16);

  GameMode_StoreSimBoxScore(sim.get());
  GameMode_RecordSimTeam(sim.get(), &sim->teams[0], nullptr);
  GameMode_RecordSimTeam(sim.get(), &sim->teams[1], nullptr);
  GameMode_FinishSimulatedGame(game, 13, 6, 0);

  // Box score and entry.
  EXPECT_FLOAT_EQ(RosterData_GetPlayerGameValue(game, hp, 3), 5.0f);
  EXPECT_FLOAT_EQ(RosterData_GetPlayerGameValue(game, hp, 55), 13.0f);
  EXPECT_FLOAT_EQ(RosterData_GetPlayerGameValue(game, hp, 174), 34.0f);
  EXPECT_FLOAT_EQ(RosterData_GetPlayerGameValue(game, hp, 71), 1.0f);
  EXPECT_EQ(RosterData_GetGamePeriodScore(game, 0, 0), 10);
  EXPECT_EQ(RosterData_GetGamePeriodScore(game, 0, 2), 3);
  EXPECT_EQ(RosterData_GetGamePeriodScore(game, 1, 1), 6);
  EXPECT_EQ(RosterData_IsGamePlayed(game), 1);
  EXPECT_EQ(RosterData_GetGameWinner(game), Team(0));

  // Season line: games, starts, minutes split 20 + 13, then fields 4..18.
  const int32_t expected[19] = {1, 1, 20, 13, 5, 9, 1, 2, 2, 3, 3, 5, 1, 2, 3, 6, 2, 13, 7};
  for (int32_t k = 0; k < 19; ++k)
    EXPECT_EQ(RosterData_GetPlayerCurrentSeasonStat(hp, k) - before[k], expected[k]) << k;
  EXPECT_EQ(RosterData_GetPlayerCurrentSeasonStat(bench, 0), bench_games);
  EXPECT_EQ(RosterData_GetPlayerCurrentSeasonStat(bench, 1), bench_starts + 1);
  EXPECT_EQ(RosterData_GetPlayerCurrentSeasonStat(a.player, 17), away_points + 6);

  // Teams.
  struct TEAM_CASE {
    int32_t team, kind, delta;
  };
  const TEAM_CASE team_cases[] = {{0, 0, 1}, {0, 1, 0}, {1, 1, 1},  {0, 2, 13},
                                  {0, 3, 6}, {0, 6, 9}, {1, 15, 2}, {0, 19, 48}};
  for (const TEAM_CASE& c : team_cases)
    EXPECT_EQ(team_stat(c.team, c.kind) - team_before[c.team][c.kind], c.delta) << c.team << " kind " << c.kind;
  // Shooting and rebounding won; fewer turnovers in a loss goes to the away side.
  struct BYTE_CASE {
    int32_t team, offset, delta;
  };
  const BYTE_CASE byte_cases[] = {{0, 357, 1}, {0, 358, 1}, {0, 359, 0}, {1, 367, 1}, {1, 365, 0}, {1, 366, 0}};
  for (const BYTE_CASE& c : byte_cases)
    EXPECT_EQ(Team(c.team)->bytes356[c.offset - 356] - bytes_before[c.team][c.offset - 356], c.delta)
        << c.team << " +" << c.offset;
}

// Days are written back without a new injury (healing goes on) and without
// its follow-ups; a new injury of a computer team signs a replacement and,
// keeping him out, clears his minutes.
TEST_F(SimRecords, InjuriesWrittenBack) {
  const int32_t out = InjuryType(0);
  PLAYERDATA* healing = Player(1, 6);
  PLAYERDATA* hurt = Player(1, 7);
  ClearInjuries(1);
  Injure(healing, out, 10);
  Injure(hurt, 0, 0);
  RosterRecord_SetMinutesAllotment(hurt, 12);
  BuildBoth();
  SIM_TEAM_BLOCK& block = sim->teams[1];
  for (int32_t i = 0; i < block.player_count; ++i) {
    SIM_PLAYER_LINE& line = block.lines[i];
    if (line.player == healing) line.injury_days = 9;
    if (line.player == hurt) {
      line.injury_type = out;
      line.injury_days = 6;
    }
  }
  ASSERT_FALSE(GameMode_IsUserTeam(Team(1)));
  GameMode_RecordSimTeam(sim.get(), &block, nullptr);
  EXPECT_EQ(healing->word52 & 0xFFu, static_cast<uint32_t>(out));
  EXPECT_EQ(healing->injury_days, 9);
  EXPECT_EQ(hurt->word52 & 0xFFu, static_cast<uint32_t>(out));
  EXPECT_EQ(hurt->injury_days, 6);
  EXPECT_EQ(RosterRecord_ReadField(hurt, PLAYERDATA_MINUTES), 0);
  ASSERT_EQ(signed_for.size(), 1u);
  EXPECT_EQ(signed_for[0], Team(1));
}

TEST_F(SimRecords, UserTeamBlock) {
  struct CASE {
    int32_t mode, home_user, away_user, away_block;
  };
  const CASE cases[] = {{1, 0, 1, 1}, {1, 1, 1, 0}, {1, 0, 0, 0}, {2, 0, 1, 1}, {0, 0, 1, 0}, {3, 0, 1, 0}};
  for (const CASE& c : cases) {
    GameMode_SetLeagueMode(c.mode);
    GameMode_SetUserTeamFlag(Team(0), c.home_user);
    GameMode_SetUserTeamFlag(Team(1), c.away_user);
    EXPECT_EQ(GameMode_GetSimUserTeamBlock(sim.get()), &sim->teams[c.away_block]) << c.mode << c.home_user
                                                                                  << c.away_user;
  }
  GameMode_SetUserTeamFlag(Team(0), 0);
  GameMode_SetUserTeamFlag(Team(1), 0);
}

// The target lies between the position's bounds (in minutes, by scale) and
// never rises above the current value, which falls 0.008 at a time.
TEST_F(SimRecords, MinutesTarget) {
  GAMEMODE_SIM_SERVICES s = {};
  s.get_position_minutes = [](int32_t) { return 20.0f; };
  GameMode_SetSimServices(&s);
  sim->special_state = 1;
  EXPECT_FLOAT_EQ(GameMode_GetSimPlayerMinutesTarget(sim.get(), 2, 0.5f, 0.5f, 0, 2.0f), 0.2f);
  EXPECT_EQ(GameMode_GetSimPlayerMinutesTarget(sim.get(), 1, 0.5f, 0.5f, 0, 0.0f), 0.0f);
  sim->special_state = 0;
  sim->current_minutes = 0.01f;
  EXPECT_FLOAT_EQ(GameMode_GetSimPlayerMinutesTarget(sim.get(), 1, 0.0f, 0.0f, 1, 1.0f), 0.01f);
  sim->current_minutes = 10.0f;
  for (int32_t n = 0; n < 20; ++n) {
    const float t = GameMode_GetSimPlayerMinutesTarget(sim.get(), 1, 0.0f, 0.0f, 1, 1.0f);
    EXPECT_FLOAT_EQ(t, 10.0f - 0.008f);
  }
  // Forced: factor 0.4 and spread 3 around 8 give 5..11 seconds' worth
  // of sixtieths; a current value of 0.1 is kept above such a target and
  // stepped down (not below it) otherwise.
  sim->current_minutes = 0.1f;
  for (int32_t n = 0; n < 20; ++n) {
    const float t = GameMode_GetSimPlayerMinutesTarget(sim.get(), 1, 0.0f, 0.0f, 1, 1.0f);
    EXPECT_GE(t, 0.1f - 0.008f - 1e-6f);
    EXPECT_LE(t, 0.1f + 1e-6f);
  }
}

// ------------------------------------------------------------ a match in progress

// A running match of three records a side, box lines kept here.
struct FAKE_LINE {
  int32_t counters[GAMEMODE_BOX_BLOCKS][GAMEMODE_BOX_COUNTERS];
  int32_t points[GAMEMODE_BOX_BLOCKS];
  float seconds;
};
struct FAKE_MATCH {
  PLAYERDATA records[2][3];
  PLAYERDATA* rows[2][3];
  TEAMDATA teams[2];
  FAKE_LINE lines[2][3];
  int32_t on_court = -1;  // the home record on the court
  int32_t cleared_teams = 0;
};
FAKE_MATCH* fake = nullptr;

FAKE_LINE* FakeLine(const PLAYERDATA* mp) {
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t i = 0; i < 3; ++i)
      if (&fake->records[s][i] == mp) return &fake->lines[s][i];
  return nullptr;
}

GAMEMODE_MATCH_LINK FakeLink() {
  GAMEMODE_MATCH_LINK l = {};
  l.get_game_player = [](int32_t side, int32_t slot) -> PLAYERDATA* {
    return side >= 0 && side < 2 && slot >= 0 && slot < 3 ? &fake->records[side][slot] : nullptr;
  };
  l.get_roster_row = [](const PLAYERDATA* mp) -> PLAYERDATA* {
    for (int32_t s = 0; s < 2; ++s)
      for (int32_t i = 0; i < 3; ++i)
        if (&fake->records[s][i] == mp) return fake->rows[s][i];
    return nullptr;
  };
  l.get_home_game_team = []() { return &fake->teams[0]; };
  l.get_away_game_team = []() { return &fake->teams[1]; };
  l.get_active_match = []() { return 1; };
  l.has_box_line = [](const PLAYERDATA* mp) { return FakeLine(mp) ? 1 : 0; };
  l.get_box_counter = [](const PLAYERDATA* mp, int32_t block, int32_t counter) {
    FAKE_LINE* f = FakeLine(mp);
    return f ? f->counters[block][counter] : 0;
  };
  l.get_box_points = [](const PLAYERDATA* mp, int32_t block) {
    FAKE_LINE* f = FakeLine(mp);
    return f ? f->points[block] : 0;
  };
  l.get_box_seconds = [](const PLAYERDATA* mp, int32_t) {
    FAKE_LINE* f = FakeLine(mp);
    return f ? f->seconds : 0.0f;
  };
  l.add_box_counter = [](const PLAYERDATA* mp, int32_t block, int32_t counter, int32_t amount) {
    if (FAKE_LINE* f = FakeLine(mp)) {
      f->counters[block][counter] += amount;
      f->counters[GAMEMODE_BOX_TOTAL][counter] += amount;
    }
  };
  l.add_box_points = [](const PLAYERDATA* mp, int32_t block, int32_t amount) {
    if (FAKE_LINE* f = FakeLine(mp)) {
      f->points[block] += amount;
      f->points[GAMEMODE_BOX_TOTAL] += amount;
    }
  };
  l.set_box_seconds = [](const PLAYERDATA* mp, float seconds) {
    if (FAKE_LINE* f = FakeLine(mp)) f->seconds = seconds;
  };
  l.clear_box_line = [](const PLAYERDATA* mp) {
    if (FAKE_LINE* f = FakeLine(mp)) *f = {};
  };
  l.clear_team_box_line = [](int32_t) { ++fake->cleared_teams; };
  l.get_regulation_time_left = []() { return 300.0f + 720.0f; };
  l.get_current_period = []() { return 3; };
  l.get_period_length = []() { return 720.0f; };
  return l;
}

class SimLive : public SimRecords {
 protected:
  void SetUp() override {
    SimRecords::SetUp();
    ClearInjuries(0);
    ClearInjuries(1);
    match = std::make_unique<FAKE_MATCH>();
    fake = match.get();
    for (int32_t s = 0; s < 2; ++s) {
      fake->teams[s] = *Team(s);
      fake->teams[s].player_count = 3;
      for (int32_t i = 0; i < 3; ++i) {
        fake->rows[s][i] = Player(s, i);
        fake->records[s][i] = *Player(s, i);
      }
    }
    const GAMEMODE_MATCH_LINK link = FakeLink();
    GameMode_SetMatchLink(&link);
    GAMEMODE_SIM_SERVICES services = {};
    services.is_on_court = [](const PLAYERDATA* mp) { return mp == &fake->records[0][2] ? 1 : 0; };
    GameMode_SetSimServices(&services);
    GameMode_SetHomeTeam(Team(0));
    GameMode_SetAwayTeam(Team(1));
  }
  void TearDown() override {
    GameMode_SetMatchLink(nullptr);
    fake = nullptr;
    SimRecords::TearDown();
  }
  std::unique_ptr<FAKE_MATCH> match;
};

// The state continues the third period with five minutes left; the box
// lines of the periods played so far reach the lines, later ones do not;
// a fouled-out player gets no minutes target; the player on the court
// leads the starting list.
TEST_F(SimLive, SetUpCopiesThePeriodsPlayed) {
  EXPECT_EQ(GameMode_SetUpLiveSimulation(nullptr, sim.get()), 0);
  FAKE_LINE& a = fake->lines[0][0];
  a.counters[0][GAMEMODE_BOX_TWOS_MADE] = 2;
  a.counters[0][GAMEMODE_BOX_TWOS_ATTEMPTED] = 3;
  a.counters[2][GAMEMODE_BOX_FREE_THROWS_MADE] = 1;
  a.counters[3][GAMEMODE_BOX_TWOS_MADE] = 5;  // not played yet: ignored
  a.seconds = 600.0f;
  fake->lines[0][1].counters[GAMEMODE_BOX_TOTAL][GAMEMODE_BOX_PERSONAL_FOULS] = 6;
  RosterRecord_StoreField(&fake->records[0][0], PLAYERDATA_MINUTES, 30);

  ASSERT_EQ(GameMode_SetUpLiveSimulation(game, sim.get()), 1);
  EXPECT_EQ(sim->running, 1);
  EXPECT_EQ(sim->live, 1);
  EXPECT_EQ(sim->period_index, 2);
  EXPECT_EQ(sim->overtime_count, 0);
  EXPECT_FLOAT_EQ(sim->minutes_left, 5.0f);
  EXPECT_FLOAT_EQ(sim->quarter_minutes, 12.0f);
  const SIM_TEAM_BLOCK& home = sim->teams[0];
  const SIM_PLAYER_LINE& line = home.lines[0];
  ASSERT_EQ(line.player, Player(0, 0));
  EXPECT_EQ(line.periods[0].twos_made, 2);
  EXPECT_EQ(line.periods[0].twos_attempted, 3);
  EXPECT_EQ(line.periods[2].free_throws_made, 1);
  EXPECT_EQ(line.periods[3].twos_made, 0);
  EXPECT_FLOAT_EQ(line.minutes, 10.0f);
  EXPECT_FLOAT_EQ(line.minutes_target, 30.0f);
  EXPECT_EQ(home.lines[1].fouled_out, 1);
  EXPECT_FLOAT_EQ(home.lines[1].minutes_target, -1.0f);
  EXPECT_EQ(home.order[0], 2);
  EXPECT_EQ(home.order[1], 0);
  EXPECT_EQ(home.order[2], 1);
}

// Writing back replaces the live box lines with the simulated periods
// (points 1, 2 and 3 a shot) and the minutes as seconds.
TEST_F(SimLive, ApplyWritesTheSimulatedPeriods) {
  fake->lines[0][0].counters[3][GAMEMODE_BOX_STEALS] = 4;  // a stale value
  ASSERT_EQ(GameMode_SetUpLiveSimulation(game, sim.get()), 1);
  SIM_PLAYER_LINE& line = sim->teams[0].lines[0];
  line.periods[1].twos_made = 2;
  line.periods[3].threes_made = 1;
  line.periods[3].free_throws_made = 1;
  sim->period_index = 3;
  line.minutes = 40.0f;
  GameMode_ApplySimToLiveMatch(sim.get());
  const FAKE_LINE& f = fake->lines[0][0];
  EXPECT_EQ(f.counters[1][GAMEMODE_BOX_TWOS_MADE], 2);
  EXPECT_EQ(f.counters[3][GAMEMODE_BOX_THREES_MADE], 1);
  EXPECT_EQ(f.counters[3][GAMEMODE_BOX_STEALS], 0);
  EXPECT_EQ(f.points[1], 4);
  EXPECT_EQ(f.points[3], 4);
  EXPECT_EQ(f.points[GAMEMODE_BOX_TOTAL], 8);
  EXPECT_FLOAT_EQ(f.seconds, 2400.0f);
  EXPECT_EQ(fake->cleared_teams, 2);
}

// Without a simulator a game cannot be simulated.
TEST_F(SimRecords, NoSimulatorSimulatesNothing) {
  EXPECT_EQ(GameMode_SimulateScheduledGame(game), 0);
  EXPECT_EQ(GameMode_SimulateScheduledGame(nullptr), 0);
}

}  // namespace sim_records_test
