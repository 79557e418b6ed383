/*
 * Checks how controllers choose home (1), away (2) or the centre (0), using a fake world in place
 * of the engine. The selection code reaches that world only through a table of function pointers,
 * and tests change its devices, pushes and online flag between calls. Tests that plug in devices
 * reset the selection again afterwards, so the join numbers are dealt to the slots then present.
 */
#include "engine/input/side_selection.h"

#include <gtest/gtest.h>

namespace side_selection_test {

struct World {
  int32_t device[SIDE_SLOTS] = {};
  uint32_t pressed[SIDE_SLOTS] = {};
  int32_t side[SIDE_SLOTS] = {};
  int32_t online = 0;
  int32_t sounds = 0;
};
// Global because the services are plain function pointers: their lambdas can capture nothing and
// need a fixed place to read from.
World g;

KZSIDE_SERVICES Services() {
  KZSIDE_SERVICES s = {};
  s.slot_has_device = [](int32_t slot) { return g.device[slot]; };
  s.slot_pressed = [](int32_t slot) { return g.pressed[slot]; };
  s.is_online_game = [] { return g.online; };
  s.user_side = [](int32_t user) { return g.side[user]; };
  s.set_user_side = [](int32_t user, int32_t side) { g.side[user] = side; };
  // Counts the move sound alone, so another sound id would leave the total unchanged.
  s.play_sound = [](uint32_t id) { g.sounds += id == SIDE_MOVE_SOUND ? 1 : 0; };
  return s;
}

class SideSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    g = World{};
    const KZSIDE_SERVICES s = Services();
    Controller_SetSideServices(&s);
    Controller_ResetSideSelection(1, 1);
  }
  void TearDown() override {
    g = World{};
    Controller_SetSideServices(nullptr);
    Controller_ResetSideSelection(1, 1);
  }
};

TEST_F(SideSelection, FiveOnHomeKeepsACentreSlotInTheCentre) {
  for (int32_t i = 0; i < 6; ++i) g.device[i] = 1;
  Controller_ResetSideSelection(1, 1);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Controller_MoveTowardHome(i), 1);
  EXPECT_EQ(Controller_CountUsersOnSide(1), 5);
  // Home is full at five. The refused sixth push must leave no trace: no new side, no moved flag
  // and no sound, so the sound count stays at 5.
  EXPECT_EQ(Controller_MoveTowardHome(5), 0);
  EXPECT_EQ(Controller_GetSideSelection(5), 0);
  EXPECT_EQ(g.side[5], 0);
  EXPECT_EQ(Controller_GetMovedFlag(5), 0);
  EXPECT_EQ(g.sounds, 5);
  // Away has room; from home a push left goes to the centre, not away.
  EXPECT_EQ(Controller_MoveTowardAway(0), 1);
  EXPECT_EQ(Controller_GetSideSelection(0), 0);
  EXPECT_EQ(Controller_GetPreviousSide(0), 1);
  EXPECT_EQ(Controller_MoveTowardHome(0), 1);  // room again
}

TEST_F(SideSelection, ScreenMovesOneStepPerPushAndUnplugFallsToCentre) {
  g.device[0] = g.device[1] = 1;
  Controller_ResetSideSelection(1, 1);
  g.pressed[0] = SIDE_BIT_RIGHT;
  g.pressed[1] = SIDE_BIT_LEFT;
  Controller_UpdateSideScreen(nullptr);
  Controller_UpdateSideScreen(nullptr);  // moved flag holds a second step
  EXPECT_EQ(Controller_GetSideSelection(0), 1);
  EXPECT_EQ(Controller_GetSideSelection(1), 2);
  EXPECT_EQ(Controller_GetMovedFlag(0), 1);
  // Unplugging undoes everything the slot had: its side, the user's stored side, its join number
  // and its moved flag. Slot 1 keeps side 2.
  g.device[0] = 0;
  Controller_UpdateSideScreen(nullptr);
  EXPECT_EQ(Controller_GetSideSelection(0), 0);
  EXPECT_EQ(g.side[0], 0);
  EXPECT_EQ(Controller_GetJoinNumber(0), -1);
  EXPECT_EQ(Controller_GetMovedFlag(0), 0);
  EXPECT_EQ(g.side[1], 2);
}

TEST_F(SideSelection, JoinNumbersCompactOnlyAtTheExpectedCount) {
  for (int32_t i = 0; i < 4; ++i) g.device[i] = 1;
  Controller_ResetSideSelection(1, 1);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Controller_GetJoinNumber(i), i);
  Controller_SetExpectedUserCount(2);
  g.device[0] = 0;
  // Slot 0 is already in the centre; the call is made because setting a side also brings the join
  // numbers up to date.
  Controller_SetSideSelection(0, 0);  // 3 present, expected 2: no compaction
  EXPECT_EQ(Controller_FindSlotByJoinNumber(0), -1);
  EXPECT_EQ(Controller_GetJoinNumber(1), 1);
  // Slots 1 and 3 remain with numbers 1 and 3, which become 0 and 1 with their order kept.
  g.device[2] = 0;
  Controller_SetSideSelection(2, 0);  // 2 present: compact in order
  EXPECT_EQ(Controller_GetJoinNumber(1), 0);
  EXPECT_EQ(Controller_GetJoinNumber(3), 1);
  EXPECT_EQ(Controller_FindSlotByJoinNumber(1), 3);
  // A returning controller takes the smallest free number.
  g.device[0] = 1;
  Controller_SetSideSelection(0, 0);
  EXPECT_EQ(Controller_GetJoinNumber(0), 2);
  EXPECT_EQ(Controller_FindSlotByJoinNumber(12), -1);
  EXPECT_EQ(Controller_GetSideSelection(10), 0);
}

TEST_F(SideSelection, OnlineChangesNoRecord) {
  g.device[0] = 1;
  Controller_ResetSideSelection(1, 1);
  // Going online after the reset shows that both a direct set and a push on the screen are then
  // ignored.
  g.online = 1;
  Controller_SetSideSelection(0, 2);
  EXPECT_EQ(Controller_GetSideSelection(0), 0);
  g.pressed[0] = SIDE_BIT_RIGHT;
  Controller_UpdateSideScreen(nullptr);
  EXPECT_EQ(Controller_GetMovedFlag(0), 0);
}

}  // namespace side_selection_test
