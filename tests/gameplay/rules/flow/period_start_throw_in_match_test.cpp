#include <gtest/gtest.h>

#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/sideline_rows.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/substitutions.h"
#include "tests/support/match_fixture.h"

namespace period_start_throw_in_match_test {

// The second half's throw-in after the break brought the starters back.
class PERIOD_START_THROW_IN : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    TeamAI_ResetSubstitutions();
    GAME_START_TEST::TearDown();
  }
  static bool OnCourt(const PLAYERDATA* p) {
    for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a))
      if (Actor_GetPlayerRow(a) == p) return true;
    return false;
  }
};

// The home bench played the end of the first half; the break's
// substitutions bring the starters back for the home side's throw-in. The
// players who came on start the period on the court, not on their walk to
// the scorers' table, and the throw-in reaches one of them within the count.
TEST_F(PERIOD_START_THROW_IN, TheStartersWhoCameBackAtTheBreakTakeTheThrowIn) {
  StartLiveGame(5);
  PLAYERDATA* starters[5] = {};
  for (int32_t slot = 1; slot <= 5; ++slot) {
    starters[slot - 1] = Actor_GetPlayerRow(Slot(Home(), slot));
    ASSERT_NE(Player_GetGameState(starters[slot - 1])->projected_starter, 0);
  }
  for (int32_t slot = 1; slot <= 5; ++slot) {
    PLAYERDATA* sub = Actor_GetPlayerRow(Home()->first_bench);
    for (GAME_ACTOR* b = Home()->first_bench; b; b = Actor_GetNextTeammate(b))
      if (Player_GetGameState(Actor_GetPlayerRow(b))->projected_starter == 0) sub = Actor_GetPlayerRow(b);
    TeamAI_SubstitutePlayerNow(Home(), sub, Slot(Home(), slot));
  }
  for (PLAYERDATA* s : starters) ASSERT_FALSE(OnCourt(s));
  Rules_GetGameFlow()->opening_team = Away();  // the home side inbounds the third period
  RULES_STATE* r = Rules_GetState();
  r->period = 3;
  Rules_StartPeriod();
  int32_t back = 0;
  for (PLAYERDATA* s : starters) back += OnCourt(s) ? 1 : 0;
  ASSERT_GT(back, 0) << "the break brings starters back";
  ASSERT_EQ(GameType_GetCurrentStateId(), 8);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    EXPECT_EQ(Behavior_FindEntry(a, &Behavior_SidelineWalk), nullptr) << "a walk to the table outlived the break";

  bool live = false;
  for (int32_t f = 0; f < 60 * 15 && !live; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    live = GameType_GetCurrentStateId() == 10;
  }
  ASSERT_TRUE(live) << "the throw-in was never made";
  EXPECT_EQ(r->offence, Home()) << "the count ran out: the ball went to the other side";
  const GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(!ball->holder || ball->holder->team == Home());
}

}  // namespace period_start_throw_in_match_test
