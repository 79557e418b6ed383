// A test listener that ends every test of a binary with the scale level, the
// league's rating ranges and the settings' front-end and match words it
// started with. Match play reads them all: the program's start-up sets the
// level, a roster install computes the ranges that normalise every player's
// ratings, game types and drills set the vacant places and the override,
// and the menu steps of the game speed drift off their grid, so without it
// a test's play depends on which tests ran before it in the same process.
// A binary that plays matches installs it once
// (`match_globals_listener::Install`).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/records/ratings/league_rating_stats.h"

namespace match_globals_listener {

class KEEP_MATCH_GLOBALS : public ::testing::EmptyTestEventListener {
  int32_t level_ = 0;
  LEAGUE_RATING_STATS ranges_{};
  uint8_t front_end_[sizeof GAME_SETTINGS::front_end] = {};
  uint8_t match_[sizeof GAME_SETTINGS::match] = {};
  void OnTestStart(const ::testing::TestInfo&) override {
    level_ = GameMode_GetScaleLevel();
    ranges_ = *RosterRecord_GetLeagueRatingStats();
    std::memcpy(front_end_, GameMode_Settings().front_end, sizeof front_end_);
    std::memcpy(match_, GameMode_Settings().match, sizeof match_);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    GameMode_SetScaleLevel(0, 0, level_);
    *RosterRecord_GetLeagueRatingStats() = ranges_;
    std::memcpy(GameMode_Settings().front_end, front_end_, sizeof front_end_);
    std::memcpy(GameMode_Settings().match, match_, sizeof match_);
  }
};

inline bool Install() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new KEEP_MATCH_GLOBALS);
  return true;
}

}  // namespace match_globals_listener
