// The referee-call draw and its ring of recent calls, the buzzer-shot watch
// that keeps the game from ending, the help sequence and double figures.
#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/scoring_fixture.h"

namespace referee_calls_test {

using scoring_fixture::SCORING_TEST;

class REFEREE_CALLS : public SCORING_TEST {
 protected:
  GAME_ACTOR* Defender() {
    StartWithShot();
    GameType_SetRuleWord(0, 1u << 15);  // the shooting-foul gate of kind 4
    Util_GetGameRandomGenerator().Seed(5);
    return Slot(Away(), 1);
  }
  static const RULES_SCORING_STATE& S() { return *Rules_GetScoringState(); }
};

TEST_F(REFEREE_CALLS, DrawsOfOneKindAndTeamMergeWithinTheWindow) {
  for (const auto& c : {std::pair<float, int32_t>{0.1f, 1}, {0.25f, 2}}) {
    GAME_ACTOR* d = Defender();
    GameTimer_SetRootSeconds(100.0f);
    Rules_DrawRefereeCall(d, 4, 0.5f);
    GameTimer_SetRootSeconds(100.0f + c.first);
    Rules_DrawRefereeCall(d, 4, 0.5f);
    EXPECT_EQ(S().call_position, c.second) << c.first;
    if (c.second == 1) {
      EXPECT_FLOAT_EQ(S().calls[0].probability, 0.75f);
      EXPECT_FLOAT_EQ(S().calls[0].time, 100.1f);
    } else {
      EXPECT_FLOAT_EQ(S().calls[1].probability, 0.5f);
      EXPECT_EQ(S().calls[1].sequence, 1);
    }
  }
}

TEST_F(REFEREE_CALLS, ProbabilityIsClampedAndClassified) {
  GAME_ACTOR* d = Defender();
  EXPECT_EQ(Rules_DrawRefereeCall(d, 4, 1.4f), 1);
  EXPECT_FLOAT_EQ(S().calls[0].probability, 1.0f);
  EXPECT_EQ(S().calls[0].call_class, 2);
  GameTimer_SetRootSeconds(200.0f);
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(Rules_DrawRefereeCall(d, 1 + i % 1, -0.5f), 0) << "never called";
  // Classes by the accumulated probability and the result.
  struct CASE {
    float p;
    int32_t result, klass;
  };
  for (const CASE& c : {CASE{0.3f, 1, 0}, CASE{0.5f, 1, 1}, CASE{0.75f, 1, 2}, CASE{0.9f, 0, 0}, CASE{0.3f, 0, 1}}) {
    RULES_REFEREE_CALL call{4, nullptr, 0, c.p, 0.0f, c.result, 0};
    EXPECT_EQ(Rules_ClassifyRefereeCall(&call), c.klass) << c.p << " " << c.result;
  }
}

// Each call takes exactly one draw of the game's generator, in call order:
// a copy of the generator drawing once per call gives the same results and
// ends in the same state.
TEST_F(REFEREE_CALLS, EachCallTakesOneDrawInOrder) {
  GAME_ACTOR* d = Defender();
  RANDOM_GENERATOR reference = Util_GetGameRandomGenerator();
  for (int32_t i = 0; i < 12; ++i) {
    GameTimer_SetRootSeconds(300.0f + 10.0f * static_cast<float>(i));
    const float p = 0.5f;
    const int32_t expected =
        Util_RandomBitsToFloat(static_cast<uint32_t>(reference.Next())) < p ? 1 : 0;
    EXPECT_EQ(Rules_DrawRefereeCall(d, 4, p), expected) << i;
  }
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), reference.Next()) << "no further draw was taken";
}

TEST_F(REFEREE_CALLS, TheEighthCallOverwritesTheOldest) {
  GAME_ACTOR* d = Defender();
  for (int32_t i = 0; i < 8; ++i) {
    GameTimer_SetRootSeconds(100.0f + static_cast<float>(i));
    Rules_DrawRefereeCall(d, 4, 0.5f);
  }
  EXPECT_EQ(S().call_position, 1);
  EXPECT_EQ(S().calls[0].sequence, 7);
  EXPECT_EQ(S().calls[1].sequence, 1);
}

TEST_F(REFEREE_CALLS, RefusedDrawsLeaveTheHistoryAlone) {
  GAME_ACTOR* d = Defender();
  GameType_SetState(8);
  EXPECT_EQ(Rules_DrawRefereeCall(d, 4, 1.0f), 0) << "outside live play";
  GameType_SetState(10);
  GameType_SetRuleWord(0, 0);
  EXPECT_EQ(Rules_DrawRefereeCall(d, 4, 1.0f), 0) << "the gate is 0";
  EXPECT_EQ(S().call_counter, 0);
  EXPECT_EQ(Rules_DrawRefereeCall(d, 0, 1.0f), 1) << "kind 0 has no gate";
}

TEST_F(REFEREE_CALLS, ACloseBuzzerShotHoldsTheEndUntilTheWatchRunsOut) {
  static float released = 0.0f;
  GAME_BALL* ball = StartWithShot();
  RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
  // Released 0.05 s before the clock ran out: it matches a window of 0.1 s.
  sv.Rules_GetShotReleaseMatch = [](float window) { return window >= released ? int32_t{1} : int32_t{0}; };
  Rules_SetScoringServices(&sv);
  released = 0.05f;
  Rules_StartBuzzerShotWatch();
  for (int32_t f = 0; f < 12; ++f) Rules_StepBuzzerShotTime(1.0f / 60.0f);
  EXPECT_EQ(S().buzzer_shot_pending, 1);
  EXPECT_EQ(Rules_CanGameEndNow(), 0);
  for (int32_t f = 0; f < 600; ++f) Rules_StepBuzzerShotTime(1.0f / 60.0f);
  EXPECT_EQ(S().buzzer_shot_pending, 0) << "10 s later whatever the ball does";
  ball->state = 7;
  Rules_StepBuzzerShotTime(1.0f / 60.0f);
  EXPECT_EQ(Rules_CanGameEndNow(), 1);
}

// Any shot released before the clock ran out (at 100 s) holds the end while
// it is in the air, close or not, until the watch's 10 s are up; one
// released after it, or a ball no longer in flight, does not.
TEST_F(REFEREE_CALLS, AShotUpFromBeforeTheBuzzerHoldsTheEnd) {
  struct CASE {
    float released;
    int32_t state;
    int32_t can_end;
  } const cases[] = {{99.0f, 3, 0}, {100.0f, 3, 0}, {100.05f, 3, 1}, {99.0f, 7, 1}};
  for (const CASE& c : cases) {
    GAME_BALL* ball = StartWithShot();
    Rules_GetState()->period = 4;
    match_fixture::SetMargin(20);  // not a close shot: no buzzer shot pending
    ball->release_time = c.released;
    ball->state = c.state;
    Rules_StartBuzzerShotWatch();
    for (int32_t f = 0; f < 12; ++f) Rules_StepBuzzerShotTime(1.0f / 60.0f);
    EXPECT_EQ(S().buzzer_shot_pending, 0);
    EXPECT_EQ(Rules_CanGameEndNow(), c.can_end) << c.released << " " << c.state;
    for (int32_t f = 0; f < 600; ++f) Rules_StepBuzzerShotTime(1.0f / 60.0f);
    EXPECT_EQ(Rules_CanGameEndNow(), 1) << "past the watch's limit";
  }
}

// The release match for a moment 0.5 s ago (99.5 s): a shot in flight
// released strictly within 0.1 s of it, 0 outside or for a dead ball, 2 for
// a ball neither in flight nor dead.
TEST_F(REFEREE_CALLS, TheShotReleaseMatchByBallStateAndRelease) {
  struct CASE {
    int32_t state;
    float released;
    int32_t match;
  } const cases[] = {{3, 99.45f, 1}, {3, 99.55f, 1}, {3, 99.35f, 0}, {3, 99.65f, 0}, {9, 99.5f, 0}, {1, 99.5f, 2}, {7, 99.5f, 2}};
  for (const CASE& c : cases) {
    GAME_BALL* ball = StartWithShot();
    ball->state = c.state;
    ball->release_time = c.released;
    EXPECT_EQ(Rules_GetShotReleaseMatch(0.5f), c.match) << c.state << " " << c.released;
  }
}

// A playable ball by its state and, loose, by the peak of its flight: a
// rising ball peaks at y + vy^2 / (2 x 926.59 cm/s^2).
TEST_F(REFEREE_CALLS, ThePlayableBallByStateAndPeak) {
  struct CASE {
    int32_t state;
    float y, vy;
    bool held;
    int32_t playable;
  } const cases[] = {
      {0, 0.0f, 0.0f, false, 1},    {2, 0.0f, 0.0f, false, 1},     {8, 0.0f, 0.0f, false, 1},
      {1, 100.0f, 0.0f, true, 1},   {1, 100.0f, 0.0f, false, 1},   {3, 100.0f, 0.0f, false, 0},
      {4, 100.0f, 0.0f, false, 0},  {5, 250.0f, -100.0f, false, 1}, {5, 250.0f, 400.0f, false, 0},
      {6, 290.0f, 100.0f, false, 1}, {7, 299.0f, -1.0f, false, 0},  {9, 0.0f, 0.0f, false, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.state);
    SCOPED_TRACE(c.vy);
    GAME_BALL* ball = StartWithShot();
    Ball_SetHolder(ball, c.held ? Slot(Home(), 1) : nullptr);
    ball->state = c.state;
    ball->position[1] = c.y;
    ball->velocity[1] = c.vy;
    EXPECT_EQ(Rules_IsBallPlayable(), c.playable);
  }
}

// The guard focus: the slot's opponent under rule bit 11 of word 2, the
// holder in a drill that makes him every defender's man, else the
// trackers' ranking, which leaves a non-defender's arrays alone.
TEST_F(REFEREE_CALLS, TheGuardFocusBySlotByHolderOrByRanking) {
  StartWithShot();
  GAME_ACTOR* defender = Slot(Away(), 3);
  GAME_ACTOR* holder = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  GAME_ACTOR* players[6];
  float weights[6], gaps[6];
  auto Fill = [&] {
    for (int32_t i = 0; i < 6; ++i) players[i] = defender, weights[i] = gaps[i] = -1.0f;
  };
  Fill();
  GameType_SetRuleWord(2, 1u << 11);
  EXPECT_EQ(Rules_GetGuardFocus(defender, players, weights, gaps, 6), 1);
  EXPECT_EQ(players[0], Slot(Home(), 3));
  EXPECT_EQ(weights[0], 1.0f);
  for (int32_t i = 1; i < 6; ++i) EXPECT_TRUE(players[i] == nullptr && weights[i] == 0.0f) << i;
  for (float g : gaps) EXPECT_EQ(g, 0.0f);
  GameType_SetRuleWord(2, 0);
  Fill();
  GameMode_SetOverrideEnabled(1);
  CourtEval_SetDrillFlags2(DRILL_FLAG2_BALL_HOLDER_OPPONENT);
  EXPECT_EQ(Rules_GetGuardFocus(defender, players, weights, nullptr, 6), 1);
  EXPECT_EQ(players[0], holder);
  EXPECT_EQ(players[1], nullptr);
  CourtEval_ClearDrillFlags2(DRILL_FLAG2_BALL_HOLDER_OPPONENT);
  GameMode_SetOverrideEnabled(0);
  Fill();
  EXPECT_EQ(Rules_GetGuardFocus(holder, players, weights, gaps, 6), 0) << "not a defender";
  EXPECT_EQ(players[0], defender);
  EXPECT_EQ(weights[0], -1.0f);
}

// Periods 1 to 3 are always close; from period 4 the shooting side's lead
// must not pass the shot's value.
TEST_F(REFEREE_CALLS, ACloseShotByPeriodAndLead) {
  struct CASE {
    int32_t period, home_lead;
    bool three;
    int32_t close;
  };
  const CASE cases[] = {{4, 3, true, 1}, {4, 4, true, 0}, {4, -6, true, 1}, {4, 2, false, 1},
                        {4, 3, false, 0}, {3, 20, true, 1}, {5, 4, true, 0}};
  for (const CASE& c : cases) {
    StartWithShot(0.0f, 1200.0f, c.three);
    Rules_GetState()->period = c.period;
    match_fixture::SetMargin(c.home_lead);
    EXPECT_EQ(Rules_IsCloseShot(), c.close) << c.period << " " << c.home_lead << " " << c.three;
  }
  Ball_GetCurrentBall()->shooter = nullptr;
  EXPECT_EQ(Rules_IsCloseShot(), 0) << "no shooter in period 4 or later";
}

// The count comes from the players' module with the scope clamped to 5.
TEST_F(REFEREE_CALLS, DoubleFiguresCountCategoriesAboveNine) {
  static int32_t count = 2;
  static int32_t asked_scope = -1;
  StartWithShot();
  RULES_SCORING_SERVICES sv = *Rules_GetScoringServices();
  sv.Player_CountDoubleFigureStats = [](GAME_ACTOR*, int32_t scope) {
    asked_scope = scope;
    return count;
  };
  Rules_SetScoringServices(&sv);
  GAME_ACTOR* p = Slot(Home(), 1);
  EXPECT_EQ(Rules_HasDoubleDouble(p, 9), 1);
  EXPECT_EQ(asked_scope, 5);
  EXPECT_EQ(Rules_HasTripleDouble(p, 9), 0);
  count = 1;
  EXPECT_EQ(Rules_HasDoubleDouble(p, 2), 0);
  EXPECT_EQ(asked_scope, 2);
  count = 4;
  EXPECT_EQ(Rules_HasQuadrupleDouble(p, 0), 1);
  EXPECT_EQ(Rules_HasDoubleDouble(nullptr, 0), 0);
}

TEST_F(REFEREE_CALLS, AHelpSequenceStartsOnlyWhenIdle) {
  StartWithShot();
  GAME_ACTOR* holder = Slot(Home(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  GAME_ACTOR* helper = Slot(Away(), 3);
  GAME_ACTOR* other = Slot(Away(), 4);
  EXPECT_EQ(Rules_StartHelpSequenceMode2(other, 0, helper), holder);
  EXPECT_EQ(S().help_mode, 2);
  EXPECT_EQ(Rules_StartHelpSequenceMode1(other, 0, other), other);
  EXPECT_EQ(S().help_mode, 2);
  EXPECT_EQ(S().help_defender, other) << "the defender is set either way";
}

TEST_F(REFEREE_CALLS, FacingAndBasketLineTests) {
  StartWithShot();
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  Place(a, 0.0f, 0.0f);
  a->physics->facing = 0;  // along +z
  const float ahead[4] = {0.0f, 0.0f, 100.0f, 1.0f};
  const float side[4] = {100.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(Rules_IsPointWithinFacing(a, ahead, 100), 1);
  EXPECT_EQ(Rules_IsPointWithinFacing(a, side, 16000), 0) << "a quarter turn off";
  EXPECT_EQ(Rules_IsPointWithinFacing(a, side, 17000), 1);
  EXPECT_EQ(Rules_IsPointWithinFacing(nullptr, ahead, 100), 0);
  // b stands toward the attacked basket from a: a is close behind b on
  // b's line to the basket only within range.
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  Place(b, 0.0f, d * 200.0f);
  Place(a, 0.0f, d * 0.0f);
  EXPECT_EQ(Rules_IsCloseBehindOnBasketLine(a, b), 0) << "a is behind, the line to the basket points away";
  Place(a, 10.0f, d * 400.0f);
  EXPECT_EQ(Rules_IsCloseBehindOnBasketLine(a, b), 1);
  Place(a, 10.0f, d * 500.0f);
  EXPECT_EQ(Rules_IsCloseBehindOnBasketLine(a, b), 0) << "beyond 243.84 cm";
  EXPECT_EQ(Rules_IsCloseBehindOnBasketLine(a, nullptr), 0);
}

}  // namespace referee_calls_test
