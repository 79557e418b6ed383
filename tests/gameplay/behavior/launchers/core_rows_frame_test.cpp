// The steering, loose-ball and dead-ball rows in the frame step of a
// seeded match with the default clip set loaded, so that the locomotion
// carries the players along their sticks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/offence/inbound_moves.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/behavior/launchers/situation_launchers.h"
#include "gameplay/behavior/restarts/staging_rows.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace core_rows_frame_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStill[4] = {};
// The basket a team attacking along d scores at.
inline const float* kBasket(float d) {
  static float b[4];
  b[0] = 0.0f, b[1] = 0.0f, b[2] = d * 1274.445f, b[3] = 1.0f;
  return b;
}

class CORE_ROWS_FRAME : public match_fixture::GAME_START_TEST {
 protected:
  // Live play with the home side attacking and its slot-1 player holding
  // the ball; the players the test moves are cleared of their rows.
  void SetUp() override {
    GAME_START_TEST::SetUp();
    clips_ = std::make_unique<default_clips_fixture::LOADED_CLIPS>();
    offence_ = StartLivePossession(7);
    d_ = static_cast<float>(Actor_GetAttackDirection(offence_));
  }
  void TearDown() override {
    GAME_START_TEST::TearDown();
    clips_.reset();
  }
  // Frames until the entry's row leaves the actor's top (or the time is
  // up); the seconds it took.
  static float RunWhileTop(GAME_ACTOR* a, const BEHAVIOR_DESC* row, float seconds,
                           const std::function<void()>& each = {}) {
    float t = 0.0f;
    while (t < seconds && Behavior_IsTopRow(a, row)) {
      Player_StepGameFrame(kFrame);
      t += kFrame;
      if (each) each();
    }
    return t;
  }
  static float Distance(const GAME_ACTOR* a, const float p[4]) { return Player_GetDistanceToPoint(a, p); }
  // Everyone but the actor far down the other half; a holder among them
  // stands there with the ball (he would walk up and shoot, and the loose
  // ball would send everybody after it).
  void ClearAround(GAME_ACTOR* keep) {
    static const BEHAVIOR_DESC stand = {Behavior_StayUpdate, nullptr, 0, &stand};
    int32_t i = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i) {
      if (p == keep) continue;
      Place(p, -600.0f + 120.0f * static_cast<float>(i % 10), -d_ * 1100.0f);
      if (Ball_GetCurrentBall()->holder != p) continue;
      Behavior_ClearStack(p);
      Behavior_Push(p, &stand);
      p->controller->stick_magnitude = 0.0f;
    }
  }
  std::unique_ptr<default_clips_fixture::LOADED_CLIPS> clips_;
  TEAM_GAME_RECORD* offence_ = nullptr;
  float d_ = 1.0f;
};

// Each steering row walks its player to the point its launcher wrote: the
// move-to pops there (or holds it with its wait word), the near steer
// arrives within 60.96, the given spot is held inside the court, the slow
// dead-ball steer never runs, and the inbound cut waits its 1.5 s first.
TEST_F(CORE_ROWS_FRAME, SteeringRowsReachTheirPointsAndPopOrHold) {
  struct CASE {
    const char* name;
    const BEHAVIOR_DESC* row;
    std::function<void(GAME_ACTOR*, const float*)> push;
    float arrival;  // farthest end from the (court-held) point
    bool holds;
  };
  const CASE cases[] = {
      {"move to", &Behavior_MoveTo, [](GAME_ACTOR* a, const float* p) { Behavior_PushMoveTo(a, p, 0, 0, 0); }, 100.0f,
       false},
      {"move to and wait", &Behavior_MoveTo, [](GAME_ACTOR* a, const float* p) { Behavior_PushMoveTo(a, p, 0, 1, 0); },
       100.0f, true},
      {"steer within 60.96", &Behavior_SteerWithin6096,
       [](GAME_ACTOR* a, const float* p) { Behavior_PushSteerWithin6096(a, p); }, 60.96f + 53.34f, false},
      {"given spot", &Behavior_SteerToGivenSpot,
       [](GAME_ACTOR* a, const float* p) { Behavior_PushSteerToGivenSpot(a, p, 0); }, 100.0f, false},
      {"dead-ball steer", &Behavior_DeadBallSteer,
       [](GAME_ACTOR* a, const float* p) { Behavior_PushDeadBallSteer(a, p); }, 100.0f, false},
      {"inbound cut", &Behavior_DelayedSteer,
       [](GAME_ACTOR* a, const float* p) { Behavior_PushDelayedSteer(a, p, 0); }, 100.0f, false},
      // The stroll walks with the clip set loaded (without one nothing
      // carries a walker).
      {"stroll", &Behavior_StrollToPoint, [](GAME_ACTOR* a, const float* p) { Behavior_PushWalkToPoint(a, p); },
       100.0f, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GAME_ACTOR* a = Slot(offence_, 3);
    ClearAround(a);
    Place(a, 0.0f, d_ * 300.0f);
    const bool outside = c.row == &Behavior_SteerToGivenSpot;
    const float point[4] = {outside ? 900.0f : 400.0f, 0.0f, d_ * 700.0f, 1.0f};
    const float held[4] = {outside ? 762.0f : 400.0f, 0.0f, d_ * 700.0f, 1.0f};
    Behavior_ClearStack(a);
    c.push(a, point);
    ASSERT_TRUE(Behavior_IsTopRow(a, c.row));
    float fastest = 0.0f;
    const float t = RunWhileTop(a, c.row, 1.4f, [&] { fastest = std::fmax(fastest, a->controller->stick_magnitude); });
    if (c.row == &Behavior_DelayedSteer) {
      EXPECT_NEAR(Distance(a, point), std::hypot(400.0f, 400.0f), 1.0f) << "still waiting";
      EXPECT_EQ(fastest, 0.0f);
    }
    if (t >= 1.4f) RunWhileTop(a, c.row, 8.0f, [&] { fastest = std::fmax(fastest, a->controller->stick_magnitude); });
    EXPECT_LT(Distance(a, held), c.arrival);
    EXPECT_LE(std::fabs(a->physics->position[0]), 762.0f + 10.0f);
    EXPECT_EQ(Behavior_IsTopRow(a, c.row), c.holds ? 1 : 0);
    if (c.row == &Behavior_DeadBallSteer) EXPECT_LE(fastest, 0.41f) << "steers slowly";
    else EXPECT_GE(fastest, 0.6f);
  }
}

// The spread of a crowded floor carries its player out toward his side's
// sideline and up to the play point's depth; it ends once he is more than
// 609.6 into the frontcourt, or at once for the ball holder.
TEST_F(CORE_ROWS_FRAME, TheSpreadWideRunsToItsSidelineIntoTheFrontcourt) {
  GAME_ACTOR* a = Slot(offence_, 3);
  ClearAround(a);
  Place(a, 0.0f, -d_ * 100.0f);
  Behavior_ClearStack(a);
  const float point[4] = {200.0f, 0.0f, d_ * 900.0f, 1.0f};
  ASSERT_NE(Behavior_PushSpreadWide(a, point, 1), nullptr);
  ASSERT_TRUE(Behavior_IsTopRow(a, &Behavior_SpreadWide));
  Player_StepGameFrame(kFrame);
  ASSERT_TRUE(Behavior_IsTopRow(a, &Behavior_SpreadWide)) << "a stand-in row would hold him at mid-court";
  const float t = RunWhileTop(a, &Behavior_SpreadWide, 8.0f);
  EXPECT_LT(t, 8.0f);
  EXPECT_GT(a->physics->position[2] * d_, 609.6f);
  EXPECT_GT(a->physics->position[0], 150.0f) << "toward the right sideline";
  EXPECT_LE(a->physics->position[0], 762.0f + 10.0f);

  GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
  ASSERT_NE(holder, nullptr);
  Behavior_ClearStack(holder);
  ASSERT_NE(Behavior_PushSpreadWide(holder, point, -1), nullptr);
  Player_StepGameFrame(kFrame);
  EXPECT_FALSE(Behavior_IsTopRow(holder, &Behavior_SpreadWide)) << "the ball holder does not spread";
}

// The route runners follow their curve (kind 1, the wing cut toward the
// corner) to its end: the cut near the basket finishes within 304.8 of
// its end spot, the slot's route on the ball's side deep in the
// frontcourt.
TEST_F(CORE_ROWS_FRAME, RouteRunnersRunTheirCurveToItsEnd) {
  for (const bool near_basket : {true, false}) {
    SCOPED_TRACE(near_basket ? "near basket" : "by slot spot");
    TearDown();
    SetUp();
    GAME_ACTOR* a = Slot(offence_, 3);
    ClearAround(a);
    Place(a, -300.0f, d_ * 200.0f);
    Behavior_ClearStack(a);
    const BEHAVIOR_DESC* row = near_basket ? &Behavior_SteerNearBasket : &Behavior_SteerBySlotSpot;
    ASSERT_NE(near_basket ? Behavior_PushSteerNearBasket(a, 1) : Behavior_PushSteerBySlotSpot(a, 1), nullptr);
    EXPECT_LT(RunWhileTop(a, row, 12.0f), 12.0f);
    EXPECT_EQ(Behavior_FindEntry(a, row), nullptr);
    if (near_basket) {
      float end[4];
      const float frame[4] = {BEHAVIOR_ROUTE_END_SPOTS[1][0], 0.0f, BEHAVIOR_ROUTE_END_SPOTS[1][1], 1.0f};
      Behavior_RouteFramePointToCourt(frame, 1, static_cast<int32_t>(d_), end);
      EXPECT_LT(Distance(a, end), 304.8f + 100.0f);
    } else {
      EXPECT_GT(a->physics->position[2] * d_, 1000.0f);
    }
  }
}

// A ball at rest on the floor: the loose-ball chaser runs onto it and
// gathers it, which ends his row; the inbound follow stands still while the
// free ball lies beyond 182.88.
TEST_F(CORE_ROWS_FRAME, ALooseBallIsChasedAndRecovered) {
  GAME_ACTOR* a = Slot(offence_, 3);
  ClearAround(a);
  Place(a, 0.0f, d_ * 200.0f);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float rest[4] = {350.0f, 12.0f, d_ * 600.0f, 1.0f};
  Ball_PlaceLooseAt(rest);
  Ball_SetActionVelocity(ball, kStill);
  ball->flags |= 1u << 22;  // the rules' chase mark of a loose ball
  Behavior_ClearStack(a);
  ASSERT_EQ(Behavior_PushLooseBallChase(a, 0), 1);
  // The set's floor gather takes the ball as he reaches it (live play's
  // loose-ball pass sends him too); holding it ends his row.
  for (int32_t f = 0; f < 6 * 60 && !ball->holder; ++f) Player_StepGameFrame(kFrame);
  EXPECT_EQ(ball->holder, a) << "gathered";
  Player_StepGameFrame(kFrame);
  EXPECT_EQ(Behavior_FindEntry(a, &Behavior_LooseBallChase), nullptr);

  const float out_of_reach[4] = {a->physics->position[0] + 400.0f, 12.0f, a->physics->position[2], 1.0f};
  Ball_PlaceLooseAt(out_of_reach);
  Ball_SetActionVelocity(ball, kStill);
  Behavior_ClearStack(a);
  ASSERT_NE(Behavior_PushInboundChase(a), nullptr);
  Player_StepGameFrame(kFrame);
  ASSERT_TRUE(Behavior_IsTopRow(a, &Behavior_InboundChase));
  EXPECT_EQ(a->behavior_stack->saved_control->stick_magnitude, 0.0f) << "out of reach";
  const float in_reach[4] = {a->physics->position[0] + 150.0f, 12.0f, a->physics->position[2], 1.0f};
  Ball_PlaceLooseAt(in_reach);
  Ball_SetActionVelocity(ball, kStill);
  Player_StepGameFrame(kFrame);
  EXPECT_GT(a->behavior_stack->saved_control->stick_magnitude, 0.5f) << "in reach";
}

// The dead-ball scene's walkers: a defender marking his man and one
// walking to the ball handler stop beside them (the walk's stop carries
// them a little further in) and stand there.
TEST_F(CORE_ROWS_FRAME, DeadBallPlayersWalkToTheirSpots) {
  GameType_SetState(14);
  GAME_ACTOR* handler = Slot(offence_, 1);
  GAME_ACTOR* walker = Slot(Away(), 2);
  GAME_ACTOR* marker = Slot(Away(), 3);
  GAME_ACTOR* man = Actor_GetOpponent(marker);
  ASSERT_NE(man, nullptr);
  Place(handler, 0.0f, d_ * 300.0f);
  Place(walker, -500.0f, d_ * 900.0f);
  Place(man, 400.0f, d_ * 800.0f);
  Place(marker, 400.0f, d_ * 100.0f);
  for (GAME_ACTOR* a : {handler, walker, marker, man}) Behavior_ClearStack(a);
  Behavior_Push(handler, &Behavior_DeadBallIdle);
  Behavior_Push(man, &Behavior_DeadBallIdle);
  Behavior_PushDeadBallWalkToHandler(walker);
  Behavior_PushDeadBallMark(marker, 0);
  for (int32_t f = 0; f < 6 * 60; ++f) Player_StepGameFrame(kFrame);
  struct PAIR {
    GAME_ACTOR* who;
    GAME_ACTOR* to;
  };
  for (const PAIR& p : {PAIR{walker, handler}, PAIR{marker, man}}) {
    const float d = Distance(p.who, p.to->physics->position);
    const float side = Actor_GetCollisionRadius(p.who) + Actor_GetCollisionRadius(p.to);
    EXPECT_LT(d, side + 45.72f + 60.0f);
    EXPECT_EQ(p.who->behavior_stack->saved_control->stick_magnitude, 0.0f);
  }
  EXPECT_TRUE(Behavior_IsTopRow(walker, &Behavior_DeadBallWalkToHandler));
  EXPECT_TRUE(Behavior_IsTopRow(marker, &Behavior_DeadBallMark));
}

// Off a missed shot the spread takes each player into its ring round the
// basket the ball comes off: one under the rim moves out, one far away in.
TEST_F(CORE_ROWS_FRAME, TheReboundSpreadFillsItsRing) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  // The shot's falling phase: a loose ball (state 7) would send everyone
  // after it.
  Ball_ReleaseFromHolder(ball, 4);
  ball->position[0] = 0.0f, ball->position[1] = 320.0f, ball->position[2] = d_ * 1250.0f;
  GAME_ACTOR* near = Slot(offence_, 4);
  GAME_ACTOR* far = Slot(offence_, 5);
  ClearAround(near);
  Place(near, 50.0f, d_ * 1200.0f);
  Place(far, -100.0f, d_ * 200.0f);
  const float basket[4] = {0.0f, 0.0f, d_ * 1274.445f, 1.0f};
  for (GAME_ACTOR* a : {near, far}) {
    Behavior_ClearStack(a);
    ASSERT_NE(Behavior_PushBallPredictOrRebound(a), nullptr);
  }
  for (int32_t f = 0; f < 5 * 60; ++f) {
    ball->position[1] = 320.0f;  // the ball hangs at the rim for the test
    for (float& v : ball->velocity) v = 0.0f;
    Player_StepGameFrame(kFrame);
  }
  for (GAME_ACTOR* a : {near, far}) {
    ASSERT_TRUE(Behavior_IsTopRow(a, &Behavior_ReboundSpread));
    const BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
    const float outer = Behavior_GetWordFloat(e->params, 0), inner = Behavior_GetWordFloat(e->params, 1);
    EXPECT_GT(Distance(a, basket), inner - 60.0f);
    EXPECT_LT(Distance(a, basket), outer + 60.0f);
  }
}

// A referee keeps his whistle signal while the ball is dead after a made
// basket and gives it up once play is live again.
TEST_F(CORE_ROWS_FRAME, TheWhistleLastsWhileTheBallIsDead) {
  GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(r, nullptr);
  Rules_GetState()->made_basket = 1;
  Behavior_ClearStack(r);
  ASSERT_NE(Behavior_PushWhistleReaction(r, 3), nullptr);
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
  EXPECT_TRUE(Behavior_IsTopRow(r, &Behavior_WhistleReaction));
  Rules_GetState()->made_basket = 0;
  Rules_GetState()->dead_ball = 0;
  Rules_GetState()->dead_ball_state = 0;
  Player_StepGameFrame(kFrame);
  EXPECT_FALSE(Behavior_IsTopRow(r, &Behavior_WhistleReaction));
}

}  // namespace core_rows_frame_test
