// Season highs in the program's own game: after a scheduled game played
// and recorded through the league's post-game path, the home club's best
// points and its best scorer's season high are the game's own box score.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "league/records/small_accessors.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "script/bind/script_value.h"
#include "script/bind/season_highs.h"
#include "script/runtime/script_dispatch.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace season_highs_game_test {

float Read(uint32_t type, const void* record, int32_t stat) {
  const auto* field = std::find(SEASON_HIGH_STATS.begin(), SEASON_HIGH_STATS.end(), stat);
  SCRIPT_VALUE object{};
  object.type = type;
  Script_PutValueObject(&object, 0, record);
  SCRIPT_VALUE out{};
  if (!Script_CallMemberField(nullptr, static_cast<uint32_t>(field - SEASON_HIGH_STATS.begin()), &object, 0, &out))
    return -1.0f;
  return Script_GetValueNumber(&out);
}

class SEASON_HIGHS_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(SEASON_HIGHS_GAME, ARecordedGameIsTheClubsAndItsScorersSeasonHigh) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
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
  SCHEDULE_GAME* game = RosterData_InsertGame(RosterData_MakeDate(2011, 11, 2, 19, 30));
  ASSERT_NE(game, nullptr);
  RosterData_SetGameTeam0(game, RosterData_GetTeam(options.home));
  RosterData_SetGameTeam1(game, RosterData_GetTeam(options.away));
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  ASSERT_EQ(result.scheduled, 1) << "the season's one game";
  ASSERT_EQ(result.recorded, 1);

  const TEAMDATA* home = RosterData_GetTeam(options.home);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(Read(66, home, 55), static_cast<float>(result.teams[0].points)) << "the only game with lines";
  int32_t best = 0;
  for (const KZMATCH_LINE& line : result.teams[0].players) best = std::max(best, line.points);
  float best_high = 0.0f;
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(home); p; p = RosterRecord_GetNextPlayer(home, p))
    best_high = std::max(best_high, Read(65, p, 55));
  EXPECT_EQ(best_high, static_cast<float>(best));
  EXPECT_GT(best, 0);
}

}  // namespace season_highs_game_test
