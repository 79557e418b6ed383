#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/offence/route_module.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/catch_reaction.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "league/records/player_data.h"
#include "tests/gameplay/behavior/draw_count.h"
#include "league/game_mode/settings/game_sliders.h"
#include "tests/support/match_fixture.h"

namespace team_decisions_test {

using draw_count::DrawsSince;
using match_fixture::MATCH_TEST;

constexpr float kBasketZ = 1274.445f;

class TEAM_DECISIONS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, -700.0f, -1300.0f);
    a_ = Slot(Home(), 1);
    row_ = Actor_GetPlayerRow(a_);
    saved_ = *row_;
    random_ = Util_GetGameRandomGenerator();
    Util_GetGameRandomGenerator().Seed(107);
  }
  void TearDown() override {
    *row_ = saved_;
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    GameType_SetDrillActor(0, nullptr);
    Rules_ResetStealRules();
    GameMode_GetSliderBlock()->values[33][0] = GameMode_GetSliderBlock()->values[33][1] = 0.0f;
    Util_GetGameRandomGenerator() = random_;
    MATCH_TEST::TearDown();
  }
  // The dribble moves' attributes: the given move's at 50, the rest 0.
  void OnlyMove(int32_t move) {
    for (const BEHAVIOR_DRIBBLE_MOVE& m : BEHAVIOR_DRIBBLE_MOVE_TABLE)
      if (m.attribute >= 0) row_->attributes[m.attribute] = 0;
    if (move >= 0) row_->attributes[BEHAVIOR_DRIBBLE_MOVE_TABLE[move].attribute] = 50;
  }
  GAME_ACTOR* a_ = nullptr;
  PLAYERDATA* row_ = nullptr;
  PLAYERDATA saved_{};
  RANDOM_GENERATOR random_;
};

// After move 2, moves 2 and 5 stay out for its 3 s; every move out of its
// distance range leaves the none option.
TEST_F(TEAM_DECISIONS_TEST, DribbleMovesKeepTheirCoolDowns) {
  Place(a_, 0.0f, kBasketZ - 600.0f);
  static const int32_t two_three[] = {2, 3};
  ANIM_STATE* s = a_->anim_state;
  OnlyMove(2);
  row_->attributes[20] = 50;  // move 3
  s->last_dribble_move = 2;
  s->last_dribble_time = GameTimer_GetRootSeconds();
  EXPECT_EQ(draw_count::PicksSeen([&] { return Behavior_PickDribbleMove(a_, two_three, 2); }), 1u << 3);
  GameTimer_StepRoot(3.0f);
  EXPECT_EQ(draw_count::PicksSeen([&] { return Behavior_PickDribbleMove(a_, two_three, 2); }), (1u << 2) | (1u << 3));
  // At 457.2 moves 2 and 5 both reach: move 2 shuts both out for 3 s.
  static const int32_t two_five_three[] = {2, 5, 3};
  Place(a_, 0.0f, kBasketZ - 457.2f);
  row_->attributes[18] = 50;  // move 5
  s->last_dribble_move = 2;
  s->last_dribble_time = GameTimer_GetRootSeconds();
  EXPECT_EQ(draw_count::PicksSeen([&] { return Behavior_PickDribbleMove(a_, two_five_three, 3); }), 1u << 3);
  GameTimer_StepRoot(3.0f);
  EXPECT_EQ(draw_count::PicksSeen([&] { return Behavior_PickDribbleMove(a_, two_five_three, 3); }),
            (1u << 2) | (1u << 3) | (1u << 5));
  // Out of every range: none (of weight 0 here, still the last option).
  Place(a_, 0.0f, kBasketZ - 3100.0f);
  EXPECT_EQ(draw_count::PicksSeen([&] { return Behavior_PickDribbleMove(a_, two_three, 2); }), 1u << 0);
  // One draw a pick.
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  Behavior_PickDribbleMove(a_, two_three, 2);
  EXPECT_EQ(DrawsSince(before), 1);
}

// After the none option no move is tried for 0.5 s: the try answers 0
// before drawing; a drill actor's side is exempt.
TEST_F(TEAM_DECISIONS_TEST, NoDribbleMoveForHalfASecondAfterNone) {
  Ball_SetHolder(Ball_GetCurrentBall(), a_);
  ANIM_STATE* s = a_->anim_state;
  s->last_dribble_move = 0;
  s->last_dribble_time = GameTimer_GetRootSeconds();
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Behavior_TryDribbleMove(a_, 0x2000), 0);
  EXPECT_EQ(DrawsSince(before), 0) << "no draw";
  EXPECT_EQ(Behavior_TryDribbleMove(Slot(Home(), 2), 0x2000), 0) << "not holding the ball";
}

TEST_F(TEAM_DECISIONS_TEST, PressureOfNoneAndOfOneAtTheNearDistance) {
  Place(a_, 0.0f, kBasketZ - 121.92f);  // s = 0: d 60.96, e 213.36, the origin the basket
  EXPECT_FLOAT_EQ(Behavior_GetDefensivePressure(a_), 0.0f);
  GAME_ACTOR* o = Slot(Away(), 1);
  *Actor_GetPlayerRow(o) = *row_;  // equal height
  Place(o, 0.0f, kBasketZ - 60.96f);
  EXPECT_NEAR(Behavior_GetDefensivePressure(a_), 1.0f, 1e-4f);
  Place(o, 0.0f, kBasketZ - 30.0f);
  EXPECT_NEAR(Behavior_GetDefensivePressure(a_), 1.0f, 1e-4f) << "within d counts u x v";
  Place(o, 300.0f, kBasketZ + 100.0f);
  EXPECT_FLOAT_EQ(Behavior_GetDefensivePressure(a_), 0.0f) << "beyond e";
}

// A handler driving at 400 cm/s at a defender set on his line: a charge
// course; at 399 not.
TEST_F(TEAM_DECISIONS_TEST, AChargeCourseNeedsFourHundredCentimetresASecond) {
  GAME_ACTOR* d = Slot(Away(), 1);
  GameType_SetRuleWord(0, GameType_GetRuleWord(0) | (1u << 11));  // the charge rule at its most
  GAME_SLIDERS* sliders = GameMode_GetSliderBlock();
  sliders->values[33][0] = sliders->values[33][1] = 1.0f;
  Ball_SetHolder(Ball_GetCurrentBall(), a_);
  a_->controller->buttons = 1u;
  Place(a_, 0.0f, kBasketZ - 400.0f);
  Place(d, 0.0f, kBasketZ - 200.0f);
  for (const float speed : {400.0f, 399.0f}) {
    a_->physics->velocity[2] = speed;
    EXPECT_EQ(Behavior_IsChargeCourse(a_, d, 1), speed >= 400.0f ? 1 : 0) << speed;
  }
  a_->physics->velocity[2] = 0.0f;
}

TEST_F(TEAM_DECISIONS_TEST, ASingleRating22CandidateIsAlwaysPicked) {
  GAME_ACTOR* q = Slot(Home(), 2);
  for (GAME_ACTOR* m = Home()->first_player; m; m = Actor_GetNextTeammate(m)) Place(m, -700.0f, 1000.0f);
  Place(a_, 0.0f, 0.0f);
  Place(q, 0.0f, 500.0f);
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(Behavior_PickMateByRating22(a_), q);
}

TEST_F(TEAM_DECISIONS_TEST, MoveKindsNeedTheirRangesAndNoDrillActor) {
  BEHAVIOR_NEARBY_OPPONENTS none{};
  Place(a_, 0.0f, kBasketZ - 2000.0f);
  EXPECT_EQ(Behavior_ChooseMoveKind(a_, nullptr, &none), 0) << "only kind 6 reaches, its chance 0 there";
  GameType_SetDrillActor(0, Slot(Home(), 3));
  Place(a_, 0.0f, kBasketZ - 300.0f);
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Behavior_ChooseMoveKind(a_, nullptr, &none), 0);
  EXPECT_EQ(DrawsSince(before), 0);
}

}  // namespace team_decisions_test

namespace team_decisions_test {

// In a called half-court play whose current player holds the ball: he runs
// the called-play handler with its shot-choice block once his hands are
// taken (bit 6), and the first team-mate who is neither he nor the play's
// player supports him; the others do not.
TEST_F(TEAM_DECISIONS_TEST, ACalledPlayHasItsHandlerAndOneSupporter) {
  SetPlayState* run = Ball_GetSetPlayState();
  const SetPlayState kept = *run;
  GameType_SetState(GAME_STATE_LIVE);
  TeamAI_SetRecordKind(0, 3);
  Player_GetTeamCoachRecord(0)->called_play = 1;
  Home()->control->phase = 3;
  Home()->control->play_step = 1;
  run->block.targets_valid = 1;
  run->block.ball_slot = 0;
  run->players[0] = a_;
  Ball_SetHolder(Ball_GetCurrentBall(), a_);
  a_->anim_state->flag_word1 &= ~0x40u;
  EXPECT_EQ(Behavior_FollowCalledPlay(a_), 0) << "the play's own player with free hands";
  a_->anim_state->flag_word1 |= 0x40u;
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  ASSERT_EQ(Behavior_FollowCalledPlay(a_), 1);
  EXPECT_EQ(Behavior_GetTop(a_)->row, &Behavior_CalledPlayHandler);
  EXPECT_GE(DrawsSince(before), 1) << "the shot-choice block drew";
  int32_t supporters = 0;
  GAME_ACTOR* first = Slot(Home(), 2);
  for (GAME_ACTOR* m = Home()->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == a_) continue;
    const int32_t acted = Behavior_FollowCalledPlay(m);
    supporters += acted;
    if (acted) first = m;
  }
  EXPECT_EQ(supporters, 1);
  EXPECT_EQ(Behavior_GetTop(first)->row, &Behavior_SupportHolder);
  EXPECT_EQ(first, Home()->first_player == a_ ? Actor_GetNextTeammate(a_) : Home()->first_player);
  a_->anim_state->flag_word1 &= ~0x40u;
  *run = kept;
  Home()->control->phase = 0;
  Home()->control->play_step = 0;
  TeamAI_SetRecordKind(0, 0);
  Player_GetTeamCoachRecord(0)->called_play = 0;
}

}  // namespace team_decisions_test

namespace team_decisions_test {

// Going up for a rebound: state 4, facing his assignment and close to it,
// the ball between 274.32 and 365.76 high and not rising faster than 30.48.
TEST_F(TEAM_DECISIONS_TEST, GoingUpForTheBall) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* m = Slot(Away(), 1);
  a_->assignment = m;
  Place(a_, 0.0f, 0.0f);
  Place(m, 0.0f, 100.0f);
  a_->physics->facing = 0;
  ball->state = 4;
  ball->position[1] = 300.0f;
  struct CASE {
    float height, rise;
    int32_t facing, expected;
  };
  for (const CASE& c : {CASE{300.0f, 0.0f, 0, 1}, CASE{300.0f, 40.0f, 0, 0}, CASE{370.0f, 0.0f, 0, 0},
                        CASE{300.0f, 0.0f, 0x8000, 0}}) {
    ball->position[1] = c.height;
    ball->velocity[1] = c.rise;
    a_->physics->facing = c.facing;
    EXPECT_EQ(Behavior_MayGoUpForBall(a_), c.expected) << c.height << " " << c.rise << " " << c.facing;
  }
  ball->state = 0;
  ball->position[1] = ball->velocity[1] = 0.0f;
  a_->physics->facing = 0;
  a_->assignment = nullptr;
}

// Backing down: an opponent close in front toward the basket turns the
// stick away from his own basket with button 1; too far from the basket,
// nothing but the button cleared.
TEST_F(TEAM_DECISIONS_TEST, BackingDownAndBackingAway) {
  GAME_ACTOR* o = Slot(Away(), 1);
  Place(a_, 0.0f, kBasketZ - 400.0f);
  Place(o, 0.0f, kBasketZ - 300.0f);
  ACTOR_CONTROLLER* c = a_->controller;
  c->buttons = 0;
  a_->anim_state->flag_word1 &= ~(1u << 5);
  EXPECT_EQ(Behavior_BackDownOrMove53(a_, o, c, nullptr), 1);
  EXPECT_EQ(c->buttons & 2u, 2u);
  EXPECT_FLOAT_EQ(c->stick_magnitude, 1.0f);
  EXPECT_EQ(c->stick_angle, 0) << "away from his own basket at -z";
  Place(a_, 0.0f, kBasketZ - 1000.0f);
  Place(o, 0.0f, kBasketZ - 900.0f);
  EXPECT_EQ(Behavior_BackDownOrMove53(a_, o, c, nullptr), 0);
  EXPECT_EQ(c->buttons & 2u, 0u);
}

// The forward team-mate: one candidate gives his slot, none gives 0.
TEST_F(TEAM_DECISIONS_TEST, ForwardMateSlots) {
  for (GAME_ACTOR* m = Home()->first_player; m; m = Actor_GetNextTeammate(m)) Place(m, -700.0f, -1300.0f);
  Place(a_, 0.0f, 0.0f);
  EXPECT_EQ(Behavior_PickForwardMateSlot(a_), 0);
  Place(Slot(Home(), 4), 0.0f, 500.0f);
  EXPECT_EQ(Behavior_PickForwardMateSlot(a_), 4);
}

// The focus actor facing the holder within 30 degrees.
TEST_F(TEAM_DECISIONS_TEST, FocusFacingTheHolder) {
  GAME_ACTOR* f = Slot(Away(), 1);
  Place(f, 0.0f, 0.0f);
  Place(a_, 0.0f, 300.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), a_);
  EXPECT_EQ(Behavior_IsFocusFacingHolder(), 0) << "no focus actor";
  Behavior_SetFocusActor(f);
  f->physics->facing = 5462;
  EXPECT_EQ(Behavior_IsFocusFacingHolder(), 1);
  f->physics->facing = 5463;
  EXPECT_EQ(Behavior_IsFocusFacingHolder(), 0);
  Behavior_SetFocusActor(nullptr);
}

}  // namespace team_decisions_test

namespace team_decisions_test {

// Every catch clears the last-catch record; the game start clears it with
// the other decision records.
TEST_F(TEAM_DECISIONS_TEST, CatchesAndTheGameStartClearTheDecisionRecords) {
  *Behavior_GetLastCatch() = BEHAVIOR_LAST_CATCH{Ball_GetCurrentBall(), a_, 3.0f};
  EXPECT_EQ(Behavior_SetCatchReactionTimer(Ball_GetCurrentBall(), a_), 0);
  EXPECT_EQ(Behavior_GetLastCatch()->receiver, nullptr);
  EXPECT_GE(a_->behavior_stack->reaction_time, GameTimer_GetRootSeconds());
  *Behavior_GetLastCatch() = BEHAVIOR_LAST_CATCH{Ball_GetCurrentBall(), a_, 3.0f};
  Behavior_SetModuleFlags(BEHAVIOR_MODULE_DEFENCE_ENGAGED);
  Behavior_SetFocusActor(a_);
  Actor_GetRouteModule()->side_sign = -1;
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), 0.0f, 0.0f);
  Behavior_AssignTransitionMarks();
  ASSERT_NE(Behavior_GetTransitionMark(1), nullptr);
  Behavior_StartGame();
  EXPECT_EQ(Behavior_GetLastCatch()->receiver, nullptr);
  EXPECT_EQ(Behavior_GetModuleFlags(), 0u);
  EXPECT_EQ(Behavior_IsFocusFacingHolder(), 0);
  EXPECT_EQ(Actor_GetRouteModule()->side_sign, 0);
  for (int32_t s = 1; s <= 5; ++s) EXPECT_EQ(Behavior_GetTransitionMark(s), nullptr) << s;
}

}  // namespace team_decisions_test

namespace team_decisions_test {

// 150 from the basket kinds 2 and 6 reach (kind 6's chance is 1 within
// 304.8); with kind 2's attribute at 0 kind 6 is always the pick; an
// opponent in kind 6's sector (any heading within 182.88) takes it away.
TEST_F(TEAM_DECISIONS_TEST, AMoveKindOfTheOnlyWeightIsAlwaysPicked) {
  Place(a_, 0.0f, kBasketZ - 150.0f);
  row_->attributes[41] = 0;
  row_->attributes[47] = 40;
  BEHAVIOR_NEARBY_OPPONENTS none{};
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(Behavior_ChooseMoveKind(a_, nullptr, &none), 6);
  BEHAVIOR_NEARBY_OPPONENTS close{};
  close.count = 1;
  close.entries[0] = {Slot(Away(), 1), 0x6000, 100.0f};
  EXPECT_EQ(Behavior_ChooseMoveKind(a_, nullptr, &close), 2) << "kind 2's sector ends at 0x4000";
}

}  // namespace team_decisions_test
