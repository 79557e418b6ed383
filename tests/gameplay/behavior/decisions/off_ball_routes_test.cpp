#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/offence/route_module.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/decisions/off_ball_routes.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/support/match_fixture.h"

namespace off_ball_routes_test {

using match_fixture::MATCH_TEST;

constexpr float kBasketZ = 1274.445f;

float Planar(const float a[4], const float b[4]) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

// The home team attacks +z, so frame and court points are alike for it.
class ROUTES_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, -700.0f, -1300.0f);
    a_ = Slot(Home(), 2);
    // A team-mate nearest the basket keeps the halving rule off the runner.
    Place(Slot(Home(), 5), 0.0f, kBasketZ - 50.0f);
  }
  void TearDown() override {
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    Actor_ResetRouteModule();
    MATCH_TEST::TearDown();
  }
  static void Point(float out[4], float x, float z) {
    out[0] = x, out[1] = 0.0f, out[2] = z, out[3] = 1.0f;
  }
  GAME_ACTOR* a_ = nullptr;
};

// Within 45 degrees of straight ahead: one short curve to the first point,
// its control point halfway in z; farther off, the row's second leg.
TEST_F(ROUTES_TEST, StartersTakeTheShortCurveWithinFortyFiveDegrees) {
  BEHAVIOR_ROUTE_RECORD r{};
  const BEHAVIOR_ROUTE_ROW& row = BEHAVIOR_ROUTE_TABLE[2];  // (60, 414) first
  float start[4];
  Point(start, 0.0f, 0.0f);
  Behavior_StartRouteTowardRow(&row, &r, a_, start);
  EXPECT_EQ(r.stage, 0);
  EXPECT_FLOAT_EQ(r.p1[0], 60.0f);
  EXPECT_FLOAT_EQ(r.p1[2], 207.0f);
  EXPECT_FLOAT_EQ(r.p2[2], 414.0f);
  EXPECT_FLOAT_EQ(r.p3[2], 0.0f);
  Point(start, 600.0f, 300.0f);  // (60, 414) lies far to the left
  Behavior_StartRouteTowardRow(&row, &r, a_, start);
  EXPECT_EQ(r.stage, 1);
  EXPECT_FLOAT_EQ(r.p1[2], 833.0f);
  EXPECT_FLOAT_EQ(r.p2[2], 1249.0f);
  EXPECT_FLOAT_EQ(r.p0[0], 600.0f);
  // The team's player nearest the basket halves the x of the points.
  Place(Slot(Home(), 5), -700.0f, -1300.0f);
  Place(a_, 0.0f, 1000.0f);
  Behavior_StartRouteTowardRow(&row, &r, a_, start);
  EXPECT_FLOAT_EQ(r.p0[0], 300.0f);
  EXPECT_FLOAT_EQ(r.p2[0], 30.0f);
  Actor_GetRouteModule()->halving_switch = 1;
  Behavior_StartRouteTowardRow(&row, &r, a_, start);
  EXPECT_FLOAT_EQ(r.p0[0], 600.0f) << "the switch turns the rule off";
}

// The follower keeps the target at least 609.6 ahead with the ball and
// 182.88 without; a runner within 60.96 of a finished route's end has his
// target snapped onto himself.
TEST_F(ROUTES_TEST, TheFollowerKeepsItsLookAheadAndSnapsAtTheEnd) {
  for (const bool ball : {false, true}) {
    Place(a_, 0.0f, -600.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), ball ? a_ : nullptr);
    BEHAVIOR_ROUTE_RECORD r{};
    Behavior_InitRouteRecord(2, a_, &r);
    float start[4];
    Point(start, 0.0f, -600.0f);
    r.stage = 1;
    std::copy(start, start + 4, r.p0);
    std::copy(start, start + 4, r.p3);
    Point(r.p1, 0.0f, 400.0f);
    Point(r.p2, 0.0f, 1400.0f);
    r.done = 1;  // straight
    EXPECT_EQ(Behavior_AdvanceRouteTarget(&r, start, a_), 0);
    const float ahead = ball ? 609.6f : 182.88f;
    EXPECT_GT(Planar(r.p3, start), ahead) << ball;
    EXPECT_LT(Planar(r.p3, start), ahead + 2000.0f / 16.0f + 1.0f) << "one sixteenth past it";
  }
  BEHAVIOR_ROUTE_RECORD done{};
  done.step = 16;
  Point(done.p3, 0.0f, 500.0f);
  float x[4];
  Point(x, 0.0f, 450.0f);
  EXPECT_EQ(Behavior_AdvanceRouteTarget(&done, x, a_), 1);
  EXPECT_FLOAT_EQ(done.p3[2], 450.0f);
  Point(done.p3, 0.0f, 600.0f);
  EXPECT_EQ(Behavior_AdvanceRouteTarget(&done, x, a_), 1);
  EXPECT_FLOAT_EQ(done.p3[2], 600.0f) << "150 away: kept";
}

TEST_F(ROUTES_TEST, RunToTheBasketBySlotRatingOrDistance) {
  for (int32_t slot = 1; slot <= 5; ++slot) {
    GAME_ACTOR* p = Slot(Home(), slot);
    Place(p, 0.0f, -1300.0f);
    if (slot <= 3) EXPECT_EQ(Behavior_MayRunToBasket(p), 1) << slot;
  }
  GAME_ACTOR* four = Slot(Home(), 4);
  Place(four, 0.0f, kBasketZ - 1000.0f);
  EXPECT_EQ(Behavior_MayRunToBasket(four), 1) << "within 1066.8";
}

// A defender may chase a ball 1219.2 away during the first 9 s of the game
// state; the chase bit is needed; an attacker yields to a nearer opponent.
TEST_F(ROUTES_TEST, LooseBallChases) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* d = Slot(Away(), 1);
  float p[4];
  Point(p, 0.0f, 0.0f);
  EXPECT_EQ(Behavior_MayChaseLooseBall(ball, d, p, 1219.2f), 0) << "no chase bit";
  ball->flags |= 1u << 22;
  GameType_SetState(10);
  GameTimer_StepRoot(8.9f);
  game_type_fixture::AddStateTime(8.9f);
  EXPECT_EQ(Behavior_MayChaseLooseBall(ball, d, p, 1219.2f), 1);
  GameTimer_StepRoot(0.2f);
  game_type_fixture::AddStateTime(0.2f);
  EXPECT_EQ(Behavior_MayChaseLooseBall(ball, d, p, 1219.2f), 0);
  Place(a_, 0.0f, -500.0f);
  Place(d, 0.0f, 200.0f);
  EXPECT_EQ(Behavior_MayChaseLooseBall(ball, a_, p, 300.0f), 0) << "an opponent nearer than 300";
  EXPECT_EQ(Behavior_MayChaseLooseBall(ball, a_, p, 150.0f), 1);
  ball->shooter = a_;
  EXPECT_EQ(Behavior_MayChaseLooseBall(ball, a_, p, 300.0f), 1) << "the recorded shooter";
  EXPECT_EQ(Behavior_GetTop(a_)->row, &Behavior_StayNearAssignment);
  ball->shooter = nullptr;
  ball->flags &= ~(1u << 22);
}

// In a match: the launcher starts a kind-3 cut; frame by frame the runner
// follows his target, which moves along the curve, through the stages to
// the follow-up row (not mirrored for kind 3) and its end.
TEST_F(ROUTES_TEST, ALaunchedCutRunsItsCurvesAndTheFollowUpRow) {
  GameType_SetState(GAME_STATE_LIVE);
  Place(a_, 500.0f, 100.0f);
  BEHAVIOR_ENTRY* e = Behavior_PushWaitForBallHandler(a_, 3);
  ASSERT_NE(e, nullptr);
  BEHAVIOR_ROUTE_RECORD* r = Behavior_GetParams<BEHAVIOR_ROUTE_RECORD>(e);
  EXPECT_EQ(r->kind, 3);
  EXPECT_EQ(r->stage, 0) << "(639, 609.6) lies within 45 degrees";
  int32_t stages_seen = 1 << r->stage;
  bool follow_up = false;
  for (int32_t frame = 0; frame < 600 && !(follow_up && r->stage == 2); ++frame) {
    GameTimer_StepRoot(1.0f / 60.0f);
    // The runner moves 8 cm a frame toward his target.
    float* pos = a_->physics->position;
    const float dx = r->p3[0] - pos[0], dz = r->p3[2] - pos[2];
    const float len = std::hypot(dx, dz);
    if (len > 0.0f) Place(a_, pos[0] + dx / len * std::min(len, 8.0f), pos[2] + dz / len * std::min(len, 8.0f));
    Behavior_StepCutRoute(r, a_, 3);
    if (r->stage != 2 && r->step > 0 && r->step < 16) {
      // The target lies on the quadratic at the step's sixteenth.
      const float t = r->step / 16.0f;
      const float x = (1 - t) * (1 - t) * r->p0[0] + 2 * t * (1 - t) * r->p1[0] + t * t * r->p2[0];
      EXPECT_NEAR(r->p3[0], x, 1e-3f) << frame;
    }
    if (r->done == 1 && !follow_up) {
      follow_up = true;
      EXPECT_EQ(r->stage, 1);
      EXPECT_FLOAT_EQ(r->p1[0], BEHAVIOR_ROUTE_FOLLOW_UP.points[1][0]);
      EXPECT_FLOAT_EQ(r->p2[0], BEHAVIOR_ROUTE_FOLLOW_UP.points[2][0]);
    }
    stages_seen |= 1 << r->stage;
    Behavior_SetRouteRunControl(a_, r, 3, r->p3);
  }
  EXPECT_EQ(stages_seen, 7) << "stages 0, 1 and 2";
  EXPECT_TRUE(follow_up);
  EXPECT_EQ(r->stage, 2);
  EXPECT_FLOAT_EQ(r->p2[0], -709.0f);
  EXPECT_EQ(a_->controller->buttons & 1u, 0u) << "no sprint once finished";
}

}  // namespace off_ball_routes_test

namespace off_ball_routes_test {

// In team mode 6 the screen ends 5 s after its start for a screener not
// posting (8 s for one who is); a holder heading past the screen's side
// ends it at once.
TEST_F(ROUTES_TEST, ScreensEndByTimeOrByTheHolder) {
  int32_t block[8] = {};
  const float spot_x = 200.0f, spot_z = 300.0f;
  std::memcpy(&block[0], &spot_x, 4);
  std::memcpy(&block[2], &spot_z, 4);
  const float start = GameTimer_GetRootSeconds();
  std::memcpy(&block[6], &start, 4);
  Place(a_, spot_x, spot_z);
  TeamAI_SetRecordKind(0, 6);
  GameTimer_StepRoot(4.9f);
  EXPECT_EQ(Behavior_ShouldEndScreen(a_, block), 0);
  GameTimer_StepRoot(0.2f);
  EXPECT_EQ(Behavior_ShouldEndScreen(a_, block), 1) << "past 5 s";
  TeamAI_SetRecordKind(0, 0);
  EXPECT_EQ(Behavior_ShouldEndScreen(a_, block), 0) << "no time limit outside mode 6";
  GAME_ACTOR* h = Slot(Home(), 1);
  Place(h, -100.0f, 0.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), h);
  EXPECT_EQ(Behavior_ShouldEndScreen(a_, block), 1) << "the holder beyond -91.44 on a screen at +x";
  Place(h, 0.0f, -400.0f);
  EXPECT_EQ(Behavior_ShouldEndScreen(a_, block), 0);
}

}  // namespace off_ball_routes_test

namespace off_ball_routes_test {

// The transition behaviours' small questions about the runner's opponents.
TEST_F(ROUTES_TEST, OpponentsAheadAroundAndBehind) {
  Place(a_, 0.0f, 0.0f);
  GAME_ACTOR* d1 = Slot(Away(), 1);
  GAME_ACTOR* d2 = Slot(Away(), 2);
  Place(d1, 50.0f, 300.0f);   // ahead, within 60 degrees
  Place(d2, 400.0f, 100.0f);  // off to the side
  EXPECT_EQ(Behavior_FindDefenderAhead(a_, 400.0f * 400.0f), d1);
  EXPECT_EQ(Behavior_FindDefenderAhead(a_, 250.0f * 250.0f), nullptr) << "the nearest ahead is out of range";
  EXPECT_EQ(Behavior_IsDoubleTeamed(a_), 0);
  Place(d1, 100.0f, 100.0f);
  Place(d2, -100.0f, 100.0f);
  EXPECT_EQ(Behavior_IsDoubleTeamed(a_), 1) << "two within 182.88";
  // The defender of: the opponent whose matchup entry names the runner,
  // else the nearest opponent but the other's own man.
  Place(d1, 50.0f, 100.0f);
  EXPECT_EQ(Behavior_GetDefenderOf(a_, nullptr), d1) << "the nearest opponent";
  CourtEval_GetTeamControl(Away())->assigned_opponents[2] = a_;
  EXPECT_EQ(Behavior_GetDefenderOf(a_, nullptr), d2);
  CourtEval_GetTeamControl(Away())->assigned_opponents[2] = nullptr;
}

// A rebound dropping within reach of the runner's assignment: state 4,
// between 243.84 and 365.76 high and falling.
TEST_F(ROUTES_TEST, ABallDroppingNearTheAssignment) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* m = Slot(Away(), 2);
  a_->assignment = m;
  Place(a_, 0.0f, 0.0f);
  Place(m, 0.0f, 100.0f);
  ball->state = 4;
  ball->position[1] = 300.0f;
  ball->velocity[1] = -10.0f;
  EXPECT_EQ(Behavior_IsBallDroppingNearAssignment(a_), 1);
  ball->velocity[1] = 0.0f;
  EXPECT_EQ(Behavior_IsBallDroppingNearAssignment(a_), 0) << "not falling";
  ball->velocity[1] = -10.0f;
  ball->position[1] = 243.84f;
  EXPECT_EQ(Behavior_IsBallDroppingNearAssignment(a_), 0) << "the bounds are strict";
  ball->state = 0;
  ball->position[1] = 0.0f;
  ball->velocity[1] = 0.0f;
  a_->assignment = nullptr;
}

}  // namespace off_ball_routes_test

namespace off_ball_routes_test {

// The runner's sprint button and stick by stage, kind, the handler, the
// mode word, the near-basket mark and the walk flag.
TEST_F(ROUTES_TEST, RunControlByStageKindAndMarks) {
  ACTOR_CONTROLLER* c = a_->controller;
  const float target[4] = {0.0f, 0.0f, 600.0f, 1.0f};
  struct CASE {
    const char* name;
    int32_t stage, kind, mode_word, walk;
    float z;           // the runner's z (x 0)
    bool handler;      // the runner holds the ball
    int32_t sprint;    // bit 0 afterwards
    float magnitude;   // afterwards (the stick starts at 1.0)
  };
  const CASE cases[] = {
      {"finished near the target", 2, 2, 0, 0, 550.0f, false, 0, 0.625f},
      {"finished far off", 2, 2, 0, 0, 0.0f, false, 0, 1.0f},
      {"the handler", 1, 2, 0, 0, 0.0f, true, 1, 0.95f},
      {"kind 0 never sprints", 1, 0, 0, 0, 0.0f, false, 0, 1.0f},
      {"kind 4 without mode 2", 1, 4, 0, 0, 0.0f, false, 0, 1.0f},
      {"kind 4 with mode 2", 1, 4, 2, 0, 0.0f, false, 1, 1.0f},
      {"kind 2 without a handler", 1, 2, 0, 0, 0.0f, false, 1, 1.0f},
      {"near the basket", 1, 2, 0, 0, kBasketZ - 200.0f, false, 0, 1.0f},
      {"the walk flag", 1, 2, 0, 1, 0.0f, false, 0, 0.625f},
  };
  for (const CASE& k : cases) {
    BEHAVIOR_ROUTE_RECORD r{};
    r.stage = k.stage;
    r.walk = k.walk;
    Actor_GetRouteModule()->mode_word = k.mode_word;
    Place(a_, 0.0f, k.z);
    a_->physics->facing = 0;
    Ball_SetHolder(Ball_GetCurrentBall(), k.handler ? a_ : nullptr);
    c->buttons = 0;
    c->stick_angle = 0;
    c->stick_magnitude = 1.0f;
    Behavior_SetRouteRunControl(a_, &r, k.kind, target);
    EXPECT_EQ(static_cast<int32_t>(c->buttons & 1u), k.sprint) << k.name;
    EXPECT_FLOAT_EQ(c->stick_magnitude, k.magnitude) << k.name;
    EXPECT_EQ(r.near_basket, k.z > 1000.0f ? 1 : 0) << k.name;
  }
  Actor_GetRouteModule()->mode_word = 0;
}

}  // namespace off_ball_routes_test
