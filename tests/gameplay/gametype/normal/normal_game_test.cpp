// The normal game's update: the game flow under the game type, from the
// game start's state 1 through the tip to live play, and its period ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gametype_game_order.h"
#include "gameplay/gametype/normal/normal_game.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace normal_game_test {

constexpr float kFrame = 1.0f / 60.0f;

class NORMAL_GAME_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    GameMode_SetPlayType(0);
    Rules_SetGameOver(0);
    Rules_ClearPendingHook();
    GAME_START_TEST::TearDown();
  }
  static void Frame() {
    GameTimer_StepRoot(kFrame);
    GameType_Update();
  }
};

// The game clock reaching 0 at the end of a period, by play type, score and
// the end-of-game flag: overtime after a tie, the winner after a decided
// period from the fourth on, play types 4 and 5 decided even when tied; no
// period ends in a review or with a pending transition. (The flow's own end
// test decides a game after the fourth period whatever the flag.)
TEST_F(NORMAL_GAME_TEST, PeriodEndsByScorePlayTypeAndState) {
  Start();
  struct CASE {
    const char* what;
    int32_t period, margin, play_type, game_over, state, pending;
    int32_t period_after, state_after;
    int32_t winner;  // -1 none, 0 home, 1 away
  } cases[] = {
      {"tied after period 4: overtime", 4, 0, 0, 1, 10, 0, 5, 12, -1},
      {"decided after period 5: the winner", 5, 3, 0, 1, 10, 0, 6, 12, 0},
      {"away ahead after period 4", 4, -2, 0, 1, 10, 0, 5, 12, 1},
      {"play type 4 ends after period 4 tied", 4, 0, 4, 1, 10, 0, 5, 12, 1},
      {"play type 5 ends after period 4 tied", 4, 0, 5, 1, 10, 0, 5, 12, 1},
      {"no period end in a review", 2, 0, 0, 0, 13, 0, 2, 13, -1},
      {"no period end with a pending transition", 2, 0, 0, 0, 10, 1, 2, 10, -1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    Rules_ClearPendingHook();
    GameMode_SetPlayType(c.play_type);
    Rules_GetGameFlow()->winning_team = nullptr;
    Rules_SetGameOver(c.game_over);
    match_fixture::SetClock(c.period, 0.0f, 60.0f);
    match_fixture::SetMargin(c.margin);
    GameType_SetState(c.state);
    if (c.pending) Player_ScheduleRestartCallback([] { return 0; }, nullptr, nullptr, 0.0f);
    for (int32_t f = 0; f < 120 && Rules_GetState()->period == c.period; ++f) Frame();
    EXPECT_EQ(Rules_GetState()->period, c.period_after);
    EXPECT_EQ(GameType_GetCurrentStateId(), c.state_after);
    TEAM_GAME_RECORD* want = c.winner < 0 ? nullptr : Player_GetTeamGameRecord(c.winner);
    EXPECT_EQ(Rules_GetGameFlow()->winning_team, want);
  }
}

// A held game clock strictly between 0 and 0.3 s is raised to 0.3 s.
TEST_F(NORMAL_GAME_TEST, AHeldClockBelowThreeTenthsIsRaised) {
  Start();
  GameType_SetState(13);  // a review: the clock held and no period end, even at 0
  for (const float at : {0.2f, 0.3f, 5.0f}) {
    match_fixture::SetClock(2, at);
    Rules_StopGameClock();
    GameTimer_StepRoot(kFrame);
    GameType_Update();
    EXPECT_FLOAT_EQ(Rules_GetState()->game_clock.value, at > 0.0f && at < 0.3f ? 0.3f : at) << at;
  }
}

// The match frame: a normal game started by the game start runs its flow
// from state 1 through the tip (7) into live play (10); the same seed gives
// the same match.
struct RUN {
  std::vector<int32_t> states;
  std::vector<uint8_t> bytes;
};
RUN PlayFrames(uint32_t seed, int32_t frames) {
  RUN run;
  Util_GetGameRandomGenerator().Seed(seed);
  Player_StartGame(1);
  for (int32_t f = 0; f < frames; ++f) {
    const int32_t state = GameType_GetCurrentStateId();
    if (run.states.empty() || run.states.back() != state) run.states.push_back(state);
    Player_StepGameFrame(kFrame);
  }
  auto put = [&run](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    run.bytes.insert(run.bytes.end(), b, b + n);
  };
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a->physics) put(a->physics->position, sizeof a->physics->position);
  if (const GAME_BALL* ball = Ball_GetCurrentBall()) put(ball->position, sizeof ball->position);
  const float clock = Rules_GetGameClock();
  put(&clock, sizeof clock);
  put(GameType_GetCurrentStateEntry(), sizeof(GAMETYPE_STATE_ENTRY));
  return run;
}

TEST_F(NORMAL_GAME_TEST, SixHundredFramesPassTheOpeningTheTipAndLivePlay) {
  const RUN first = PlayFrames(11, 600);
  ASSERT_GE(first.states.size(), 3u);
  EXPECT_EQ(first.states[0], 1);
  EXPECT_EQ(first.states[1], 7);
  EXPECT_EQ(first.states[2], 10);
  EXPECT_GT(Rules_GetGameClock(), 0.0f);
  EXPECT_LT(Rules_GetGameClock(), Rules_GetState()->period_length) << "live play runs the released clock";
  TearDown();
  SetUp();
  const RUN second = PlayFrames(11, 600);
  EXPECT_EQ(second.states, first.states);
  EXPECT_EQ(second.bytes, first.bytes);
}

}  // namespace normal_game_test

namespace normal_game_test {

// What the flow's services heard, in order (repeats folded).
std::vector<std::string>* g_trace = nullptr;
std::vector<std::string>* g_ticks = nullptr;
void Note(const std::string& s) {
  if (g_trace && (g_trace->empty() || g_trace->back() != s)) g_trace->push_back(s);
}
void Tick(const std::string& s) {
  if (g_ticks) g_ticks->push_back(s);
}

class NORMAL_GAME_TRACE : public NORMAL_GAME_TEST {
 protected:
  void SetUp() override {
    NORMAL_GAME_TEST::SetUp();
    saved_ = Rules_GetFlowServices();
    RULES_FLOW_SERVICES s = saved_;
    s.CourtEval_OnPeriodStart = [](TEAM_GAME_RECORD*, int32_t p) { Note("start " + std::to_string(p)); };
    s.CourtEval_OnPeriodEnd = [](int32_t p) { Note("end " + std::to_string(p)); };
    s.Presentation_StartPeriodEnd = [](int32_t k) { Note("present " + std::to_string(k)); };
    s.Presentation_OnHalfTime = [] { Note("half"); };
    s.GameType_OnEndGame = [] { Note("game end"); };
    s.TeamAI_OnGameOver = [] { Note("game over"); };
    s.CourtEval_OnShotClockSecond = [](int32_t sec) { Tick("shot " + std::to_string(sec)); };
    s.Script_RaiseGameEvent = [](int32_t id) { Tick("event " + std::to_string(id)); };
    s.Presentation_HoldsPeriodEnd = [] { return hold_ ? 1 : 0; };
    Rules_SetFlowServices(&s);
    g_trace = &trace_;
    g_ticks = &ticks_;
  }
  void TearDown() override {
    g_trace = nullptr;
    g_ticks = nullptr;
    hold_ = false;
    Rules_SetFlowServices(&saved_);
    NORMAL_GAME_TEST::TearDown();
  }
  RULES_FLOW_SERVICES saved_{};
  std::vector<std::string> trace_;
  std::vector<std::string> ticks_;
  static inline bool hold_ = false;
};

// One regulation game of 2-s periods, home 4 ahead in every period, run by
// the normal game's update alone, against its recorded trace of the flow's
// calls and states.
TEST_F(NORMAL_GAME_TRACE, ARegulationGameFollowsItsRecordedTrace) {
  Start();
  match_fixture::SetClock(1, 2.0f, 2.0f);
  GameType_SetState(10);
  int32_t last = -1;
  for (int32_t f = 0; f < 60 * 600; ++f) {
    const int32_t state = GameType_GetCurrentStateId();
    if (state != last) Note("state " + std::to_string(state));
    if (state == 10 && last != 10) match_fixture::SetMargin(4);
    last = state;
    Frame();
    if (Rules_IsGameOver() && state == 12) break;
  }
  const std::vector<std::string>& calls = trace_;
  const std::vector<std::string> recorded = {
      "state 10", "state 11", "end 1",     "present 1", "state 12", "start 2",   "state 8",  "state 10",
      "state 11", "end 2",    "half",      "present 1", "state 12", "start 3",   "state 8",  "state 10",
      "state 11", "end 3",    "present 1", "state 12",  "start 4",  "state 8",   "state 10", "game over",
      "state 11", "game end", "present 2", "state 12"};
  EXPECT_EQ(calls, recorded);
  EXPECT_EQ(Rules_GetGameFlow()->winning_team, Home());
  EXPECT_EQ(GameType_GetCurrentStateId(), 12);
}

// The second ticks: the shot clock's tick and the game clock's event 45
// come only when their whole seconds drop, not on every frame.
TEST_F(NORMAL_GAME_TRACE, TicksOnlyWhenWholeSecondsDrop) {
  Start();
  GameType_SetRuleWord(0, GameType_GetRuleWord(0) | 1u);  // the shot clock runs
  GameType_SetState(10);
  match_fixture::SetClock(2, 30.0f);
  Rules_GetState()->shot_clock.value = 20.0f;
  Rules_ReleaseShotClock();
  Frame();  // the first frame stores the seconds
  ticks_.clear();
  for (int32_t f = 0; f < 2 * 60 + 30; ++f) Frame();  // 2.5 s
  // The shot clock (not above the game clock) drops to 19 and 18; the game
  // clock's seconds stay above the shot clock's: no event 45.
  EXPECT_EQ(ticks_, (std::vector<std::string>{"shot 19", "shot 18"}));
  // A game clock below the shot clock raises event 45 as its seconds drop
  // (3 -> 0.5: to 2 and to 1), and the shot clock above it ticks nothing.
  match_fixture::SetClock(2, 3.0f);
  Rules_GetState()->shot_clock.value = 20.0f;
  Frame();
  ticks_.clear();
  for (int32_t f = 0; f < 2 * 60 + 30; ++f) Frame();
  EXPECT_EQ(ticks_, (std::vector<std::string>{"event 45", "event 45"}));
}

// While the presentation holds the period end (its flow step), the update
// stops before the tail: the clock at 0 in state 12 ends no period.
TEST_F(NORMAL_GAME_TRACE, AHeldPeriodEndSkipsTheTail) {
  Start();
  match_fixture::SetClock(2, 0.0f, 60.0f);
  GameType_SetState(12);
  hold_ = true;
  for (int32_t f = 0; f < 60; ++f) Frame();
  EXPECT_EQ(Rules_GetState()->period, 2);
  EXPECT_EQ(GameType_GetCurrentStateId(), 12);
  hold_ = false;
  for (int32_t f = 0; f < 60 && Rules_GetState()->period == 2; ++f) Frame();
  EXPECT_EQ(Rules_GetState()->period, 3) << "released, the tail ends the period";
}

}  // namespace normal_game_test
