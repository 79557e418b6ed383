#include "gameplay/teamai/core/control_handover.h"

#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/order/control_focus.h"
#include "league/game_mode/settings/user_setup.h"
#include "tests/support/match_fixture.h"

namespace control_handover_test {

using match_fixture::MATCH_TEST;

int32_t g_events = 0;

class CONTROL_HANDOVER_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_ResetControlHandOver();
    g_events = 0;
    static TEAMAI_CONTROL_SERVICES services{};
    services.record_game_event = [](int32_t kind, GAME_ACTOR*, GAME_ACTOR*) { g_events += kind == 20; };
    TeamAI_SetControlServices(&services);
    GameTimer_SetRootSeconds(12.5f);
  }
  void TearDown() override {
    TeamAI_SetControlServices(nullptr);
    TeamAI_ResetControlHandOver();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  static void Give(GAME_ACTOR* a, int32_t user) { a->controller->user_slot = user; }
  static void Steer(GAME_ACTOR* a, float magnitude, int32_t angle, uint32_t buttons, int32_t move) {
    a->controller->stick_magnitude = magnitude;
    a->controller->stick_angle = angle;
    a->controller->buttons = buttons;
    a->controller->requested_move = move;
  }
};

TEST_F(CONTROL_HANDOVER_TEST, TwoComputerPlayersEndZeroedAndKeepTheirMoves) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  Steer(a, 0.7f, 0x1234, 0x41u, 12);
  Steer(b, 0.3f, 0x2222, 0x8u, 0);
  TeamAI_HandOverControl(a, b);
  for (GAME_ACTOR* p : {a, b}) {
    EXPECT_EQ(p->controller->user_slot, -1);
    EXPECT_EQ(p->controller->stick_magnitude, 0.0f);
    EXPECT_EQ(p->controller->stick_angle, 0);
    EXPECT_EQ(p->controller->buttons, 0u);
  }
  EXPECT_EQ(a->controller->requested_move, 12);
  EXPECT_EQ(b->controller->requested_move, 0);
  EXPECT_EQ(g_events, 1) << "the online record hears every hand-over";
}

TEST_F(CONTROL_HANDOVER_TEST, TheUserFollowsWithHisControlStateAndTheMoveStaysWithItsPlayer) {
  GAME_ACTOR* human = Slot(Home(), 1);
  GAME_ACTOR* mate = Slot(Home(), 3);
  Give(human, 0);
  Steer(human, 1.0f, 0x4000, 0x1001u | 0x4u, 107);
  human->controller->assist_flags = 0x100000u | 0x8000u | 0x2u;
  TeamAI_HandOverControl(mate, human);
  EXPECT_EQ(mate->controller->user_slot, 0);
  EXPECT_EQ(human->controller->user_slot, -1);
  EXPECT_EQ(mate->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(mate->controller->stick_angle, 0x4000);
  EXPECT_EQ(mate->controller->buttons, 0x5u) << "bit 0x1000 cleared";
  EXPECT_EQ(human->controller->requested_move, 107) << "the move stays on the player who asked";
  EXPECT_EQ(mate->controller->requested_move, 0);
  EXPECT_EQ(human->controller->buttons, 0u);
  EXPECT_EQ(mate->anim_state->taken_over_time, 12.5f);
}

TEST_F(CONTROL_HANDOVER_TEST, ALockedUserLocksToHisNewSlotAndKeepsHisFirstLockedPlayer) {
  GAME_ACTOR* first = Slot(Home(), 1);
  GAME_ACTOR* third = Slot(Home(), 3);
  GAME_ACTOR* second = Slot(Home(), 2);
  Give(first, 0);
  GameMode_SetUserRole(0, 1);
  TeamAI_HandOverControl(third, first);
  EXPECT_EQ(GameMode_GetUserRole(0), 3);
  EXPECT_EQ(TeamAI_FirstLockedPlayer[0], Actor_GetPlayerRow(third));
  TeamAI_HandOverControl(second, third);
  EXPECT_EQ(GameMode_GetUserRole(0), 2);
  EXPECT_EQ(TeamAI_FirstLockedPlayer[0], Actor_GetPlayerRow(third)) << "the first one he received";
  // A roaming user keeps roaming.
  GameMode_SetUserRole(0, 0);
  TeamAI_HandOverControl(first, second);
  EXPECT_EQ(GameMode_GetUserRole(0), 0);
}

TEST_F(CONTROL_HANDOVER_TEST, RuleBitTenBlocksTheHandOverButNotTheWrappersOwnSteps) {
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* b = Slot(Home(), 1);
  Give(b, 0);
  Steer(b, 1.0f, 0x100, 0x4u, 0);
  GameType_SetRuleWord(2, 1 << 10);
  TeamAI_HandOverAndReset(a, b);
  EXPECT_EQ(b->controller->user_slot, 0);
  EXPECT_EQ(a->controller->user_slot, -1);
  EXPECT_EQ(b->controller->stick_magnitude, 1.0f);
  EXPECT_EQ(g_events, 0);
  EXPECT_EQ(TeamAI_LastSwitchTarget[0], a);
  GameType_SetRuleWord(2, 0);
  TeamAI_HandOverAndReset(a, b);
  EXPECT_EQ(a->controller->user_slot, 0);
  EXPECT_EQ(b->controller->user_slot, -1);
}

TEST_F(CONTROL_HANDOVER_TEST, AUserLeavingAPlayerInABrokenPlayClearsHisStack) {
  GAME_ACTOR* left = Slot(Home(), 1);
  GAME_ACTOR* taken = Slot(Home(), 2);
  Give(left, 0);
  GameType_SetState(10);
  Behavior_Push(left, &Behavior_DeadBallIdle);
  ASSERT_NE(Behavior_GetTop(left), nullptr);
  Home()->control->phase = 5;
  TeamAI_HandOverControl(taken, left);
  EXPECT_NE(Behavior_GetTop(left), nullptr) << "not a broken play";
  Home()->control->phase = 6;
  TeamAI_HandOverControl(left, taken);
  TeamAI_HandOverControl(taken, left);
  EXPECT_EQ(Behavior_GetTop(left), nullptr);
}

TEST_F(CONTROL_HANDOVER_TEST, TheMatchedDefenderGoesToAHumanTeamMateWhoMayTakeHim) {
  GAME_ACTOR* attacker = Slot(Away(), 2);
  GAME_ACTOR* defender = Slot(Home(), 3);
  GAME_ACTOR* human = Slot(Home(), 1);
  CourtEval_GetTeamControl(Home())->assigned_opponents[3] = attacker;
  ASSERT_EQ(Actor_GetOpponent(defender), attacker);
  Give(human, 0);
  GameMode_SetUserSide(0, 2);  // the away side: the defender is not his team's
  TeamAI_GiveMatchedDefenderToUser(attacker);
  EXPECT_EQ(human->controller->user_slot, 0);
  GameMode_SetUserSide(0, 1);
  human->controller->assist_flags = 0x100000u;
  TeamAI_GiveMatchedDefenderToUser(attacker);
  EXPECT_EQ(defender->controller->user_slot, 0);
  EXPECT_EQ(human->controller->user_slot, -1);
  EXPECT_EQ(TeamAI_LastSwitchTarget[0], defender);
  EXPECT_EQ(human->controller->assist_flags & 0x100000u, 0u);
  EXPECT_EQ(human->anim_state->control_assist.restart_mark, 1) << "the user's old player is marked for a restart";
}

}  // namespace control_handover_test
