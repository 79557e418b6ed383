// The timing by play type, the clocks as nodes of the timer tree and their
// operations, regulation time left, the overtime length, the shot-clock
// resets and their events, and the point values.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "gameplay/actors/team/possession_values.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/frame_words.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/support/game_type_fixture.h"

namespace match_clock_test {
namespace {

struct POSTED {
  int32_t id, seconds;
};
std::vector<POSTED> g_posted;
int32_t g_marks = 0;

class MatchClock : public ::testing::Test {
 protected:
  game_type_fixture::NORMAL_GAME game_type_;
  void SetUp() override {
    g_posted.clear();
    g_marks = 0;
    RULES_EVENT_SERVICES s{};
    s.post_director_event = [](int32_t id, const void*, const void* part1) {
      int32_t seconds = -1;
      if (part1) seconds = *static_cast<const int32_t*>(part1);
      g_posted.push_back({id, seconds});
    };
    s.mark_shot_clock_reset = [] { ++g_marks; };
    Rules_SetEventServices(&s);
    saved_play_type_ = GameMode_GetPlayType();
    GameTimer_ResetTree();
    Rules_ResetState();
  }
  void TearDown() override {
    Rules_SetEventServices(nullptr);
    GameMode_SetPlayType(saved_play_type_);
    GameType_SetRuleWord(0, 0);
    Player_ResetFrameWords();
    Rules_ResetState();
    GameTimer_ResetTree();
  }
  static float Value(const GameTimer* t) { return t->value; }
  int32_t saved_play_type_ = 0;
};

TEST_F(MatchClock, TimingByPlayType) {
  struct CASE {
    int32_t play_type, period, period_count;
    float shot, reset, minimum;
    bool untimed;
  };
  for (const CASE& c : {CASE{0, 1, 4, 24, 14, 5, false}, CASE{3, 4, 1, 24, 14, 5, true}, CASE{4, 4, 1, 40, 40, 40, true},
                        CASE{5, 4, 1, 24, 24, 24, true}, CASE{6, 4, 1, 40, 40, 40, true}}) {
    SCOPED_TRACE(c.play_type);
    GameMode_SetPlayType(c.play_type);
    Rules_ResetState();
    const RULES_STATE* r = Rules_GetState();
    EXPECT_EQ(r->period, c.period);
    EXPECT_EQ(r->period_count, c.period_count);
    EXPECT_FLOAT_EQ(r->shot_clock_length, c.shot);
    EXPECT_FLOAT_EQ(r->shot_clock_reset_length, c.reset);
    EXPECT_FLOAT_EQ(r->inbound_shot_clock_minimum, c.minimum);
    if (c.untimed) EXPECT_GT(r->period_length, 1e30f);
    else EXPECT_FLOAT_EQ(r->period_length, static_cast<float>(GameMode_GetQuarterSeconds()));
    EXPECT_FLOAT_EQ(r->game_clock.value, r->period_length);
    EXPECT_FLOAT_EQ(r->shot_clock.value, r->shot_clock_length);
  }
}

// Which nodes a frame moves: the game clock and everything under it only
// once it is started; the throw-in and possession clocks only once their
// own restart releases them; held lane clocks never.
TEST_F(MatchClock, TheClocksAreNodesOfTheTimerTree) {
  RULES_STATE* r = Rules_GetState();
  GameMode_SetScaleLevel(0, 0, 3);
  Rules_ResetState();
  EXPECT_FLOAT_EQ(Value(&r->lane_clocks[0]), 5.5f) << "the holding count by scale level";
  EXPECT_FLOAT_EQ(Value(&r->throw_in_clock), 6.0f);
  EXPECT_FLOAT_EQ(Value(&r->possession_clock), 1.0f);
  EXPECT_EQ(r->shot_clock.parent, &r->game_clock);
  EXPECT_EQ(r->backcourt_clock.parent, &r->game_clock);
  EXPECT_EQ(r->lane_clocks[15].parent, &r->game_clock);
  EXPECT_EQ(r->game_clock.parent, &GameTimer_GetRoot()->timer);
  EXPECT_EQ(r->throw_in_clock.parent, &GameTimer_GetRoot()->timer);
  const float game = Rules_GetGameClock(), shot = Rules_GetShotClock();
  GameTimer_StepRoot(1.0f);
  EXPECT_FLOAT_EQ(Rules_GetGameClock(), game) << "held at reset";
  EXPECT_FLOAT_EQ(Rules_GetShotClock(), shot) << "stopped by its parent";
  EXPECT_EQ(Rules_IsTimerRunning(Rules_GetShotClockTimer()), 0);

  Rules_StartGameClock();
  Rules_RestartThrowInCount();
  Rules_RestartPossessionClock();
  GameTimer_StepRoot(0.5f);
  EXPECT_FLOAT_EQ(Rules_GetGameClock(), game - 0.5f);
  EXPECT_FLOAT_EQ(Rules_GetShotClock(), shot - 0.5f);
  EXPECT_FLOAT_EQ(Value(&r->lane_clocks[0]), 5.0f);
  EXPECT_FLOAT_EQ(Value(&r->throw_in_clock), 5.5f);
  EXPECT_FLOAT_EQ(Value(&r->possession_clock), 0.5f);
  EXPECT_FLOAT_EQ(Value(&r->backcourt_clock), 0.0f) << "held";
  EXPECT_FLOAT_EQ(Value(&r->lane_clocks[1]), 0.0f) << "held";

  // A stoppage stops everything under the game clock, not the root's nodes.
  Rules_StopGameClock();
  GameTimer_StepRoot(0.5f);
  EXPECT_FLOAT_EQ(Rules_GetGameClock(), game - 0.5f);
  EXPECT_FLOAT_EQ(Rules_GetShotClock(), shot - 0.5f);
  EXPECT_FLOAT_EQ(Value(&r->possession_clock), 0.0f);

  // A second reset rebuilds the nodes without leaving the old ones linked.
  Rules_ResetState();
  int32_t root_children = 0;
  for (const GameTimer* n = GameTimer_GetRoot()->timer.firstChild; n; n = n->next) ++root_children;
  EXPECT_EQ(root_children, 3);
  Rules_DetachClocks();
  EXPECT_EQ(GameTimer_GetRoot()->timer.firstChild, nullptr);
  EXPECT_EQ(r->game_clock.timerFlags, 0u);
  GameMode_SetScaleLevel(0, 0, 0);
}

TEST_F(MatchClock, LaneCountsAndTheSetAndReleaseOperations) {
  RULES_STATE* r = Rules_GetState();
  for (const auto& [option, offence, defence] : {std::tuple{0, 4.0f, 4.5f}, std::tuple{1, 3.35f, 3.4f}}) {
    Player_GetFrameWords()->game_start_option_flag = option;
    EXPECT_EQ(Rules_GetLaneCountOption(), option);
    Rules_ResetLaneTimers();
    for (int32_t k = 1; k <= 5; ++k) {
      EXPECT_FLOAT_EQ(Value(&r->lane_clocks[k]), offence) << k;
      EXPECT_FLOAT_EQ(Value(&r->lane_clocks[5 + k]), defence) << k;
      EXPECT_NE(r->lane_clocks[k].timerFlags & GAMETIMER_HELD, 0u);
    }
    EXPECT_FLOAT_EQ(Value(&r->lane_clocks[11]), 0.0f) << "the per-player entries are left";
  }
  // The holding count: level 1 under drill flag 0x40000000.
  GameMode_SetScaleLevel(0, 0, 4);
  r->lane_clocks[0].value = -2.0f;
  Rules_SetCountLengthByLevel();
  EXPECT_FLOAT_EQ(Value(&r->lane_clocks[0]), 5.0f);
  GameMode_SetOverrideEnabled(1);
  CourtEval_SetDrillFlags(0x40000000u);
  Rules_SetCountLengthByLevel();
  EXPECT_FLOAT_EQ(Value(&r->lane_clocks[0]), 7.0f);
  CourtEval_ClearDrillFlags(0x40000000u);
  GameMode_SetOverrideEnabled(0);
  GameMode_SetScaleLevel(0, 0, 0);

  // Setting the game clock keeps the value it replaced and holds it.
  Rules_StartGameClock();
  r->game_clock.value = 41.0f;
  Rules_SetGameClock(12.0f);
  EXPECT_FLOAT_EQ(Player_GetFrameWords()->previous_game_clock, 41.0f);
  EXPECT_FLOAT_EQ(Rules_GetGameClock(), 12.0f);
  EXPECT_EQ(Rules_AreClocksRunning(), 0);

  // Releasing the shot clock posts only when it held itself.
  Rules_ReleaseShotClock();
  EXPECT_TRUE(g_posted.empty());
  GameTimer_Hold(&r->shot_clock);
  r->shot_clock.value = 17.6f;
  Rules_ReleaseShotClock();
  ASSERT_EQ(g_posted.size(), 1u);
  EXPECT_EQ(g_posted[0].id, RULES_EVENT_SHOTCLOCK_RESET);
  EXPECT_EQ(g_posted[0].seconds, 17);
  EXPECT_EQ(r->shot_clock.timerFlags & GAMETIMER_HELD, 0u);
}

TEST_F(MatchClock, ADrillThatReportsItselfCompleteKeepsItsClockRunning) {
  Rules_StartGameClock();
  Rules_GetGameClockTimer()->value = 0.02f;
  GameType_SetDrillRunning(1);
  GameType_SetDrillCompletionTest([] { return 1; });
  Rules_StopGameClock();
  EXPECT_EQ(Rules_AreClocksRunning(), 1);
  EXPECT_FLOAT_EQ(Rules_GetGameClock(), 0.02f);
  GameType_SetDrillCompletionTest([] { return 0; });
  Rules_StopGameClock();
  EXPECT_EQ(Rules_AreClocksRunning(), 0);
  EXPECT_FLOAT_EQ(Rules_GetGameClock(), 0.105f);
  GameType_SetDrillCompletionTest(nullptr);
  GameType_SetDrillRunning(0);
}

// The earliest mark only ever comes down; key 0 counts only while a side
// has its period-end word. The restart request raises its three words.
TEST_F(MatchClock, TheEarliestMarkAndTheRestartRequest) {
  const RULES_STATE* r = Rules_GetState();
  Rules_RecordEarliestMark(0, 2.0f);
  EXPECT_EQ(Rules_GetEarliestMarkSet(), 0) << "key 0 with no period-end word";
  struct STEP {
    int32_t key;
    float value, mark;
  };
  for (const STEP& c : {STEP{1, 3.0f, 3.0f}, STEP{1, 4.0f, 3.0f}, STEP{2, 1.5f, 1.5f}, STEP{1, 1.5f, 1.5f}}) {
    Rules_RecordEarliestMark(c.key, c.value);
    EXPECT_EQ(Rules_GetEarliestMarkSet(), 1);
    EXPECT_FLOAT_EQ(r->earliest_mark, c.mark) << c.value;
  }
  Actor_GetPossessionValues()->period_end_words[1] = 4;
  Rules_RecordEarliestMark(0, 0.5f);
  EXPECT_FLOAT_EQ(r->earliest_mark, 0.5f) << "the away side's word lets key 0 count";
  Rules_SetEarliestMarkSet(0);
  Rules_RecordEarliestMark(0, 9.0f);
  EXPECT_FLOAT_EQ(r->earliest_mark, 9.0f) << "an unset mark takes any value";

  Rules_RequestRestart();
  EXPECT_EQ(r->run_baseline_allowed, 1);
  EXPECT_EQ(r->made_basket, 1);
  EXPECT_EQ(Player_GetFrameWords()->restart_word, 1);
}

TEST_F(MatchClock, RegulationTimeLeftAndOvertimeLength) {
  RULES_STATE* r = Rules_GetState();
  r->period_length = 720.0f;
  r->game_clock.value = 100.0f;
  for (const auto& [period, left] : {std::pair{2, 1540.0f}, std::pair{4, 100.0f}, std::pair{5, 100.0f}}) {
    r->period = period;
    EXPECT_FLOAT_EQ(Rules_GetRegulationTimeLeft(), left) << period;
  }
  for (const auto& [length, overtime] : {std::pair{720.0f, 300.0f}, std::pair{719.0f, 240.0f}, std::pair{300.0f, 180.0f},
                                         std::pair{180.0f, 120.0f}, std::pair{120.0f, 60.0f}}) {
    r->period_length = length;
    EXPECT_FLOAT_EQ(Rules_GetOvertimeLength(), overtime) << length;
  }
}

TEST_F(MatchClock, ElapsedGameTimeCountsThePeriodsPlayed) {
  RULES_STATE* r = Rules_GetState();
  struct CASE {
    int32_t period_count, period;
    float length, clock, elapsed;
  };
  // Overtime of 300-s periods is 180 s; of 720-s periods 300 s.
  for (const CASE& c : {CASE{1, 4, 300.0f, 100.0f, 200.0f}, CASE{1, 4, 300.0f, 300.0f, 0.0f},
                        CASE{1, 1, 720.0f, 0.0f, 720.0f}, CASE{4, 1, 720.0f, 720.0f, 0.0f},
                        CASE{4, 0, 720.0f, 700.0f, 20.0f}, CASE{4, 3, 300.0f, 100.0f, 800.0f},
                        CASE{4, 4, 300.0f, 100.0f, 1100.0f}, CASE{4, 5, 300.0f, 20.0f, 1360.0f},
                        CASE{4, 7, 720.0f, 300.0f, 3480.0f}}) {
    r->period_count = c.period_count;
    r->period = c.period;
    r->period_length = c.length;
    r->game_clock.value = c.clock;
    EXPECT_FLOAT_EQ(Rules_GetElapsedGameTime(), c.elapsed)
        << c.period_count << " periods, period " << c.period << ", clock " << c.clock;
  }
}

TEST_F(MatchClock, ShortResetAndResetToLength) {
  Rules_ResetState();
  GameType_SetRuleWord(0, 1);  // the game type keeps a shot clock
  RULES_STATE* r = Rules_GetState();
  r->shot_clock.value = 20.0f;
  Rules_RaiseShotClockToResetLength();
  EXPECT_FLOAT_EQ(r->shot_clock.value, 20.0f);
  EXPECT_TRUE(g_posted.empty());
  r->shot_clock.value = 9.0f;
  Rules_RaiseShotClockToResetLength();
  EXPECT_FLOAT_EQ(r->shot_clock.value, 14.0f);
  ASSERT_EQ(g_posted.size(), 1u);
  EXPECT_EQ(g_posted[0].id, RULES_EVENT_SHOTCLOCK_RESET);
  EXPECT_EQ(g_posted[0].seconds, 14);
  EXPECT_EQ(g_marks, 1);

  // Less than a shot clock left on the game clock: 25 s, which is off.
  g_posted.clear();
  r->game_clock.value = 24.0005f;
  EXPECT_EQ(Rules_ResetShotClockToLength(), 25);
  EXPECT_FLOAT_EQ(r->shot_clock.value, 25.0f);
  EXPECT_EQ(Rules_IsShotClockActive(), 0);
  EXPECT_FLOAT_EQ(Rules_GetShotClockOrLength(), 24.0f);
  r->game_clock.value = 30.0f;
  EXPECT_EQ(Rules_ResetShotClockToLength(), 24);
  EXPECT_EQ(Rules_IsShotClockActive(), 1);
  ASSERT_EQ(g_posted.size(), 2u);
  EXPECT_EQ(g_posted[0].seconds, 25);
  EXPECT_EQ(g_posted[1].seconds, 24);
  // Already at its length: nothing posted.
  EXPECT_EQ(Rules_ResetShotClockToLength(), 24);
  EXPECT_EQ(g_posted.size(), 2u);
  // Without the rule bit no shot clock is active.
  GameType_SetRuleWord(0, 0);
  EXPECT_EQ(Rules_IsShotClockActive(), 0);
}

TEST_F(MatchClock, AStoppedClockNeverReadsZero) {
  Rules_ResetState();
  RULES_STATE* r = Rules_GetState();
  for (const auto& [before, after] : {std::pair{0.02f, 0.105f}, std::pair{30.0f, 30.0f}}) {
    r->game_clock.value = before;
    Rules_StartGameClock();
    EXPECT_EQ(Rules_AreClocksRunning(), 1);
    Rules_StopGameClock();
    EXPECT_FLOAT_EQ(r->game_clock.value, after);
    EXPECT_EQ(Rules_AreClocksRunning(), 0);
  }
}

TEST_F(MatchClock, PointValuesByRuleBit25) {
  for (const auto& [word, three, two] : {std::tuple{0u, 3, 2}, std::tuple{1u << 25, 2, 1}}) {
    GameType_SetRuleWord(0, word);
    Rules_ResetState();
    EXPECT_EQ(Rules_GetThreePointValue(), three);
    EXPECT_EQ(Rules_GetTwoPointValue(), two);
    EXPECT_EQ(Rules_GetFreeThrowValue(), 1);
  }
}

// The value of the shot being played follows the current ball's three-point
// mark, then the free-throw state, and reads the street values under rule
// bit 25.
TEST_F(MatchClock, TheShotsPointValue) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  const uint32_t kept_flags = ball->flags;
  struct CASE {
    uint32_t word0;
    uint32_t ball_flags;
    int32_t state;
    int32_t points;
  };
  const CASE cases[] = {{0u, 0x400u, GAME_STATE_LIVE, 3},       {0u, 0u, GAME_STATE_LIVE, 2},
                        {0u, 0u, GAME_STATE_FREE_THROWS, 1},    {0u, 0x400u, GAME_STATE_FREE_THROWS, 3},
                        {1u << 25, 0x400u, GAME_STATE_LIVE, 2}, {1u << 25, 0u, GAME_STATE_LIVE, 1}};
  for (const CASE& c : cases) {
    GameType_SetRuleWord(0, c.word0);
    Rules_ResetState();
    GameType_SetState(c.state);
    ball->flags = c.ball_flags;
    EXPECT_EQ(Rules_GetShotPoints(), c.points) << c.word0 << " " << c.ball_flags << " " << c.state;
  }
  ball->flags = kept_flags;
}

}  // namespace
}  // namespace match_clock_test
