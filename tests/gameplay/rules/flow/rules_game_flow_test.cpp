#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/fouls/whistles.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace rules_game_flow_test {

using namespace match_fixture;

float scores[2] = {};
int32_t replay_reason = -1;
int32_t behavior_operation = -1;
GAME_ACTOR* reset_player = nullptr;

struct RULES_GAME_FLOW_TEST : MATCH_TEST {
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    GameTimer_ResetTree();
    Rules_ResetGameFlow();
    scores[0] = scores[1] = 0.0f;
    replay_reason = behavior_operation = -1;
    reset_player = nullptr;
    RULES_GAME_FLOW_HOOKS hooks{};
    hooks.team_score = [](int32_t side) { return scores[side & 1]; };
    hooks.hold_replay_capture = [](int32_t reason) { replay_reason = reason; };
    hooks.start_game_type_behavior = [](int32_t op) { behavior_operation = op; };
    hooks.game_type_operation = [] { return 7; };
    hooks.reset_live_counters = [](GAME_ACTOR* player) { reset_player = player; };
    Rules_SetGameFlowHooks(&hooks);
    saved_play_type_ = GameMode_GetPlayType();
    saved_target_ = GameMode_GetTargetScore();
    saved_margin_ = GameMode_GetWinningMargin();
  }
  void TearDown() override {
    Rules_SetGameFlowHooks(nullptr);
    Rules_GetGameFlow()->back_down_lengths = nullptr;
    Rules_GetGameFlow()->back_down_level_count = 0;
    Rules_ResetGameFlow();
    GameMode_SetPlayType(saved_play_type_);
    GameMode_SetTargetScore(saved_target_);
    GameMode_SetWinningMargin(saved_margin_);
    ClearTeamBoxes();
    MATCH_TEST::TearDown();
  }
  // Box points and the stats score agree.
  static void Score(int32_t home, int32_t away) {
    ClearTeamBoxes();
    Player_AddBoxPoints(TeamBox(0), home, 0);
    Player_AddBoxPoints(TeamBox(1), away, 0);
    scores[0] = static_cast<float>(home);
    scores[1] = static_cast<float>(away);
  }
  int32_t saved_play_type_ = 0, saved_target_ = 21, saved_margin_ = 2;
};

// ------------------------------------------------------------ game start

TEST_F(RULES_GAME_FLOW_TEST, GameStartSetsStateFourteenHoldsTheCaptureAndResetsTheHolder) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  MultiAnim_SetPairingReference(holder);
  Rules_PrepareGameStart();
  EXPECT_EQ(GameType_GetCurrentStateId(), 14);
  EXPECT_EQ(MultiAnim_GetPairingMode(), 3);
  EXPECT_EQ(MultiAnim_GetPairingTeam(), Home());
  EXPECT_EQ(MultiAnim_GetPairingReference(), nullptr);
  EXPECT_EQ(behavior_operation, 7) << "the game type's behaviour start gets its operation value";
  EXPECT_EQ(replay_reason, 0);
  EXPECT_EQ(reset_player, holder);

  // Without an on-court holder nothing is reset.
  reset_player = nullptr;
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Rules_PrepareGameStart();
  EXPECT_EQ(reset_player, nullptr);
}

// ------------------------------------------------------ score-target end

TEST_F(RULES_GAME_FLOW_TEST, StreetGameEndsAtTheTargetWithTheWinningMargin) {
  GameMode_SetPlayType(4);
  GameMode_SetTargetScore(21);
  GameMode_SetWinningMargin(2);
  SetClock(4, 100.0f);
  struct CASE {
    int32_t home, away;
    int32_t ends;
    int32_t winner;  // -1: none
  } cases[] = {
      {21, 20, 0, -1},  // target reached, margin 1: goes on
      {22, 20, 1, 0},   // margin 2: home wins
      {20, 18, 0, -1},  // margin 2, below the target
      {19, 21, 1, 1},   // the away side leads
      {25, 24, 0, -1},
  };
  for (const CASE& c : cases) {
    Rules_ResetGameFlow();
    Score(c.home, c.away);
    Rules_CheckScoreTargetEnd();
    const RULES_GAME_FLOW* f = Rules_GetGameFlow();
    EXPECT_EQ(f->over_calls, 1) << c.home << "-" << c.away;
    EXPECT_EQ(f->over_result, c.ends) << c.home << "-" << c.away;
    EXPECT_EQ(f->winner_side, c.winner) << c.home << "-" << c.away;
    EXPECT_EQ(f->ending, c.ends) << c.home << "-" << c.away;
  }
  // Once ending, play type 4 checks nothing more.
  Score(22, 20);
  Rules_CheckScoreTargetEnd();
  const int32_t calls = Rules_GetGameFlow()->over_calls;
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->over_calls, calls);
}

// The third period over, the counter reads 4 and the clock 0 until the
// fourth starts (its restart waits for a settled court): the leader has not
// won; once the fourth has started and run out, he has.
TEST_F(RULES_GAME_FLOW_TEST, TheClockOfAFourthPeriodNotYetStartedEndsNothing) {
  GameMode_SetPlayType(0);
  SetClock(4, 0.0f);
  Score(75, 71);
  Rules_GetGameFlow()->period_over = 1;  // as the period end leaves it
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->ending, 0);
  EXPECT_EQ(Rules_GetGameFlow()->winner_side, -1);
  Rules_StartPeriod();
  EXPECT_EQ(Rules_GetGameFlow()->period_over, 0);
  EXPECT_GT(Rules_GetGameClock(), 0.0f) << "the fourth period's clock is set";
  SetClock(4, 0.0f);
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->ending, 1);
  EXPECT_EQ(Rules_GetGameFlow()->winner_side, 0);
}

TEST_F(RULES_GAME_FLOW_TEST, EndTestByPeriodOverrideAndPlayType) {
  GameMode_SetTargetScore(21);
  GameMode_SetWinningMargin(2);
  // Before period 4 the ending mark is cleared and nothing else happens.
  GameMode_SetPlayType(4);
  SetClock(2, 100.0f);
  Score(30, 10);
  Rules_GetGameFlow()->ending = 1;
  Score(15, 15);  // a tie: the ending mark does not stop the test in play type 0..3
  GameMode_SetPlayType(0);
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->ending, 0);
  EXPECT_EQ(Rules_GetGameFlow()->over_calls, 0);

  // Other play types: the leader wins once the clock has run out.
  SetClock(4, 5.0f);
  Score(80, 78);
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->over_result, 0) << "clock still running";
  SetClock(4, 0.0f);
  Score(78, 80);
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->over_result, 1);
  EXPECT_EQ(Rules_GetGameFlow()->winner_side, 1);
  Rules_ResetGameFlow();
  Score(80, 80);
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->over_result, 0) << "a tie goes on";
  Rules_ResetGameFlow();
  Rules_GetGameFlow()->end_hold = 1;
  Score(82, 80);
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->over_calls, 0) << "the second end flag stops the test";

  // The override switch with both override bits clear: the away side wins
  // once the delay is over and the ball is not in a shot.
  GameMode_SetPlayType(5);
  GameMode_SetOverrideEnabled(1);
  Rules_ResetGameFlow();
  Rules_GetGameFlow()->end_delay = 1.0f;
  Score(10, 2);
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->over_calls, 0);
  Rules_GetGameFlow()->end_delay = 0.0f;
  Ball_GetCurrentBall()->state = 3;
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->over_calls, 0);
  Ball_GetCurrentBall()->state = 0;
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->winner_side, 1);
  // With bit 0x100 set the score decides again.
  Rules_ResetGameFlow();
  CourtEval_GetDrillBlock()->flags = DRILL_FLAG_FULL_GAME;
  Score(21, 19);
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->winner_side, 0);
  // Bit 2 of the second word turns the test off.
  Rules_ResetGameFlow();
  CourtEval_GetDrillBlock()->flags2 = DRILL_FLAG2_NO_PERIOD_END;
  Rules_CheckScoreTargetEnd();
  EXPECT_EQ(Rules_GetGameFlow()->over_calls, 0);
  CourtEval_GetDrillBlock()->flags = CourtEval_GetDrillBlock()->flags2 = 0;
  GameMode_SetOverrideEnabled(0);
}

// ------------------------------------------------------- back-down count

const ANIM_STATE_DESC kBackDownState{0x24000000u};
const ANIM_STATE_DESC kOtherState{0x03000000u};
// The steps of the holding-count whistle the count called.
std::vector<std::string> holding_steps;

struct BACK_DOWN_TEST : RULES_GAME_FLOW_TEST {
  GAME_ACTOR* player = nullptr;
  const float lengths[RULES_BACK_DOWN_LEVELS] = {5.0f, 5.0f, 5.0f, 5.0f, 5.0f};
  void SetUp() override {
    RULES_GAME_FLOW_TEST::SetUp();
    player = Slot(Home(), 1);
    player->anim_state->desc = &kBackDownState;
    player->anim_state->state_flags = (1u << 5) | ANIM_STATE_OWN_FACING;
    player->anim_state->own_facing = 0x8000;  // back to the basket at +z
    Place(player, 0.0f, 900.0f);
    GameType_SetRuleWord(0, 1u << 7);
    Rules_GetGameFlow()->back_down_lengths = lengths;
    Rules_GetGameFlow()->back_down_level_count = RULES_BACK_DOWN_LEVELS;
    Rules_UpdateBackDownCount(nullptr);  // sets the length
    Rules_ResetBackDownCount();
  }
  // One frame of dt, then the count's update; 1 while the count runs.
  int32_t Frame(float dt = 0.5f) {
    Rules_UpdateBackDownCount(player);
    const float before = Rules_GetGameFlow()->back_down_count.value;
    GameTimer_StepRoot(dt);
    return Rules_GetGameFlow()->back_down_count.value < before ? 1 : 0;
  }
};

TEST_F(BACK_DOWN_TEST, CountRunsOnlyDeepInTheFrontCourtWithTheBackToTheBasket) {
  struct CASE {
    const char* name;
    float z;
    uint8_t court_settings;
    int32_t runs;
  } cases[] = {
      {"900 cm", 900.0f, 0, 1},
      {"870 cm", 870.0f, 0, 0},
      {"870 cm, court bit 1", 870.0f, 0x02, 1},
      {"870 cm, court bit 2", 870.0f, 0x04, 1},
      {"870 cm, court bit 0", 870.0f, 0x01, 0},
      {"behind the half line", -900.0f, 0x06, 0},
      {"at the line", 883.92f, 0, 1},
  };
  for (const CASE& c : cases) {
    Place(player, 0.0f, c.z);
    Rules_GetGameFlow()->court_settings = c.court_settings;
    Rules_ResetBackDownCount();
    EXPECT_EQ(Frame(), c.runs) << c.name;
  }
  Place(player, 0.0f, 900.0f);
  player->anim_state->own_facing = 0;  // facing the basket
  EXPECT_EQ(Frame(), 0) << "facing the basket";
  player->anim_state->own_facing = 0x8000;
  player->anim_player->clip_word = 0x1000;
  EXPECT_EQ(Frame(), 0) << "a busy animation player";
  player->anim_player->clip_word = 0;
  player->anim_state->state_flags &= ~(1u << 5);
  EXPECT_EQ(Frame(), 0) << "first flag word bit 5 clear";
  player->anim_state->state_flags |= 1u << 5;
  player->anim_state->desc = &kOtherState;
  EXPECT_EQ(Frame(), 0) << "another category";
  player->anim_state->desc = &kBackDownState;
  GameType_SetRuleWord(0, 0);
  EXPECT_EQ(Frame(), 0) << "rule bit 7 clear";
}

TEST_F(BACK_DOWN_TEST, ViolationWhenTheCountRunsOutAndAFreshCountAfterIt) {
  holding_steps.clear();
  GameType_SetState(GAME_STATE_LIVE);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  Rules_SetWhistleTrace([](const char* whistle, const char* step) {
    if (std::string(whistle) == "Rules_CallHoldingCountViolation") holding_steps.push_back(step);
  });
  for (int32_t k = 0; k < 10; ++k) Frame(0.5f);
  EXPECT_EQ(Rules_GetGameFlow()->back_down_violations, 0) << "5 s have not yet gone below 0";
  EXPECT_TRUE(holding_steps.empty()) << "no whistle while the count runs";
  Frame(0.5f);
  Rules_UpdateBackDownCount(player);
  Rules_SetWhistleTrace(nullptr);
  EXPECT_EQ(Rules_GetGameFlow()->back_down_violations, 1);
  EXPECT_EQ(Rules_GetGameFlow()->back_down_violator, player);
  EXPECT_FLOAT_EQ(Rules_GetGameFlow()->back_down_count.value, 5.0f);
  // The run-out count is the holding-count whistle on him: a turnover, the
  // ball to the other side and the restart armed.
  EXPECT_EQ(std::count(holding_steps.begin(), holding_steps.end(), std::string("sound")), 1);
  EXPECT_EQ(std::count(holding_steps.begin(), holding_steps.end(), std::string("turnover")), 1);
  EXPECT_EQ(Rules_GetState()->inbound_team, Away());
  EXPECT_EQ(GameType_GetCurrentStateId(), 18);
  // Stepping out resets and holds the count.
  Frame(1.0f);
  Place(player, 0.0f, 0.0f);
  Frame(1.0f);
  EXPECT_FLOAT_EQ(Rules_GetGameFlow()->back_down_count.value, 5.0f);
}

TEST_F(BACK_DOWN_TEST, LengthByLevelWithoutABackDown) {
  const float by_level[RULES_BACK_DOWN_LEVELS] = {8.0f, 7.0f, 6.0f, 5.0f, 4.0f};
  Rules_GetGameFlow()->back_down_lengths = by_level;
  const int32_t level = GameMode_GetScaleLevel();
  Rules_UpdateBackDownCount(nullptr);
  EXPECT_FLOAT_EQ(Rules_GetGameFlow()->back_down_length, by_level[level]);
  GameMode_SetOverrideEnabled(1);
  CourtEval_GetDrillBlock()->flags = DRILL_FLAG_DEFAULT_SETTINGS;
  Rules_UpdateBackDownCount(Slot(Away(), 2));  // not in a back-down state
  EXPECT_FLOAT_EQ(Rules_GetGameFlow()->back_down_length, 7.0f);
  CourtEval_GetDrillBlock()->flags = 0;
  GameMode_SetOverrideEnabled(0);
  EXPECT_NE(Rules_GetGameFlow()->back_down_count.timerFlags & GAMETIMER_HELD, 0u);
}

}  // namespace rules_game_flow_test
