#include <gtest/gtest.h>

#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/multianim/contacts/box_out_pairs.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "tests/support/match_fixture.h"

namespace period_reset_match_test {

using match_fixture::GAME_START_TEST;

class PERIOD_RESET_MATCH : public GAME_START_TEST {
 protected:
  void TearDown() override {
    MultiAnim_ResetStatePartners();
    MultiAnim_ResetBoxOutPairs();
    MultiAnim_ClearPairingReference();
    GAME_START_TEST::TearDown();
  }
};

// Each period start lets the two-actor records go; the end of a warm-up
// that ran its intro (players already sent off) keeps them. The pairing
// reference is a game record, not a pair, and stays.
TEST_F(PERIOD_RESET_MATCH, APeriodStartLetsThePlayersPairsGo) {
  struct CASE {
    const char* name;
    void (*start)();
    int32_t warm_up_started;
    bool resets;
  } const cases[] = {
      {"after a timed restart", &Ball_StartPeriodAfterRestart, 0, true},
      {"the end of a warm-up without its intro", &Ball_EndWarmUp, 0, true},
      {"the end of a warm-up that started", &Ball_EndWarmUp, 1, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    StartLiveGame(3);
    GAME_ACTOR* a = Slot(Home(), 1);
    GAME_ACTOR* b = Slot(Away(), 1);
    MultiAnim_SetStatePartner(a, b);
    MultiAnim_SetShotPairKind(a, 2);
    BOXOUT_PAIR* box = MultiAnim_GetBoxOutPair(b);
    ASSERT_NE(box, nullptr);
    box->active = 1;
    box->partner = a;
    MultiAnim_SetPairingReference(a);
    Ball_GetWarmUp()->started = c.warm_up_started;

    c.start();

    EXPECT_EQ(MultiAnim_GetPartnerActor(a), c.resets ? nullptr : b);
    EXPECT_EQ(MultiAnim_GetShotPairKind(a), c.resets ? -1 : 2);
    EXPECT_EQ(MultiAnim_GetBoxOutPair(b)->active, c.resets ? 0 : 1);
    EXPECT_EQ(MultiAnim_GetPairingReference(), a);
  }
}

}  // namespace period_reset_match_test
