#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/offence_rows.h"
#include "gameplay/behavior/screen_rows.h"
#include "gameplay/courteval/passer_follow_up.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/floor_spots.h"
#include "gameplay/teamai/slot_states.h"
#include "league/records/rating_scheme.h"
#include "tests/support/floor_spot_fixture.h"
#include "tests/support/match_fixture.h"

namespace passer_follow_up_test {

class PasserFollowUp : public floor_spot_fixture::FLOOR_SPOT_TEST {
 protected:
  void SetUp() override {
    FLOOR_SPOT_TEST::SetUp();
    Util_GetGameRandomGenerator().Seed(121);
  }
  // Rolls out of n tries from the passer at one spot to a posted receiver.
  int32_t Rolls(int32_t passer_spot, int32_t receiver_spot, int32_t n) {
    GAME_ACTOR* p = Slot(Home(), 1);
    GAME_ACTOR* r = Slot(Home(), 5);
    AtSpot(p, passer_spot, false);
    AtSpot(r, receiver_spot, false);
    TeamAI_GetSlotRecord(r)->post_mark = 1;
    int32_t rolls = 0;
    for (int32_t i = 0; i < n; ++i) {
      Behavior_ClearStack(p);
      rolls += CourtEval_TryPostCutFollowUp(p, r);
    }
    return rolls;
  }
};

TEST_F(PasserFollowUp, AWingPassIntoTheSamePostRollsAboutHalfTheTime) {
  const int32_t same = Rolls(6, 19, 400);
  EXPECT_GT(same, 150);
  EXPECT_LT(same, 250);
  EXPECT_EQ(Rolls(7, 19, 100), 0) << "across the court";
  CourtEval_SetFollowUpLock(1);
  EXPECT_EQ(Rolls(6, 19, 50), 0) << "the lock";
  CourtEval_SetFollowUpLock(0);
}

TEST_F(PasserFollowUp, TheAlternativeRollNeedsBothWithin457To914) {
  GAME_ACTOR* p = Slot(Home(), 1);
  GAME_ACTOR* r = Slot(Home(), 2);
  RosterRecord_SetAttribute(Actor_GetPlayerRow(p), 37, 100);  // always rolls when allowed
  const float basket = 1274.445f;
  struct CASE {
    float passer, receiver;
    int32_t rolls;
  };
  for (const CASE& c : {CASE{600.0f, 600.0f, 1}, CASE{450.0f, 600.0f, 0}, CASE{920.0f, 600.0f, 0},
                        CASE{600.0f, 450.0f, 0}, CASE{900.0f, 460.0f, 1}}) {
    Behavior_ClearStack(p);
    Place(p, 0.0f, basket - c.passer);
    Place(r, 0.0f, basket - c.receiver);
    EXPECT_EQ(CourtEval_TryRollAfterPass(p, r), c.rolls) << c.passer << " " << c.receiver;
  }
}

TEST_F(PasserFollowUp, AMateInAPostBehaviourIsNeverTheEntry) {
  GAME_ACTOR* p = Slot(Home(), 1);
  Place(p, 0.0f, 600.0f);
  for (int32_t slot = 2; slot <= 5; ++slot) {
    Place(Slot(Home(), slot), 900.0f, 0.0f);  // out of range
    RosterRecord_SetAttribute(Actor_GetPlayerRow(Slot(Home(), slot)), 34, 50);
  }
  GAME_ACTOR* q = Slot(Home(), 4);
  Place(q, 100.0f, 700.0f);
  EXPECT_EQ(CourtEval_FindPostEntryMate(p), q);
  Behavior_Push(q, &Behavior_LeaveLane);  // a fixed (post) behaviour
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(CourtEval_FindPostEntryMate(p), nullptr);
}

}  // namespace passer_follow_up_test
