#include <gtest/gtest.h>

#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "league/records/ratings/rating_scheme.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/offence/dribble_attack.h"
#include "gameplay/behavior/offence/set_play_moves.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace set_play_moves_test {

using generator_checks::AdvancedBy;
using match_fixture::MATCH_TEST;

const ANIM_STATE_DESC kFree = {0x01000000u};

class MOVES_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(20.0f);
    Util_GetGameRandomGenerator().Seed(5);
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -700.0f + 250.0f * s, 0.0f);
      Place(Slot(Away(), s), -700.0f + 250.0f * s, -1200.0f);
    }
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      a->controller->on_move_changed = Hook;
      a->anim_state->desc = &kFree;
    }
    moves.clear();
  }
  void TearDown() override {
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static void Hook(ACTOR_CONTROLLER*, int32_t move) { moves.push_back(move); }
  static int32_t Heading(const GAME_ACTOR* a, float x, float z) {
    return static_cast<int32_t>(Util_Atan2Angle16(x - a->physics->position[0], z - a->physics->position[2])) & 0xFFFF;
  }
  static std::vector<int32_t> moves;
};
std::vector<int32_t> MOVES_TEST::moves;

TEST_F(MOVES_TEST, ThePostUpSteerTurnsSidewaysOnlyBeyondTheDepth) {
  GAME_ACTOR* a = Slot(Home(), 3);  // home attacks +z
  const float basket = 1274.445f;
  const struct {
    float x, z;
    int32_t turn;  // 0: toward (0, 1219.2); else the sideways offset from the basket heading
  } cases[] = {
      {100.0f, 1219.2f, 0},       // exactly at the depth: not sideways (noted, kept)
      {100.0f, 1219.3f, -14564},  // beyond, on +x: the basket heading - 80 degrees
      {-100.0f, 1219.3f, 14564},  // beyond, on -x
  };
  for (const auto& c : cases) {
    Place(a, c.x, c.z);
    // Team-mates far off the line: the spacing test finds nobody to step around.
    BEHAVIOR_POST_UP_HOLD_PARAMS p{};
    p.spacing_done = 1;
    moves.clear();
    Behavior_PostUpSteer(a, &p);
    EXPECT_EQ(moves, std::vector<int32_t>{53});
    EXPECT_FLOAT_EQ(a->controller->stick_magnitude, 0.41f);
    const int32_t want = c.turn == 0 ? Heading(a, 0.0f, 1219.2f) : (Heading(a, 0.0f, basket) + c.turn) & 0xFFFF;
    EXPECT_EQ(a->controller->stick_angle, want) << c.x << " " << c.z;
  }
}

TEST_F(MOVES_TEST, ThePostUpHoldLeavesOnItsTestsAndOtherwiseSteers) {
  GAME_ACTOR* a = Slot(Home(), 3);
  Place(a, 200.0f, 900.0f);
  BEHAVIOR_ENTRY* e = Behavior_Push(a, &Behavior_PostUpHold);
  BEHAVIOR_POST_UP_HOLD_PARAMS* p = Behavior_GetParams<BEHAVIOR_POST_UP_HOLD_PARAMS>(e);
  EXPECT_EQ(Behavior_PostUpHold.update(a, p), BEHAVIOR_STAY);
  EXPECT_EQ(p->start, 20.0f);
  GameTimer_StepRoot(1.01f);
  EXPECT_EQ(Behavior_PostUpHold.update(a, p), BEHAVIOR_POP) << "after 1 s";
  p->start = GameTimer_GetRootSeconds();
  Place(a, 0.0f, 1274.445f - 121.0f);
  EXPECT_EQ(Behavior_PostUpHold.update(a, p), BEHAVIOR_POP) << "inside 121.92 of the basket";
  Place(a, 200.0f, 900.0f);
  static const ANIM_STATE_DESC kPost = {0x24000000u};
  a->anim_state->desc = &kPost;
  a->controller->stick_magnitude = 1.0f;
  EXPECT_EQ(Behavior_PostUpHold.update(a, p), BEHAVIOR_POP);
  EXPECT_EQ(a->controller->stick_magnitude, 0.0f) << "posting: stick released";
}

// The cone is measured at the second actor, between his heading to the
// attacked basket and his heading to the first; the limit is inclusive.
TEST_F(MOVES_TEST, TheBasketConeTakesItsLimitAndNeedsBothActors) {
  Rules_GetState()->offence = Home();  // home attacks +z
  GAME_ACTOR* post = Slot(Home(), 3);
  GAME_ACTOR* d = Slot(Away(), 3);
  Place(post, 0.0f, 600.0f);
  const struct {
    float x, z;
    int32_t limit, want;
  } cases[] = {
      {0.0f, 900.0f, 0, 1},         // straight between him and the basket
      {300.0f, 600.0f, 0x4000, 1},  // square to his side: exactly 90 degrees
      {300.0f, 600.0f, 0x3FFF, 0},  // one unit short of the limit
      {0.0f, 300.0f, 0x4000, 0},    // behind him
  };
  for (const auto& c : cases) {
    Place(d, c.x, c.z);
    EXPECT_EQ(Rules_IsInBasketCone(d, post, c.limit), c.want) << c.x << " " << c.z << " " << c.limit;
  }
  EXPECT_EQ(Rules_IsInBasketCone(nullptr, post, 0x8000), 0);
  EXPECT_EQ(Rules_IsInBasketCone(d, nullptr, 0x8000), 0);
  Rules_GetState()->offence = nullptr;
}

// The offence's basket; without an offence an on-court player's own, and
// the first team record's for anyone else.
TEST_F(MOVES_TEST, TheAttackedBasketDistanceFollowsTheOffence) {
  GAME_ACTOR* a = Slot(Away(), 2);  // away attacks -z
  Place(a, 300.0f, 1000.0f);
  const float to_plus = 300.0f * 300.0f + 274.445f * 274.445f;
  const float to_minus = 300.0f * 300.0f + 2274.445f * 2274.445f;
  Rules_GetState()->offence = Home();
  EXPECT_NEAR(Actor_DistanceSqToAttackedBasket(a), to_plus, 1.0f);
  Rules_GetState()->offence = nullptr;
  EXPECT_NEAR(Actor_DistanceSqToAttackedBasket(a), to_minus, 1.0f);
  GAME_ACTOR* referee = Actor_GetFirstActor();
  while (referee && (referee->kind != ACTOR_KIND_REFEREE || !referee->physics)) referee = referee->next_actor;
  ASSERT_NE(referee, nullptr);
  Place(referee, 300.0f, 1000.0f);
  EXPECT_NEAR(Actor_DistanceSqToAttackedBasket(referee), to_plus, 1.0f) << "the first team record: home";
  EXPECT_EQ(Actor_DistanceSqToAttackedBasket(nullptr), 0.0f);
}

TEST_F(MOVES_TEST, TheConePassWaitsForAClearLaneOrItsForcedTime) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* t = Slot(Home(), 2);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  Place(a, 0.0f, 0.0f);
  Place(t, 0.0f, 600.0f);
  Place(Slot(Home(), 3), 100.0f, 300.0f);  // t's nearest team-mate, 100 from the lane: not clear
  BEHAVIOR_CONE_PASS_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_CONE_PASS_PARAMS>(Behavior_Push(a, &Behavior_DrillConePass));
  p->target = t;
  p->earliest = 21.5f;
  p->forced = 23.5f;
  const struct {
    float now;
    float mate_x;
    int32_t draws;
    bool pass;
  } cases[] = {
      {22.0f, 100.0f, 1, false},  // blocked: one 0.003 draw, which fails with this seed
      {22.0f, 300.0f, 0, true},   // clear past 182.88: no draw
      {21.0f, 300.0f, 0, false},  // clear but before the earliest time
      {24.0f, 100.0f, 0, true},   // forced
  };
  for (const auto& c : cases) {
    GameTimer_SetRootSeconds(c.now);
    Place(Slot(Home(), 3), c.mate_x, 300.0f);
    moves.clear();
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    EXPECT_EQ(Behavior_DrillConePass.update(a, p), BEHAVIOR_STAY);
    EXPECT_TRUE(AdvancedBy(before, c.draws)) << c.now << " " << c.mate_x;
    ASSERT_EQ(!moves.empty(), c.pass) << c.now << " " << c.mate_x;
    if (c.pass) {
      EXPECT_EQ(moves[0], 1);
      EXPECT_EQ(a->controller->move_arg, Actor_GetCourtSlot(t));
    }
  }
  moves.clear();
  EXPECT_EQ(Behavior_DrillConePass.update(t, p), BEHAVIOR_STAY);
  EXPECT_TRUE(moves.empty()) << "only the holder passes";
}

TEST_F(MOVES_TEST, TheTimedValueShuttlesAcrossTheDrillLine) {
  GAME_ACTOR* a = Slot(Home(), 4);
  const struct {
    float z;
    int32_t result;
    float tx, tz;
  } cases[] = {{0.0f, BEHAVIOR_RUN_AGAIN, 50.0f, 360.96f}, {500.0f, BEHAVIOR_STAY, -50.0f, 360.96f}};
  for (const auto& c : cases) {
    Behavior_ClearStack(a);
    Place(a, 50.0f, c.z);
    BEHAVIOR_TIMED_VALUE_PARAMS* p =
        Behavior_GetParams<BEHAVIOR_TIMED_VALUE_PARAMS>(Behavior_Push(a, &Behavior_DrillTimedValue));
    p->line_z = 300.0f;
    p->start = 21.0f;
    EXPECT_EQ(Behavior_DrillTimedValue.update(a, p), BEHAVIOR_STAY) << "before its start";
    EXPECT_EQ(a->behavior_stack->count, 1);
    p->start = 19.0f;
    EXPECT_EQ(Behavior_DrillTimedValue.update(a, p), c.result);
    ASSERT_EQ(a->behavior_stack->count, 2);
    BEHAVIOR_ENTRY* move = Behavior_GetTop(a);
    EXPECT_EQ(move->row, &Behavior_DrillTimedMoveTo);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(move->params, 0), c.tx);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(move->params, 2), c.tz);
    EXPECT_EQ(Behavior_GetWord(move->params, 10), -1);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(move->params, 13), 20.0f);
  }
}

TEST_F(MOVES_TEST, TheBurstOffTheBasketHandsOverAfterPointTwoSeconds) {
  GAME_ACTOR* a = Slot(Home(), 2);
  BEHAVIOR_TURN_OFF_BASKET_PARAMS* p =
      Behavior_GetParams<BEHAVIOR_TURN_OFF_BASKET_PARAMS>(Behavior_Push(a, &Behavior_TurnOffBasketAngle));
  p->heading = 0x3000;
  GameTimer_StepRoot(0.1f);
  EXPECT_EQ(Behavior_TurnOffBasketAngle.update(a, p), BEHAVIOR_STAY);
  EXPECT_EQ(a->controller->stick_angle, 0x3000);
  EXPECT_EQ(a->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(a->controller->buttons & 1u, 1u);
  EXPECT_EQ(Behavior_GetTop(a)->row, &Behavior_TurnOffBasketAngle);
  GameTimer_StepRoot(0.15f);
  EXPECT_EQ(Behavior_TurnOffBasketAngle.update(a, p), BEHAVIOR_STAY);
  ASSERT_NE(Behavior_GetTop(a), nullptr);
  EXPECT_EQ(Behavior_GetTop(a)->row, &Behavior_ClockCurveApproach);
  EXPECT_EQ(a->behavior_stack->count, 1);
}

// ------------------------------------------------- the dribble attack

class DRIBBLE_TEST : public MOVES_TEST {
 protected:
  void SetUp() override {
    MOVES_TEST::SetUp();
    h = Slot(Home(), 1);
    d = Slot(Away(), 1);
    Ball_SetHolder(Ball_GetCurrentBall(), h);
  }
  GAME_ACTOR* h = nullptr;
  GAME_ACTOR* d = nullptr;
  BEHAVIOR_DRIBBLE_ATTACK_STATE r{};
};

TEST_F(DRIBBLE_TEST, NothingInTheBackHalfAndAFarDriveAtPointSevenTwoFive) {
  r.far_mode = 1;
  Place(h, 0.0f, -10.0f);
  h->controller->stick_magnitude = 0.3f;
  Behavior_StepDribbleAttack(h, &r);
  EXPECT_EQ(h->controller->stick_magnitude, 0.3f) << "the back half";
  EXPECT_EQ(r.far_mode, 1);
  Place(h, 0.0f, 1274.445f - 1100.0f);  // 1100 from the basket
  Place(d, 600.0f, 0.0f);
  Behavior_StepDribbleAttack(h, &r);
  EXPECT_FLOAT_EQ(h->controller->stick_magnitude, 0.725f);
  EXPECT_EQ(r.far_mode, 1);
  EXPECT_EQ(r.point[2], h->physics->position[2]);
  Place(h, 0.0f, 1274.445f - 1090.0f);
  Behavior_StepDribbleAttack(h, &r);
  EXPECT_EQ(r.far_mode, 0) << "within 1097.28 far mode ends";
}

TEST_F(DRIBBLE_TEST, TheFacingMarkSetsAtThirtyDegreesAndHoldsUntilSixty) {
  const struct {
    int32_t mark, delta, want;
  } cases[] = {{0, 5461, 1}, {0, 5462, 0}, {1, 10923, 1}, {1, 10924, 0}, {0, 8000, 0}, {1, 8000, 1}};
  for (const auto& c : cases) EXPECT_EQ(Behavior_UpdateFacingMark(c.mark, c.delta), c.want) << c.delta;
}

TEST_F(DRIBBLE_TEST, TheCushionWidensOnceADefenderCameClose) {
  Place(h, 300.0f, 600.0f);
  // A team-mate waiting in the post on his side keeps him from attacking,
  // so an open handler clears the wide cushion.
  static const ANIM_STATE_DESC kWaitingEntry = {0x4b000000u};
  Slot(Home(), 2)->anim_state->desc = &kWaitingEntry;
  Place(Slot(Home(), 2), 350.0f, 900.0f);
  r.retreat = 1;
  for (int32_t i = 0; i < 4; ++i) r.point[i] = h->physics->position[i];
  const struct {
    float gap;
    int32_t wide_before, wide_after;
  } cases[] = {{150.0f, 0, 0}, {100.0f, 0, 1}, {150.0f, 1, 1}, {190.0f, 1, 0}};
  for (const auto& c : cases) {
    r.wide_cushion = c.wide_before;
    Place(d, 300.0f + c.gap, 600.0f);
    Behavior_StepDribbleAttack(h, &r);
    EXPECT_EQ(r.wide_cushion, c.wide_after) << c.gap << " " << c.wide_before;
  }
}

// Pressed inside his cushion, the handler dribbles away from his defender at
// the middle of the locomotion speed band that holds 0.4, not at 0.4 itself.
TEST_F(DRIBBLE_TEST, APressedHandlerDribblesAwayAtTheMiddleOfHisSpeedBand) {
  static const ANIM_CHOICE_BAND rows[2] = {{0, 0.0f, 0.5f, nullptr, 0}, {0, 0.5f, 1.0f, nullptr, 0}};
  static const ANIM_CHOICE_TABLE table = {rows, 1, 0, {nullptr, nullptr}, 2};
  // A team-mate waiting in the post keeps him from attacking the basket.
  static const ANIM_STATE_DESC kWaitingEntry = {0x4b000000u};
  Slot(Home(), 2)->anim_state->desc = &kWaitingEntry;
  Place(Slot(Home(), 2), 350.0f, 900.0f);
  const struct {
    const char* name;
    const ANIM_STATE_DESC* desc;
    float want;
  } cases[] = {{"outside locomotion", &kFree, 0.401f}, {"in locomotion", &ANIM_STATE_LOCOMOTION, 0.251f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Place(h, 300.0f, 600.0f);
    Place(d, 400.0f, 600.0f);  // 100 cm: inside the cushion
    h->anim_state->desc = c.desc;
    h->anim_state->choice_table = &table;
    h->controller->stick_magnitude = 0.0f;
    r = BEHAVIOR_DRIBBLE_ATTACK_STATE{};
    r.retreat = 1;
    // The stored point lies 200 cm behind him, the way he dribbles away.
    for (int32_t i = 0; i < 4; ++i) r.point[i] = h->physics->position[i];
    r.point[0] -= 200.0f;
    Behavior_StepDribbleAttack(h, &r);
    EXPECT_EQ(r.wide_cushion, 1);
    EXPECT_FLOAT_EQ(h->controller->stick_magnitude, c.want);
    EXPECT_NEAR(static_cast<int16_t>(static_cast<uint16_t>(h->controller->stick_angle - 0xC000)), 0, 2)
        << "away from the defender";
  }
  h->anim_state->choice_table = nullptr;
}

// Open in a standing dribble near the basket with a defender in his way,
// a skilled handler makes a dribble move; on the move (a running clip) he
// goes on with none.
TEST_F(DRIBBLE_TEST, AnOpenHandlerInAStandingDribbleMakesADribbleMove) {
  for (GAME_ACTOR* a = Home()->first_player; a && RosterRecord_GetAttribute12(Actor_GetPlayerRow(h)) <= 50;
       a = Actor_GetNextTeammate(a)) {
    h = a;
    Ball_SetHolder(Ball_GetCurrentBall(), h);
  }
  ASSERT_GT(RosterRecord_GetAttribute12(Actor_GetPlayerRow(h)), 50) << "a skilled handler in the small league";
  // 600 cm out facing the basket, his defender 150 cm ahead (outside the
  // cushion, inside the corridor), a team-mate waiting in the post beside
  // him, so he does not attack the basket.
  static const ANIM_STATE_DESC kWaitingEntry = {0x4b000000u};
  GAME_ACTOR* post = h == Slot(Home(), 2) ? Slot(Home(), 3) : Slot(Home(), 2);
  post->anim_state->desc = &kWaitingEntry;
  const struct {
    const char* name;
    uint32_t clip_word;
    bool move;
  } cases[] = {{"standing", 0x10u, true}, {"running", 0x100u, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t made = 0;
    for (int32_t i = 0; i < 20; ++i) {
      GameTimer_SetRootSeconds(40.0f + 5.0f * static_cast<float>(i));
      moves.clear();
      Place(h, 100.0f, 1274.445f - 600.0f);
      Place(d, 100.0f, 1274.445f - 450.0f);
      Place(post, 150.0f, 1274.445f - 400.0f);
      Anim_TurnActorTo(h, 0);
      h->anim_state->move_angle = 0x2000;
      h->anim_state->flag_word1 |= 1u << 5;  // dribbling
      h->anim_player->clip_word = c.clip_word;
      h->controller->requested_move = 0;
      h->controller->stick_angle = 0x5000;
      r = BEHAVIOR_DRIBBLE_ATTACK_STATE{};
      for (int32_t k = 0; k < 4; ++k) r.point[k] = h->physics->position[k];
      Behavior_StepDribbleAttack(h, &r);
      for (int32_t m : moves) made += m >= 73 && m <= 81;
    }
    EXPECT_EQ(made > 0, c.move) << made << " dribble moves in 20 tries";
  }
}

}  // namespace set_play_moves_test
