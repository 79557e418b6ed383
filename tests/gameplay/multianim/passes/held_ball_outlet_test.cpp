#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/random.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/multianim/passes/held_ball_outlet.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/stoppage_resume.h"
#include "tests/support/match_fixture.h"

namespace held_ball_outlet_test {

TEST(HeldBallOutlet, TheThresholdRisesWithTheRatingInTwoRamps) {
  const struct {
    int32_t rating;
    float want;
  } cases[] = {{0, 0.4f}, {40, 0.4f}, {57, 0.57f}, {74, 0.74f}, {75, 0.75f}, {82, 0.75f + 7.0f * 0.2f / 15.0f},
               {90, 0.95f}, {99, 0.95f}};
  for (const auto& c : cases) EXPECT_NEAR(MultiAnim_GetOutletThreshold(c.rating), c.want, 1e-6f) << c.rating;
}

const ANIM_STATE_DESC kHeld = {0x14000000u};
const ANIM_STATE_DESC kStanding = {0x01000000u};

// The scores the test gives each mate (by court slot); 0 none.
struct SCORES {
  static inline float by_slot[6] = {};
  static float Of(GAME_ACTOR*, GAME_ACTOR* mate) { return by_slot[Actor_GetCourtSlot(mate)]; }
};

class Outlet : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(5);
    for (float& s : SCORES::by_slot) s = 0.0f;
    MultiAnim_SetOutletScore(SCORES::Of);
    d_ = static_cast<float>(Actor_GetAttackDirection(Home()));
    holder_ = Slot(Home(), 1);
    Place(holder_, 0.0f, d_ * 600.0f);
    // Slot 2 near, slot 3 beyond the near reach but inside the far one,
    // slots 4 and 5 out of both.
    Place(Slot(Home(), 2), 200.0f, d_ * 700.0f);
    Place(Slot(Home(), 3), -500.0f, d_ * 700.0f);
    Place(Slot(Home(), 4), 0.0f, d_ * -900.0f);
    Place(Slot(Home(), 5), 700.0f, d_ * -600.0f);
    Ball_AttachToActor(Ball_GetCurrentBall(), holder_);
    holder_->anim_state->desc = &kHeld;
    PLAYER_GAME_STATE* gs = Player_GetActorGameState(holder_);
    threshold_ = MultiAnim_GetOutletThreshold(gs ? Player_GetRating(gs, 11) : 0);
  }
  void TearDown() override {
    MultiAnim_SetOutletScore(nullptr);
    Rules_ResetResumeWords();
    GAME_START_TEST::TearDown();
  }
  GAME_ACTOR* PassedTo() {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(holder_);
    if (!top || top->row != &Behavior_PassBall) return nullptr;
    return Behavior_GetParams<BEHAVIOR_PASS_PARAMS>(top)->receiver;
  }
  int32_t TimeOuts() const { return Home()->court_side->timeouts[0] + Home()->court_side->timeouts[1]; }
  float d_ = 1.0f;
  float threshold_ = 0.0f;
  GAME_ACTOR* holder_ = nullptr;
};

// Before the deadline only a near mate above the threshold gets the pass;
// one exactly at it waits, as does a better mate beyond the near reach.
// After it the far mates count, a mate above the threshold is passed to
// and the time-out call still follows; without time-outs the best mate is
// passed to whatever his score. No ball or another state pops the row.
TEST_F(Outlet, TheBestMatePassesTheThresholdOrTheDeadlineDecides) {
  const struct {
    const char* name;
    float near, far;  // scores of slot 2 and slot 3, relative to the threshold
    int32_t late, timeouts;
    int32_t want_slot;  // 0 no pass
    int32_t want_timeout;
  } cases[] = {
      {"exactly at the threshold", 0.0f, 0.0f, 0, 1, 0, 0},
      {"just above", 0.001f, 0.0f, 0, 1, 2, 0},
      {"far mate waits for the deadline", -0.1f, 0.04f, 0, 1, 0, 0},
      {"after it the far mate counts, then the time-out", -0.1f, 0.04f, 1, 1, 3, 1},
      {"after it, no time-outs: the best whatever his score", -0.3f, -0.2f, 1, 0, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Behavior_ClearStack(holder_);
    Rules_ResetResumeWords();
    Home()->court_side->timeouts[0] = c.timeouts ? 2 : 0;
    Home()->court_side->timeouts[1] = 0;
    SCORES::by_slot[2] = threshold_ + c.near;
    SCORES::by_slot[3] = threshold_ + c.far;
    MULTIANIM_OUTLET_PARAMS p{GameTimer_GetRootSeconds() + (c.late ? -0.5f : 2.0f)};
    EXPECT_EQ(MultiAnim_UpdateHeldBallOutlet(holder_, &p), 0);
    GAME_ACTOR* to = PassedTo();
    EXPECT_EQ(to ? Actor_GetCourtSlot(to) : 0, c.want_slot);
    EXPECT_EQ(Rules_GetResumeWords()->timeout, c.want_timeout);
    if (c.want_timeout) EXPECT_EQ(TimeOuts(), 1);
  }
  MULTIANIM_OUTLET_PARAMS p{GameTimer_GetRootSeconds() + 2.0f};
  holder_->anim_state->desc = &kStanding;
  EXPECT_EQ(MultiAnim_UpdateHeldBallOutlet(holder_, &p), 1);
  holder_->anim_state->desc = &kHeld;
  Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Home(), 2));
  EXPECT_EQ(MultiAnim_UpdateHeldBallOutlet(holder_, &p), 1) << "no ball";
}

// The pusher's deadline lies 3 to 5 s ahead, spread over that window.
TEST_F(Outlet, ThePusherSetsADeadlineThreeToFiveSecondsAhead) {
  float lo = 10.0f, hi = 0.0f;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Behavior_ClearStack(holder_);
    BEHAVIOR_ENTRY* e = MultiAnim_PushHeldBallOutlet(holder_);
    ASSERT_TRUE(Behavior_IsTopRow(holder_, &MultiAnim_HeldBallOutletRow));
    const float wait = Behavior_GetParams<MULTIANIM_OUTLET_PARAMS>(e)->deadline - GameTimer_GetRootSeconds();
    ASSERT_GE(wait, 3.0f);
    ASSERT_LT(wait, 5.0f);
    lo = std::min(lo, wait), hi = std::max(hi, wait);
  }
  EXPECT_LT(lo, 3.5f);
  EXPECT_GT(hi, 4.5f);
  Behavior_ClearStack(holder_);
  EXPECT_EQ(MultiAnim_PushHeldBallOutlet(nullptr), nullptr);
}

// In the match's frames: the row waits while nobody is open enough, and
// the frame after the deadline has passed the holder calls the time-out.
TEST_F(Outlet, InTheFrameStepTheDeadlineBringsTheTimeOut) {
  Behavior_ClearStack(holder_);
  BEHAVIOR_ENTRY* e = MultiAnim_PushHeldBallOutlet(holder_);
  ASSERT_NE(e, nullptr);
  Behavior_GetParams<MULTIANIM_OUTLET_PARAMS>(e)->deadline = GameTimer_GetRootSeconds() + 0.2f;
  SCORES::by_slot[2] = threshold_ - 0.1f;
  const int32_t before = TimeOuts();
  ASSERT_GT(before, 0);
  for (int32_t f = 0; f < 6; ++f) {
    holder_->anim_state->desc = &kHeld;
    Player_StepGameFrame(1.0f / 60.0f);
  }
  EXPECT_EQ(Rules_GetResumeWords()->timeout, 0) << "still before the deadline";
  EXPECT_EQ(Behavior_GetTop(holder_) ? Behavior_GetTop(holder_)->row : nullptr, &MultiAnim_HeldBallOutletRow);
  for (int32_t f = 0; f < 12; ++f) {
    holder_->anim_state->desc = &kHeld;
    Player_StepGameFrame(1.0f / 60.0f);
  }
  EXPECT_EQ(Rules_GetResumeWords()->timeout, 1);
  EXPECT_LT(TimeOuts(), before);
}

}  // namespace held_ball_outlet_test
