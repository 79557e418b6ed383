#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/hold_input_row.h"
#include "gameplay/behavior/restarts/referee_rows.h"
#include "gameplay/behavior/stack/small_behaviors.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/multianim/core/multi_anim_frame.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/rules/flow/stoppage_resume.h"
#include "tests/support/match_fixture.h"

namespace stoppage_reset_test {

std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

class StoppageReset : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Heard().clear();
    MultiAnim_SetStoppageResetTrace([](const char* step) { Heard().emplace_back(step); });
  }
  void TearDown() override {
    MultiAnim_SetStoppageResetTrace(nullptr);
    MultiAnim_ResetFrameState();
    Rules_ResetResumeWords();
    GAME_START_TEST::TearDown();
  }
  // The wake time of the actor's timed wait less now; -1 without one.
  static float WaitOf(GAME_ACTOR* a) {
    BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &Behavior_WaitUntil);
    return e ? Behavior_GetWordFloat(e->params, BEHAVIOR_WAIT_END_WORD) - GameTimer_GetRootSeconds() : -1.0f;
  }
  static float HoldOf(GAME_ACTOR* a) {
    BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &Behavior_HoldInput);
    return e ? Behavior_GetParams<BEHAVIOR_HOLD_INPUT_PARAMS>(e)->end_time - GameTimer_GetRootSeconds() : -1.0f;
  }
  // The home bench spread along z so that bench player i ranks i.
  static std::vector<GAME_ACTOR*> SpreadHomeBench() {
    std::vector<GAME_ACTOR*> bench;
    for (GAME_ACTOR* b = Home()->first_bench; b; b = Actor_GetNextTeammate(b)) bench.push_back(b);
    for (size_t i = 0; i < bench.size(); ++i) Place(bench[i], 900.0f, (i % 2 ? -1.0f : 1.0f) * (1400.0f - 100.0f * i));
    return bench;
  }
};

TEST_F(StoppageReset, WithoutARequestNothingChanges) {
  StartLiveGame(11);
  std::vector<int32_t> depths;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    depths.push_back(a->behavior_stack ? a->behavior_stack->count : -1);
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  EXPECT_EQ(MultiAnim_ResetActorsAfterStoppage(), 0);
  size_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i)
    EXPECT_EQ(a->behavior_stack ? a->behavior_stack->count : -1, depths[i]) << "actor " << a->id;
  EXPECT_EQ(std::memcmp(&before, &Util_GetGameRandomGenerator(), sizeof before), 0) << "no draw";
  EXPECT_TRUE(Heard().empty());
}

TEST_F(StoppageReset, OneRequestRunsTheStepsOnceInOrder) {
  StartLiveGame(11);
  MultiAnim_RequestStoppageReset();
  MultiAnim_RequestStoppageReset();
  EXPECT_EQ(MultiAnim_ResetActorsAfterStoppage(), 1);
  EXPECT_EQ(MultiAnim_ResetActorsAfterStoppage(), 0) << "the request is consumed";
  EXPECT_EQ(Heard(), (std::vector<std::string>{"court end points", "stack stamps", "stoppage record", "transient flags",
                                               "players", "court-side kinds", "bench behaviours", "referees",
                                               "bench ranks", "delays", "done"}));
  EXPECT_FLOAT_EQ(MultiAnim_GetStoppageState()->reset_time, GameTimer_GetRootSeconds());
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->behavior_stack) EXPECT_EQ(a->behavior_stack->event_time, -100.0f);
}

// Bench ranks 0..6 wait 0, 2, 0, 3, 1, 1, 3 s; head coaches exactly 3.5 s,
// second coaches not at all; every other active actor holds its input for
// a time in [0.5, 0.9).
TEST_F(StoppageReset, EachKindWaitsItsDelay) {
  StartLiveGame(11);
  const std::vector<GAME_ACTOR*> bench = SpreadHomeBench();
  ASSERT_EQ(bench.size(), 7u);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->anim_state) a->anim_state->speed = 0.0f;
  MultiAnim_RequestStoppageReset();
  ASSERT_EQ(MultiAnim_ResetActorsAfterStoppage(), 1);
  const float waits[] = {-1.0f, 2.0f, -1.0f, 3.0f, 1.0f, 1.0f, 3.0f};
  for (size_t r = 0; r < bench.size(); ++r) {
    EXPECT_EQ(MultiAnim_GetBenchRankTable(0)[bench[r]->id], static_cast<int32_t>(r));
    EXPECT_FLOAT_EQ(WaitOf(bench[r]), waits[r]) << "rank " << r;
  }
  for (GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_COACH); c; c = Actor_GetNextOfKind(c))
    EXPECT_FLOAT_EQ(WaitOf(c), 3.5f);
  for (GAME_ACTOR* c = Actor_GetKindHead(ACTOR_KIND_SECOND_COACH); c; c = Actor_GetNextOfKind(c))
    EXPECT_EQ(WaitOf(c), -1.0f);
  int32_t held = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++held) {
    const float h = HoldOf(p);
    EXPECT_GE(h, 0.5f);
    EXPECT_LT(h, 0.9f);
  }
  EXPECT_EQ(held, 10);
}

TEST_F(StoppageReset, HoldTimesOverSeededDrawsStayInTheirWindow) {
  StartLiveGame(11);
  GAME_ACTOR* p = Slot(Home(), 3);
  float low = 1.0f, high = 0.0f;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Behavior_ClearStack(p);
    p->anim_state->speed = 0.4f;  // a moving actor: 0.5 to 0.9 s too
    MultiAnim_RequestStoppageReset();
    MultiAnim_ResetActorsAfterStoppage();
    const float h = HoldOf(p);
    ASSERT_GE(h, 0.5f) << seed;
    ASSERT_LT(h, 0.9f) << seed;
    low = std::min(low, h);
    high = std::max(high, h);
  }
  EXPECT_LT(low, 0.6f) << "the draws spread over the window";
  EXPECT_GT(high, 0.8f);
}

TEST_F(StoppageReset, TheResumeWaitsForItsRequestAndTheHoldThenSwitchesTheState) {
  StartLiveGame(11);
  struct CASE {
    int32_t requested, timeout, held, state, placed;
  };
  const CASE cases[] = {
      {0, 0, 0, GAME_STATE_LIVE, 0},
      {1, 0, 1, GAME_STATE_LIVE, 0},
      {1, 0, 0, GAME_STATE_DEAD_BALL, 0},
      {1, 1, 0, 14, 1},
  };
  for (const CASE& c : cases) {
    GameType_SetState(GAME_STATE_LIVE);
    GAMETYPE_HOLD_SERVICES hold{};
    if (c.held) hold.script_hold = [] { return 1; };
    GameType_SetHoldServices(&hold);
    Rules_ResetResumeWords();
    if (c.requested) Rules_RequestResume(c.timeout);
    MultiAnim_RequestStoppageReset();
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) p->controller->assist_flags = 0;
    Heard().clear();
    MultiAnim_ResumeAfterStoppage();
    EXPECT_EQ(GameType_GetCurrentStateId(), c.state);
    EXPECT_EQ(Rules_GetResumeWords()->resumed, c.state != GAME_STATE_LIVE ? 1 : 0);
    EXPECT_EQ(Heard().empty(), c.state == GAME_STATE_LIVE) << "the reset runs with the resume";
    EXPECT_EQ(MultiAnim_IsStoppageResetRequested(), c.state == GAME_STATE_LIVE ? 1 : 0);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      EXPECT_EQ((p->controller->assist_flags >> 3) & 1u, static_cast<uint32_t>(c.placed));
  }
  GameType_SetHoldServices(nullptr);
}

// A dead ball and its restart: the restart set-up asks for the reset, the
// next frames run it once; the players hold their inputs, the home bench
// waits by rank and the referees walk to their spots.
TEST_F(StoppageReset, ADeadBallAndItsRestartResetTheFloorOnce) {
  StartLivePossession(19);
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  const std::vector<GAME_ACTOR*> bench = SpreadHomeBench();
  GameType_SetState(GAME_STATE_DEAD_BALL);
  MultiAnim_RequestStoppageReset();  // the stoppage
  Rules_SetUpInbound(0);             // and its restart
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(std::count(Heard().begin(), Heard().end(), "done"), 1);
  for (size_t r = 0; r < bench.size(); ++r) {
    const float want = MULTIANIM_BENCH_DELAYS[r];
    const float wait = WaitOf(bench[r]);
    if (want > 0.0f)
      EXPECT_NEAR(wait, want, 1.0f / 30.0f) << "rank " << r;
    else
      EXPECT_EQ(wait, -1.0f) << "rank " << r;
  }
  int32_t holding = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    holding += Behavior_FindEntry(p, &Behavior_HoldInput) ? 1 : 0;
  EXPECT_EQ(holding, 10);
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
    ASSERT_NE(Behavior_FindEntry(r, &BEHAVIOR_REFEREE_POSITION), nullptr) << "referee " << r->id;
  }
  // Once their held input lapses the referees steer toward their spots
  // (the world has no clips that would carry them).
  for (int32_t f = 0; f < 60; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(std::count(Heard().begin(), Heard().end(), "done"), 1) << "once per request";
  for (GAME_ACTOR* r = Actor_GetKindHead(ACTOR_KIND_REFEREE); r; r = Actor_GetNextOfKind(r)) {
    ASSERT_TRUE(Behavior_IsTopRow(r, &BEHAVIOR_REFEREE_POSITION)) << "referee " << r->id << " has stopped holding";
    const float* goal = static_cast<const float*>(Behavior_EntryParams(Behavior_GetTop(r)));
    const float dx = goal[0] - r->physics->position[0], dz = goal[2] - r->physics->position[2];
    const int32_t toward = static_cast<int32_t>(std::lround(std::atan2(dx, dz) * 32768.0 / M_PI)) & 0xFFFF;
    const int16_t off = static_cast<int16_t>((r->controller->stick_angle - toward) & 0xFFFF);
    EXPECT_GT(r->controller->stick_magnitude, 0.0f) << "referee " << r->id;
    // A side step around a player in the way turns the stick by 45 degrees.
    EXPECT_LE(std::abs(off), 0x2000) << "referee " << r->id << " steers to his spot";
  }
}

}  // namespace stoppage_reset_test
