#include <gtest/gtest.h>

#include <cstring>

#include "league/records/player_data.h"
#include "modes/franchise/franchise_ratings.h"

namespace franchise_ratings_test {

TEST(FranchiseRatings, RoleFactorReadsTheThreeRoleBits) {
  const float factors[8] = {0.6f, 0.6f, 0.8f, 1.0f, 1.5f, 1.5f, 1.5f, 1.5f};
  PLAYERDATA p;
  std::memset(&p, 0, sizeof p);
  for (uint32_t role = 0; role < 8; ++role) {
    p.word116 = 0xFFFFFC7Fu | role << 7;  // every other bit set
    EXPECT_EQ(Franchise_GetRoleWeight(&p), factors[role]) << role;
  }
}

}  // namespace franchise_ratings_test
