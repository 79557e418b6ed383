#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/defence/get_back.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/actors/defence/zone_defence.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/defence/defence_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/order/game_state.h"
#include "league/records/player_data.h"
#include "tests/support/match_fixture.h"

namespace get_back_test {

using match_fixture::MATCH_TEST;

// Points are written for home attacking +z, the away team defending the
// basket at z = 1274.445; Place and the ball's points turn them onto the
// court.
using court_turn::Turn;
class GET_BACK_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    saved_rows_ = match_fixture::Rows();  // tests change heights and styles
    Start();
    Player_SetGameFlags(0, 1);
    GameType_SetRuleWord(4, 5);  // five a side: the zones are played
    Actor_ClearHelpDefence();
    Actor_ResetTransitionCoordinator();
    Actor_ClearInboundReferences();
    Actor_SetGetBackServices(nullptr);
    GameTimer_SetRootSeconds(10.0f);
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -600.0f + 250.0f * static_cast<float>(s), 300.0f);
      Place(Slot(Away(), s), -600.0f + 250.0f * static_cast<float>(s), 900.0f);
    }
  }
  void TearDown() override {
    Actor_ClearHelpDefence();
    Actor_ResetTransitionCoordinator();
    Actor_ClearInboundReferences();
    Actor_SetGetBackServices(nullptr);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
    for (int32_t side = 0; side < 2; ++side)
      std::copy(saved_rows_.rows[side].begin(), saved_rows_.rows[side].end(), match_fixture::Rows().rows[side].begin());
  }
  match_fixture::TEAM_ROWS saved_rows_;
  static void Place(GAME_ACTOR* a, float x, float z) { MATCH_TEST::Place(a, Turn() * x, Turn() * z); }
  static void PlaceBall(float x, float z) {
    Ball_GetCurrentBall()->position[0] = Turn() * x;
    Ball_GetCurrentBall()->position[2] = Turn() * z;
  }
  static TEAM_CONTROL_RECORD* Control() { return CourtEval_GetTeamControl(Away()); }
  // Enters the get-back state from state 2 with the ball held at z.
  void EnterWithBallAt(float z) {
    holder_ = Slot(Home(), 1);
    Place(holder_, 0.0f, z);
    Ball_SetHolder(Ball_GetCurrentBall(), holder_);
    Control()->current_scheme = 2;
    CourtEval_ChangeControlState(Away(), ACTOR_GET_BACK_STATE, 0, 0);
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  GAME_ACTOR* holder_ = nullptr;
};

TEST_F(GET_BACK_TEST, EnteringResetsTheRecordAndGivesEachDefenderItsReactionTime) {
  const int32_t ratings[5] = {45, 60, 75, 99, 20};
  const float delays[5] = {5.0f, 4.0f, 3.0f, 1.0f, 5.0f};
  for (int32_t s = 1; s <= 5; ++s) SetRating(Slot(Away(), s), 42, ratings[s - 1]);
  HelpDefenceState* st = Actor_GetHelpDefenceState();
  st->safety = Slot(Away(), 1);
  st->covered[2] = 1;
  st->help_active = 1;
  EnterWithBallAt(0.0f);
  EXPECT_EQ(Control()->current_scheme, ACTOR_GET_BACK_STATE);
  for (int32_t s = 1; s <= 5; ++s) EXPECT_FLOAT_EQ(st->ready_time[s - 1], 10.0f + delays[s - 1]) << s;
  EXPECT_EQ(st->safety, nullptr);
  EXPECT_EQ(st->covered[2], 0);
  EXPECT_EQ(st->help_active, 0);
  EXPECT_EQ(st->reroll, 1);
  EXPECT_TRUE(std::isinf(st->leave_distance) && st->leave_distance < 0.0f);
}

TEST_F(GET_BACK_TEST, TheWaitShortensAsTheBallFallsBehindItsDeepestLine) {
  Actor_GetTransitionCoordinator()->option = 0;
  struct CASE {
    float behind;   // how far the ball fell back from its deepest line
    float elapsed;  // since the deepest line was reached
    int32_t leaves;
  } cases[] = {
      {0.0f, 1.51f, 0},   {0.01f, 1.49f, 0},    {0.01f, 1.51f, 1},   {685.8f, 0.74f, 0},
      {685.8f, 0.76f, 1}, {1371.6f, 0.001f, 1},   {1500.0f, 0.0f, 1},
  };
  // While the ball stays on or beyond its deepest line the wait starts over.
  for (const CASE& c : cases) {
    GameTimer_SetRootSeconds(10.0f);
    EnterWithBallAt(100.0f);
    Control()->previous_scheme = 2;
    // One defender is caught far up the court: not everybody is back.
    Place(Slot(Away(), 5), 300.0f, -1400.0f);
    ASSERT_EQ(Actor_UpdateGetBackState(Away(), 0), 0);  // the deepest line: 100 at 10 s
    Place(holder_, 0.0f, 100.0f - c.behind);
    GameTimer_SetRootSeconds(10.0f + c.elapsed);
    EXPECT_EQ(Actor_UpdateGetBackState(Away(), 0), c.leaves) << c.behind << " " << c.elapsed;
    EXPECT_EQ(Control()->current_scheme, c.leaves ? 2 : ACTOR_GET_BACK_STATE) << "back to the previous state";
    Place(Slot(Away(), 5), 650.0f, 900.0f);
  }
}

TEST_F(GET_BACK_TEST, AHumanDefenderStillDeepKeepsTheDefenceWaiting) {
  Actor_GetTransitionCoordinator()->option = 0;
  EnterWithBallAt(100.0f);
  Control()->previous_scheme = 2;
  GAME_ACTOR* user = Slot(Away(), 3);
  user->controller->user_slot = 0;
  Place(user, 0.0f, 400.0f);  // 874 from the basket he defends, behind the ball line
  for (float t : {10.0f, 15.0f, 60.0f}) {
    GameTimer_SetRootSeconds(t);
    EXPECT_EQ(Actor_UpdateGetBackState(Away(), 0), 0) << t;
  }
  // At 853.44 or nearer he lets the defence go once everybody is back.
  Place(user, 0.0f, 1274.445f - 853.0f);
  EXPECT_EQ(Actor_UpdateGetBackState(Away(), 0), 1);
  EXPECT_EQ(Control()->current_scheme, 2);
  // A computer defender just as deep does not hold the others.
  EnterWithBallAt(100.0f);
  user->controller->user_slot = -1;
  Place(user, 0.0f, 400.0f);
  EXPECT_EQ(Actor_UpdateGetBackState(Away(), 0), 1);
}

TEST_F(GET_BACK_TEST, LeavingByTheBallLine) {
  // Past the leave line the defence drops to state 1; with the exit switch
  // (from states 14..16) or short of it, to the next state.
  EnterWithBallAt(0.0f);
  Control()->previous_scheme = 4;
  const float beyond[4] = {0.0f, 0.0f, Turn() * 207.7f, 1.0f};
  const float short_of[4] = {0.0f, 0.0f, Turn() * 207.6f, 1.0f};
  EXPECT_EQ(Actor_LeaveOnBallLine(beyond, Away(), 0), 1);
  EXPECT_EQ(Control()->current_scheme, 1);
  EnterWithBallAt(0.0f);
  Control()->previous_scheme = 4;
  EXPECT_EQ(Actor_LeaveOnBallLine(short_of, Away(), 0), 1);
  EXPECT_EQ(Control()->current_scheme, 4);
  EnterWithBallAt(0.0f);
  Control()->previous_scheme = 4;
  Control()->called_scheme = 1;  // a called scheme: the choice, man-to-man without a team AI
  EXPECT_EQ(Actor_LeaveOnBallLine(beyond, Away(), 1), 1);
  EXPECT_EQ(Control()->current_scheme, CONTROL_STATE_MAN);
  Control()->called_scheme = 0;
  // The past-line test changes only beyond 182.88.
  Control()->current_scheme = 6;
  Control()->previous_scheme = 3;
  Ball_GetCurrentBall()->position[2] = Turn() * 182.88f;
  Actor_TestBallPastLine(Away());
  EXPECT_EQ(Control()->current_scheme, 6);
  Ball_GetCurrentBall()->position[2] = Turn() * 183.0f;
  Actor_TestBallPastLine(Away());
  EXPECT_EQ(Control()->current_scheme, CONTROL_STATE_MAN) << "not a double team: chosen anew";
}

TEST_F(GET_BACK_TEST, GamblingAsksMoreRatingFartherOut) {
  GAME_ACTOR* d = Slot(Away(), 2);
  struct CASE {
    float distance;
    int32_t rating;
    int32_t may;
  } cases[] = {{304.8f, 29, 0}, {304.8f, 30, 1}, {100.0f, 30, 1},  {518.16f, 69, 0},
               {518.16f, 70, 1}, {2000.0f, 69, 0}, {2000.0f, 70, 1}, {411.48f, 49, 0}, {411.48f, 50, 1}};
  Actor_GetPlayerRow(d)->styles[0] = 0;
  for (const CASE& c : cases) {
    SetRating(d, 15, c.rating);
    EXPECT_EQ(Actor_MayGamble(d, c.distance), c.may) << c.distance << " " << c.rating;
  }
  SetRating(d, 15, 99);
  Place(d, 0.0f, 1314.0f);  // deep behind the offence's basket
  EXPECT_EQ(Actor_MayGamble(d, 304.8f), 0);
  Place(d, 0.0f, 900.0f);
  SetRating(d, 15, 0);
  Actor_GetPlayerRow(d)->styles[0] = 0x10u;
  EXPECT_EQ(Actor_MayGamble(d, 2000.0f), 1);
}

TEST_F(GET_BACK_TEST, UserDistanceOrdersComputerPlayersFirstAndNullLast) {
  GAME_ACTOR* user = Slot(Home(), 1);
  user->controller->user_slot = 0;
  Rules_GetState()->offence = Home();
  GAME_ACTOR* near = Slot(Away(), 1);
  GAME_ACTOR* far = Slot(Away(), 2);
  GAME_ACTOR* human = Slot(Away(), 3);
  human->controller->user_slot = 1;
  Place(user, 0.0f, 0.0f);
  Place(near, 0.0f, 100.0f);
  Place(far, 0.0f, 300.0f);
  Place(human, 0.0f, 50.0f);
  struct CASE {
    GAME_ACTOR* a;
    GAME_ACTOR* b;
    int32_t result;
  } cases[] = {{near, far, -1}, {far, near, 1},     {near, near, 0},       {near, human, -1}, {human, near, 1},
               {human, human, 0}, {nullptr, near, 1}, {near, nullptr, -1}, {nullptr, nullptr, 0}};
  for (const CASE& c : cases) EXPECT_EQ(Actor_CompareByUserDistance(c.a, c.b), c.result);
}

TEST_F(GET_BACK_TEST, AnOutletThreatIsFarOutOrAGuardNearARunnerWithTimeLeft) {
  // The away team's runner attacks -z: its basket at z = -1274.445.
  GAME_ACTOR* d = Slot(Home(), 1);
  GAME_ACTOR* r = Slot(Away(), 4);
  Rules_GetState()->game_clock.value = 30.0f;
  Place(r, 0.0f, 0.0f);
  Place(d, 0.0f, 200.0f);
  EXPECT_EQ(Actor_IsOutletThreat(d, r), 1) << "1274 from his basket";
  Place(r, 0.0f, -500.0f);
  Place(d, 0.0f, -300.0f);
  Ball_GetCurrentBall()->position[2] = Turn() * -10.0f;  // in the away team's half
  const float left = Actor_GetClockTimeLeft();
  EXPECT_EQ(Actor_IsOutletThreat(d, r), left >= 13.0f ? 1 : 0);
  EXPECT_EQ(Actor_IsOutletThreat(Slot(Home(), 3), r), 0) << "only court slots 1 and 2 guard outlets";
  Place(d, 0.0f, 100.0f);
  EXPECT_EQ(Actor_IsOutletThreat(d, r), 0) << "not within 304.8";
}

TEST_F(GET_BACK_TEST, FarHelpersAreReleasedAndThePullIsScaledToItsStrength) {
  GAME_ACTOR* helper = Slot(Away(), 4);
  GAME_ACTOR* reference = Slot(Away(), 1);
  Actor_SetupInboundReferences(Home(), Slot(Home(), 2));
  EXPECT_EQ(Actor_GetInboundReference(0), Slot(Home(), 2));
  float far[4];
  Actor_GetInboundReferencePoint(0, far);
  EXPECT_FLOAT_EQ(Turn() * far[2], 609.6f);
  // Reference players are the key actor and his defender; make one a helper.
  CourtEval_GetTeamControl(Away())->assigned_opponents[1] = Slot(Home(), 2);
  Actor_SetupInboundReferences(Home(), Slot(Home(), 2));
  ASSERT_EQ(Actor_GetInboundReference(1), reference);
  BEHAVIOR_ENTRY* e = Behavior_Push(helper, &Behavior_Help);
  Behavior_Push(helper, &Behavior_CloseOut);
  BEHAVIOR_ENTRY* r = Behavior_Push(reference, &Behavior_Help);
  Actor_ReleaseFarHelpers(Away(), Slot(Home(), 5));
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_HELP_PARAMS>(e)->stop, 1) << "anywhere on the stack";
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_HELP_PARAMS>(r)->stop, 0) << "a computer reference player stays";
  reference->controller->user_slot = 0;
  Place(reference, 0.0f, 0.0f);
  Place(Slot(Home(), 5), 0.0f, 300.0f);
  Actor_ReleaseFarHelpers(Away(), Slot(Home(), 5));
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_HELP_PARAMS>(r)->stop, 0) << "within 365.76";
  Place(Slot(Home(), 5), 0.0f, 400.0f);
  Actor_ReleaseFarHelpers(Away(), Slot(Home(), 5));
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_HELP_PARAMS>(r)->stop, 1);

  BEHAVIOR_PULL_PARAMS pull{};
  pull.actor = reference;
  pull.target = Slot(Home(), 5);
  pull.strength = 50.0f;
  float v[4] = {Turn() * 1.0f, 0.0f, Turn() * 2.0f, 0.0f};
  Actor_AddPullToTarget(&pull, v);
  EXPECT_EQ(Turn() * v[2], 2.0f) << "no rendering engine: no pull";
  ACTOR_GET_BACK_SERVICES services{};
  services.reciprocal_length = [](const float p[4]) { return 1.0f / std::sqrt(p[0] * p[0] + p[2] * p[2]); };
  Actor_SetGetBackServices(&services);
  Actor_AddPullToTarget(&pull, v);
  EXPECT_FLOAT_EQ(Turn() * v[0], 1.0f);
  EXPECT_FLOAT_EQ(Turn() * v[2], 52.0f);
}

}  // namespace get_back_test

namespace get_back_test {

TEST_F(GET_BACK_TEST, GuardingPositionNearTheBasketAholderAheadAndTheReactionTime) {
  GAME_ACTOR* d = Slot(Away(), 2);
  GAME_ACTOR* a = Slot(Home(), 2);
  HelpDefenceState* st = Actor_GetHelpDefenceState();
  st->ready_time[1] = 12.0f;
  Place(d, 0.0f, 1000.0f);  // 274 from the basket he defends
  Place(a, 0.0f, 700.0f);
  EXPECT_EQ(Actor_IsInGuardingPosition(d, a), 0);
  Place(d, 0.0f, 800.0f);
  EXPECT_EQ(Actor_IsInGuardingPosition(d, a), 0) << "still reacting: 2 s to go";
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  EXPECT_EQ(Actor_IsInGuardingPosition(d, a), 1) << "100 ahead of the holder";
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  GameTimer_SetRootSeconds(12.5f);
  Place(a, 0.0f, 1100.0f);  // straight between him and the basket, 300 nearer
  EXPECT_EQ(Actor_IsInGuardingPosition(d, a), 1) << "within the second allowance";
}

TEST_F(GET_BACK_TEST, CloseOutContesterAndPostCrowd) {
  GAME_ACTOR* d = Slot(Away(), 2);
  GAME_ACTOR* a = Slot(Home(), 2);
  Place(a, 0.0f, 600.0f);  // 674 from the basket
  Place(d, 0.0f, 650.0f);
  Actor_GetPlayerRow(a)->styles[0] = 0;  // no shooter's allowance
  ACTOR_POINT_RECORD point{{0.0f, 0.0f, 900.0f, 1.0f}, 0x44u};
  d->anim_state->speed = 121.92f;  // reach 274.32
  EXPECT_EQ(Actor_ShouldCloseOut(&point, a, d), 1) << "a fixed point 300 from the attacker";
  point.flags = 0;
  EXPECT_EQ(Actor_ShouldCloseOut(&point, a, d), 0) << "no close-out factor without the behaviour";
  Behavior_Push(d, &Behavior_CloseOut);
  Place(d, 0.0f, 580.0f);  // 20 farther from the basket than the attacker
  EXPECT_EQ(Actor_ShouldCloseOut(&point, a, d), 1);
  Place(d, 0.0f, 560.0f);  // 40 farther: beyond 91.44 - 60.96
  EXPECT_EQ(Actor_ShouldCloseOut(&point, a, d), 0);
  Place(a, 0.0f, 900.0f);  // within 457.2 of the basket
  Place(d, 0.0f, 950.0f);
  EXPECT_EQ(Actor_ShouldCloseOut(&point, a, d), 0);
  Behavior_PopOne(d);

  // The contest behaviour beats the close-out by 30.48 at equal distance.
  PlaceBall(0.0f, 1000.0f);
  for (int32_t s = 1; s <= 5; ++s) {
    SetRating(Slot(Away(), s), 0, 50);
    Place(Slot(Away(), s), -2000.0f, 0.0f);
  }
  GAME_ACTOR* c1 = Slot(Away(), 1);
  GAME_ACTOR* c2 = Slot(Away(), 4);
  Place(c1, 300.0f, 1000.0f);
  Place(c2, -300.0f, 1000.0f);
  Behavior_Push(c1, &Behavior_CloseOut);
  Behavior_Push(c2, &Behavior_ContestShotRow);
  EXPECT_EQ(Actor_FindShotContester(Away(), nullptr), c2);
  EXPECT_EQ(Actor_FindShotContester(Away(), c2), c1);
  SetRating(c1, 0, 99);  // 49 points of rating are worth 30.18 here: not enough
  EXPECT_EQ(Actor_FindShotContester(Away(), nullptr), c2);

  // Crowding the post: near the basket and loose from the man.
  GAME_ACTOR* p = Slot(Away(), 3);
  GAME_ACTOR* m = Slot(Home(), 3);
  CourtEval_GetTeamControl(Away())->assigned_opponents[3] = m;
  // The man as far from the basket as the defender, the chord apart: the
  // guard gap is the chord.
  const auto Beside = [m](float from_basket, float chord) {
    const float a = 2.0f * std::asin(chord / (2.0f * from_basket));
    Place(m, from_basket * std::sin(a), 1274.445f - from_basket * std::cos(a));
  };
  Place(p, 0.0f, 700.0f);
  Beside(574.445f, 350.0f);
  EXPECT_FLOAT_EQ(Actor_GetPostCrowdValue(p), 2.0f);
  Beside(574.445f, 300.0f);
  EXPECT_FLOAT_EQ(Actor_GetPostCrowdValue(p), -1.0f) << "300 from his man";
  Place(p, 0.0f, 650.0f);  // 624 from the basket
  Beside(624.445f, 350.0f);
  EXPECT_FLOAT_EQ(Actor_GetPostCrowdValue(p), -1.0f);
  Actor_GetHelpDefenceState()->safety = p;
  EXPECT_FLOAT_EQ(Actor_GetPostCrowdValue(p), 2.0f) << "the reference defender reaches 670.56";
}

}  // namespace get_back_test
