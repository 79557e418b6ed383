// The user slots' first active user and the play block a profile carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/autosave/save_registry.h"
#include "ui/menu/user_slots.h"
#include "ui/text/recent_saves.h"

namespace user_slots_test {

struct SLOTS {
  SLOTS() { VelkoMenu_ResetUserSlots(); }
  ~SLOTS() { VelkoMenu_ResetUserSlots(); }
};

TEST(UserSlots, TheFirstUserIsTheFirstActiveSlotOfTheFirstEight) {
  SLOTS slots;
  EXPECT_EQ(VelkoMenu_GetFirstUserSlot(), nullptr);
  VelkoMenu_CreateUserSlot(9);  // a lent record is no user
  EXPECT_EQ(VelkoMenu_GetFirstUserSlot(), nullptr);
  VelkoMenu_CreateUserSlot(5);
  VelkoMenu_CreateUserSlot(3);
  EXPECT_EQ(VelkoMenu_GetFirstUserSlot(), VelkoMenu_GetUserSlot(3));
  VelkoMenu_GetUserSlot(3)->active = 0;
  EXPECT_EQ(VelkoMenu_GetFirstUserSlot(), VelkoMenu_GetUserSlot(5));
}

// The lessons' progress is saved with the profile and read back equal; a
// stray byte just outside the play block spoils the block.
TEST(UserSlots, ThePlayBlockRoundTripsThroughTheProfile) {
  SLOTS slots;
  MENU_USER_SLOT* s = VelkoMenu_CreateUserSlot(2);
  VelkoMenu_SetSlotName(2, u"Pat");
  for (int32_t i = 0; i < MENU_PLAY_BLOCK_WORDS; ++i) s->play_block[i] = i * 37 - 100;
  std::vector<unsigned char> image(MENU_PROFILE_BLOCK_SIZE);
  ASSERT_EQ(VelkoMenu_WriteProfile(image.data(), 2), 1);
  ASSERT_EQ(VelkoMenu_IsProfileValid(image.data()), 1);
  ASSERT_EQ(VelkoMenu_InstallProfile(image.data(), 6, u"Pat"), 1);
  for (int32_t i = 0; i < MENU_PLAY_BLOCK_WORDS; ++i) EXPECT_EQ(VelkoMenu_GetUserSlot(6)->play_block[i], i * 37 - 100);
  for (const uint32_t stray : {MENU_PLAY_BLOCK_OFFSET - 1, MENU_PLAY_BLOCK_OFFSET + 4 * MENU_PLAY_BLOCK_WORDS}) {
    std::vector<unsigned char> spoilt = image;
    spoilt[stray] = 1;
    EXPECT_EQ(VelkoMenu_IsProfileValid(spoilt.data()), 0) << stray;
  }
}

// The current profile's recent saves: a kind noted again moves to the
// front with its latest file; without a current slot nothing is noted.
TEST(UserSlots, RecentSavesKeepTheLatestKindFirst) {
  SLOTS slots;
  GameText_ClearRecentSaves();
  const SAVE_ENTRY_INFO a = {0, 0, 0, u"A.FXG", u"A"}, b = {0, 0, 0, u"B.PMG", u"B"};
  GameText_NoteRecentSave(1, &a);  // no current slot
  EXPECT_EQ(GameText_GetRecentSaves(2)[0].kind, 0);
  VelkoMenu_SetCurrentUserSlot(2);
  GameText_NoteRecentSave(1, &a);
  GameText_NoteRecentSave(6, &b);
  GameText_NoteRecentSave(7, &b);  // not a kind
  const RECENT_SAVE* list = GameText_GetRecentSaves(2);
  EXPECT_EQ(list[0].kind, 6);
  EXPECT_EQ(list[1].kind, 1);
  GameText_NoteRecentSave(1, &b);
  EXPECT_EQ(list[0].kind, 1);
  EXPECT_EQ(std::u16string(list[0].file_name), u"B.PMG");
  EXPECT_EQ(list[1].kind, 6);
  EXPECT_EQ(list[2].kind, 0);
  EXPECT_EQ(GameText_GetRecentSaves(10), nullptr);
  VelkoMenu_SetCurrentUserSlot(-1);
  GameText_ClearRecentSaves();
}

}  // namespace user_slots_test
