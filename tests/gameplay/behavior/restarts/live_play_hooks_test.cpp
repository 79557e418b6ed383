#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/behavior/restarts/live_play_hooks.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/restarts/staging_rows.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/courteval/possession/restart_seams.h"
#include "gameplay/gametype/normal/game_state_steps.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/restart_seams.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/restart_seams.h"
#include "tests/gameplay/behavior/pass_lane.h"
#include "tests/support/match_fixture.h"

namespace live_play_hooks_test {

using match_fixture::MATCH_TEST;

std::vector<std::string> g_trace;
int32_t g_phase_ends = 0;

class LIVE_PLAY_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameTimer_SetRootSeconds(30.0f);
    g_trace.clear();
    g_phase_ends = 0;
    MULTIANIM_RESTART_SEAMS seams{};
    seams.end_possession_phase = [](TEAM_GAME_RECORD*) { ++g_phase_ends; };
    MultiAnim_SetRestartSeams(&seams);
  }
  void TearDown() override {
    MultiAnim_SetRestartSeams(nullptr);
    CourtEval_SetRestartSeams(nullptr);
    TeamAI_SetRestartSeams(nullptr);
    Behavior_SetEnterLivePlayTrace(nullptr);
    Behavior_SetLivePlaySeams(nullptr);
    Behavior_ResetRestartModules();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
};

TEST_F(LIVE_PLAY_TEST, LeavingPhaseTwoEndsItOnce) {
  TeamCoachRecord* rec = Home()->control;
  GameType_SetState(10);
  TeamAI_SetPossessionPhaseNow(rec, 2);
  EXPECT_EQ(g_phase_ends, 0);
  GameTimer_SetRootSeconds(31.0f);
  TeamAI_SetPossessionPhaseNow(rec, 3);
  EXPECT_EQ(g_phase_ends, 1);
  EXPECT_FLOAT_EQ(TeamAI_GetPhaseEndTime(), 31.0f);
  TeamAI_SetPossessionPhaseNow(rec, 4);
  TeamAI_SetPossessionPhaseNow(rec, 0);
  EXPECT_EQ(g_phase_ends, 1);
  EXPECT_EQ(rec->phase, 0);
  // Phase 6 needs live play.
  GameType_SetState(8);
  TeamAI_SetPossessionPhaseNow(rec, 6);
  EXPECT_EQ(rec->phase, 0);
}

TEST_F(LIVE_PLAY_TEST, TheEasedSteerSprintsFrom18288AndRunsFullFrom36576) {
  GAME_ACTOR* a = Slot(Home(), 1);
  struct CASE {
    float distance;
    bool sprint;
    float speed;
  };
  const CASE cases[] = {{10.0f, false, 0.0f},
                        {182.87f, false, 0.4f + 0.3f * (1.0f - (365.76f - 182.87f) * 0.0027340332f)},
                        {182.88f, true, 0.4f + 0.3f * (1.0f - (365.76f - 182.88f) * 0.0027340332f)},
                        {365.75f, true, 0.4f + 0.3f * (1.0f - 0.01f * 0.0027340332f)},
                        {365.76f, true, 1.0f},
                        {800.0f, true, 1.0f}};
  for (const CASE& c : cases) {
    Place(a, 0.0f, 0.0f);
    a->controller->buttons = 0;
    const float point[4] = {0.0f, 0.0f, c.distance, 1.0f};
    const int32_t arrived = Behavior_SteerEased(a, point, 0);
    EXPECT_EQ(arrived, c.distance <= 15.24f ? 1 : 0) << c.distance;
    if (!arrived) {
      EXPECT_EQ((a->controller->buttons & 1u) != 0, c.sprint) << c.distance;
      EXPECT_NEAR(Behavior_GetEasedSpeed(c.distance, 0), c.speed, 1e-5f) << c.distance;
    }
  }
  EXPECT_FLOAT_EQ(Behavior_GetEasedSpeed(100.0f, 1u), 1.0f) << "flag bit 0 runs at full speed";
}

TEST_F(LIVE_PLAY_TEST, TheStartOfLivePlayRunsItsStepsInOrder) {
  Behavior_SetEnterLivePlayTrace([](const char* s) { g_trace.emplace_back(s); });
  Behavior_EnterLivePlay();
  const std::vector<std::string> expected = {"defenders off the line spots", "defence frame", "defence phase 0",
                                             "control state", "possession start", "jump-ball start"};
  EXPECT_EQ(g_trace, expected);
  EXPECT_FLOAT_EQ(Away()->control->phase_time, 30.0f);
}

TEST_F(LIVE_PLAY_TEST, TheHolderPassesToACallerWhoseLaneValueIsAtLeastPointEight) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* caller = Slot(Home(), 3);
  GAME_ACTOR* d = Slot(Away(), 3);
  pass_lane::ClearCourt({holder, caller, d});
  Place(holder, 0.0f, 500.0f);
  Place(caller, -400.0f, 800.0f);
  // The caller's defender far off, or on the 500 cm pass at a fraction of
  // it and beside it.
  struct CASE {
    bool on_lane;
    float t, lat;
    int32_t passed;
  };
  const CASE cases[] = {{false, 0, 0, 1}, {true, 0.8f, 150.0f, 1}, {true, 0.8f, 100.0f, 0},
                        {true, 0.4f, 0.0f, 0}, {true, 0.2f, 200.0f, 0}};
  for (const CASE& c : cases) {
    if (c.on_lane)
      pass_lane::PutOnLane(d, holder, caller, c.t, c.lat);
    else
      pass_lane::Put(d, 700.0f, -1300.0f);
    MOVE_DECISION m{};
    CourtEval_BuildSituationFlags(&m, holder, caller, BEHAVIOR_CALLED_PASS_MODE);
    const MOVE_OPTION* o = MoveDecision_GetCurrentOption(&m);
    ASSERT_NE(o, nullptr);
    EXPECT_FLOAT_EQ(Behavior_GetCallerPassQuality(holder, caller, BEHAVIOR_CALLED_PASS_MODE), o->lane_value);
    EXPECT_EQ(Behavior_EvaluateCalledPass(holder, caller, 1), c.passed) << c.t << " " << c.lat << " " << o->lane_value;
    // Wide of the lane close to the passer the lane value falls below 0.8
    // while the openness stays above it: the lane value decides.
    if (c.t == 0.2f) EXPECT_GT(o->openness, 0.8f);
  }
  // A computer holder answers the call with a pass to the caller's slot,
  // the alley-oop move when the caller asks with move 101.
  GameType_SetState(10);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  struct CALL {
    bool covered;
    int32_t caller_move;
    int32_t result;
    int32_t pass_move;
  };
  for (const CALL& c : {CALL{true, 0, 0, 0}, CALL{false, 0, 1, 1}, CALL{false, 101, 1, 7}}) {
    if (c.covered)
      pass_lane::PutOnLane(d, holder, caller, 0.8f, 100.0f);
    else
      pass_lane::Put(d, 700.0f, -1300.0f);
    holder->controller->requested_move = 0;
    holder->controller->move_arg = 0;
    caller->controller->requested_move = c.caller_move;
    EXPECT_EQ(Behavior_RespondToBallCall(caller), c.result) << c.covered << " " << c.caller_move;
    EXPECT_EQ(holder->controller->requested_move, c.pass_move);
    EXPECT_EQ(holder->controller->move_arg, c.result ? 3 : 0);
  }
  caller->controller->requested_move = 0;
  // A caller without a body has no pass option: quality 0, no pass.
  ACTOR_PHYSICS* body = caller->physics;
  caller->physics = nullptr;
  EXPECT_EQ(Behavior_GetCallerPassQuality(holder, caller, BEHAVIOR_CALLED_PASS_MODE), 0.0f);
  EXPECT_EQ(Behavior_EvaluateCalledPass(holder, caller, 1), 0);
  caller->physics = body;
}

TEST_F(LIVE_PLAY_TEST, TheOffenceStartsItsPlayOnceItHasAHolderAndItsPlayFlag) {
  Rules_GetState()->offence = Home();
  TeamCoachRecord* play = Home()->control;
  play->phase = 0;
  play->flags = 0x4u;
  TeamAI_RunOffencePlayState();
  EXPECT_EQ(play->phase, 0) << "no holder: nothing happens";
  EXPECT_EQ(play->flags & 0x4u, 0x4u);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  TeamAI_RunOffencePlayState();
  EXPECT_EQ(play->phase, 2);
  EXPECT_EQ(play->flags & 0x4u, 0u);
  EXPECT_FLOAT_EQ(play->phase_time, 30.0f);
  // Phase 2 runs the early offence's coordinator; with no break running it
  // ends at once and the half court starts with no play.
  TeamAI_RunOffencePlayState();
  EXPECT_EQ(play->phase, 3);
  EXPECT_EQ(play->play, 0u);
  // Phase 1, the backcourt advance, moves on to the early offence in live
  // play only.
  play->phase = 1;
  TeamAI_RunOffencePlayState();
  EXPECT_EQ(play->phase, 1);
  GameType_SetState(10);
  TeamAI_RunOffencePlayState();
  EXPECT_EQ(play->phase, 2);
  // In phase 3 an offence update that is not ready (the holder has not
  // moved from where he stands) leaves the frame to the set-play step,
  // which chooses a play.
  play->phase = 3;
  play->play_step = 0;
  TeamAI_RunOffencePlayState();
  EXPECT_EQ(play->play_step, 1);
}

// A rebound or a steal starts the coordinator before the offence's play
// starts; the play start (phase 2) gives the break its option deadline,
// 4.2 s on, so the break is run until then and given up after it.
TEST_F(LIVE_PLAY_TEST, ABreakFromAReboundOrAStealRunsToItsOptionDeadline) {
  struct CASE {
    const char* start;
    float after;  // seconds after the play start
    int32_t run_state;
  };
  const CASE cases[] = {
      {"rebound", 0.1f, TRANSITION_RUNNING}, {"rebound", 4.1f, TRANSITION_RUNNING},
      {"rebound", 4.3f, TRANSITION_HOLDING}, {"steal", 0.1f, TRANSITION_RUNNING},
      {"steal", 4.1f, TRANSITION_RUNNING},   {"steal", 4.3f, TRANSITION_HOLDING},
  };
  GameType_SetState(10);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  TeamCoachRecord* play = Home()->control;
  GAME_ACTOR* holder = Slot(Home(), 1);
  for (const CASE& c : cases) {
    GameTimer_SetRootSeconds(30.0f);
    Actor_ResetTransitionCoordinator();
    play->phase = 0;
    play->flags = 0;
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
    // Over the half line: the end test keeps a break whose ball is there.
    Ball_GetCurrentBall()->position[2] = 200.0f;
    if (std::string(c.start) == "rebound")
      Actor_StartTransitionAfterRebound(holder);
    else
      Actor_StartTransitionAfterSteal(holder);
    TeamAI_RunOffencePlayState();
    ASSERT_EQ(play->phase, 2) << c.start;
    EXPECT_FLOAT_EQ(Actor_GetTransitionCoordinator()->hold_until, 34.2f) << c.start;
    GameTimer_SetRootSeconds(30.0f + c.after);
    TeamAI_RunOffencePlayState();
    EXPECT_EQ(Actor_GetTransitionCoordinator()->run_state, c.run_state) << c.start << " " << c.after;
    EXPECT_EQ(play->phase, 2) << c.start << " " << c.after;
  }
}

TEST_F(LIVE_PLAY_TEST, TheRestartRepairSendsAStrayBallToTheThrowerIn) {
  GAME_ACTOR* stray = Slot(Away(), 2);
  GAME_ACTOR* thrower = Slot(Home(), 1);
  Behavior_SetDeadBallRole(19, thrower);
  Ball_SetHolder(Ball_GetCurrentBall(), stray);
  Behavior_FixUpRestart();
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(stray);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->row, &BEHAVIOR_HAND_BALL_OVER);
  EXPECT_EQ(static_cast<GAME_ACTOR*>(Behavior_GetParams<BEHAVIOR_HAND_BALL_OVER_PARAMS>(const_cast<BEHAVIOR_ENTRY*>(top))->target),
            thrower);
  EXPECT_NE(stray->controller->assist_flags & 0x2000u, 0u);
  const int32_t count = stray->behavior_stack->count;
  Behavior_FixUpRestart();
  EXPECT_EQ(stray->behavior_stack->count, count) << "one hand-over";
  // The thrower-in himself keeps the ball.
  Ball_SetHolder(Ball_GetCurrentBall(), thrower);
  const int32_t thrower_count = thrower->behavior_stack->count;
  Behavior_FixUpRestart();
  EXPECT_EQ(thrower->behavior_stack->count, thrower_count);
}

int32_t g_masks = 0;
int32_t StayRow(GAME_ACTOR*, void*) { return 0; }
const BEHAVIOR_DESC kRunRow = {&StayRow, nullptr, 0, &kRunRow};

TEST_F(LIVE_PLAY_TEST, ACoveredHolderAwayFromHisMarkLeavesTheCrowdedRunUnlessPinned) {
  COURTEVAL_RESTART_SEAMS seams{};
  seams.count_marking_masks = [](const GAME_ACTOR*) { return g_masks; };
  CourtEval_SetRestartSeams(&seams);
  GameType_SetState(10);
  struct CASE {
    int32_t masks;
    bool holder;
    float distance;
    bool pinned;
    int32_t result;
    int32_t popped;
  };
  for (const CASE& c : {CASE{4, true, 300.0f, false, 2, 1}, CASE{5, true, 300.0f, true, 2, 0},
                        CASE{3, true, 300.0f, false, 0, 0}, CASE{4, false, 300.0f, false, 0, 0},
                        CASE{4, true, 100.0f, false, 0, 0}}) {
    g_masks = c.masks;
    GAME_ACTOR* a = Slot(Home(), 2);
    Behavior_ClearStack(a);
    Behavior_Push(a, &kRunRow);
    Behavior_Push(a, &kRunRow);
    if (c.pinned) a->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
    Place(a, 0.0f, 0.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), c.holder ? a : Slot(Home(), 1));
    alignas(16) unsigned char step[BEHAVIOR_PARAM_BYTES] = {};
    const float mark[4] = {c.distance, 0.0f, 0.0f, 1.0f};
    for (int32_t i = 0; i < 4; ++i) Behavior_SetWordFloat(step, i, mark[i]);
    Behavior_SetWord(step, 4, 2);
    EXPECT_EQ(Behavior_StepRunToMarkCrowded(a, step), c.result) << c.masks << " " << c.distance;
    EXPECT_EQ(a->behavior_stack->count, 2 - c.popped);
    if (c.result == 0) EXPECT_GT(a->controller->stick_magnitude, 0.0f) << "he steers to the mark";
    a->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
    Behavior_ClearStack(a);
  }
  g_masks = 0;
}

// The physics record's target point of the facing-mark cases.
bool g_target_kept = false;
float g_target[4] = {};
int32_t KeptTarget(const GAME_ACTOR*, float out[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = g_target[i];
  return g_target_kept ? 1 : 0;
}

TEST_F(LIVE_PLAY_TEST, BothRunsToAMarkSetTheFacingMarkWithin1092OfThePhysicsTarget) {
  LIVE_PLAY_SEAMS seams{};
  seams.get_physics_target = &KeptTarget;
  struct CASE {
    bool kept;
    int32_t angle;  // of the target from the actor; the mark lies at angle 0 (+z)
    int32_t facing;
  };
  for (auto* run : {&Behavior_StepRunToMark, &Behavior_StepRunToMarkCrowded}) {
    for (const CASE& c : {CASE{false, 0, 0}, CASE{true, 0, 1}, CASE{true, 1000, 1}, CASE{true, -1000, 1},
                          CASE{true, 1200, 0}, CASE{true, 0x8000, 0}}) {
      Behavior_SetLivePlaySeams(&seams);
      g_target_kept = c.kept;
      const float a = static_cast<float>(c.angle) * 6.2831853f / 65536.0f;
      g_target[0] = 800.0f * std::sin(a);
      g_target[2] = 800.0f * std::cos(a);
      g_target[3] = 1.0f;
      GAME_ACTOR* p = Slot(Away(), 3);
      Place(p, 0.0f, 0.0f);
      alignas(16) unsigned char step[BEHAVIOR_PARAM_BYTES] = {};
      Behavior_SetWordFloat(step, 2, 600.0f);
      Behavior_SetWordFloat(step, 3, 1.0f);
      Behavior_SetWord(step, 7, 1 - c.facing);  // last frame's mark, the other way
      run(p, step);
      EXPECT_EQ(Behavior_GetWord(step, 7), c.facing) << c.kept << " " << c.angle;
      // Speed index 0: button bit 2 follows the mark the next frame.
      run(p, step);
      EXPECT_EQ((p->controller->buttons >> 2) & 1u, static_cast<uint32_t>(c.facing)) << c.angle;
    }
  }
  Behavior_SetLivePlaySeams(nullptr);
  g_target_kept = false;
}

TEST_F(LIVE_PLAY_TEST, AFaceBasketRunTurnsOnTheBasketAtItsMarkAndEndsNearTheBasket) {
  GAME_ACTOR* p = Slot(Home(), 3);
  const float d = static_cast<float>(p->team->court_side->attack_direction);
  ASSERT_GE(Actor_GetClockTimeLeft(), 4.0f) << "the clock leaves the run going";
  struct CASE {
    int32_t face_basket;
    float z;          // the actor and the mark, along the attack direction
    float timer_age;  // word 9's age; 0 leaves it to start now
    int32_t result;
  };
  for (const CASE& c : {CASE{0, 600.0f, 0.0f, 3}, CASE{1, 600.0f, 0.0f, 0}, CASE{1, 1200.0f, 0.0f, 3},
                        CASE{1, 600.0f, 4.5f, 3}, CASE{1, 600.0f, 3.5f, 0}}) {
    Place(p, 0.0f, d * c.z);
    alignas(16) unsigned char step[BEHAVIOR_PARAM_BYTES] = {};
    Behavior_SetWordFloat(step, 2, d * c.z);
    Behavior_SetWordFloat(step, 3, 1.0f);
    Behavior_SetWord(step, 4, 1);
    Behavior_SetWord(step, 5, c.face_basket);
    if (c.timer_age > 0.0f) Behavior_SetWordFloat(step, 9, GameTimer_GetRootSeconds() - c.timer_age);
    p->controller->stick_magnitude = 0.0f;
    EXPECT_EQ(Behavior_StepRunToMark(p, step), c.result) << c.face_basket << " " << c.z << " " << c.timer_age;
    if (c.result == 0) {
      EXPECT_FLOAT_EQ(p->controller->stick_magnitude, 1.0f);
      EXPECT_EQ(p->controller->stick_angle, d > 0.0f ? 0 : 0x8000) << "toward the attacked basket";
    }
  }
}

int32_t PreviewFilled(GAME_ACTOR*, int32_t value, float out[4], int32_t* heading) {
  out[0] = static_cast<float>(value);
  out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  *heading = 0x2000;
  return 1;
}

TEST_F(LIVE_PLAY_TEST, TheSlotScriptPreviewNeedsAFilledEntryOfAnOnCourtPlayer) {
  GAME_ACTOR* player = Slot(Home(), 4);
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(referee, nullptr);
  Place(player, 120.0f, -340.0f);
  Place(referee, -50.0f, 75.0f);
  LIVE_PLAY_SEAMS seams{};
  seams.preview_slot_script = &PreviewFilled;
  struct CASE {
    bool filled;
    GAME_ACTOR* actor;
    int32_t result;
  };
  for (const CASE& c : {CASE{false, player, 0}, CASE{true, player, 1}, CASE{true, referee, 0}}) {
    Behavior_SetLivePlaySeams(c.filled ? &seams : nullptr);
    float out[4] = {};
    int32_t heading = -1;
    EXPECT_EQ(Behavior_PreviewSlotScript(c.actor, 33, out, &heading), c.result);
    EXPECT_FLOAT_EQ(out[0], c.result ? 33.0f : c.actor->physics->position[0]);
    EXPECT_FLOAT_EQ(out[2], c.result ? 0.0f : c.actor->physics->position[2]);
    if (c.result) EXPECT_EQ(heading, 0x2000);
  }
}

// The stoppage record of the stoppage cases: idle until started.
int32_t g_stoppage_busy = 0;
int32_t g_stoppage_starts = 0;
int32_t g_stoppage_args[2] = {-1, -1};
int32_t StoppageIdle() { return g_stoppage_busy ? 0 : 1; }
void StartStoppage(int32_t a, int32_t b) {
  ++g_stoppage_starts;
  g_stoppage_args[0] = a;
  g_stoppage_args[1] = b;
  g_stoppage_busy = 1;
  // The stoppage's start stages the floor.
  Actor_PlaceBench();
}

constexpr float kFrame = 1.0f / 60.0f;

class STOPPAGE_START_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Player_StartGame(1);
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    g_stoppage_busy = g_stoppage_starts = 0;
    g_stoppage_args[0] = g_stoppage_args[1] = -1;
  }
  void TearDown() override {
    Behavior_SetLivePlaySeams(nullptr);
    GameType_SetStoppageFocus(nullptr);
    Rules_GetState()->restart_actor = nullptr;
    Behavior_ResetRestartModules();
    GAME_START_TEST::TearDown();
  }
};

TEST_F(STOPPAGE_START_TEST, AnIdleStoppageStartsOnceAndStagesTheFloorAroundTheHurtPlayer) {
  EXPECT_EQ(Behavior_StartStoppageIfIdle(), 0) << "no stoppage record: nothing starts";
  LIVE_PLAY_SEAMS seams{};
  seams.is_stoppage_idle = &StoppageIdle;
  seams.start_stoppage = &StartStoppage;
  Behavior_SetLivePlaySeams(&seams);
  GAME_ACTOR* hurt = Slot(Home(), 2);
  Place(hurt, 100.0f, 200.0f);
  Rules_GetState()->restart_actor = hurt;
  GameType_SetStoppageFocus(hurt);
  GameType_SetState(16);
  ASSERT_EQ(Behavior_StartStoppageIfIdle(), 1);
  EXPECT_EQ(g_stoppage_args[0], 0);
  EXPECT_EQ(g_stoppage_args[1], 0);
  ASSERT_NE(Behavior_GetTop(hurt), nullptr);
  EXPECT_EQ(Behavior_GetTop(hurt)->row, &BEHAVIOR_WALK_TO_SIDELINE);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p != hurt) EXPECT_NE(Behavior_FindEntry(p, &BEHAVIOR_STOPPAGE_POSE), nullptr) << p->id;
  // The frames go on: without an injury animation the stoppage state ends
  // at once and play restarts; the busy stoppage is never started again and
  // no frame waits in a loop.
  int32_t started = 0;
  for (int32_t f = 0; f < 90; ++f) {
    started += Behavior_StartStoppageIfIdle();
    Player_StepGameFrame(kFrame);
  }
  EXPECT_EQ(started, 0);
  EXPECT_EQ(g_stoppage_starts, 1);
  EXPECT_NE(GameType_GetCurrentStateId(), 16) << "the injury stoppage resolved";
}

}  // namespace live_play_hooks_test
