#include <gtest/gtest.h>

#include <string>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/gather_catch.h"
#include "gameplay/multianim/ball/ball_gather.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace gather_catch_test {
namespace {

using match_fixture::GAME_START_TEST;

// A gather clip of 0.5 s, with its catch event (21) at 0.2 s or without.
CLIP_DESCRIPTION GatherClip(bool catch_event) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(16);
  if (catch_event) d.events.push_back(CLIP_WRITER_EVENT{21, 0.2f, {}});
  return d;
}

class GatherCatch : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(3);
    gatherer_ = Slot(Home(), 2);
    ball_ = Ball_GetCurrentBall();
    ASSERT_NE(gatherer_, nullptr);
    ASSERT_NE(ball_, nullptr);
    // Everyone else far off; the ball loose at rest beside the gatherer.
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      if (a != gatherer_) Place(a, -600.0f + 40.0f * static_cast<float>(i), -1100.0f);
    Place(gatherer_, 200.0f, 400.0f);
    if (ball_->holder) Ball_ReleaseFromHolder(ball_, 7);
    const float at[4] = {230.0f, 11.22f, 400.0f, 1.0f}, still[4] = {};
    Ball_PlaceActionBall(ball_, at);
    Ball_SetActionVelocity(ball_, still);
    ball_->state = 7;
  }
  // The gatherer switched into the gather state tracking the ball and
  // playing the clip.
  void StartGather(const ANIM_CLIP* clip) {
    gatherer_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    ASSERT_EQ(MultiAnim_SwitchAnimState(gatherer_, &BALL_GATHER_STATE, nullptr), 1);
    gatherer_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;  // as the gather start locks it
    gatherer_->anim_state->grab_ball = ball_;
    Anim_PlayOnActorSimple(gatherer_, clip, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  }
  int32_t InGather() const { return gatherer_->anim_state->desc == &BALL_GATHER_STATE; }
  GAME_ACTOR* gatherer_ = nullptr;
  GAME_BALL* ball_ = nullptr;
};

struct GATHER_CASE {
  bool catch_event;
  bool held_by_other;
  bool held_since;  // another player held it after the gather began and let it go
  float by;  // latest time of the take (s)
  const char* what;
};
class GatherCatchCases : public GatherCatch, public ::testing::WithParamInterface<GATHER_CASE> {};

// In live play the gatherer catches the loose ball at the clip's catch
// event, or, without one, when the clip ends; a ball another player holds,
// or held after the gather began (a restart handing it on, a pass thrown
// from there), is never taken. Either way the gather hands over to the next move.
TEST_P(GatherCatchCases, TheGathererTakesTheFreeBallAtTheEventOrTheFinish) {
  const GATHER_CASE& c = GetParam();
  GAME_ACTOR* other = Slot(Away(), 1);
  if (c.held_by_other) {
    Ball_SetHolder(ball_, other);
    ball_->state = 1;
  }
  clip_fixture::WINDOW_CLIP clip(GatherClip(c.catch_event));
  StartGather(clip.Clip());
  if (c.held_since) {
    Player_StepGameFrame(1.0f / 60.0f);
    Ball_SetHolder(ball_, other);
    Player_StepGameFrame(1.0f / 60.0f);
    Ball_ReleaseFromHolder(ball_, 5);
  }
  const float start = GameTimer_GetRootSeconds();
  float taken_at = -1.0f;
  bool gathering_when_taken = false;
  for (int32_t f = 0; f < 60; ++f) {
    const bool gathering = InGather();
    Player_StepGameFrame(1.0f / 60.0f);
    if (taken_at < 0.0f && ball_->holder == gatherer_) {
      taken_at = GameTimer_GetRootSeconds() - start;
      gathering_when_taken = gathering;
    }
  }
  EXPECT_FALSE(InGather()) << "the gather ends in the next move";
  if (c.held_by_other || c.held_since) {
    EXPECT_LT(taken_at, 0.0f);
    EXPECT_EQ(ball_->holder, c.held_by_other ? other : nullptr);
    return;
  }
  ASSERT_GE(taken_at, 0.0f) << "never taken";
  EXPECT_LE(taken_at, c.by);
  if (c.catch_event) EXPECT_GE(taken_at, 0.18f) << "not before the event";
  EXPECT_TRUE(gathering_when_taken);
  EXPECT_EQ(ball_->state, 1);
  EXPECT_EQ(ball_->possession_credit, gatherer_);
  EXPECT_NEAR(ball_->take_time, start + taken_at, 0.02f);
}
INSTANTIATE_TEST_SUITE_P(Cases, GatherCatchCases,
                         ::testing::Values(GATHER_CASE{true, false, false, 0.25f, "AtTheEvent"},
                                           GATHER_CASE{false, false, false, 0.6f, "AtTheFinish"},
                                           GATHER_CASE{true, true, false, 0.0f, "AnothersBallStays"},
                                           GATHER_CASE{true, false, true, 0.0f, "HeldSinceItBeganStaysFree"},
                                           GATHER_CASE{false, false, true, 0.0f, "HeldSinceStaysFreeAtTheFinish"}),
                         [](const ::testing::TestParamInfo<GATHER_CASE>& i) { return std::string(i.param.what); });

// A missed shot's loose ball gathered: the shot clock the miss reset and
// held runs again, and a defender's gather gives his team the ball. Before,
// the gather only picked the ball up: the clock stayed held at its length
// and the team that had missed kept the possession whoever took it.
class GatherPossession : public GatherCatch, public ::testing::WithParamInterface<bool> {};
TEST_P(GatherPossession, AGatheredMissRunsTheShotClockForTheGatherersTeam) {
  const bool defender = GetParam();
  if (defender) {
    GAME_ACTOR* mate = gatherer_;
    gatherer_ = Slot(Away(), 2);
    Place(mate, -200.0f, -1100.0f);
    Place(gatherer_, 200.0f, 400.0f);
  }
  Rules_ResetShotClockToLength();
  GameTimer_Hold(Rules_GetShotClockTimer());
  clip_fixture::WINDOW_CLIP clip(GatherClip(true));
  StartGather(clip.Clip());
  for (int32_t f = 0; f < 30 && ball_->holder != gatherer_; ++f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(ball_->holder, gatherer_);
  EXPECT_EQ(Rules_GetState()->offence, gatherer_->team);
  EXPECT_FALSE(Rules_GetShotClockTimer()->timerFlags & GAMETIMER_HELD);
  const float clock = Rules_GetShotClock();
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_LT(Rules_GetShotClock(), clock - 0.4f);
}
INSTANTIATE_TEST_SUITE_P(Gatherer, GatherPossession, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Defender" : "Attacker"; });

}  // namespace
}  // namespace gather_catch_test
