#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/group_rows.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/restarts/spot_rows.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/courteval/possession/possession_record.h"
#include "gameplay/courteval/possession/possession_start.h"
#include "gameplay/courteval/possession/restart_seams.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/restart_seams.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace restart_steps_test {

using match_fixture::MATCH_COUNTS;
using match_fixture::MATCH_TEST;

std::vector<std::string> g_trace;
int32_t g_possessions = 0;

class RESTART_STEPS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Util_GetGameRandomGenerator().Seed(5);
    GameTimer_SetRootSeconds(20.0f);
    g_trace.clear();
    g_possessions = 0;
    CourtEval_SetPossessionTrace([](const char* step) { g_possessions += std::string(step) == "focus"; });
  }
  void TearDown() override {
    CourtEval_SetPossessionTrace(nullptr);
    CourtEval_ResetPossessionRecord();
    MultiAnim_SetRestartSeams(nullptr);
    Behavior_SetTipOffTrace(nullptr);
    Behavior_ResetRestartModules();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
};

TEST_F(RESTART_STEPS_TEST, WithoutTheTossingRefereeThePeriodStartsWithAThrowInFromBehindTheBaseline) {
  MATCH_COUNTS counts;
  counts.referees = 0;
  Start(counts);
  struct CASE {
    float ball_x, spot_x;
  };
  for (const CASE c : {CASE{100.0f, 335.28f}, CASE{-20.0f, -335.28f}, CASE{500.0f, 500.0f}, CASE{-900.0f, -670.56f}}) {
    GameType_SetState(7);
    Ball_GetCurrentBall()->position[0] = c.ball_x;
    GameState_UpdateTipOff();
    const RULES_STATE* r = Rules_GetState();
    EXPECT_FLOAT_EQ(r->inbound_spot[0], c.spot_x) << c.ball_x;
    const float d = static_cast<float>(r->offence->court_side->attack_direction);
    EXPECT_FLOAT_EQ(r->inbound_spot[2], -1537.56f * d);
    EXPECT_EQ(r->inbound_team, r->offence);
    EXPECT_EQ(GameType_GetCurrentStateId(), 8);
  }
  EXPECT_EQ(g_possessions, 4);
}

TEST_F(RESTART_STEPS_TEST, FiveASideTheJumpersAreTheCourtPositionFivePlayersAndASideWithoutOneHasNone) {
  Start();
  GameType_SetRuleWord(4, 5);
  Actor_AsPlayer(Slot(Away(), 5))->court_slot = 4;  // nobody plays position 5 for the away side
  GameType_SetState(7);
  GameState_UpdateTipOff();
  EXPECT_EQ(Behavior_GetJumper(0), Slot(Home(), 5));
  EXPECT_EQ(Behavior_GetJumper(1), nullptr);
}

TEST_F(RESTART_STEPS_TEST, TheTipOffSetUpFrameRunsItsStepsInOrderAndHandsTheBallToTheTossingReferee) {
  Start();
  GameType_SetRuleWord(4, 5);
  Behavior_SetTipOffTrace([](const char* step) { g_trace.emplace_back(step); });
  MULTIANIM_RESTART_SEAMS seams{};
  static int32_t placed[2] = {};
  placed[0] = placed[1] = 0;
  seams.place_for_tip_off = [](GAME_ACTOR*, int32_t pass) { ++placed[pass]; };
  MultiAnim_SetRestartSeams(&seams);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, Slot(Home(), 2));
  GameType_SetState(7);
  GameState_UpdateTipOff();
  const std::vector<std::string> expected = {"tip-off counter", "stacks cleared",        "tip-off behaviours",
                                             "tip-off placement", "controls cleared", "ball to the referee",
                                             "referee reactions"};
  EXPECT_EQ(g_trace, expected);
  EXPECT_EQ(placed[0], 10);
  EXPECT_EQ(placed[1], 10);
  GAME_ACTOR* referee = nullptr;
  for (GAME_ACTOR* f = Actor_GetKindHead(ACTOR_KIND_REFEREE); f; f = Actor_GetNextOfKind(f))
    if (Actor_AsStaff(f)->kind_index == 1) referee = f;
  ASSERT_NE(referee, nullptr);
  EXPECT_EQ(ball->holder, referee);
  EXPECT_EQ(ball->state, 1);
  EXPECT_EQ(Behavior_GetRestartRecord()->restart_word, 3);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const bool jumper = p == Slot(Home(), 5) || p == Slot(Away(), 5);
    EXPECT_EQ(Behavior_GetTop(p)->row, jumper ? &Behavior_HoldWithStateFlag : &BEHAVIOR_TIP_OFF_STAND);
    EXPECT_NE(p->controller->assist_flags & 1u, 0u);
  }
  // The set-up runs once: the next frame finds the ball held.
  g_trace.clear();
  GameState_UpdateTipOff();
  EXPECT_TRUE(g_trace.empty());
}

TEST_F(RESTART_STEPS_TEST, AJumperWhoseStackEmptiedGetsTheJumpBehaviourAgainAfterFourSeconds) {
  Start();
  GameType_SetRuleWord(4, 5);
  GameType_SetState(7);
  GameState_UpdateTipOff();
  GAME_ACTOR* j = Slot(Home(), 5);
  Behavior_ClearStack(j);
  GameTimer_SetRootSeconds(23.9f);
  GameState_UpdateTipOff();
  EXPECT_EQ(j->behavior_stack->count, 0);
  GameTimer_SetRootSeconds(24.1f);
  GameState_UpdateTipOff();
  ASSERT_EQ(j->behavior_stack->count, 1);
  EXPECT_EQ(Behavior_GetTop(j)->row, &Behavior_HoldWithStateFlag);
}

TEST_F(RESTART_STEPS_TEST, AGroupBehaviourWithANegativeDurationLastsTwoSeconds) {
  Start();
  BEHAVIOR_GROUP group{};
  group.members[0] = Slot(Home(), 1);
  group.members[1] = Slot(Away(), 1);
  group.member_count = 2;
  for (const float duration : {-1.0f, 5.0f}) {
    TeamAI_StartGroupBehaviour(&group, duration);
    for (int32_t i = 0; i < 2; ++i) {
      const BEHAVIOR_ENTRY* e = Behavior_GetTop(group.members[i]);
      ASSERT_EQ(e->row, &Behavior_Group);
      const BEHAVIOR_GROUP_PARAMS* w = Behavior_GetParams<BEHAVIOR_GROUP_PARAMS>(const_cast<BEHAVIOR_ENTRY*>(e));
      EXPECT_FLOAT_EQ(w->end_time, 20.0f + (duration < 0.0f ? 2.0f : duration));
      EXPECT_EQ(w->member, i);
      EXPECT_EQ(w->group, &group);
    }
    EXPECT_EQ(group.active, 1);
  }
}

TEST_F(RESTART_STEPS_TEST, AnImmediateThrowInPutsTheThrowerInOnHisSpotWithTheBallAndTheOthersOnTheirPlaces) {
  Start();
  GAME_ACTOR* t = Slot(Away(), 1);
  GAME_ACTOR* r = Slot(Away(), 2);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 3));
  Rules_SetUpQuickThrowIn(t, r);
  const RULES_STATE* rules = Rules_GetState();
  EXPECT_EQ(rules->offence, Away());
  EXPECT_EQ(rules->inbounder, t);
  EXPECT_EQ(Behavior_GetRestartRecord()->throw_in_mode, 2);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, t);
  EXPECT_EQ(Behavior_GetTop(t)->row, &BEHAVIOR_THROW_IN_HOLD);
  // No thrower-in was named before him: the spot is on the +z side.
  EXPECT_NEAR(t->physics->position[2], 853.44f, 0.01f);
  EXPECT_EQ(Behavior_GetTop(r)->row, &Behavior_InboundReceiver);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p != t && p != r) EXPECT_EQ(Behavior_GetTop(p)->row, &BEHAVIOR_THROW_IN_PLACE);
}

TEST_F(RESTART_STEPS_TEST, TheRefereeOnTheBaselineTakesTheLooseBall) {
  Start();
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, Slot(Home(), 4));
  Behavior_PushRefereeToBaseline(referee, 0);
  const float d = static_cast<float>(Rules_GetState()->offence->court_side->attack_direction);
  EXPECT_FLOAT_EQ(referee->physics->position[0], 60.96f);
  EXPECT_FLOAT_EQ(referee->physics->position[2], d * 1432.56f);
  EXPECT_EQ(Behavior_GetTop(referee)->row, &BEHAVIOR_REFEREE_BASELINE);
  EXPECT_EQ(ball->holder, referee) << "the player's ball went to the referee";
  // Pushed again it stays one entry.
  const int32_t count = referee->behavior_stack->count;
  Behavior_PushRefereeToBaseline(referee, 0);
  EXPECT_EQ(referee->behavior_stack->count, count);
}

}  // namespace restart_steps_test
