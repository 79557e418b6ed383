/*
 * Reserves, commits and touches pages, then checks that the in-use flags follow the writes and the
 * decommit.
 */
#include <gtest/gtest.h>

#include "platform/memory.h"

namespace memory_test {

TEST(PlatformMemory, PagesInUseAreTheTouchedOnesUntilDecommitted) {
  const uint64_t page = Platform_PageSize();
  uint8_t* p = static_cast<uint8_t*>(Platform_ReserveMemory(8 * page));
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(Platform_CommitMemory(p, 8 * page), 1);
  // Committing alone must not count as use. One write hits the first byte of page 1, the other the
  // last byte of page 6, so either end marks its page.
  p[1 * page] = 1;
  p[6 * page + page - 1] = 2;
  uint8_t flags[8];
  ASSERT_EQ(Platform_PagesInUse(p, 8, flags), 1);
  const uint8_t touched[8] = {0, 1, 0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(flags[i], touched[i]) << i;
  ASSERT_EQ(Platform_DecommitMemory(p + 6 * page, page), 1);
  ASSERT_EQ(Platform_PagesInUse(p, 8, flags), 1);
  EXPECT_EQ(flags[1], 1);
  EXPECT_EQ(flags[6], 0);
  EXPECT_EQ(Platform_ReleaseMemory(p, 8 * page), 1);
}

}  // namespace memory_test
