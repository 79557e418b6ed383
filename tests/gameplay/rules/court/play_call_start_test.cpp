// Starting a play call in a match: the players go to their layout spots
// with a speed class by the distance (none within 45.72), the situation
// holder and the check-ball actor at a throw-in are left alone, and the
// release for a call spares the computer's players already running it.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/rules/court/play_call_start.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace play_call_start_test {

using match_fixture::MATCH_TEST;

GAME_ACTOR* g_holder = nullptr;   // the situation holder the seam names
int32_t g_play_active = 0;
GAME_ACTOR* g_running_call = nullptr;  // the player whose top row is the play-call behaviour

class PLAY_CALL_MATCH : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_holder = g_running_call = nullptr;
    g_play_active = 0;
    RULES_PLAY_CALL_SERVICES s{};
    s.Ball_IsSituationHolder = [](const GAME_ACTOR* a) { return a && a == g_holder ? 1 : 0; };
    s.Ball_IsPlayRecordActive = [](const TEAM_GAME_RECORD*) { return g_play_active; };
    s.Ball_IsPlayCallBehaviourOnTop = [](GAME_ACTOR* a) { return a && a == g_running_call ? 1 : 0; };
    Rules_SetPlayCallServices(&s);
    GameType_SetState(GAME_STATE_LIVE);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
  }
  void TearDown() override {
    Rules_SetPlayCallServices(nullptr);
    MATCH_TEST::TearDown();
  }
  // The speed class of the actor's move-to entry on top; -1 for none.
  static int32_t MoveClass(GAME_ACTOR* a) {
    const BEHAVIOR_ENTRY* e = Behavior_GetTop(a);
    if (!e || e->row != &Behavior_MoveTo) return -1;
    return static_cast<const BEHAVIOR_MOVE_TO_PARAMS*>(Behavior_EntryParams(e))->mode;
  }
};

TEST_F(PLAY_CALL_MATCH, TheSpeedClassFollowsTheDistance) {
  GAME_ACTOR* a = Slot(Home(), 2);
  struct CASE {
    float distance;
    int32_t play_active, speed;
  };
  const CASE cases[] = {{45.72f, 0, -1}, {45.8f, 0, 4}, {91.44f, 0, 4}, {91.5f, 0, 2},
                        {213.36f, 0, 2}, {300.0f, 0, 1}, {60.0f, 1, 1}};
  for (const CASE& c : cases) {
    Behavior_ClearStack(a);
    Place(a, 100.0f, 500.0f);
    g_play_active = c.play_active;
    const float spot[4] = {100.0f, 0.0f, 500.0f + c.distance, 1.0f};
    Rules_MovePlayerToSpot(a, spot);
    EXPECT_EQ(MoveClass(a), c.speed) << c.distance;
  }
}

TEST_F(PLAY_CALL_MATCH, TheHolderAndTheCheckBallActorAtAThrowInStay) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* checker = Slot(Home(), 3);
  g_holder = holder;
  Rules_GetState()->check_ball_actor = checker;
  const float spot[4] = {0.0f, 0.0f, 900.0f, 1.0f};
  GameType_SetState(GAME_STATE_DEAD_BALL);
  for (GAME_ACTOR* a : {holder, checker}) {
    Place(a, 0.0f, 0.0f);
    Rules_MovePlayerToSpot(a, spot);
    EXPECT_EQ(MoveClass(a), -1);
  }
  GameType_SetState(GAME_STATE_LIVE);  // in live play the check-ball actor moves
  Rules_MovePlayerToSpot(checker, spot);
  EXPECT_EQ(MoveClass(checker), 1);
  Rules_GetState()->check_ball_actor = nullptr;
}

TEST_F(PLAY_CALL_MATCH, TheReleaseSparesWhoAlreadyRunsTheCall) {
  const float far[4] = {0.0f, 0.0f, -900.0f, 1.0f};
  GAME_ACTOR* running = Slot(Home(), 1);
  GAME_ACTOR* holder = Slot(Home(), 2);
  GAME_ACTOR* checker = Slot(Home(), 3);
  GAME_ACTOR* user = Slot(Home(), 4);
  GAME_ACTOR* other = Slot(Home(), 5);
  g_running_call = running;
  g_holder = holder;
  Rules_GetState()->check_ball_actor = checker;
  GameType_SetState(GAME_STATE_DEAD_BALL);
  const int32_t user_slot = user->controller->user_slot;
  user->controller->user_slot = 0;
  g_running_call = user;  // a user's player is released even while he runs it
  struct CASE {
    GAME_ACTOR* actor;
    int32_t released, keeps_stack;
  };
  for (const CASE c : {CASE{holder, 1, 1}, CASE{checker, 0, 1}, CASE{user, 1, 0}, CASE{other, 1, 0}}) {
    Behavior_PushMoveTo(c.actor, far, 1, 0, 0);
    EXPECT_EQ(Rules_ReleaseForPlayCall(c.actor), c.released) << Actor_GetCourtSlot(c.actor);
    EXPECT_EQ(MoveClass(c.actor) == 1, c.keeps_stack == 1) << Actor_GetCourtSlot(c.actor);
  }
  g_running_call = running;
  Behavior_PushMoveTo(running, far, 1, 0, 0);
  EXPECT_EQ(Rules_ReleaseForPlayCall(running), 0);
  EXPECT_EQ(MoveClass(running), 1);
  user->controller->user_slot = user_slot;
  Rules_GetState()->check_ball_actor = nullptr;
}

TEST_F(PLAY_CALL_MATCH, StartingTheCallSendsEverySlotToItsSpot) {
  float positions[5][4];
  for (int32_t k = 0; k < 5; ++k) {
    positions[k][0] = -400.0f + 200.0f * static_cast<float>(k);
    positions[k][1] = 0.0f;
    positions[k][2] = 900.0f;
    positions[k][3] = 1.0f;
    Place(Slot(Home(), k + 1), 0.0f, -500.0f);
  }
  Rules_GetState()->play_call_started = 0;
  Rules_StartPlayCall(positions);
  for (int32_t slot = 1; slot <= 5; ++slot) {
    GAME_ACTOR* a = Slot(Home(), slot);
    ASSERT_EQ(MoveClass(a), 1) << slot;
    const auto* p = static_cast<const BEHAVIOR_MOVE_TO_PARAMS*>(Behavior_EntryParams(Behavior_GetTop(a)));
    EXPECT_EQ(p->target[0], positions[slot - 1][0]) << slot;
  }
  EXPECT_EQ(MoveClass(Slot(Away(), 1)), -1) << "only the offence";
  EXPECT_EQ(Rules_GetState()->play_call_started, 1);
}

}  // namespace play_call_start_test

namespace play_call_start_test {

// A coach taking a called play back clears that team's call and its hold
// and leaves the other team's.
TEST_F(PLAY_CALL_MATCH, ACoachsResetTakesOnlyHisTeamsCalledPlayBack) {
  ASSERT_NE(Home()->control, nullptr);
  ASSERT_NE(Away()->control, nullptr);
  Home()->control->called_play = 0x13;
  Home()->control->play_hold = 1;
  Away()->control->called_play = 0x25;
  Rules_ResetCalledPlay(Home());
  EXPECT_EQ(Home()->control->called_play, 0);
  EXPECT_EQ(Home()->control->play_hold, 0);
  EXPECT_EQ(Away()->control->called_play, 0x25);
  Rules_ResetCalledPlay(nullptr);
}

}  // namespace play_call_start_test
