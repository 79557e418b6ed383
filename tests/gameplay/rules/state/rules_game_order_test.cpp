#include <gtest/gtest.h>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"
#include "tests/support/game_type_fixture.h"

namespace rules_game_order_test {

class RulesGameOrder : public ::testing::Test {
  game_type_fixture::NORMAL_GAME game_type_;
 protected:
  void TearDown() override {
    GameMode_SetPlayType(0);
    Rules_ResetState();
  }
};

TEST_F(RulesGameOrder, ResetMakesHomeTheOffenceAndHoldsTheGameClock) {
  RULES_STATE* s = Rules_GetState();
  s->offence = Player_GetTeamGameRecord(1);
  s->period = 3;
  Rules_StartGameClock();
  Player_GetTeamGameRecord(0)->court_side = nullptr;
  Rules_ResetState();
  EXPECT_EQ(s->offence, Player_GetTeamGameRecord(0));
  EXPECT_EQ(s->defence, Player_GetTeamGameRecord(1));
  EXPECT_EQ(s->period, 1);  // the timing of a regular game
  EXPECT_EQ(Rules_AreClocksRunning(), 0) << "held until play starts";
  EXPECT_EQ(Player_GetTeamGameRecord(0)->court_side, &s->court_sides[0]);
}

// The side records by play type, option, venue and the half-court rule set.
TEST_F(RulesGameOrder, SideRecordsGiveTimeoutsAndAttackDirections) {
  RULES_STATE* s = Rules_GetState();
  STADIUMDATA venue{};
  // The directions in units of the first side's, turned by the venue; a
  // set mark says the side attacks +z whatever that is (play type 3 with
  // an option other than 1 for the first side, the half-court rule set for
  // both).
  constexpr int32_t P = 2;  // +1 outright
  struct CASE {
    int32_t play_type, option;
    uint32_t venue_word;
    int32_t half_court, timeouts0, timeouts1, first, second;
  };
  for (const CASE c : {CASE{0, 0, 0, 0, 6, 1, 1, -1}, CASE{2, 0, 0, 0, 6, 1, 1, -1}, CASE{0, 0, 0x20000000u, 0, 6, 1, -1, 1},
                       CASE{3, 1, 0, 0, 0, 0, 1, -1}, CASE{3, 2, 0, 0, 0, 0, P, -1}, CASE{3, 1, 0x20000000u, 0, 0, 0, -1, 1},
                       CASE{3, 0, 0x20000000u, 0, 0, 0, P, 1}, CASE{4, 0, 0, 0, 0, 0, 1, -1}, CASE{5, 0, 0, 0, 0, 0, 1, -1},
                       CASE{6, 0, 0, 0, 6, 1, 1, -1}, CASE{8, 0, 0x20000000u, 1, 6, 1, P, P}}) {
    SCOPED_TRACE(testing::Message() << c.play_type << " option " << c.option << " venue " << c.venue_word);
    GameMode_SetPlayType(c.play_type);
    GameMode_SetPlayTypeOption(c.option);
    venue.word48 = c.venue_word;
    GameMode_SetVenue(&venue);
    GameType_SetRuleWord(2, c.half_court ? 1u << 5 : 0u);
    for (int32_t side = 0; side < 2; ++side) {
      Player_GetTeamGameRecord(side)->court_side = nullptr;
      s->court_sides[side] = RULES_COURT_SIDE{0, {9, 9}, 4, 2, {7, 7}};
    }
    Rules_SetupTeamSideRecords();
    for (int32_t side = 0; side < 2; ++side) {
      const RULES_COURT_SIDE* c_side = Player_GetTeamGameRecord(side)->court_side;
      ASSERT_EQ(c_side, &s->court_sides[side]);
      const int32_t want = side == 0 ? c.first : c.second;
      EXPECT_EQ(c_side->attack_direction, want == P ? 1 : want * RULES_FIRST_SIDE_DIRECTION);
      EXPECT_EQ(c_side->timeouts[0], c.timeouts0);
      EXPECT_EQ(c_side->timeouts[1], c.timeouts1);
      EXPECT_EQ(c_side->period_fouls, 0);
      EXPECT_EQ(c_side->late_fouls, 0);
      EXPECT_EQ(c_side->possession_words[0] | c_side->possession_words[1], 0);
    }
  }
  GameMode_SetVenue(nullptr);
  GameMode_SetPlayTypeOption(0);
  GameType_SetRuleWord(2, 0);
}

TEST_F(RulesGameOrder, ClocksRunUnlessTheGameClockIsHeld) {
  GameTimer* clock = Rules_GetGameClockTimer();
  Rules_StartGameClock();
  EXPECT_EQ(Rules_AreClocksRunning(), 1);
  Rules_StopGameClock();
  EXPECT_EQ(Rules_AreClocksRunning(), 0);
  Rules_StartGameClock();
  clock->timerFlags |= GAMETIMER_HELD_BY_ANCESTOR;
  EXPECT_EQ(Rules_AreClocksRunning(), 0) << "held through the root";
  clock->timerFlags &= ~GAMETIMER_HELD_BY_ANCESTOR;
}

TEST_F(RulesGameOrder, FourWordRecordResetsToItsStartWords) {
  RULES_FOUR_WORD_RECORD* r = Rules_GetFourWordRecord();
  *r = RULES_FOUR_WORD_RECORD{1, 2, 3, 4};
  Rules_ResetFourWordRecord();
  EXPECT_EQ(r->word0, 0);
  EXPECT_EQ(r->word1, 0);
  EXPECT_EQ(r->word2, 0);
  EXPECT_EQ(r->word3, -1);
}

}  // namespace rules_game_order_test
