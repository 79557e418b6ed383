#include <gtest/gtest.h>

#include "online/franchise/franchise_transfer.h"

namespace franchise_transfer_test {

TEST(FranchiseTransfer, ProgressIsFullWithoutATransferAndAClampedShareOfItsTotal) {
  struct CASE {
    ONLINE_FRANCHISE_TRANSFER transfer;
    float progress;
  } const cases[] = {
      {{0, 10, 40}, 1.0f},  // none runs: whatever the counts say
      {{1, 0, 0}, 0.0f},    // a running transfer of no size yet
      {{1, 10, 40}, 0.25f},
      {{1, 50, 40}, 1.0f},  // more arrived than announced
  };
  for (const CASE& c : cases) EXPECT_FLOAT_EQ(Online_GetTransferProgress(&c.transfer), c.progress);
  EXPECT_FLOAT_EQ(Online_GetTransferProgress(nullptr), 1.0f);
  EXPECT_FLOAT_EQ(Online_GetTransferProgress(Online_GetFranchiseTransfer()), 1.0f) << "none runs at start";
}

}  // namespace franchise_transfer_test
