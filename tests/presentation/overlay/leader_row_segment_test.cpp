// A standings-board row's callback over a bound layout: the row's segment
// plays on its item in "SlabOverlay"'s layout only while the item is at
// most 0.1 s into its time. (Which segment a row's team earns is shown
// over the ranked lists with the standings.)
#include <gtest/gtest.h>

#include <memory>

#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/presentation_script.h"
#include "tests/support/overlay_layout_package.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"

namespace leader_row_segment_test {

constexpr uint32_t kContext = "LEADER_ROW_TEST"_kzhash;
constexpr uint32_t kRow = "ROW3"_kzhash;
constexpr uint32_t kInMatch = 0x874D13CFu, kElsewhere = 0xFEBB7184u;

TEST(LeaderRowSegment, ARowStartingOutPlaysItsSegmentInTheSlabsLayout) {
  overlay_test::PACKAGE::ResetRegistry();
  auto package = std::make_unique<overlay_test::PACKAGE>();
  layout_writer::LAYOUT l;
  l.items.push_back(layout_writer::Scene(kRow, u"row_scene", 0, 0.0f, 4.0f));
  l.items.push_back(layout_writer::Segment(kInMatch, 30, 60, 30, 60, 1));
  l.items.push_back(layout_writer::Segment(kElsewhere, 90, 120, 90, 120, 1));
  ASSERT_EQ(package->Load(kContext, "rows.iff",
                          overlay_test::PACKAGE::Build({{u"board_layout", l}}, {{u"row_scene", 4.0f}}, {})),
            1);
  auto* layout = static_cast<MENU_LAYOUT*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, kContext, "board_layout"_kzhash, VELKO_LAYOUT_TYPE, 0, nullptr, 0));
  ASSERT_NE(layout, nullptr);
  VelkoMenu_BindLayoutElements(layout, nullptr, 1, kContext);
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(layout, kRow);
  ASSERT_NE(item, nullptr);
  const float range_start = item->range_start;

  OVERLAY_MANAGER* m = Overlay_GetManager();
  Overlay_Init(m, 0, 0);
  const int32_t row = 3;
  const MENU_ELEMENT_CONTEXT context{&row, nullptr, nullptr, &item->head, item->scene.get(), nullptr};
  // No slab shown: nothing plays.
  Overlay_PlayLeaderRowSegment(&context);
  EXPECT_FLOAT_EQ(item->range_start, range_start);
  OVERLAY_ELEMENT* slab = Overlay_Show(m, 0x73F8064Au, 0);
  ASSERT_NE(slab, nullptr);
  slab->layout = layout;
  // Past 0.1 s the row keeps what it plays.
  item->time = 0.2f;
  Overlay_PlayLeaderRowSegment(&context);
  EXPECT_FLOAT_EQ(item->range_start, range_start);
  // The slab names no team of the match: the row's team is none, so it
  // plays the segment of a team elsewhere (frames 90..120).
  item->time = 0.1f;
  Overlay_PlayLeaderRowSegment(&context);
  EXPECT_FLOAT_EQ(item->range_start, VelkoMenu_FramesToSeconds(90));
  EXPECT_FLOAT_EQ(item->range_end, VelkoMenu_FramesToSeconds(120));
  slab->layout = nullptr;
  Overlay_Shutdown(m);
  package.reset();
}

}  // namespace leader_row_segment_test
