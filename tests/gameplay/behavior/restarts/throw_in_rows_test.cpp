#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/gameplay/behavior/pass_lane.h"
#include "tests/gameplay/behavior/run_top.h"
#include "tests/support/match_fixture.h"

namespace throw_in_rows_test {

using match_fixture::MATCH_TEST;

class THROW_IN_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Util_GetGameRandomGenerator().Seed(9);
    GameTimer_SetRootSeconds(60.0f);
  }
  void TearDown() override {
    MultiAnim_SetPassChecks(nullptr);
    Behavior_ResetRestartModules();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
};

TEST_F(THROW_IN_TEST, TheThrowAndTheArmChangesComeAtTheirRandomTimes) {
  float throw_lo = 10.0f, throw_hi = 0.0f, arm_lo = 10.0f, arm_hi = 0.0f;
  for (int32_t i = 0; i < 2000; ++i) {
    const float t = Behavior_DrawThrowTime(60.0f) - 60.0f;
    const float a = Behavior_DrawArmChangeTime(60.0f) - 60.0f;
    throw_lo = std::min(throw_lo, t);
    throw_hi = std::max(throw_hi, t);
    arm_lo = std::min(arm_lo, a);
    arm_hi = std::max(arm_hi, a);
  }
  EXPECT_GE(throw_lo, 0.35f);
  EXPECT_LE(throw_hi, 1.55f);
  EXPECT_LT(throw_lo, 0.4f);
  EXPECT_GT(throw_hi, 1.5f);
  EXPECT_GE(arm_lo, 0.0f);
  EXPECT_LE(arm_hi, 1.5f);
  EXPECT_GT(arm_hi, 1.45f);
}

TEST_F(THROW_IN_TEST, AMarkerAtHisSpotDrawsHisNextArmChangeWhileTheThrowerInHoldsTheBall) {
  GameType_SetState(14);
  GAME_ACTOR* thrower = Slot(Home(), 1);
  GAME_ACTOR* marker = Slot(Away(), 1);
  Rules_GetState()->inbounder = thrower;
  Ball_SetHolder(Ball_GetCurrentBall(), thrower);
  Place(marker, 100.0f, 100.0f);
  const float spot[4] = {100.0f, 0.0f, 100.0f, 1.0f};
  Behavior_ClearStack(marker);
  BEHAVIOR_ENTRY* e = Behavior_PushThrowInMarker(marker, spot, 0);
  EXPECT_EQ(run_top::RunTop(marker), BEHAVIOR_STAY);
  const float next = Behavior_GetWordFloat(e->params, 6);
  EXPECT_GE(next, 60.0f);
  EXPECT_LE(next, 61.5f);
  GameType_SetState(10);
  EXPECT_EQ(run_top::RunTop(marker), BEHAVIOR_POP) << "outside a throw-in";
}

TEST_F(THROW_IN_TEST, AMadeBasketThrowerInIsOnTheLineAtTwentyCentimetresFortyWithRuleBitFiveAndAHundredPastTheBaseline) {
  const float spot[4] = {300.0f, 0.0f, 1500.0f, 1.0f};  // beyond the +z baseline, out toward +z
  struct CASE {
    float dx, dz;
    int32_t on_line;
  };
  const CASE cases[] = {{0.0f, -19.0f, 1}, {0.0f, -21.0f, 0}, {99.0f, 0.0f, 1}, {101.0f, 0.0f, 0}, {0.0f, 60.0f, 1}};
  for (const CASE& c : cases) {
    const float p[4] = {spot[0] + c.dx, 0.0f, spot[2] + c.dz, 1.0f};
    EXPECT_EQ(Behavior_IsOnInboundLine(p, spot, 0), c.on_line) << c.dx << " " << c.dz;
  }
  // The walk to the spot arrives at 20 cm, at 40 with rule bit 5.
  GameType_SetState(8);
  GAME_ACTOR* t = Slot(Home(), 1);
  Rules_GetState()->inbounder = t;
  for (const int32_t bit5 : {0, 1}) {
    GameType_SetRuleWord(2, bit5 ? 1u << 5 : 0u);
    Behavior_ClearStack(t);
    BEHAVIOR_ENTRY* e = Behavior_PushTakeInboundSpot(t, spot, 0x8000);
    Place(t, spot[0], spot[2] - 30.0f);
    EXPECT_EQ(run_top::RunTop(t), BEHAVIOR_STAY);
    EXPECT_EQ(Behavior_GetWord(e->params, 7), bit5) << "30 cm off arrives only with rule bit 5";
  }
  GameType_SetRuleWord(2, 0);
  EXPECT_FLOAT_EQ(Behavior_GetInboundLineMargin(spot, 0), 100.0f);
  const float side_spot[4] = {800.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_FLOAT_EQ(Behavior_GetInboundLineMargin(side_spot, 0), 66.0f);
  EXPECT_FLOAT_EQ(Behavior_GetInboundLineMargin(side_spot, 1), 96.48f);
}

TEST_F(THROW_IN_TEST, NoQuickInboundGoesToAReceiverWithinReachOfAnOpponent) {
  GAME_ACTOR* t = Slot(Home(), 1);
  GAME_ACTOR* receiver = Slot(Home(), 2);
  Rules_GetState()->contest_actor = receiver;
  MULTIANIM_PASS_CHECKS checks{};
  checks.can_pass_to = [](GAME_ACTOR*, GAME_ACTOR*) { return 1; };
  MultiAnim_SetPassChecks(&checks);
  // The quick inbound's pass is valued from the back court's end line
  // (x of the thrower-in, z -1524): a receiver near it with everybody else
  // at the far end has a free lane, value 1.
  pass_lane::ClearCourt({t, receiver}, 1300.0f);
  Place(t, -300.0f, -1450.0f);
  Place(receiver, -300.0f, -1100.0f);
  EXPECT_FLOAT_EQ(Behavior_GetCallerPassQuality(t, receiver, BEHAVIOR_QUICK_INBOUND_MODE), 1.0f);
  EXPECT_EQ(Behavior_TryQuickInbound(t), 1);
  // An opponent just beyond the receiver reaches the slow lob: its lane
  // value falls below 0.8 even outside 243.84.
  GAME_ACTOR* o = Slot(Away(), 3);
  pass_lane::Put(o, -300.0f, -1100.0f + 244.0f);
  EXPECT_LT(Behavior_GetCallerPassQuality(t, receiver, BEHAVIOR_QUICK_INBOUND_MODE), 0.8f);
  EXPECT_EQ(Behavior_TryQuickInbound(t), 0);
  // Left out of the valuation (flag bit 0), he still counts within 243.84.
  o->flags |= ACTOR_FLAG_SKIP;
  pass_lane::Put(o, -300.0f, -1100.0f + 243.0f);
  EXPECT_EQ(Behavior_TryQuickInbound(t), 0) << "an opponent within 243.84";
  pass_lane::Put(o, -300.0f, -1100.0f + 244.0f);
  EXPECT_EQ(Behavior_TryQuickInbound(t), 1);
  o->flags &= ~ACTOR_FLAG_SKIP;
  pass_lane::Put(o, 700.0f, 1300.0f);
  GameType_SetRuleWord(2, 1u << 5);
  EXPECT_EQ(Behavior_TryQuickInbound(t), 0) << "never with rule bit 5";
  GameType_SetRuleWord(2, 0);
}

// Off his line the thrower-in walks at his distance speed snapped to the
// middle of its locomotion speed band.
TEST_F(THROW_IN_TEST, TheWalkToTheSpotRunsAtTheMiddleOfItsSpeedBand) {
  static const ANIM_CHOICE_BAND rows[2] = {{0, 0.0f, 0.5f, nullptr, 0}, {0, 0.5f, 1.0f, nullptr, 0}};
  static const ANIM_CHOICE_TABLE table = {rows, 1, 0, {nullptr, nullptr}, 2};
  static const ANIM_STATE_DESC kFree = {0x01000000u};
  const float spot[4] = {300.0f, 0.0f, 1500.0f, 1.0f};
  GameType_SetState(8);
  GAME_ACTOR* t = Slot(Home(), 1);
  Rules_GetState()->inbounder = t;
  float x = -700.0f;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a != t) Place(a, x += 120.0f, -1000.0f);  // nobody near his path
  const struct {
    int32_t slow;
    float distance;
    const ANIM_STATE_DESC* desc;
    float want;
  } cases[] = {
      {0, 500.0f, &kFree, 0.901f},  {0, 500.0f, &ANIM_STATE_LOCOMOTION, 0.751f},
      {1, 300.0f, &kFree, 0.401f},  {1, 300.0f, &ANIM_STATE_LOCOMOTION, 0.251f},
      {0, 300.0f, &ANIM_STATE_LOCOMOTION, 0.751f},
  };
  for (const auto& c : cases) {
    Behavior_ClearStack(t);
    BEHAVIOR_ENTRY* e = Behavior_PushTakeInboundSpot(t, spot, 0x8000);
    Behavior_SetWord(e->params, 8, c.slow);
    Place(t, spot[0], spot[2] - c.distance);
    t->anim_state->desc = c.desc;
    t->anim_state->choice_table = &table;
    EXPECT_EQ(run_top::RunTop(t), BEHAVIOR_STAY);
    EXPECT_FLOAT_EQ(t->controller->stick_magnitude, c.want) << c.slow << " " << c.distance;
  }
  t->anim_state->choice_table = nullptr;
}

TEST_F(THROW_IN_TEST, TheDistanceSpeedRisesFromPointFourOneToPointNine) {
  EXPECT_FLOAT_EQ(Behavior_GetThrowInDistanceSpeed(100.0f), 0.41f);
  EXPECT_FLOAT_EQ(Behavior_GetThrowInDistanceSpeed(152.4f), 0.41f);
  EXPECT_NEAR(Behavior_GetThrowInDistanceSpeed(762.0f), 0.41f + 0.49f * 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(Behavior_GetThrowInDistanceSpeed(1371.6f), 0.9f);
  EXPECT_FLOAT_EQ(Behavior_GetThrowInDistanceSpeed(1400.0f), 0.91f);
}

}  // namespace throw_in_rows_test
