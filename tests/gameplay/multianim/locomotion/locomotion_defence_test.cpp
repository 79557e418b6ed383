#include "gameplay/multianim/locomotion/locomotion_defence.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_measure.h"
#include "gameplay/multianim/locomotion/locomotion_situation.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace locomotion_defence_test {

// What the tests' seams answer.
namespace world {
int32_t defence = 1, ball_side = 1, guard = 1, has_input = 0;
LOCOMOTION_USER_INPUT input = {};
const ANIM_STATE_DESC setup_state = {0x05000000u};
int32_t Defence(const GAME_ACTOR*, int32_t) { return defence; }
int32_t BallSide(const GAME_ACTOR*) { return ball_side; }
int32_t Guard(const GAME_ACTOR*, const GAME_ACTOR*) { return guard; }
int32_t Input(int32_t, LOCOMOTION_USER_INPUT* out) {
  *out = input;
  return has_input;
}
const ANIM_STATE_DESC* Setup() { return &setup_state; }
}  // namespace world

// The home slot-1 player (the man, at centre court facing the basket he
// attacks) and the away slot-1 defender, in the locomotion state 150 cm in
// front of him on his line to the basket, facing him: a computer defender
// who may cut off.
class LocomotionDefence : public match_fixture::MATCH_TEST {
 public:
  void SetUp() override {
    match_fixture::MATCH_TEST::SetUp();
    StartStepped();
    GameTimer_SetRootSeconds(10.0f);
    world::defence = world::ball_side = world::guard = 1;
    world::has_input = 0;
    world::input = {};
    MULTIANIM_SEAMS s = {};
    s.Anim_IsDefenceTest = world::Defence;
    s.Anim_IsBallSideTest = world::BallSide;
    MultiAnim_SetSeams(&s);
    LOCOMOTION_DEFENCE_SEAMS d = {};
    d.Rules_PassesGuardTest = world::Guard;
    d.Presentation_GetUserInput = world::Input;
    d.Anim_GetDefensiveSetupState = world::Setup;
    MultiAnim_SetLocomotionDefenceSeams(&d);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    GameType_SetState(10);
    man = Slot(Home(), 1);
    defender = Slot(Away(), 1);
    ASSERT_TRUE(man && defender && man->controller && defender->controller);
    dir = static_cast<float>(Actor_GetAttackDirection(Home()));
    CourtEval_AssignOpponent(defender, man);
    defender->behavior_stack->matchup_actor = man;
    was = defender->anim_state->desc;
    defender->anim_state->desc = &ANIM_STATE_ACTION;
    b = MultiAnim_LocomotionBlock(defender->anim_state);
    *b = LOCOMOTION_BLOCK{};
    man_desc = man->anim_state->desc;
    controller = *defender->controller;
    plant_group.lists[3] = &plant;
    Reset();
  }
  void TearDown() override {
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    *b = LOCOMOTION_BLOCK{};
    *defender->controller = controller;
    man->anim_state->desc = man_desc;
    defender->anim_state->desc = was;
    defender->behavior_stack->matchup_actor = nullptr;
    CourtEval_AssignOpponent(defender, nullptr);
    MultiAnim_SetSeams(nullptr);
    MultiAnim_SetLocomotionDefenceSeams(nullptr);
    GameType_SetState(0);
    GameTimer_DetachRoot();
    match_fixture::MATCH_TEST::TearDown();
  }
  int32_t Toward(const GAME_ACTOR* from, float x, float z) const {
    return static_cast<int32_t>(Util_Atan2Angle16(x - from->physics->position[0], z - from->physics->position[2]));
  }
  int32_t TowardMan() const { return Toward(defender, man->physics->position[0], man->physics->position[2]); }
  void PlaceDefender(float x, float z) {
    Place(defender, x, dir * z);
    defender->physics->facing = TowardMan();
    b->measure[0] = {0.5f, TowardMan(), defender->physics->facing};
    b->measure[2] = {0.0f, TowardMan(), defender->physics->facing};
  }
  // The computer defender's cut-off that answers 0. A team-mate of the man
  // holds the ball: with nobody holding it, the defender's record (his man)
  // would name the man as the ball's player.
  void Reset() {
    Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 2));
    GameType_SetState(10);
    defender->kind = ACTOR_KIND_PLAYER;
    *defender->controller = controller;
    defender->controller->user_slot = -1;
    defender->controller->assist_flags = 0;
    defender->controller->stick_magnitude = 0.0f;
    defender->anim_state->time_in_state = 1.0f;
    b->active = LOCOMOTION_SELECTION{};
    b->active.time = 0.5f;
    b->active.group = &plant_group;
    b->pending = LOCOMOTION_SELECTION{};
    b->pending.flags = LOCOMOTION_SEL_HOLD;
    b->pending_move = 0;
    b->measure[1] = {};
    Place(man, 0.0f, 0.0f);
    man->physics->facing = Toward(man, 0.0f, dir * ACTOR_BASKET_Z);
    man->physics->velocity[0] = 0.0f;
    man->physics->velocity[2] = dir * 300.0f;
    man->anim_state->speed = 0.8f;
    man->anim_state->time_in_state = 1.0f;
    man->anim_state->desc = man_desc;
    man->anim_state->backdown.contact_slot = 0;
    man->controller->stick_magnitude = 0.8f;
    PlaceDefender(0.0f, 150.0f);
  }
  void Human() {
    defender->controller->user_slot = 0;
    defender->controller->assist_flags = 0;
  }
  GAME_ACTOR* man = nullptr;
  GAME_ACTOR* defender = nullptr;
  LOCOMOTION_BLOCK* b = nullptr;
  const ANIM_STATE_DESC* was = nullptr;
  const ANIM_STATE_DESC* man_desc = nullptr;
  ACTOR_CONTROLLER controller = {};
  float dir = 1.0f;
  LOCOMOTION_ENTRY plant = {};
  LOCOMOTION_GROUP plant_group = {};
};

TEST_F(LocomotionDefence, EachCutOffCodeOnce) {
  static const ANIM_STATE_DESC backdown = {0x24000000u};
  ASSERT_EQ(defender->assignment, man) << "the record names the man";
  ASSERT_EQ(MultiAnim_IsMatchupBallHandler(defender, 0), 0) << "a team-mate holds the ball";
  struct CASE {
    const char* name;
    std::function<void(LocomotionDefence&)> set;
    int32_t code;
  } cases[] = {
      {"a computer defender who may cut off", [](LocomotionDefence&) {}, 0},
      {"not an on-court player", [](LocomotionDefence& t) { t.defender->kind = ACTOR_KIND_BENCH; }, 2},
      {"no active time", [](LocomotionDefence& t) { t.b->active.time = 0.0f; }, 3},
      {"no plant list", [](LocomotionDefence& t) { t.b->active.group = nullptr; }, 6},
      {"not live play", [](LocomotionDefence&) { GameType_SetState(8); }, 4},
      {"a turn lock", [](LocomotionDefence& t) { t.b->active.flags |= 0x1000u; }, 7},
      {"off the ball on the far side", [](LocomotionDefence&) { world::ball_side = 0; }, 8},
      {"the man backs down", [](LocomotionDefence& t) { t.man->anim_state->desc = &backdown; }, 9},
      {"the handler, his turn toward the man", [](LocomotionDefence& t) {
         Ball_SetHolder(Ball_GetCurrentBall(), t.man);
         t.b->active.time = 0.2f;
       }, 10},
      {"a user's cut-off input", [](LocomotionDefence& t) {
         t.Human();
         world::has_input = 1;
         world::input.bits = 0x10000u;
       }, 1},
      {"a user in the defence and ball tests with input", [](LocomotionDefence& t) {
         t.Human();
         world::has_input = 1;
       }, 1},
      {"a user at full stick", [](LocomotionDefence& t) {
         t.Human();
         t.defender->controller->stick_magnitude = 0.95f;
       }, 1},
      {"a user short of full stick", [](LocomotionDefence& t) { t.Human(); }, 0xd},
      {"a user holding his sprint button short of full stick", [](LocomotionDefence& t) {
         t.Human();
         t.defender->controller->buttons = ANIM_BUTTON_USER_SPRINT;
       }, 1},
      {"an assisted user's input", [](LocomotionDefence& t) {
         t.Human();
         t.defender->controller->assist_flags = 0x2u;
         world::has_input = 1;
         world::input.bits = 0x10000u;
       }, 1},
      {"the man turned off his basket", [](LocomotionDefence& t) { t.man->physics->facing += 0x3400; }, 0xe},
      {"the man slow", [](LocomotionDefence& t) {
         t.man->anim_state->speed = 0.5f;
         t.man->controller->stick_magnitude = 0.5f;
       }, 0x11},
      {"near the basket", [](LocomotionDefence& t) { t.PlaceDefender(0.0f, 1000.0f); }, 0xf},
      {"far from the man", [](LocomotionDefence& t) { t.PlaceDefender(0.0f, -300.0f); }, 0xb},
      {"the man carries no ball", [](LocomotionDefence& t) { t.b->pending.flags = 0; }, 5},
      {"the man walks", [](LocomotionDefence& t) { t.man->physics->velocity[2] = t.dir * 100.0f; }, 0xc},
      {"beside the man's line", [](LocomotionDefence& t) { t.PlaceDefender(150.0f, 30.0f); }, 0x10},
      {"turned away, moving off the basket", [](LocomotionDefence& t) { t.defender->physics->facing += 0x7000; },
       0x12},
      {"every error wide", [](LocomotionDefence& t) { t.defender->physics->facing += 0x6800; }, 0x13},
      {"wide errors outside a start", [](LocomotionDefence& t) {
         t.defender->physics->facing += 0x5800;
         t.b->active.kind = 1;
       }, 0x15},
      {"wide errors in a start, travel turned", [](LocomotionDefence& t) {
         t.defender->physics->facing += 0x5800;
         t.b->pending.kind = 1;
         t.b->measure[2].direction += 0x6000;
       }, 0x14},
      {"a wide wanted turn", [](LocomotionDefence& t) { t.b->measure[0].facing += 0x6000; }, 0x16},
  };
  for (const CASE& c : cases) {
    Reset();
    world::ball_side = 1;
    world::has_input = 0;
    world::input = {};
    c.set(*this);
    EXPECT_EQ(MultiAnim_CheckCutOff(defender), c.code) << c.name;
  }
  Reset();
  man->anim_state->desc = &backdown;
  man->anim_state->backdown.contact_slot = 17;
  EXPECT_EQ(MultiAnim_CheckCutOff(defender), 0) << "a contact sub-kind of the back-down does not refuse";
}

// A human defender guarding the handler: the bit comes within 213.36 cm and,
// once set, holds to 304.8 cm.
TEST_F(LocomotionDefence, TheGuardBitHoldsTo304CmOnceSetAt213) {
  Human();
  Ball_SetHolder(Ball_GetCurrentBall(), man);
  ASSERT_EQ(MultiAnim_IsMatchupBallHandler(defender, 0), 1);
  struct CASE {
    int32_t set;
    float distance;
    int32_t result;
  } cases[] = {{0, 213.0f, 1}, {0, 214.0f, 0}, {1, 214.0f, 1}, {1, 304.0f, 1}, {1, 305.5f, 0}};
  for (const CASE& c : cases) {
    PlaceDefender(0.0f, c.distance);
    b->measure[0].speed = 0.0f;
    b->active.flags = c.set ? LOCOMOTION_SEL_GUARD : 0u;
    EXPECT_EQ(MultiAnim_UpdateGuardBit(defender, 0.0f), c.result) << c.set << " at " << c.distance;
    EXPECT_EQ((b->active.flags & LOCOMOTION_SEL_GUARD) != 0, c.result == 1) << c.set << " at " << c.distance;
  }
  // A fast defender gets no bit; one who has it keeps it.
  PlaceDefender(0.0f, 200.0f);
  b->measure[0].speed = 0.7f;
  b->active.flags = 0;
  EXPECT_EQ(MultiAnim_UpdateGuardBit(defender, 0.0f), 0);
  b->active.flags = LOCOMOTION_SEL_GUARD;
  EXPECT_EQ(MultiAnim_UpdateGuardBit(defender, 0.0f), 1);
  // With the bit, the assisted speed keeps him at a guarding pace near a
  // man who has reached his goal (no goal is known: every man has).
  LOCOMOTION_MEASUREMENT m = {0.9f, TowardMan(), 0};
  EXPECT_EQ(MultiAnim_AssistDefenderSpeed(defender, &m), 1);
  EXPECT_FLOAT_EQ(m.speed, 0.625f);
  world::guard = 0;
  EXPECT_EQ(MultiAnim_UpdateGuardBit(defender, 0.0f), 0) << "the rules' guard test refuses";
  EXPECT_EQ(b->active.flags & LOCOMOTION_SEL_GUARD, 0u);
}

// Entering from the defensive set-up toward his man, a human defender's
// desired and assisted moves ease in for half a second.
TEST_F(LocomotionDefence, TheDefensiveStartEasesInForHalfASecond) {
  Human();
  defender->anim_state->prev_desc = &world::setup_state;
  defender->controller->stick_angle = TowardMan();
  ASSERT_EQ(MultiAnim_IsDefensiveStart(defender), 1);
  defender->controller->stick_angle = TowardMan() + 0x3000;
  EXPECT_EQ(MultiAnim_IsDefensiveStart(defender), 0) << "the stick off the man";
  defender->controller->stick_angle = TowardMan();
  defender->controller->stick_magnitude = 0.8f;
  struct CASE {
    float t;
    int32_t kept;
  } cases[] = {{0.25f, 1}, {0.5f, 1}, {0.51f, 0}};
  for (const CASE& c : cases) {
    b->pending_move = LOCOMOTION_MOVE_DEFENSIVE_START;
    defender->anim_state->time_in_state = c.t;
    MultiAnim_MeasureMove(defender, 0);
    EXPECT_EQ((b->pending_move & LOCOMOTION_MOVE_DEFENSIVE_START) != 0, c.kept == 1) << c.t;
    if (c.kept) EXPECT_FLOAT_EQ(b->measure[0].speed, 0.8f * c.t) << c.t;
    else EXPECT_FLOAT_EQ(b->measure[0].speed, 0.8f) << c.t;
  }
}

// The move speed value: 25 without a dribble, the man's dribble rating by
// index below 10, none from 10: minus the defender's rating 12.
TEST_F(LocomotionDefence, TheMoveSpeedValueByDribbleIndex) {
  PLAYER_GAME_STATE* ds = Player_GetActorGameState(defender);
  PLAYER_GAME_STATE* ms = Player_GetActorGameState(man);
  ASSERT_TRUE(ds && ms);
  const float r12 = static_cast<float>(Player_GetRating(ds, 12));
  EXPECT_FLOAT_EQ(MultiAnim_GetMoveSpeedValue(man, defender), 25.0f - r12);
  DRIBBLE_ENTRY entry = {};
  man->anim_state->desc = &DRIBBLE_STATE;
  TeamAI_DribbleScratch(man->anim_state)->entry = &entry;
  struct CASE {
    int32_t index;
    int32_t rating;  // -1: none
  } cases[] = {{0, 58}, {3, 60}, {6, 61}, {7, 62}, {8, 57}, {9, 56}, {10, -1}, {16, -1}};
  for (const CASE& c : cases) {
    entry.kind = c.index;
    const float v = c.rating < 0 ? 0.0f : static_cast<float>(Player_GetRating(ms, c.rating));
    EXPECT_FLOAT_EQ(MultiAnim_GetMoveSpeedValue(man, defender), v - r12) << c.index;
  }
  man->anim_state->desc = man_desc;
}

// A computer frame with a hold sets the stamp 1/6 s on; the player taken
// over by a user reports mode 1 from it until the stamp passes.
TEST_F(LocomotionDefence, HoldModeOneForASixthOfASecondAfterAComputerHold) {
  defender->controller->buttons = ANIM_BUTTON_SPRINT;
  b->measure[0].speed = 0.95f;
  ASSERT_NE(MultiAnim_GetHoldMode(defender), 0);
  Human();
  b->idle_variant_timer = 1.0f;
  struct CASE {
    float after;
    int32_t mode;
  } cases[] = {{0.0f, 1}, {0.16f, 1}, {0.17f, 0}};
  for (const CASE& c : cases) {
    GameTimer_SetRootSeconds(10.0f + c.after);
    EXPECT_EQ(MultiAnim_GetHoldMode(defender), c.mode) << c.after;
  }
}

// A defender's extra kinds: 3, 7, 8 (and 5 as the primary defender); on
// the handler's man below full desired speed also 3, 4, 5, 7, 9. They join
// the admission pass as candidates, each still held by its dwell time.
TEST_F(LocomotionDefence, TheDefenderKindBitsAreCandidatesOfTheAdmission) {
  EXPECT_EQ(MultiAnim_GetDefenderKindBits(defender), 0x188u) << "the man holds no ball";
  Ball_SetHolder(Ball_GetCurrentBall(), man);
  b->measure[0].speed = 0.5f;
  EXPECT_EQ(MultiAnim_GetDefenderKindBits(defender), 0x3b8u) << "on the handler, under full speed";
  b->measure[0].speed = 1.0f;
  b->measure[1].speed = 0.5f;
  EXPECT_EQ(MultiAnim_GetDefenderKindBits(defender), 0x188u) << "at full desired speed";
  LOCOMOTION_DEFENCE_SEAMS d = MultiAnim_GetLocomotionDefenceSeams();
  d.Anim_IsPrimaryDefender = [](const GAME_ACTOR*) { return 1; };
  MultiAnim_SetLocomotionDefenceSeams(&d);
  EXPECT_EQ(MultiAnim_GetDefenderKindBits(defender), 0x1a8u) << "the primary defender adds kind 5";
  d.Anim_IsPrimaryDefender = nullptr;
  MultiAnim_SetLocomotionDefenceSeams(&d);

  // Resting (kind 0, desired 0): the permission row gives kinds 3 and 8.
  b->measure[0].speed = 0.5f;
  b->active.kind = 0;
  b->active.entry = nullptr;
  b->assisted = LOCOMOTION_SELECTION{};
  b->time_since_enter = 1.0f;
  b->time_in_kind = 1.0f;
  EXPECT_EQ(Anim_GetAdmittedKinds(defender, 0, 0, &b->assisted), 0x3b9u) << "a defender";
  b->time_in_kind = 0.0f;
  EXPECT_EQ(Anim_GetAdmittedKinds(defender, 0, 0, &b->assisted), 0x299u) << "kinds 5 and 8 wait their dwell";
  Rules_GetState()->defence = Home();
  Rules_GetState()->offence = Away();
  b->time_in_kind = 1.0f;
  EXPECT_EQ(Anim_GetAdmittedKinds(defender, 0, 0, &b->assisted), 0x109u) << "on the offence: the table alone";
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
}

// The defender's idle glance at his man: high 0x21000 inside the threshold
// (30 degrees within the reach, 15 beyond reach + 30.48), else 0x28000 or
// 0x22000 by the side, nothing beyond 90 degrees. A glance marks 0x40000
// and 0x200 and moves the deadline 1 s on; none again while 0x40000 stays,
// none before the deadline, none in a game of one period. These are the
// angles of a defender whose record names nobody; a record naming his man
// takes the glance kinds of an actor assignment (TheGlanceKinds).
TEST_F(LocomotionDefence, TheIdleGlanceByAngleAndReachOncePerMark) {
  Rules_GetState()->period_count = 4;
  Actor_ClearAssignment(defender);
  struct CASE {
    float distance;
    int32_t turn;  // the defender's facing off his man
    uint32_t high;
  } cases[] = {
      {100.0f, 0x1000, 0x21000u}, {300.0f, 0x1000, 0x22000u}, {300.0f, -0x1000, 0x28000u},
      {300.0f, 0x0800, 0x21000u}, {100.0f, 0x3000, 0x22000u}, {100.0f, 0x4800, 0u},
  };
  for (const CASE& c : cases) {
    PlaceDefender(0.0f, c.distance);
    defender->physics->facing = (TowardMan() + c.turn) & 0xffff;
    b->pending_move = 0;
    b->active.flags = 0;
    b->idle_deadline = 9.0f;
    const uint64_t m = MultiAnim_GetDefenderIdleMask(defender);
    const uint32_t high = static_cast<uint32_t>(m >> 32), low = static_cast<uint32_t>(m);
    EXPECT_EQ(high & ~0x40000000u, c.high) << c.distance << " " << c.turn;
    EXPECT_EQ(low == 0x200000u, (high & 0x40000000u) != 0) << "the chance sets both or neither";
    if (!c.high) continue;
    EXPECT_EQ(b->pending_move, LOCOMOTION_MOVE_IDLE);
    EXPECT_EQ(b->active.flags, LOCOMOTION_SEL_PICK_FAILED);
    EXPECT_FLOAT_EQ(b->idle_deadline, 10.0f);
    EXPECT_EQ(MultiAnim_GetDefenderIdleMask(defender), 0u) << "not again while 0x40000 stays";
  }
  b->pending_move = 0;
  b->idle_deadline = 10.5f;
  EXPECT_EQ(MultiAnim_GetDefenderIdleMask(defender), 0u) << "before the idle deadline";
  b->idle_deadline = 9.0f;
  Rules_GetState()->period_count = 1;
  EXPECT_EQ(MultiAnim_GetDefenderIdleMask(defender), 0u) << "a game of one period";
  Rules_GetState()->period_count = 4;
  EXPECT_EQ(MultiAnim_GetDefenderIdleMask(man), 0u) << "not on the offence";
}

// The glance kinds: 3 at the target player unless the assignment names an
// actor; 0 without one in play type 0; a point assignment (kinds 5, 6) by
// the pass code's point test; an actor assignment only for that actor,
// within 213.36 cm of its point, 1 while he passes.
TEST_F(LocomotionDefence, TheGlanceKinds) {
  PlaceDefender(0.0f, 150.0f);
  const GAME_ACTOR* out = nullptr;
  float point[4] = {};
  auto kind = [&](int32_t k, const GAME_ACTOR* who, const GAME_ACTOR* p, float z) {
    const LOCOMOTION_GLANCE_TARGET t = {k, who, {0.0f, 0.0f, dir * z, 1.0f}};
    return MultiAnim_GetGlanceKind(&t, defender, p, &out, point);
  };
  EXPECT_EQ(kind(8, nullptr, man, 0.0f), 3) << "no assignment: at the man";
  EXPECT_EQ(out, defender);
  EXPECT_EQ(kind(8, nullptr, nullptr, 0.0f), 0) << "nobody, play type 0";
  const int32_t type = GameMode_GetPlayType();
  GameMode_SetPlayType(1);
  EXPECT_EQ(kind(5, nullptr, nullptr, 0.0f), 0) << "play type 1: no point test";
  MultiAnim_SetGlancePointTest([](const GAME_ACTOR*, const GAME_ACTOR*, const float*) { return 1; });
  EXPECT_EQ(kind(6, nullptr, nullptr, 0.0f), 3) << "the point test turns him";
  MultiAnim_SetGlancePointTest(nullptr);
  GameMode_SetPlayType(type);
  EXPECT_EQ(kind(1, defender, man, 0.0f), 0) << "the assignment names another actor";
  EXPECT_EQ(kind(1, man, man, -200.0f), 0) << "farther than 213.36 from the point";
  const ANIM_STATE_DESC passing = {0x1d000000u, nullptr, nullptr, nullptr, nullptr};
  man->anim_state->desc = &passing;
  EXPECT_EQ(kind(1, man, man, 0.0f), 1) << "the man passes";
  EXPECT_EQ(out, defender) << "no receiver: the glancer";
  man->anim_state->desc = man_desc;
}

// The base request: high bit 4 when the defender retreats (by his
// assignment's mode, or at full stick in other modes), high 0x400 while
// his desired move points within 90 degrees of the basket his side attacks.
TEST_F(LocomotionDefence, TheBaseRequestByRetreatAndBasketSide) {
  const float own_basket = static_cast<float>(Actor_GetAttackDirection(Away())) * ACTOR_BASKET_Z;
  const int32_t toward = Toward(defender, 0.0f, own_basket);
  struct CASE {
    const char* name;
    int32_t mode;
    float speed;
    int32_t direction;
    uint32_t high;
  } cases[] = {
      {"mode 2 retreats, away from the basket", 2, 0.5f, toward + 0x8000, 0x4u},
      {"mode 7 retreats toward it", 7, 0.5f, toward, 0x404u},
      {"mode 3 walking toward it", 3, 0.5f, toward + 0x4000, 0x400u},
      {"mode 3 at full stick retreats", 3, 0.95f, toward - 0x4001, 0x4u},
      {"no assignment, walking", ACTOR_ASSIGNMENT_NONE, 0.5f, toward + 0x4001, 0},
  };
  for (const CASE& c : cases) {
    defender->assignment_record.present = c.mode != ACTOR_ASSIGNMENT_NONE;
    defender->assignment_record.mode = c.mode;
    b->measure[0].speed = c.speed;
    b->measure[0].direction = static_cast<int16_t>(c.direction);
    EXPECT_EQ(MultiAnim_GetBaseRequest(defender) >> 32, c.high) << c.name;
  }
  GameType_SetState(8);
  defender->assignment_record.mode = 2;
  EXPECT_EQ(MultiAnim_IsRetreatRequest(defender), 0) << "only in live play";
  defender->assignment_record = {};
}

// The hold comes from the sprint button of the player's kind of control (a
// computer's first, an unassisted user's second), never from the assist
// flags; 2 with the first condition float positive, and a computer player
// holds only at 0.9 of full speed.
TEST_F(LocomotionDefence, HoldModeFromTheSprintButtonOfHisControl) {
  PLAYER_GAME_STATE* g = Player_GetActorGameState(defender);
  ASSERT_TRUE(g);
  const PLAYER_GAME_STATE kept = *g;
  struct CASE {
    const char* name;
    int32_t human;
    uint32_t buttons, assist;
    float speed, readiness;
    int32_t mode;
  } cases[] = {
      {"a computer sprinting", 0, ANIM_BUTTON_SPRINT, 0, 0.95f, 0.0f, 1},
      {"a computer sprinting, ready", 0, ANIM_BUTTON_SPRINT, 0, 0.95f, 0.5f, 2},
      {"a computer sprinting under 0.9", 0, ANIM_BUTTON_SPRINT, 0, 0.85f, 0.5f, 0},
      {"a computer with the user's button", 0, ANIM_BUTTON_USER_SPRINT, 0, 0.95f, 0.5f, 0},
      {"a computer with the bit among his assist flags", 0, 0, 0x1u, 0.95f, 0.5f, 0},
      {"a user sprinting", 1, ANIM_BUTTON_USER_SPRINT, 0, 0.5f, 0.0f, 1},
      {"a user with the computer's button", 1, ANIM_BUTTON_SPRINT, 0, 0.5f, 0.5f, 0},
  };
  for (const CASE& c : cases) {
    Reset();
    if (c.human) Human();
    b->idle_variant_timer = 1.0f;
    b->hold_stamp = 0.0f;
    defender->controller->buttons = c.buttons;
    defender->controller->assist_flags = c.assist;
    b->measure[0].speed = c.speed;
    g->readiness = c.readiness;
    g->float_before_cache = 0.0f;
    EXPECT_EQ(MultiAnim_GetHoldMode(defender), c.mode) << c.name;
  }
  *g = kept;
}

// Out of modes that always retreat, a defender at full stick on his man's
// point side retreats within 304.8 cm of his man only while the man holds
// a sprint button.
TEST_F(LocomotionDefence, ARetreatCloseToTheManNeedsHisSprint) {
  defender->assignment_record.present = 1;
  defender->assignment_record.mode = 3;
  b->measure[0].speed = 0.95f;
  const GAME_ACTOR::ASSIGNMENT_RECORD kept = man->assignment_record;
  man->assignment_record.has_point = 1;
  for (int32_t i = 0; i < 4; ++i) man->assignment_record.point[i] = defender->physics->position[i];
  struct CASE {
    const char* name;
    uint32_t buttons, assist;
    int32_t retreat;
  } cases[] = {
      {"the man not sprinting", 0, 0, 0},
      {"the man sprinting", ANIM_BUTTON_SPRINT, 0, 1},
      {"the man on his user's sprint button", ANIM_BUTTON_USER_SPRINT, 0, 1},
      {"the bits among the man's assist flags", 0, 0x5u, 0},
  };
  const ACTOR_CONTROLLER man_controller = *man->controller;
  for (const CASE& c : cases) {
    man->controller->buttons = c.buttons;
    man->controller->assist_flags = c.assist;
    EXPECT_EQ(MultiAnim_IsRetreatRequest(defender), c.retreat) << c.name;
  }
  *man->controller = man_controller;
  man->assignment_record = kept;
  defender->assignment_record = {};
}

// The reference speed is the physics velocity (cm/s) over 457.2, at most 1;
// its direction the travel's above 0.2, else the facing.
TEST_F(LocomotionDefence, TheReferenceMoveIsThePhysicsVelocityOverFullSpeed) {
  defender->physics->facing = 0x1000;
  struct CASE {
    float vx, vz, speed;
    int32_t direction;
  } cases[] = {{0.0f, 228.6f, 0.5f, 0}, {914.4f, 0.0f, 1.0f, 0x4000}, {0.0f, 45.72f, 0.1f, 0x1000}};
  for (const CASE& c : cases) {
    defender->physics->velocity[0] = c.vx;
    defender->physics->velocity[2] = c.vz;
    MultiAnim_MeasureMoveSpeed(defender, 0);
    EXPECT_FLOAT_EQ(b->measure[2].speed, c.speed) << c.vx << ", " << c.vz;
    EXPECT_EQ(b->measure[2].direction, c.direction) << c.vx << ", " << c.vz;
  }
}

// A turn lock on a start entry lets go at full stick; a human's also on a
// stop entry. Start and stop entries are special entries by their 0x330000
// bits.
TEST_F(LocomotionDefence, StartAndStopEntriesReleaseTheTurnLock) {
  struct CASE {
    uint32_t flags_a, flags_b;
    int32_t human;
    int32_t start;
    uint64_t start_or_stop;
    int32_t released;
  } cases[] = {
      {0x10000u, LOCOMOTION_ENTRY_SPECIAL, 0, 1, (0x10000ull << 32) | 1, 1},
      {0x100000u, LOCOMOTION_ENTRY_SPECIAL, 0, 1, (0x100000ull << 32) | 1, 1},
      {0x20000u, LOCOMOTION_ENTRY_SPECIAL, 0, 0, (0x20000ull << 32) | 1, 0},
      {0x20000u, LOCOMOTION_ENTRY_SPECIAL, 1, 0, (0x20000ull << 32) | 1, 1},
      {0x30000u, LOCOMOTION_ENTRY_SPECIAL, 0, 1, 0, 1},
      {0x30000u, LOCOMOTION_ENTRY_SPECIAL, 1, 1, 0, 0},
      {0x10000u, 0, 0, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    LOCOMOTION_ENTRY e = {};
    e.flags_a = c.flags_a;
    e.flags_b = c.flags_b;
    EXPECT_EQ(MultiAnim_IsStartEntry(&e), c.start) << std::hex << c.flags_a;
    EXPECT_EQ(MultiAnim_IsStartOrStopEntry(&e), c.start_or_stop) << std::hex << c.flags_a;
    defender->controller->user_slot = c.human ? 0 : -1;
    defender->controller->stick_magnitude = 0.95f;
    b->active.entry = &e;
    b->active.flags = LOCOMOTION_SEL_TURN_LOCK;
    MultiAnim_ReleaseTurnLock(defender, &b->active);
    EXPECT_EQ((b->active.flags & 0x10u) == 0, c.released == 1) << std::hex << c.flags_a << " human " << c.human;
  }
  b->active.entry = nullptr;
  EXPECT_EQ(MultiAnim_ClearSpecialBits(0x400001u, 0x40000002u), 0x200000001ull);
  EXPECT_EQ(MultiAnim_ClearSpecialBits(0x400001u, 0x2u), 0x200400001ull);
  const LOCOMOTION_SET five = {nullptr, 0, 0x5u, 0}, nine = {nullptr, 0, 0x9u, 0}, post = {nullptr, 0, 0x102u, 0};
  const LOCOMOTION_SET plain = {nullptr, 0, 0xdu, 0};
  struct SET_CASE {
    const LOCOMOTION_SET* set;
    int32_t cls;
  } sets[] = {{&five, 1}, {&nine, 1}, {&post, 3}, {&plain, 0}, {nullptr, 0}};
  for (const SET_CASE& c : sets) {
    LOCOMOTION_SELECTION sel = {};
    sel.set = c.set;
    EXPECT_EQ(MultiAnim_ClassifySet(&sel), c.cls) << (c.set ? c.set->mask_low : 0u);
  }
}

TEST_F(LocomotionDefence, ContactSlotTests) {
  static const ANIM_STATE_DESC backdown = {0x24000000u}, contact = {0x25000000u};
  ANIM_STATE* s = man->anim_state;
  struct CASE {
    const ANIM_STATE_DESC* desc;
    int32_t slot;
    int32_t sub_kind, slot23, free;
    uint32_t backdown_slot;
  } cases[] = {
      {&backdown, 17, 1, 0, 1, 0},          {&contact, 23, 1, 1, 1, 0}, {&backdown, 23, 1, 1, 0, 0},
      {&backdown, 6, 0, 0, 0, 0x240001u},   {&contact, 6, 0, 0, 1, 0},  {&backdown, 3, 0, 0, 1, 0},
      {&ANIM_STATE_ACTION, 17, 0, 0, 1, 0},
  };
  for (const CASE& c : cases) {
    s->desc = c.desc;
    s->backdown.contact_slot = c.slot;
    EXPECT_EQ(MultiAnim_IsInContactSubKind(s), c.sub_kind) << c.slot;
    EXPECT_EQ(MultiAnim_IsInContactSlot23(man), c.slot23) << c.slot;
    EXPECT_EQ(MultiAnim_IsFreeOfContactSlot(s), c.free) << c.slot;
    EXPECT_EQ(MultiAnim_IsInBackDownSlot(s), c.backdown_slot) << c.slot;
  }
  s->desc = man_desc;
  s->backdown.contact_slot = 0;
}

// ---- In a match.

class LocomotionDefenceMatch : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MultiAnim_SetLocomotionDefenceSeams(nullptr);
    match_fixture::GAME_START_TEST::TearDown();
  }
};

// Live play: a user's defender in the locomotion state guards the handler.
// His frame's evaluation sets the guard bit within 213.36 cm, keeps it out
// to 304.8 cm and drops it beyond.
TEST_F(LocomotionDefenceMatch, AUserDefenderGuardsTheHandlerInReach) {
  TEAM_GAME_RECORD* o = StartLivePossession(11);
  world::defence = world::ball_side = world::guard = 1;
  MULTIANIM_SEAMS s = {};
  s.Anim_IsDefenceTest = world::Defence;
  MultiAnim_SetSeams(&s);
  LOCOMOTION_DEFENCE_SEAMS d = {};
  d.Rules_PassesGuardTest = world::Guard;
  MultiAnim_SetLocomotionDefenceSeams(&d);
  GAME_ACTOR* man = Slot(o, 1);
  GAME_ACTOR* defender = Slot(Away(), 1);
  ASSERT_TRUE(man && defender && Anim_ActorHoldsBall(man));
  CourtEval_AssignOpponent(defender, man);
  defender->behavior_stack->matchup_actor = man;
  const ACTOR_CONTROLLER kept = *defender->controller;
  defender->controller->user_slot = 0;
  defender->controller->assist_flags = 0;
  defender->controller->stick_magnitude = 0.0f;
  Anim_SetMoveMode(defender->anim_state, 2);
  Anim_SwitchState(defender, &ANIM_STATE_MOVE);
  ASSERT_EQ(defender->anim_state->desc, &ANIM_STATE_ACTION);
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  struct CASE {
    float distance;
    int32_t guard;
  } cases[] = {{200.0f, 1}, {280.0f, 1}, {330.0f, 0}, {280.0f, 0}, {200.0f, 1}};
  for (int32_t i = 0; i < 2; ++i) Player_StepGameFrame(1.0f / 60.0f);
  for (const CASE& c : cases) {
    const float* p = man->physics->position;
    Place(defender, p[0], p[2] + dir * c.distance);
    defender->physics->facing = static_cast<int32_t>(Util_Atan2Angle16(0.0f, -dir)) & 0xffff;
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(defender->anim_state->desc, &ANIM_STATE_ACTION);
    const LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(defender->anim_state);
    EXPECT_EQ((b->active.flags & LOCOMOTION_SEL_GUARD) != 0, c.guard == 1) << c.distance;
  }
  *defender->controller = kept;
  defender->behavior_stack->matchup_actor = nullptr;
}

namespace scripted {
int32_t entry_active = 1;
GAME_ACTOR* own = nullptr;
int32_t SlotEntry(int32_t, int32_t entry) { return entry == 12 ? entry_active : 0; }
GAME_ACTOR* Own() { return own; }
}  // namespace scripted

// The scripted flag is set only for an unassisted human with entry 12
// active who is not the presentation's actor, while move 95 or 96 is asked
// or entered; a human without either keeps it; anyone else loses it.
TEST_F(LocomotionDefence, ScriptedFlagForAnUnassistedHumanOnMove95Or96) {
  MULTIANIM_SEAMS s = {};
  s.Presentation_IsSlotEntryActive = scripted::SlotEntry;
  s.Presentation_GetOwnActor = scripted::Own;
  MultiAnim_SetSeams(&s);
  constexpr uint32_t kScripted = 0x20000000u;
  const int32_t kept_move = defender->anim_state->move_index;
  struct CASE {
    const char* name;
    int32_t human, assist, entry, own, requested, entered;
    uint32_t before, after;
  } cases[] = {
      {"requested 95", 1, 0, 1, 0, 95, 0, 0, kScripted},
      {"entered 96", 1, 0, 1, 0, 0, 96, 0, kScripted},
      {"neither keeps it set", 1, 0, 1, 0, 94, 0, kScripted, kScripted},
      {"neither keeps it clear", 1, 0, 1, 0, 94, 0, 0, 0},
      {"assisted", 1, 0x1, 1, 0, 95, 0, kScripted, 0},
      {"computer", 0, 0, 1, 0, 95, 0, kScripted, 0},
      {"entry 12 inactive", 1, 0, 0, 0, 95, 0, kScripted, 0},
      {"the presentation's actor", 1, 0, 1, 1, 95, 0, kScripted, 0},
  };
  for (const CASE& c : cases) {
    Reset();
    if (c.human) Human();
    defender->controller->assist_flags = static_cast<uint32_t>(c.assist);
    defender->controller->requested_move = c.requested;
    defender->anim_state->move_index = c.entered;
    scripted::entry_active = c.entry;
    scripted::own = c.own ? defender : nullptr;
    b->active.flags = c.before | 0x5u;
    MultiAnim_UpdateScriptedFlag(defender);
    EXPECT_EQ(b->active.flags, c.after | 0x5u) << c.name;
  }
  defender->controller->requested_move = 0;
  MultiAnim_MarkFreshSelection(defender, nullptr);
  EXPECT_EQ(b->active.flags & 0x10000u, 0x10000u);
  scripted::own = nullptr;
  defender->anim_state->move_index = kept_move;
}

}  // namespace locomotion_defence_test
