#include "gameplay/multianim/locomotion/locomotion_facing.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_defence.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace locomotion_facing_test {

int32_t LFacingShort(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

class LocomotionFacing : public match_fixture::MATCH_TEST {
 protected:
  void TearDown() override {
    GameType_SetState(0);
    match_fixture::MATCH_TEST::TearDown();
  }
  // The offence's attack direction and its basket's z.
  static float Dir() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
};

// Through the facing table in a started match: the defender in the state
// faces his man in mode 2; modes 3 and 14 take a driven stick over 0.4,
// else the desired move over 0.4, else keep the facing; 11 the desired
// facing, 16 the facing. Every one marks both sides and forgets the
// remembered ones.
TEST_F(LocomotionFacing, TheTableFunctionsInAMatch) {
  Start();
  GAME_ACTOR* defender = Slot(Away(), 1);
  GAME_ACTOR* man = Slot(Home(), 1);
  ASSERT_TRUE(defender && man && defender->anim_state && defender->controller);
  CourtEval_AssignOpponent(defender, man);
  defender->behavior_stack->matchup_actor = man;
  Place(defender, 0.0f, 0.0f);
  Place(man, 300.0f, 0.0f);
  defender->physics->facing = 0x1234;
  ANIM_STATE* s = defender->anim_state;
  s->desc = &ANIM_STATE_ACTION;
  LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(s);
  *b = LOCOMOTION_BLOCK{};
  b->measure[0] = {0.5f, 0x2000, 0x3000};
  ACTOR_CONTROLLER* c = defender->controller;
  struct CASE {
    const char* name;
    int32_t mode;
    uint32_t buttons;
    float stick, desired_speed;
    int32_t facing;
  } cases[] = {
      {"the matchup", 2, 0, 0, 0.5f, 0x4000},
      {"a driven stick", 3, ANIM_BUTTON_STOP, 0.41f, 0.5f, 0x6000},
      {"an undriven stick: the desired move", 3, 0, 0.9f, 0.5f, 0x2000},
      {"a stick of 0.4 is not enough", 14, ANIM_BUTTON_STOP, 0.4f, 0.5f, 0x2000},
      {"nothing over 0.4: keep", 14, ANIM_BUTTON_STOP, 0.4f, 0.4f, 0x1234},
      {"the desired facing", 11, 0, 0, 0.0f, 0x3000},
      {"keep", 16, 0, 0, 0.5f, 0x1234},
  };
  for (const CASE& k : cases) {
    c->buttons = k.buttons;
    c->stick_magnitude = k.stick;
    c->stick_angle = 0x6000;
    b->measure[0].speed = k.desired_speed;
    b->active.flags = 0x61u;
    EXPECT_EQ(MultiAnim_GetModeFacing(defender, k.mode) & 0xffff, k.facing) << k.name;
    EXPECT_EQ(b->active.flags, 0xdu) << k.name;
    EXPECT_EQ(s->facing_mode, k.mode) << k.name;
  }
  c->buttons = 0;
  defender->behavior_stack->matchup_actor = nullptr;
}

TEST_F(LocomotionFacing, CourtFreedomOutsideState10AndBeyondTheCourtInIt) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 2);
  ASSERT_TRUE(a);
  const float d = Dir();
  struct CASE {
    int32_t state;
    float x, z;
    int32_t freely;
  } cases[] = {
      {0, 0, 0, 1},           {10, 0, 0, 0},           {10, 770.0f, 250.0f, 1},
      {10, 770.0f, 240.0f, 0}, {10, 770.0f, -250.0f, 0}, {10, 0, 1440.0f, 1},
  };
  for (const CASE& k : cases) {
    GameType_SetState(k.state);
    Place(a, k.x, d * k.z);
    EXPECT_EQ(MultiAnim_FacesCourtFreely(a), k.freely) << k.state << " " << k.x << " " << k.z;
  }
}

// The man M 600 cm from the attacked basket (curve 0.5), the ball 600 cm
// to his side; the defender A placed around M.
TEST_F(LocomotionFacing, TheHelpWeight) {
  Start();
  GAME_ACTOR* a = Slot(Away(), 2);
  GAME_ACTOR* m = Slot(Home(), 2);
  GAME_ACTOR* ball = Slot(Home(), 1);
  ASSERT_TRUE(a && m && ball);
  const float d = Dir();
  struct CASE {
    const char* name;
    float m_to_basket, ax, a_toward_basket;
    float weight;
  } cases[] = {
      {"toward the basket of his man", 600.0f, 0.0f, 100.0f, 0.5f},
      {"the man 304.8 from the basket", 304.8f, 0.0f, 100.0f, 0.4f},
      {"the man under the basket", 150.0f, 0.0f, 50.0f, 0.0f},
      {"half behind on the ball line", 600.0f, -76.2f, 0.0f, 0.25f},
      {"a full 152.4 behind", 600.0f, -152.4f, 0.0f, 0.0f},
      {"off the basket side by 60.96", 600.0f, 0.0f, -60.96f, 0.25f},
  };
  for (const CASE& k : cases) {
    const float mz = ACTOR_BASKET_Z - k.m_to_basket;
    Place(m, 0.0f, d * mz);
    Place(ball, 600.0f, d * mz);
    Place(a, k.ax, d * (mz + k.a_toward_basket));
    EXPECT_NEAR(MultiAnim_GetHelpWeight(a, m, ball), k.weight, 1e-4f) << k.name;
  }
  EXPECT_EQ(MultiAnim_GetHelpWeight(a, nullptr, ball), 0.0f);
}

class FacingModeChoice : public LocomotionFacing {
 protected:
  void TearDown() override {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
      Actor_ClearAssignment(a);
      if (a->anim_state && a->anim_state->desc == &ANIM_STATE_ACTION) a->anim_state->desc = nullptr;
      if (a->behavior_stack) a->behavior_stack->matchup_actor = nullptr;
    }
    LocomotionFacing::TearDown();
  }
  static LOCOMOTION_BLOCK* EnterState(GAME_ACTOR* a) {
    a->anim_state->desc = &ANIM_STATE_ACTION;
    LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(a->anim_state);
    *b = LOCOMOTION_BLOCK{};
    return b;
  }
};

// A forced mode wins in the state; a computer player the controller stops
// turns with the stick instead (mode 3). A user attacker far from his
// assignment point turns to the stick past 0.9 and 365.76 cm, and once in
// mode 3 past 0.2 and 304.8 cm.
TEST_F(FacingModeChoice, ForcedModesAndTheUserAttackersThresholds) {
  Start();
  GameType_SetState(10);
  Ball_GetCurrentBall()->holder = nullptr;
  GAME_ACTOR* a = Slot(Home(), 3);
  ASSERT_TRUE(a && a->controller);
  LOCOMOTION_BLOCK* b = EnterState(a);
  Place(a, 0.0f, 0.0f);
  a->physics->facing = 0x1000;
  b->measure[0] = {0.0f, 0, 0x2345};
  b->facing_mode = 11;
  EXPECT_EQ(MultiAnim_ChooseFacingMode(a), 0x2345);
  EXPECT_EQ(a->anim_state->facing_mode, 11);
  const ACTOR_CONTROLLER saved = *a->controller;
  a->controller->user_slot = -1;
  a->controller->buttons |= ANIM_BUTTON_STOP;
  a->controller->stick_magnitude = 0.0f;
  MultiAnim_ChooseFacingMode(a);
  EXPECT_EQ(a->anim_state->facing_mode, 3) << "stopped: mode 3 over the forced mode";
  *a->controller = saved;
  b->facing_mode = 0;

  a->controller->user_slot = 0;
  a->controller->assist_flags = 0;
  a->controller->stick_angle = 0x4000;
  struct CASE {
    int32_t last;
    float stick, distance;
    int32_t mode;
  } cases[] = {
      {0, 0.95f, 400.0f, 3}, {0, 0.95f, 350.0f, 0}, {0, 0.5f, 400.0f, 0},
      {3, 0.5f, 350.0f, 3},  {3, 0.5f, 300.0f, 0},  {3, 0.15f, 400.0f, 0},
  };
  for (const CASE& c : cases) {
    const float point[4] = {c.distance, 0.0f, 0.0f, 1.0f};
    Actor_SetAssignment(a, nullptr, nullptr, point, 1, 0);
    a->anim_state->facing_mode = c.last;
    a->controller->stick_magnitude = c.stick;
    MultiAnim_ChooseFacingMode(a);
    EXPECT_EQ(a->anim_state->facing_mode, c.mode) << "last " << c.last << " stick " << c.stick << " at " << c.distance;
  }
  *a->controller = saved;
}

// The off-ball defender with his man under the basket (help weight 0)
// faces the ball reference straight behind him; as the reference crosses
// the half turn the angle keeps its side within 5 degrees, not beyond.
TEST_F(FacingModeChoice, TheOffBallDefenderKeepsItsSideInTheBand) {
  Start();
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  GameType_SetState(10);
  Ball_GetCurrentBall()->holder = nullptr;
  GAME_ACTOR* d = Slot(Away(), 2);
  GAME_ACTOR* m = Slot(Home(), 2);
  GAME_ACTOR* r = Slot(Home(), 1);
  ASSERT_TRUE(d && m && r);
  LOCOMOTION_BLOCK* b = EnterState(d);
  d->behavior_stack->matchup_actor = m;
  Actor_SetAssignment(d, r, nullptr, nullptr, 1, 0);
  Place(m, 0.0f, Dir() * (ACTOR_BASKET_Z - 100.0f));
  Place(d, 0.0f, 0.0f);
  auto behind = [&](float degrees_off) {  // the reference 300 cm behind, off by degrees to +x
    const float rad = degrees_off * 3.14159265f / 180.0f;
    Place(r, 300.0f * std::sin(rad), -300.0f * std::cos(rad));
  };
  b->active.flags = 0xcu;  // the frame before faced by another function
  behind(1.0f);            // just on the positive side
  const int32_t first = MultiAnim_FaceAsHelpDefender(d);
  EXPECT_GT(first, 0);
  EXPECT_EQ(b->active.flags & 0x6cu, 0u) << "no side bits, the reference on the positive side";
  behind(-4.0f);  // across the half turn, inside the band
  EXPECT_GT(MultiAnim_FaceAsHelpDefender(d), 0x8000) << "kept on the positive side";
  EXPECT_EQ(b->active.flags & 0x40u, 0u);
  behind(-6.0f);  // beyond the band
  EXPECT_LT(MultiAnim_FaceAsHelpDefender(d), 0) << "flips";
  EXPECT_EQ(b->active.flags & 0x40u, 0x40u);
}

// The on-ball defender 300 cm in front of the handler (both on the line to
// the basket at +z): a small error stays under the 0.4 threshold; a large
// one turns by the weight, and past 90 degrees keeps the recorded side
// (0x4 adds a full turn to a negative turn) or takes the basket's side; a
// full weight marks both sides. Near the basket the side test gives the
// offset by the handler's run across his line.
TEST_F(FacingModeChoice, TheOnBallDefenderTurnsByItsWeightAndKeepsItsSide) {
  Start();
  court_turn::SendHomeTowardPlusZ();
  GameType_SetState(10);
  GAME_ACTOR* d = Slot(Away(), 1);
  GAME_ACTOR* m = Slot(Home(), 1);
  ASSERT_TRUE(d && m && m->controller && m->anim_state);
  Ball_GetCurrentBall()->holder = m;
  LOCOMOTION_BLOCK* b = EnterState(d);
  d->behavior_stack->matchup_actor = m;
  Place(d, 0.0f, 0.0f);
  Place(m, 0.0f, 300.0f);
  m->physics->velocity[0] = m->physics->velocity[2] = 0.0f;
  const ACTOR_CONTROLLER saved = *m->controller;
  m->controller->assist_flags = 0;
  struct CASE {
    const char* name;
    int32_t facing;
    float stick;
    uint32_t sides;
    int32_t want;
    uint32_t sides_after;
  } cases[] = {
      {"11 degrees off: under the threshold", 0x0800, 1.0f, 0xcu, 0x0800, 0xcu},
      {"135 degrees at full weight", 0x6000, 1.0f, 0xcu, 0, 0xcu},
      {"135 degrees, weight 0.85, the basket's side", 0x6000, 0.5f, 0xcu, 0x6000 - 20890, 0x8u},
      {"the recorded positive side goes the long way", 0x6000, 0.5f, 0x4u, (0x6000 + 34816) & 0xffff, 0x4u},
  };
  for (const CASE& c : cases) {
    d->physics->facing = c.facing;
    m->controller->stick_magnitude = c.stick;
    b->active.flags = c.sides;
    EXPECT_EQ(MultiAnim_FaceBallHandlerAsDefender(d), c.want) << c.name;
    EXPECT_EQ(b->active.flags & 0xcu, c.sides_after) << c.name;
  }

  // The handler running on away from him: the aim leads him by 0.3 s of
  // his run only while he holds a sprint button (not for the same bits
  // among his assist flags).
  m->physics->velocity[0] = m->physics->velocity[2] = 300.0f;
  const int32_t led = static_cast<int32_t>(Util_Atan2Angle16(90.0f, 390.0f)) & 0xffff;
  struct LEAD {
    const char* name;
    uint32_t buttons, assist;
    int32_t want;
  } leads[] = {
      {"not sprinting: at the man", 0, 0, 0},
      {"sprinting: ahead of him", ANIM_BUTTON_SPRINT, 0, led},
      {"a user's sprint: ahead of him", ANIM_BUTTON_USER_SPRINT, 0, led},
      {"the bits among his assist flags: at the man", 0, 0x5u, 0},
  };
  for (const LEAD& c : leads) {
    m->controller->buttons = c.buttons;
    m->controller->assist_flags = c.assist;
    m->controller->stick_magnitude = 1.0f;
    d->physics->facing = 0x6000;
    b->active.flags = 0xcu;
    EXPECT_EQ(MultiAnim_FaceBallHandlerAsDefender(d), c.want) << c.name;
  }
  m->controller->buttons = 0;
  m->controller->assist_flags = 0;
  m->physics->velocity[0] = m->physics->velocity[2] = 0.0f;

  // Near the basket, the handler running across toward +x.
  Place(d, 0.0f, 700.0f);
  Place(m, 0.0f, 1000.0f);
  m->physics->velocity[0] = 300.0f;
  m->anim_state->speed_carry_weight = 1.0f;
  m->controller->stick_magnitude = 1.0f;
  d->physics->facing = 0;
  b->active.flags = 0xcu;
  EXPECT_EQ(MultiAnim_FaceBallHandlerAsDefender(d), 0) << "no side test: straight at the man";
  LOCOMOTION_DEFENCE_SEAMS seams{};
  seams.TeamAI_PassesOnBallSideTest = [](const GAME_ACTOR*, const GAME_ACTOR*) { return 1; };
  MultiAnim_SetLocomotionDefenceSeams(&seams);
  const int32_t offset = LFacingShort(MultiAnim_FaceBallHandlerAsDefender(d));
  EXPECT_LT(offset, -0x1000) << "turned off the man against his run";
  EXPECT_GT(offset, -0x2aab) << "by at most the 60-degree offset times the weight";
  MultiAnim_SetLocomotionDefenceSeams(nullptr);
  m->anim_state->speed_carry_weight = 0.0f;
  *m->controller = saved;
}

// Mode 15: a computer attacker faces his nearest team-mate; under row R2
// the angle in word 30 of his top behaviour's parameters, R3 word 18; a
// user attacker without assist keeps his facing.
TEST_F(FacingModeChoice, TheLinkedTeammateFacing) {
  Start();
  court_turn::SendHomeTowardPlusZ();
  GameType_SetState(10);
  GAME_ACTOR* a = Slot(Home(), 2);
  ASSERT_TRUE(a && a->controller && a->behavior_stack);
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p)) Place(p, 2000.0f, 0.0f);
  Place(a, 0.0f, 0.0f);
  Place(Slot(Home(), 4), 0.0f, -300.0f);
  a->physics->facing = 0x1234;
  const ACTOR_CONTROLLER saved = *a->controller;
  a->controller->user_slot = -1;
  EXPECT_EQ(MultiAnim_GetModeFacing(a, 15) & 0xffff, 0x8000) << "the nearest team-mate behind";
  BEHAVIOR_STACK* st = a->behavior_stack;
  const int32_t count = st->count;
  st->count = 1;
  const int32_t w30 = 0x2222, w18 = 0x3333;
  std::memcpy(st->entries[0].params + 4 * 30, &w30, 4);
  std::memcpy(st->entries[0].params + 4 * 18, &w18, 4);
  static int32_t top = 0;
  MULTIANIM_SEAMS seams{};
  seams.Behavior_IsTopRow = [](const GAME_ACTOR*, int32_t row) { return row == top ? 1 : 0; };
  MultiAnim_SetSeams(&seams);
  top = 2;
  EXPECT_EQ(MultiAnim_GetModeFacing(a, 15), 0x2222) << "R2: word 30";
  top = 3;
  EXPECT_EQ(MultiAnim_GetModeFacing(a, 15), 0x3333) << "R3: word 18";
  MultiAnim_SetSeams(nullptr);
  st->count = count;
  a->controller->user_slot = 0;
  a->controller->assist_flags = 0;
  EXPECT_EQ(MultiAnim_GetModeFacing(a, 15), 0x1234) << "a user without assist";
  *a->controller = saved;
}

namespace {
GAME_ACTOR* role19 = nullptr;
GAME_ACTOR* RoleActor(int32_t role) { return role == 19 ? role19 : nullptr; }
}  // namespace

// Mode 0 in a live frame: the attacker faces his assignment point; a
// defender whose man is not the ball reference faces as a help defender;
// one on the handler as the on-ball defender. Without a handler the reference is
// the on-court player the defender's assignment names; the loose test also
// takes role actor 19 in game state 8.
TEST_F(FacingModeChoice, TheDefaultModeByTeamAndBallReference) {
  Start();
  GameType_SetState(10);
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* attacker = Slot(Home(), 3);
  GAME_ACTOR* handler = Slot(Home(), 1);
  GAME_ACTOR* helper = Slot(Away(), 3);
  GAME_ACTOR* on_ball = Slot(Away(), 1);
  ASSERT_TRUE(ball && attacker && handler && helper && on_ball);
  ball->holder = nullptr;
  ball->last_holder = nullptr;
  ball->state = 0;
  for (GAME_ACTOR* a : {attacker, helper, on_ball}) EnterState(a);
  Place(attacker, 0.0f, 0.0f);
  Place(handler, 0.0f, Dir() * 600.0f);
  Place(helper, -200.0f, Dir() * 300.0f);
  Place(on_ball, 0.0f, Dir() * 500.0f);
  helper->behavior_stack->matchup_actor = attacker;
  on_ball->behavior_stack->matchup_actor = handler;
  const float point[4] = {300.0f, 0.0f, 0.0f, 1.0f};
  Actor_SetAssignment(attacker, nullptr, nullptr, point, 1, 0);
  EXPECT_EQ(MultiAnim_GetModeFacing(attacker, 0) & 0xffff, 0x4000) << "toward the point at +x";
  EXPECT_EQ(MultiAnim_LocomotionBlock(attacker->anim_state)->active.flags & 0x6cu, 0xcu);

  EXPECT_EQ(MultiAnim_IsMatchupBallHandler(on_ball, 0), 0) << "no handler, no assignment: no reference";
  Actor_SetAssignment(on_ball, handler, nullptr, nullptr, 1, 0);
  EXPECT_EQ(MultiAnim_IsMatchupBallHandler(on_ball, 0), 1) << "the assignment's on-court target";
  on_ball->physics->facing = 0x1234;
  EXPECT_EQ(MultiAnim_GetModeFacing(on_ball, 0), MultiAnim_FaceBallHandlerAsDefender(on_ball))
      << "the handler's matchup faces as the on-ball defender";

  ball->holder = handler;
  Actor_SetAssignment(helper, handler, nullptr, nullptr, 1, 0);
  helper->physics->facing = 0x1234;
  const int32_t help = MultiAnim_FaceAsHelpDefender(helper);
  EXPECT_NE(help & 0xffff, 0x1234);
  EXPECT_EQ(MultiAnim_GetModeFacing(helper, 0), help);
  EXPECT_EQ(MultiAnim_IsMatchupBallHandler(helper, 1), 0);

  ball->holder = nullptr;
  MULTIANIM_SEAMS seams{};
  seams.Actor_GetRoleActor = RoleActor;
  MultiAnim_SetSeams(&seams);
  role19 = attacker;
  GameType_SetState(8);
  EXPECT_EQ(MultiAnim_IsMatchupBallHandler(helper, 1), 1) << "role actor 19 in state 8, loose";
  EXPECT_EQ(MultiAnim_IsMatchupBallHandler(helper, 0), 0);
  GameType_SetState(10);
  EXPECT_EQ(MultiAnim_IsMatchupBallHandler(helper, 1), 0) << "only in state 8";
  MultiAnim_SetSeams(nullptr);
  role19 = nullptr;
}

}  // namespace locomotion_facing_test
