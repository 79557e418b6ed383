#include <gtest/gtest.h>

#include <string>

#include "gameplay/players/save_list_model.h"

namespace save_list_model_test {

std::u16string S(const char16_t* s) { return std::u16string(s); }

// Type t has bit t (type 0 none), as a stand-in for the save manager's table.
uint64_t Bits(int32_t type) { return type > 0 && type < 64 ? uint64_t{1} << type : 0; }

int32_t widget_count = 0;
int32_t widget_sets = 0;

struct Model : ::testing::Test {
  void SetUp() override {
    static const SAVE_LIST_MODEL_SERVICES services = {
        Bits,
        [](void*, int32_t, int32_t) {
          SaveListModel_AddRow(5, u"A.ROS", u"A", 0xFFFF, 0, 1, 0, 1);
          SaveListModel_AddRow(3, u"B.REP", u"B", 0xFFFF, 0, 2, 0, 512);
          SaveListModel_AddRow(5, u"C.ROS", u"C", 0xFFFF, 0, 3, 1, 2);
        },
        [](void*) { return widget_count; },
        [](void*, int32_t count) {
          widget_count = count;
          ++widget_sets;
        }};
    SaveListModel_SetServices(&services);
    SaveListModel_ClearAll();
    widget_count = widget_sets = 0;
  }
  void TearDown() override {
    SaveListModel_ClearAll();
    SaveListModel_SetServices(nullptr);
  }
};

TEST_F(Model, RebuildReversesAndQueriesAddressVisibleRowsInTheMask) {
  SaveListModel_Rebuild(nullptr, 0, 0);
  ASSERT_EQ(SaveListModel_GetRowCount(), 3);
  const uint32_t ros = 1u << 5;
  EXPECT_EQ(SaveListModel_Count(ros, 0), 2);
  EXPECT_EQ(SaveListModel_Count(ros | 1u << 3, 0), 3);
  EXPECT_EQ(S(SaveListModel_GetName(0, ros, 0)), u"C.ROS");
  EXPECT_EQ(S(SaveListModel_GetDisplayName(1, ros, 0)), u"A");
  EXPECT_EQ(SaveListModel_GetTime(0, ros, 0), (int64_t{1} << 32) | 3);
  EXPECT_EQ(S(SaveListModel_GetName(1, 1u << 3, 0)), u"");  // only one replay
  EXPECT_EQ(SaveListModel_GetType(2, ros, 0), 0);
  EXPECT_EQ(SaveListModel_GetUserSlot(2, ros, 0), SAVE_LIST_MODEL_NO_SLOT);
  EXPECT_EQ(SaveListModel_GetValue(-1, ros, 0), -1);
  EXPECT_EQ(SaveListModel_GetSizeFigure(0, 1u << 3, 0), 512);
}

TEST_F(Model, FilteredRowsStayButAreHidden) {
  SaveListModel_SetRowFilter([](int32_t, const char16_t* name) { return name[0] == u'A' ? 1 : 0; });
  SaveListModel_Rebuild(nullptr, 0, 0);
  EXPECT_EQ(SaveListModel_GetRowCount(), 3);
  EXPECT_EQ(SaveListModel_Count(~0u, ~0u), 1);
  EXPECT_EQ(S(SaveListModel_GetName(0, ~0u, ~0u)), u"A.ROS");
  SaveListModel_Clear();  // keeps the filter
  SaveListModel_Rebuild(nullptr, 0, 0);
  EXPECT_EQ(SaveListModel_Count(~0u, ~0u), 1);
  SaveListModel_ClearAll();
  SaveListModel_Rebuild(nullptr, 0, 0);
  EXPECT_EQ(SaveListModel_Count(~0u, ~0u), 3);
}

TEST_F(Model, HoldsAtMost255RowsAndRemovesSlotRows) {
  for (int32_t i = 0; i < 300; ++i) SaveListModel_AddRow(5, u"X.ROS", u"X", i, i, 0, 0, 1);
  EXPECT_EQ(SaveListModel_GetRowCount(), SAVE_LIST_MODEL_ROWS);
  SaveListModel_RemoveSlotRow(1);
  EXPECT_EQ(SaveListModel_GetRowCount(), SAVE_LIST_MODEL_ROWS - 1);
  EXPECT_EQ(SaveListModel_GetUserSlot(1, ~0u, 0), 2);
}

TEST_F(Model, RefreshSetsTheWidgetOnlyWhenSomethingChanged) {
  int widget = 0;
  SaveListModel_Rebuild(nullptr, 0, 0);
  SaveListModel_RefreshList(&widget, 1, 1u << 5, 0);
  EXPECT_EQ(widget_count, 3);  // two rosters and the new-file row
  SaveListModel_RefreshList(&widget, 1, 1u << 5, 0);
  EXPECT_EQ(widget_sets, 1);
  SaveListModel_RefreshList(&widget, 0, 1u << 5, 0);
  EXPECT_EQ(widget_count, 2);
  SaveListModel_RefreshList(nullptr, 0, 1u << 5, 0);
  EXPECT_EQ(widget_sets, 2);
}

}  // namespace save_list_model_test
