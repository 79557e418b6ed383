#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/sideline/sideline_coach.h"
#include "tests/support/match_fixture.h"

namespace sideline_coach_test {

using match_fixture::MATCH_TEST;

int32_t g_cost_asks = 0;

class SidelineCoach : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_ResetSidelineCoaches();
    g_cost_asks = 0;
    TEAMAI_COACH_SERVICES s{};
    s.reaction_row = &Behavior_LooseBallChase;  // any row stands for the reaction behaviour
    s.interaction_cost = [](GAME_ACTOR*, int32_t, TEAMAI_GROUP_CANDIDATE*) {
      ++g_cost_asks;
      return TEAMAI_NO_GROUP_COST;
    };
    TeamAI_SetCoachServices(&s);
    Util_GetGameRandomGenerator().Seed(99);
    coach_ = Actor_GetKindHead(ACTOR_KIND_COACH);
    ASSERT_NE(coach_, nullptr);
    ASSERT_NE(coach_->behavior_stack, nullptr);
  }
  void TearDown() override {
    TeamAI_SetCoachServices(nullptr);
    TeamAI_ResetSidelineCoaches();
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* coach_ = nullptr;
};

TEST_F(SidelineCoach, Excitability10AlwaysReactsAndExcitability0WithChanceOneInTen) {
  constexpr int32_t kTrials = 4000;
  int32_t hot = 0, cold = 0;
  for (int32_t i = 0; i < kTrials; ++i) {
    hot += TeamAI_RollCoachReaction(&TEAMAI_COACH_POSITIVE_CURVE, 10);
    cold += TeamAI_RollCoachReaction(&TEAMAI_COACH_POSITIVE_CURVE, 0);
  }
  EXPECT_EQ(hot, kTrials);
  EXPECT_NEAR(static_cast<double>(cold) / kTrials, 0.1, 0.02);
  const int32_t e = TeamAI_GetCoachExcitability(coach_);
  EXPECT_GE(e, 0);
  EXPECT_LE(e, 10);
}

TEST_F(SidelineCoach, AKind9ReactionTriesNoInteractionInTheFirstTwoPeriods) {
  match_fixture::SetClock(1, 300.0f);
  const float start = TeamAI_CoachReactionTime();
  EXPECT_GE(start, GameTimer_GetRootSeconds() + 0.1f);
  EXPECT_LT(start, GameTimer_GetRootSeconds() + 0.25f);
  TeamAI_CoachStartReaction(coach_, 9, start);
  EXPECT_EQ(g_cost_asks, 0);
  BEHAVIOR_ENTRY* top = Behavior_GetTop(coach_);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->row, &Behavior_LooseBallChase);
  EXPECT_EQ(Behavior_GetWord(top->params, 1), 9);
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(top->params, 0), start);
  const int32_t count = coach_->behavior_stack->count;
  match_fixture::SetClock(3, 300.0f);
  TeamAI_CoachStartReaction(coach_, 9, start);
  EXPECT_EQ(g_cost_asks, 1) << "from period 3 the interaction is tried first";
  // The court-side start gives the coach his idle row beneath.
  EXPECT_EQ(coach_->behavior_stack->count, count) << "the earlier reaction on top is replaced";
}

TEST_F(SidelineCoach, With80SecondsLeftInPeriod4TheCoachStands) {
  TeamAI_CoachBackToStand(coach_, 1);
  BEHAVIOR_ENTRY* e = Behavior_GetTop(coach_);
  ASSERT_EQ(e->row, &BEHAVIOR_COACH_STAND);
  match_fixture::SetClock(3, 80.0f);
  TeamAI_UpdateCoachStand(coach_, e->params);
  EXPECT_EQ(Behavior_GetWord(e->params, 2), 1) << "an odd period keeps him seated";
  match_fixture::SetClock(4, 80.0f);
  TeamAI_UpdateCoachStand(coach_, e->params);
  EXPECT_EQ(Behavior_GetWord(e->params, 2), 0);
}

TEST_F(SidelineCoach, ACoachOnTheCourtWalksBackBeforeAnyIdleAction) {
  GameType_SetState(10);
  TeamAI_CoachBackToStand(coach_, 0);
  BEHAVIOR_ENTRY* e = Behavior_GetTop(coach_);
  const float idle_at = GameTimer_GetRootSeconds() - 1.0f;
  Behavior_SetWordFloat(e->params, 0, idle_at);  // an idle action is due
  const float z = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * 400.0f;
  Place(coach_, 200.0f, z);  // on the offence's half, inside the court
  coach_->controller->stick_magnitude = 0.0f;
  EXPECT_EQ(TeamAI_UpdateCoachStand(coach_, e->params), 0);
  EXPECT_GT(coach_->controller->stick_magnitude, 0.0f) << "steered back to his spot";
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, 0), idle_at) << "no idle action was taken";
  EXPECT_EQ(Behavior_GetTop(coach_), e) << "nothing pushed on top";
}

TEST_F(SidelineCoach, TheTouchlineCostIsRefusedFromTenFeetAndATouchlineRequestFindsNoGroupAsShipped) {
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  Place(p, 0.0f, 0.0f);
  const float far[4] = {304.8f, 0.0f, 0.0f, 1.0f};
  TEAMAI_GROUP_CANDIDATE c{};
  EXPECT_EQ(TeamAI_GetTouchlineInteractionCost(p, far, 0, &c), TEAMAI_NO_GROUP_COST);
  int32_t count = 0;
  EXPECT_NE(TeamAI_GetInteractionCandidates(1, &count), nullptr);
  EXPECT_EQ(count, 20);
  GameType_SetState(18);
  TeamAI_GetInteractionCandidates(0, &count);
  EXPECT_EQ(count, 58);
  GameType_SetState(10);
  EXPECT_EQ(TeamAI_GetInteractionCandidates(0, &count), nullptr);
  EXPECT_EQ(TeamAI_RequestTouchlineInteraction(p, -1.0f, -1.0f, 0, 1), 0);
  for (const TEAMAI_TOUCHLINE_REQUEST& r : TEAMAI_TOUCHLINE_REQUESTS) EXPECT_EQ(r.in_use, 0);
}

}  // namespace sideline_coach_test
