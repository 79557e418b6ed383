// The practice drill options: option 33's small-sided stages, option 2's
// loose balls inside the arc, option 4's weighted point, and option 2 in a
// started match through the drill-option block and the rules.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/drills/practice_options.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace practice_options_test {
namespace {

std::vector<float> stops;
int32_t rating = 0;

class PRACTICE_OPTIONS : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    stops.clear();
    rating = 0;
    PRACTICE_OPTION_SERVICES s{};
    s.Rules_RequestPlayStop = [](float seconds) { stops.push_back(seconds); };
    s.Player_GetPracticeRating = [](const GAME_ACTOR*) { return rating; };
    GameType_SetPracticeOptionServices(&s);
  }
  void TearDown() override {
    CourtEval_EndDrill();
    GameType_SetPracticeOptionServices(nullptr);
    GameMode_SetHomeVacantPlaces(0);
    GameMode_SetAwayVacantPlaces(0);
    GAME_START_TEST::TearDown();
  }
  // The generator advanced n times from its state before.
  static bool AdvancedBy(const RANDOM_GENERATOR& before, int32_t n) {
    RANDOM_GENERATOR g = before;
    for (int32_t i = 0; i < n; ++i) g.Next();
    return std::memcmp(&g, &Util_GetGameRandomGenerator(), sizeof g) == 0;
  }
};

TEST_F(PRACTICE_OPTIONS, SmallSidedStagesWrapOncePerPossession) {
  StartLiveGame(7);
  GameType_GetPracticeOptionDescriptor(33)->installer();
  EXPECT_EQ(GameType_GetSmallSidedStage(), 0);
  GameType_SetSmallSidedStage(4);
  GameType_StartSmallSidedAttempt();
  // The made basket and the dead ball after it: one advance.
  GameType_AdvanceSmallSidedStage();
  GameType_AdvanceSmallSidedStage();
  EXPECT_EQ(GameType_GetSmallSidedStage(), 0);
  EXPECT_EQ(stops, std::vector<float>{3.0f});
  // Stage 0 plays three against two.
  GameType_OnSmallSidedRestart(0);
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 2);
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 3);
  int32_t kept[2] = {};
  for (int32_t side = 0; side < 2; ++side)
    for (GAME_ACTOR* a = Player_GetTeamGameRecord(side)->first_player; a; a = Actor_GetNextTeammate(a))
      kept[side] += (a->flags & 0x3u) ? 0 : 1;
  EXPECT_EQ(kept[0], 3);
  EXPECT_EQ(kept[1], 2);
  EXPECT_EQ(GameType_GetSmallSidedFormation(0)->positions_per_set, 3);
  EXPECT_EQ(GameType_GetSmallSidedFormation(1)->positions_per_set, 2);
  // The next possession advances again.
  GameType_StartSmallSidedAttempt();
  GameType_AdvanceSmallSidedStage();
  EXPECT_EQ(GameType_GetSmallSidedStage(), 1);
}

TEST_F(PRACTICE_OPTIONS, OptionTwoNeverLeavesALooseBallBeyondTheArc) {
  StartLiveGame(11);
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (int32_t i = 0; i < 300; ++i) {
    Ball_ReleaseFromHolder(ball, 0);
    GameType_StartPracticeLooseBalls();
    ASSERT_EQ(ball->holder, nullptr);
    ASSERT_EQ(Rules_IsPointBeyondArc(ball->position, 0.0f), 0) << i;
    ASSERT_GE(ball->position[2] * static_cast<float>(Rules_GetOffenceDirection()), 0.0f);
  }
}

TEST_F(PRACTICE_OPTIONS, OptionFourBelowRating29NeverPicksPointTwo) {
  StartLiveGame(13);
  struct CASE {
    int32_t rating;
    int32_t draws;
    bool two_seen;
  };
  const CASE cases[] = {{28, 2, false}, {29, 3, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.rating);
    rating = c.rating;
    bool seen[3] = {};
    for (int32_t i = 0; i < 500; ++i) {
      const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
      const int32_t b = GameType_PickPracticePoint();
      ASSERT_TRUE(AdvancedBy(before, c.draws));
      ASSERT_GE(b, 0);
      ASSERT_LE(b, 2);
      seen[b] = true;
    }
    EXPECT_EQ(seen[2], c.two_seen);
    EXPECT_TRUE(seen[0]);
    EXPECT_TRUE(seen[1]);
  }
}

TEST_F(PRACTICE_OPTIONS, OptionTwoPlaysThroughTheDrillBlockInAMatch) {
  StartLiveGame(17);
  ASSERT_EQ(GameType_StartPracticeOption(2), 1);
  ASSERT_NE(CourtEval_GetDrillHooks(), nullptr);
  EXPECT_EQ(GameType_StartPracticeOption(26), 0);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_ReleaseFromHolder(ball, 0);
  CourtEval_ClearDrillFlags(0x7u);
  // The possession's set-up puts the free ball inside the arc and marks
  // the three drill points.
  CourtEval_ResetDrillMatchups();
  EXPECT_EQ(Rules_IsPointBeyondArc(ball->position, 0.0f), 0);
  EXPECT_EQ(CourtEval_IsDrillFlagSet(0x7u), 1);
  float before[4], after[4];
  CourtEval_GetDrillSpot(before, 0);
  // A made basket re-draws the points around the attacked basket.
  ball->shooter = Slot(Home(), 1);
  Rules_OnBallThroughHoop(ball, 0);
  CourtEval_GetDrillSpot(after, 0);
  EXPECT_NE(std::memcmp(before, after, sizeof before), 0);
  for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(1.0f / 60.0f);
}

// Option 20's attempt start: a user on offence slot 1 moves to slot 2 when
// nobody drives slot 2, his stick with him (the control hand-over: slot 1
// goes to the computer with its stick cleared); a user already on slot 2
// keeps both where they are.
TEST_F(PRACTICE_OPTIONS, OptionTwentyHandsSlotOnesUserToSlotTwo) {
  struct CASE {
    const char* what;
    int32_t one_user, two_user;
    int32_t one_after, two_after;
  };
  const CASE cases[] = {{"slot 2 free", 0, -1, -1, 0}, {"slot 2 driven", 0, 1, 0, 1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    StartLiveGame(11);
    ASSERT_EQ(GameType_StartPracticeOption(20), 1);
    GAME_ACTOR* one = Player_FindBySlot(Rules_GetState()->offence, 1);
    GAME_ACTOR* two = Player_FindBySlot(Rules_GetState()->offence, 2);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller) a->controller->user_slot = -1;
    one->controller->user_slot = c.one_user;
    two->controller->user_slot = c.two_user;
    one->controller->stick_magnitude = 0.7f;
    two->controller->stick_magnitude = 0.0f;
    CourtEval_ResetDrillMatchups();
    EXPECT_EQ(one->controller->user_slot, c.one_after);
    EXPECT_EQ(two->controller->user_slot, c.two_after);
    const bool moved = c.two_after == c.one_user;
    EXPECT_FLOAT_EQ(two->controller->stick_magnitude, moved ? 0.7f : 0.0f);
    EXPECT_FLOAT_EQ(one->controller->stick_magnitude, moved ? 0.0f : 0.7f);
    EXPECT_NE(two->controller->assist_flags & 0x2u, 0u);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (a->controller) a->controller->user_slot = -1;
    CourtEval_EndDrill();
  }
}

// The attempt-start hooks of options 16 and 20 match the defence's first
// player up on offence slot 2, option 31's on slot 3, after the defence's
// control state becomes 1. (Option 20's flags do not keep match-ups, so
// the drill block's default pairing follows its hook.)
TEST_F(PRACTICE_OPTIONS, TheMatchupOptionsPutTheFirstDefenderOnTheirSlot) {
  struct CASE {
    int32_t option;
    int32_t slot;
  };
  const CASE cases[] = {{16, 2}, {20, 2}, {31, 3}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.option);
    StartLiveGame(11);
    ASSERT_EQ(GameType_StartPracticeOption(c.option), 1);
    TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
    GAME_ACTOR* first = defence->first_player;
    GAME_ACTOR* attacker = Player_FindBySlot(Rules_GetState()->offence, c.slot);
    ASSERT_NE(attacker, nullptr);
    CourtEval_AssignOpponent(first, Player_FindBySlot(Rules_GetState()->offence, c.slot == 2 ? 4 : 5));
    CourtEval_GetDrillHooks()->matchup_reset();
    EXPECT_EQ(CourtEval_GetTeamControl(defence)->assigned_opponents[Actor_GetCourtSlot(first)], attacker);
    EXPECT_EQ(CourtEval_GetTeamControl(defence)->current_scheme, 1);
    CourtEval_EndDrill();
  }
}

}  // namespace
}  // namespace practice_options_test
