// A test listener that ends every test of a binary with the scale level and
// the league's rating ranges it started with. Match play reads both: the
// program's start-up sets the level, and a roster install computes the
// ranges that normalise every player's ratings, so without it a test's play
// depends on which tests ran before it in the same process. A binary that
// plays matches installs it once (`match_globals_listener::Install`).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "league/game_mode/state/game_mode_init.h"
#include "league/records/league_rating_stats.h"

namespace match_globals_listener {

class KEEP_MATCH_GLOBALS : public ::testing::EmptyTestEventListener {
  int32_t level_ = 0;
  LEAGUE_RATING_STATS ranges_{};
  void OnTestStart(const ::testing::TestInfo&) override {
    level_ = GameMode_GetScaleLevel();
    ranges_ = *RosterRecord_GetLeagueRatingStats();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    GameMode_SetScaleLevel(0, 0, level_);
    *RosterRecord_GetLeagueRatingStats() = ranges_;
  }
};

inline bool Install() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new KEEP_MATCH_GLOBALS);
  return true;
}

}  // namespace match_globals_listener
