#include <gtest/gtest.h>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

namespace user_setup_test {

// Slot n has the device kind kinds[n]; slot 9 is another machine's.
int32_t kinds[GAMEMODE_USER_SETUPS] = {};
int32_t in_match = 0;
const GAMEMODE_USER_SLOT_SERVICES kSlots = {
    [](int32_t slot) { return kinds[slot]; }, [](int32_t slot) { return slot == 9 ? 0 : 1; },
    [] { return in_match; }};

class UserSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int32_t& k : kinds) k = 0;
    in_match = 0;
    GameMode_ResetUserSetups();
    GameMode_SetUserSlotServices(&kSlots);
  }
  void TearDown() override {
    GameMode_SetUserSlotServices(nullptr);
    GameMode_ResetUserSetups();
  }
  int32_t record_a = 0, record_b = 0;
};

// The current user record goes to the one user named; a user outside the
// ten changes nothing.
TEST_F(UserSetup, TheCurrentUserRecordGoesToTheNamedUser) {
  USER_SLOT* const kept = GameMode_GetCurrentUser();
  // Only the addresses travel: the records are never read here.
  USER_SLOT* const user_a = reinterpret_cast<USER_SLOT*>(&record_a);
  GameMode_SetUserRecord(4, &record_b);
  GameMode_SetCurrentUser(user_a);
  GameMode_SetUserRecordToCurrent(3);
  EXPECT_EQ(GameMode_GetUserRecord(3), &record_a);
  EXPECT_EQ(GameMode_GetUserRecord(4), &record_b);
  for (int32_t user : {-1, GAMEMODE_USER_SETUPS}) GameMode_SetUserRecordToCurrent(user);
  for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user)
    if (user != 3) EXPECT_NE(GameMode_GetUserRecord(user), &record_a) << user;
  GameMode_SetCurrentUser(nullptr);
  GameMode_SetUserRecordToCurrent(3);
  EXPECT_EQ(GameMode_GetUserRecord(3), nullptr);
  GameMode_SetCurrentUser(kept);
}

TEST_F(UserSetup, DeviceCategoriesByKind) {
  struct CASE {
    int32_t slot, kind, category;
  };
  const CASE cases[] = {{0, 0, 0}, {1, 4, 1}, {2, 3, 3}, {3, 2, 2}, {4, 6, 2}, {9, 4, 0}};
  for (const CASE& c : cases) kinds[c.slot] = c.kind;
  for (const CASE& c : cases) EXPECT_EQ(GameMode_GetUserDeviceCategory(c.slot), c.category) << c.slot;
  EXPECT_EQ(GameMode_GetUserDeviceCategory(10), 0);
}

// A user whose controller is gone loses the side and link; outside a match
// the snapshot words go too, and a user who still has a device keeps all.
TEST_F(UserSetup, ClearingAUserWithoutADevice) {
  for (int32_t match : {0, 1}) {
    in_match = match;
    for (int32_t user : {0, 1}) {
      GameMode_SetUserSide(user, 2);
      GameMode_SetUserRecord(user, &record_a);
      GameMode_SetUserMenuSide(user, 2);
      GameMode_SetUserSecondRecord(user, &record_b);
    }
    kinds[1] = 4;
    GameMode_ReleaseUser(0);
    GameMode_ReleaseUser(1);
    EXPECT_EQ(GameMode_GetUserSide(0), 0);
    EXPECT_EQ(GameMode_GetUserRecord(0), nullptr);
    EXPECT_EQ(GameMode_GetUserMenuSide(0), match ? 2 : 0) << match;
    EXPECT_EQ(GameMode_GetUserSecondRecord(0), match ? &record_b : nullptr) << match;
    EXPECT_EQ(GameMode_GetUserSide(1), 2);
    EXPECT_EQ(GameMode_GetUserRecord(1), &record_a);
  }
}

// The prompt's hand-over: phase 0, the clear, phase 1; a slot with a side of
// its own keeps it, and bad indices or equal users do nothing.
TEST_F(UserSetup, TransferGivesTheSideToASlotWithoutOne) {
  GameMode_SetUserSide(3, 1);
  GameMode_SetUserControlScheme(3, 2);
  GameMode_TransferUser(3, 5, 0);
  GameMode_ReleaseUser(3);
  GameMode_TransferUser(3, 5, 1);
  EXPECT_EQ(GameMode_GetUserSide(3), 0);
  EXPECT_EQ(GameMode_GetUserSide(5), 1);
  EXPECT_EQ(GameMode_GetUserControlScheme(5), 2);
  EXPECT_EQ(GameMode_FindFirstUserSlot(), 5);

  GameMode_SetUserSide(4, 2);
  GameMode_TransferUser(4, 5, 0);
  GameMode_TransferUser(4, 5, 1);
  EXPECT_EQ(GameMode_GetUserSide(5), 1) << "the slot's own side stays";

  GameMode_SetUserSide(6, 2);
  for (int32_t to : {6, 10, -1}) {
    GameMode_TransferUser(6, to, 0);
    GameMode_TransferUser(6, to, 1);
  }
  GameMode_TransferUser(6, 7, 2);
  EXPECT_EQ(GameMode_GetUserSide(7), 0);
}

TEST_F(UserSetup, SwapExchangesWholeRecordsAndWordSixClears) {
  GameMode_SetUserSide(0, 1);
  GameMode_SetUserControlScheme(0, 3);
  GameMode_SetUserRole(0, 1);
  GameMode_SetUserSide(8, 2);
  GameMode_SwapUsers(0, 8);
  EXPECT_EQ(GameMode_GetUserSide(0), 2);
  EXPECT_EQ(GameMode_GetUserSide(8), 1);
  EXPECT_EQ(GameMode_GetUserControlScheme(8), 3);
  EXPECT_EQ(GameMode_GetUserRole(8), 1);
  GameMode_SwapUsers(8, 12);
  EXPECT_EQ(GameMode_GetUserSide(8), 1);
  GameMode_ClearUserSlotValue6();
  EXPECT_EQ(GameMode_GetUserRole(8), 0);
}

TEST_F(UserSetup, AControllerBelongsToOneUser) {
  for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user) EXPECT_EQ(GameMode_GetUserController(user), -1);
  GameMode_SetUserController(2, 3);
  GameMode_SetUserController(1, 4);
  GameMode_SetUserController(5, 3);
  EXPECT_EQ(GameMode_GetUserController(2), -1);
  EXPECT_EQ(GameMode_GetUserController(5), 3);
  EXPECT_EQ(GameMode_FindUserByController(3), 5);
  // -1 takes only this user's controller.
  GameMode_SetUserController(5, -1);
  EXPECT_EQ(GameMode_GetUserController(5), -1);
  EXPECT_EQ(GameMode_GetUserController(1), 4);
  EXPECT_EQ(GameMode_FindUserByController(3), -1);
  GameMode_SetUserController(10, 4);
  EXPECT_EQ(GameMode_GetUserController(1), 4) << "a bad user index changes nothing";
  EXPECT_EQ(GameMode_GetUserController(10), -1);
  GameMode_GetUserSetup(7)->controller = 12;
  EXPECT_EQ(GameMode_FindUserByController(12), -1) << "controllers above 9 are not looked for";
}

TEST_F(UserSetup, FindsAndCountsOverSidesAndRecords) {
  EXPECT_EQ(GameMode_FindFirstUserSlot(), 0x7FFFFFFF);
  EXPECT_EQ(GameMode_CountUsersWithSide(), 0);
  EXPECT_EQ(GameMode_AreUsersOnBothSides(), 0);
  GameMode_SetUserSide(4, 1);
  GameMode_SetUserSide(6, 1);
  GameMode_SetUserRecord(6, &record_a);
  EXPECT_EQ(GameMode_FindFirstUserSlot(), 4);
  EXPECT_EQ(GameMode_CountUsersWithSide(), 2);
  EXPECT_EQ(GameMode_CountUsersWithRecord(), 1);
  EXPECT_EQ(GameMode_AreUsersOnBothSides(), 0) << "all home";
  GameMode_SetUserSide(9, 2);
  EXPECT_EQ(GameMode_AreUsersOnBothSides(), 1);
}

// The backup restores what the screens changed; the clears take only their
// words.
TEST_F(UserSetup, BackupRestoreAndTheClears) {
  for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user) {
    GameMode_SetUserSide(user, 1 + user % 2);
    GameMode_SetUserMenuSide(user, 2);
    GameMode_SetUserControlScheme(user, 3);
    GameMode_SetUserSlotValue3(user, 1);
    GameMode_SetUserRecord(user, &record_a);
    GameMode_SetUserSecondRecord(user, &record_b);
    GameMode_SetUserRole(user, -3);
    GameMode_SetUserAssist(user, 0.75f);
    GameMode_SetUserVibration(user, 1);
    GameMode_SetUserController(user, user);
  }
  GameMode_BackupUsers();
  GameMode_ClearUserLinks(1, 0);
  EXPECT_EQ(GameMode_GetUserRecord(3), nullptr);
  EXPECT_EQ(GameMode_GetUserSecondRecord(3), nullptr);
  EXPECT_EQ(GameMode_GetUserSide(3), 2);
  GameMode_ClearUserLinks(0, 1);
  EXPECT_EQ(GameMode_GetUserSide(3) + GameMode_GetUserMenuSide(3), 0);
  GameMode_RestoreUsers();
  EXPECT_EQ(GameMode_GetUserSide(3), 2);
  EXPECT_EQ(GameMode_GetUserSecondRecord(3), &record_b);

  GameMode_ClearUserAssignments();
  for (int32_t user : {0, 9}) {
    EXPECT_EQ(GameMode_GetUserSide(user) + GameMode_GetUserMenuSide(user) + GameMode_GetUserControlScheme(user) +
                  GameMode_GetUserSlotValue3(user),
              0);
    EXPECT_EQ(GameMode_GetUserRecord(user), nullptr);
    EXPECT_EQ(GameMode_GetUserSecondRecord(user), nullptr);
    EXPECT_EQ(GameMode_GetUserRole(user), -3) << "preferences stay";
    EXPECT_EQ(GameMode_GetUserAssist(user), 0.75f);
    EXPECT_EQ(GameMode_GetUserVibration(user), 1);
    EXPECT_EQ(GameMode_GetUserController(user), user);
  }
}

// Another machine's slot has no class whatever its device word says.
TEST_F(UserSetup, ControllerClassesByDeviceWord) {
  struct CASE {
    int32_t slot, device, klass;
  };
  const CASE cases[] = {{0, 0, 0}, {1, 1, 2}, {2, 2, 2}, {3, 3, 1}, {4, 4, 3}, {5, 7, 3}, {9, 4, 0}};
  for (const CASE& c : cases) kinds[c.slot] = c.device;
  for (const CASE& c : cases) EXPECT_EQ(GameMode_GetControllerClass(c.slot), c.klass) << c.slot;
  EXPECT_EQ(GameMode_GetControllerClass(10), 0);
  EXPECT_EQ(GameMode_GetHighestControllerClass(), 3);
  kinds[4] = kinds[5] = 0;
  EXPECT_EQ(GameMode_GetHighestControllerClass(), 2);
}

}  // namespace user_setup_test
