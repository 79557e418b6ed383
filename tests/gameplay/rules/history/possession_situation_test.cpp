#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/history/team_history.h"
#include "tests/support/court_turn.h"
#include "tests/support/match_fixture.h"
#include "tests/support/game_type_fixture.h"

namespace possession_situation_test {

using match_fixture::MATCH_TEST;

using match_fixture::SetTimeLeft;

class POSSESSION_SITUATION_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    StageHomePass();
    Rules_ResetTeamHistories();
    tendencies = Rules_GetTeamTendencies(Home());
    SetTimeLeft(20.0f);
  }
  void TearDown() override {
    Rules_ResetTeamHistories();
    MATCH_TEST::TearDown();
  }
  // The free moves a plan gets with the per-bucket counts, no pass.
  int32_t FreeMoves(PossessionSituation& r) {
    int32_t n = 0;
    for (int32_t k = 0; k <= r.last_step; ++k) n += r.steps[k].kind == SITUATION_FREE_MOVE ? 1 : 0;
    return n;
  }
  RULES_TEAM_TENDENCIES* tendencies = nullptr;
};

// The clock bucket of every per-bucket table: at most 8 s bucket 0, at
// most 16 s bucket 1.
TEST_F(POSSESSION_SITUATION_TEST, ThePlanUsesTheFreeMoveCountOfTheClockBucket) {
  tendencies->free_moves[0] = 1.0f;
  tendencies->free_moves[1] = 2.0f;
  tendencies->free_moves[2] = 3.0f;
  struct {
    float left;
    int32_t moves;
  } cases[] = {{5.0f, 1}, {8.0f, 1}, {8.01f, 2}, {16.0f, 2}, {16.01f, 3}};
  for (const auto& c : cases) {
    SetTimeLeft(c.left);
    PossessionSituation r;
    ASSERT_EQ(Rules_FillPossessionSituation(&r, Home(), 0), 1);
    EXPECT_EQ(FreeMoves(r), c.moves) << c.left << " s left";
  }
}

TEST_F(POSSESSION_SITUATION_TEST, AHolderNearHalfCourtTargetsTheTeamsDefaultSpot) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  PossessionSituation r;
  // Depth 300: the default spot, (0, 8) while it is unset.
  ASSERT_EQ(Rules_FillPossessionSituation(&r, Home(), 0), 1);
  EXPECT_EQ(r.steps[0].actor, holder);
  EXPECT_EQ(r.steps[0].kind, SITUATION_START);
  EXPECT_EQ(r.steps[0].target[0], 0);
  EXPECT_EQ(r.steps[0].target[1], 8);
  tendencies->default_spot[0] = -5;
  tendencies->default_spot[1] = 20;
  Place(holder, 0.0f, 304.8f);
  Rules_FillPossessionSituation(&r, Home(), 0);
  EXPECT_EQ(r.steps[0].target[0], -5);
  EXPECT_EQ(r.steps[0].target[1], 20);
  // Deeper than 304.8 he keeps his own spot: (304.8, 609.6) is (10, 20) feet.
  Place(holder, 304.8f, 609.6f);
  Rules_FillPossessionSituation(&r, Home(), 0);
  EXPECT_EQ(r.steps[0].target[0], 10);
  EXPECT_EQ(r.steps[0].target[1], 20);
  // No moves: the plan ends with the holder's shot.
  EXPECT_EQ(r.steps[r.last_step].kind, SITUATION_SHOOT);
  EXPECT_EQ(r.steps[r.last_step].actor, holder);
}

TEST_F(POSSESSION_SITUATION_TEST, TheFlagTurnsNoMovesIntoOneAndNeverLowersALargerCount) {
  struct {
    float count;
    int32_t flag;
    int32_t moves;
    int32_t shot;
  } cases[] = {{0.0f, 0, 0, 1}, {0.0f, 1, 1, 0}, {0.4f, 1, 1, 0}, {3.0f, 1, 3, 0}, {2.5f, 0, 3, 0}};
  for (const auto& c : cases) {
    tendencies->free_moves[2] = c.count;
    PossessionSituation r;
    ASSERT_EQ(Rules_FillPossessionSituation(&r, Home(), c.flag), 1);
    EXPECT_EQ(FreeMoves(r), c.moves) << c.count << " flag " << c.flag;
    EXPECT_EQ(r.steps[r.last_step].kind == SITUATION_SHOOT ? 1 : 0, c.shot);
    EXPECT_EQ(r.final_step, c.moves);  // the last move, or step 0 before the shot
  }
}

TEST_F(POSSESSION_SITUATION_TEST, APassCapsThePlanAtFiveSteps) {
  tendencies->pass_table[2][0] = {1.0f, 7};
  tendencies->free_moves[2] = 4.0f;
  PossessionSituation r;
  ASSERT_EQ(Rules_FillPossessionSituation(&r, Home(), 0), 1);
  EXPECT_EQ(r.steps[1].kind, SITUATION_PASS);
  EXPECT_EQ(r.steps[1].pass_kind, 7);
  EXPECT_EQ(r.steps[1].handler_flag, 1);
  EXPECT_EQ(FreeMoves(r), 3);
  EXPECT_EQ(r.last_step, SITUATION_STEPS - 1);
  EXPECT_FLOAT_EQ(r.steps[4].fraction, 1.0f);
  EXPECT_FLOAT_EQ(r.steps[2].fraction, 1.0f / 3.0f);
  // Without the pass the four moves fit.
  tendencies->pass_table[2][0] = {0.0f, 7};
  Rules_FillPossessionSituation(&r, Home(), 0);
  EXPECT_EQ(FreeMoves(r), 4);
  EXPECT_EQ(r.last_step, SITUATION_STEPS - 1);
}

TEST_F(POSSESSION_SITUATION_TEST, HandlerProbabilityOneHandsSlotOnesBallToSlotTwo) {
  tendencies->handler_probability = 1.0f;
  PossessionSituation r{};
  ASSERT_EQ(Rules_AppendSituationHandler(&r, Home()), 1);
  EXPECT_EQ(r.steps[0].actor, Slot(Home(), 2));
  EXPECT_EQ(r.steps[0].kind, SITUATION_START);
  EXPECT_EQ(r.steps[0].handler_flag, 0);
  EXPECT_EQ(r.last_step, 1);
  // Probability 0: the holder keeps it.
  tendencies->handler_probability = 0.0f;
  ASSERT_EQ(Rules_AppendSituationHandler(&r, Home()), 1);
  EXPECT_EQ(r.steps[1].actor, Slot(Home(), 1));
  EXPECT_EQ(r.steps[1].kind, SITUATION_KEEP);
  EXPECT_EQ(r.steps[1].handler_flag, 1);
  // Not for the other team.
  EXPECT_EQ(Rules_AppendSituationHandler(&r, Away()), 0);
}

TEST_F(POSSESSION_SITUATION_TEST, EveryBuilderNeedsALiveHeldBall) {
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  PossessionSituation r{};
  const int8_t spot[2] = {3, 4};
  EXPECT_EQ(Rules_FillPossessionSituation(&r, Home(), 1), 0);
  EXPECT_EQ(Rules_FillSituationMoveTo(&r, Slot(Home(), 2)), 0);
  EXPECT_EQ(Rules_AppendSituationHolder(&r, Home(), spot), 0);
  EXPECT_EQ(Rules_AppendSituationSlotPlayer(&r, Home(), 2), 0);
  EXPECT_EQ(r.kind, 0);
}

TEST_F(POSSESSION_SITUATION_TEST, AppendedStepsFallBackWhenTheSpotHasNoDepth) {
  PossessionSituation r{};
  const int8_t shallow[2] = {9, 0};
  ASSERT_EQ(Rules_AppendSituationHolder(&r, Home(), shallow), 1);
  EXPECT_EQ(r.steps[0].target[0], 0);
  EXPECT_EQ(r.steps[0].target[1], 0);
  // An empty spot list: the slot player goes to (0, 12); bit 3 is the option.
  ASSERT_EQ(Rules_AppendSituationSlotPlayer(&r, Home(), 0x8u | 3u), 1);
  EXPECT_EQ(r.steps[1].actor, Slot(Home(), 3));
  EXPECT_EQ(r.steps[1].option_bit, 1);
  EXPECT_EQ(r.steps[1].target[1], 12);
  EXPECT_EQ(r.last_step, 2);
}

TEST_F(POSSESSION_SITUATION_TEST, TheTeamSpotDrawWalksTheListAndTheMoveToPlansTargetTheActor) {
  tendencies->spot_count = 2;
  tendencies->spots[0] = RULES_TEAM_SPOT{{4, 20}, 0, 0, {}, 0.0f};
  tendencies->spots[1] = RULES_TEAM_SPOT{{-6, 18}, 0, 1, {}, 1.0f};
  // A draw above 0 passes the first entry (less 0.01) and lands in the second.
  Util_GetGameRandomGenerator().Seed(11);
  int8_t out[2] = {1, 1};
  Rules_PickTeamSpot(Home(), out);
  EXPECT_EQ(out[0], -6);
  EXPECT_EQ(out[1], 18);
  PossessionSituation r;
  ASSERT_EQ(Rules_FillSituationMoveToAlt(&r, Slot(Home(), 2)), 1);
  EXPECT_EQ(r.steps[1].kind, SITUATION_TARGET_ALT);
  EXPECT_EQ(r.steps[1].actor, Slot(Home(), 2));
  EXPECT_FLOAT_EQ(r.steps[1].weight, 10.0f);
  EXPECT_EQ(r.final_step, 1);
}

TEST_F(POSSESSION_SITUATION_TEST, AStepIsReachedWithin121CentimetresInLivePlay) {
  PossessionSituation r{};
  const int8_t spot[2] = {0, 10};
  ASSERT_EQ(Rules_AppendSituationHolder(&r, Home(), spot), 1);
  // The holder stands at depth 300, 4.8 cm from the spot (0, 304.8).
  EXPECT_EQ(Rules_IsSituationStepReached(&r, 0), 1);
  r.steps[0].ready_mark = 99;
  EXPECT_EQ(Rules_IsSituationStepReached(&r, 1), 0);
  EXPECT_EQ(Rules_IsSituationStepReached(&r, 0), 1);
  Place(Slot(Home(), 1), 0.0f, 304.8f + 121.93f);
  EXPECT_EQ(Rules_IsSituationStepReached(&r, 0), 0);
  Place(Slot(Home(), 1), 0.0f, 304.8f);
  GameType_SetState(8);
  EXPECT_EQ(Rules_IsSituationStepReached(&r, 0), 0);
}

TEST(POSSESSION_SITUATION_CLOCK, WholeSecondsRoundHalvesAwayAndNeverFallBelowOne) {
  game_type_fixture::NORMAL_GAME game_type;
  struct {
    float left;
    int32_t whole;
  } cases[] = {{0.2f, 1}, {0.0f, 1}, {2.5f, 3}, {2.49f, 2}, {16.0f, 16}};
  for (const auto& c : cases) {
    SetTimeLeft(c.left);
    EXPECT_EQ(Rules_GetClockLeftWholeSeconds(), c.whole) << c.left;
  }
  GameType_SetRuleWord(0, 0);
  Rules_ResetState();
}

}  // namespace possession_situation_test
