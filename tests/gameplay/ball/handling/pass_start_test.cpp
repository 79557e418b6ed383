#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/ball/pass_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/ball/ball_caught.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "engine/math/random.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/pass_start.h"
#include "gameplay/courteval/offence/passer_follow_up.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_flow.h"
#include "gameplay/multianim/passes/pass_receiver.h"
#include "gameplay/multianim/passes/thrown_pass.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/court/post_up_start.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/thrown_pass_plans.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/pass_table_writer.h"

namespace pass_start_test {

TEST(PassStart, ThePassFlagsOfTheRequestedMove) {
  const struct {
    int32_t move;
    uint32_t flags;
  } cases[] = {{2, 0x4u}, {3, 0x8u}, {4, 0x80u}, {9, 0x10000u}, {5, 0u}, {6, 0u}, {7, 0u}, {8, 0u}, {1, 0u}};
  for (const auto& k : cases) EXPECT_EQ(CourtEval_PassFlagsForMove(k.move), k.flags) << k.move;
}

// The rate toward the arrival stays in [0.75, 1.4]; at or after the
// arrival it is 1.4 (no division by a zero or negative time).
TEST(PassStart, TheSpeedFactor) {
  EXPECT_FLOAT_EQ(Ball_GetPassSpeedFactor(0.5f, 11.0f, 10.0f), 0.75f);
  EXPECT_FLOAT_EQ(Ball_GetPassSpeedFactor(0.5f, 10.5f, 10.0f), 1.0f);
  EXPECT_FLOAT_EQ(Ball_GetPassSpeedFactor(0.5f, 10.1f, 10.0f), 1.4f);
  EXPECT_FLOAT_EQ(Ball_GetPassSpeedFactor(0.5f, 10.0f, 10.0f), 1.4f);
  EXPECT_FLOAT_EQ(Ball_GetPassSpeedFactor(0.5f, 9.0f, 10.0f), 1.4f);
}

struct WORLD {
  int32_t catch_plans = 0, finish_plans = 0, fallbacks = 0, launches = 0, releases = 0;
  int32_t plan_catch = 0, plan_finish = 0, plan_fallback = 1;
  int32_t wants_finish = 0, wanted_lob = 0;
  int32_t finish_lobs[4] = {};  // the lob argument of the first finish plans
  float rate = 0.0f;
  uint32_t setup_flags = 0;
};
WORLD w;

class PASS_START_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    w = WORLD{};
    o = StartLivePossession(9);
    passer = Slot(o, 1);
    receiver = Slot(o, 2);
  }
  void TearDown() override {
    Ball_SetPassSeams(nullptr);
    Ball_SetContactSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  // Planners that write the catch point (100, 0, 200) at 0.5 s ahead.
  static void Install() {
    BALL_PASS_SEAMS s{};
    auto write = [] {
      BALL_CATCH_PLAN* p = Ball_GetCatchPlan();
      p->catch_point[0] = 100.0f;
      p->catch_point[1] = 0.0f;
      p->catch_point[2] = 200.0f;
      p->start_time = GameTimer_GetRootSeconds() + 0.5f;
    };
    static void (*const writer)() = write;
    s.TeamAI_PlanReceiverCatch = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) {
      ++w.catch_plans;
      if (w.plan_catch) writer();
      return w.plan_catch;
    };
    s.TeamAI_PlanReceiverFinish = [](GAME_ACTOR*, GAME_ACTOR*, int32_t lob, int32_t) {
      if (w.finish_plans < 4) w.finish_lobs[w.finish_plans] = lob;
      ++w.finish_plans;
      if (w.plan_finish) writer();
      return w.plan_finish;
    };
    s.MultiAnim_WantsFinishPass = [](GAME_ACTOR*, GAME_ACTOR*, int32_t, int32_t* lob) {
      *lob = w.wanted_lob;
      return w.wants_finish;
    };
    s.TeamAI_PlanFallbackCatch = [](GAME_ACTOR*, GAME_ACTOR*) {
      ++w.fallbacks;
      if (w.plan_fallback) writer();
      return w.plan_fallback;
    };
    s.MultiAnim_ChoosePassAnimation = [](GAME_ACTOR*, GAME_ACTOR*, const BALL_PASS_SETUP* setup, int32_t,
                                         BALL_PASS_ANIMATION* out) {
      w.setup_flags = setup->flags;
      out->duration = 0.4f;
      return 1;
    };
    s.MultiAnim_ApplyPassRelease = [](GAME_ACTOR*, const BALL_PASS_ANIMATION*, float rate) {
      ++w.releases;
      w.rate = rate;
    };
    Ball_SetPassSeams(&s);
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  // The passer 150 cm from the basket and the receiver at depth `depth`,
  // both skilled (no open-lane risk); rating 39 of the receiver given.
  void SetUpPass(float depth, int32_t rating39) {
    const float dir = static_cast<float>(Actor_GetAttackDirection(o));
    Place(passer, -200.0f, dir * (kBasket - 150.0f));
    Place(receiver, 100.0f, dir * depth);
    SetRating(passer, 10, 99);
    for (int32_t i : {40, 24, 7}) SetRating(receiver, i, 99);
    SetRating(receiver, 39, rating39);
  }
  static constexpr float kBasket = 1274.445f;
  TEAM_GAME_RECORD* o = nullptr;
  GAME_ACTOR* passer = nullptr;
  GAME_ACTOR* receiver = nullptr;
};

// The risk roll of a pass toward a receiver at the basket decides the
// scatter, whichever plan the pass took: a risky pass (here backward, to a
// receiver whose rating 39 is below 65) lands within 30.48 cm of the plan's
// point in x and z and up to 15.24 cm higher and carries set-up flag 8; a
// safe one, and one to a receiver away from the basket (no roll), lands on
// the point without it. The rate comes from the arrival.
TEST_F(PASS_START_MATCH, TheRiskRollScattersAPassTowardTheBasket) {
  Install();
  const struct {
    const char* name;
    float depth;
    int32_t rating39, plan_catch;
    bool risky;
  } cases[] = {
      {"risky planned catch", kBasket - 300.0f, 50, 1, true},
      {"risky fallback catch", kBasket - 300.0f, 50, 0, true},
      {"safe planned catch", kBasket - 300.0f, 99, 1, false},
      {"fallback catch away from the basket", kBasket - 700.0f, 50, 0, false},
  };
  for (const auto& c : cases) {
    SetUpPass(c.depth, c.rating39);
    w.plan_catch = c.plan_catch;
    int32_t moved = 0;
    for (int32_t i = 0; i < 20; ++i) {
      ASSERT_EQ(Ball_ThrowPassTo(passer, receiver, 0), 1) << c.name;
      const ANIM_PASS_RECORD& r = passer->anim_state->pass_record;
      const float dx = r.catch_point[0] - 100.0f, dy = r.catch_point[1], dz = r.catch_point[2] - 200.0f;
      EXPECT_LE(std::fabs(dx), 30.48f) << c.name;
      EXPECT_LE(std::fabs(dz), 30.48f) << c.name;
      EXPECT_GE(dy, 0.0f) << c.name;
      EXPECT_LE(dy, 15.24f) << c.name;
      moved += dx != 0.0f || dy != 0.0f || dz != 0.0f;
      EXPECT_EQ(r.situation_flags & 0x8u, c.risky ? 0x8u : 0u) << c.name;
      EXPECT_EQ(w.setup_flags & 0x8u, c.risky ? 0x8u : 0u) << c.name;
      EXPECT_EQ(r.receiver, receiver);
    }
    if (c.risky) EXPECT_GT(moved, 0) << c.name;
    else EXPECT_EQ(moved, 0) << c.name;
  }
  EXPECT_FLOAT_EQ(w.rate, 0.8f);
  w.plan_catch = 0;
  w.plan_fallback = 0;
  EXPECT_EQ(Ball_ThrowPassTo(passer, receiver, 0), 0) << "no plan at all";
}

// The release is the multi-actor code's, computed into the cleared record
// before the rest is written: the passer's spot, the choice's ball point at
// his scale (x mirrored with the choice) and now + the clip at the rate.
TEST_F(PASS_START_MATCH, TheReleaseIsComputedFromTheChoice) {
  Install();
  BALL_PASS_SEAMS s = Ball_GetPassSeams();
  s.MultiAnim_ComputePassRelease = &MultiAnim_ComputePassRelease;
  s.MultiAnim_ChoosePassAnimation = [](GAME_ACTOR*, GAME_ACTOR*, const BALL_PASS_SETUP*, int32_t,
                                       BALL_PASS_ANIMATION* out) {
    out->duration = 0.4f;
    out->mirrored = 1;
    const float offset[4] = {10.0f, 150.0f, 20.0f, 0.0f};
    std::copy(offset, offset + 4, out->release_offset);
    return 1;
  };
  Ball_SetPassSeams(&s);
  SetUpPass(kBasket - 700.0f, 99);
  w.plan_catch = 1;
  passer->scale = 1.1f;
  ASSERT_EQ(Ball_ThrowPassTo(passer, receiver, 0), 1);
  const ANIM_PASS_RECORD& r = passer->anim_state->pass_record;
  for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(r.release_point[i], passer->physics->position[i]) << i;
  EXPECT_FLOAT_EQ(r.release_velocity[0], -11.0f);
  EXPECT_FLOAT_EQ(r.release_velocity[1], 165.0f);
  EXPECT_FLOAT_EQ(r.release_velocity[2], 22.0f);
  EXPECT_FLOAT_EQ(r.release_moment, GameTimer_GetRootSeconds() + 0.4f * w.rate);
  EXPECT_EQ(r.receiver, receiver) << "the rest of the record written after it";

  s.MultiAnim_ComputePassRelease = nullptr;
  Ball_SetPassSeams(&s);
  ASSERT_EQ(Ball_ThrowPassTo(passer, receiver, 0), 1);
  EXPECT_FLOAT_EQ(r.release_moment, 0.0f) << "without the multi-actor code no release is computed";
  passer->scale = 1.0f;
}

// A finish pass rolls too: the roll's second result puts the other finish
// before the wanted lob. The draws are modelled: the open-lane roll, then
// the second roll (below 0.5 at slider factor 1).
TEST_F(PASS_START_MATCH, TheSecondResultTriesTheOtherFinishFirst) {
  Install();
  SetUpPass(kBasket - 300.0f, 50);
  w.wants_finish = w.wanted_lob = 1;
  int32_t seen[2] = {0, 0};
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    RANDOM_GENERATOR model = Util_GetGameRandomGenerator();
    model.Next();
    const bool second = 0.5f > Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next()));
    w.finish_plans = 0;
    ASSERT_EQ(Ball_ThrowPassTo(passer, receiver, 0), 1);
    ASSERT_EQ(w.finish_plans, 2) << seed;
    EXPECT_EQ(w.finish_lobs[0], second ? 0 : 1) << seed;
    EXPECT_EQ(w.finish_lobs[1], second ? 1 : 0) << seed;
    ++seen[second ? 1 : 0];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_EQ(w.catch_plans, 0) << "a wanted finish plans no catch";
}

// An inbound from the backcourt goes to the multi-actor pass (move 1 asked
// for), never to the throw; in the frontcourt it is thrown.
TEST_F(PASS_START_MATCH, ABackcourtInboundUsesTheMultiActorPass) {
  Install();
  w.plan_catch = 1;
  GameType_SetState(8);
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  Place(passer, 0.0f, -dir * 500.0f);
  Ball_PassOrThrowTo(passer, receiver, 0);
  EXPECT_EQ(w.catch_plans, 0);
  EXPECT_EQ(passer->controller->requested_move, 1);
  Ball_SetHolder(Ball_GetCurrentBall(), passer);
  Place(passer, 0.0f, dir * 500.0f);
  passer->controller->requested_move = 0;
  Ball_PassOrThrowTo(passer, receiver, 0);
  EXPECT_EQ(w.catch_plans, 1);
}

// A post pass takes kinds 1..16 only.
TEST_F(PASS_START_MATCH, APostPassTakesPassKindsOnly) {
  EXPECT_EQ(Rules_StartPostPass(passer, 17, 0, 0), 0);
  EXPECT_EQ(Rules_StartPostPass(passer, 0, 0, 0), 0);
  passer->anim_state->flag_word1 |= 0x4u;
  EXPECT_EQ(Rules_StartPostPass(passer, 1, 0, 0), 0) << "bit 2 without bit 8";
  passer->anim_state->flag_word1 &= ~0x4u;
  EXPECT_EQ(Rules_StartPostPass(passer, 5, 3, 0), 1);
  EXPECT_EQ(passer->controller->requested_move, 5);
  EXPECT_EQ(passer->controller->move_arg, 3);
}

// The thrown pass's receiver plans: only an open lane gets a led catch,
// which meets his run by the ball's arrival (his spot when the lead leaves
// the court); the fallback takes his spot. Each plan is current, for him,
// and timed at the arrival from now.
TEST_F(PASS_START_MATCH, TheThrownPassPlansMeetTheReceiverByTheArrival) {
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  const struct {
    const char* name;
    int32_t lane;
    float x, vx;
    int32_t fallback;
    int32_t planned;
    bool led;
  } cases[] = {{"blocked lane", 0, 100.0f, 300.0f, 0, 0, false},
               {"open lane, led run", 1, 100.0f, 300.0f, 0, 1, true},
               {"open lane, lead out of bounds", 1, 740.0f, 600.0f, 0, 1, false},
               {"fallback", 0, 100.0f, 300.0f, 1, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Place(passer, -200.0f, dir * 300.0f);
    Place(receiver, c.x, dir * 600.0f);
    receiver->physics->velocity[0] = c.vx;
    receiver->physics->velocity[2] = 0.0f;
    *Ball_GetCatchPlan() = BALL_CATCH_PLAN{};
    const int32_t made = c.fallback ? TeamAI_PlanFallbackCatch(passer, receiver)
                                    : TeamAI_PlanReceiverCatch(passer, receiver, c.lane);
    ASSERT_EQ(made, c.planned);
    if (!made) {
      EXPECT_EQ(Ball_GetCatchPlan()->active, 0);
      continue;
    }
    const BALL_CATCH_PLAN* p = Ball_GetCatchPlan();
    EXPECT_EQ(Ball_IsCatchPlanCurrent(), 1);
    EXPECT_EQ(p->actor, receiver);
    const float here[4] = {c.x, 0.0f, dir * 600.0f, 1.0f};
    const float t = TeamAI_GetThrownPassArrival(passer, here);
    EXPECT_NEAR(p->catch_point[0], c.led ? c.x + c.vx * t : c.x, 0.01f);
    EXPECT_FLOAT_EQ(p->catch_point[1], MULTIANIM_THROWN_CATCH_HEIGHT);
    EXPECT_FLOAT_EQ(p->catch_point[2], dir * 600.0f);
    EXPECT_NEAR(p->start_time, GameTimer_GetRootSeconds() + TeamAI_GetThrownPassArrival(passer, p->catch_point),
                1e-4f);
    EXPECT_GT(p->start_time - GameTimer_GetRootSeconds(), TEAMAI_THROWN_PASS_LEAD);
  }
  receiver->physics->velocity[0] = 0.0f;
}

// The pass table picks the thrown pass's row by its direction from the
// passer's facing, and the throw turns the row's own direction (the middle
// of its window, the other side mirrored) onto the target; a row whose clip
// is not loaded throws nothing.
TEST_F(PASS_START_MATCH, TheThrownPassPlaysTheTablesRowTurnedOntoTheTarget) {
  default_clips_fixture::LOADED_CLIPS clips;
  TearDown();
  SetUp();
  PASS_TABLE_FILE_ROW side = PassTableWriter_DefaultRows()[0];
  side.index = 5;
  side.animation_hash = ANIM_CLIP_PASS_BOUNCE;
  side.direction_low = 60;
  side.direction_high = 120;
  side.flags1 = 0x2u;  // a chest-kind row
  std::vector<uint8_t> bytes;
  ASSERT_EQ(PassTableWriter_Build({PassTableWriter_DefaultRows()[0], side}, &bytes), 1);
  ASSERT_EQ(Anim_LoadPassTableBlob(bytes.data(), static_cast<uint32_t>(bytes.size())), 1);
  Place(passer, 0.0f, 0.0f);
  passer->physics->facing = 0;
  const struct {
    const char* name;
    float x, z;  // the catch point
    uint32_t clip;
    int32_t turn;
  } cases[] = {{"to his side: the side row, no turn", 400.0f, 0.0f, ANIM_CLIP_PASS_BOUNCE, 0},
               {"behind him: the default row turned round", 0.0f, -400.0f, ANIM_CLIP_PASS_CHEST, -32768},
               {"ahead: the default row", 0.0f, 400.0f, ANIM_CLIP_PASS_CHEST, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BALL_CATCH_PLAN* p = Ball_GetCatchPlan();
    *p = BALL_CATCH_PLAN{};
    p->catch_point[0] = c.x;
    p->catch_point[2] = c.z;
    p->catch_point[3] = 1.0f;
    BALL_PASS_SETUP setup{};
    TeamAI_PreparePass(&setup, passer, receiver, 0x400u);
    EXPECT_EQ(setup.pass_kind, 0);
    EXPECT_EQ(setup.flags, 0x400u);
    BALL_PASS_ANIMATION a{};
    ASSERT_EQ(MultiAnim_ChoosePassAnimation(passer, receiver, &setup, 0, &a), 1);
    ASSERT_NE(a.clip, nullptr);
    EXPECT_EQ(a.clip, Anim_FindSingleActorAnim(c.clip, 0, 1));
    EXPECT_FLOAT_EQ(a.duration, a.clip->duration);
    EXPECT_EQ(a.mirrored, 0);
    EXPECT_EQ(a.turn, c.turn);
  }
  Anim_ClearPassTable();
  BALL_PASS_SETUP setup{};
  BALL_PASS_ANIMATION a{};
  EXPECT_EQ(MultiAnim_ChoosePassAnimation(passer, receiver, &setup, 0, &a), 0) << "an empty table throws nothing";
}

// In a default match with the shipped pass and catch clips the holder's
// requested chest pass (move 1) starts through the multi-actor pass: the
// passer is held in the pass state, the ball leaves his hands as a pass
// (state 5) at the clip's release to the receiver it was planned for,
// flies, and he catches it, the catch's bookkeeping run once.
TEST_F(PASS_START_MATCH, APassIsPlannedAndThrownInMatchFrames) {
  default_clips_fixture::LOADED_CLIPS clips;
  TearDown();
  SetUp();
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  Place(passer, 0.0f, dir * 600.0f);
  Place(receiver, 250.0f, dir * 750.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(ball->holder, passer);
  passer->controller->requested_move = 1;
  passer->controller->move_arg = PASS_NO_SELECTION;
  Ball_StartPassByMove(passer, &StateMoves1, 0);
  EXPECT_EQ(Anim_GetStateCategory(passer), 0x1f);
  EXPECT_NE(passer->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  int32_t released = -1;
  for (int32_t f = 0; f < 120 && released < 0; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    if (!ball->holder && ball->state == 5) released = f;
  }
  ASSERT_GE(released, 0) << "the ball left as a pass";
  GAME_ACTOR* target = ball->receiver;
  ASSERT_NE(target, nullptr) << "to a planned receiver";
  EXPECT_EQ(target->team, passer->team);
  EXPECT_NE(target, passer);
  const float start[3] = {ball->position[0], ball->position[1], ball->position[2]};
  for (int32_t f = 0; f < 5; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_GT(std::hypot(ball->position[0] - start[0], ball->position[2] - start[2]), 10.0f) << "it flies";
  // The receiver catches it: the catch's bookkeeping runs once.
  static int32_t gains = 0;
  gains = 0;
  Anim_SetBallCaughtTrace([](int32_t step) { gains += step == 1; });
  for (int32_t f = 0; f < 120 && !ball->holder; ++f) Player_StepGameFrame(1.0f / 60.0f);
  for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(1.0f / 60.0f);
  Anim_SetBallCaughtTrace(nullptr);
  EXPECT_EQ(ball->holder, target);
  EXPECT_EQ(gains, 1);
}

// The pass-or-drop action in match frames: the holder's pass behaviour
// runs from the next frame, turns him to the named team-mate and asks the
// pass-to-actor move with that team-mate as its argument, frame after
// frame, while the ball stays his until a state takes the move.
TEST_F(PASS_START_MATCH, PassOrDropAsksThePassToTheTargetInMatchFrames) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float dir = static_cast<float>(Actor_GetAttackDirection(o));
  Place(passer, 0.0f, dir * 600.0f);
  Place(receiver, 250.0f, dir * 750.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(ball->holder, passer);
  passer->controller->user_slot = -1;
  passer->controller->move_arg = 0;
  Ball_PassOrDropForActor(receiver, passer);
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_TRUE(Behavior_IsTopRow(passer, &Behavior_PassToReceiver));
  EXPECT_EQ(passer->controller->move_arg, static_cast<int32_t>(Actor_GetHandle(receiver)));
  EXPECT_EQ(passer->controller->requested_move, 122) << "the pass-to-actor move";
  EXPECT_NE(passer->controller->assist_flags & BALL_PASS_OR_DROP_ASSIST, 0u);
  // The drop instead: the ball is loose at once and the pass is gone with
  // it at the next frame.
  Ball_PassOrDropForActor(nullptr, passer);
  EXPECT_EQ(ball->holder, nullptr);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_FALSE(Behavior_IsTopRow(passer, &Behavior_PassToReceiver));
}

// A pass leaves the hand as the release sends it: the ball flies to the
// catch point and the receiver is told when it arrives. He must have it in
// his hands then, whether the point lies a stride to his side on a quick
// pass or where he stands on a long one.
TEST_F(PASS_START_MATCH, TheReceiverHoldsAThrownPassWhenItArrives) {
  default_clips_fixture::LOADED_CLIPS clips;
  const struct {
    const char* name;
    float from;    // the passer's z along the attack direction (cm)
    float aside;   // cm from the receiver across the pass's line
    float flight;  // s
  } cases[] = {{"a quick pass a stride aside", 200.0f, 100.0f, 0.3f},
               {"a quick pass further aside", 200.0f, 150.0f, 0.45f},
               {"a long pass from the back court", -600.0f, 100.0f, 1.1f},
               {"a long pass to where he stands", -600.0f, 0.0f, 1.1f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    GAME_BALL* ball = Ball_GetCurrentBall();
    const float dir = static_cast<float>(Actor_GetAttackDirection(o));
    Place(passer, 0.0f, dir * c.from);
    Place(receiver, 250.0f, dir * 750.0f);
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(ball->holder, passer);
    const float* r = receiver->physics->position;
    const float dx = passer->physics->position[0] - r[0], dz = passer->physics->position[2] - r[2];
    const float l = std::hypot(dx, dz);
    const float point[4] = {r[0] - dz / l * c.aside, 100.0f, r[2] + dx / l * c.aside, 1.0f};
    Ball_ReleaseFromHolder(ball, 5);
    Ball_LaunchToPoint(ball->kinematic, point, c.flight, 360.0f, 1);
    ball->receiver = receiver;
    std::copy(point, point + 4, ball->catch_point);
    ball->catch_time = GameTimer_GetRootSeconds() + c.flight;
    MultiAnim_PrepareCatch(receiver, ball->position, c.flight, 0);
    for (int32_t f = 0; f < 150 && ball->state == 5; ++f) Player_StepGameFrame(1.0f / 60.0f);
    EXPECT_EQ(ball->holder, receiver) << "ball state " << ball->state;
  }
}

}  // namespace pass_start_test
