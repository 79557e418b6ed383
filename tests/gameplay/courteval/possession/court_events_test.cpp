#include "gameplay/courteval/possession/court_events.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/courteval/presentation/ball_sounds.h"
#include "gameplay/courteval/offence/play_record.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace court_events_test {
namespace {

struct EVENT {
  float time;
  GAME_ACTOR* actor;
  float values[2];
};
std::map<int32_t, EVENT> g_events;
std::vector<int32_t> g_posted;    // outcomes, script events, requests
std::vector<std::pair<int32_t, float>> g_sounds;
std::vector<std::pair<GAME_ACTOR*, int32_t>> g_tallies;
int32_t g_clock_resets = 0;
int32_t g_phase = 0;
int32_t g_locked = 0;
int32_t g_bounces = 1;

class COURT_EVENTS_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_events.clear();
    g_posted.clear();
    g_sounds.clear();
    g_tallies.clear();
    g_clock_resets = g_phase = g_locked = 0;
    g_bounces = 1;
    COURTEVAL_COURT_EVENT_SERVICES s{};
    s.Replay_GetEvent = [](int32_t id, float* time, GAME_ACTOR** actor, float values[2]) {
      if (!g_events.count(id)) return 0;
      const EVENT& e = g_events[id];
      *time = e.time;
      *actor = e.actor;
      values[0] = e.values[0];
      values[1] = e.values[1];
      return 1;
    };
    s.Presentation_PostBallSaveOutcome = [](int32_t outcome, GAME_BALL*, GAME_ACTOR*) { g_posted.push_back(outcome); };
    s.ScriptBind_RaiseGameEvent = [](int32_t kind) { g_posted.push_back(kind); };
    s.MultiAnim_PostRequest = [](int32_t r) { g_posted.push_back(-r); };
    s.Rules_ResetAndHoldShotClock = [] { ++g_clock_resets; };
    s.Rules_GetPhaseWord = [] { return g_phase; };
    s.Rules_IsTallyLocked = [] { return g_locked; };
    s.Rules_GetFoulClass = [](int32_t kind) { return kind % 4; };
    s.Ball_AddPlayerTally = [](GAME_ACTOR* a, int32_t t) { g_tallies.emplace_back(a, t); };
    CourtEval_SetCourtEventServices(&s);
    COURTEVAL_BALL_SOUND_SERVICES b{};
    b.Audio_PlayBallSound = [](int32_t sound, const GAME_BALL*, float volume) { g_sounds.emplace_back(sound, volume); };
    b.Ball_GetBounceCount = [](const GAME_BALL*) { return g_bounces; };
    CourtEval_SetBallSoundServices(&b);
    CourtEval_ResetCourtEvents();
    CourtEval_ResetBallSoundTimers();
    GameTimer_SetRootSeconds(100.0f);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
  }
  void TearDown() override {
    CourtEval_SetCourtEventServices(nullptr);
    CourtEval_SetBallSoundServices(nullptr);
    CourtEval_ResetCourtEvents();
    CourtEval_ResetBallSoundTimers();
    CourtEval_ResetPlayRecords();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
};

TEST_F(COURT_EVENTS_TEST, BallSaveOutcomeInsideItsWindow) {
  GAME_ACTOR* saver = Slot(Home(), 2);
  struct CASE {
    float save_age;  // seconds since event 100; < 0 none
    float end_after;  // event 99 this long after it; < 0 none
    int32_t kind;
    GAME_ACTOR* actor;
    int32_t outcome;  // 0 none posted
  };
  const CASE cases[] = {
      {1.0f, -1.0f, 1, saver, 1},       {1.0f, -1.0f, 2, saver, 2},  {1.0f, -1.0f, 5, Slot(Home(), 3), 3},
      {1.0f, -1.0f, 5, Slot(Away(), 3), 4}, {4.5f, -1.0f, 1, saver, 0}, {3.0f, 2.0f, 1, saver, 0},
      {3.0f, -1.0f, 1, saver, 1},       {-1.0f, -1.0f, 1, saver, 0},
  };
  for (const CASE& c : cases) {
    g_events.clear();
    g_posted.clear();
    if (c.save_age >= 0.0f) g_events[COURTEVAL_REPLAY_BALL_SAVE] = {100.0f - c.save_age, saver, {0, 0}};
    if (c.end_after >= 0.0f)
      g_events[COURTEVAL_REPLAY_BALL_SAVE_END] = {100.0f - c.save_age + c.end_after, nullptr, {0, 0}};
    CourtEval_OnBallSaveEvent(c.actor, c.kind);
    EXPECT_EQ(g_posted, c.outcome ? std::vector<int32_t>{c.outcome} : std::vector<int32_t>{})
        << c.save_age << " " << c.end_after << " " << c.kind;
  }
}

TEST_F(COURT_EVENTS_TEST, ReplayRunRaisesItsEventOnce) {
  GAME_ACTOR* a = Slot(Home(), 1);
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  Place(a, basket[0], basket[2] - 152.4f);  // 5 feet out
  g_events[COURTEVAL_REPLAY_RUN] = {90.0f, a, {8.5f, 5.0f}};  // 8.5 - 5 = 3.5 > 3 and > 2
  g_events[COURTEVAL_REPLAY_RUN_END] = {95.0f, nullptr, {0, 0}};
  CourtEval_CheckReplayRun(a);
  EXPECT_TRUE(g_posted.empty()) << "a newer event 83 ends the run";
  g_events.erase(COURTEVAL_REPLAY_RUN_END);
  g_events[COURTEVAL_REPLAY_RUN].values[1] = 10.0f;  // 3.5 is not above 4
  CourtEval_CheckReplayRun(a);
  EXPECT_TRUE(g_posted.empty());
  g_events[COURTEVAL_REPLAY_RUN].values[1] = 5.0f;
  CourtEval_CheckReplayRun(a);
  CourtEval_CheckReplayRun(a);
  EXPECT_EQ(g_posted, std::vector<int32_t>{COURTEVAL_RUN_GAME_EVENT});
  EXPECT_EQ(CourtEval_GetCourtEventRecord()->run_flag, 1);
}

TEST_F(COURT_EVENTS_TEST, RimHitMarksTheBallAndResetsTheShotClockOutsideItsExceptions) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->velocity[0] = 900.0f;
  g_bounces = 2;
  GameType_SetState(10);
  CourtEval_OnRimHit(ball, 1.0f, 2.0f);
  EXPECT_TRUE(ball->flags & COURTEVAL_BALL_RIM_FLAG);
  EXPECT_EQ(g_posted, (std::vector<int32_t>{-5, -6}));
  EXPECT_EQ(g_clock_resets, 1);
  ASSERT_EQ(g_sounds.size(), 1u);
  EXPECT_EQ(g_sounds[0].first, COURTEVAL_SOUND_BOUNCE_HARD);
  EXPECT_FLOAT_EQ(g_sounds[0].second, 0.5f);
  g_phase = 7;
  CourtEval_OnRimHit(ball, 1.0f, 2.0f);
  g_phase = 0;
  GameType_SetState(17);
  CourtEval_OnRimHit(ball, 1.0f, 2.0f);
  EXPECT_EQ(g_clock_resets, 1);
}

TEST_F(COURT_EVENTS_TEST, BallSoundsBySpeedThrottleAndBounce) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  struct SPEED {
    float speed;
    int32_t sound;  // -1 none
  };
  for (const SPEED& c : {SPEED{762.0f, COURTEVAL_SOUND_FAST}, SPEED{761.0f, COURTEVAL_SOUND_MEDIUM},
                         SPEED{152.4f, COURTEVAL_SOUND_MEDIUM}, SPEED{152.0f, -1}}) {
    g_sounds.clear();
    ball->velocity[0] = c.speed;
    CourtEval_PlaySpeedSound(ball);
    EXPECT_EQ(g_sounds.empty() ? -1 : g_sounds[0].first, c.sound) << c.speed;
  }
  g_sounds.clear();
  CourtEval_PlayThrottledSound(ball);
  GameTimer_SetRootSeconds(100.1f);
  CourtEval_PlayThrottledSound(ball);
  GameTimer_SetRootSeconds(100.25f);
  CourtEval_PlayThrottledSound(ball);
  EXPECT_EQ(g_sounds.size(), 2u);
  // Bounce counts: 0 as 1, volume 1 / count, nothing past 6.
  ball->velocity[0] = 800.0f;
  for (int32_t count : {0, 1, 3, 6, 7}) {
    g_sounds.clear();
    g_bounces = count;
    CourtEval_PlayBounceSound(ball);
    if (count > 6) {
      EXPECT_TRUE(g_sounds.empty());
      continue;
    }
    ASSERT_EQ(g_sounds.size(), 1u) << count;
    EXPECT_EQ(g_sounds[0].first, COURTEVAL_SOUND_BOUNCE_SOFT);
    EXPECT_FLOAT_EQ(g_sounds[0].second, 1.0f / static_cast<float>(count ? count : 1));
  }
}

TEST_F(COURT_EVENTS_TEST, FoulTalliesAndClassesOfARunningPlay) {
  GAME_ACTOR* fouler = Slot(Away(), 1);
  GAME_ACTOR* fouled = Slot(Home(), 1);
  COURTEVAL_PLAY_RECORD* play = CourtEval_GetActorPlayRecord(fouler);
  ASSERT_NE(play, nullptr);
  CourtEval_OnFoulCall(fouler, fouled, 6, 0);
  EXPECT_EQ(g_tallies, (std::vector<std::pair<GAME_ACTOR*, int32_t>>{{fouler, 14}, {fouled, 15}}));
  EXPECT_EQ(play->foul_classes[2], 0) << "no play runs";
  play->mode = 1;
  g_locked = 1;
  CourtEval_OnFoulCall(fouler, fouled, 6, 0);
  CourtEval_OnFoulCall(fouler, fouled, 15, 0);  // past the table
  EXPECT_EQ(g_tallies.size(), 2u);
  EXPECT_EQ(play->foul_classes[2], 1);
  // A user's action counts for a running play only.
  fouler->controller->user_slot = 0;
  CourtEval_CountUserAction(fouler);
  fouler->controller->user_slot = -1;
  CourtEval_CountUserAction(fouler);
  EXPECT_EQ(play->user_actions, 1);
}

TEST_F(COURT_EVENTS_TEST, PumpFakeCountsTheHandOffAndStampsTheFakeTime) {
  GAME_ACTOR* a = Slot(Home(), 1);
  BEHAVIOR_ENTRY* e = Behavior_PushHandOff(a, 1, 1, 5.0f);
  ASSERT_NE(e, nullptr);
  struct CASE {
    int32_t period;
    float clock, want;
  };
  for (const CASE& c : {CASE{2, 100.0f, 100.0f + 2 * 720.0f}, CASE{4, 50.0f, 50.0f}, CASE{5, 10.0f, 10.0f}}) {
    match_fixture::SetClock(c.period, c.clock);
    CourtEval_OnPumpFake(a);
    EXPECT_FLOAT_EQ(CourtEval_GetCourtEventRecord()->fake_time, c.want) << c.period;
  }
  EXPECT_EQ(CourtEval_GetCourtEventRecord()->fake_actor, a);
  EXPECT_EQ(reinterpret_cast<BEHAVIOR_HAND_OFF_PARAMS*>(e->params)->count, 3);
  Behavior_ClearStack(a);
}

}  // namespace
}  // namespace court_events_test
