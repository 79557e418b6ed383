#include "gameplay/courteval/possession/event_glue.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/possession/free_throw_possession.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/behavior/options/option_seams.h"
#include "gameplay/rules/court/option_start.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "tests/support/match_fixture.h"

namespace event_glue_test {

using match_fixture::MATCH_TEST;

std::string g_trace;
void Note(const char* step) { g_trace += std::string(step) + " "; }

// Every party writes its name into the trace.
COURTEVAL_EVENT_SERVICES Tracers() {
  COURTEVAL_EVENT_SERVICES s{};
  s.shooter_bookkeeping = [](GAME_ACTOR*) { Note("shooter"); };
  s.is_release_violation = [](GAME_ACTOR*) { return Note("violation?"), 0; };
  s.drill_release_hook = [](GAME_ACTOR*, GAME_BALL*, float, float) { Note("drill"); };
  s.online_release = [](GAME_ACTOR*, GAME_BALL*, float, float) { Note("online"); };
  s.launch = [](GAME_BALL*, float) { Note("launch"); };
  s.shot_start_bookkeeping = [](GAME_BALL*) { Note("shot-start"); };
  s.game_type_takes_shot = [](GAME_ACTOR*, GAME_BALL*) { return Note("game-type?"), 0; };
  s.post_shot_event = [](GAME_ACTOR*) { Note("shot-event"); };
  s.record_release = [](GAME_ACTOR*) { Note("record"); };
  s.ball_sound = [](GAME_BALL*) { Note("sound"); };
  s.release_bookkeeping = [](GAME_BALL*, GAME_ACTOR*) { Note("release"); };
  s.commentary_shot_cue = [](GAME_ACTOR*, float, float) { Note("commentary"); };
  s.shot_statistics = [](GAME_ACTOR*) { Note("stats"); };
  s.pass_bookkeeping = [](GAME_ACTOR*, GAME_ACTOR*) { Note("pass-record"); };
  s.post_pass_event = [](GAME_ACTOR*, GAME_ACTOR*, int32_t, const float*, int32_t, int32_t, uint32_t) {
    Note("pass-event");
  };
  s.pass_screen_test = [](GAME_ACTOR*, GAME_ACTOR*) { Note("screen-test"); };
  s.online_pass = [](GAME_ACTOR*, GAME_ACTOR*) { Note("online"); };
  s.catch_preparation = [](GAME_ACTOR*, GAME_ACTOR*, uint32_t, const float*) { Note("catch"); };
  s.inbound_pass_follow_up = [](GAME_ACTOR*, GAME_ACTOR*) { Note("inbound-follow-up"); };
  s.receiver_hand_over = [](GAME_ACTOR*, GAME_ACTOR*, const float*) { Note("hand-over"); };
  s.post_collision_event = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) { Note("collision-event"); };
  s.pick_statistics = [](GAME_ACTOR*, GAME_ACTOR*) { Note("pick-stats"); };
  s.record_last_pick = [](GAME_ACTOR*, float) { Note("last-pick"); };
  s.react_to_pick = [](GAME_ACTOR*, GAME_ACTOR*) { Note("expression"); };
  s.switch_after_pick = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) { Note("switch"); };
  s.refresh_pick_state = [](GAME_ACTOR*) { Note("pick-state"); };
  s.online_pick = [](GAME_ACTOR*, GAME_ACTOR*, int32_t second) { Note(second ? "online-2" : "online-1"); };
  s.restart_follow_up = [] { Note("restart-follow-up"); };
  return s;
}

class EVENT_GLUE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_trace.clear();
    const COURTEVAL_EVENT_SERVICES s = Tracers();
    CourtEval_SetEventServices(&s);
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(40.0f);
    a_ = Slot(Home(), 1);
    b_ = Slot(Home(), 2);
  }
  void TearDown() override {
    CourtEval_SetEventServices(nullptr);
    GameMode_SetOverrideEnabled(0);
    CourtEval_ClearDrillFlags(0x100u);
    Behavior_SetOptionSeams(nullptr);
    Rules_SetOptionStarters(nullptr);
    CourtEval_ResetEventGlue();
    Rules_GetState()->inbounder = nullptr;
    Rules_GetState()->inbound_phase = 0;
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* a_ = nullptr;
  GAME_ACTOR* b_ = nullptr;
};

TEST_F(EVENT_GLUE_TEST, TheShotBlendRisesFromPointThreeBeyondSixFeet) {
  struct Case {
    float distance, blend;
  };
  for (const Case& c : {Case{0.0f, 0.3f}, Case{182.88f, 0.3f}, Case{250.0f, 0.3f + 0.3f * 67.12f / 121.92f},
                        Case{304.8f, 0.6f}, Case{900.0f, 0.6f}})
    EXPECT_NEAR(CourtEval_GetShotBlend(c.distance), c.blend, 1e-5f) << c.distance;
}

TEST_F(EVENT_GLUE_TEST, EachEventReachesItsPartiesInTheirOrderOnce) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_AttachToActor(ball, a_);
  ball->flags |= 0x200u;
  CourtEval_OnShotRelease(ball, a_, 0.5f, 1.0f, 1.0f, 0);
  EXPECT_EQ(g_trace,
            "shooter online launch shot-start game-type? record sound shot-event release commentary stats ");
  EXPECT_EQ(ball->shooter, a_);
  g_trace.clear();
  const float target[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  RULES_STATE* rules = Rules_GetState();
  rules->shot_attempt = rules->shot_attempt_second = 1;
  rules->pass_flag = 0;
  CourtEval_OnPass(a_, b_, ball, 1, target, 0);
  EXPECT_EQ(g_trace, "pass-record pass-event screen-test online catch hand-over ");
  EXPECT_EQ(rules->shot_attempt + rules->shot_attempt_second, 0) << "a pass clears both shot-attempt flags";
  EXPECT_EQ(rules->pass_flag, 1);
  g_trace.clear();
  CourtEval_OnPickCollision(a_, Slot(Away(), 1), 2, 1);
  EXPECT_EQ(g_trace, "collision-event pick-stats last-pick expression switch pick-state online-2 ");
  g_trace.clear();
  GameType_SetState(16);
  a_->flags |= 0x8u;
  CourtEval_RestartPlay();
  EXPECT_EQ(g_trace, "restart-follow-up ");
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  EXPECT_EQ(a_->flags & 0x8u, 0u);
  EXPECT_EQ(CourtEval_GetTeamControl(Away())->current_scheme, CONTROL_STATE_MAN) << "no scheme: man-to-man";
  EXPECT_NE(a_->behavior_stack->flags & BEHAVIOR_STACK_FLAG0, 0u);
}

// A free throw's release lowers the shots left and is not recorded as a
// field-goal release; the trip's last one puts the ball in play.
TEST_F(EVENT_GLUE_TEST, AFreeThrowReleaseCountsDownTheTripAndTheLastRestartsPlay) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  RULES_SCORING_STATE* scoring = Rules_GetScoringState();
  scoring->award = RULES_FREE_THROW_AWARD{a_, 3, 2, 2, 0};
  for (int32_t left : {2, 1}) {
    GameType_SetState(14);
    Ball_AttachToActor(ball, a_);
    ball->flags |= 0x400u;
    Rules_GetState()->free_throw_in_flight = 1;
    g_trace.clear();
    CourtEval_OnShotRelease(ball, a_, 0.5f, 1.0f, 1.0f, 0);
    EXPECT_EQ(scoring->award.left, left - 1);
    EXPECT_EQ(ball->flags & 0x400u, 0u);
    EXPECT_EQ(g_trace.find("record"), std::string::npos) << g_trace;
    EXPECT_EQ(GameType_GetCurrentStateId(), left == 1 ? GAME_STATE_LIVE : 14) << left;
  }
  Rules_GetState()->free_throw_in_flight = 0;
  scoring->award = RULES_FREE_THROW_AWARD{};
}

TEST_F(EVENT_GLUE_TEST, AThrowInFromBehindTheEndLineKeepsTheBallTimerAtOneAndAHalfSeconds) {
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Rules_GetState()->inbounder = a_;
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float target[4] = {0.0f, 0.0f, -1000.0f, 1.0f};
  struct Case {
    float z, timer, after;
  };
  for (const Case& c : {Case{-1450.0f, 0.5f, 1.5f}, Case{1440.0f, 0.0f, 1.5f}, Case{-1450.0f, 3.0f, 3.0f},
                        Case{-1400.0f, 0.5f, 0.5f}}) {
    Place(a_, 0.0f, c.z);
    ball->countdown = c.timer;
    CourtEval_OnPass(a_, b_, ball, 1, target, 0);
    EXPECT_FLOAT_EQ(ball->countdown, c.after) << c.z << " " << c.timer;
  }
  // The inbound's phase 3 moves on once, with the inbound follow-up; the
  // inbounder's own catch gets no hand-over.
  Rules_GetState()->inbound_phase = 3;
  g_trace.clear();
  CourtEval_OnPass(a_, b_, ball, 1, target, 0);
  EXPECT_EQ(Rules_GetState()->inbound_phase, 4);
  EXPECT_NE(g_trace.find("inbound-follow-up hand-over"), std::string::npos) << g_trace;
  g_trace.clear();
  CourtEval_OnPass(b_, a_, ball, 1, target, 0);
  EXPECT_EQ(g_trace.find("hand-over"), std::string::npos) << g_trace;
}

TEST_F(EVENT_GLUE_TEST, AnImpactAboveThreeHoldsAComputerPlayerForTwoSeconds) {
  struct Case {
    float strength;
    int32_t user;
    int32_t mode;
    bool holds;
  };
  for (const Case& c : {Case{3.0f, -1, 0, false}, Case{3.01f, -1, 0, true}, Case{9.0f, 0, 0, false},
                        Case{9.0f, -1, 7, false}, Case{9.0f, -1, 11, false}, Case{9.0f, -1, 12, false}}) {
    a_->behavior_stack->reaction_time = 0.0f;
    a_->controller->user_slot = c.user;
    a_->controller->mode = c.mode;
    CourtEval_OnActorImpact(a_, 1, c.strength);
    EXPECT_FLOAT_EQ(a_->behavior_stack->reaction_time, c.holds ? 42.0f : 0.0f) << c.strength << " " << c.mode;
  }
  a_->controller->user_slot = -1;
  a_->controller->mode = 0;
}

// The drill's pair hook hears every action in drill mode only; the arena's
// special actor is touched by kinds 4 and 5 with an actor; the answer is
// the online listener's, 1 without one.
TEST_F(EVENT_GLUE_TEST, APairActionReachesTheDrillTheArenaAndTheListener) {
  DRILL_HOOKS& hooks = CourtEval_GetDrillBlock()->hooks;
  hooks.pair_action = [](GAME_ACTOR*, GAME_ACTOR*, int32_t kind) { Note(("drill-" + std::to_string(kind)).c_str()); };
  COURTEVAL_EVENT_SERVICES s = Tracers();
  s.touch_arena_actor = [](GAME_ACTOR*) { Note("touched"); };
  CourtEval_SetEventServices(&s);
  struct Case {
    int32_t drill;
    bool actor;
    int32_t kind;
    const char* trace;
  };
  for (const Case& c : {Case{0, true, 4, "touched "}, Case{0, true, 5, "touched "}, Case{0, true, 3, ""},
                        Case{0, false, 4, ""}, Case{1, true, 6, "drill-6 "}, Case{1, true, 4, "drill-4 touched "}}) {
    g_trace.clear();
    GameMode_SetOverrideEnabled(c.drill);
    EXPECT_EQ(CourtEval_NotifyPairAction(c.actor ? a_ : nullptr, b_, c.kind), 1) << "no listener";
    EXPECT_EQ(g_trace, c.trace) << c.drill << " " << c.kind;
  }
  s.online_pair_action = [](GAME_ACTOR*, GAME_ACTOR*, int32_t kind) { return kind == 4 ? 0 : 7; };
  CourtEval_SetEventServices(&s);
  EXPECT_EQ(CourtEval_NotifyPairAction(a_, b_, 4), 0);
  EXPECT_EQ(CourtEval_NotifyPairAction(a_, b_, 2), 7);
  hooks.pair_action = nullptr;
}

int32_t StayRow(GAME_ACTOR*, void*) { return 0; }
const BEHAVIOR_DESC kDecidedRow = {&StayRow, nullptr, 0, &kDecidedRow};

TEST_F(EVENT_GLUE_TEST, TheHoldForADecisionEndsOnItsTimeOrByTheBall) {
  // The quick decision acts for the holder: whichever option it starts, its
  // handler action or its quick pass, is heard.
  BEHAVIOR_OPTION_SEAMS quick{};
  quick.Actor_TryQuickPass = [](GAME_ACTOR*, int32_t) { return Note("quick"), 1; };
  quick.handler_action_row = quick.finish_action_row = &kDecidedRow;
  Behavior_SetOptionSeams(&quick);
  RULES_OPTION_STARTERS starters{};
  starters.start_pass = [](int32_t, GAME_ACTOR*, GAME_ACTOR*) { Note("quick"); };
  starters.start_drive = starters.start_post_up = starters.start_option10 = [](GAME_ACTOR*) { Note("quick"); };
  Rules_SetOptionStarters(&starters);
  Ball_AttachToActor(Ball_GetCurrentBall(), a_);
  struct Case {
    GAME_ACTOR* who;
    int32_t holder_only;
    float now;
    int32_t result;
    bool decided;
  };
  const Case cases[] = {
      {a_, 0, 40.0f, BEHAVIOR_STAY, true}, {b_, 0, 40.0f, BEHAVIOR_POP, false},
      {a_, 1, 40.0f, BEHAVIOR_POP, false}, {b_, 1, 40.0f, BEHAVIOR_STAY, false},
      {a_, 0, 45.1f, BEHAVIOR_POP, false},
  };
  for (const Case& c : cases) {
    g_trace.clear();
    Behavior_ClearStack(c.who);
    GameTimer_SetRootSeconds(c.now);
    BEHAVIOR_HOLD_FOR_DECISION_PARAMS p{45.0f, 1, c.holder_only};
    c.who->controller->assist_flags = 0;
    c.who->controller->force_switch = 1;
    EXPECT_EQ(CourtEval_UpdateHoldForDecision(c.who, &p), c.result) << c.holder_only << " " << c.now;
    EXPECT_EQ(!g_trace.empty() || Behavior_FindEntry(c.who, &kDecidedRow), c.decided) << c.holder_only << " " << c.now;
    if (c.now < 45.0f) {
      EXPECT_EQ(c.who->controller->assist_flags & 0x40u, 0x40u);
      EXPECT_EQ(c.who->controller->force_switch, 0);
    }
  }
}

TEST_F(EVENT_GLUE_TEST, ARepeatedFreeThrowStartKeepsTheRememberedShooter) {
  CourtEval_ResetEventRecord();
  COURTEVAL_EVENT_RECORD* r = CourtEval_GetEventRecord();
  EXPECT_FLOAT_EQ(r->vector[3], 274.32f);
  struct Case {
    float now;
    bool kept;
  };
  GameTimer_SetRootSeconds(300.0f);
  CourtEval_OnFreeThrowStart();
  for (const Case& c : {Case{300.04f, true}, Case{300.10f, false}}) {
    r->actors[0] = a_;
    GameTimer_SetRootSeconds(c.now);
    CourtEval_OnFreeThrowStart();
    EXPECT_EQ(r->actors[0], c.kept ? a_ : nullptr) << c.now;
    EXPECT_FLOAT_EQ(r->vector[3], c.now);
  }
  EXPECT_EQ(CourtEval_IsFreeThrowStartRecent(), 1);
  GameTimer_SetRootSeconds(302.2f);
  EXPECT_EQ(CourtEval_IsFreeThrowStartRecent(), 0);
  CourtEval_ResetEventRecord();
}

// Running toward a point: fast enough and headed within the limit; the
// heading difference wraps, so a run down -z toward a point just across
// the -z axis counts.
TEST_F(EVENT_GLUE_TEST, RunningTowardNeedsTheSpeedAndAHeadingInsideTheLimit) {
  struct Case {
    float vx, vz, qx, qz;
    int32_t limit, want;
  };
  for (const Case& c : {Case{0.0f, 60.0f, 0.0f, 500.0f, 0x1000, 0}, Case{0.0f, 60.96f, 0.0f, 500.0f, 0x1000, 1},
                        Case{100.0f, 0.0f, 0.0f, 500.0f, 0x4000, 0}, Case{100.0f, 0.0f, 0.0f, 500.0f, 0x4001, 1},
                        Case{0.0f, 100.0f, 0.0f, -500.0f, 0x7000, 0},
                        Case{1.0f, -100.0f, -10.0f, -500.0f, 0x200, 1}}) {
    Place(a_, 0.0f, 0.0f);
    a_->physics->velocity[0] = c.vx;
    a_->physics->velocity[2] = c.vz;
    const float q[4] = {c.qx, 0.0f, c.qz, 1.0f};
    EXPECT_EQ(CourtEval_IsRunningToward(a_, q, c.limit), c.want) << c.vx << "," << c.vz << " -> " << c.qx;
  }
  const float q[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  EXPECT_EQ(CourtEval_IsRunningToward(nullptr, q, 0x8000), 0);
  a_->physics->velocity[0] = a_->physics->velocity[2] = 0.0f;
}

// Outside live play the defence requests go, others stay; in live play
// nothing is cancelled.
TEST_F(EVENT_GLUE_TEST, DefenceRequestsAreClearedOnlyOutsideLivePlay) {
  GAME_ACTOR* d = Slot(Away(), 2);
  auto post = [&] {
    for (const int32_t r : {12, 5, 11, ACTOR_REQUEST_PRESSURE}) Actor_PostRequest(d, r, a_, nullptr, 0);
  };
  post();
  CourtEval_ClearDefenceRequests();
  for (const int32_t r : {12, 5, 11, ACTOR_REQUEST_PRESSURE}) EXPECT_NE(Actor_FindRequest(d, r), nullptr) << r;
  GameType_SetState(GAME_STATE_DEAD_BALL);
  CourtEval_ClearDefenceRequests();
  for (const int32_t r : {12, 5, 11}) EXPECT_EQ(Actor_FindRequest(d, r), nullptr) << r;
  EXPECT_NE(Actor_FindRequest(d, ACTOR_REQUEST_PRESSURE), nullptr) << "not a defence request";
  Actor_CancelRequest(d, ACTOR_REQUEST_PRESSURE);
}

// The screener stands 674 cm out on the basket's line with one defender on
// that line 200 cm ahead of him and one off it; the other defenders stand
// far away. A defender on the line counts with his distance along it from
// the screener, any other with his own distance to the basket.
TEST_F(EVENT_GLUE_TEST, TheLineBlockerIsTheLeastCountOutsideTheMask) {
  RULES_STATE* rules = Rules_GetState();
  TEAM_GAME_RECORD* const saved[2] = {rules->offence, rules->defence};
  rules->offence = Home();
  rules->defence = Away();
  const float dir = static_cast<float>(Actor_GetAttackDirection(Home()));
  const float basket = dir * 1274.445f;
  GAME_ACTOR* on_line = Slot(Away(), 1);
  GAME_ACTOR* off_line = Slot(Away(), 2);
  struct CASE {
    const char* name;
    float line_z;     // the on-line defender's distance ahead of the screener
    float off_x;      // the off-line defender's x beside the basket
    uint32_t mask;
    GAME_ACTOR* blocker;
  };
  const CASE cases[] = {
      {"on the line 200 ahead beats 300 from the basket", 200.0f, 300.0f, 0u, on_line},
      {"50 from the basket beats 200 along the line", 200.0f, 50.0f, 0u, off_line},
      {"a masked slot does not count", 200.0f, 300.0f, 1u << 1, off_line},
      {"behind the screener is off the line (774 from the basket)", -100.0f, 300.0f, 0u, off_line},
  };
  for (const CASE& c : cases) {
    int32_t i = 0;
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d), ++i)
      Place(d, -800.0f + 40.0f * static_cast<float>(i), -basket);
    Place(a_, 0.0f, basket - dir * 674.445f);
    Place(on_line, 0.0f, basket - dir * (674.445f - c.line_z));
    Place(off_line, c.off_x, basket);
    EXPECT_EQ(CourtEval_FindLineBlocker(a_, c.mask), c.blocker) << c.name;
  }
  EXPECT_EQ(CourtEval_FindLineBlocker(nullptr, 0u), nullptr);
  rules->defence = nullptr;
  EXPECT_EQ(CourtEval_FindLineBlocker(a_, 0u), nullptr) << "no defence, no blocker";
  rules->offence = saved[0];
  rules->defence = saved[1];
}

}  // namespace event_glue_test
