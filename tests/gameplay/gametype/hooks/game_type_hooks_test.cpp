#include "gameplay/gametype/hooks/game_type_hooks.h"

#include <gtest/gtest.h>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/tutorial_manager.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/steal_posts.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace game_type_hooks_test {

using match_fixture::MATCH_TEST;

GAME_ACTOR* g_rebounder = nullptr;
int32_t g_rebounds = 0;
GAME_ACTOR* g_steal[2] = {};

// A match with the home slot-1 player as the user's trainee of the
// shooting-move lesson, its attempt running in a phase.
class GAME_TYPE_HOOKS_MATCH : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    trainee_ = Slot(Home(), 1);
    trainee_->controller->user_slot = 0;
    GameTimer_SetRootSeconds(100.0f);
    Rules_SetTutorialPhase(1);
    Rules_StartLessonDrill(0);
    drill_ = Rules_GetActiveDrill();
    g_rebounder = nullptr;
    g_rebounds = 0;
  }
  void TearDown() override {
    Rules_ClearLessonDrill();
    Rules_SetTutorialPhase(0);
    CourtEval_SetDrillReboundHook(nullptr);
    CourtEval_SetDrillStealHook(nullptr);
    GameMode_SetOverrideEnabled(0);
    trainee_->controller->user_slot = -1;
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* trainee_ = nullptr;
  TUTORIAL_MODE_BASE_DRILL_MANAGER* drill_ = nullptr;
};

// The steal credit reaches the running lesson: the trainee's steal is held
// as a modifier, another player's is not, and without a phase nothing is
// heard.
TEST_F(GAME_TYPE_HOOKS_MATCH, AStealByTheTraineeReachesTheRunningLesson) {
  ASSERT_NE(drill_, nullptr);
  ASSERT_EQ(drill_->trainee, trainee_);
  const int32_t held = drill_->objectives.modifier_count;
  Ball_OnSteal(Slot(Home(), 2));
  EXPECT_EQ(drill_->objectives.modifier_count, held);
  Ball_OnSteal(trainee_);
  EXPECT_EQ(drill_->objectives.modifier_count, held + 1);
  Rules_SetTutorialPhase(0);
  Ball_OnSteal(trainee_);
  EXPECT_EQ(drill_->objectives.modifier_count, held + 1);
}

// A turnover or a defensive violation by the trainee fails the attempt;
// one by anybody else leaves it running.
TEST_F(GAME_TYPE_HOOKS_MATCH, TheTraineesTurnoverOrViolationFailsTheAttempt) {
  struct CASE {
    const char* what;
    void (*run)(GAME_ACTOR* player);
  };
  const CASE cases[] = {
      {"turnover", [](GAME_ACTOR* p) { Ball_OnTurnover(p, 1); }},
      {"lane violation", [](GAME_ACTOR* p) { Rules_CallDefensiveLaneViolation(nullptr, nullptr, p); }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    Rules_StartLessonDrill(0);
    drill_ = Rules_GetActiveDrill();
    ASSERT_EQ(drill_->attempt_state, TUTORIAL_ATTEMPT_RUNNING);
    c.run(Slot(Home(), 3));
    EXPECT_EQ(drill_->attempt_state, TUTORIAL_ATTEMPT_RUNNING);
    c.run(trainee_);
    EXPECT_EQ(drill_->attempt_state, TUTORIAL_ATTEMPT_FAILED);
  }
}

// A secured rebound calls the drill's rebound hook in drill mode only.
TEST_F(GAME_TYPE_HOOKS_MATCH, ASecuredReboundCallsTheDrillsReboundHookInDrillMode) {
  CourtEval_SetDrillReboundHook([](GAME_ACTOR* a) {
    g_rebounder = a;
    ++g_rebounds;
  });
  GAME_ACTOR* rebounder = Slot(Away(), 4);
  Rules_OnReboundSecured(rebounder, Ball_GetCurrentBall());
  EXPECT_EQ(g_rebounds, 0) << "drill mode is off";
  GameMode_SetOverrideEnabled(1);
  Rules_OnReboundSecured(rebounder, Ball_GetCurrentBall());
  EXPECT_EQ(g_rebounds, 1);
  EXPECT_EQ(g_rebounder, rebounder);
}

// A posted steal tells the drill's steal hook who took the ball from whom
// (the challenges score it), in drill mode only.
TEST_F(GAME_TYPE_HOOKS_MATCH, APostedStealTellsTheDrillsStealHookTheThiefAndTheLoser) {
  CourtEval_SetDrillStealHook([](GAME_ACTOR* stealer, GAME_ACTOR* victim) {
    g_steal[0] = stealer;
    g_steal[1] = victim;
  });
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* thief = Slot(Away(), 2);
  GAME_ACTOR* loser = Slot(Home(), 3);
  for (const int32_t drill_mode : {0, 1}) {
    SCOPED_TRACE(drill_mode);
    GameMode_SetOverrideEnabled(drill_mode);
    g_steal[0] = g_steal[1] = nullptr;
    TeamAI_ResetSteals();
    ball->last_holder = loser;
    ASSERT_EQ(TeamAI_PostSteal(thief, ball), 1);
    EXPECT_EQ(g_steal[0], drill_mode ? thief : nullptr);
    EXPECT_EQ(g_steal[1], drill_mode ? loser : nullptr);
  }
}

}  // namespace game_type_hooks_test
