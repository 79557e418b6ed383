#include <gtest/gtest.h>

#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_process.h"
#include "ui/text/text_entry.h"

namespace dialog_object_test {

MENU_PROCESS* g_owner = nullptr;
MENU_PROCESS* g_other = nullptr;
int32_t g_seen_owner = -1, g_seen_other = -1, g_seen_entry = -1;

// A progress box shows its owner's dialog object while it runs its frames;
// no other process shows one, and it is gone once the box has closed.
TEST(DialogObject, AProgressBoxShowsItsOwnersDialogObject) {
  g_owner = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x11, nullptr));
  g_other = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x12, nullptr));
  ASSERT_TRUE(g_owner && g_other);
  const MENU_FRAME_SERVICES frame = {[] {
                                       g_seen_owner = VelkoMenu_HasDialogObject(g_owner);
                                       g_seen_other = VelkoMenu_HasDialogObject(g_other);
                                     },
                                     [] { return 0.25f; }};
  VelkoMenu_SetFrameServices(&frame);
  EXPECT_EQ(VelkoMenu_HasDialogObject(g_owner), 0);
  VelkoMenu_OpenDialogWithCallback(g_owner, 0x99, nullptr, 0, nullptr, 0, [](void*, float) { return 0; }, nullptr);
  EXPECT_EQ(g_seen_owner, 1);
  EXPECT_EQ(g_seen_other, 0);
  EXPECT_EQ(VelkoMenu_HasDialogObject(g_owner), 0);
  EXPECT_EQ(VelkoMenu_HasDialogObject(nullptr), 0);
  VelkoMenu_SetFrameServices(nullptr);
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(g_other));
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(g_owner));
}

// The text-entry panel is open from its opening until the user's answer.
TEST(DialogObject, TheTextEntryIsOpenWhileTheUserEnters) {
  MENU_DIALOG_ANSWERS answers{};
  answers.enter_text = [](void*, char16_t*, int32_t) -> int32_t {
    g_seen_entry = GameText_IsTextEntryOpen();
    return GAMETEXT_ENTRY_ACCEPTED;
  };
  VelkoMenu_SetDialogAnswers(&answers);
  char16_t buffer[8] = u"abc";
  EXPECT_EQ(GameText_IsTextEntryOpen(), 0);
  EXPECT_EQ(GameText_RequestTextEntry(nullptr, nullptr, buffer, 8, 0, nullptr, 0), GAMETEXT_ENTRY_ACCEPTED);
  EXPECT_EQ(g_seen_entry, 1);
  EXPECT_EQ(GameText_IsTextEntryOpen(), 0);
  VelkoMenu_SetDialogAnswers(nullptr);
}

}  // namespace dialog_object_test
