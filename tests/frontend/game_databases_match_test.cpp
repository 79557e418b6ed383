/*
 * Binds a user's player and then a computer's to the one shared player database and checks that
 * its answers, and those of the skill level database nested in it, follow the latest binding. The
 * test writes to user slot 0, so the fixture keeps an image of that slot and puts it back
 * afterwards. Both databases hold on to the pointers they were given, so they are cleared before
 * the match itself is torn down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/hash/name_hash.h"
#include "frontend/handlers/game_databases.h"
#include "presentation/overlay/game_links.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/user_slots.h"

namespace game_databases_match_test {

namespace {
constexpr uint32_t kBand1to5 = 0xB292ACDEu, kBand6to10 = 0xFD139475u, kComputer = 0xCBFB8394u;

// The preset -77 tells a key that is found but leaves the value alone from a real answer of 0 or
// 1; -1 means the key was not found.
int32_t Ask(KZUIDATABASE* d, uint32_t key) {
  UI_VALUE v = UI_VALUE::Int(-77);
  if (!d->Lookup(key, &v)) return -1;
  return static_cast<int32_t>(v.payload);
}

class GameDatabasesInMatch : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    match_fixture::MATCH_TEST::SetUp();
    // The image is taken whether or not the slot is in use; saved_active_ later decides between
    // writing it back and releasing the slot.
    VelkoMenu_SaveUserSlotImage(saved_slot_.data(), 0, 0);
    saved_active_ = VelkoMenu_IsUserSlotActive(0);
  }
  void TearDown() override {
    if (saved_active_)
      VelkoMenu_RestoreUserSlot(saved_slot_.data(), 0, reinterpret_cast<const USER_SLOT*>(saved_slot_.data())->name);
    else
      VelkoMenu_ReleaseUserSlot(0, 1);
    FrontEndPage_GetPlayerDatabase()->player = nullptr;
    FrontEndPage_GetSkillLevelDatabase()->profile = nullptr;
    match_fixture::MATCH_TEST::TearDown();
  }
  std::vector<uint8_t> saved_slot_ = std::vector<uint8_t>(USER_SLOT_IMAGE_BYTES);
  int32_t saved_active_ = 0;
};
}  // namespace

// A user's player and a computer's, bound one after the other through the
// shared player database: each answer follows the player bound last, and
// the skill level the first handed out is rebound by the second.
TEST_F(GameDatabasesInMatch, APlayersActorUserAndLevelFollowTheLastBinding) {
  Start();
  GAME_ACTOR* mine = Slot(Home(), 1);
  GAME_ACTOR* theirs = Slot(Away(), 2);
  ASSERT_TRUE(mine && theirs && mine->controller && theirs->controller);
  // The controller's slot number is what separates the two players: 0 leads to the profile in user
  // slot 0, -1 to no profile.
  mine->controller->user_slot = 0;
  theirs->controller->user_slot = -1;
  if (!VelkoMenu_GetUserSlot(0)) VelkoMenu_CreateNamedUserSlot(0, u"Ann", 1);
  USER_SLOT* user = VelkoMenu_GetUserSlot(0);
  user->experience = 1500;  // level 5

  const PLAYERDATA* my_row = Actor_GetPlayerRow(mine);
  const PLAYERDATA* their_row = Actor_GetPlayerRow(theirs);
  EXPECT_EQ(Overlay_GetPlayerActor(my_row), mine);
  EXPECT_EQ(Overlay_GetPlayerActor(their_row), theirs);
  EXPECT_EQ(Overlay_GetPlayerUserProfile(my_row), user);
  EXPECT_EQ(Overlay_GetPlayerUserProfile(their_row), nullptr);

  UIDB_PLAYER* player = FrontEndPage_GetPlayerDatabase();
  player->player = my_row;
  EXPECT_EQ(Ask(player, "IS_USER"_kzhash), 1);
  EXPECT_EQ(Ask(player, kComputer), 0);
  UI_VALUE nested = UI_VALUE::Empty();
  ASSERT_EQ(player->Lookup("SKILL_LEVEL"_kzhash, &nested), 1);
  KZUIDATABASE* skill = UI_VALUE::ToDatabase(&nested, nullptr);
  ASSERT_EQ(skill, FrontEndPage_GetSkillLevelDatabase());
  EXPECT_EQ(Ask(skill, kBand1to5), 1);
  EXPECT_EQ(Ask(skill, kBand6to10), 0);

  player->player = their_row;
  EXPECT_EQ(Ask(player, "IS_USER"_kzhash), 0);
  EXPECT_EQ(Ask(player, kComputer), 1);
  // This lookup does the rebinding. The pointer skill still comes from the first lookup, yet it
  // now answers for the computer's player.
  ASSERT_EQ(player->Lookup("SKILL_LEVEL"_kzhash, &nested), 1);
  EXPECT_EQ(Ask(skill, kBand1to5), -1) << "rebound to the computer's player: no profile, no level";
}

}  // namespace game_databases_match_test
