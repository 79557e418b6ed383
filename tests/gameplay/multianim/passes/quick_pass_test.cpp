// The quick pass's late-throw refusal and start, the inbounder's place and
// the inbound throw's clearance, on a started match's players.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/multianim/passes/quick_pass.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/multianim/passes/pass_static_records.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace quick_pass_test {

struct QUICK_PASS_TEST : match_fixture::MATCH_TEST {
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    GameTimer_SetRootSeconds(10.0f);
    GameType_SetState(GAME_STATE_LIVE);  // the frames play on, not the opening
    p_ = Slot(Home(), 1);
    r_ = Slot(Home(), 2);
    Place(p_, 0.0f, 0.0f);
    Place(r_, 0.0f, 500.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), p_);
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    clips_.clear();
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  const ANIM_CLIP* Clip(std::vector<std::pair<int32_t, float>> events) {
    CLIP_DESCRIPTION d = clip_fixture::Plain(31);
    for (auto& [id, t] : events) d.events.push_back({id, t, {}});
    clips_.push_back(std::make_unique<clip_fixture::WINDOW_CLIP>(d));
    return clips_.back()->Clip();
  }
  GAME_ACTOR* p_ = nullptr;
  GAME_ACTOR* r_ = nullptr;
  std::vector<std::unique_ptr<clip_fixture::WINDOW_CLIP>> clips_;
};

// A vertical speed of 7.5738 ft/s with no drop flies 0.5 s: releases at
// 0.8 s (1.6 flights) and 0.75 s (1.5) are late, 0.6 s is not.
TEST_F(QUICK_PASS_TEST, ALateThrowIsRefusedAndTheMoveRestored) {
  struct CASE {
    float release;
    int32_t started;
  };
  const float v = 0.5f * QUICK_PASS_GRAVITY_FEET / 2.0f;
  for (const CASE& c : {CASE{0.8f, 0}, CASE{0.75f, 0}, CASE{0.6f, 1}}) {
    p_->anim_state->state_flags = 0;
    p_->controller->requested_move = 33;
    p_->controller->move_arg = 4;
    const QUICK_THROW t{Clip({{41, c.release}}), v};
    float release = 0.0f;
    EXPECT_NEAR(MultiAnim_GetQuickThrowFlight(p_, &t, &release), 0.5f, 1e-4f);
    EXPECT_EQ(release, c.release);
    EXPECT_EQ(MultiAnim_StartQuickPassThrow(p_, r_, 3, 1, 0, 0, &t), c.started) << c.release;
    if (!c.started) {
      EXPECT_EQ(p_->controller->requested_move, 33);
      EXPECT_EQ(p_->controller->move_arg, 4);
    } else {
      EXPECT_EQ(p_->controller->requested_move, 3);
      EXPECT_EQ(p_->anim_state->desc, &PASS_FAMILY_STATE_1E);
      const PASS_BLOCK* b = MultiAnim_GetPassBlock(p_);
      EXPECT_EQ(b->pending, 1);
      EXPECT_EQ(b->receiver, r_);
      EXPECT_NE(p_->anim_state->flag_word1 & PASS_STATE_FLAG, 0u);
    }
  }
  // Without the ball, or toward a busy receiver: refused.
  const QUICK_THROW t{Clip({{41, 0.2f}}), v};
  r_->anim_state->busy_mark = 1;
  r_->anim_state->busy_since = GameTimer_GetRootSeconds();
  EXPECT_EQ(MultiAnim_StartQuickPassThrow(p_, r_, 3, 1, 0, 0, &t), 0);
  r_->anim_state->busy_mark = 0;
  // A state that fails the animation layer's pass-state test: refused.
  MULTIANIM_SEAMS seams{};
  seams.Anim_PassesPassStateTest = [](const GAME_ACTOR*) { return 0; };
  MultiAnim_SetSeams(&seams);
  p_->anim_state->state_flags = 0;
  EXPECT_EQ(MultiAnim_StartQuickPassThrow(p_, r_, 3, 1, 0, 0, &t), 0);
  MultiAnim_SetSeams(nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  EXPECT_EQ(MultiAnim_StartQuickPassThrow(p_, r_, 3, 1, 0, 0, &t), 0);
}

TEST_F(QUICK_PASS_TEST, TheInbounderMustStandBehindHisLineFacingTheSideWord) {
  const int32_t s = Player_GetAttackDirection(p_) < 0 ? -1 : 1;
  const int32_t side = s > 0 ? 0x8000 : 0;
  struct CASE {
    float distance;
    int32_t facing_off, placed;
  };
  const CASE cases[] = {{1300.0f, 0, 1}, {1200.0f, 0, 0}, {1463.04f, 0, 1}, {1500.0f, 0, 0},
                        {1300.0f, 0x4000, 1}, {1300.0f, -0x4000, 1}, {1300.0f, 0x8000, 0}};
  for (const CASE& c : cases) {
    Place(p_, 100.0f, -static_cast<float>(s) * c.distance);
    p_->physics->facing = p_->anim_player->heading = (side + c.facing_off) & 0xffff;
    EXPECT_EQ(MultiAnim_IsInboundPasserPlaced(p_), c.placed) << c.distance << " " << c.facing_off;
  }
}

TEST_F(QUICK_PASS_TEST, APlayerOnTheThrowLineMakesTheInboundUnclear) {
  const float dir = static_cast<float>(Actor_GetAttackDirection(p_->team));
  Place(p_, 200.0f, -dir * 1500.0f);
  float from[4];
  MultiAnim_GetInboundThrowPosition(from, p_);
  EXPECT_EQ(from[0], 200.0f);
  EXPECT_EQ(from[2], -dir * 1524.0f);
  const float target[4] = {200.0f, 0.0f, -dir * 900.0f, 1.0f};
  // Every player away from the line first.
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    if (a != p_) Place(a, -600.0f + 20.0f * static_cast<float>(i), 0.0f);
  const ANIM_CLIP* clip = Clip({{16, 0.3f}});
  EXPECT_EQ(MultiAnim_IsInboundThrowClear(clip, target, p_, 0), 1);
  Place(r_, 200.0f + 40.0f, -dir * 1200.0f);  // 40 cm off the line: inside the capsule
  EXPECT_EQ(MultiAnim_IsInboundThrowClear(clip, target, p_, 0), 0);
  Place(r_, 200.0f + 50.0f, -dir * 1200.0f);
  EXPECT_EQ(MultiAnim_IsInboundThrowClear(clip, target, p_, 0), 1);
  // In front of the end-line plane, or without a hand event: not clear.
  Place(p_, 200.0f, -dir * 1400.0f);
  EXPECT_EQ(MultiAnim_IsInboundThrowClear(clip, target, p_, 0), 0);
  Place(p_, 200.0f, -dir * 1500.0f);
  EXPECT_EQ(MultiAnim_IsInboundThrowClear(Clip({}), target, p_, 0), 0);
}

// The inbound pass from behind the end line in game state 8: its gates,
// the inbound state and the plan (one catch estimate the team AI takes).
TEST_F(QUICK_PASS_TEST, TheInboundPassStartsFromItsPlaceWithABoundedTimingCheck) {
  static int32_t predicts = 0;
  predicts = 0;
  MULTIANIM_SEAMS seams{};
  seams.Anim_PredictCatch = [](GAME_ACTOR* r, PASS_CATCH_ESTIMATE* e, const MOVE_DECISION*) {
    ++predicts;
    std::memcpy(e->point, r->physics->position, sizeof e->point);
    return 1;
  };
  MultiAnim_SetSeams(&seams);
  const int32_t s = Player_GetAttackDirection(p_) < 0 ? -1 : 1;
  const float dir = static_cast<float>(Actor_GetAttackDirection(p_->team));
  ASSERT_EQ(static_cast<float>(s), dir);
  Place(p_, 200.0f, -dir * 1450.0f);  // behind the line, the hands behind its plane
  p_->physics->facing = p_->anim_player->heading = s > 0 ? 0x8000 : 0;
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    if (a != p_) Place(a, -600.0f + 20.0f * static_cast<float>(i), 0.0f);
  Place(r_, 200.0f, -dir * 900.0f);
  const QUICK_THROW t{Clip({{16, 0.2f}, {41, 0.3f}}), 0.0f};
  p_->anim_state->state_flags = 0;
  EXPECT_EQ(MultiAnim_StartInboundPassThrow(p_, r_, 0, &t), 0);  // not game state 8
  GameType_SetState(8);
  EXPECT_EQ(MultiAnim_StartInboundPassThrow(p_, r_, 0, &t), 0);  // not the inbounder
  Rules_GetState()->inbounder = p_;
  ASSERT_EQ(MultiAnim_StartInboundPassThrow(p_, r_, 0, &t), 1);
  EXPECT_EQ(predicts, 1);
  EXPECT_EQ(p_->anim_state->desc, MultiAnim_GetInboundPassState());
  const PASS_BLOCK* b = MultiAnim_GetPassBlock(p_);
  EXPECT_EQ(b->receiver, r_);
  EXPECT_EQ(b->catch_height_class, 1) << "the lone receiver's option is open: value band 1";
  EXPECT_EQ(b->start_motion, 1);
  EXPECT_EQ(b->pending, 1);
  EXPECT_NE(p_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  // A second start from the locked pass state is refused.
  EXPECT_EQ(MultiAnim_StartInboundPassThrow(p_, r_, 0, &t), 0);
  Rules_GetState()->inbounder = nullptr;
}

// The rules' gates, one refusing at a time; the receiver's own check and
// the paired start only with flags bit 0, a failed pairing cleaned up.
TEST_F(QUICK_PASS_TEST, TheRulesGatesOfTheInboundPass) {
  struct WORLD {
    int32_t flag = 1, event = 0, accept = 1, receiver_check = 1, pair = 1;
    int32_t checks = 0, pairs = 0, cleanups = 0;
  };
  static WORLD w;
  MULTIANIM_SEAMS seams{};
  seams.Rules_IsInboundFlagSet = [] { return w.flag; };
  seams.Rules_TestRuleEvent = [](int32_t a, int32_t b) { return a == 0 && b == 5 ? w.event : 0; };
  seams.Rules_AcceptInbound = [](GAME_ACTOR*, GAME_ACTOR*) { return w.accept; };
  seams.Rules_CheckReceiverPass = [](GAME_ACTOR*, GAME_ACTOR*) { return ++w.checks, w.receiver_check; };
  seams.Rules_StartInboundPair = [](GAME_ACTOR*, GAME_ACTOR*) { return ++w.pairs, w.pair; };
  seams.Rules_CleanUpInboundPair = [](GAME_ACTOR*, GAME_ACTOR*) { ++w.cleanups; };
  MultiAnim_SetSeams(&seams);
  const int32_t s = Player_GetAttackDirection(p_) < 0 ? -1 : 1;
  const float dir = static_cast<float>(Actor_GetAttackDirection(p_->team));
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    if (a != p_) Place(a, -600.0f + 20.0f * static_cast<float>(i), 0.0f);
  Place(r_, 200.0f, -dir * 900.0f);
  GameType_SetState(8);
  Rules_GetState()->inbounder = p_;
  const QUICK_THROW t{Clip({{16, 0.2f}, {41, 0.3f}}), 0.0f};
  struct CASE {
    const char* name;
    WORLD world;
    int32_t flags, started, checks, pairs, cleanups;
  };
  const CASE cases[] = {
      {"all pass", {}, 0, 1, 0, 0, 0},
      {"flag clear", {.flag = 0}, 0, 0, 0, 0, 0},
      {"rule event", {.event = 1}, 0, 0, 0, 0, 0},
      {"not accepted", {.accept = 0}, 1, 0, 0, 0, 0},
      {"receiver refuses, no bit 0", {.receiver_check = 0}, 0, 1, 0, 0, 0},
      {"receiver refuses", {.receiver_check = 0}, 1, 0, 1, 0, 0},
      {"pairing fails", {.pair = 0}, 1, 0, 1, 1, 1},
      {"paired", {}, 1, 1, 1, 1, 0},
  };
  for (const CASE& c : cases) {
    w = c.world;
    Place(p_, 200.0f, -dir * 1450.0f);
    p_->physics->facing = p_->anim_player->heading = s > 0 ? 0x8000 : 0;
    p_->anim_state->state_flags = 0;
    MultiAnim_SwitchAnimState(p_, &ANIM_STATE_MOVE, nullptr);
    ASSERT_NE(p_->anim_state->desc, MultiAnim_GetInboundPassState());
    EXPECT_EQ(MultiAnim_StartInboundPassThrow(p_, r_, c.flags, &t), c.started) << c.name;
    EXPECT_EQ(w.checks, c.checks) << c.name;
    EXPECT_EQ(w.pairs, c.pairs) << c.name;
    EXPECT_EQ(w.cleanups, c.cleanups) << c.name;
    if (!c.started) EXPECT_NE(p_->anim_state->desc, MultiAnim_GetInboundPassState()) << c.name;
  }
  Rules_GetState()->inbounder = nullptr;
}

}  // namespace quick_pass_test

namespace quick_pass_test {

// The starts choosing their own receiver and throw over the default set.
struct QUICK_PASS_DEFAULT_TEST : QUICK_PASS_TEST {
  default_clips_fixture::LOADED_CLIPS loaded_;
};

TEST_F(QUICK_PASS_DEFAULT_TEST, AQuickPassChoosesItsReceiverAndThrowAndReleasesThroughTheFrames) {
  p_->anim_state->state_flags = 0;
  ASSERT_EQ(MultiAnim_StartQuickPass(p_, 3, 2, 0, 0), 1);  // selection 2: court slot 2
  EXPECT_EQ(p_->anim_state->desc, &PASS_FAMILY_STATE_1E);
  const PASS_BLOCK* b = MultiAnim_GetPassBlock(p_);
  EXPECT_EQ(b->receiver, r_);
  EXPECT_EQ(b->pending, 1);
  const ANIM_CLIP* played = p_->anim_player->layer_a ? p_->anim_player->layer_a->clip : nullptr;
  ASSERT_NE(played, nullptr);
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (int32_t f = 0; f < 120 && ball->holder == p_; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 5);
  EXPECT_EQ(ball->receiver, r_);
}

TEST_F(QUICK_PASS_DEFAULT_TEST, NoReceiverNoQuickPass) {
  p_->controller->requested_move = 33;
  EXPECT_EQ(MultiAnim_StartQuickPass(p_, 3, 1, 0, 0), 0);  // court slot 1: the passer himself
  EXPECT_EQ(MultiAnim_StartQuickPass(nullptr, 3, 2, 0, 0), 0);
  EXPECT_EQ(p_->controller->requested_move, 33);
}

TEST_F(QUICK_PASS_DEFAULT_TEST, TheInboundPassChoosesTheInboundTablesThrow) {
  const int32_t s = Player_GetAttackDirection(p_) < 0 ? -1 : 1;
  const float dir = static_cast<float>(Actor_GetAttackDirection(p_->team));
  Place(p_, 200.0f, -dir * 1450.0f);
  p_->physics->facing = p_->anim_player->heading = s > 0 ? 0x8000 : 0;
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    if (a != p_) Place(a, -600.0f + 20.0f * static_cast<float>(i), 0.0f);
  Place(r_, 200.0f, -dir * 900.0f);
  p_->anim_state->state_flags = 0;
  GameType_SetState(8);
  Rules_GetState()->inbounder = p_;
  // A made basket's throw-in, taken from where he stands behind the end
  // line: a whistle's would place him from the rules' spot first.
  Rules_GetState()->made_basket = 1;
  // The table's record is the default inbound clip; its release-hand event
  // places the hands behind the end-line plane, so the throw is clear.
  int32_t count = 0;
  const PASS_ANIM_RECORD* records = MultiAnim_GetStaticPassRecords(PASS_STATIC_INBOUND_THROW, &count);
  ASSERT_GT(count, 0);
  const ANIM_CLIP* inbound = records[0].animation.animation.get();
  ASSERT_NE(inbound, nullptr);
  ASSERT_NE(Anim_FindEvent(inbound, 16), nullptr);
  ASSERT_EQ(MultiAnim_StartInboundPass(p_, r_, 0), 1);
  EXPECT_EQ(p_->anim_state->desc, MultiAnim_GetInboundPassState());
  EXPECT_EQ(MultiAnim_GetPassBlock(p_)->receiver, r_);
  EXPECT_EQ(p_->anim_player->layer_a ? p_->anim_player->layer_a->clip : nullptr, inbound);
  // Played through the frames, the throw lets the ball go toward the receiver.
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (int32_t f = 0; f < 120 && ball->holder == p_; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->receiver, r_);
  Rules_GetState()->inbounder = nullptr;
  Rules_GetState()->made_basket = 0;
}

}  // namespace quick_pass_test
