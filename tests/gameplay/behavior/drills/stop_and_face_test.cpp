// The crash-and-face, the defensive return and the isolation set-up in a
// started match: who gets them, their words, and the crash-and-face run by
// the match frame until its deadline.
#include "gameplay/behavior/drills/stop_and_face.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/match_fixture.h"

namespace stop_and_face_test {

class STOP_AND_FACE : public match_fixture::GAME_START_TEST {
 protected:
  static const BEHAVIOR_CRASH_FACE_PARAMS* Params(BEHAVIOR_ENTRY* e) {
    return Behavior_GetParams<BEHAVIOR_CRASH_FACE_PARAMS>(e);
  }
  static float BasketDistance(const GAME_ACTOR* a) {
    float b[4];
    Actor_GetBasketPoint(b, Actor_GetAttackDirection(a->team));
    return std::hypot(a->physics->position[0] - b[0], a->physics->position[2] - b[2]);
  }
};

TEST_F(STOP_AND_FACE, OnlyTheOffenceCrashesAndFacesAtItsDistance) {
  StartLiveGame(3);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  GAME_ACTOR* p = Slot(Home(), 2);
  Behavior_ClearStack(p);
  Place(p, 0.0f, d * 900.0f);
  const float now = GameTimer_GetRootSeconds();
  BEHAVIOR_ENTRY* e = Behavior_StopAndFace(p, 0, 1, 1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->row, &BEHAVIOR_CRASH_AND_FACE);
  EXPECT_FLOAT_EQ(Params(e)->deadline, now + BEHAVIOR_CRASH_FACE_SECONDS);
  EXPECT_FLOAT_EQ(Params(e)->distance, BEHAVIOR_CRASH_FACE_NEAR);
  EXPECT_FLOAT_EQ(Params(e)->weight, 1.0f);
  // Found again, not pushed twice: a drawn distance, capped by his own.
  const int32_t depth = p->behavior_stack->count;
  for (const float z : {900.0f, 1200.0f}) {
    Place(p, 0.0f, d * z);
    EXPECT_EQ(Behavior_StopAndFace(p, 0, 0, 1), e);
    EXPECT_EQ(p->behavior_stack->count, depth);
    EXPECT_GE(Params(e)->distance, std::fmin(BEHAVIOR_CRASH_FACE_MIN, BasketDistance(p)));
    EXPECT_LE(Params(e)->distance, std::fmin(BEHAVIOR_CRASH_FACE_MIN + BEHAVIOR_CRASH_FACE_SPAN, BasketDistance(p)));
    EXPECT_FLOAT_EQ(Params(e)->weight, BEHAVIOR_CRASH_FACE_LIGHT);
  }
  // A defender gets no crash-and-face but the return, once.
  GAME_ACTOR* defender = Slot(Away(), 2);
  Behavior_ClearStack(defender);
  EXPECT_EQ(Behavior_StopAndFace(defender, 1, 1, 1), nullptr);
  EXPECT_EQ(Behavior_PushDefenceReturn(p), nullptr) << "the offence does not return";
  ASSERT_NE(Behavior_PushDefenceReturn(defender), nullptr);
  Behavior_PushDefenceReturn(defender);
  EXPECT_EQ(defender->behavior_stack->count, 1);
  EXPECT_TRUE(Behavior_IsTopRow(defender, &Behavior_JogBackUntilTeamBall));
  // The isolation set-up is the isolation behaviour with its words cleared.
  GAME_ACTOR* holder = Slot(Home(), 1);
  Behavior_ClearStack(holder);
  BEHAVIOR_ENTRY* iso = Behavior_PushIsolationSetup(holder, 0);
  ASSERT_NE(iso, nullptr);
  EXPECT_EQ(iso->row, &Behavior_RunIsolation);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_ISOLATION_PARAMS>(iso)->has_target, 0);
  Behavior_ClearStack(holder);
  Behavior_ClearStack(defender);
}

TEST_F(STOP_AND_FACE, TheMatchFrameRunsItToItsSpotUntilTheDeadline) {
  StartLiveGame(4);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  GAME_ACTOR* p = Slot(Home(), 3);
  Place(p, 300.0f, d * 700.0f);
  ASSERT_NE(Behavior_StopAndFace(p, 1, 0, 1), nullptr);
  const float start = BasketDistance(p);
  const float until = GameTimer_GetRootSeconds() + BEHAVIOR_CRASH_FACE_SECONDS;
  bool steered = false;
  for (int32_t f = 0; f < 30 && Behavior_FindEntry(p, &BEHAVIOR_CRASH_AND_FACE); ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    if (Behavior_IsTopRow(p, &BEHAVIOR_CRASH_AND_FACE) && p->controller->stick_magnitude > 0.5f) steered = true;
  }
  EXPECT_TRUE(steered) << "he heads for his spot " << BEHAVIOR_CRASH_FACE_NEAR << " from the basket, " << start
                       << " away";
  GameTimer_SetRootSeconds(until + 0.1f);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(Behavior_FindEntry(p, &BEHAVIOR_CRASH_AND_FACE), nullptr);
}

}  // namespace stop_and_face_test
