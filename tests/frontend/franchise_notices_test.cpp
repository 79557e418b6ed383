/*
 * Notices of four text ids wait in a fixed-size, first-in first-out queue, and taking one copies
 * it into the shown texts. Queue and shown texts are global, so the test clears them before and
 * after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frontend/franchise/franchise_notices.h"

namespace franchise_notices_test {

std::vector<uint32_t> Shown() {
  const uint32_t* t = FranchiseMenu_GetNoticeTexts();
  return {t[0], t[1], t[2], t[3]};
}

TEST(FranchiseNotices, QueuedNoticesAreTakenInOrderIntoTheShownTextsAndAFullQueueDropsTheNew) {
  FranchiseMenu_ClearNotices();
  EXPECT_EQ(FranchiseMenu_TakeQueuedNotice(), 0) << "nothing queued";
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{0, 0, 0, 0}));
  for (uint32_t n = 1; n <= FRANCHISE_NOTICE_QUEUE; ++n) {
    // The four ids differ, so texts stored in the wrong order would show.
    const uint32_t texts[4] = {n, n + 100, n + 200, n + 300};
    ASSERT_EQ(FranchiseMenu_QueueNotice(texts), 1);
  }
  const uint32_t extra[4] = {99, 99, 99, 99};
  EXPECT_EQ(FranchiseMenu_QueueNotice(extra), 0);
  EXPECT_EQ(FranchiseMenu_CountQueuedNotices(), FRANCHISE_NOTICE_QUEUE);
  ASSERT_EQ(FranchiseMenu_TakeQueuedNotice(), 1);
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{1, 101, 201, 301}));
  // Room again: the new one goes behind the fifteen waiting.
  ASSERT_EQ(FranchiseMenu_QueueNotice(extra), 1);
  // Sixteen takes empty the queue: notices 2 to 16 come first, and the late one is left showing.
  for (int32_t i = 0; i < FRANCHISE_NOTICE_QUEUE; ++i) ASSERT_EQ(FranchiseMenu_TakeQueuedNotice(), 1);
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{99, 99, 99, 99}));
  EXPECT_EQ(FranchiseMenu_TakeQueuedNotice(), 0);
  EXPECT_EQ(Shown(), (std::vector<uint32_t>{99, 99, 99, 99})) << "an empty take keeps the shown texts";
  FranchiseMenu_ClearNotices();
}

}  // namespace franchise_notices_test
