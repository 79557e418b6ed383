#include <gtest/gtest.h>

#include <cstdint>

#include "tests/presentation/arena/control_fixture.h"

namespace move_selection_test {

using namespace control_fixture;

uint32_t Mask(std::initializer_list<int32_t> bits) {
  uint32_t m = 0;
  for (int32_t b : bits) m |= 1u << b;
  return m;
}

TEST(MoveSelection, TheFirstRowOfStrictlyHighestPriorityWins) {
  struct CASE {
    uint32_t mask;
    int32_t move;
  } cases[] = {
      {Mask({7, 21, 27}), 22},      // rows 1, 2 and 20: row 20 (priority 4)
      {Mask({11, 21, 23}), 40},     // rows 14 and 34 share 5: the earlier, row 14
      {0, 0},                       // every row requires a bit
      {Mask({17, 21, 26}), 20},     // no direction bits: only row 1
      {Mask({22}), 19},
  };
  for (const CASE& c : cases) EXPECT_EQ(Controller_ChooseMove(c.mask), c.move) << std::hex << c.mask;
}

// Against a naive scan of the table over many masks: the best priority,
// the earliest row among equals.
TEST(MoveSelection, ChoicesMatchANaiveScanOfTheTable) {
  const CONTROL_MOVE_ROW* rows = Controller_GetMoveTable();
  uint32_t s = 12345u;
  for (int32_t i = 0; i < 20000; ++i) {
    s = s * 1664525u + 1013904223u;
    const uint32_t mask = (s ^ (s >> 7)) & 0x7fffffffu;
    int32_t expected = 0, best_priority = -1;
    for (int32_t r = CONTROL_MOVE_ROWS - 1; r >= 0; --r) {
      const bool match = (mask & rows[r].required) == rows[r].required && !(mask & rows[r].forbidden);
      if (match && rows[r].priority >= best_priority) {
        best_priority = rows[r].priority;
        expected = rows[r].move;
      }
    }
    ASSERT_EQ(Controller_ChooseMove(mask), expected) << std::hex << mask;
  }
  EXPECT_EQ(rows[14].move, 40);
  EXPECT_EQ(rows[37].required, Mask({12, 21, 24}));
}

class SITUATION : public CONTROL_TEST {};

// The mask of a scripted moment: sticks against the attacked basket, the
// distance bands, the buttons; play type 4 variant 1 gives 0.
TEST_F(SITUATION, TheMaskDescribesTheSticksTheDistanceAndTheButtons) {
  GAME_ACTOR* me = AddPlayer(0, 2);
  MapStick(5, 1);
  Map(0, 0);
  Start();
  Stick(1, 1.0f, -1.0f, 0.0f);  // second stick a quarter turn round
  Hold(0, true);
  Controller_UpdateUserInput(0.1f);
  UseMaps();
  struct CASE {
    float distance;
    int32_t second;
    uint32_t extra;
    uint32_t has, lacks;
  } cases[] = {
      {1000.0f, 1, 1u << 21, Mask({5, 7, 20, 21, 25, 26, 29}), Mask({17, 18, 19, 24})},
      {500.0f, 1, 0, Mask({5, 7, 19}), Mask({18, 20})},
      {100.0f, 0, 0, Mask({5, 6, 18, 11}), Mask({7, 12})},  // the idle first stick points at 0
      {1000.0f, 1, 1u << 22, Mask({22, 6}), Mask({7, 17})},  // a flick takes the saved heading
  };
  for (const CASE& c : cases) {
    w.distance = c.distance;
    const uint32_t m = Controller_GetSituationBits(0, me, c.second, c.extra, nullptr);
    EXPECT_EQ(m & c.has, c.has) << c.distance << std::hex << " " << m;
    EXPECT_EQ(m & c.lacks, 0u) << c.distance << std::hex << " " << m;
  }
  Stick(1, 0.5f, -1.0f, 0.0f);
  Controller_UpdateUserInput(0.1f);
  const uint32_t idle = Controller_GetSituationBits(0, me, 1, 1u << 21, nullptr);
  EXPECT_NE(idle & (1u << 17), 0u) << "a second stick below 0.8";
  EXPECT_EQ(idle & Mask({6, 7, 8, 9, 10, 11, 12}), 0u);
  for (int32_t r = 0; r < CONTROL_MOVE_ROWS; ++r) {
    if (Controller_GetMoveTable()[r].required & Mask({6, 7, 8, 9, 10})) {
      EXPECT_NE(Controller_GetMoveTable()[r].required & ~idle, 0u) << "row " << r << " needs a direction";
    }
  }
  static CONTROL_WORLD_SERVICES variant = World();
  variant.is_play_type4_variant1 = [] { return 1; };
  Controller_SetWorldServices(&variant);
  EXPECT_EQ(Controller_GetSituationBits(0, me, 1, 1u << 21, nullptr), 0u);
  EXPECT_EQ(Controller_ChooseMove(0), 0);
}

}  // namespace move_selection_test
