#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/inbound_moves.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/stack/stack_targets.h"
#include "tests/support/match_fixture.h"

namespace stack_targets_test {

using match_fixture::MATCH_TEST;

namespace {

class STACK_TARGETS : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    a = Slot(Home(), 2);
    Behavior_PopToLevel(a, 0);
  }
  // Pushes the row with its target point x in its first parameter floats.
  void PushAt(const BEHAVIOR_DESC* row, float x) {
    BEHAVIOR_ENTRY* e = Behavior_Push(a, row);
    ASSERT_NE(e, nullptr);
    const float p[4] = {x, 0.0f, 2.0f * x, 1.0f};
    std::memcpy(e->params, p, sizeof(p));
  }
  GAME_ACTOR* a = nullptr;
};

TEST_F(STACK_TARGETS, ScriptedMoveFoundAnywhereOnTheStack) {
  EXPECT_EQ(Behavior_HasScriptedEntry(a), 0);
  EXPECT_EQ(Behavior_HasScriptedEntry(nullptr), 0);
  Behavior_Push(a, &Behavior_ScriptedMove);
  Behavior_Push(a, &BEHAVIOR_GO_TO_SPOT);
  EXPECT_EQ(Behavior_HasScriptedEntry(a), 1);
}

// The move target ranks the rows (the move toward a target first, wherever
// it sits); the running move point takes the topmost of its two rows and
// ignores the walk to a spot.
TEST_F(STACK_TARGETS, MoveTargetsRankRowsTheirOwnWay) {
  float out[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
  EXPECT_EQ(Behavior_GetMoveTarget(a, out), 0);
  EXPECT_EQ(out[0], -1.0f);  // untouched
  EXPECT_EQ(Behavior_GetMoveTargetPoint(a, out), 0);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(out[3], 1.0f);

  PushAt(&BEHAVIOR_GO_TO_SPOT, 10.0f);
  EXPECT_EQ(Behavior_GetMoveTarget(a, out), 1);
  EXPECT_EQ(out[0], 10.0f);
  EXPECT_EQ(Behavior_GetMoveTargetPoint(a, out), 0);

  PushAt(&Behavior_MoveToTarget, 20.0f);
  PushAt(&BEHAVIOR_RUN_TO_SPOT, 30.0f);
  PushAt(&BEHAVIOR_GO_TO_SPOT, 40.0f);
  EXPECT_EQ(Behavior_GetMoveTarget(a, out), 1);
  EXPECT_EQ(out[0], 20.0f);
  EXPECT_EQ(out[2], 40.0f);
  EXPECT_EQ(Behavior_GetMoveTargetPoint(a, out), 1);
  EXPECT_EQ(out[0], 30.0f);
  EXPECT_EQ(Behavior_GetMoveTargetPoint(nullptr, out), 0);
}

// Team-mates only, in the team's order, within the radius of the planar
// distance and no more than asked for.
TEST_F(STACK_TARGETS, GathersTeamMatesWithinTheRadius) {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, 3000.0f, 3000.0f);
  GAME_ACTOR* post = Slot(Home(), 1);
  Place(post, 0.0f, 0.0f);
  Place(Slot(Home(), 2), 400.0f, 0.0f);
  Place(Slot(Home(), 3), 480.0f, 100.0f);  // 490.3 away
  Place(Slot(Home(), 4), 0.0f, -300.0f);
  Place(Slot(Away(), 1), 10.0f, 0.0f);
  GAME_ACTOR* out[5] = {};
  ASSERT_EQ(Behavior_GatherNearbyPlayers(post, 487.68f, 0.0f, out, 5), 2);
  GAME_ACTOR* expected[2] = {};
  int32_t n = 0;
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p))
    if (p == Slot(Home(), 2) || p == Slot(Home(), 4)) expected[n++] = p;
  EXPECT_EQ(out[0], expected[0]);
  EXPECT_EQ(out[1], expected[1]);
  EXPECT_EQ(Behavior_GatherNearbyPlayers(post, 487.68f, 0.0f, out, 1), 1);
  EXPECT_EQ(out[0], expected[0]);
  EXPECT_EQ(Behavior_GatherNearbyPlayers(post, 487.68f, 0.0f, out, 0), 0);
  EXPECT_EQ(Behavior_GatherNearbyPlayers(nullptr, 487.68f, 0.0f, out, 5), 0);
}

}  // namespace
}  // namespace stack_targets_test
