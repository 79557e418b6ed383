// The pass-family states on a started match's players: the throw's move
// handling and turn window, the pass range, the pass state's steering and
// court push, and the exits.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/players/order/game_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace pass_family_test {

struct PASS_FAMILY_TEST : match_fixture::MATCH_TEST {
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    MultiAnim_ResetPassTurnRecords();
    a_ = Slot(Home(), 1);
    clip_ = std::make_unique<clip_fixture::WINDOW_CLIP>(clip_fixture::Plain(31));
  }
  void TearDown() override {
    clip_.reset();
    MultiAnim_ResetPassTurnRecords();
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // The actor in the throw, its clip at time t, the block's window and rate.
  void Throw(float t, uint32_t flags = 0) {
    a_->anim_state->state_flags = 0;
    ASSERT_EQ(MultiAnim_SwitchAnimState(a_, &PASS_THROW_STATE, nullptr), 1);
    a_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    a_->anim_state->flag_word1 |= PASS_STATE_FLAG;
    a_->anim_state->pending_move = 0;
    PASS_THROW_BLOCK b{};
    b.turn_rate = 1000.0f;
    b.window_start = 0.2f;
    b.window_end = 0.5f;
    b.flags = flags;
    std::memcpy(a_->anim_state->params, &b, sizeof b);
    Anim_PlayOnActorSimple(a_, clip_->Clip(), t, 0.0f, 1.0f, 0, 0, 0, nullptr);
    a_->anim_player->layer_a->time = t;
  }
  void Request(int32_t move, int32_t argument = 3) {
    a_->controller->requested_move = move;
    a_->controller->move_arg = argument;
  }
  GAME_ACTOR* a_ = nullptr;
  std::unique_ptr<clip_fixture::WINDOW_CLIP> clip_;
};

TEST_F(PASS_FAMILY_TEST, ThrowMovesInterruptPendOrWait) {
  struct CASE {
    int32_t move;
    uint32_t flags;
    int32_t left, pending;
  };
  const CASE cases[] = {
      {9, 0, 0, 0},                        // neither interrupts nor pends
      {12, 0, 1, 0},                       // interrupts at once
      {3, 0, 1, 0},  {16, 0, 1, 0},        // 1..8, 10..16 interrupt
      {20, 0, 0, 20}, {17, 0, 0, 17},      // stored with their argument
      {42, 0, 0, 0},  {60, 0, 0, 0},       // bit 5 clear: never queued
      {42, PASS_THROW_QUEUE_BIT, 0, 42}, {72, PASS_THROW_QUEUE_BIT, 0, 72}, {50, PASS_THROW_QUEUE_BIT, 0, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.move);
    Throw(0.1f, c.flags);
    Request(c.move);
    MultiAnim_UpdatePassThrow(a_);
    EXPECT_EQ(a_->anim_state->desc != &PASS_THROW_STATE, c.left != 0);
    if (!c.left) EXPECT_EQ(a_->anim_state->pending_move, c.pending);
    if (c.left) EXPECT_EQ(a_->anim_state->flag_word1 & PASS_STATE_FLAG, 0u);  // the throw's exit ran
    Request(0);
  }
}

TEST_F(PASS_FAMILY_TEST, EighteenTurnsAStoredMoveInto19) {
  Throw(0.1f);
  Request(25);
  MultiAnim_UpdatePassThrow(a_);
  Request(18);
  MultiAnim_UpdatePassThrow(a_);
  EXPECT_EQ(a_->anim_state->pending_move, 19);
}

TEST_F(PASS_FAMILY_TEST, TheThrowTurnsInsideItsWindowOnly) {
  const float times[] = {0.1f, 0.2f, 0.35f, 0.5f, 0.6f};
  const float rates[] = {0.0f, 1000.0f, 1000.0f, 1000.0f, 0.0f};
  for (int32_t i = 0; i < 5; ++i) {
    Throw(times[i]);
    Request(0);
    MultiAnim_UpdatePassThrow(a_);
    const PASS_TURN_RECORD* r = MultiAnim_GetPassTurnRecord(a_);
    EXPECT_EQ(r->weight, 1.0f);
    EXPECT_EQ(r->rate, rates[i]) << times[i];
  }
}

TEST_F(PASS_FAMILY_TEST, PassRangeByRatingAndTheSteeringWeight) {
  const int32_t ratings[] = {25, 55, 100, 10};
  const float ranges[] = {365.76f, 438.912f, 548.64f, 365.76f};
  for (int32_t i = 0; i < 4; ++i) {
    Player_GetActorGameState(a_)->rating_cache[26] = ratings[i];
    EXPECT_NEAR(MultiAnim_ScaleByPassRange(a_, 1.0f), ranges[i], 1e-3f) << ratings[i];
  }
  EXPECT_NEAR(MultiAnim_ScaleByPassRange(Actor_GetFirstBench(), 2.0f), 731.52f, 1e-3f);  // not on court: 25

  Player_GetActorGameState(a_)->rating_cache[26] = 25;
  a_->anim_state->state_flags = 0;
  ASSERT_EQ(MultiAnim_SwitchAnimState(a_, MultiAnim_GetInboundPassState(), nullptr), 1);
  PASS_BLOCK* b = MultiAnim_GetPassBlock(a_);
  *b = PASS_BLOCK{};
  b->start_motion = 1;
  PASS_TURN_RECORD* r = MultiAnim_GetPassTurnRecord(a_);
  const float aims[] = {0.0f, 2.0f * 365.76f, 200.0f};
  const float weights[] = {0.625f, 1.0f, 200.0f / 365.76f + 0.2f};
  for (int32_t i = 0; i < 3; ++i) {
    r->aim_distance = aims[i];
    r->aim_angle = 0x2000;
    MultiAnim_UpdatePassState(a_);
    EXPECT_NEAR(a_->anim_state->speed, weights[i], 1e-5f) << aims[i];
    EXPECT_EQ(a_->anim_state->move_angle, 0x2000);
  }
}

TEST_F(PASS_FAMILY_TEST, ABallCarrierIsPushedBackIntoTheCourt) {
  a_->anim_state->state_flags = 0;
  ASSERT_EQ(MultiAnim_SwitchAnimState(a_, MultiAnim_GetInboundPassState(), nullptr), 1);
  PASS_BLOCK* b = MultiAnim_GetPassBlock(a_);
  *b = PASS_BLOCK{};
  b->out_of_bounds = 1;
  Place(a_, 800.0f, 100.0f);
  MultiAnim_UpdatePassState(a_);
  EXPECT_EQ(a_->physics->position[0], 800.0f);  // no ball: not pushed
  Ball_SetHolder(Ball_GetCurrentBall(), a_);
  MultiAnim_UpdatePassState(a_);
  EXPECT_NEAR(a_->physics->position[0], 762.0f - 15.24f, 1e-3f);
  Place(a_, 1200.0f, 100.0f);
  MultiAnim_UpdatePassState(a_);
  EXPECT_NEAR(a_->physics->position[0], 1000.0f, 1e-3f);  // at most 200 cm a frame
}

TEST_F(PASS_FAMILY_TEST, ExitsClearThePassMarks) {
  a_->anim_state->state_flags = 0;
  ASSERT_EQ(MultiAnim_SwitchAnimState(a_, MultiAnim_GetResizedPassState(), nullptr), 1);
  a_->anim_state->flag_word1 |= PASS_STATE_FLAG;
  COLLISION_BODY body{};
  a_->body = &body;
  body.flags = 0x20u;
  body.next_check_time = 550.0f;
  a_->scale = 1.3f;
  MultiAnim_ExitResizedPassState(a_);
  EXPECT_EQ(a_->anim_state->flag_word1 & PASS_STATE_FLAG, 0u);
  EXPECT_EQ(body.flags & 0x28u, 0x8u);
  EXPECT_EQ(body.next_check_time, 0.0f);
  a_->body = nullptr;
  EXPECT_EQ(a_->scale, a_->base_scale);

  a_->anim_state->busy_mark = 1;
  a_->physics->height_offset = 12.0f;
  MultiAnim_ResetCatchMarks(a_);
  EXPECT_EQ(a_->anim_state->busy_mark, 0);
  EXPECT_EQ(a_->physics->height_offset, 0.0f);
  EXPECT_EQ(a_->physics->stride_factor, 1.0f);
}

}  // namespace pass_family_test
