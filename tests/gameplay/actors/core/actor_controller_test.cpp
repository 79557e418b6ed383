#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/input/match_input.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "tests/support/match_fixture.h"

namespace actor_controller_test {

using match_fixture::MATCH_TEST;

std::vector<std::string> trace;
void Record(const char* name) { trace.push_back(name); }

std::vector<int32_t> moves_heard;
void HearMove(ACTOR_CONTROLLER*, int32_t value) { moves_heard.push_back(value); }

void SetUser(int32_t user, int32_t side, int32_t lock) {
  GameMode_SetUserSide(user, side);
  GameMode_SetUserRole(user, lock);
}

TEST_F(MATCH_TEST, StartControlRunsItsStepsInOrder) {
  Start();
  SetUser(4, 2, 0);  // exactly one user with a side
  Controller_ClearMatchInputFlag();
  trace.clear();
  Actor_SetStartControlTrace(&Record);
  Actor_StartControl();
  Actor_SetStartControlTrace(nullptr);
  const std::vector<std::string> expected = {
      "Actor_AttachControllers",   "Actor_ResetRumble",        "GameType_ResetHotZonePulse",
      "GameMode_GetUserSide",      "Controller_SetMatchInputFlag", "Actor_ClearStickGestures",
      "GameType_MarkUserSides",    "GameType_ResetPointerAssist",
  };
  EXPECT_EQ(trace, expected);
  EXPECT_EQ(Actor_IsSingleUserMode(), 1);
  EXPECT_EQ(Controller_GetMatchInputFlag(), 1);
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++n) {
    ASSERT_NE(a->controller, nullptr);
    EXPECT_EQ(a->controller->user_slot, -1);
    EXPECT_EQ(a->controller->on_state_switch, &Actor_ConsumeMove);
  }
  EXPECT_EQ(n, 5 + 5 + 7 + 7 + 2 + 2 + 3 + 6 + 0 + 20 + 2 + 0 + 20);

  SetUser(5, 1, 0);  // a second user: no single-user mode
  Actor_StartControl();
  EXPECT_EQ(Actor_IsSingleUserMode(), 0);
  Controller_ClearMatchInputFlag();
}

TEST_F(MATCH_TEST, ModeZeroBindsTheFirstComputerPlayerAndMarksTheSides) {
  Start();
  SetUser(0, 1, 0);
  SetUser(1, 1, 0);
  Actor_AssignUsersToPlayers(0);
  EXPECT_EQ(Actor_FindPlayerOfUser(0), Slot(Home(), 1));
  EXPECT_EQ(Actor_FindPlayerOfUser(1), Slot(Home(), 2));
  EXPECT_EQ(Player_GetActorGameState(Slot(Home(), 4))->game_flags & 6u, 2u) << "home has a user";
  EXPECT_EQ(Player_GetActorGameState(Slot(Away(), 4))->game_flags & 6u, 4u) << "home seen from away";
  EXPECT_EQ(Actor_FindNextHumanPlayer(Actor_FindFirstHumanPlayer()) != nullptr, true);
}

// A locked user whose locked player another user already has stays unbound
// in mode 2; the following mode-0 pass gives him the first free player.
TEST_F(MATCH_TEST, ALockOnATakenPlayerWaitsForModeZero) {
  Start();
  SetUser(2, 1, 0);
  Actor_AssignUsersToPlayers(0);
  ASSERT_EQ(Actor_FindPlayerOfUser(2), Slot(Home(), 1));
  SetUser(3, 1, 1);  // locked on court slot 1, held by user 2
  Actor_AssignUsersToPlayers(2);
  EXPECT_EQ(Actor_FindPlayerOfUser(3), nullptr);
  Actor_AssignUsersToPlayers(0);
  EXPECT_EQ(Actor_FindPlayerOfUser(3), Slot(Home(), 2));
  EXPECT_EQ(GameMode_GetUserRole(3), 2) << "the lock follows the bound player's slot";
  EXPECT_EQ(Actor_GetPreferredPlayer(3), Actor_GetPlayerRow(Slot(Home(), 2)));
}

TEST_F(MATCH_TEST, BindingKeepsTheModeAndTellsTheMoveHook) {
  Start();
  GAME_ACTOR* p = Slot(Away(), 3);
  p->controller->mode = 4;
  p->controller->requested_move = 12;
  p->controller->on_move_changed = &HearMove;
  moves_heard.clear();
  SetUser(6, 2, 3);
  Actor_AssignUsersToPlayers(2);
  EXPECT_EQ(p->controller->user_slot, 6);
  EXPECT_EQ(p->controller->mode, 4);
  EXPECT_EQ(p->controller->requested_move, 0);
  EXPECT_EQ(moves_heard, std::vector<int32_t>{0});
  EXPECT_EQ(Actor_HasPositionLockedUser(p->controller), 1);
}

TEST_F(MATCH_TEST, ReassignmentFollowsTheRememberedPlayers) {
  Start();
  SetUser(1, 1, 4);
  Actor_AssignUsersToPlayers(2);
  ASSERT_EQ(Actor_FindPlayerOfUser(1), Slot(Home(), 4));
  // Court evaluation last saw the user on slot 5's player.
  Actor_SetLastPlayer(1, Actor_GetPlayerRow(Slot(Home(), 5)));
  Actor_ReassignUsers();
  EXPECT_EQ(Actor_FindPlayerOfUser(1), Slot(Home(), 5)) << "mode 1 prefers the last player";
  EXPECT_EQ(Slot(Home(), 4)->controller->user_slot, -1);
}

TEST_F(MATCH_TEST, FindUserPlayerPrefersTheLastPlayer) {
  Start();
  SetUser(0, 1, 0);
  Actor_AssignUsersToPlayers(0);
  ASSERT_EQ(Actor_FindUserPlayer(0), Slot(Home(), 1));
  Actor_SetLastPlayer(0, Actor_GetPlayerRow(Slot(Home(), 3)));
  EXPECT_EQ(Actor_FindUserPlayer(0), Slot(Home(), 3));
  for (int32_t user : {-1, 10, INT_MAX, INT_MIN}) {
    EXPECT_EQ(Actor_FindUserPlayer(user), nullptr) << user;
    EXPECT_EQ(Actor_FindPlayerOfUser(user), nullptr) << user;
    EXPECT_EQ(Actor_ClearPreferredPlayer(user), 0) << user;
    Actor_BindUserToPlayer(nullptr, user, Slot(Home(), 2));
    EXPECT_EQ(Slot(Home(), 2)->controller->user_slot, -1) << user;
  }
  EXPECT_EQ(Actor_ClearPreferredPlayer(9), 1);
  Actor_AssignUsersToPlayers(3);  // no such mode
  Actor_AssignUsersToPlayers(-1);
  EXPECT_EQ(Actor_FindPlayerOfUser(0), Slot(Home(), 1));
}

TEST_F(MATCH_TEST, BindUserToPlayerMarksOnlyItsOwnSideValue) {
  Start();
  Actor_BindUserToPlayer(nullptr, 7, Slot(Away(), 2));
  EXPECT_EQ(Slot(Away(), 2)->controller->user_slot, 7);
  EXPECT_EQ(Player_GetActorGameState(Slot(Away(), 1))->game_flags & 6u, 4u);
  EXPECT_EQ(Player_GetActorGameState(Slot(Home(), 1))->game_flags & 6u, 0u);
  Actor_BindUserToPlayer(nullptr, 7, nullptr);  // nothing for a null player
}

// The walk goes once round the actor's own team-mates and never reaches an
// opponent.
TEST_F(MATCH_TEST, NextComputerTeammateWalksTheTeamOnce) {
  Start();
  GAME_ACTOR* four = Slot(Home(), 4);
  EXPECT_EQ(Actor_FindNextComputerTeammate(four), Slot(Home(), 5));
  EXPECT_EQ(Actor_FindNextComputerTeammate(Slot(Home(), 5)), Slot(Home(), 1)) << "wraps to the first player";
  for (int32_t slot = 1; slot <= 5; ++slot)
    if (slot != 4) Slot(Home(), slot)->controller->user_slot = slot;
  EXPECT_EQ(Actor_FindNextComputerTeammate(four), nullptr) << "a full turn";
  Slot(Home(), 2)->controller->user_slot = -1;
  Slot(Home(), 2)->flags |= ACTOR_FLAG_SKIP;
  EXPECT_EQ(Actor_FindNextComputerTeammate(four), nullptr);
  EXPECT_EQ(Actor_FindNextComputerTeammate(nullptr), nullptr);
}

// One row per lock bit and move: whether the move is cancelled and whether
// the stick is cleared.
TEST_F(MATCH_TEST, TheLockTableCancelsItsGroups) {
  struct CASE {
    int32_t bit;
    int32_t move;
    int32_t cancelled;
    int32_t stick_cleared;
  };
  const CASE cases[] = {
      {3, 0, 1, 0},    {3, 1, 0, 0},    {3, 16, 0, 0},   {3, 17, 1, 0},   {1, 0, 0, 0},    {1, 16, 1, 0},
      {1, 17, 0, 0},   {6, 115, 1, 0},  {6, 114, 0, 0},  {8, 110, 1, 0},  {7, 114, 1, 0},  {4, 16, 1, 0},
      {4, 17, 0, 0},   {4, 41, 0, 0},   {4, 42, 1, 0},   {4, 0, 1, 0},    {0, 17, 1, 0},   {0, 18, 0, 0},
      {0, 19, 0, 0},   {0, 20, 1, 0},   {0, 41, 1, 0},   {9, 19, 1, 0},   {9, 18, 0, 0},   {11, 117, 1, 0},
      {12, 97, 1, 0},  {12, 101, 1, 0}, {12, 99, 0, 0},  {13, 95, 1, 0},  {13, 96, 1, 0},  {14, 92, 1, 0},
      {14, 94, 1, 0},  {14, 95, 0, 0},  {2, 72, 0, 1},   {2, 73, 1, 1},   {2, 85, 1, 1},   {2, 86, 0, 1},
      {5, 118, 1, 0},  {5, 120, 1, 0},  {5, 105, 1, 0},  {5, 109, 1, 0},  {5, 110, 0, 0},  {10, 50, 0, 0},
  };
  Start();
  ACTOR_CONTROLLER c{};
  for (const CASE& k : cases) {
    c = ACTOR_CONTROLLER{};
    c.move_locks = 1u << k.bit;
    c.requested_move = k.move;
    c.stick_magnitude = 0.75f;
    Actor_ApplyMoveLocks(&c);
    EXPECT_EQ(c.requested_move, k.cancelled ? 0 : k.move) << "bit " << k.bit << " move " << k.move;
    EXPECT_EQ(c.stick_magnitude, k.stick_cleared ? 0.0f : 0.75f) << "bit " << k.bit << " move " << k.move;
  }
  // Every lock is tested against the move read at the start.
  c = ACTOR_CONTROLLER{};
  c.move_locks = (1u << 3) | (1u << 4);
  c.requested_move = 18;
  Actor_ApplyMoveLocks(&c);
  EXPECT_EQ(c.requested_move, 0);
  // The drill override in game state 9 stops everything.
  GameMode_SetOverrideEnabled(1);
  GameType_SetState(9);
  c = ACTOR_CONTROLLER{};
  c.requested_move = 50;
  c.stick_magnitude = 1.0f;
  Actor_ApplyMoveLocks(&c);
  EXPECT_EQ(c.requested_move, 0);
  EXPECT_EQ(c.stick_magnitude, 0.0f);
  GameMode_SetOverrideEnabled(0);
}

TEST(ActorController, SidewaysFilterKeepsOnlyQuarterTurns) {
  struct CASE {
    int32_t angle;
    float magnitude;
    int32_t out_angle;
  };
  const CASE cases[] = {
      {0, 0.0f, 0},           {8191, 0.0f, 8191},     {8192, 0.5f, 0x4000},   {0x6000, 0.5f, 0x4000},
      {0x6001, 0.0f, 0x6001}, {-8192, 0.5f, -0x4000}, {0xE000, 0.5f, -0x4000}, {-8191, 0.0f, -8191},
  };
  Actor_SetSidewaysFilter(1);
  for (const CASE& k : cases) {
    float magnitude = 0.5f;
    int32_t angle = k.angle;
    Actor_FilterStickSideways(&magnitude, &angle);
    EXPECT_EQ(magnitude, k.magnitude) << k.angle;
    EXPECT_EQ(angle, k.out_angle) << k.angle;
  }
  Actor_SetSidewaysFilter(0);
  float magnitude = 0.5f;
  int32_t angle = 0x4000;
  Actor_FilterStickSideways(&magnitude, &angle);
  EXPECT_EQ(magnitude, 0.0f) << "the switch is off";
}

TEST_F(MATCH_TEST, TakingControlNeedsAFreeTeammate) {
  Start();
  SetUser(0, 1, 0);
  Actor_AssignUsersToPlayers(0);
  ACTOR_CONTROLLER* c = Slot(Home(), 1)->controller;
  GAME_ACTOR* mate = Slot(Home(), 3);
  EXPECT_EQ(Actor_CanUserTakeControl(c, mate), 1);
  EXPECT_EQ(Actor_CanUserTakeControl(c, Slot(Away(), 3)), 0) << "an opponent";
  EXPECT_EQ(Actor_CanUserTakeControl(c, Slot(Home(), 1)), 0) << "already a user's";
  Behavior_Push(mate, &Behavior_ControlLock);
  EXPECT_EQ(Actor_CanUserTakeControl(c, mate), 0);
  Behavior_PopOne(mate);
  c->buttons |= ACTOR_BUTTON_PINNED;
  EXPECT_EQ(Actor_CanUserTakeControl(c, mate), 0);
  EXPECT_EQ(Actor_IsControlPinned(c), 1);
  c->buttons = 0;
  Controller_SetUserInputHeld(0, 1);
  EXPECT_EQ(Actor_CanUserTakeControl(c, mate), 0);
  Controller_SetUserInputHeld(0, 0);
  GameType_SetRuleWord(2, 1u << 10);
  EXPECT_EQ(Actor_CanUserTakeControl(c, mate), 0) << "one-on-one";
  GameType_SetRuleWord(2, 0);
  EXPECT_EQ(Actor_CanUserTakeControl(nullptr, mate), 0);
}

TEST_F(MATCH_TEST, ControlModeFollowsTheBall) {
  Start();
  GAME_ACTOR* holder = Slot(Home(), 2);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Actor_RefreshControlMode(holder);
  EXPECT_EQ(holder->controller->mode, 2);
  Actor_RefreshControlMode(Slot(Home(), 3));
  EXPECT_EQ(Slot(Home(), 3)->controller->mode, 1) << "offence without the ball";
  Actor_RefreshControlMode(Slot(Away(), 3));
  EXPECT_EQ(Slot(Away(), 3)->controller->mode, 3) << "defence";
  GameType_SetState(14);
  Actor_RefreshControlMode(holder);
  EXPECT_EQ(holder->controller->mode, 5);
}

TEST_F(MATCH_TEST, NonPlayersLoseTheirInput) {
  Start();
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  referee->controller->buttons = 0xFFFFFFFFu;
  referee->controller->requested_move = 9;
  referee->controller->stick_magnitude = 1.0f;
  Slot(Home(), 1)->controller->requested_move = 9;
  Actor_ClearNonPlayerInput();
  EXPECT_EQ(referee->controller->buttons, 0xFF901140u);
  EXPECT_EQ(referee->controller->requested_move, 0);
  EXPECT_EQ(referee->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(Slot(Home(), 1)->controller->requested_move, 9);
  // One-on-one in live play: computer players lose their directional moves.
  Slot(Home(), 2)->controller->user_slot = 1;
  Slot(Home(), 2)->controller->requested_move = 9;
  Slot(Home(), 3)->controller->requested_move = 17;
  GameType_SetRuleWord(2, 1u << 10);
  Actor_CancelComputerMovesInOneOnOne();
  EXPECT_EQ(Slot(Home(), 1)->controller->requested_move, 9) << "not in live play";
  GameType_SetState(10);
  Actor_CancelComputerMovesInOneOnOne();
  EXPECT_EQ(Slot(Home(), 1)->controller->requested_move, 0);
  EXPECT_EQ(Slot(Home(), 2)->controller->requested_move, 9) << "a user's";
  EXPECT_EQ(Slot(Home(), 3)->controller->requested_move, 17) << "not directional";
}

TEST(ActorController, MoveClasses) {
  EXPECT_EQ(Actor_IsDirectionalMove(0) + Actor_IsDirectionalMove(1) + Actor_IsDirectionalMove(16) +
                Actor_IsDirectionalMove(17),
            2);
  EXPECT_EQ(Actor_IsMoveOfClassB(17) + Actor_IsMoveOfClassB(18) + Actor_IsMoveOfClassB(19) + Actor_IsMoveOfClassB(20) +
                Actor_IsMoveOfClassB(41),
            3);
  EXPECT_EQ(Actor_IsMoveOfClassA(11), 1);
  EXPECT_EQ(Actor_IsMove97Or101(101), 1);
  EXPECT_EQ(Actor_IsMove97Or101(99), 0);
}

}  // namespace actor_controller_test
