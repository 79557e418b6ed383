// The made-up player AI the program installs for computer ball holders, in
// a staged live-play frame of a match.
#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/options/default_decisions.h"
#include "gameplay/players/order/team_game_record.h"
#include "tests/support/match_fixture.h"

namespace default_decisions_test {

class DefaultDecisions : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    StageHomePass();
    match_fixture::SetClock(1, 600.0f);
    Behavior_SetDecisions(Behavior_GetDefaultDecisions());
    holder_ = Slot(Home(), 1);
  }
  void TearDown() override {
    Behavior_SetDecisions(nullptr);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* holder_ = nullptr;
};

// A computer holder reads the floor (class 0) until 4 s are left on the
// shot clock, then shoots (2); a user's holder and a player without the
// ball get no class (5). Without the table every holder has none.
TEST_F(DefaultDecisions, TheHolderReadsTheFloorUntilTheShotClockRunsDown) {
  EXPECT_EQ(Behavior_ClassifyHolder(holder_), 0);
  EXPECT_EQ(Behavior_IsInReadyState(holder_), 1);
  EXPECT_EQ(Behavior_ClassifyHolder(Slot(Home(), 2)), BEHAVIOR_HOLDER_NONE) << "no ball";
  match_fixture::SetTimeLeft(3.5f);
  ASSERT_LE(Actor_GetClockTimeLeft(), BEHAVIOR_DEFAULT_SHOOT_CLOCK);
  EXPECT_EQ(Behavior_ClassifyHolder(holder_), 2);
  holder_->controller->user_slot = 0;
  EXPECT_EQ(Behavior_ClassifyHolder(holder_), BEHAVIOR_HOLDER_NONE) << "a user decides himself";
  EXPECT_EQ(Behavior_DecidePass(holder_, -100.0f, 0.0f, 0.0f), 0);
  holder_->controller->user_slot = -1;
  Behavior_SetDecisions(nullptr);
  EXPECT_EQ(Behavior_ClassifyHolder(holder_), BEHAVIOR_HOLDER_NONE);
}

// The pass decision requests a pass to a team-mate whose pass scores at
// least the asked openness and who stands within the asked band; none
// when nobody does.
TEST_F(DefaultDecisions, ThePassGoesToAMateOpenEnoughWithinTheBand) {
  EXPECT_EQ(Behavior_DecidePass(holder_, 100.0f, 0.0f, 0.0f), 0) << "nobody is that open";
  EXPECT_EQ(holder_->controller->requested_move, 0);
  EXPECT_EQ(Behavior_DecidePass(holder_, -100.0f, 5000.0f, 6000.0f), 0) << "nobody stands that far";
  ASSERT_EQ(Behavior_DecidePass(holder_, -100.0f, 0.0f, 0.0f), 1);
  EXPECT_NE(holder_->controller->requested_move, 0);
  const int32_t slot = holder_->controller->move_arg;
  EXPECT_GE(slot, 2);
  EXPECT_LE(slot, 5);
}

}  // namespace default_decisions_test
