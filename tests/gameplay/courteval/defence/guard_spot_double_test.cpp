#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_double.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/gameplay/courteval/defence/defence_spot_fixture.h"
#include "tests/support/match_fixture.h"

namespace guard_spot_double_test {

using defence_spot_fixture::kBasket;

float FromBasket(const float* p) { return std::hypot(p[0], p[2] - kBasket); }

// Away plays the double team; slot reaction timers of 10 s keep no spot
// out of the lane.
class GUARD_SPOT_DOUBLE_TEST : public defence_spot_fixture::DEFENCE_SPOT_TEST {
 protected:
  void SetUp() override {
    DEFENCE_SPOT_TEST::SetUp();
    d = Slot(Away(), 2);
    h = Slot(Home(), 1);
    CourtEval_ClearDoubleTeamRecord();
    Actor_ClearHelpDefence();
  }
  void TearDown() override {
    CourtEval_SetSpotServices(nullptr);
    CourtEval_ClearDoubleTeamRecord();
    Actor_ClearHelpDefence();
    DEFENCE_SPOT_TEST::TearDown();
  }
  void Handler(float x, float z) {
    Place(h, x, z);
    Ball_SetHolder(Ball_GetCurrentBall(), h);
    Ball_GetCurrentBall()->position[0] = x;
  }
  void Face(GAME_ACTOR* a, int32_t heading) {
    a->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
    a->anim_state->own_facing = heading;
  }
  GAME_ACTOR* d = nullptr;
  GAME_ACTOR* h = nullptr;
};

// The first double-team defender: between the handler and his own man at M
// from the basket (M at its low end, 121.92 facing the basket or 91.44
// away, while either man is within 20 ft), or on the handler's line (M0,
// the man spot, when that is nearer the basket); never farther out than he
// stands.
TEST_F(GUARD_SPOT_DOUBLE_TEST, TheFirstDefenderHoldsTheBasketSide) {
  struct CASE {
    const char* what;
    float hx, hz, ox, oz, dx, dz;
    int32_t facing, side;
    bool own_man_is_handler;
    float sx, sz;
  };
  const CASE cases[] = {
      {"5 m, facing the basket", 0, kBasket - 500, 0, kBasket - 800, 0, kBasket - 300, 0, 0, false, 0, kBasket - 121.92f},
      {"5 m, facing away", 0, kBasket - 500, 0, kBasket - 800, 0, kBasket - 300, 32768, 0, false, 0, kBasket - 91.44f},
      {"no farther out than he is", 0, kBasket - 500, 0, kBasket - 800, 0, kBasket - 100, 0, 0, false, 0,
       kBasket - 100.0f},
      {"both 10 m: 0.6 of the way to the handler", 600, kBasket - 800, -600, kBasket - 800, 0, kBasket - 600, 0, 0,
       false, 43.891f, kBasket - 292.608f},
      {"his man holds the ball 9 m out", 0, kBasket - 900, 0, 0, 0, kBasket - 1000, 0, 0, true, 0,
       kBasket - 354.24f},
      {"his man holds the ball 5.5 m out", 0, kBasket - 550, 0, 0, 0, kBasket - 1000, 0, 0, true, 0,
       kBasket - 243.84f},
  };
  GAME_ACTOR* o = Slot(Home(), 2);
  for (const CASE& c : cases) {
    Handler(c.hx, c.hz);
    Place(o, c.ox, c.oz);
    Place(d, c.dx, c.dz);
    Face(d, c.facing);
    CourtEval_GetDoubleTeamRecord()->first_defender = d;
    CourtEval_GetDoubleTeamRecord()->side_position = c.side;
    COURTEVAL_GUARD_SPOT s{};
    ASSERT_EQ(CourtEval_GetDoubleTeamSchemeSpot(&s, d, c.own_man_is_handler ? h : o), 1) << c.what;
    EXPECT_NEAR(s.point[0], c.sx, 0.05f) << c.what;
    EXPECT_NEAR(s.point[2], c.sz, 0.05f) << c.what;
  }
  // The man spot when it lies nearer the basket than the basket spot
  // (here a man spot given by an entry, 150 out), with its flags.
  COURTEVAL_SPOT_SERVICES entries{};
  entries.CourtEval_ComputeHelpDenySpot = [](COURTEVAL_GUARD_SPOT* spot, const COURTEVAL_GUARD_CONTEXT*) {
    *spot = COURTEVAL_GUARD_SPOT{{0.0f, 0.0f, kBasket - 150.0f, 1.0f}, 0x40u, 0};
    return 1;
  };
  CourtEval_SetSpotServices(&entries);
  Handler(0, kBasket - 550);
  Place(d, 0, kBasket - 1000);
  COURTEVAL_GUARD_SPOT s{};
  CourtEval_GetDoubleTeamRecord()->side_position = 1;
  ASSERT_EQ(CourtEval_GetDoubleTeamSchemeSpot(&s, d, h), 1);
  EXPECT_NEAR(s.point[2], kBasket - 150.0f, 0.05f);
  EXPECT_TRUE(s.flags & 0x40u);
  CourtEval_SetSpotServices(nullptr);
  ASSERT_EQ(CourtEval_GetDoubleTeamSchemeSpot(&s, d, h), 1);
  EXPECT_NEAR(s.point[2], kBasket - 365.76f, 0.05f) << "side 1: 365.76 out";
}

// Everybody else: the man spot, sagged toward the basket on the far weak
// side, squeezed behind and toward the trapped handler; reacting defenders
// mark 0x800 while the set-up's reaction time lies ahead.
TEST_F(GUARD_SPOT_DOUBLE_TEST, TheOthersSagOnTheWeakSideAndSqueezeTowardTheTrappedHandler) {
  GAME_ACTOR* o = Slot(Home(), 3);
  Handler(300, kBasket - 700);
  Place(d, -300, kBasket - 600);
  // Far on the weak side: 457.2 from the basket toward him.
  Place(o, -500, kBasket - 1100);
  COURTEVAL_GUARD_SPOT s{};
  ASSERT_EQ(CourtEval_GetDoubleTeamOffBallSpot(&s, d, o, 0, 0), 1);
  EXPECT_NEAR(s.point[0], -500.0f * 457.2f / std::hypot(500.0f, 1100.0f), 0.05f);
  EXPECT_NEAR(FromBasket(s.point), 457.2f, 0.05f);
  // Nearer than 1005.84: the man spot.
  Place(o, -500, kBasket - 700);
  COURTEVAL_GUARD_SPOT man{};
  ASSERT_EQ(CourtEval_GetManToManSpot(&man, d, o), 1);
  ASSERT_EQ(CourtEval_GetDoubleTeamOffBallSpot(&s, d, o, 0, 0), 1);
  EXPECT_FLOAT_EQ(s.point[0], man.point[0]);
  EXPECT_FLOAT_EQ(s.point[2], man.point[2]);

  // The squeeze: 91.44 nearer the basket than the trapped handler, x
  // narrowed by the squeeze curve at his basket distance (0.5375 kept at
  // 316.2).
  Handler(100, kBasket - 300);
  Place(o, -400, kBasket - 500);
  CourtEval_GetDoubleTeamRecord()->trapped = h;
  COURTEVAL_GUARD_SPOT loose{}, squeezed{};
  ASSERT_EQ(CourtEval_GetDoubleTeamOffBallSpot(&loose, d, o, 0, 0), 1);
  ASSERT_EQ(CourtEval_GetDoubleTeamOffBallSpot(&squeezed, d, o, 1, 1), 1);
  const float zh = kBasket - 300;
  EXPECT_NEAR(squeezed.point[2], zh - loose.point[2] > -91.44f ? zh + 91.44f : loose.point[2], 0.05f);
  ASSERT_GT(std::fabs(loose.point[0]), 100.0f) << "wider than the handler";
  EXPECT_NEAR(squeezed.point[0], loose.point[0] * 0.53749f, 0.05f);

  // The scheme spot of a defender who is not first: tight, 0x800 while he
  // still reacts to the set-up; the never-sent do not squeeze.
  Place(Slot(Away(), 1), 0, kBasket - 200);
  Actor_EnterDoubleTeam(Away(), 0);
  COURTEVAL_DOUBLE_TEAM_RECORD* r = CourtEval_GetDoubleTeamRecord();
  ASSERT_NE(r->first_defender, d);
  EXPECT_EQ(r->trapped, h);
  ASSERT_EQ(CourtEval_IsDoubleTeamReacting(d), 1);
  ASSERT_EQ(CourtEval_GetDoubleTeamSchemeSpot(&s, d, o), 1);
  EXPECT_EQ(s.flags & 0x804u, 0x804u);
  EXPECT_NEAR(s.point[2], squeezed.point[2], 0.05f);
  r->never_sent[1] = d;
  ASSERT_EQ(CourtEval_GetDoubleTeamSchemeSpot(&s, d, o), 1);
  EXPECT_NEAR(s.point[2], loose.point[2], 0.05f);
  GameTimer_SetRootSeconds(20.0f);
  ASSERT_EQ(CourtEval_GetDoubleTeamSchemeSpot(&s, d, o), 1);
  EXPECT_EQ(s.flags & 0x800u, 0u) << "done reacting";
  EXPECT_EQ(CourtEval_GetDoubleTeamSchemeSpot(&s, nullptr, o), 0);
}

// A default match in the double team: while the defence waits in it every
// defender's spot stays within its clamps, tight, and the first defender's
// lies nearer the basket than the handler.
class DOUBLE_TEAM_MATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    CourtEval_ResetTeamControls();
    CourtEval_ClearDoubleTeamRecord();
    GameTimer_SetRootSeconds(0.0f);
    GAME_START_TEST::TearDown();
  }
};

TEST_F(DOUBLE_TEAM_MATCH_TEST, EveryDefenderHasHisSpotWhileTheDefenceDoubles) {
  StartLiveGame(5);
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  int32_t i[2] = {0, 0};
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const int32_t side = p->team == Home() ? 0 : 1;
    Place(p, -600.0f + 300.0f * static_cast<float>(i[side]++), side == 0 ? 900.0f : 600.0f);
  }
  GAME_ACTOR* handler = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), handler);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(CourtEval_ChangeControlState(Away(), CONTROL_STATE_DOUBLE_TEAM, 0, 0), CONTROL_STATE_DOUBLE_TEAM);
  GAME_ACTOR* first = CourtEval_GetDoubleTeamRecord()->first_defender;
  ASSERT_NE(first, nullptr);
  // A break is on: the defence waits while it is not back.
  Actor_GetTransitionCoordinator()->option = 0;
  int32_t doubled = 0;
  for (int32_t f = 0; f < 300; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    Actor_UpdateDefenceSlots(Away());
    CourtEval_UpdateControlState(Away(), CourtEval_GetControlState(Away()));
    if (CourtEval_GetControlState(Away()) != CONTROL_STATE_DOUBLE_TEAM) continue;
    ++doubled;
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
      COURTEVAL_GUARD_SPOT s{};
      GAME_ACTOR* man = CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)];
      ASSERT_EQ(CourtEval_GetDefenderSpot(&s, d, man), 1) << "frame " << f;
      ASSERT_LE(std::fabs(s.point[0]), 701.04f) << "frame " << f;
      ASSERT_LE(std::fabs(s.point[2]), 1371.6f) << "frame " << f;
      if (d != first) ASSERT_TRUE(s.flags & GUARD_SPOT_TIGHT) << "frame " << f;
      else ASSERT_LT(FromBasket(s.point), FromBasket(Actor_GetPositionOrOrigin(handler))) << "frame " << f;
    }
  }
  EXPECT_GT(doubled, 30) << "the get-back wait holds the double team while the break runs";
}

}  // namespace guard_spot_double_test
