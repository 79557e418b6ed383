#include <gtest/gtest.h>

#include "stats/engine/stats_engine.h"
#include "stats/player_value/player_value.h"

namespace stats_engine_test {

TEST(StatsEngine, DerivedIdsAndAnEmptyRecord) {
  struct CASE {
    int32_t id, derived;
  };
  for (const CASE& c : {CASE{0, 0}, CASE{106, 0}, CASE{107, 1}, CASE{150, 1}, CASE{203, 1}, CASE{204, 0}, CASE{-1, 0}})
    EXPECT_EQ(Stats_IsDerived(c.id), c.derived) << c.id;
  EXPECT_EQ(Stats_GetTeamValue(nullptr, 70, 23, 0), 0.0f);
  EXPECT_EQ(Stats_GetPlayerValue(nullptr, 70, 0, 0), 0.0f);
}

TEST(StatsEngine, ContextsAreKeptUntilCleared) {
  int game = 0, store = 0, line = 0;
  Stats_SetBoxScoreContext(&game, &store, &line);
  Stats_SetSeasonTeamContext(&line);
  EXPECT_EQ(Stats_GetContext().box_line_store, &store);
  EXPECT_EQ(Stats_GetContext().season_team, &line);
  EXPECT_EQ(Stats_GetContext().season_player, nullptr);
  Stats_SetBoxScoreContext(nullptr, nullptr, nullptr);
  Stats_SetSeasonTeamContext(nullptr);
  EXPECT_EQ(Stats_GetContext().box_game, nullptr);
  EXPECT_EQ(Stats_GetContext().season_team, nullptr);
}

}  // namespace stats_engine_test
