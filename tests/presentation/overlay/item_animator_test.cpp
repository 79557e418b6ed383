// The layout item animator over a bound layout: its ten nodes, copies
// without the queue, and a move that waits for the item to stop.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "presentation/overlay/item_animator.h"
#include "presentation/overlay/overlay_elements.h"
#include "tests/support/overlay_layout_package.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/menu_process.h"

namespace item_animator_test {

// SetUp passes this one context hash to the package's Load, to the layout lookup and to the
// element binding; all three must agree or the layout isn't found.
constexpr uint32_t kContext = "ANIMATOR_TEST"_kzhash;
constexpr uint32_t kItem = "DIGIT"_kzhash;

std::vector<int32_t> finished;
// Packs the kind and the user value into one number, so a single list shows what finished and in
// which order. The 101 of the move test is kind 1 with user value 1; user values must stay below
// 100 to remain readable.
void Finish(uint32_t, int32_t kind, uint32_t, uint32_t user) { finished.push_back(kind * 100 + static_cast<int32_t>(user)); }

struct ItemAnimator : ::testing::Test {
  std::unique_ptr<overlay_test::PACKAGE> package;
  OVERLAY_ELEMENT owner{};
  MENU_PROCESS process = {};
  void SetUp() override {
    overlay_test::PACKAGE::ResetRegistry();
    package = std::make_unique<overlay_test::PACKAGE>();
    layout_writer::LAYOUT l;
    l.items.push_back(layout_writer::Scene(kItem, u"digit_scene", 0, 0.0f, 1.0f));
    ASSERT_EQ(package->Load(kContext, "animator.iff",
                            overlay_test::PACKAGE::Build({{u"animator_layout", l}}, {{u"digit_scene", 1.0f}}, {})),
              1);
    owner.layout = static_cast<MENU_LAYOUT*>(Util_FindResource(KZRESOURCE_DATA_KIND, kContext, "animator_layout"_kzhash,
                                                               VELKO_LAYOUT_TYPE, 0, nullptr, 0));
    ASSERT_NE(owner.layout, nullptr);
    VelkoMenu_BindLayoutElements(owner.layout, nullptr, 1, kContext);
    // The same quarter second that Step hands to the animator, so the item's clock and the queue
    // advance together.
    process.frame_seconds = 0.25f;
    // The list is global and outlives a test, so entries of an earlier one have to go.
    finished.clear();
  }
  void TearDown() override { package.reset(); }
  void Step(OVERLAY_ITEM_ANIMATOR* a) {
    VelkoMenu_SyncItemClock(owner.layout, &process);
    OverlayItemAnimator_Update(a, 0.25f);
  }
};

TEST_F(ItemAnimator, TenNodesQueueAndTheEleventhIsDroppedACopyHasNoQueue) {
  OVERLAY_ITEM_ANIMATOR a;
  OverlayItemAnimator_Init(&a, &owner, kItem);
  // The user values run 0 to 10; the dropped node is the one with 10, which is why the finishes
  // below end at 9.
  for (uint32_t i = 0; i < 11; ++i) OverlayItemAnimator_Queue(&a, OVERLAY_ITEM_WAIT, 0.0f, 0, nullptr, &Finish, i);
  EXPECT_EQ(OverlayItemAnimator_CountQueued(&a), 10);
  OVERLAY_ITEM_ANIMATOR b;
  // This copy target starts without owner or item, so what is checked after the copy can only have
  // come from the first animator.
  OverlayItemAnimator_Init(&b);
  Step(&a);  // finds its item
  OverlayItemAnimator_Copy(&b, &a);
  EXPECT_EQ(b.owner, &owner);
  EXPECT_EQ(b.item, a.item);
  EXPECT_EQ(OverlayItemAnimator_CountQueued(&b), 0);
  EXPECT_EQ(b.current, nullptr);
  OverlayItemAnimator_Copy(&a, &a);  // onto itself: nothing
  // The first update took one wait out of the queue as the current one, which leaves 9 of 10;
  // copying onto itself must not clear them.
  EXPECT_EQ(OverlayItemAnimator_CountQueued(&a), 9);
  // The waits run one an update, each finished once, in order.
  for (int i = 0; i < 12; ++i) Step(&a);
  // Thirteen updates ran for ten waits, so the exact count also shows that the spare updates
  // finish nothing twice.
  ASSERT_EQ(finished.size(), 10u);
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(finished[i], OVERLAY_ITEM_WAIT * 100 + i);
  OverlayItemAnimator_Cancel(&a);
  for (uint32_t i = 0; i < 10; ++i) OverlayItemAnimator_Queue(&a, OVERLAY_ITEM_WAIT, 0.0f, 0, nullptr, nullptr, i);
  EXPECT_EQ(OverlayItemAnimator_CountQueued(&a), 10);  // every node back after the cancel
}

TEST_F(ItemAnimator, AMoveWithoutDelayFinishesOnlyOnceTheItemStoppedAndSwitchesShowAndHide) {
  OVERLAY_ITEM_ANIMATOR a;
  OverlayItemAnimator_Init(&a, &owner, kItem);
  OverlayItemAnimator_QueueMove(&a, nullptr, 40.0f, -12.0f, 1.0f, &Finish, 1);
  OverlayItemAnimator_Queue(&a, OVERLAY_ITEM_OFF, 0.0f, 0, nullptr, &Finish, 2);
  Step(&a);  // the move starts
  ASSERT_NE(a.item, nullptr);
  // The target offset is already in place on the update that starts the move; only the item's
  // playing state tells that it is still under way.
  EXPECT_FLOAT_EQ(a.item->head.offset[0], 40.0f);
  EXPECT_FLOAT_EQ(a.item->head.offset[1], -12.0f);
  EXPECT_TRUE(OverlayItemAnimator_IsItemPlaying(&a));
  int32_t steps = 0;
  // The limit of 20 steps turns a move that never finishes into a failed check instead of an
  // endless loop.
  while (finished.empty() && steps < 20) {
    Step(&a);
    ++steps;
  }
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0], 101);
  EXPECT_GE(steps, 4);  // a 1 s move at 0.25 s a step
  EXPECT_FALSE(OverlayItemAnimator_IsItemPlaying(&a));
  EXPECT_FALSE(a.item->flags & MENU_ITEM_VISIBLE);  // the switch-off started with the move's finish
  // The switch-off has begun but not yet reported its finish, so this node queues behind it and is
  // given two updates.
  OverlayItemAnimator_Queue(&a, OVERLAY_ITEM_ON, 0.0f, 0, nullptr, nullptr, 3);
  Step(&a);
  Step(&a);
  EXPECT_TRUE(a.item->flags & MENU_ITEM_VISIBLE);
}

}  // namespace item_animator_test
