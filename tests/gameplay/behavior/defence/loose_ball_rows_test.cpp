#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/ball/reactions/ball_reactions.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/defence/loose_ball_rows.h"
#include "gameplay/behavior/defence/rebound_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/teamai/offence/team_ai_decisions.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace loose_ball_rows_test {

using match_fixture::MATCH_TEST;

struct WORLD {
  int32_t reaction = 0;
  uint32_t reaction_mask = 0;
  int32_t move_hook_calls = 0;
  int32_t last_hook_move = -1;
};
WORLD world;

int32_t Reaction(GAME_ACTOR*, uint32_t mask, int32_t) {
  world.reaction_mask = mask;
  return world.reaction;
}
void MoveHook(ACTOR_CONTROLLER*, int32_t move) {
  ++world.move_hook_calls;
  world.last_hook_move = move;
}

const ANIM_STATE_DESC kCategory4b = {0x4b000000u};

class LOOSE_BALL_ROWS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    world = WORLD{};
    saved_generator_ = Util_GetGameRandomGenerator();
    Util_GetGameRandomGenerator().Seed(2024);
    play_type_ = GameMode_GetPlayType();
    variant_ = GameMode_GetPlayVariant();
    level_ = GameMode_GetScaleLevel();
    GameMode_SetScaleLevel(0, 0, 0);
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(20.0f);
    const TEAMAI_DECISIONS team_ai = {Reaction, nullptr, nullptr, nullptr, nullptr, nullptr};
    TeamAI_SetDecisions(&team_ai);
    // Home attacks +z; the away players stand off to the side, out of the way.
    const float at[5][2] = {{0, 500}, {-400, 800}, {400, 800}, {-600, 1200}, {600, 1200}};
    for (int32_t s = 1; s <= 5; ++s) {
      Place(H(s), at[s - 1][0], at[s - 1][1]);
      Place(A(s), -700.0f, -1300.0f + 50.0f * s);
    }
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->on_move_changed = MoveHook;
  }
  void TearDown() override {
    TeamAI_SetDecisions(nullptr);
    GameType_SetDrillRunning(0);
    MultiAnim_ResetStatePartners();
    GameMode_SetPlayType(play_type_);
    GameMode_SetPlayVariant(variant_);
    GameMode_SetScaleLevel(0, 0, level_);
    GameTimer_SetRootSeconds(0.0f);
    Util_GetGameRandomGenerator() = saved_generator_;
    MATCH_TEST::TearDown();
  }
  static GAME_ACTOR* H(int32_t slot) { return Slot(Home(), slot); }
  static GAME_ACTOR* A(int32_t slot) { return Slot(Away(), slot); }
  static GAME_BALL* B() { return Ball_GetCurrentBall(); }
  static void Hold(GAME_ACTOR* a) { Ball_SetHolder(B(), a); }
  // A free ball in the state at the point, entered at the given time.
  static void Loose(int32_t state, float x = 0.0f, float z = 0.0f, float since = 0.0f) {
    Ball_ReleaseFromHolder(B(), state);
    B()->position[0] = x;
    B()->position[2] = z;
    B()->state_time = since;
  }
  template <typename T>
  static T* Push(GAME_ACTOR* a, const BEHAVIOR_DESC& row) {
    return Behavior_GetParams<T>(Behavior_Push(a, &row));
  }
  static const BEHAVIOR_DESC* Top(GAME_ACTOR* a) {
    const BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
    return e ? e->row : nullptr;
  }
  static const BEHAVIOR_CHASE_PARAMS* ChaseOf(GAME_ACTOR* a) {
    BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &BEHAVIOR_CHASE_LOOSE_BALL);
    return e ? Behavior_GetParams<BEHAVIOR_CHASE_PARAMS>(e) : nullptr;
  }
  static void SetLocalVariant2() {
    GameMode_SetPlayType(4);
    GameMode_SetPlayVariant(2);
  }
  // The heading from the actor to the point.
  static int32_t HeadingTo(const GAME_ACTOR* a, float x, float z) {
    return static_cast<int32_t>(Util_Atan2Angle16(x - a->physics->position[0], z - a->physics->position[2])) & 0xFFFF;
  }
  static int32_t Gap(int32_t a, int32_t b) {
    return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a - b))));
  }
  RANDOM_GENERATOR saved_generator_{};
  int32_t play_type_ = 0;
  int32_t variant_ = 0;
  int32_t level_ = 0;
};

// ------------------------------------------------- rows

TEST_F(LOOSE_BALL_ROWS_TEST, TheRowsCarryTheirRoutinesExitsAndFlags) {
  const struct {
    const BEHAVIOR_DESC* row;
    int32_t (*update)(GAME_ACTOR*, void*);
    void (*exit)(GAME_ACTOR*, void*);
    uint32_t flags;
  } rows[] = {
      {&Behavior_TakeFreeThrowSpot, Actor_UpdateFreeThrowSpot, Behavior_FreeThrowExit, 0},
      {&Behavior_BringBallToShooter, Actor_UpdateBringBall, nullptr, 0},
      {&Behavior_GoToLooseBall, Actor_UpdateGoToLooseBall, nullptr, 1},
      {&Behavior_BalanceFloor, Actor_UpdateBalanceFloor, nullptr, 0},
      {&Behavior_ShadowUserPlayer, Actor_UpdateShadowUser, Behavior_DrillExit, 1},
      {&Behavior_GiveShooterRoom, Actor_UpdateGiveShooterRoom, Behavior_RoomExit, 0},
      {&Behavior_StayInFrontcourt, Actor_UpdateStayInFrontcourt, nullptr, 0},
      {&Behavior_PracticeWander, Actor_UpdatePracticeWander, nullptr, 0},
      {&Behavior_PracticeCentre, Actor_UpdatePracticeCentre, nullptr, 0},
      {&Behavior_PracticeHold, Actor_UpdatePracticeHold, nullptr, 0},
      {&Behavior_PracticeRebound, Actor_UpdatePracticeRebound, nullptr, 2},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.row->update, r.update);
    EXPECT_EQ(r.row->exit, r.exit);
    EXPECT_EQ(r.row->flags, r.flags);
    EXPECT_EQ(r.row->self, r.row);
  }
}

// ------------------------------------------------- free-throw spot

TEST_F(LOOSE_BALL_ROWS_TEST, TheFreeThrowSpotIsReachedWithin76Point2AndTheWalkSlowsNearIt) {
  GameType_SetState(LOOSE_BALL_FREE_THROW_STATE);
  Hold(H(5));  // a held ball elsewhere: not loose
  GAME_ACTOR* p = H(2);
  const struct {
    float distance;
    bool reached;
    float cap;
  } cases[] = {{76.2f, true, 0.0f}, {76.3f, false, 0.4f}, {152.4f, false, 0.4f}, {152.5f, false, 0.625f},
               {600.0f, false, 0.625f}};
  for (const auto& c : cases) {
    Behavior_PopToLevel(p, 0);
    auto* f = Push<BEHAVIOR_FREE_THROW_SPOT_PARAMS>(p, Behavior_TakeFreeThrowSpot);
    Place(p, 0.0f, 0.0f);  // exact distances
    f->spot[2] = c.distance;
    f->spot[3] = 1.0f;
    f->heading[2] = 1.0f;  // face +z, the way the actor already faces
    p->anim_player->heading = 0;
    p->controller->buttons = (1u << 0) | (1u << 5);
    p->controller->stick_magnitude = 1.0f;
    EXPECT_EQ(Actor_UpdateFreeThrowSpot(p, f), 0) << c.distance;
    EXPECT_EQ(f->reached, c.reached ? 1 : 0) << c.distance;
    EXPECT_EQ(f->turn_requested, c.reached ? 0 : 1) << c.distance;
    EXPECT_EQ(p->controller->buttons & (1u << 5), 0u) << c.distance;
    if (c.reached) {
      EXPECT_EQ(p->controller->stick_magnitude, 0.0f);
      EXPECT_EQ(p->controller->buttons & 1u, 1u);  // button 0 only goes on the walk
    } else {
      EXPECT_LE(p->controller->stick_magnitude, c.cap) << c.distance;
      EXPECT_GT(p->controller->stick_magnitude, 0.0f) << c.distance;
      EXPECT_EQ(p->controller->buttons & 1u, 0u) << c.distance;
    }
  }
  // Once reached the player stays put, though he drifts away again.
  Behavior_PopToLevel(p, 0);
  auto* f = Push<BEHAVIOR_FREE_THROW_SPOT_PARAMS>(p, Behavior_TakeFreeThrowSpot);
  f->spot[2] = 5000.0f;
  f->heading[2] = 1.0f;
  f->reached = 1;
  Actor_UpdateFreeThrowSpot(p, f);
  EXPECT_EQ(f->reached, 1);
  EXPECT_EQ(f->turn_requested, 0);
}

TEST_F(LOOSE_BALL_ROWS_TEST, TheTurnAtTheSpotStopsWithin1093AngleUnits) {
  GameType_SetState(LOOSE_BALL_FREE_THROW_STATE);
  Hold(H(5));
  GAME_ACTOR* p = H(2);
  auto* f = Push<BEHAVIOR_FREE_THROW_SPOT_PARAMS>(p, Behavior_TakeFreeThrowSpot);
  std::memcpy(f->spot, p->physics->position, sizeof f->spot);
  f->heading[0] = 1.0f;  // face +x: heading 0x4000
  const struct {
    int32_t facing;
    bool turning;
  } cases[] = {{0x4000, false}, {0x4000 - 1093, false}, {0x4000 + 1093, false}, {0x4000 - 1094, true},
               {0x4000 + 1094, true}, {0xC000, true}, {0, true}};
  for (const auto& c : cases) {
    p->anim_player->heading = c.facing;
    p->controller->buttons = 0;
    p->controller->stick_magnitude = 0.5f;
    EXPECT_EQ(Actor_UpdateFreeThrowSpot(p, f), 0);
    EXPECT_EQ(f->reached, 1);
    if (c.turning) {
      EXPECT_EQ(p->controller->buttons & (1u << 5), 1u << 5) << c.facing;
      EXPECT_EQ(p->controller->stick_angle, 0x4000) << c.facing;
      EXPECT_EQ(p->controller->stick_magnitude, 1.0f) << c.facing;
    } else {
      EXPECT_EQ(p->controller->buttons, 0u) << c.facing;
      EXPECT_EQ(p->controller->stick_magnitude, 0.0f) << c.facing;
    }
  }
}

TEST_F(LOOSE_BALL_ROWS_TEST, TheFreeThrowSpotLeavesOutsideItsStateChasesALooseBallAndWaitsForTheShooter) {
  GAME_ACTOR* p = H(2);
  auto* f = Push<BEHAVIOR_FREE_THROW_SPOT_PARAMS>(p, Behavior_TakeFreeThrowSpot);
  EXPECT_EQ(Actor_UpdateFreeThrowSpot(p, f), 1);  // live play
  GameType_SetState(LOOSE_BALL_FREE_THROW_STATE);

  for (int32_t state : {0, 4, 7, 8}) {
    Behavior_PopToLevel(p, 1);
    Loose(state, 100.0f, 900.0f);
    f->reached = f->turn_requested = 1;
    EXPECT_EQ(Actor_UpdateFreeThrowSpot(p, f), 0) << state;
    EXPECT_EQ(f->reached, 0) << state;
    EXPECT_EQ(f->turn_requested, 0) << state;
    ASSERT_NE(ChaseOf(p), nullptr) << state;
    EXPECT_EQ(ChaseOf(p)->mode, 2) << state;
  }

  // Holding the ball at the spot: no shooter, or one that cannot take it yet.
  Behavior_PopToLevel(p, 1);
  Hold(p);
  f->reached = 1;
  p->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(Actor_UpdateFreeThrowSpot(p, f), 0);
  EXPECT_EQ(p->controller->stick_magnitude, 0.0f);
  Rules_GetState()->protected_actor = H(1);
  EXPECT_EQ(Actor_UpdateFreeThrowSpot(p, f), 0);
  EXPECT_EQ(B()->holder, p);  // no multi-actor hand-over exists yet
  EXPECT_EQ(f->reached, 1);
}

// ------------------------------------------------- bringing the ball

TEST_F(LOOSE_BALL_ROWS_TEST, TheBringBallRowChasesANearBallAndCarriesItToTheSpotTaker) {
  GAME_ACTOR* p = H(2);
  Push<int32_t>(p, Behavior_BringBallToShooter);
  p->controller->buttons = (1u << 3) | (1u << 5) | (1u << 9) | (1u << 1);
  p->controller->stick_magnitude = 1.0f;
  p->controller->stick_angle = 77;

  Hold(H(3));
  EXPECT_EQ(Actor_UpdateBringBall(p, nullptr), 3);  // somebody else has it
  EXPECT_EQ(p->controller->buttons, 1u << 1);
  EXPECT_EQ(p->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(p->controller->stick_angle, 0);

  const struct {
    int32_t state;
    float distance;
    int32_t code;
  } cases[] = {{7, 182.88f, 2}, {0, 100.0f, 2}, {2, 100.0f, 2}, {4, 100.0f, 2},
               {7, 183.0f, 0},  {3, 100.0f, 0}, {8, 100.0f, 0}};
  for (const auto& c : cases) {
    Behavior_PopToLevel(p, 1);
    Loose(c.state, -400.0f, 800.0f + c.distance);
    EXPECT_EQ(Actor_UpdateBringBall(p, nullptr), c.code) << c.state << " " << c.distance;
    EXPECT_EQ(ChaseOf(p) != nullptr, c.code == 2) << c.state << " " << c.distance;
  }

  Behavior_PopToLevel(p, 1);
  Hold(p);
  EXPECT_EQ(Actor_UpdateBringBall(p, nullptr), 0);  // nobody takes the spot
  Push<BEHAVIOR_FREE_THROW_SPOT_PARAMS>(H(4), Behavior_TakeFreeThrowSpot);
  Push<BEHAVIOR_FREE_THROW_SPOT_PARAMS>(A(1), Behavior_TakeFreeThrowSpot);  // not a team-mate
  EXPECT_EQ(Actor_UpdateBringBall(p, nullptr), 2);
  ASSERT_EQ(Top(p), &Behavior_CarryBall);
  const auto* carry = Behavior_GetParams<BEHAVIOR_CARRY_PARAMS>(Behavior_GetTop(p));
  EXPECT_EQ(carry->target, H(4));
  EXPECT_EQ(carry->ball, B());
  EXPECT_EQ(Actor_UpdateBringBall(p, nullptr), 2);  // already carrying: no second push
  EXPECT_EQ(p->behavior_stack->count, 2);
}

// ------------------------------------------------- loose ball, floor balance

TEST_F(LOOSE_BALL_ROWS_TEST, TheLooseBallRowSteersToTheBallUntilSomebodyHoldsIt) {
  GAME_ACTOR* p = H(1);
  Loose(7, 300.0f, 500.0f);
  p->controller->buttons = 1u << 4;
  EXPECT_EQ(Actor_UpdateGoToLooseBall(p, nullptr), 0);
  EXPECT_EQ(p->controller->buttons, 0u);
  EXPECT_EQ(p->controller->stick_angle, HeadingTo(p, 300.0f, 500.0f));
  EXPECT_GT(p->controller->stick_magnitude, 0.0f);

  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Actor_UpdateGoToLooseBall(p, nullptr), 1);
  GameType_SetState(GAME_STATE_LIVE);
  Hold(H(3));
  EXPECT_EQ(Actor_UpdateGoToLooseBall(p, nullptr), 1);
  SetLocalVariant2();  // the holder is ignored there
  EXPECT_EQ(Actor_UpdateGoToLooseBall(p, nullptr), 0);
}

TEST_F(LOOSE_BALL_ROWS_TEST, TheBalanceSpotMirrorsOrWidensAcrossTheLaneAndStaysInTheFrontcourt) {
  GAME_ACTOR* p = H(2);
  const struct {
    float hx, hz;  // the holder, home attacking +z (basket at z 1274.445)
    float x, z;
  } cases[] = {
      // Far from the basket, the reach point wide of the lane: mirrored.
      {-1000.0f, 1274.445f, 723.9f * 1.0f, 1274.445f},
      // Straight out in front: P.x 0 is inside +-243.84, so 571.5 on its sign.
      {0.0f, 0.0f, 571.5f, 1274.445f - 723.9f},
      // Close to the basket (under 304.8): P.x itself.
      {-200.0f, 1274.445f, -723.9f, 1274.445f},
  };
  for (const auto& c : cases) {
    GAME_ACTOR* h = H(1);
    Place(h, c.hx, c.hz);
    float spot[4];
    Actor_FindBalanceFloorSpot(spot, p, h);
    EXPECT_NEAR(spot[0], std::clamp(c.x, -746.76f, 746.76f), 0.01f) << c.hx << " " << c.hz;
    EXPECT_NEAR(spot[2], std::clamp(c.z, 0.0f, 975.36f), 0.01f) << c.hx << " " << c.hz;
    EXPECT_EQ(spot[1], 0.0f);
  }
}

TEST_F(LOOSE_BALL_ROWS_TEST, TheBalanceSpotNeverLeavesItsBoxForEitherAttackDirection) {
  RANDOM_GENERATOR g;
  g.Seed(4711);
  auto uniform = [&g](float lo, float hi) {
    return lo + Util_RandomBitsToFloat(static_cast<uint32_t>(g.Next())) * (hi - lo);
  };
  for (TEAM_GAME_RECORD* team : {Home(), Away()}) {
    const float dir = static_cast<float>(Actor_GetAttackDirection(team));
    GAME_ACTOR* p = Slot(team, 2);
    GAME_ACTOR* h = Slot(team, 1);
    bool deep = false;
    for (int32_t i = 0; i < 2000; ++i) {
      Place(h, uniform(-762.0f, 762.0f), uniform(-1432.56f, 1432.56f));
      float spot[4];
      Actor_FindBalanceFloorSpot(spot, p, h);
      ASSERT_LE(std::fabs(spot[0]), 746.76f) << i;
      ASSERT_GE(spot[2] * dir, 0.0f) << i;
      ASSERT_LE(spot[2] * dir, 975.36f) << i;
      deep = deep || spot[2] * dir > 500.0f;
    }
    EXPECT_TRUE(deep) << "the spot reaches into the attacked half";
  }
}

TEST_F(LOOSE_BALL_ROWS_TEST, TheBalanceRowIsTheOffencesAndChasesOnlyAFreeBallInItsStates) {
  EXPECT_EQ(Actor_UpdateBalanceFloor(A(2), nullptr), 1);  // the defence
  Hold(H(2));
  EXPECT_EQ(Actor_UpdateBalanceFloor(H(2), nullptr), 1);  // the holder himself

  Hold(H(1));
  GAME_ACTOR* p = H(2);
  EXPECT_EQ(Actor_UpdateBalanceFloor(p, nullptr), 0);
  float spot[4];
  Actor_FindBalanceFloorSpot(spot, p, H(1));
  EXPECT_EQ(p->controller->stick_angle, HeadingTo(p, spot[0], spot[2]));

  for (int32_t state : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
    Behavior_PopToLevel(p, 0);
    Loose(state);
    EXPECT_EQ(Actor_UpdateBalanceFloor(p, nullptr), 0);
    const bool chases = state == 0 || state == 2 || state == 7 || state == 8;
    EXPECT_EQ(ChaseOf(p) != nullptr, chases) << state;
  }
  Behavior_PopToLevel(p, 0);
  SetLocalVariant2();
  Loose(3);
  Actor_UpdateBalanceFloor(p, nullptr);
  EXPECT_NE(ChaseOf(p), nullptr);  // every state there
}

// ------------------------------------------------- shadow, room, frontcourt

TEST_F(LOOSE_BALL_ROWS_TEST, TheShadowFollowsTheOtherTeamsUserOrElseTheOpponent) {
  BEHAVIOR_SHADOW_USER_PARAMS params{};
  EXPECT_EQ(Actor_UpdateShadowUser(A(1), &params), 1);  // the defence
  GAME_ACTOR* p = H(1);
  Hold(p);
  EXPECT_EQ(Actor_UpdateShadowUser(p, &params), 1);
  Ball_ReleaseFromHolder(B(), 7);

  // A user on the other team is the target ...
  GAME_ACTOR* user = A(3);
  user->controller->user_slot = 0;
  Place(user, 300.0f, 300.0f);
  EXPECT_EQ(Actor_UpdateShadowUser(p, &params), 0);
  EXPECT_EQ(p->controller->stick_angle, HeadingTo(p, 300.0f, 300.0f));
  // ... a user on the actor's own team is not: the opponent is.
  user->controller->user_slot = -1;
  H(4)->controller->user_slot = 1;
  GAME_ACTOR* opponent = A(5);
  CourtEval_GetTeamControl(Home())->assigned_opponents[Actor_GetCourtSlot(p)] = opponent;
  ASSERT_EQ(Actor_GetOpponent(p), opponent);
  Place(opponent, -300.0f, 300.0f);
  params.follow = 2;
  EXPECT_EQ(Actor_UpdateShadowUser(p, &params), 0);
  EXPECT_EQ(p->controller->stick_angle, HeadingTo(p, -300.0f, 300.0f));

  // In the category-0x4b state the stop step releases the stick.
  p->anim_state->desc = &kCategory4b;
  p->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(Actor_UpdateShadowUser(p, &params), 0);
  EXPECT_EQ(p->controller->stick_magnitude, 0.0f);
}

TEST_F(LOOSE_BALL_ROWS_TEST, TheRoomRowBacksAwayFromTheShooterAndChasesForHisTeam) {
  GAME_ACTOR* p = H(2);
  GameType_SetState(GAME_STATE_DEAD_BALL);
  EXPECT_EQ(Actor_UpdateGiveShooterRoom(p, nullptr), 1);
  GameType_SetState(GAME_STATE_LIVE);
  EXPECT_EQ(Actor_UpdateGiveShooterRoom(p, nullptr), 1);  // no shooter

  GAME_ACTOR* shooter = H(1);
  Rules_GetState()->protected_actor = shooter;
  Hold(p);
  EXPECT_EQ(Actor_UpdateGiveShooterRoom(p, nullptr), 0);
  EXPECT_EQ(B()->holder, shooter);  // handed over

  // A loose ball: his team chases (mode 5), the other team only under rule bit 10.
  Loose(7);
  EXPECT_EQ(Actor_UpdateGiveShooterRoom(p, nullptr), 0);
  ASSERT_NE(ChaseOf(p), nullptr);
  EXPECT_EQ(ChaseOf(p)->mode, 5);
  GAME_ACTOR* d = A(2);
  Place(d, 0.0f, 700.0f);
  EXPECT_EQ(Actor_UpdateGiveShooterRoom(d, nullptr), 0);
  EXPECT_EQ(ChaseOf(d), nullptr);
  GameType_SetRuleWord(2, 1u << 10);
  EXPECT_EQ(Actor_UpdateGiveShooterRoom(d, nullptr), 0);
  EXPECT_NE(ChaseOf(d), nullptr);
  GameType_SetRuleWord(2, 0);
  Behavior_PopToLevel(d, 0);

  // A ball naming a target: the defender within 304.8 backs away to 335.28.
  B()->state = 5;
  Place(shooter, 0.0f, 500.0f);
  Place(d, 0.0f, 700.0f);
  EXPECT_EQ(Actor_UpdateGiveShooterRoom(d, nullptr), 0);
  EXPECT_EQ(d->controller->stick_angle, HeadingTo(d, 0.0f, 835.28f));
  EXPECT_GT(d->controller->stick_magnitude, 0.0f);
  Place(d, 0.0f, 805.0f);
  EXPECT_EQ(Actor_UpdateGiveShooterRoom(d, nullptr), 0);
  EXPECT_EQ(d->controller->stick_magnitude, 0.0f);
}

TEST_F(LOOSE_BALL_ROWS_TEST, TheFrontcourtRowKeepsItsSideInTheLaneAndForgetsItOutside) {
  GAME_ACTOR* p = H(2);
  BEHAVIOR_FRONTCOURT_PARAMS params{};
  Hold(H(5));
  p->controller->requested_move = 54;
  Place(p, 100.0f, 1000.0f);  // in the lane
  EXPECT_EQ(Actor_UpdateStayInFrontcourt(p, &params), 0);
  EXPECT_EQ(p->controller->requested_move, 0);
  EXPECT_EQ(world.last_hook_move, 0);
  EXPECT_EQ(world.reaction_mask, 256u);
  EXPECT_EQ(params.side, 1.0f);
  EXPECT_EQ(p->controller->stick_angle, HeadingTo(p, 335.28f, 1000.0f));

  Place(p, -100.0f, 1000.0f);  // the side stays chosen
  Actor_UpdateStayInFrontcourt(p, &params);
  EXPECT_EQ(params.side, 1.0f);
  EXPECT_EQ(p->controller->stick_angle, HeadingTo(p, 335.28f, 1000.0f));

  Place(p, -500.0f, -300.0f);  // pushed to z 152.4, out of the lane
  Actor_UpdateStayInFrontcourt(p, &params);
  EXPECT_EQ(params.side, 0.0f);
  EXPECT_EQ(p->controller->stick_angle, HeadingTo(p, -500.0f, 152.4f));

  world.reaction = 1;
  EXPECT_EQ(Actor_UpdateStayInFrontcourt(p, &params), 2);
  world.reaction = 0;
  Hold(p);
  EXPECT_EQ(Actor_UpdateStayInFrontcourt(p, &params), 1);

  // In a drill game a loose ball is chased unless flag bit 1 is set.
  GameType_SetDrillRunning(1);
  Loose(2);
  params.flags = LOOSE_BALL_FRONTCOURT_NO_DRILL;
  EXPECT_EQ(Actor_UpdateStayInFrontcourt(p, &params), 0);
  EXPECT_EQ(ChaseOf(p), nullptr);
  params.flags = LOOSE_BALL_FRONTCOURT_STAY;
  EXPECT_EQ(Actor_UpdateStayInFrontcourt(p, &params), 2);
  EXPECT_NE(ChaseOf(p), nullptr);
}

// ------------------------------------------------- practice movers

TEST_F(LOOSE_BALL_ROWS_TEST, TheWandererDrawsHomeOrAPointOnTheHoldersLineInsideItsBox) {
  GAME_ACTOR* h = H(1);
  GAME_ACTOR* p = H(2);
  Hold(h);
  int32_t home = 0, line = 0;
  for (int32_t i = 0; i < 60; ++i) {
    BEHAVIOR_PRACTICE_WANDER_PARAMS w{};
    w.home[0] = 10.0f;
    w.home[2] = 20.0f;
    w.hold_time = 5.0f;
    std::memcpy(w.target, p->physics->position, sizeof w.target);  // arrived
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    EXPECT_EQ(Actor_UpdatePracticeWander(p, &w), 0);
    EXPECT_EQ(w.hold_time, 0.0f);
    RANDOM_GENERATOR model = before;
    const bool went_home = Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next())) < 0.3f;
    if (went_home) {
      ++home;
      EXPECT_EQ(w.target[0], 10.0f);
      EXPECT_EQ(w.target[2], 20.0f);
    } else {
      ++line;
      model.Next();
      EXPECT_LE(std::fabs(w.target[0]), 701.04f);
      EXPECT_GE(w.target[2], 548.64f);
      EXPECT_LE(w.target[2], 1371.6f);
    }
    EXPECT_EQ(model.k, Util_GetGameRandomGenerator().k) << "one draw, or two off the home point";
  }
  EXPECT_GT(home, 0);
  EXPECT_GT(line, 0);

  // The holder with a partner waits 1..2.5 s, then passes to the partner's slot.
  MultiAnim_SetStatePartner(h, H(4));
  BEHAVIOR_PRACTICE_WANDER_PARAMS w{};
  EXPECT_EQ(Actor_UpdatePracticeWander(h, &w), 0);
  EXPECT_GE(w.hold_time, 21.0f);
  EXPECT_LE(w.hold_time, 22.5f);
  const float until = w.hold_time;
  Actor_UpdatePracticeWander(h, &w);
  EXPECT_EQ(w.hold_time, until);  // drawn once
  GameTimer_SetRootSeconds(until);
  Actor_UpdatePracticeWander(h, &w);
  EXPECT_EQ(h->controller->requested_move, 1);
  EXPECT_EQ(h->controller->move_arg, 4);
  EXPECT_EQ(w.hold_time, 0.0f);
}

TEST_F(LOOSE_BALL_ROWS_TEST, ThePracticeMoversAnswerEachBallState) {
  GAME_ACTOR* p = H(2);
  // The centre mover: chase (mode 4), move 110, or walk between the first two away players.
  for (int32_t state : {7, 2, 0}) {
    Behavior_PopToLevel(p, 0);
    Loose(state);
    p->controller->buttons = 1u << 5;
    EXPECT_EQ(Actor_UpdatePracticeCentre(p, nullptr), 0);
    EXPECT_EQ(p->controller->buttons, 0u);
    ASSERT_NE(ChaseOf(p), nullptr) << state;
    EXPECT_EQ(ChaseOf(p)->mode, 4);
  }
  Behavior_PopToLevel(p, 0);
  Loose(5);
  EXPECT_EQ(Actor_UpdatePracticeCentre(p, nullptr), 0);
  EXPECT_EQ(world.last_hook_move, 110);
  Loose(3);
  p->anim_state->routine_words[0] = 7;
  p->anim_state->routine_words[1] = 7;
  EXPECT_EQ(Actor_UpdatePracticeCentre(p, nullptr), 0);
  EXPECT_EQ(p->anim_state->routine_words[0], 1);
  EXPECT_EQ(p->anim_state->routine_words[1], 0);
  const GAME_ACTOR* a1 = Away()->first_player;
  const GAME_ACTOR* a2 = Actor_GetNextTeammate(a1);
  EXPECT_EQ(p->controller->stick_angle,
            HeadingTo(p, (a1->physics->position[0] + a2->physics->position[0]) / 2,
                      (a1->physics->position[2] + a2->physics->position[2]) / 2));

  // The holder and the rebounder without the ball: a loose ball is chased,
  // a shot is rebounded (the rebound steps steer), otherwise they stand.
  const struct {
    int32_t state;
    bool chase;
    bool steps;
  } cases[] = {{0, true, false}, {2, true, false}, {7, true, false}, {3, false, true},
               {4, false, true}, {5, false, false}, {8, false, false}};
  for (const auto& c : cases) {
    for (auto update : {Actor_UpdatePracticeHold, Actor_UpdatePracticeRebound}) {
      Behavior_PopToLevel(p, 0);
      Loose(c.state);
      p->controller->stick_magnitude = 1.0f;
      BEHAVIOR_PRACTICE_HOLD_PARAMS hold{};
      EXPECT_EQ(update(p, &hold), 0);
      EXPECT_EQ(ChaseOf(p) != nullptr, c.chase) << c.state;
      if (c.steps) {
        EXPECT_GT(p->controller->stick_magnitude, 0.0f) << c.state;
      } else if (!c.chase) {
        EXPECT_EQ(p->controller->stick_magnitude, 0.0f) << c.state;
      }
    }
  }
  // The holder moves (17) once his hold time has passed.
  Hold(p);
  BEHAVIOR_PRACTICE_HOLD_PARAMS hold{25.0f};
  p->controller->requested_move = 0;
  Actor_UpdatePracticeHold(p, &hold);
  EXPECT_EQ(p->controller->requested_move, 0);
  GameTimer_SetRootSeconds(25.0f);
  Actor_UpdatePracticeHold(p, &hold);
  EXPECT_EQ(p->controller->requested_move, 17);
  EXPECT_EQ(hold.hold_time, 0.0f);
}

// ------------------------------------------------- the loose-ball pass

TEST_F(LOOSE_BALL_ROWS_TEST, TheLooseBallPassWaitsHalfASecondAtLevel0AndAThirdAbove) {
  const struct {
    int32_t level;
    float since;
    bool chase;
  } cases[] = {{0, 0.49f, false}, {0, 0.5f, true},  {1, 0.29f, false}, {1, 0.3f, true},
               {2, 0.3f, true},   {4, 0.29f, false}, {4, 0.3f, true},  {9, 0.3f, true}, {-3, 0.49f, false}};
  for (const auto& c : cases) {
    for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) Behavior_PopToLevel(q, 0);
    GameMode_SetScaleLevel(0, 0, c.level);
    Loose(7, 0.0f, 0.0f, 0.0f);
    GameTimer_SetRootSeconds(c.since);
    Actor_ReactToLooseBall();
    EXPECT_EQ(ChaseOf(H(3)) != nullptr, c.chase) << c.level << " " << c.since;
  }
}

TEST_F(LOOSE_BALL_ROWS_TEST, TheLooseBallPassSendsComputerPlayersAndCrashesTheOffenceAndShallowDefenders) {
  GAME_ACTOR* user = H(4);
  user->controller->user_slot = 0;
  GAME_ACTOR* assisted = H(5);
  assisted->controller->user_slot = 1;
  assisted->controller->assist_flags = 2;
  Loose(7, 0.0f, 200.0f, 0.0f);  // short of 304.8 into the home frontcourt
  EXPECT_EQ(Actor_ReactToLooseBall(), 1);
  for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) {
    EXPECT_EQ(ChaseOf(q) != nullptr, q != user) << Actor_GetCourtSlot(q);
    EXPECT_EQ(Behavior_FindEntry(q, &Behavior_Rebound) != nullptr, q != user) << Actor_GetCourtSlot(q);
  }

  // Deep in the offence's half the defenders chase but do not crash.
  for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) Behavior_PopToLevel(q, 0);
  Loose(0, 0.0f, 304.8f, 0.0f);
  Actor_ReactToLooseBall();
  EXPECT_NE(Behavior_FindEntry(H(1), &Behavior_Rebound), nullptr);
  EXPECT_NE(ChaseOf(A(1)), nullptr);
  EXPECT_EQ(Behavior_FindEntry(A(1), &Behavior_Rebound), nullptr);

  // The no-chase flag and possession phase 2 hold every crash back.
  for (int32_t mode = 0; mode < 2; ++mode) {
    for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) Behavior_PopToLevel(q, 0);
    Loose(2, 0.0f, 0.0f, 0.0f);
    if (mode == 0) B()->flags = BALL_FLAG_NO_CHASE;
    ASSERT_NE(Home()->control, nullptr);
    if (mode == 1) Home()->control->phase = 2;
    Actor_ReactToLooseBall();
    EXPECT_NE(ChaseOf(H(1)), nullptr) << mode;
    EXPECT_EQ(Behavior_FindEntry(H(1), &Behavior_Rebound), nullptr) << mode;
    B()->flags = 0;
    Home()->control->phase = 0;
  }

  // A player already chasing is left alone (no second crash push either).
  for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) Behavior_PopToLevel(q, 0);
  Rules_TryChaseLooseBall(H(1), B(), 2);
  Actor_ReactToLooseBall();
  EXPECT_EQ(H(1)->behavior_stack->count, 1);
  EXPECT_EQ(ChaseOf(H(1))->mode, 2);
}

// The crash goes beneath the chase: the crashing attacker still goes for
// the ball, and his crash ends, with the chase, once somebody holds it.
TEST_F(LOOSE_BALL_ROWS_TEST, ACrashingAttackerChasesTheBallAndTheCrashEndsWhenItIsHeld) {
  GAME_ACTOR* a = H(1);
  const float* at = a->physics->position;
  Loose(7, at[0] + 400.0f, at[2] + 300.0f, 0.0f);
  Actor_ReactToLooseBall();
  ASSERT_EQ(Top(a), &BEHAVIOR_CHASE_LOOSE_BALL);
  ASSERT_EQ(a->behavior_stack->count, 2);
  EXPECT_EQ(a->behavior_stack->entries[0].row, &Behavior_Rebound);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_REBOUND_PARAMS>(&a->behavior_stack->entries[0])->crash, 1);
  EXPECT_EQ(ChaseOf(a)->mode, 5) << "the chase keeps its parameters";
  Behavior_RunStack(a);
  EXPECT_GT(a->controller->stick_magnitude, 0.0f);
  EXPECT_LT(Gap(a->controller->stick_angle, HeadingTo(a, B()->position[0], B()->position[2])), 0x1000);

  Hold(A(3));
  Behavior_RunStack(a);
  EXPECT_EQ(Behavior_FindEntry(a, &BEHAVIOR_CHASE_LOOSE_BALL), nullptr);
  EXPECT_EQ(Behavior_FindEntry(a, &Behavior_Rebound), nullptr);
}

// The shot's rebound roles outlast the loose ball: only a player without
// one is given the crash, so a player getting back, an undecided one or a
// safety does not turn into a crasher when the ball comes off the rim.
TEST_F(LOOSE_BALL_ROWS_TEST, TheCrashGoesOnlyToAttackersWithoutAReboundRole) {
  Behavior_PushReboundRun(H(2), 0);
  Behavior_PushDefaultRebound(H(3));
  Behavior_GetParams<BEHAVIOR_SAFETY_PARAMS>(Behavior_Push(H(4), &Behavior_Safety))->position = 1;
  Loose(7, 0.0f, 900.0f, 0.0f);
  Actor_ReactToLooseBall();
  const struct {
    int32_t slot;
    const BEHAVIOR_DESC* role;  // the row beneath the chase
    int32_t crash;              // the rebound run's word, or -1
  } cases[] = {{1, &Behavior_Rebound, 1},
               {2, &Behavior_Rebound, 0},
               {3, &Behavior_DefaultRebound, -1},
               {4, &Behavior_Safety, -1}};
  for (const auto& c : cases) {
    GAME_ACTOR* a = H(c.slot);
    ASSERT_EQ(Top(a), &BEHAVIOR_CHASE_LOOSE_BALL) << c.slot;
    ASSERT_EQ(a->behavior_stack->count, 2) << c.slot << ": one role, no second";
    EXPECT_EQ(a->behavior_stack->entries[0].row, c.role) << c.slot;
    if (c.crash >= 0)
      EXPECT_EQ(Behavior_GetParams<BEHAVIOR_REBOUND_PARAMS>(&a->behavior_stack->entries[0])->crash, c.crash) << c.slot;
  }
}

TEST_F(LOOSE_BALL_ROWS_TEST, TheLooseBallPassIgnoresOtherStatesAndSendsAFlaggedHoldersOpponent) {
  auto chasers = [] {
    int32_t n = 0;
    for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) n += ChaseOf(q) ? 1 : 0;
    return n;
  };
  for (int32_t state : {3, 4, 5, 6, 8, 9}) {
    Loose(state);
    EXPECT_EQ(Actor_ReactToLooseBall(), 0) << state;
  }
  SetLocalVariant2();
  Loose(7);
  EXPECT_EQ(Actor_ReactToLooseBall(), 0);
  GameMode_SetPlayType(play_type_);
  GameMode_SetPlayVariant(variant_);
  EXPECT_EQ(chasers(), 0);

  Hold(H(1));
  EXPECT_EQ(Actor_ReactToLooseBall(), 0);  // held without the flag
  Actor_TakeMatchup(A(2), H(1), 0);
  ASSERT_EQ(Player_FindMatchedOpponent(H(1)), A(2));
  B()->flags = BALL_FLAG_HOLDER_LOOSE;
  EXPECT_EQ(Actor_ReactToLooseBall(), 1);
  EXPECT_EQ(chasers(), 1);
  ASSERT_NE(ChaseOf(A(2)), nullptr);
  EXPECT_EQ(ChaseOf(A(2))->mode, 5);
  Behavior_RunStack(A(2));
  EXPECT_NE(ChaseOf(A(2)), nullptr);  // the flagged ball keeps him going
  B()->flags = 0;
  Behavior_RunStack(A(2));
  EXPECT_EQ(ChaseOf(A(2)), nullptr);
}

// ------------------------------------------------- services

TEST_F(LOOSE_BALL_ROWS_TEST, AChaseIsPushedOnceOnAPlayerForAFreeBall) {
  GAME_ACTOR* p = H(1);
  Loose(7, 120.0f, 340.0f);
  EXPECT_EQ(Rules_TryChaseLooseBall(nullptr, B(), 2), 0);
  EXPECT_EQ(Rules_TryChaseLooseBall(p, nullptr, 2), 0);
  EXPECT_EQ(Rules_TryChaseLooseBall(Actor_GetFirstBench(), B(), 2), 0);
  EXPECT_EQ(Rules_TryChaseLooseBall(p, B(), 4), 1);
  EXPECT_EQ(Rules_TryChaseLooseBall(p, B(), 5), 0);
  EXPECT_EQ(p->behavior_stack->count, 1);
  const BEHAVIOR_CHASE_PARAMS* c = ChaseOf(p);
  EXPECT_EQ(c->ball, B());
  EXPECT_EQ(c->mode, 4);
  EXPECT_EQ(c->point[0], 120.0f);
  EXPECT_EQ(c->point[2], 340.0f);
  EXPECT_EQ(Top(p)->flags, BEHAVIOR_ROW_LOOSE_BALL);

  // The chase runs at the point and ends once a player holds the ball.
  Behavior_RunStack(p);
  EXPECT_EQ(p->controller->stick_angle, HeadingTo(p, 120.0f, 340.0f));
  Hold(A(1));
  Behavior_RunStack(p);
  EXPECT_EQ(p->behavior_stack->count, 0);
  Hold(p);
  EXPECT_EQ(Rules_TryChaseLooseBall(p, B(), 2), 0);  // the holder himself
}

// In the live passes' chase (mode 5) an attacker goes for a loose ball
// only while no defender stands nearer the point it will be at 0.7 s on;
// the restart actor goes at once, a defender is not held to the test, and
// a fetch (mode 2) is not weighed.
TEST_F(LOOSE_BALL_ROWS_TEST, AnAttackerLeavesALooseBallToANearerDefender) {
  ASSERT_EQ(Rules_GetState()->offence, Home());
  RULES_STATE* rules = Rules_GetState();
  GAME_ACTOR* const saved_restart = rules->restart_actor;
  const struct {
    const char* name;
    float defender[2];  // where the away slot-1 player stands
    bool restart;       // the attacker is the restart actor
    bool chases;
  } cases[] = {
      {"no defender near", {-700.0f, -1250.0f}, false, true},
      {"a defender beside the ball", {0.0f, 850.0f}, false, false},
      {"a defender just farther than the attacker", {450.0f, 900.0f}, false, true},
      {"the restart actor beside a nearer defender", {0.0f, 850.0f}, true, true},
  };
  GAME_ACTOR* attacker = H(2);  // at (-400, 800): 412 cm from the ball
  for (const auto& c : cases) {
    for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) Behavior_PopToLevel(q, 0);
    Loose(7, 0.0f, 900.0f, 0.0f);
    B()->velocity[0] = B()->velocity[1] = B()->velocity[2] = 0.0f;
    Place(A(1), c.defender[0], c.defender[1]);
    rules->restart_actor = c.restart ? attacker : saved_restart;
    EXPECT_EQ(Rules_TryChaseLooseBall(attacker, B(), 5), c.chases ? 1 : 0) << c.name;
    Behavior_PopToLevel(attacker, 0);
    EXPECT_EQ(Rules_TryChaseLooseBall(attacker, B(), 2), 1) << c.name << ": a fetch without the weighing";
    Behavior_PopToLevel(attacker, 0);
    EXPECT_EQ(Rules_TryChaseLooseBall(attacker, B(), 5), c.chases ? 1 : 0) << c.name;
    EXPECT_EQ(ChaseOf(attacker) != nullptr, c.chases) << c.name;
    // The defender is sent whoever stands nearer.
    EXPECT_EQ(Rules_TryChaseLooseBall(A(2), B(), 5), 1) << c.name;
  }
  rules->restart_actor = saved_restart;
}

TEST_F(LOOSE_BALL_ROWS_TEST, ReleasingTheBallRemembersTheHolderAndStampsTheState) {
  Hold(H(1));
  GameTimer_SetRootSeconds(31.0f);
  Ball_ReleaseFromHolder(B(), 8);
  EXPECT_EQ(B()->holder, nullptr);
  EXPECT_EQ(B()->last_holder, H(1));
  EXPECT_EQ(B()->state, 8);
  EXPECT_EQ(B()->state_time, 31.0f);
  EXPECT_EQ(Actor_IsHoldingBall(H(1)), 0);
  Ball_ReleaseFromHolder(nullptr, 7);  // nothing
  // A strip makes the ball loose from that moment.
  Hold(H(2));
  GameTimer_SetRootSeconds(33.0f);
  Ball_ReleaseFromHolder(B(), 7);
  EXPECT_EQ(B()->state, 7);
  EXPECT_EQ(B()->state_time, 33.0f);
}

TEST(LOOSE_BALL_COURT_TEST, ThePointIsInsideTheCourtByTheMargin) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float x, z, margin;
    int32_t inside;
  } cases[] = {{0, 0, 0, 1},          {762, 1432.56f, 0, 1},  {762.1f, 0, 0, 0},     {0, -1432.6f, 0, 0},
               {800, 0, 40, 1},       {700, 0, -62, 1},       {-700, 0, -63, 0},     {0, 1400, -30, 1},
               {nan, 0, 0, 0},        {0, nan, 100, 0}};
  for (const auto& c : cases) {
    const float p[4] = {c.x, 0.0f, c.z, 1.0f};
    EXPECT_EQ(Player_IsInsideCourt(p, c.margin), c.inside) << c.x << " " << c.z << " " << c.margin;
  }
  EXPECT_EQ(Player_IsInsideCourt(nullptr, 0.0f), 0);
}

}  // namespace loose_ball_rows_test
