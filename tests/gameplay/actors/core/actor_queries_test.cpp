#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/gameplay/courteval/defence/defence_spot_fixture.h"
#include "tests/support/match_fixture.h"

namespace actor_queries_test {

using match_fixture::MATCH_TEST;
using match_fixture::ClearTeamBoxes;
using match_fixture::SetMargin;

TEST_F(MATCH_TEST, ClockLeftWithoutAShotClock) {
  Start();
  RULES_STATE* r = Rules_GetState();
  r->shot_clock_length = 24.0f;
  r->shot_clock.value = 20.0f;
  r->game_clock.value = 12.0f;
  EXPECT_FLOAT_EQ(Actor_GetClockTimeLeft(), 12.0f);
  r->game_clock.value = 30.0f;
  EXPECT_FLOAT_EQ(Actor_GetClockTimeLeft(), 10.0f);
  GameType_SetRuleWord(0, 1u);  // shot clock on
  EXPECT_FLOAT_EQ(Actor_GetClockTimeLeft(), 20.0f);
  r->shot_clock.value = 25.0f;  // above its length
  EXPECT_FLOAT_EQ(Actor_GetClockTimeLeft(), 10.0f);
}

TEST_F(MATCH_TEST, APlanarMoveBeyond60CmTeleports) {
  Start();
  GAME_ACTOR* p = Slot(Home(), 2);
  COLLISION_BODY body{};
  p->body = &body;
  Actor_ClearTeleportFlags();
  Place(p, 0.0f, 0.0f);
  Actor_SetPlanarPosition(p, 50.0f, 0.0f);
  EXPECT_EQ(p->physics->teleport, 0);
  EXPECT_EQ(Actor_GetTeleportFlags(), 0u);
  EXPECT_FLOAT_EQ(p->physics->position[0], 50.0f);
  EXPECT_EQ(body.flags & COLLISION_BODY_POSITION_SET, COLLISION_BODY_POSITION_SET);
  Actor_SetPlanarPosition(p, 150.0f, 0.0f);  // 100 cm on
  EXPECT_EQ(p->physics->teleport, 1);
  EXPECT_EQ(Actor_GetTeleportFlags(), ACTOR_TELEPORT_FLAG);
  EXPECT_FLOAT_EQ(p->pose[20].m[3][0], 150.0f) << "the pose follows";
  p->body = nullptr;
}

// A named script that holds the player over its align point in the plane
// (mode bit 22, and not bit 20 without the ramp flag) keeps the point under
// him when he is moved by hand; any other script's point stays.
TEST_F(MATCH_TEST, AMoveCarriesTheAlignPointOfAScriptThatHoldsThePlayer) {
  Start();
  GAME_ACTOR* p = Slot(Home(), 3);
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(p);
  ASSERT_NE(r, nullptr);
  const NAMED_SCRIPT_RECORD saved = *r;
  const struct {
    uint32_t modes, flags;
    bool follows;
  } cases[] = {
      {SCRIPT_MODE_ALIGN_PLANAR, 0, true},
      {SCRIPT_MODE_ALIGN_PLANAR | SCRIPT_MODE_ALIGN_WHILE_RAMP, 0, false},
      {SCRIPT_MODE_ALIGN_PLANAR | SCRIPT_MODE_ALIGN_WHILE_RAMP, SCRIPT_FLAG_RAMP, true},
      {SCRIPT_MODE_ALIGN_HEIGHT, 0, false},
  };
  for (const auto& c : cases) {
    r->modes = c.modes;
    r->flags = c.flags;
    r->align_point[0] = 10.0f;
    r->align_point[1] = 5.0f;
    r->align_point[2] = 20.0f;
    Actor_MoveBy(p, 3.0f, -4.0f);
    EXPECT_FLOAT_EQ(r->align_point[0], c.follows ? 13.0f : 10.0f) << c.modes << " " << c.flags;
    EXPECT_FLOAT_EQ(r->align_point[1], 5.0f);
    EXPECT_FLOAT_EQ(r->align_point[2], c.follows ? 16.0f : 20.0f);
  }
  *r = saved;
}

TEST_F(MATCH_TEST, LinkedActorsFollowAtMostThreeDeep) {
  Start();
  GAME_ACTOR* a[5];
  COLLISION_BODY bodies[5] = {};
  for (int32_t i = 0; i < 5; ++i) {
    a[i] = Slot(Away(), i + 1);
    a[i]->body = &bodies[i];
    Place(a[i], 0.0f, 0.0f);
  }
  for (int32_t i = 0; i < 5; ++i) bodies[i].linked_actor = a[(i + 1) % 5];
  Actor_SetPlanarPosition(a[0], 10.0f, -20.0f);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(a[i]->physics->position[2], i <= 3 ? -20.0f : 0.0f) << i;
    a[i]->body = nullptr;
  }
}

TEST_F(MATCH_TEST, HalfCourtEndPointsFollowTheOffence) {
  Start();
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  Actor_UpdateCourtEndPoints();
  float a[4], b[4];
  Actor_GetCourtEndPoint(0, a);
  Actor_GetCourtEndPoint(1, b);
  EXPECT_FLOAT_EQ(a[0], 762.0f);
  EXPECT_FLOAT_EQ(a[2], 1432.56f);
  EXPECT_FLOAT_EQ(b[2], -1432.56f);
  GameType_SetRuleWord(2, 1u << 5);  // half court
  Actor_UpdateCourtEndPoints();      // home attacks +z
  Actor_GetCourtEndPoint(0, a);
  Actor_GetCourtEndPoint(1, b);
  EXPECT_FLOAT_EQ(a[0], 762.0f);
  EXPECT_FLOAT_EQ(a[2], 1432.56f);
  EXPECT_FLOAT_EQ(b[0], -762.0f);
  EXPECT_FLOAT_EQ(b[2], 0.0f);
  EXPECT_FLOAT_EQ(b[3], 1.0f);
  Rules_GetState()->offence = Away();
  Actor_UpdateCourtEndPoints();
  Actor_GetCourtEndPoint(0, a);
  Actor_GetCourtEndPoint(1, b);
  EXPECT_FLOAT_EQ(a[2], 0.0f);
  EXPECT_FLOAT_EQ(b[2], -1432.56f);
}

// The basket the home team attacks lies straight ahead (+z) of a player at
// centre court; team-mates at 40 degrees off that line are inside the
// 50-degree cone, at 60 degrees outside it.
TEST_F(MATCH_TEST, TheConeTakes40DegreesAndNot60) {
  Start();
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  GAME_ACTOR* me = Slot(Home(), 1);
  Place(me, 0.0f, 0.0f);
  auto at = [&](GAME_ACTOR* a, float degrees, float distance) {
    const float r = degrees * 3.14159265f / 180.0f;
    Place(a, distance * std::sin(r), distance * std::cos(r));
  };
  at(Slot(Home(), 2), 60.0f, 100.0f);
  at(Slot(Home(), 3), 40.0f, 300.0f);
  at(Slot(Home(), 4), -60.0f, 150.0f);
  at(Slot(Home(), 5), 180.0f, 50.0f);
  Place(Slot(Away(), 1), 0.0f, 10.0f);  // an opponent is no team-mate
  EXPECT_EQ(Actor_FindNearestTeammateInCone(me, me, 1), Slot(Home(), 3));
  EXPECT_EQ(Actor_FindNearestTeammateInCone(me, me, 0), Slot(Home(), 5));
  EXPECT_EQ(Actor_FindNearestTeammateInCone(me, Slot(Home(), 5), 0), me) << "only the excluded one is skipped";
  at(Slot(Home(), 3), -40.0f, 300.0f);
  EXPECT_EQ(Actor_FindNearestTeammateInCone(me, me, 1), Slot(Home(), 3));
  at(Slot(Home(), 3), 60.0f, 300.0f);
  EXPECT_EQ(Actor_FindNearestTeammateInCone(me, me, 1), nullptr);
}

TEST_F(MATCH_TEST, ClosenessLevels) {
  struct CASE {
    int32_t margin;
    int32_t period;
    float game_clock;
    int32_t level;
  };
  const CASE cases[] = {
      {0, 4, 10.0f, 0},    {25, 1, 600.0f, 6},  {-25, 4, 1.0f, 6},  {5, 1, 600.0f, 0},  {6, 2, 600.0f, 1},
      {-11, 3, 600.0f, 2}, {12, 3, 600.0f, 2},  {1, 4, 10.0f, 0},   {2, 4, 10.0f, 1},   {3, 4, 10.0f, 1},
      {4, 4, 10.0f, 4},    {7, 4, 10.0f, 5},    {19, 4, 10.0f, 5},  {20, 4, 10.0f, 6},  {3, 4, 30.0f, 1},
      {5, 4, 30.0f, 2},    {7, 4, 30.0f, 4},    {16, 4, 30.0f, 5},  {18, 4, 30.0f, 6},  {10, 4, 50.0f, 3},
      {4, 4, 80.0f, 0},    {9, 4, 80.0f, 3},    {5, 4, 100.0f, 1},  {12, 4, 100.0f, 2}, {14, 4, 100.0f, 3},
      {24, 4, 100.0f, 5},  {13, 4, 120.0f, 2},  {15, 4, 120.0f, 2}, {24, 4, 120.0f, 3}, {21, 5, 150.0f, 3},
  };
  Start();
  RULES_STATE* r = Rules_GetState();
  r->shot_clock_length = 24.0f;
  for (const CASE& c : cases) {
    SetMargin(c.margin);
    r->period = c.period;
    r->game_clock.value = c.game_clock;
    EXPECT_EQ(Actor_GetClosenessLevel(), c.level) << c.margin << " in period " << c.period << " at " << c.game_clock;
  }
  ClearTeamBoxes();
}

TEST_F(MATCH_TEST, MatchupsNameEachOtherBack) {
  Start();
  Actor_BuildMatchups(Home());
  Actor_BuildMatchups(Away());
  for (TEAM_GAME_RECORD* team : {Home(), Away()}) {
    for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
      GAME_ACTOR* opponent = Actor_GetOpponent(p);
      ASSERT_NE(opponent, nullptr);
      EXPECT_EQ(opponent->team, team->opponent);
      EXPECT_EQ(Actor_GetOpponent(opponent), p);
    }
  }
  EXPECT_EQ(Actor_CheckMatchups(Away()), 0);
  // Two defenders on one attacker leave slot 4's attacker unmatched.
  CourtEval_GetTeamControl(Away())->assigned_opponents[4] = Slot(Home(), 3);
  EXPECT_EQ(Actor_CheckMatchups(Away()), 3) << "slot 3's attacker is matched twice, the lowest such slot";
  EXPECT_EQ(CourtEval_GetTeamControl(Away())->pending_switch[0], -1);
  GAME_ACTOR* bench = Actor_GetFirstBench();
  EXPECT_EQ(Actor_GetOpponent(bench), nullptr) << "bench actors have no court slot";
}

TEST_F(MATCH_TEST, OneOnOneOpponentIsTheBallHolder) {
  Start();
  GameType_SetRuleWord(2, 1u << 10);
  Actor_BuildMatchups(Home());
  Actor_BuildMatchups(Away());
  GAME_ACTOR* holder = Slot(Away(), 2);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  EXPECT_EQ(Actor_GetOpponent(Slot(Home(), 5)), holder);
  EXPECT_EQ(Actor_GetOpponent(holder), Slot(Home(), 2)) << "the holder's own entry: the same slot";
  EXPECT_EQ(Actor_IsHoldingBall(holder), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  EXPECT_EQ(Actor_IsHoldingBall(holder), 0);
  EXPECT_EQ(Actor_GetOpponent(Slot(Home(), 5)), nullptr);
}

TEST_F(MATCH_TEST, SpotsAndClampsStayOnTheCourt) {
  Start();
  GAME_ACTOR* p = Slot(Home(), 3);
  Place(p, 900.0f, -1500.0f);
  float out[4];
  EXPECT_EQ(Actor_GetSpotTarget(p, out, 1.0f), 0);
  EXPECT_FLOAT_EQ(out[0], 731.52f);
  EXPECT_FLOAT_EQ(out[2], -1402.0801f);
  const float target[4] = {1.0f, 0.0f, 2.0f, 1.0f};
  Actor_SetSpotTarget(3, target, 5.0f);
  EXPECT_EQ(Actor_GetSpotTarget(p, out, 1.0f), 1);
  EXPECT_FLOAT_EQ(out[2], 2.0f);
  EXPECT_EQ(Actor_GetSpotTarget(nullptr, out, 1.0f), 0);
  EXPECT_FLOAT_EQ(out[3], 1.0f);
  Actor_GetClampedPosition(out, p);
  EXPECT_FLOAT_EQ(out[0], 670.56f);
  EXPECT_FLOAT_EQ(out[2], -1341.1201f);
  EXPECT_FLOAT_EQ(Actor_GetLateralPosition(p), 1.0f);
  Actor_SetSpotTarget(6, target, 5.0f);  // no such slot
  Actor_SetSpotTarget(0, target, 5.0f);
}

TEST_F(MATCH_TEST, InboundFacingLooksIntoTheCourt) {
  Start();
  RULES_STATE* r = Rules_GetState();
  r->inbound_spot[0] = 300.0f;
  r->inbound_spot[2] = 1500.0f;  // beyond the baseline
  EXPECT_EQ(Actor_GetInboundFacing(), 0x8000);
  r->inbound_spot[2] = 200.0f;  // on the sideline
  EXPECT_EQ(Actor_GetInboundFacing(), -0x4000);
}

TEST_F(MATCH_TEST, TeamUserFlagsFollowTheControllers) {
  Start();
  Slot(Away(), 4)->controller->user_slot = 2;
  Home()->control->flags = 3u;
  Actor_RefreshTeamUserFlags();
  EXPECT_EQ(Home()->control->flags & 3u, 0u);
  EXPECT_EQ(Away()->control->flags & 3u, 1u);
  EXPECT_EQ(Actor_GetOpponent(Slot(Home(), 4)), Slot(Away(), 4)) << "the matchups were rebuilt";
}

}  // namespace actor_queries_test

namespace actor_queries_test {

TEST_F(MATCH_TEST, CountsClaimsAndRatingPicks) {
  Start();
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  // Home attacks +z: the basket at z 1274.445.
  Place(Slot(Home(), 1), 0.0f, 1200.0f);
  Place(Slot(Home(), 2), 100.0f, 1274.445f);
  Place(Slot(Home(), 3), 0.0f, 0.0f);
  EXPECT_EQ(Actor_CountPlayersNearBasket(Home(), 150.0f * 150.0f), 2);
  EXPECT_EQ(Actor_CountPlayersNearBasket(nullptr, 1e9f), 0);

  ACTOR_ZONE_TEST zone{Slot(Home(), 4), 0};
  Place(Slot(Home(), 4), 500.0f, 600.0f);
  EXPECT_EQ(Actor_IsInCourtZone(&zone), 1);
  zone.mirrored = 1;
  EXPECT_EQ(Actor_IsInCourtZone(&zone), 0);
  Place(Slot(Home(), 4), 100.0f, 1000.0f);  // only the first zone, which needs categories 36 or 37
  zone.mirrored = 0;
  EXPECT_EQ(Actor_IsInCourtZone(&zone), 0);

  EXPECT_EQ(Actor_IsUnderFoulLimit(Slot(Away(), 1)), 1);
  Player_GetActorGameState(Slot(Away(), 1))->fouls = 5;
  EXPECT_EQ(Actor_IsUnderFoulLimit(Slot(Away(), 1)), 0);
  GameType_SetRuleWord(1, 6);
  EXPECT_EQ(Actor_IsUnderFoulLimit(Slot(Away(), 1)), 1);
  GameType_SetRuleWord(1, 7);  // outside 1..6: 5
  EXPECT_EQ(Actor_IsUnderFoulLimit(Slot(Away(), 1)), 0);

  // The first claimer keeps the slot until a nearer player comes.
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  Place(Slot(Away(), 2), 0.0f, 800.0f);
  Place(Slot(Away(), 3), 0.0f, 1100.0f);
  EXPECT_EQ(Actor_ClaimNearestToHolder(Slot(Away(), 2)), 1);
  EXPECT_EQ(Actor_ClaimNearestToHolder(Slot(Away(), 4)), 0) << "farther: the other side's keep flag";
  EXPECT_EQ(Actor_ClaimNearestToHolder(Slot(Away(), 3)), 1);
  EXPECT_EQ(CourtEval_GetTeamControl(Away())->claimer, Slot(Away(), 3));

  GAME_ACTOR* lowest = Actor_FindLowestRatedTeammate(Home(), nullptr, nullptr);
  ASSERT_NE(lowest, nullptr);
  EXPECT_GT(Actor_GetCourtSlot(lowest), 2);
  for (int32_t slot = 3; slot <= 5; ++slot)
    EXPECT_LE(Player_GetRating(Player_GetActorGameState(lowest), 65),
              Player_GetRating(Player_GetActorGameState(Slot(Home(), slot)), 65));
  GAME_ACTOR* next = Actor_FindLowestRatedTeammate(Home(), lowest, nullptr);
  EXPECT_NE(next, lowest);
  EXPECT_EQ(Actor_IsBallHolderAvailable(), 1);
  Behavior_Push(Slot(Home(), 1), &Behavior_Committed);
  EXPECT_EQ(Actor_IsBallHolderAvailable(), 0) << "a computer holder that may not be interrupted";
}


using defence_spot_fixture::kBasket;

namespace {

// Home's slot-1 player has just passed from the right wing to the slot-2
// player, who stands 20 ft out on the left wing with the ball; away's
// slot-2 defender guards him from between him and the basket. The
// defender slots still name the passer, as the pass left them.
class DEFENCE_ON_CATCH : public defence_spot_fixture::DEFENCE_SPOT_TEST {
 protected:
  void SetUp() override {
    DEFENCE_SPOT_TEST::SetUp();
    passer = Slot(Home(), 1);
    receiver = Slot(Home(), 2);
    marker = Slot(Away(), 2);
    Place(passer, 550.0f, kBasket - 500.0f);
    Place(receiver, -430.0f, kBasket - 430.0f);  // 608 cm from the basket
    Place(marker, -380.0f, kBasket - 380.0f);
    CourtEval_SetDefenceBallTarget(passer);
    Ball_SetHolder(Ball_GetCurrentBall(), receiver);
  }
  static float Apart(const float* p, const GAME_ACTOR* a) {
    return std::hypot(p[0] - a->physics->position[0], p[2] - a->physics->position[2]);
  }
  GAME_ACTOR* passer = nullptr;
  GAME_ACTOR* receiver = nullptr;
  GAME_ACTOR* marker = nullptr;
};

}  // namespace

// Only a catch by the offence in live play names the catcher; a throw-in's
// catch keeps the inbound upkeep's target and a defender's catch leaves
// the change of possession to reset it.
TEST_F(DEFENCE_ON_CATCH, ALiveCatchByTheOffenceMakesTheCatcherEveryDefendersBallTarget) {
  struct CASE {
    const char* what;
    int32_t state;
    bool defence_catches;
    bool named;
  };
  const CASE cases[] = {
      {"live, the offence", GAME_STATE_LIVE, false, true},
      {"throw-in", GAME_STATE_DEAD_BALL, false, false},
      {"live, a defender", GAME_STATE_LIVE, true, false},
  };
  for (const CASE& c : cases) {
    CourtEval_SetDefenceBallTarget(passer);
    GameType_SetState(c.state);
    GAME_ACTOR* catcher = c.defence_catches ? marker : receiver;
    Ball_SetHolder(Ball_GetCurrentBall(), catcher);
    Actor_UpdateDefenceOnCatch(catcher);
    for (int32_t slot = 1; slot <= 5; ++slot)
      EXPECT_EQ(CourtEval_GetDefenderSlot(slot)->ball_target, c.named ? receiver : passer) << c.what << " " << slot;
  }
  Actor_UpdateDefenceOnCatch(nullptr);  // no catcher: nothing
  EXPECT_EQ(CourtEval_GetDefenderSlot(1)->ball_target, passer);
}

// Left on the passer, the catcher's man takes the help-and-deny spot off
// toward the passer; after the catch he takes the on-ball spot of his man,
// within the cushion 20 ft out.
TEST_F(DEFENCE_ON_CATCH, TheCatchersManTakesTheOnBallSpotFromTheCatch) {
  COURTEVAL_GUARD_SPOT stale{};
  ASSERT_EQ(CourtEval_GetManToManSpot(&stale, marker, receiver), 1);
  Actor_UpdateDefenceOnCatch(receiver);
  COURTEVAL_GUARD_SPOT spot{};
  ASSERT_EQ(CourtEval_GetManToManSpot(&spot, marker, receiver), 1);
  COURTEVAL_GUARD_CONTEXT context;
  CourtEval_BuildGuardContext(&context, marker, receiver,
                              CourtEval_ChoosePickupLevel(marker, receiver, CourtEval_CurrentValue()));
  COURTEVAL_GUARD_SPOT on_ball{};
  CourtEval_ComputeGuardSpot(&on_ball, &context);
  EXPECT_FLOAT_EQ(spot.point[0], on_ball.point[0]);
  EXPECT_FLOAT_EQ(spot.point[2], on_ball.point[2]);
  // The loosest cushion 20 ft out (no tightness, a poor shooter) and the
  // two bodies.
  const float loosest = 91.44f + (608.0f - 457.2f) * (274.32f - 91.44f) / 274.32f + context.bodyWidth;
  EXPECT_LE(Apart(spot.point, receiver), loosest);
  EXPECT_GT(Apart(stale.point, receiver), Apart(spot.point, receiver) + 100.0f)
      << "the stale target left him " << Apart(stale.point, receiver) << " cm off his man";
}

}  // namespace actor_queries_test
