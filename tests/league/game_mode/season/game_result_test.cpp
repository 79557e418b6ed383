#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/season/game_result.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"
#include "tests/league/roster_fixture.h"

namespace game_result_test {

// A match as the link shows it: per side up to 12 row copies with their
// box values, and the side's team values.
struct BOX {
  std::map<int32_t, int32_t> counters;
  int32_t period_points[5] = {};
  float seconds = 0.0f;
};
struct MATCH {
  PLAYERDATA copies[2][12] = {};
  BOX boxes[2][12];
  PLAYERDATA* rows[2][12] = {};
  TEAMDATA teams[2] = {};
  int32_t team_values[2][GAMEMODE_TEAM_VALUES] = {};
};
MATCH* match = nullptr;

const BOX* BoxOf(const PLAYERDATA* p) {
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t i = 0; i < 12; ++i)
      if (&match->copies[side][i] == p) return &match->boxes[side][i];
  return nullptr;
}

GAMEMODE_MATCH_LINK FakeLink() {
  GAMEMODE_MATCH_LINK l = {};
  l.get_game_player = [](int32_t side, int32_t slot) { return &match->copies[side][slot]; };
  l.get_roster_row = [](const PLAYERDATA* p) -> PLAYERDATA* {
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t i = 0; i < 12; ++i)
        if (&match->copies[side][i] == p) return match->rows[side][i];
    return nullptr;
  };
  l.get_home_game_team = [] { return &match->teams[0]; };
  l.get_away_game_team = [] { return &match->teams[1]; };
  l.get_box_counter = [](const PLAYERDATA* p, int32_t block, int32_t counter) {
    const BOX* b = BoxOf(p);
    auto it = b->counters.find(counter);
    return block == GAMEMODE_BOX_TOTAL && it != b->counters.end() ? it->second : 0;
  };
  l.get_box_points = [](const PLAYERDATA* p, int32_t block) {
    const BOX* b = BoxOf(p);
    if (block < GAMEMODE_BOX_PERIODS) return b->period_points[block];
    int32_t sum = 0;
    for (int32_t v : b->period_points) sum += v;
    return sum;
  };
  l.get_box_seconds = [](const PLAYERDATA* p, int32_t) { return BoxOf(p)->seconds; };
  l.get_team_box_value = [](int32_t side, int32_t, int32_t value) { return match->team_values[side][value]; };
  return l;
}

// The packed line format, written the way an outside sender would.
void PackCounter(GAME_RESULT_LINE* line, int32_t counter, uint32_t value) {
  uint32_t* words[3] = {&line->word_a, &line->word_b, &line->word_c};
  *words[counter / 5] |= (value & 63u) << (6 * (counter % 5));
}

class GameResult : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    game = StartCurrentGame(&schedule);
    ASSERT_NE(game, nullptr);
    home = RosterData_GetTeam(0);
    away = RosterData_GetTeam(1);
    match = new MATCH();
    for (int32_t side = 0; side < 2; ++side) {
      TEAMDATA* team = side ? away : home;
      for (int32_t i = 0; i < 12 && i < team->player_count; ++i) {
        match->rows[side][i] = team->players[i].get();
        match->copies[side][i] = *team->players[i].get();
      }
    }
    link = FakeLink();
    GameMode_SetMatchLink(&link);
  }
  void TearDown() override {
    GameMode_SetMatchLink(nullptr);
    GameMode_SetResultServices(nullptr);
    GameMode_SetHomeTeam(nullptr);
    GameMode_SetAwayTeam(nullptr);
    GameMode_SetLeagueMode(0);
    delete match;
    match = nullptr;
    RosterData_FreeSchedule(schedule);
  }
  // A side of n listed players with the given team id.
  void Players(int32_t side, int32_t n) { match->teams[side].player_count = static_cast<uint8_t>(n); }
  // A record by hand: the schedule's game between home and away.
  GAME_RESULT Hand() {
    GAME_RESULT r;
    GameMode_ResetGameResult(&r);
    r.game = *game;
    r.key_word = (12u << 13) | (static_cast<uint32_t>(home->team_id) << 18);
    r.away_team_id = away->team_id;
    return r;
  }
  static void List(GAME_RESULT* r, int32_t side, int32_t i, const PLAYERDATA* p, float seconds, int32_t points) {
    (side ? r->away_ids : r->home_ids)[i] = p->unique_id;
    GAME_RESULT_LINE& line = (side ? r->away_lines : r->home_lines)[i];
    line.seconds = seconds;
    line.period_points[0] = static_cast<uint8_t>(points);
  }
  PLAYERDATA* HomePlayer(int32_t i) { return home->players[i].get(); }
  static int32_t Stat(const PLAYERDATA* p, int32_t kind) { return RosterData_GetPlayerCurrentSeasonStat(p, kind); }

  SCHEDULE* schedule = nullptr;
  SCHEDULE_GAME* game = nullptr;
  TEAMDATA* home = nullptr;
  TEAMDATA* away = nullptr;
  GAMEMODE_MATCH_LINK link{};
};

// Counters keep their low six bits: 64 packs as 0, and a plus-minus of -3
// comes back as 61, also in the season line it is recorded into.
TEST_F(GameResult, CountersKeepTheirLowSixBits) {
  Players(0, 1);
  Players(1, 1);
  BOX& b = match->boxes[0][0];
  b.counters = {{GAMEMODE_BOX_FREE_THROWS_MADE, 64}, {GAMEMODE_BOX_FREE_THROWS_ATTEMPTED, 65},
                {GAMEMODE_BOX_TWOS_MADE, 7},         {GAMEMODE_BOX_TURNOVERS, 130},
                {GAMEMODE_BOX_PLUS_MINUS, -3}};
  b.period_points[0] = 10;
  b.period_points[4] = 5;
  b.seconds = 600.0f;
  match->team_values[0][GAMEMODE_TEAM_TURNOVERS] = 130;
  match->team_values[0][GAMEMODE_TEAM_REBOUNDS_A] = 3;
  match->team_values[0][GAMEMODE_TEAM_REBOUNDS_B] = 4;
  match->boxes[1][0].period_points[0] = 2;
  match->boxes[1][0].seconds = 60.0f;
  GAME_RESULT r;
  GameMode_BuildGameResult(&r);
  const GAME_RESULT_LINE* line = &r.home_lines[0];
  EXPECT_EQ(GameMode_GetResultCounter(line, GAME_RESULT_FREE_THROWS_MADE), 0);
  EXPECT_EQ(GameMode_GetResultCounter(line, GAME_RESULT_FREE_THROWS_ATTEMPTED), 1);
  EXPECT_EQ(GameMode_GetResultCounter(line, GAME_RESULT_TWOS_MADE), 7);
  EXPECT_EQ(GameMode_GetResultCounter(line, GAME_RESULT_TURNOVERS), 2);
  EXPECT_EQ(GameMode_GetResultPlusMinus(line), 61);
  EXPECT_EQ(r.home_team_a, (130 & 127) | (3 << 7));
  EXPECT_EQ(r.home_team_b, 4);
  EXPECT_EQ(r.home_ids[0], HomePlayer(0)->unique_id);
  EXPECT_EQ(r.home_ids[1], GAME_RESULT_NO_PLAYER);
  EXPECT_EQ(GameMode_SumResultPoints(&r, 0), 15);
  EXPECT_EQ(GameMode_SumResultPeriodPoints(&r, 0, 5), 5);
  EXPECT_EQ(GameMode_SumResultPeriodPoints(&r, 0, 6), 0);
  EXPECT_EQ((r.key_word >> 13) & 31, 12u);
  EXPECT_EQ((r.key_word >> 18) & 0x7FF, home->team_id);

  GameMode_RecordScheduledGame(&r);
  EXPECT_EQ(Stat(HomePlayer(0), 8), 0);
  EXPECT_EQ(Stat(HomePlayer(0), 9), 1);
  EXPECT_EQ(Stat(HomePlayer(0), 18), 61);
  EXPECT_EQ(Stat(HomePlayer(0), 17), 15);
  EXPECT_EQ(Stat(HomePlayer(0), 2), 10);
}

// Without a current scheduled game the build leaves the record as it was
// and the end-of-match step has nothing to send or record.
TEST_F(GameResult, NoCurrentGameLeavesTheRecordUntouched) {
  RosterData_ClearSchedule(nullptr);
  RosterData_SetCurrentGame(nullptr);
  ASSERT_EQ(RosterData_GetCurrentScheduledGame(), nullptr);
  GAME_RESULT r;
  std::memset(&r, 0x5A, sizeof r);
  const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(&r), reinterpret_cast<uint8_t*>(&r) + sizeof r);
  GameMode_BuildGameResult(&r);
  EXPECT_EQ(0, std::memcmp(before.data(), &r, sizeof r));
  EXPECT_EQ(GameMode_SendOrBuildGameResult(), 0);
}

// In an online franchise the result goes out as the post-game request's
// payload: up to five sends until one succeeds, then the request is
// destroyed; the local record is left alone.
TEST_F(GameResult, AnOnlineFranchiseSendsUpToFiveTimes) {
  static GAME_RESULT payload;
  static int32_t sends, succeed_on, destroyed;
  GAMEMODE_RESULT_SERVICES s = {};
  s.create_post_game_request = []() -> void* { return &payload; };
  s.get_request_payload = [](void* request) { return static_cast<GAME_RESULT*>(request); };
  s.send_request = [](void*, int32_t timeout) { return timeout == 15 && ++sends == succeed_on ? 1 : 0; };
  s.destroy_request = [](void*) { ++destroyed; };
  GameMode_SetResultServices(&s);
  int32_t connection = 0;
  GameMode_SetOnlineFranchise(&connection);
  Players(0, 1);
  match->boxes[0][0].period_points[0] = 7;
  std::memset(GameMode_GetGameResult(), 0x5A, sizeof(GAME_RESULT));
  struct CASE {
    int32_t succeed_on, sends, result;
  };
  for (const CASE c : {CASE{3, 3, 1}, CASE{0, 5, 0}}) {
    sends = destroyed = 0;
    succeed_on = c.succeed_on;
    std::memset(&payload, 0, sizeof payload);
    EXPECT_EQ(GameMode_SendOrBuildGameResult(), c.result);
    EXPECT_EQ(sends, c.sends);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(GameMode_SumResultPoints(&payload, 0), 7);
  }
  EXPECT_EQ(GameMode_GetGameResult()->home_ids[0], 0x5A5A);
  GameMode_SetOnlineFranchise(nullptr);
}

// A side has room for eight injuries: the ninth is dropped when building,
// the first eight reach the roster.
TEST_F(GameResult, ANinthInjuryOfASideIsDropped) {
  ASSERT_GE(home->player_count, 9);
  Players(0, 9);
  Players(1, 0);
  for (int32_t i = 0; i < 9; ++i) {
    RosterRecord_StoreField(HomePlayer(i), PLAYERDATA_INJURY_TYPE, 0);
    PLAYERDATA& copy = match->copies[0][i];
    RosterRecord_StoreField(&copy, PLAYERDATA_INJURY_TYPE, 3);
    copy.injury_days = 12;
    match->boxes[0][i].seconds = 60.0f;
  }
  GAME_RESULT r;
  GameMode_BuildGameResult(&r);
  ASSERT_EQ(GameMode_GetResultInjuryCount(&r, 0), 8);
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ((r.home_injuries[i].id_type >> 1) & 0xFFFF, HomePlayer(i)->unique_id);
  GameMode_RecordScheduledGame(&r);
  for (int32_t i = 0; i < 9; ++i)
    EXPECT_EQ(GameMode_GetInjuryType(HomePlayer(i)), i < 8 ? 3 : 0) << i;
}

// Recorded once: the same record again, or a fresh copy of a game the
// schedule has as played, adds nothing.
TEST_F(GameResult, APlayedGameIsNotRecordedTwice) {
  GAME_RESULT r = Hand();
  List(&r, 0, 0, HomePlayer(0), 300.0f, 4);
  const GAME_RESULT fresh = r;
  GameMode_RecordScheduledGame(&r);
  EXPECT_TRUE(RosterData_IsGamePlayed(RosterData_FindScheduledGame(game->key)));
  GameMode_RecordScheduledGame(&r);
  GAME_RESULT again = fresh;
  GameMode_RecordScheduledGame(&again);
  EXPECT_EQ(Stat(HomePlayer(0), 0), 1);
  EXPECT_EQ(Stat(HomePlayer(0), 17), 4);
  EXPECT_EQ(RosterData_GetTeamCurrentStat(home, 0), 1);
  EXPECT_EQ(RosterData_GetTeamCurrentStat(away, 1), 1);
}

// A player who played no time gets no game played but his other fields;
// the box score counts part of a first minute as one.
TEST_F(GameResult, NoSecondsNoGamePlayed) {
  GAME_RESULT r = Hand();
  List(&r, 0, 0, HomePlayer(0), 0.0f, 0);
  PackCounter(&r.home_lines[0], GAME_RESULT_FREE_THROWS_ATTEMPTED, 2);
  List(&r, 0, 1, HomePlayer(1), 10.0f, 3);
  List(&r, 0, 2, HomePlayer(2), 90.0f, 0);
  GameMode_RecordScheduledGame(&r);
  EXPECT_EQ(Stat(HomePlayer(0), 0), 0);
  EXPECT_EQ(Stat(HomePlayer(0), 9), 2);
  EXPECT_EQ(Stat(HomePlayer(1), 0), 1);
  const SCHEDULE_GAME* entry = RosterData_FindScheduledGame(game->key);
  const float minutes[3] = {0.0f, 1.0f, 2.0f};
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(RosterData_GetPlayerGameValue(entry, HomePlayer(i), 174), minutes[i]) << i;
}

// Overtime is marked only when a side scored in overtime.
TEST_F(GameResult, OvertimeOnlyWithOvertimePoints) {
  for (int32_t overtime_points : {0, 2}) {
    SCOPED_TRACE(overtime_points);
    RosterData_MarkGamePlayed(game, 0);
    RosterData_SetGameOvertimes(game, 0);
    GAME_RESULT r = Hand();
    List(&r, 1, 0, away->players[0].get(), 2000.0f, 20);
    r.away_lines[0].period_points[4] = static_cast<uint8_t>(overtime_points);
    GameMode_RecordScheduledGame(&r);
    const SCHEDULE_GAME* entry = RosterData_FindScheduledGame(game->key);
    EXPECT_TRUE(RosterData_IsGamePlayed(entry));
    EXPECT_EQ(RosterData_IsGameMarked(entry), overtime_points > 0);
    EXPECT_EQ(RosterData_GetGamePeriodScore(entry, 1, 4), overtime_points);
  }
}

// A record built elsewhere: lists end at 15 entries or the first 0xffff,
// an injury count above 8 reads 8, and ids no roster player or team carries
// record nothing.
TEST_F(GameResult, OutsideRecordsAreReadWithinTheirLimits) {
  std::vector<PLAYERDATA*> players;
  for (int32_t t = 2; players.size() < 16; ++t)
    for (int32_t i = 0; i < RosterData_GetTeam(t)->player_count && players.size() < 16; ++i)
      players.push_back(RosterData_GetTeam(t)->players[i].get());
  GAME_RESULT r = Hand();
  for (int32_t i = 0; i < 15; ++i) List(&r, 0, i, players[i], 60.0f, 1);
  r.away_ids[0] = GAME_RESULT_NO_PLAYER;
  r.away_ids[1] = players[15]->unique_id;  // behind the end of the list
  r.away_lines[1].seconds = 60.0f;
  r.home_injury_count = 15;
  for (int32_t i = 0; i < 8; ++i) {
    r.home_injuries[i].id_type = static_cast<uint32_t>(players[i]->unique_id) << 1 | 2u << 17;
    r.home_injuries[i].days = 5;
  }
  r.away_injury_count = 0xFFFFFFF0u;  // count bits 0..3: none
  EXPECT_EQ(GameMode_GetResultPlayerCount(&r, 0), 15);
  EXPECT_EQ(GameMode_GetResultPlayerCount(&r, 1), 0);
  EXPECT_EQ(GameMode_GetResultInjuryCount(&r, 0), 8);
  GameMode_RecordScheduledGame(&r);
  for (int32_t i = 0; i < 15; ++i) EXPECT_EQ(Stat(players[i], 0), 1) << i;
  EXPECT_EQ(Stat(players[15], 0), 0);
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(RosterRecord_ReadField(players[i], PLAYERDATA_INJURY_TYPE), 2) << i;

  // An unknown player id records nothing for its line; an unknown team id
  // records nothing at all.
  RosterData_MarkGamePlayed(RosterData_FindScheduledGame(game->key), 0);
  GAME_RESULT unknown = Hand();
  unknown.home_ids[0] = 0x7FFE;
  unknown.home_lines[0].period_points[0] = 9;
  List(&unknown, 0, 1, players[0], 60.0f, 1);
  GameMode_RecordScheduledGame(&unknown);
  EXPECT_EQ(Stat(players[0], 0), 2);
  RosterData_MarkGamePlayed(RosterData_FindScheduledGame(game->key), 0);
  GAME_RESULT no_team = Hand();
  no_team.away_team_id = 0x7FE;
  List(&no_team, 0, 0, players[0], 60.0f, 1);
  GameMode_RecordScheduledGame(&no_team);
  EXPECT_EQ(Stat(players[0], 0), 2);
  EXPECT_FALSE(RosterData_IsGamePlayed(RosterData_FindScheduledGame(game->key)));
}

}  // namespace game_result_test
