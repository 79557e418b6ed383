/*
 * Checks the reset of the shared rules state, the setup of both court sides by play type, the
 * clock hold bits and the reset of a four-word record. The reset and setup tests first write
 * values that differ from the expected ones, so a call that changed nothing would fail.
 */
#include <gtest/gtest.h>

#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_game_order.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace rules_game_order_test {

class RulesGameOrder : public ::testing::Test {
 protected:
  // Runs even after a failed ASSERT, so the last play type set by the case loop does not leak into
  // the next test.
  void TearDown() override {
    GameMode_SetPlayType(0);
    Rules_ResetState();
  }
};

TEST_F(RulesGameOrder, ResetMakesHomeTheOffenceAndCourtSidesGiveTheAttackDirections) {
  RULES_STATE* s = Rules_GetState();
  s->offence = Player_GetTeamGameRecord(1);
  s->period = 3;
  s->clock_flags = 6;
  Player_GetTeamGameRecord(0)->court_side = nullptr;
  Rules_ResetState();
  EXPECT_EQ(s->offence, Player_GetTeamGameRecord(0));
  EXPECT_EQ(s->defence, Player_GetTeamGameRecord(1));
  EXPECT_EQ(s->period, 1);  // the timing of a regular game
  EXPECT_EQ(s->clock_flags, 0u);

  struct CASE {
    int32_t play_type, timeouts0, timeouts1;
  };
  // Play types 3, 4 and 5 give no timeouts; the others listed give 6 and 1.
  for (const CASE c : {CASE{0, 6, 1}, CASE{2, 6, 1}, CASE{3, 0, 0}, CASE{4, 0, 0}, CASE{5, 0, 0}, CASE{6, 6, 1},
                       CASE{8, 6, 1}}) {
    SCOPED_TRACE(c.play_type);
    GameMode_SetPlayType(c.play_type);
    for (int32_t side = 0; side < 2; ++side) {
      Player_GetTeamGameRecord(side)->court_side = nullptr;
      s->court_sides[side] = RULES_COURT_SIDE{0, {9, 9}, 4, 2};
    }
    Rules_InitCourtSides();
    for (int32_t side = 0; side < 2; ++side) {
      const RULES_COURT_SIDE* c_side = Player_GetTeamGameRecord(side)->court_side;
      // Fatal on mismatch, because the lines below read through this pointer, which was nulled
      // above.
      ASSERT_EQ(c_side, &s->court_sides[side]);
      EXPECT_EQ(c_side->attack_direction, side == 0 ? 1 : -1);
      EXPECT_EQ(c_side->timeouts[0], c.timeouts0);
      EXPECT_EQ(c_side->timeouts[1], c.timeouts1);
    }
  }
}

TEST_F(RulesGameOrder, ClocksRunUnlessAHoldBitIsSet) {
  RULES_STATE* s = Rules_GetState();
  struct CASE {
    uint32_t flags;
    int32_t running;
  };
  // Bit 1 or bit 2 alone stops the clocks, as do both (6); bits 0 and 3 do not.
  for (const CASE c : {CASE{0, 1}, CASE{1u << 0, 1}, CASE{1u << 1, 0}, CASE{1u << 2, 0}, CASE{6, 0}, CASE{1u << 3, 1}}) {
    s->clock_flags = c.flags;
    EXPECT_EQ(Rules_AreClocksRunning(), c.running) << c.flags;
  }
}

TEST_F(RulesGameOrder, FourWordRecordResetsToItsStartWords) {
  RULES_FOUR_WORD_RECORD* r = Rules_GetFourWordRecord();
  *r = RULES_FOUR_WORD_RECORD{1, 2, 3, 4};
  Rules_ResetFourWordRecord();
  EXPECT_EQ(r->word0, 0);
  EXPECT_EQ(r->word1, 0);
  EXPECT_EQ(r->word2, 0);
  // The last word starts at -1, so zero-filling the record would not be enough.
  EXPECT_EQ(r->word3, -1);
}

}  // namespace rules_game_order_test
