// The loading UI's wait conditions: polled by each update of the menu
// process until they answer 1, a full list refusing more.
#include "ui/menu/wait_conditions.h"

#include <gtest/gtest.h>

#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/player_iterator.h"
#include "league/records/player_data.h"
#include "render/playermodel/player_group.h"

namespace wait_conditions_test {

int32_t g_polls = 0;
int32_t g_ready_after = 0;
// Conditions are function pointers without arguments, so the poll count and the threshold live in
// globals that the test must reset. With a threshold of 3 the first two calls answer 0 and the
// third answers 1.
int32_t ReadyLater() { return ++g_polls >= g_ready_after ? 1 : 0; }
int32_t Never() { return 0; }

TEST(WaitConditions, TheProcessUpdatePollsUntilEachAnswersOne) {
  VelkoMenu_ClearWaitConditions();
  g_polls = 0;
  g_ready_after = 3;
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x77u, nullptr));
  ASSERT_EQ(VelkoMenu_AddWaitCondition(nullptr, &ReadyLater, 3), 1);
  // This one keeps its place, which shows that a finished condition leaves alone: the count goes
  // 2, 2, 1, 1 over the four frames.
  ASSERT_EQ(VelkoMenu_AddWaitCondition(nullptr, &Never, 3), 1);
  EXPECT_EQ(VelkoMenu_AddWaitCondition(nullptr, nullptr, 3), 0);
  for (int32_t frame = 1; frame <= 4; ++frame) {
    VelkoMenu_UpdateProcess(VelkoMenu_GetProcessId(process), 0.016f);
    EXPECT_EQ(VelkoMenu_GetWaitConditionCount(), frame < 3 ? 2 : 1) << frame;
  }
  EXPECT_EQ(g_polls, 3) << "a condition that answered 1 is polled no more";
  // One unfinished condition is still listed, so starting at 1 fills the list exactly.
  for (int32_t i = 1; i < MENU_WAIT_CONDITIONS; ++i) EXPECT_EQ(VelkoMenu_AddWaitCondition(nullptr, &Never, 3), 1);
  EXPECT_EQ(VelkoMenu_AddWaitCondition(nullptr, &Never, 3), 0) << "the list is full";
  VelkoMenu_ClearWaitConditions();
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
}

// Operate(1) goes to the first record and Operate(2) steps on, with null past the last. The start
// after the unload must give null too, so the iterator may not hold on to records of a group that
// is gone.
TEST(WaitConditions, ThePlayerIteratorWalksTheSceneGroup) {
  PLAYEREZMENU_ITERATOR players;
  EXPECT_EQ(players.Operate(1), nullptr) << "no group";
  PLAYERDATA rows[2] = {};
  const PLAYERDATA* list[2] = {&rows[0], &rows[1]};
  PLAYERGROUP_SETTINGS settings{};
  settings.start_immediately = 1;
  MATCH_PLAYER* records = PlayerGroup_Load(list, 2, &settings);
  ASSERT_NE(records, nullptr);
  EXPECT_EQ(players.Operate(1), &records[0]);
  EXPECT_EQ(players.Operate(2), &records[1]);
  EXPECT_EQ(players.Operate(2), nullptr);
  EXPECT_EQ(players.Operate(3), nullptr);
  PlayerGroup_Unload();
  EXPECT_EQ(players.Operate(1), nullptr);
}

}  // namespace wait_conditions_test
