#include "gameplay/teamai/passes/pass_launch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/courtside/single_clip_states.h"
#include "gameplay/anim/pairs/lane_pairs.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/possession/pass_release.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "tests/gameplay/teamai/passes/move_decision_fixture.h"

namespace pass_launch_test {

using move_decision_fixture::MOVE_DECISION_TEST;

float Planar(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

// One pass match for every pair: no release offset, a 0.2 s release, a
// catch 0.3 s into a 1 s catch clip whose start flag keeps the point.
int32_t FindMatch(GAME_ACTOR*, GAME_ACTOR*, int32_t, MULTIANIM_PASS_MATCH* out) {
  *out = MULTIANIM_PASS_MATCH{};
  out->entry.release_time = 0.2f;
  out->catch_descriptor.catch_time = 0.3f;
  out->catch_descriptor.length = 1.0f;
  out->catch_descriptor.flags = 0x1u;
  return 1;
}
int32_t g_started = 0;
void StartPair(GAME_ACTOR*, GAME_ACTOR*, const MULTIANIM_PASS_MATCH*, int32_t, float) { ++g_started; }

class PASS_LAUNCH_TEST : public MOVE_DECISION_TEST {
 protected:
  void SetUp() override {
    MOVE_DECISION_TEST::SetUp();
    SetPassSlider(1.0f);  // every graded pass grade 0: no miss moves the point
    g_started = 0;
    MULTIANIM_PASS_SEAMS seams{};
    seams.MultiAnim_FindPassMatch = FindMatch;
    seams.MultiAnim_StartPassPair = StartPair;
    MultiAnim_SetPassSeams(&seams);
    GameTimer_SetRootSeconds(20.0f);
  }
  void TearDown() override {
    GameTimer_SetRootSeconds(0.0f);
    MOVE_DECISION_TEST::TearDown();
  }
  GAME_ACTOR* passer() { return Slot(Home(), 1); }
  GAME_ACTOR* receiver() { return Slot(Home(), 2); }
};

// Kind 3's table passes 1066.8 cm/s beyond about 1171 cm: the launch's cap
// holds a 1500 cm pass at 1066.8 (the table gives about 1145) over its
// shortened 762 cm; it caps, it does not refuse.
TEST_F(PASS_LAUNCH_TEST, LongPassIsShortenedTo762AndNoPassFliesAbove1066) {
  const struct {
    float length, speed;  // the expected flight speed, cm/s
  } cases[] = {
      {300.0f, 320.04f + 777.24f * 300.0f / 1219.2f},
      {600.0f, 320.04f + 777.24f * 600.0f / 1219.2f},
      {900.0f, 320.04f + 777.24f * 900.0f / 1219.2f},
      {1500.0f, 1066.8f},
  };
  // The choice names the receiver, nearer team-mates or not.
  MULTIANIM_PASS_SEAMS seams{};
  seams.MultiAnim_FindPassMatch = FindMatch;
  seams.MultiAnim_StartPassPair = StartPair;
  seams.MultiAnim_ChoosePassReceiver = [](GAME_ACTOR*, int32_t, int32_t, float, int32_t) { return Slot(Home(), 2); };
  MultiAnim_SetPassSeams(&seams);
  for (const auto& c : cases) {
    Put(passer(), 0.0f, -700.0f);
    Put(receiver(), 0.0f, -700.0f + c.length);
    MOVE_DECISION d{};
    Ball_GetCurrentBall()->flags |= BALL_FLAG_RIM | BALL_FLAG_BOARD;  // as a missed shot leaves it
    ASSERT_EQ(TeamAI_LaunchPassWith(passer(), &d), 1) << c.length;
    GAME_BALL* ball = Ball_GetCurrentBall();
    // The pass event waits for the throw; the throw wipes the shot's marks.
    EXPECT_NE(ball->flags & (BALL_FLAG_RIM | BALL_FLAG_BOARD), 0u) << "planned, not thrown";
    CourtEval_OnPassInFlight(passer(), receiver(), ball, 3, ball->catch_point, 0, 0);
    EXPECT_EQ(ball->flags & (BALL_FLAG_RIM | BALL_FLAG_BOARD), 0u) << "the pass event wipes the shot's marks";
    const float flown = Planar(passer()->physics->position, ball->catch_point);
    EXPECT_NEAR(flown, std::fmin(c.length, 762.0f), 0.01f);
    EXPECT_EQ((d.flags & SITUATION_FLAG_PASS_MISSED) != 0, c.length > 762.0f) << c.length;
    EXPECT_EQ(ball->receiver, receiver());
    EXPECT_EQ(ball->catch_kind, 3);
    EXPECT_NEAR(ball->catch_time - 20.0f, flown / c.speed, 1e-4f) << c.length;
    const ANIM_PASS_RECORD& rec = passer()->anim_state->pass_record;
    EXPECT_EQ(rec.receiver, receiver());
    EXPECT_EQ(rec.set, 1);
    EXPECT_NEAR(rec.release_moment, 20.0f + d.release_time, 1e-4f);
    EXPECT_EQ(passer()->anim_state->desc, &ANIM_STATE_PASS_RELEASE);
  }
  EXPECT_EQ(g_started, 4);
}

TEST_F(PASS_LAUNCH_TEST, WithoutAMatchNothingLaunches) {
  MultiAnim_SetPassSeams(nullptr);
  Put(passer(), 0.0f, 0.0f);
  Put(receiver(), 0.0f, 400.0f);
  Ball_GetCurrentBall()->flags |= BALL_FLAG_RIM;
  const GAME_BALL before = *Ball_GetCurrentBall();
  const ANIM_STATE_DESC* state = passer()->anim_state->desc;
  EXPECT_EQ(TeamAI_LaunchPass(passer()), 0);
  EXPECT_EQ(Ball_GetCurrentBall()->receiver, before.receiver);
  EXPECT_EQ(passer()->anim_state->desc, state);
  EXPECT_EQ(Ball_GetCurrentBall()->flags, before.flags) << "no pass event";
}

class LONE_PASSER_TEST : public PASS_LAUNCH_TEST {
 protected:
  match_fixture::MATCH_COUNTS Counts() const override {
    match_fixture::MATCH_COUNTS c;
    c.home_court = 1;
    return c;
  }
};

// Nobody to pass to: 0, no draw taken, the ball and the passer as they were.
TEST_F(LONE_PASSER_TEST, LaunchWithoutAReceiverReportsZeroAndChangesNothing) {
  GAME_ACTOR* p = Slot(Home(), 1);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(Actor_GetNextTeammate(p), nullptr);
  const GAME_BALL before = *Ball_GetCurrentBall();
  const ANIM_PASS_RECORD record = p->anim_state->pass_record;
  EXPECT_EQ(CountDraws([&] { EXPECT_EQ(TeamAI_LaunchPass(p), 0); }), 0);
  EXPECT_EQ(std::memcmp(&before, Ball_GetCurrentBall(), sizeof before), 0);
  EXPECT_EQ(std::memcmp(&record, &p->anim_state->pass_record, sizeof record), 0);
  EXPECT_EQ(g_started, 0);
}

TEST_F(PASS_LAUNCH_TEST, EarlyReceiverSlowsThePassAndHisRun) {
  Put(receiver(), 0.0f, 400.0f);
  MOVE_DECISION d{};
  d.target_set = 1;
  d.approach = 1;
  d.run_speed = 500.0f;  // 400 cm in 0.8 s: 0.5 s before the 1.0 + 0.3 s pass
  d.run_rate = 1.0f;
  EXPECT_EQ(TeamAI_FitPassTiming(&d, receiver(), 1.19f, 0.3f, 0.0f, 1), 1);
  EXPECT_NEAR(d.pass_rate, 1.4f, 1e-4f);
  EXPECT_NEAR(d.release_time, 0.3f * 0.71428573f, 1e-5f);
  EXPECT_NEAR(d.run_rate, 0.67f, 1e-5f) << "the run slows no further than 0.67";
  EXPECT_NEAR(d.run_speed, 500.0f * 0.67f, 1e-3f);
  // A flight of 0.02 s counts as 0.1 s.
  MOVE_DECISION none{};
  TeamAI_FitPassTiming(&none, receiver(), 0.02f, 0.3f, 0.0f, 1);
  EXPECT_NEAR(none.time_to_catch, 0.4f, 1e-5f);
  EXPECT_EQ(none.run_time, 0.0f);
}

TEST_F(PASS_LAUNCH_TEST, TimingFeasibility) {
  Put(receiver(), 0.0f, 100.0f);
  MOVE_DECISION d{};
  d.approach = 1;
  d.run_speed = 500.0f;
  d.run_rate = 1.0f;
  d.flags = SITUATION_FLAG_BACKING_OUT;
  // 100 cm at 0.67 x 500 cm/s: 0.3 s + 0.2, before the fastest 1 s pass.
  EXPECT_EQ(TeamAI_IsPassTimingFeasible(&d, receiver(), 1.19f, 0.3f, 0.0f), 0);
  EXPECT_EQ(TeamAI_IsPassTimingFeasible(&d, receiver(), 0.1f, 0.3f, 0.0f), 1);
  d.flags = 0;
  EXPECT_EQ(TeamAI_IsPassTimingFeasible(&d, receiver(), 1.19f, 0.3f, 0.0f), 1) << "only for the flagged moves";
}

TEST_F(PASS_LAUNCH_TEST, MissMovesTheCatchPointAtLeast22Point86) {
  MULTIANIM_PASS_MATCH m{};
  m.catch_descriptor.reach[2] = 100.0f;
  MOVE_DECISION d{};
  for (float& v : d.run_point) v = 0.0f;
  float out[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
  TeamAI_ShiftCatchPointByMiss(&d, &m, receiver(), out);
  EXPECT_EQ(out[0], -1.0f) << "no miss: not written";
  d.miss_distance = 10.0f;
  TeamAI_ShiftCatchPointByMiss(&d, &m, receiver(), out);
  const float scale = receiver()->scale > 0.0f ? receiver()->scale : 1.0f;
  EXPECT_NEAR(out[2] - 100.0f * scale, 22.86f, 1e-3f);
  d.miss_distance = 30.0f;
  TeamAI_ShiftCatchPointByMiss(&d, &m, receiver(), out);
  EXPECT_NEAR(out[2] - 100.0f * scale, 30.0f, 1e-3f);
}

// A behaviour that asks for pass move 3 every frame.
int32_t AskForPass(GAME_ACTOR* a, void*) {
  Behavior_WriteRequestedMove(a->controller, 3);
  return 0;
}
const BEHAVIOR_DESC ASK_FOR_PASS = {AskForPass, nullptr, 0u, &ASK_FOR_PASS};

// The ball-holding state's pass moves go to the launch, as the program
// installs it.
class HOLDING_PASS_TEST : public PASS_LAUNCH_TEST {
 protected:
  void SetUp() override {
    PASS_LAUNCH_TEST::SetUp();
    ANIM_SINGLE_CLIP_SERVICES sv{};
    sv.TeamAI_StartPass = &TeamAI_LaunchPass;
    Anim_SetSingleClipServices(&sv);
  }
  void TearDown() override {
    Anim_SetSingleClipServices(nullptr);
    PASS_LAUNCH_TEST::TearDown();
  }
  // The holder in the ball-holding state, keeping his moves.
  static void Hold(GAME_ACTOR* holder) {
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
    Anim_SwitchState(holder, &ANIM_STATE_GREETING);
    holder->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  }
};

// A live frame: the holder holds the ball and his behaviour asks for pass
// move 3; the frame's animation step launches it.
TEST_F(HOLDING_PASS_TEST, HolderMoveThreeLaunchesInALiveFrame) {
  GAME_ACTOR* holder = passer();
  Put(holder, 0.0f, 200.0f);
  Put(receiver(), 300.0f, 500.0f);
  Hold(holder);
  Behavior_Push(holder, &ASK_FOR_PASS);
  Player_StepGameFrame(1.0f / 60.0f);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  EXPECT_EQ(g_started, 1);
  EXPECT_EQ(ball->receiver, receiver());
  EXPECT_GT(ball->catch_time, GameTimer_GetRootSeconds() - 1.0f / 60.0f);
  EXPECT_NEAR(Planar(ball->catch_point, receiver()->physics->position), 0.0f, 30.0f);
  EXPECT_EQ(holder->anim_state->desc, &ANIM_STATE_PASS_RELEASE);
}

// The dribble and the standing-with-ball states hand a pass move on (the
// queue, the move's own state) and launch nothing themselves: one pass
// takes one way.
TEST_F(HOLDING_PASS_TEST, DribbleAndStandingStatesDoNotLaunch) {
  const ANIM_STATE_DESC* states[] = {&ANIM_STATE_DRIBBLE, &ANIM_STATE_STANDING_WITH_BALL};
  for (const ANIM_STATE_DESC* state : states) {
    SCOPED_TRACE(state->id);
    GAME_ACTOR* holder = passer();
    Put(holder, 0.0f, 200.0f);
    Put(receiver(), 300.0f, 500.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), holder);
    Anim_SwitchState(holder, state);
    holder->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    g_started = 0;
    Ball_GetCurrentBall()->receiver = nullptr;
    Behavior_WriteRequestedMove(holder->controller, 3);
    state->update(holder);
    EXPECT_EQ(g_started, 0);
    EXPECT_EQ(Ball_GetCurrentBall()->receiver, nullptr);
    EXPECT_NE(holder->anim_state->desc, &ANIM_STATE_PASS_RELEASE);
  }
}

// The holder's behaviour scores two team-mates in the frame (the situation
// flags, move targets and pass options of each) and asks for a pass to the
// better one; the receiver choice names him.
GAME_ACTOR* g_mates[2] = {};
GAME_ACTOR* g_chosen = nullptr;
float g_scores[2] = {};
int32_t ScoreAndPass(GAME_ACTOR* a, void*) {
  for (int32_t i = 0; i < 2; ++i) g_scores[i] = CourtEval_ScorePassTarget(nullptr, a, g_mates[i], 0u);
  g_chosen = g_scores[0] >= g_scores[1] ? g_mates[0] : g_mates[1];
  Behavior_WriteRequestedMove(a->controller, 3);
  return 0;
}
const BEHAVIOR_DESC SCORE_AND_PASS = {ScoreAndPass, nullptr, 0u, &SCORE_AND_PASS};

TEST_F(HOLDING_PASS_TEST, TheOpenMateScoredInAFrameGetsThePass) {
  GAME_ACTOR* holder = passer();
  g_mates[0] = Slot(Home(), 2);
  g_mates[1] = Slot(Home(), 3);
  Put(holder, 0.0f, 200.0f);
  Put(g_mates[0], -300.0f, 650.0f);  // covered: two defenders in his lane
  Put(g_mates[1], 350.0f, 600.0f);   // open
  Put(Slot(Away(), 1), -150.0f, 420.0f);
  Put(Slot(Away(), 2), -220.0f, 540.0f);
  Hold(holder);
  MULTIANIM_PASS_SEAMS seams{};
  seams.MultiAnim_FindPassMatch = FindMatch;
  seams.MultiAnim_StartPassPair = StartPair;
  seams.MultiAnim_ChoosePassReceiver = [](GAME_ACTOR*, int32_t, int32_t, float, int32_t) { return g_chosen; };
  MultiAnim_SetPassSeams(&seams);
  Behavior_Push(holder, &SCORE_AND_PASS);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_GT(g_scores[1], g_scores[0]) << "the open mate scores higher";
  EXPECT_EQ(Ball_GetCurrentBall()->receiver, g_mates[1]);
  EXPECT_EQ(g_started, 1);
}

}  // namespace pass_launch_test
