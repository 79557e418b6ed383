#include <gtest/gtest.h>

#include "ui/menu/lists/list_scroller.h"

namespace {

LIST_SCROLLER Ten() {
  LIST_SCROLLER s{};
  s.Init(10, 100.0f, 25.0f, 4.0f);  // four items a page
  return s;
}

}  // namespace

TEST(ListScroller, ScrollToMovesOnlyForItemsOutOfView) {
  LIST_SCROLLER s = Ten();
  EXPECT_EQ(s.ScrollTo(2), 0);  // fully visible: the target stays
  EXPECT_EQ(s.target, 0.0f);
  EXPECT_EQ(s.ScrollTo(6), 1);  // becomes the last item shown
  EXPECT_EQ(s.target, 75.0f);
  s.offset = 75.0f;
  EXPECT_EQ(s.ScrollTo(1), 1);  // back: becomes the first
  EXPECT_EQ(s.target, 25.0f);
  EXPECT_EQ(s.ScrollTo(-1), 0);
  EXPECT_EQ(s.ScrollTo(10), 0);
  EXPECT_EQ(s.target, 25.0f);
}

TEST(ListScroller, JumpToClampsToAFullLastPageAndGoesNegativeForAShortList) {
  LIST_SCROLLER s = Ten();
  s.JumpTo(9);
  EXPECT_EQ(s.offset, 150.0f);
  EXPECT_EQ(s.target, 150.0f);
  EXPECT_EQ(s.FirstVisible(), 6);
  LIST_SCROLLER shorter{};
  shorter.Init(2, 100.0f, 25.0f, 4.0f);
  shorter.JumpTo(1);
  EXPECT_EQ(shorter.offset, -50.0f);
}

TEST(ListScroller, UpdateEasesAndReportsArrivalOnce) {
  LIST_SCROLLER s = Ten();
  s.ScrollTo(9);
  int32_t arrivals = 0, frame_of_arrival = -1;
  for (int32_t frame = 0; frame < 600; ++frame)
    if (s.Update(1.0f / 60)) {
      ++arrivals;
      frame_of_arrival = frame;
    }
  EXPECT_EQ(arrivals, 1);
  EXPECT_GT(frame_of_arrival, 0);
  EXPECT_EQ(s.offset, 150.0f);
  EXPECT_EQ(s.velocity, 0.0f);
  s.offset = 37.0f;
  EXPECT_EQ(s.PhaseInItem(), 12.0f);
}

TEST(ListScroller, TheThumbStepsOnePerItemAndFillsTheSpanWhenNothingScrolls) {
  LIST_SCROLLER s = Ten();  // N = 10 - 4 + 1 = 7
  s.offset = 37.5f;         // one and a half items
  float x = 0, step = 0;
  ListScroller_PlaceThumb(&s, 70.0f, 1, &x, &step);
  EXPECT_FLOAT_EQ(step, 10.0f);
  EXPECT_FLOAT_EQ(x, 15.0f);
  LIST_SCROLLER one{};
  one.Init(4, 100.0f, 25.0f, 4.0f);  // N = 1: the whole span
  ListScroller_PlaceThumb(&one, 70.0f, 0, &x, &step);
  EXPECT_FLOAT_EQ(step, 70.0f);
  // Fewer items than a page: a full thumb at 0, nothing divided.
  LIST_SCROLLER few{};
  few.Init(1, 100.0f, 25.0f, 4.0f);
  few.offset = 5.0f;
  ListScroller_PlaceThumb(&few, 70.0f, 0, &x, &step);
  EXPECT_EQ(step, 70.0f);
  EXPECT_EQ(x, 0.0f);
}
