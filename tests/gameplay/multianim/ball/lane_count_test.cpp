#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_dead_step.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/ball/contact/slot_requests.h"
#include "gameplay/multianim/ball/lane_count.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/stoppage_word.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace lane_count_test {
namespace {

using match_fixture::MATCH_TEST;

std::vector<std::string> g_trace;
std::vector<GAME_ACTOR*> g_called;
GAME_ACTOR* g_shooting = nullptr;
int32_t g_settled = 1, g_may_end = 1, g_global6 = 0, g_global7 = 0, g_lane_option = 0;
uint32_t g_pressed = 0;
float g_motion_height = 0.0f;

const ANIM_STATE_DESC kHolding = {0x30000000u};
const ANIM_STATE_DESC kShooting = {0x27000000u};

void Seams() {
  MULTIANIM_SEAMS s{};
  s.Rules_CallLaneViolation = [](GAME_ACTOR* a) {
    g_called.push_back(a);
    GameType_SetState(8);  // the rules stop play
  };
  s.Rules_IsInShotState = [](const GAME_ACTOR* a) { return a == g_shooting ? 1 : 0; };
  s.GameMode_GetLaneOption = [] { return g_lane_option; };
  s.Rules_ArePlayersSettled = [] { return g_settled; };
  s.Rules_MayEndStoppage = [] { return g_may_end; };
  s.Script_IsGlobalSet = [](int32_t g) { return g == 6 ? g_global6 : (g == 7 ? g_global7 : 0); };
  s.Script_SetGlobalNumber = [](int32_t g, int32_t v) { g_trace.push_back("global " + std::to_string(g) + "=" + std::to_string(v)); };
  s.Online_GetInputPressed = [](int32_t slot) { return slot == 3 ? g_pressed : 0u; };
  s.Presentation_SetPhaseWord = [](int32_t v) { g_trace.push_back("phase " + std::to_string(v)); };
  s.Behavior_ResetRefereeFocus = [] { g_trace.push_back("focus"); };
  s.MultiAnim_RefereeEvent4Reaction = [] { g_trace.push_back("referees"); };
  s.ScriptBind_StartPlayTransition = [] { g_trace.push_back("transition"); };
  s.Ball_StepDeadMotion = [](GAME_BALL* b, float*) {
    b->position[1] = g_motion_height;
    return 2;
  };
  s.Ball_PlayBounceSound = [](GAME_BALL*) { g_trace.push_back("bounce"); };
  s.Rules_OnShotEnded = [](GAME_BALL*) { g_trace.push_back("shot ended"); };
  s.Presentation_PostBallDeadEvent = [](GAME_BALL*) { g_trace.push_back("ball dead"); };
  s.Rules_StartLooseBall = [](GAME_ACTOR*, GAME_BALL*, float v) { g_trace.push_back("loose " + std::to_string(v)); };
  MultiAnim_SetSeams(&s);
}

class LaneCount : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    // The counters hang on the timer tree this test starts (an earlier
    // game start in the process left them on its own).
    MultiAnim_ResetLaneCounters();
    g_trace.clear(), g_called.clear();
    g_shooting = nullptr, g_settled = 1, g_may_end = 1, g_global6 = 0, g_global7 = 0, g_pressed = 0;
    g_lane_option = 0;
    Seams();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    d_ = static_cast<float>(Actor_GetAttackDirection(Home()));
    GameType_SetRuleWord(0, 1u << 5);
    GameType_SetState(GAME_STATE_LIVE);
    // Everyone out of the lane; the point guard holds the ball up top.
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      Place(a, -700.0f + 60.0f * static_cast<float>(i), d_ * 300.0f);
    holder_ = Slot(Home(), 1);
    Ball_SetHolder(Ball_GetCurrentBall(), holder_);
    Ball_GetCurrentBall()->state = 1;
    Ball_GetCurrentBall()->position[2] = d_ * 300.0f;
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    Rules_SetStoppageWord(0);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  void InLane(GAME_ACTOR* a) { Place(a, 0.0f, d_ * (1274.445f - 300.0f)); }
  // Frames of the player-state pass.
  void Run(float seconds) {
    const int32_t n = static_cast<int32_t>(seconds * 60.0f + 0.5f);
    for (int32_t i = 0; i < n; ++i) {
      GameTimer_StepRoot(1.0f / 60.0f);
      MultiAnim_UpdatePlayerStates();
    }
  }
  float d_ = 1.0f;
  GAME_ACTOR* holder_ = nullptr;
};

// The match frame: a computer attacker parked in the lane runs his count
// down past 0 and is called at -0.5, once, as play stops.
TEST_F(LaneCount, AComputerAttackerParkedInTheLaneIsCalledOnce) {
  GAME_ACTOR* big = Slot(Home(), 5);
  ASSERT_NE(big, nullptr);
  big->controller->user_slot = -1;
  InLane(big);
  Run(4.4f);
  EXPECT_TRUE(g_called.empty());
  EXPECT_LT(MultiAnim_GetLaneCounter(5)->value, 0.0f);
  Run(0.2f);
  ASSERT_EQ(g_called.size(), 1u);
  EXPECT_EQ(g_called[0], big);
  Run(1.0f);
  EXPECT_EQ(g_called.size(), 1u);
  EXPECT_FLOAT_EQ(MultiAnim_GetLaneCounter(5)->value, MULTIANIM_LANE_START);  // inactive: reset
}

TEST_F(LaneCount, AHumanIsCalledAtZeroAndLeavingTheLaneResetsTheCount) {
  GAME_ACTOR* big = Slot(Home(), 4);
  big->controller->user_slot = 0;
  big->controller->assist_flags = 0;
  InLane(big);
  Run(3.0f);
  Place(big, 0.0f, d_ * 300.0f);
  Run(0.1f);
  EXPECT_FLOAT_EQ(MultiAnim_GetLaneCounter(4)->value, MULTIANIM_LANE_START);
  InLane(big);
  Run(3.95f);
  EXPECT_TRUE(g_called.empty());
  Run(0.1f);
  EXPECT_EQ(g_called.size(), 1u);
}

// A computer attacker is sent out of the lane once less than 0.5 s of his
// count is left (0.75 s on the short count); a user's player never is.
TEST_F(LaneCount, AComputerAttackerIsSentOutOfTheLaneBeforeHisCountRunsOut) {
  const struct {
    int32_t option;
    float mark;
  } rows[] = {{0, 0.5f}, {1, 0.75f}};
  GAME_ACTOR* big = Slot(Home(), 5);
  GAME_ACTOR* user = Slot(Home(), 4);
  big->controller->user_slot = -1;
  user->controller->user_slot = 0;
  user->controller->assist_flags = 0;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.option);
    g_lane_option = r.option;
    for (GAME_ACTOR* a : {big, user}) {
      Behavior_ClearStack(a);
      InLane(a);
      MultiAnim_GetLaneCounter(Actor_GetCourtSlot(a))->value = MultiAnim_GetLaneStart();
    }
    Run(MultiAnim_GetLaneStart() - r.mark - 0.1f);
    EXPECT_EQ(Behavior_FindEntry(big, &Behavior_LeaveLane), nullptr) << "not yet";
    Run(0.2f);
    EXPECT_NE(Behavior_FindEntry(big, &Behavior_LeaveLane), nullptr);
    EXPECT_EQ(Behavior_FindEntry(user, &Behavior_LeaveLane), nullptr);
    EXPECT_TRUE(g_called.empty());
  }
  g_lane_option = 0;
}

// The shooter is not counted while he shoots, but is while he still holds.
TEST_F(LaneCount, TheShooterIsExemptUnlessStillInTheHoldingState) {
  const ANIM_STATE_DESC* saved = holder_->anim_state->desc;
  InLane(holder_);
  g_shooting = holder_;
  const struct {
    const ANIM_STATE_DESC* state;
    bool counts;
  } rows[] = {{&kShooting, false}, {&kHolding, true}};
  for (const auto& r : rows) {
    holder_->anim_state->desc = r.state;
    MultiAnim_GetLaneCounter(1)->value = MULTIANIM_LANE_START;
    Run(1.0f);
    if (r.counts)
      EXPECT_NEAR(MultiAnim_GetLaneCounter(1)->value, 3.0f, 0.05f);
    else
      EXPECT_FLOAT_EQ(MultiAnim_GetLaneCounter(1)->value, MULTIANIM_LANE_START);
  }
  holder_->anim_state->desc = saved;
}

TEST(LaneCounters, OnlyCourtSlotsOneToFiveHaveACounter) {
  for (int32_t slot : {-1, 0, 6}) EXPECT_EQ(MultiAnim_GetLaneCounter(slot), nullptr) << slot;
  for (int32_t slot = 1; slot <= 5; ++slot) {
    ASSERT_NE(MultiAnim_GetLaneCounter(slot), nullptr);
    for (int32_t other = 1; other < slot; ++other)
      EXPECT_NE(MultiAnim_GetLaneCounter(slot), MultiAnim_GetLaneCounter(other));
  }
}

TEST_F(LaneCount, ADeadBallSettlesAtTheHeightAndIsPostedOnce) {
  GAME_BALL* b = Ball_GetCurrentBall();
  Ball_ReleaseFromHolder(b, 9);
  const struct {
    float height;
    int32_t after_step;
    int32_t state;
    const char* posted;
  } rows[] = {{259.1f, 0, 9, nullptr}, {259.08f, 0, 8, "ball dead"}, {100.0f, 1, 8, nullptr}};
  RULES_STATE* rules = Rules_GetState();
  for (const auto& r : rows) {
    b->state = 9;
    g_trace.clear();
    g_motion_height = r.height;
    rules->dead_ball = 0, rules->shot_attempt = rules->shot_attempt_second = 1;
    EXPECT_EQ(Ball_StepDead(b, r.after_step, b->position), 2);
    EXPECT_EQ(b->state, r.state) << r.height;
    // Only the settling step proper marks the ball dead for the rules and
    // ends the shot attempt.
    EXPECT_EQ(rules->dead_ball, r.posted ? 1 : 0) << r.height;
    EXPECT_EQ(rules->shot_attempt + rules->shot_attempt_second, r.posted ? 0 : 2) << r.height;
    const int32_t posted = static_cast<int32_t>(std::count(g_trace.begin(), g_trace.end(), std::string("ball dead")));
    EXPECT_EQ(posted, r.posted ? 1 : 0) << r.height;
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), std::string("bounce")), r.after_step ? 0 : 1);
  }
  rules->dead_ball = 0;
}

TEST_F(LaneCount, ADeflectionMakesTheBallLooseUnlessKnockedAway) {
  GAME_BALL* b = Ball_GetCurrentBall();
  Ball_ReleaseFromHolder(b, 1);
  GAME_ACTOR* defender = Slot(Away(), 2);
  GAME_ACTOR* post = Slot(Home(), 4);
  const ANIM_STATE_DESC* post_state = post->anim_state->desc;
  static const ANIM_STATE_DESC kBackDown = {0x34000000u};
  post->anim_state->desc = &kBackDown;
  post->anim_state->backdown.contact_side = 0;
  const float v[4] = {100.0f, 200.0f, -50.0f, 0.0f};
  const struct {
    int32_t before, after;
    bool ends_shot;
  } rows[] = {{4, 4, false}, {3, 7, true}, {1, 7, false}};
  for (const auto& r : rows) {
    b->state = r.before;
    g_trace.clear();
    MultiAnim_DeflectBall(defender, b, v);
    EXPECT_EQ(b->state, r.after) << r.before;
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), std::string("shot ended")), r.ends_shot ? 1 : 0);
    EXPECT_EQ(b->last_holder, defender);
    EXPECT_FLOAT_EQ(b->velocity[1], 200.0f);
    EXPECT_EQ(MultiAnim_GetLooseBall()->deflector, defender);
    EXPECT_EQ(g_trace.back(), "loose 0.500000");
  }
  EXPECT_EQ(post->anim_state->backdown.contact_side, 1);  // the back-down's side word reset
  post->anim_state->desc = post_state;
}

TEST_F(LaneCount, AButtonThroughThePauseEndsTheStoppageInOrder) {
  GameType_SetState(8);
  g_settled = 0;
  EXPECT_EQ(MultiAnim_TryButtonThroughPause(), 0);
  g_settled = 1;
  g_may_end = 0;
  EXPECT_EQ(MultiAnim_TryButtonThroughPause(), 0);
  g_may_end = 1;
  EXPECT_EQ(MultiAnim_TryButtonThroughPause(), 1);  // nothing pressed: nothing more
  EXPECT_TRUE(g_trace.empty());
  // The last stoppage's mark (bit 7 of the second flag word) goes from every actor.
  int32_t marked = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->anim_state) a->anim_state->flag_word2 |= 0x81u, ++marked;
  ASSERT_GT(marked, 0);
  g_pressed = 4;
  EXPECT_EQ(MultiAnim_TryButtonThroughPause(), 1);
  const std::vector<std::string> expected = {"phase 4", "focus", "referees", "transition", "global 7=0"};
  EXPECT_EQ(g_trace, expected);
  EXPECT_EQ(Rules_StoppageWord(), 1);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->anim_state) {
      EXPECT_EQ(a->anim_state->flag_word2 & 0x81u, 1u);
    }
  g_trace.clear();
  g_global6 = 1;
  EXPECT_EQ(MultiAnim_TryButtonThroughPause(), 1);
  EXPECT_EQ(g_trace, std::vector<std::string>{"global 6=0"});
}

int32_t g_enters = 0;
const ANIM_STATE_DESC kMoveState = {0x29000000u, [](GAME_ACTOR*) { ++g_enters; }};

TEST_F(LaneCount, Move6FRecordsTheChoiceAndSwitchesAnUnlockedPlayer) {
  MULTIANIM_SEAMS s{};
  s.Ball_ChooseMoveTarget = [](GAME_ACTOR*, int32_t move, int32_t argument, int32_t out[28]) {
    out[0] = move, out[27] = argument;
    return 1;
  };
  s.Anim_GetMoveRecordState = [] { return &kMoveState; };
  MultiAnim_SetSeams(&s);
  g_enters = 0;
  GAME_ACTOR* p = Slot(Home(), 2);
  const ANIM_STATE_DESC* before = p->anim_state->desc;
  p->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(MultiAnim_StartMove6F(p), 1);
  const BALL_SLOT_REQUEST* r = Ball_GetSlotRequest(p);
  ASSERT_NE(r, nullptr);
  int32_t words[28];
  std::memcpy(words, r->choice, sizeof words);
  EXPECT_EQ(words[0], 0x6f);
  EXPECT_EQ(words[27], 1);
  EXPECT_EQ(r->category, 0x29);
  EXPECT_EQ(p->controller->requested_move, 0x6f);
  EXPECT_EQ(p->anim_state->desc, before);  // locked: requested, not switched
  p->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_StartMove6F(p);
  EXPECT_EQ(p->anim_state->desc, &kMoveState);
  EXPECT_EQ(g_enters, 1);
  EXPECT_EQ(MultiAnim_StartMove6F(nullptr), 0);
}

// Played frames: a ball dead through the hoop falls on through the ball
// update and, once down at the settling height, is out of play with the
// rules' dead ball marked and the shot attempt over.
TEST_F(LaneCount, ADeadBallFallsThroughTheFramesUntilTheRulesMarkItDead) {
  MultiAnim_SetSeams(nullptr);
  std::vector<std::pair<GAME_BALL*, BALL_KINEMATIC_STATE*>> saved;
  for (GAME_BALL* x = Ball_GetFirstBall(); x; x = x->next) saved.emplace_back(x, x->kinematic);
  Ball_SetUpPhysics();
  GAME_BALL* b = Ball_GetCurrentBall();
  ASSERT_NE(b->kinematic, nullptr);
  Ball_ReleaseFromHolder(b, 9);
  b->state = 9;
  b->position[0] = 0.0f, b->position[1] = 300.0f, b->position[2] = d_ * 1274.445f;
  b->velocity[0] = b->velocity[1] = b->velocity[2] = 0.0f;
  RULES_STATE* rules = Rules_GetState();
  rules->dead_ball = 0, rules->shot_attempt = rules->shot_attempt_second = 1;
  int32_t frames = 0;
  for (; frames < 120 && b->state == 9; ++frames) {
    EXPECT_EQ(rules->dead_ball, 0);
    Ball_UpdateAll(1.0f / 60.0f);
  }
  EXPECT_EQ(b->state, 8);
  EXPECT_GT(frames, 1);  // it fell for a while first
  EXPECT_LE(b->position[1], BALL_DEAD_SETTLE_HEIGHT);
  EXPECT_EQ(rules->dead_ball, 1);
  EXPECT_EQ(rules->shot_attempt + rules->shot_attempt_second, 0);
  rules->dead_ball = 0;
  for (auto& [x, k] : saved) x->kinematic = k;
}

// ------------------------------------------------------------ in a match

// With the default clips, so that the players walk.
class LaneInAMatch : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
};

int32_t g_lane_calls = 0;

// The program's frame: a computer attacker told to wait in the lane (as a
// pass wait or a play's walk can hold him there) leaves it before his count
// runs out, while his holder stands with the ball on the front court.
TEST_F(LaneInAMatch, AComputerAttackerLeavesTheLaneBeforeTheCall) {
  TEAM_GAME_RECORD* o = StartLivePossession(86);
  match_fixture::SetClock(1, 600.0f);
  GameType_SetRuleWord(0, GameType_GetRuleWord(0) | (1u << 5));  // the lane count
  const float d = static_cast<float>(Actor_GetAttackDirection(o));
  GAME_ACTOR* holder = Slot(o, 1);
  GAME_ACTOR* big = Slot(o, 5);
  Place(big, 0.0f, d * 1000.0f);
  for (GAME_ACTOR* a : {holder, big}) {
    Behavior_ClearStack(a);
    Behavior_PushWaitParamTime(a, 30.0f);
  }
  g_lane_calls = 0;
  Rules_SetWhistleTrace([](const char* whistle, const char* step) {
    if (std::string(whistle) == "Rules_CallOffensiveLaneViolation" && std::string(step) == "turnover") ++g_lane_calls;
  });
  bool left = false;
  for (int32_t f = 0; f < 6 * 60 && Ball_GetCurrentBall()->holder == holder; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    left = left || !Rules_IsPointInLane(big->physics->position, MULTIANIM_LANE_MARGIN);
  }
  Rules_SetWhistleTrace(nullptr);
  EXPECT_TRUE(left);
  EXPECT_EQ(g_lane_calls, 0);
}

}  // namespace
}  // namespace lane_count_test
