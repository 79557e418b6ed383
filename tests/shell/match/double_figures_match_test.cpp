// The double-figure tests of a default match read the player's own box
// line through the program's services: ten rebounds and ten points make a
// double-double, not yet a triple-double.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "tests/shell/match/default_match.h"

namespace double_figures_match_test {

using default_match::DEFAULT_MATCH;

class DOUBLE_FIGURES_MATCH : public match_fixture::GAME_START_TEST {};

TEST_F(DOUBLE_FIGURES_MATCH, TenReboundsAndTenPointsAreADoubleDouble) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(3);
  for (int32_t f = 0; f < 60; ++f) DEFAULT_MATCH::Step();
  GAME_ACTOR* p = Slot(Home(), 4);
  GAME_ACTOR* other = Slot(Home(), 5);
  ASSERT_NE(p, nullptr);
  const int32_t before = Rules_HasDoubleDouble(p, 0);
  for (int32_t i = 0; i < 10; ++i) Rules_RecordDefensiveRebound(p);
  for (int32_t i = 0; i < 9; ++i) Rules_RecordFreeThrowMade(p);
  // Nine points are one category short.
  EXPECT_EQ(Rules_HasDoubleDouble(p, 0), 0);
  Rules_RecordFreeThrowMade(p);
  EXPECT_EQ(before, 0);
  EXPECT_EQ(Rules_HasDoubleDouble(p, 0), 1);
  EXPECT_EQ(Rules_HasTripleDouble(p, 0), 0);
  EXPECT_EQ(Rules_HasDoubleDouble(other, 0), 0);
}

}  // namespace double_figures_match_test
