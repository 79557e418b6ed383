// The isolation call of a five-a-side default match: the rules place the
// isolated player and the program's team AI spreads the four others by
// its formation around his spot.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/court/play_call_setups.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "tests/shell/match/default_match.h"

namespace isolation_call_match_test {

using default_match::DEFAULT_MATCH;

class ISOLATION_CALL_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    Rules_ClearPlayCall();
    match_fixture::GAME_START_TEST::TearDown();
  }
};

TEST_F(ISOLATION_CALL_MATCH, TheOthersTakeTheFormationAroundTheIsolatedPlayer) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(7);
  ASSERT_EQ(GameType_GetRuleWord(4), 5);
  int32_t f = 0;
  for (; f < 60 * 120; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball && ball->holder &&
        ball->holder->team == Rules_GetState()->offence)
      break;
  }
  ASSERT_LT(f, 60 * 120);
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  ASSERT_EQ(Rules_SetUpPlayCall(0, RULES_CALL_ISOLATION, 0, 0), 1);
  const CourtSpotLayout* layout = Rules_GetPlayCallLayout();
  GAME_ACTOR* isolated = Rules_GetPlayCall()->first;
  ASSERT_NE(isolated, nullptr);
  EXPECT_EQ(layout->occupied_slots, 0x1fu);
  SPOT_LIST formation{};
  ASSERT_EQ(TeamAI_BuildFormation(&formation, isolated, layout->spots[Actor_GetCourtSlot(isolated) - 1]), 1);
  for (GAME_ACTOR* a = offence->first_player; a; a = Actor_GetNextTeammate(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    if (a == isolated || slot < 1 || slot > 5) continue;
    SCOPED_TRACE(slot);
    EXPECT_EQ(layout->spots[slot - 1], formation.spots[slot]);
  }
}

}  // namespace isolation_call_match_test
