// A screen's list context: its process, top menu and return depth, and
// what its first list shows; zeros for a menu without lists.
#include <gtest/gtest.h>

#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

namespace list_context_test {

const MENU_DEFINITION kRoot = {.name_hash = 1, .hook = &VelkoMenu_StandardScreenHook};
const MENU_DEFINITION kScreen = {.name_hash = 2, .hook = &VelkoMenu_StandardScreenHook,
                                 .flags = MENU_FLAG_BACK_SELECTS};

TEST(ListContext, TheFirstListsPlaceAndTheProcessesReturnDepthAreRead) {
  const int32_t id = VelkoMenu_CreateProcess(0x1C0E0001u, &kRoot);
  ASSERT_GT(id, 0);
  MENU_PROCESS* process = VelkoMenu_FindProcess(id);
  VelkoMenu_PushMenu(process, &kScreen);
  // Left uninitialised, so the zero row count and null page expected below must be written by the
  // call itself.
  MENU_LIST_CONTEXT c;
  VelkoMenu_GetListContext(&c, process);
  EXPECT_EQ(c.process, process);
  EXPECT_EQ(c.menu, &kScreen);
  EXPECT_EQ(c.return_depth, 1) << "back selects: the screen is the one back returns to";
  EXPECT_EQ(c.row_count, 0) << "no list";
  EXPECT_EQ(c.page, nullptr);

  // No MENU_LIST_PAGE lives at this address. The test only compares the pointer, so nothing called
  // while it is set may read the page's fields.
  const MENU_LIST_PAGE* page = reinterpret_cast<const MENU_LIST_PAGE*>(&kRoot);
  MENU_LIST* list = VelkoMenu_GetInstanceLists(process);
  ASSERT_NE(list, nullptr);
  list->row_count = 12;
  list->column_count = 4;
  list->selected_row = 7;
  list->selected_column = 2;
  list->first_row = 3;
  list->first_column = 1;
  list->page_index = 2;
  list->tab = 1;
  list->tab_count = 3;
  // The list holds a pointer to a page pointer, here the address of a local. The context is
  // expected to hold what it points at, one dereference further.
  list->page = &page;
  // Bit 14 must come back as exactly 1 in sorted, not as the masked value 16384.
  list->flags = 1u << 14;
  VelkoMenu_SetInstanceListCount(process, 1);
  VelkoMenu_GetListContext(&c, process);
  EXPECT_EQ(c.row_count, 12);
  EXPECT_EQ(c.column_count, 4);
  EXPECT_EQ(c.selected_row, 7);
  EXPECT_EQ(c.selected_column, 2);
  EXPECT_EQ(c.first_row, 3);
  EXPECT_EQ(c.first_column, 1);
  EXPECT_EQ(c.page_index, 2);
  EXPECT_EQ(c.tab, 1);
  EXPECT_EQ(c.tab_count, 3);
  EXPECT_EQ(c.page, page);
  EXPECT_EQ(c.sorted, 1);
  // Drops the local's address and returns the count to 0 before the destroy, so the process ends
  // without lists, as it began.
  list->page = nullptr;
  VelkoMenu_SetInstanceListCount(process, 0);
  VelkoMenu_DestroyProcess(id);
}

}  // namespace list_context_test
