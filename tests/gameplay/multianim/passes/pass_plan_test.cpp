// The pass plan and its release in a started match: a writer pass record
// on a writer clip, the passer holding the current ball and a team-mate to
// receive it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/multianim/passes/pass_strategy.h"
#include "gameplay/multianim/passes/planned_release.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/pass_launch.h"
#include "gameplay/teamai/passes/pass_outcome.h"
#include "gameplay/rules/flow/match_clock.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/pass_table_resource_writer.h"

namespace pass_plan_test {

constexpr float kRelease = 0.3f;

// Counts of the launch and catch entries a test installs.
struct CALLS {
  int32_t predicts = 0, catches = 0, attaches = 0, caught = 0, launches = 0;
  GAME_ACTOR* catcher = nullptr;
};
CALLS& Calls() {
  static CALLS c;
  return c;
}

struct PASS_PLAN_TEST : match_fixture::MATCH_TEST {
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameTimer_SetRootSeconds(10.0f);
    GameType_SetState(GAME_STATE_LIVE);  // the frames play on, not the opening
    Calls() = CALLS{};
    MultiAnim_ResetPassRelease();
    p_ = Slot(Home(), 1);
    r_ = Slot(Home(), 2);
    Place(p_, 0.0f, 0.0f);
    Place(r_, 0.0f, 400.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), p_);
    record_ = PassTableResourceWriter_Record(0x1234u, 0, -90, 90, 0.0f, 60.0f);
    SetClip(1.0f);
    record_.release_time = kRelease;
    const float at[4] = {10.0f, 140.0f, 30.0f, 0.0f};
    std::memcpy(record_.ball_at_release_start, at, sizeof at);
    std::memcpy(record_.ball_at_release, at, sizeof at);
    choice_ = PASS_CHOICE{};
    choice_.record = &record_;
    d_ = MOVE_DECISION{};
    d_.option_count = 1;
    d_.options[0].actor = r_;
    d_.options[0].openness = 0.95f;
    d_.pass_rate = 1.0f;
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MultiAnim_ResetPassRelease();
    MultiAnim_ClearGiveAndGo();
    clip_.reset();
    old_clips_.clear();
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // The passer's clip: 30 keys a second for the duration, the release event
  // 18 at 0.3 s (with the ball-release event 34 there too when asked).
  void SetClip(float duration, bool ball_release = false) {
    CLIP_DESCRIPTION d = clip_fixture::Plain(static_cast<uint32_t>(duration * 30.0f) + 1);
    d.events.push_back({18, kRelease, {}});
    if (ball_release) d.events.push_back({34, kRelease, {}});
    // Earlier clips stay alive: the passer may still be playing one.
    if (clip_) old_clips_.push_back(std::move(clip_));
    clip_ = std::make_unique<clip_fixture::WINDOW_CLIP>(d);
    record_.animation.animation = clip_->Clip();
  }
  // The passer in the pass state, then the plan.
  int32_t Plan(int32_t kind) {
    d_.options[0].pass_kind = kind;
    p_->anim_state->state_flags = 0;
    EXPECT_EQ(MultiAnim_SwitchAnimState(p_, &PASS_FAMILY_STATES[1], nullptr), 1);
    return MultiAnim_StartPassPlan(p_, r_, &d_, &choice_, 0);
  }
  float Flight(const PASS_BLOCK* b) { return b->catch_game_time - b->release_game_time; }
  void InstallCatch() {
    MULTIANIM_SEAMS s{};
    s.Ball_CatchNow = [](GAME_BALL*, GAME_ACTOR* r) {
      ++Calls().catches;
      Calls().catcher = r;
    };
    s.Ball_AttachToCatcher = [](GAME_ACTOR* r, GAME_BALL* b, int32_t) {
      ++Calls().attaches;
      Ball_SetHolder(b, r);
    };
    s.Rules_IsCatchAllowed = [](GAME_ACTOR*, GAME_ACTOR*) { return 1; };
    s.Rules_OnPassCaught = [](GAME_ACTOR*, GAME_ACTOR*) { ++Calls().caught; };
    MultiAnim_SetSeams(&s);
  }
  GAME_ACTOR* p_ = nullptr;
  GAME_ACTOR* r_ = nullptr;
  std::unique_ptr<clip_fixture::WINDOW_CLIP> clip_;
  std::vector<std::unique_ptr<clip_fixture::WINDOW_CLIP>> old_clips_;
  PASS_ANIM_RECORD record_{};
  PASS_CHOICE choice_{};
  MOVE_DECISION d_{};
};

TEST_F(PASS_PLAN_TEST, ThePlanFillsTheBlockAndLaunches) {
  ASSERT_EQ(Plan(0), 1);
  const PASS_BLOCK* b = MultiAnim_GetPassBlock(p_);
  EXPECT_EQ(b->pending, 1);
  EXPECT_EQ(b->receiver, r_);
  EXPECT_EQ(b->catch_height_class, 1);  // fraction 0.95
  EXPECT_FLOAT_EQ(b->release_time, kRelease);
  EXPECT_NEAR(b->window_end, 1.0f - 1.0f / 6.0f, 1e-5f);
  EXPECT_EQ(b->catch_point[2], 400.0f);  // the receiver where he stands (no catch estimate)
  EXPECT_FLOAT_EQ(b->release_game_time, 10.0f + kRelease);
  EXPECT_NE(p_->anim_state->flag_word1 & PASS_STATE_FLAG, 0u);
  EXPECT_NE(p_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(p_->anim_player->layer_a->clip, clip_->Clip());
  // The release spot: the record's ball at the release from the passer.
  EXPECT_NEAR(b->release_spot[0], 10.0f, 1e-3f);
  EXPECT_NEAR(b->release_spot[1], 140.0f * p_->scale, 1e-3f);
  EXPECT_EQ(MultiAnim_GetPassReceiver(p_), r_);
}

TEST_F(PASS_PLAN_TEST, ALobAimsAtTheTargetAndFliesLonger) {
  d_.flags = PASS_DECISION_LOB;
  const float target[4] = {200.0f, 250.0f, 500.0f, 1.0f};
  std::memcpy(d_.target_point, target, sizeof target);
  ASSERT_EQ(Plan(0), 1);
  const PASS_BLOCK* b = MultiAnim_GetPassBlock(p_);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(b->catch_point[i], target[i]);
  float f = 0.0f;
  for (int32_t i = 0; i < 4; ++i) f += (target[i] - b->release_spot[i]) * (target[i] - b->release_spot[i]);
  f = std::sqrt(f);
  const float speed = TeamAI_GetPassSpeed(0, f, 0, d_.flags, 0, 0);
  EXPECT_NEAR(d_.time_to_catch, f / speed * 1.1f + kRelease, 1e-4f);
  EXPECT_FLOAT_EQ(d_.release_time, kRelease);
}

// The lob's receiver: his lob start is heard and his behaviours give way
// to the lob catch, pinned on top; an ordinary pass leaves them.
TEST_F(PASS_PLAN_TEST, ALobsReceiverTakesTheLobCatchPinned) {
  static const BEHAVIOR_DESC kLobCatch = {[](GAME_ACTOR*, void*) { return BEHAVIOR_STAY; }, nullptr, 0, &kLobCatch};
  static const BEHAVIOR_DESC kOther = {[](GAME_ACTOR*, void*) { return BEHAVIOR_STAY; }, nullptr, 0, &kOther};
  static int32_t lob_starts = 0;
  lob_starts = 0;
  MULTIANIM_SEAMS seams{};
  seams.Behavior_GetLobCatchRow = [] { return &kLobCatch; };
  seams.Anim_StartLobReceiver = [](GAME_ACTOR*, const MOVE_DECISION*, float, const float*, float) { ++lob_starts; };
  MultiAnim_SetSeams(&seams);
  ASSERT_NE(r_->behavior_stack, nullptr);
  for (const uint32_t flags : {0u, PASS_DECISION_LOB}) {
    Behavior_ClearStack(r_);
    r_->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
    Behavior_Push(r_, &kOther);
    d_.flags = flags;
    ASSERT_EQ(Plan(0), 1);
    const BEHAVIOR_STACK* st = r_->behavior_stack;
    ASSERT_GE(st->count, 1);
    if (flags) {
      EXPECT_EQ(st->count, 1);
      EXPECT_EQ(st->entries[0].row, &kLobCatch);
      EXPECT_NE(st->flags & BEHAVIOR_STACK_PINNED, 0u);
    } else {
      EXPECT_EQ(st->entries[st->count - 1].row, &kOther);
    }
  }
  EXPECT_EQ(lob_starts, 1);
  Behavior_ClearStack(r_);
  r_->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
}

TEST_F(PASS_PLAN_TEST, ShortFlightsHaveTheirKindsFloor) {
  Place(r_, 10.0f, 35.0f);  // beside the release spot
  struct CASE {
    int32_t kind;
    float least;
  };
  // Kind 0 keeps its own short flight (the drop from the release height).
  ASSERT_EQ(Plan(0), 1);
  EXPECT_LT(Flight(MultiAnim_GetPassBlock(p_)), 0.3f);
  for (const CASE& c : {CASE{1, 0.3f}, CASE{3, 0.4f}}) {
    ASSERT_EQ(Plan(c.kind), 1);
    EXPECT_NEAR(Flight(MultiAnim_GetPassBlock(p_)), c.least, 1e-4f) << c.kind;
  }
}

TEST_F(PASS_PLAN_TEST, TurnRateOnlyWhenTheWindowEndsAfterTheRelease) {
  struct CASE {
    float duration;
    int32_t turn;
    float rate;
  };
  const float window = 1.0f - 1.0f / 6.0f - kRelease;
  const CASE cases[] = {{1.0f, 0, 0.0f}, {1.0f, 0x1000, 4096.0f / window}, {0.4f, 0x1000, 0.0f}};
  for (const CASE& c : cases) {
    SetClip(c.duration);
    choice_.turn = c.turn;
    p_->anim_player->heading = 0;
    p_->anim_state->state_flags = 0;
    ASSERT_EQ(Plan(0), 1);
    const PASS_BLOCK* b = MultiAnim_GetPassBlock(p_);
    // The release heading turns the record toward the receiver straight ahead (0).
    EXPECT_NEAR(b->turn_rate, c.rate, 1e-2f) << c.duration << " " << c.turn;
  }
}

TEST_F(PASS_PLAN_TEST, PlayRateAtOrBelowTheEpsilonPlaysAtOne) {
  struct CASE {
    float rate, played;
  };
  for (const CASE& c : {CASE{0.0f, 1.0f}, CASE{1.1920929e-07f, 1.0f}, CASE{-2.0f, 1.0f}, CASE{1.5f, 1.5f}}) {
    d_.pass_rate = c.rate;
    MultiAnim_PlayPassAnimation(p_, &d_, &choice_, 0);
    EXPECT_EQ(p_->anim_player->layer_a->rate, c.played) << c.rate;
  }
}

// A team AI that always refuses the timing: the catch is re-estimated at
// most eight times and the pass goes with the last estimate.
TEST_F(PASS_PLAN_TEST, ARefusedTimingStopsAfterEightEstimates) {
  MULTIANIM_SEAMS s{};
  s.Anim_PredictCatch = [](GAME_ACTOR* r, PASS_CATCH_ESTIMATE* e, const MOVE_DECISION*) {
    ++Calls().predicts;
    std::memcpy(e->point, r->physics->position, sizeof e->point);
    e->point[0] += static_cast<float>(Calls().predicts);
    return 1;
  };
  MultiAnim_SetSeams(&s);
  d_.request_flags = 0x200u;
  d_.approach = 1;
  d_.run_speed = 300.0f;
  d_.run_rate = 1.0f;
  std::memcpy(d_.run_point, r_->physics->position, sizeof d_.run_point);
  ASSERT_EQ(Plan(0), 1);
  EXPECT_EQ(Calls().predicts, 1 + PASS_TIMING_TRIES);
  EXPECT_EQ(MultiAnim_GetPassBlock(p_)->catch_point[0], static_cast<float>(1 + PASS_TIMING_TRIES));
}

// A receiver running to a target catches the planned pass where the catch
// estimate puts him; the catch service makes that his run point too, so the
// timing runs him from where he stands and the flight is the same 300 cm
// pass anywhere on the floor (with the record's run point left at the
// centre spot a pass deep in the backcourt took over 4 s).
TEST_F(PASS_PLAN_TEST, APassToAMovingReceiverIsTimedFromWhereHeStands) {
  MULTIANIM_SEAMS s{};
  s.TeamAI_SetCatchPoint = &TeamAI_SetCatchPoint;
  MultiAnim_SetSeams(&s);
  const struct {
    const char* where;
    float x, z;
  } cases[] = {{"beside the centre spot", 300.0f, 0.0f},
               {"deep in the backcourt", 100.0f, -1250.0f},
               {"in a front corner", 600.0f, 1250.0f}};
  float first = -1.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Place(p_, c.x - 300.0f, c.z);
    Place(r_, c.x, c.z);
    d_ = MOVE_DECISION{};
    d_.option_count = 1;
    d_.options[0].actor = r_;
    d_.pass_rate = 1.0f;
    d_.target_set = 1;
    d_.approach = 2;
    d_.run_speed = 315.0f;
    d_.run_rate = 1.0f;
    ASSERT_EQ(Plan(0), 1);
    EXPECT_FLOAT_EQ(d_.run_point[0], c.x);
    EXPECT_FLOAT_EQ(d_.run_point[2], c.z);
    EXPECT_FLOAT_EQ(d_.catch_point[2], c.z);
    const float arrival = MultiAnim_GetPassBlock(p_)->catch_game_time - 10.0f;
    EXPECT_LT(arrival, 1.0f);
    if (first < 0.0f) first = arrival;
    EXPECT_NEAR(arrival, first, 1e-4f);
  }
}

TEST_F(PASS_PLAN_TEST, GiveAndGoForAComputerPassOnMove8InLivePlay) {
  GameType_SetState(GAME_STATE_LIVE);
  p_->controller->requested_move = 8;
  ASSERT_EQ(Plan(0), 1);
  const PASS_GIVE_AND_GO* g = MultiAnim_GetGiveAndGo();
  EXPECT_EQ(g->receiver, r_);
  EXPECT_EQ(g->first_passer, p_);
  EXPECT_NEAR(g->expiry, MultiAnim_GetPassBlock(p_)->catch_game_time + 1.5f, 1e-5f);
  p_->controller->requested_move = 3;
  ASSERT_EQ(Plan(0), 1);
  EXPECT_EQ(MultiAnim_GetGiveAndGo()->receiver, nullptr);
}

// ------------------------------------------------------------ the release

TEST_F(PASS_PLAN_TEST, APlannedPassReleasesAtItsEventAndTheReceiverCatches) {
  InstallCatch();
  ASSERT_EQ(Plan(0), 1);
  const PASS_BLOCK* b = MultiAnim_GetPassBlock(p_);
  GAME_BALL* ball = Ball_GetCurrentBall();
  BALL_KINEMATIC_STATE k{};
  BALL_KINEMATIC_STATE* saved = ball->kinematic;
  ball->kinematic = &k;
  std::memcpy(k.position, ball->position, sizeof k.position);
  for (int32_t i = 0; i < 3; ++i) k.position_m[i] = ball->position[i] * 0.01f;
  k.position_m[3] = 1.0f;
  k.mass = 0.62f;
  k.inverse_mass = 1.0f / 0.62f;
  k.inertia = k.inverse_inertia = 1.0f;
  // Up to the release event.
  while (GameTimer_GetRootSeconds() < b->release_game_time) GameTimer_StepRoot(1.0f / 60.0f);
  MultiAnim_ReleasePass(p_);
  EXPECT_EQ(ball->state, 5);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->last_holder, p_);
  EXPECT_EQ(ball->receiver, r_);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(ball->catch_point[i], b->catch_point[i]);
  EXPECT_NEAR(ball->catch_time, b->catch_game_time, 1e-4f);
  EXPECT_EQ(Rules_GetLastPasser(), p_);
  EXPECT_EQ(Calls().catches, 0);
  // The ball flies along the straight launch toward the catch point.
  EXPECT_GT(k.velocity[2], 0.0f);
  // The receiver takes it once the flight is shorter than a frame.
  Ball_SetHolder(ball, p_);
  ball->state = 1;
  MultiAnim_GetPassBlock(p_)->catch_game_time = GameTimer_GetRootSeconds() + 0.001f;
  MultiAnim_ReleasePass(p_);
  EXPECT_EQ(Calls().caught, 1);
  EXPECT_EQ(Calls().catches, 1);
  EXPECT_EQ(Calls().catcher, r_);
  EXPECT_EQ(ball->holder, r_);
  ball->kinematic = saved;
}

TEST_F(PASS_PLAN_TEST, TheFramesRunTheReleaseAtTheClipsEventForThePasser) {
  // The game start gave the ball-release event the pass release: stepping
  // the match plays the passer's clip up to its event and the ball leaves.
  SetClip(1.0f, true);
  ASSERT_EQ(Plan(0), 1);
  const PASS_BLOCK* b = MultiAnim_GetPassBlock(p_);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_EQ(ball->holder, p_);
  for (int32_t f = 0; f < 60 && ball->holder == p_; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    if (ball->holder == p_) EXPECT_LT(GameTimer_GetRootSeconds(), b->release_game_time + 0.05f);
  }
  EXPECT_EQ(ball->state, 5);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->last_holder, p_);
  EXPECT_EQ(ball->receiver, r_);
  EXPECT_EQ(ball->catch_kind, 0);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(ball->catch_point[i], b->catch_point[i]);
  EXPECT_NEAR(ball->catch_time, b->catch_game_time, 0.05f);
  EXPECT_EQ(Rules_GetLastPasser(), p_);
}

// The release event fires in every state; outside the pass family the
// block is another record (here a fresh state's fill bytes, which read as
// pending) and the ball stays in the hands.
TEST_F(PASS_PLAN_TEST, OnlyAPassFamilyStateReleasesTheBall) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (const ANIM_STATE_DESC* state : {&PASS_THROW_STATE, &ANIM_STATE_MOVE}) {
    p_->anim_state->state_flags = 0;
    ASSERT_EQ(MultiAnim_SwitchAnimState(p_, state, nullptr), 1);
    if (p_->anim_state->desc != state) continue;  // the free move picks its own state
    std::memset(p_->anim_state->params, 0x4e, sizeof p_->anim_state->params);
    ASSERT_NE(MultiAnim_GetPassBlock(p_)->pending, 0);
    MultiAnim_ReleasePass(p_);
    EXPECT_EQ(ball->holder, p_) << state->id;
  }
  ASSERT_EQ(Plan(0), 1);
  MultiAnim_ReleasePass(p_);
  EXPECT_EQ(ball->holder, nullptr);
}

TEST_F(PASS_PLAN_TEST, TheInboundPassStateReleasesAsTheBaselineInbound) {
  // The passer in the inbound pass state: the ball goes loose toward the
  // attacked basket, not along the plan, and the rules' inbound moves on.
  ASSERT_EQ(Plan(0), 1);
  uint8_t saved[ANIM_STATE_PARAMS_BYTES];
  std::memcpy(saved, p_->anim_state->params, sizeof saved);
  p_->anim_state->state_flags = 0;
  ASSERT_EQ(MultiAnim_SwitchAnimState(p_, MultiAnim_GetInboundPassState(), saved), 1);
  InstallCatch();
  Rules_GetState()->inbound_phase = 3;
  GAME_BALL* ball = Ball_GetCurrentBall();
  MultiAnim_ReleasePass(p_);
  EXPECT_EQ(ball->state, 7);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->receiver, r_);
  EXPECT_EQ(Rules_GetLastPasser(), p_);
  EXPECT_EQ(Rules_GetState()->inbound_phase, 4);
  EXPECT_EQ(Rules_GetState()->inbounder, p_);
  EXPECT_EQ(Calls().caught, 1);
  EXPECT_EQ(Calls().catches, 0);  // no planned catch
}

TEST_F(PASS_PLAN_TEST, LooseAndBounceByDecisionFlagsAndKind) {
  struct CASE {
    uint32_t flags;
    int32_t kind, state;
  };
  const CASE cases[] = {{0, 0, 5}, {PASS_DECISION_LOOSE, 0, 7}, {PASS_DECISION_LOOSE, 2, 7},
                        {PASS_DECISION_LOOSE, 4, 5}, {PASS_DECISION_LOB, 0, 5}};
  for (const CASE& c : cases) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, p_);
    ball->state = 1;
    d_.flags = c.flags;
    ASSERT_EQ(Plan(c.kind), 1);
    MultiAnim_ReleasePass(p_);
    EXPECT_EQ(ball->state, c.state) << c.flags << " " << c.kind;
    EXPECT_EQ((ball->flags & PASS_BALL_LOB_FLAG) != 0, (c.flags & PASS_DECISION_LOB) != 0);
    EXPECT_EQ(ball->catch_kind, c.kind);
  }
}

TEST_F(PASS_PLAN_TEST, ACategory0cPassIsHeldTo914CentimetresASecond) {
  struct CASE {
    float distance, time, limited;
  };
  const float from[4] = {0.0f, 100.0f, 0.0f, 1.0f};
  const CASE cases[] = {{914.4f, 0.5f, 1.0f}, {400.0f, 0.5f, 0.5f}, {914.4f, 0.0f, 0.0f}};
  for (const CASE& c : cases) {
    const float to[4] = {0.0f, 100.0f, c.distance, 1.0f};
    EXPECT_NEAR(MultiAnim_LimitPassSpeed(r_, from, to, c.time), c.limited, 1e-5f) << c.distance;
  }
  EXPECT_EQ(MultiAnim_LimitPassSpeed(nullptr, from, from, 0.5f), 0.5f);
  // In the release: a 0x0c passer throwing 1000 cm in 0.5 s.
  ASSERT_EQ(Plan(0), 1);
  p_->anim_state->state_flags = 0;
  uint8_t saved[ANIM_STATE_PARAMS_BYTES];
  std::memcpy(saved, p_->anim_state->params, sizeof saved);
  ASSERT_EQ(MultiAnim_SwitchAnimState(p_, &PASS_FAMILY_STATE_0C, saved), 1);
  PASS_BLOCK* b = MultiAnim_GetPassBlock(p_);
  GAME_BALL* ball = Ball_GetCurrentBall();
  b->catch_point[0] = ball->position[0];
  b->catch_point[1] = ball->position[1];
  b->catch_point[2] = ball->position[2] + 1000.0f;
  b->catch_game_time = GameTimer_GetRootSeconds() + 0.5f;
  MultiAnim_ReleasePass(p_);
  EXPECT_NEAR(ball->catch_time - GameTimer_GetRootSeconds(), 1000.0f / PASS_SPEED_LIMIT, 1e-3f);
}

TEST_F(PASS_PLAN_TEST, APassToANonPlayerFillsTheNonPlayerRecord) {
  GAME_ACTOR* bench = Actor_GetFirstBench();
  ASSERT_NE(bench, nullptr);
  ASSERT_EQ(Plan(1), 1);
  MultiAnim_GetPassBlock(p_)->receiver = bench;
  MultiAnim_ReleasePass(p_);
  const NONPLAYER_PASS_RECORD* n = MultiAnim_GetNonPlayerPass();
  EXPECT_EQ(n->active, 1);
  EXPECT_EQ(n->receiver, bench);
  EXPECT_EQ(n->kind1, 1);
  EXPECT_EQ(Rules_GetLastPasser(), nullptr);
}

TEST_F(PASS_PLAN_TEST, ASecondReleaseEventOnlyUnlocks) {
  ASSERT_EQ(Plan(0), 1);
  MultiAnim_ReleasePass(p_);
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float catch_time = ball->catch_time;
  ball->catch_time = -1.0f;
  p_->anim_state->busy_mark = 1;
  p_->anim_state->busy_since = GameTimer_GetRootSeconds();
  MultiAnim_ReleasePass(p_);
  EXPECT_EQ(ball->catch_time, -1.0f);  // nothing launched again
  EXPECT_NE(p_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);  // busy: still locked
  p_->anim_state->busy_since = GameTimer_GetRootSeconds() - 11.0f;
  MultiAnim_ReleasePass(p_);
  EXPECT_EQ(p_->anim_state->busy_mark, 0);
  EXPECT_EQ(p_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  (void)catch_time;
}

TEST_F(PASS_PLAN_TEST, ThePredictedFlightOfAPlannedPass) {
  BALL_KINEMATIC_STATE k{};
  float rd = 0.0f, cd = 0.0f;
  EXPECT_EQ(MultiAnim_PredictPassFlight(p_, &k, &rd, &cd), 0);  // not in a pass state yet
  ASSERT_EQ(Plan(0), 1);
  ASSERT_EQ(MultiAnim_PredictPassFlight(p_, &k, &rd, &cd), 1);
  const PASS_BLOCK* b = MultiAnim_GetPassBlock(p_);
  EXPECT_NEAR(rd, kRelease, 1e-5f);
  EXPECT_NEAR(cd, b->catch_game_time - GameTimer_GetRootSeconds(), 1e-5f);
  EXPECT_NEAR(k.position_m[1], b->release_spot[1] * 0.01f, 1e-5f);
}

TEST(PassLaneCrossing, StartEndOrCrossing) {
  GAME_BALL ball{};
  ball.index = 0;
  struct CASE {
    float from[2], to[2];
    int32_t in;
  };
  // Written for an offence attacking +z: the lane from z 853.44 to 1432.56.
  const CASE cases[] = {{{0, 900}, {0, 0}, 1},    {{0, 0}, {100, 1000}, 1}, {{-400, 1000}, {400, 1000}, 1},
                        {{-400, 0}, {-400, 1400}, 0}, {{0, 0}, {0, 800}, 0}};
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  for (const CASE& c : cases) {
    const float a[4] = {d * c.from[0], 0, d * c.from[1], 1}, b[4] = {d * c.to[0], 0, d * c.to[1], 1};
    MultiAnim_MarkLaneCrossing(a, b, &ball);
    EXPECT_EQ(MultiAnim_GetLaneCrossing(&ball), c.in) << c.from[0] << "," << c.from[1];
  }
  MultiAnim_ResetPassRelease();
}

// Only a pass state's block holds a plan: another state's parameters (here
// a pointer, whose bits change with the run's addresses) give no spot.
TEST_F(PASS_PLAN_TEST, TheReleaseSpotIsReadOnlyInAPassState) {
  ASSERT_EQ(Plan(0), 1);
  float out[4] = {};
  MultiAnim_GetPassReleaseSpot(p_, out);
  EXPECT_EQ(std::memcmp(out, MultiAnim_GetPassBlock(p_)->release_spot, sizeof out), 0);

  ASSERT_EQ(r_->anim_state->flag_word1 & PASS_STATE_FLAG, 0u);
  const GAME_ACTOR* words[2] = {r_, p_};
  std::memcpy(r_->anim_state->params, words, sizeof words);
  float kept[4] = {1.0f, 2.0f, 3.0f, 4.0f};
  MultiAnim_GetPassReleaseSpot(r_, kept);
  EXPECT_EQ(kept[0], 1.0f);
  EXPECT_EQ(kept[1], 2.0f);
  EXPECT_EQ(kept[2], 3.0f);
  EXPECT_EQ(kept[3], 4.0f);
}

}  // namespace pass_plan_test
