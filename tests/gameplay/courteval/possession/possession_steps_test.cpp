#include "gameplay/courteval/possession/possession_steps.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/courteval/possession/possession_record.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/inbound_passer.h"
#include "tests/support/match_fixture.h"

namespace possession_steps_test {

using match_fixture::MATCH_TEST;

class POSSESSION_STEPS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  }
  void TearDown() override {
    Rules_GetState()->inbounder = nullptr;
    Rules_ResetState();  // the offence, defence and spots this test set
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    MATCH_TEST::TearDown();
  }
};

TEST_F(POSSESSION_STEPS_TEST, EachCrossingIntoTheFrontCourtCountsOnce) {
  // Away holds the ball and attacks -z: z below 0 is its front court.
  GAME_ACTOR* h = Slot(Away(), 1);
  Ball_AttachToActor(Ball_GetCurrentBall(), h);
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Home());
  struct Case {
    float z;
    uint32_t buttons;
    int32_t plain, pressed;
  };
  const Case cases[] = {
      {300.0f, 0u, 0, 0}, {-10.0f, 0u, 1, 0}, {-200.0f, 0u, 1, 0},
      {100.0f, 0x4u, 1, 0}, {-1.0f, 0u, 2, 1}, {0.0f, 0u, 2, 1},
  };
  for (const Case& k : cases) {
    Place(h, 0.0f, k.z);
    h->controller->buttons = k.buttons;
    CourtEval_CountBackcourtCrossings(Home());
    EXPECT_EQ(c->crossing_counts[0], k.plain) << k.z;
    EXPECT_EQ(c->crossing_counts[1], k.pressed) << k.z;
  }
  // The offence's own holder is not counted for it.
  CourtEval_CountBackcourtCrossings(Away());
  EXPECT_EQ(CourtEval_GetTeamControl(Away())->crossing_counts[0], 0);
}

TEST_F(POSSESSION_STEPS_TEST, AHolderWhoIsNotTheThrowerInHandsTheBallOver) {
  GAME_ACTOR* thrower = Slot(Home(), 1);
  GAME_ACTOR* holder = Slot(Away(), 2);
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  holder->controller->mode = 1;
  CourtEval_SetUpThrowerIn(thrower);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &BEHAVIOR_HAND_BALL_OVER));
  EXPECT_NE(holder->controller->assist_flags & 0x2000u, 0u);
  EXPECT_EQ(holder->controller->assist_flags & 0x1000u, 0u) << "no loose-ball chase started";
  Behavior_ClearStack(thrower);
  Ball_AttachToActor(Ball_GetCurrentBall(), thrower);
  CourtEval_SetUpThrowerIn(thrower);
  EXPECT_FALSE(Behavior_IsTopRow(thrower, &BEHAVIOR_HAND_BALL_OVER));
  CourtEval_StartInboundPasser(thrower);
  CourtEval_StartInboundPasser(thrower);
  EXPECT_EQ(thrower->behavior_stack->count, 1) << "pushed once";
  EXPECT_TRUE(Behavior_IsTopRow(thrower, &BEHAVIOR_INBOUND_PASSER));
}

TEST_F(POSSESSION_STEPS_TEST, TheSideWordsAreClearedOnBothTeams) {
  for (TEAM_GAME_RECORD* t : {Home(), Away()})
    for (GAME_ACTOR* p = t->first_player; p; p = Actor_GetNextTeammate(p)) p->anim_state->flag_word1 |= 0x08000001u;
  Home()->control->timeout_counters[1] = 4;
  Rules_GetState()->offence = Away();
  Rules_GetState()->defence = Home();
  CourtEval_ClearDefenceSideWords();
  for (TEAM_GAME_RECORD* t : {Home(), Away()})
    for (GAME_ACTOR* p = t->first_player; p; p = Actor_GetNextTeammate(p))
      EXPECT_EQ(p->anim_state->flag_word1 & 0x08000001u, 0x1u);
  EXPECT_EQ(Home()->control->timeout_counters[1], 0);
}

TEST_F(POSSESSION_STEPS_TEST, TheUsersPlayerHandsTheUserToHisComputerPartnerOnly) {
  COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
  GAME_ACTOR* p1 = Slot(Home(), 1);
  GAME_ACTOR* p2 = Slot(Home(), 4);
  struct CASE {
    int32_t user1, user2;
    bool handed;
  };
  for (const CASE& c : {CASE{0, -1, true}, CASE{-1, -1, false}, CASE{0, 1, false}}) {
    rec->partners[0][0] = p1;
    rec->partners[0][1] = p2;
    p1->controller->user_slot = c.user1;
    p2->controller->user_slot = c.user2;
    p2->controller->buttons = 0;
    CourtEval_HandOverToPartner(Home());
    EXPECT_EQ(p2->controller->user_slot, c.handed ? c.user1 : c.user2) << c.user1 << " " << c.user2;
    EXPECT_EQ((p2->controller->buttons & 0x1000u) != 0, c.handed);
  }
  CourtEval_HandOverToPartner(Away());  // no pair: nothing
  p1->controller->user_slot = p2->controller->user_slot = -1;
  CourtEval_ResetPossessionRecord();
}

}  // namespace possession_steps_test
