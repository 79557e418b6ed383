#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/stack/behavior_rows.h"

namespace behavior_rows_test {

TEST(BehaviorRows, EveryRowIsItsOwnWithAnUpdateAndItsHandle) {
  std::set<const BEHAVIOR_DESC*> rows;
  std::set<std::string> names;
  for (const BEHAVIOR_ROW_NAME& r : BEHAVIOR_ROW_CATALOGUE) {
    ASSERT_NE(r.row, nullptr) << r.name;
    EXPECT_TRUE(rows.insert(r.row).second) << r.name << " is listed twice";
    EXPECT_TRUE(names.insert(r.name).second) << r.name;
    EXPECT_NE(r.row->update, nullptr) << r.name;
    EXPECT_EQ(r.row->self, r.row) << r.name;
    EXPECT_EQ(Behavior_FindRowByName(r.name), r.row);
  }
  EXPECT_EQ(Behavior_FindRowByName("Behavior_NoSuchRow"), nullptr);
  for (const BEHAVIOR_DESC* r : BEHAVIOR_DEAD_BALL_ROW_TABLE) {
    EXPECT_TRUE(rows.count(r)) << "a dead-ball row outside the catalogue";
    EXPECT_EQ(r->exit, &Behavior_ExitDeadBall);
  }
}

TEST(BehaviorRows, FlagsAndExitsOfTheSmallBehaviours) {
  struct CASE {
    const char* name;
    uint32_t flags;
    void (*exit)(GAME_ACTOR*, void*);
  };
  const CASE cases[] = {
      {"Behavior_RequestMoveAtTime", 0, nullptr},
      {"Behavior_DefenderHoldStick", 0x2, nullptr},
      {"Behavior_SlowThenStop", 0x2, nullptr},
      {"Behavior_StandStillUntil", 0x2, nullptr},
      {"Behavior_RequestMoveOnce", 0x1, nullptr},
      {"Behavior_HintFiveUntilStateChange", 0, &Behavior_ExitHintFive},
      {"Behavior_PlayGameTypeAnim", 0x8, &Behavior_ExitClearAssist18},
      {"Behavior_DeadBallPause", 0x1, &Behavior_ExitDeadBall},
      {"Behavior_DeadBallPoseB", 0x1, &Behavior_ExitDeadBall},
      {"Behavior_HoldBallIdle", 0x9, nullptr},
      {"Behavior_IdleClearStackBit0", 0x1, nullptr},
      {"Behavior_IdleClearStackBit0B", 0x3, nullptr},
      {"Behavior_GameTypeIdleB", 0, nullptr},
      {"Behavior_FaceAwayFrozen", 0, &Behavior_ExitUnfreeze},
      {"Behavior_StickRamp", 0, &Behavior_ExitClearHint},
      {"Behavior_SettleAtStandSpot", 0, &Behavior_ExitSettle},
      {"Behavior_MarkOpponentMove115", 0x2, &Behavior_ExitRestoreControl},
      {"Behavior_KeepDistanceToOpponent", 0x3, &Behavior_ExitRestoreControl},
      {"Behavior_MarkMatchedOpponent", 0x2, &Behavior_ExitMarkSlotKind3},
      {"Behavior_SlotFiveStep", 0x30, &Behavior_ExitSlotStep},
      {"Behavior_StartPlayTransition", 0x8, &Behavior_ExitClearAssist18},
      {"Behavior_DeadBallLook", 0x1, &Behavior_ExitDeadBall},
  };
  for (const CASE& c : cases) {
    const BEHAVIOR_DESC* r = Behavior_FindRowByName(c.name);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(r->flags, c.flags) << c.name;
    EXPECT_EQ(r->exit, c.exit) << c.name;
  }
  // The two pairs share an update and stay two rows.
  EXPECT_NE(&Behavior_GameTypeIdle, &Behavior_GameTypeIdleB);
  EXPECT_EQ(Behavior_GameTypeIdle.update, Behavior_GameTypeIdleB.update);
  EXPECT_EQ(Behavior_IdleClearStackBit0.update, Behavior_IdleClearStackBit0B.update);
}

}  // namespace behavior_rows_test
