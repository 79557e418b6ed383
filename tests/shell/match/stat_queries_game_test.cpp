// A stat query in the program's own season: two games of the default
// league played headless and recorded through the league's post-game path;
// a player's points over his last two games, built link by link as a rule
// reads it, are the sum (mode 1) and the mean (mode 3) of his two box-score
// lines, and the schedule's rows read the second game's scores and result.
// During the first game, a player's scope and window questions read
// as a rule reads them agree with the leader tables and the window stats.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "script/bind/script_value.h"
#include "script/bind/stat_line_fields.h"
#include "script/bind/stat_queries.h"
#include "script/bind/stat_query_builders.h"
#include "stats/ranking/leader_tables.h"
#include "stats/window/window_stats.h"
#include "script/runtime/script_dispatch.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace stat_queries_game_test {

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out.push_back(*text < 128 ? static_cast<char>(*text) : '?');
  return out;
}
// The box score's name of a player.
std::string LineName(const PLAYERDATA* p) {
  std::string first = Narrow(p->first_name.get());
  return (first.empty() ? std::string() : first.substr(0, 1) + ". ") + Narrow(p->last_name.get());
}
int32_t LinePoints(const KZMATCH_TEAM& team, const std::string& name) {
  for (const KZMATCH_LINE& line : team.players)
    if (line.name == name) return line.points;
  return 0;
}

// The player's points over his last two games: range mode 3, look back in
// games, two of them, points, then the aggregate mode's field.
int32_t Query(const PLAYERDATA* player, uint32_t mode_field, float* value) {
  SCRIPT_VALUE v{};
  v.type = SCRIPT_TYPE_PLAYER;
  Script_PutValueObject(&v, 0, player);
  for (uint32_t field : {33u, 24u, 3u, 0u, 1u, 20u, mode_field}) {
    SCRIPT_VALUE next{};
    if (!Script_CallMemberField(nullptr, field, &v, 0, &next)) return 0;
    v = next;
  }
  if (v.type != 0) return 0;
  *value = Script_GetValueNumber(&v);
  return 1;
}

// Field after field from a player value; the last read's flag and value.
int32_t Read(const PLAYERDATA* player, std::initializer_list<uint32_t> fields, SCRIPT_VALUE* out) {
  SCRIPT_VALUE v{};
  v.type = SCRIPT_TYPE_PLAYER;
  Script_PutValueObject(&v, 0, player);
  int32_t ok = 1;
  for (uint32_t field : fields) {
    SCRIPT_VALUE next{};
    ok = Script_CallMemberField(nullptr, field, &v, 0, &next);
    v = next;
  }
  *out = v;
  return ok;
}

// Every 600 frames, each home player's place in his team over the game
// (kind 1, scope choice 0) in categories 0..39, and the home club's window
// stats, against the direct reads.
struct QUESTIONS {
  int32_t reads = 0, places = 0, windows = 0, disagreements = 0;
};
void AskQuestions(int64_t frame, void* context) {
  if (frame % 600 != 599) return;
  auto* q = static_cast<QUESTIONS*>(context);
  for (const PLAYERDATA* p = Player_GetHomeFirstPlayer(); p; p = Player_GetHomeNextPlayer(p)) {
    for (uint32_t k = 0; k < 40; ++k) {
      SCRIPT_VALUE v{};
      const int32_t ok = Read(p, {34, 1, 0, k}, &v);
      const StatQuery direct = {nullptr, p, 1, static_cast<int32_t>(k), 0};
      const int32_t place = Stats_EvaluateStatQuery(&direct);
      ++q->reads;
      if (ok != (place != 0) || (ok && Script_GetValueNumber(&v) != static_cast<float>(place))) ++q->disagreements;
      q->places += ok;
    }
  }
  // The home club's window stats, every window the builders give.
  const TEAMDATA* club = Player_GetHomeGameTeam();
  for (uint32_t r = 0; r < 32; ++r) {
    if (r == 4 || r == 5 || r == 7 || r == 8 || r == 9) continue;  // the overlays' rows
    for (uint32_t k = 0; k < 64; ++k) {
      SCRIPT_VALUE v{};
      v.type = SCRIPT_TYPE_TEAM;
      Script_PutValueObject(&v, 0, club);
      int32_t ok = 1;
      for (uint32_t field : {24u, 2 + r, k}) {
        SCRIPT_VALUE next{};
        ok = Script_CallMemberField(nullptr, field, &v, 0, &next);
        v = next;
      }
      const float direct = Stats_GetTeamWindowStat(club, static_cast<int32_t>(k), static_cast<int32_t>(r));
      ++q->reads;
      if (!ok || Script_GetValueNumber(&v) != direct) ++q->disagreements;
      q->windows += direct != 0.0f;
    }
  }
}

class STAT_QUERIES_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(STAT_QUERIES_GAME, APlayersLastTwoGamesOfPointsAreTheSumAndTheMeanOfHisTwoBoxScoreLines) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  SCHEDULE* season = RosterData_AllocSchedule(nullptr, {40, 4, 4, 0, 0});
  ASSERT_NE(season, nullptr);
  RosterData_SetSchedule(season);
  struct NO_SEASON_AFTER {
    SCHEDULE* season;
    ~NO_SEASON_AFTER() {
      RosterData_ClearSchedule(nullptr);
      RosterData_FreeSchedule(season);
    }
  } no_season_after{season};
  TEAMDATA* home = RosterData_GetTeam(options.home);
  TEAMDATA* away = RosterData_GetTeam(options.away);
  SCHEDULE_GAME* games[3] = {};
  for (int32_t i = 0; i < 3; ++i) {
    games[i] = RosterData_InsertGame(RosterData_MakeDate(2011, 11, 2 + 2 * i, 19, 30));
    ASSERT_NE(games[i], nullptr);
    RosterData_SetGameTeam0(games[i], home);
    RosterData_SetGameTeam1(games[i], away);
  }
  KZMATCH_RESULT results[2];
  QUESTIONS questions;
  for (int32_t i = 0; i < 2; ++i) {
    options.seed = 11 + static_cast<uint32_t>(i);
    options.frame = i == 0 ? &AskQuestions : nullptr;
    options.context = &questions;
    ASSERT_EQ(KzMatch_PlayGame(options, &results[i]), 1) << results[i].reason;
    ASSERT_EQ(results[i].scheduled, 1);
    ASSERT_EQ(results[i].recorded, 1);
  }
  ASSERT_TRUE(RosterData_IsGamePlayed(games[0]) && RosterData_IsGamePlayed(games[1]));
  EXPECT_EQ(questions.disagreements, 0) << questions.reads << " reads";
  EXPECT_GT(questions.places, 0);
  EXPECT_GT(questions.windows, 0);
  RosterData_SetCurrentGame(games[2]);

  // The home player who scored most over the two games.
  const PLAYERDATA* scorer = nullptr;
  int32_t lines[2] = {};
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(home); p; p = RosterRecord_GetNextPlayer(home, p)) {
    const int32_t a = LinePoints(results[0].teams[0], LineName(p)), b = LinePoints(results[1].teams[0], LineName(p));
    if (!scorer || a + b > lines[0] + lines[1]) scorer = p, lines[0] = a, lines[1] = b;
  }
  ASSERT_NE(scorer, nullptr);
  ASSERT_GT(lines[0] + lines[1], 0);
  float sum = -1.0f, mean = -1.0f;
  ASSERT_EQ(Query(scorer, 0, &sum), 1);
  ASSERT_EQ(Query(scorer, 2, &mean), 1);
  EXPECT_EQ(sum, static_cast<float>(lines[0] + lines[1])) << lines[0] << " + " << lines[1];
  EXPECT_FLOAT_EQ(mean, static_cast<float>(lines[0] + lines[1]) / 2.0f);

  // The schedule as the rules see it: the home club's current game, its
  // previous game (the second played), that game's scores and result.
  SCRIPT_VALUE club{};
  club.type = SCRIPT_TYPE_TEAM;
  Script_PutValueObject(&club, 0, home);
  SCRIPT_VALUE current{}, previous{}, game{}, value{};
  ASSERT_EQ(Script_CallMemberField(nullptr, 27, &club, 0, &current), 1);
  ASSERT_EQ(Script_GetValueObject(&current, 0), games[2]);
  ASSERT_EQ(Script_CallMemberField(nullptr, 2, &current, 0, &previous), 1);
  EXPECT_EQ(Script_GetValueObject(&previous, 0), games[1]);
  ASSERT_EQ(Script_CallMemberField(nullptr, 13, &previous, 0, &value), 1);
  EXPECT_EQ(Script_GetValueNumber(&value), results[1].teams[0].points > results[1].teams[1].points ? 1.0f : 0.0f);
  ASSERT_EQ(Script_CallMemberField(nullptr, 9, &previous, 0, &game), 1);
  for (int32_t side = 0; side < 2; ++side) {
    ASSERT_EQ(Script_CallMemberField(nullptr, 8 + static_cast<uint32_t>(side), &game, 0, &value), 1);
    EXPECT_EQ(Script_GetValueNumber(&value), static_cast<float>(results[1].teams[side].points));
  }
  // The club's streak of home games reaches back over both.
  ASSERT_EQ(Script_CallMemberField(nullptr, 14, &previous, 0, &value), 1);
  EXPECT_EQ(Script_GetValueNumber(&value), 2.0f);
}

}  // namespace stat_queries_game_test
