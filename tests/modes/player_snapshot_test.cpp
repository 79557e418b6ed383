#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/matrix.h"
#include "gameplay/players/clips/pose_chains.h"
#include "modes/franchise/player_snapshot.h"

namespace player_snapshot_test {

KZMATRIX Unit(float x = 0, float y = 0, float z = 0) {
  KZMATRIX m{};
  for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1;
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  return m;
}

TEST(PlayerSnapshot, LocalMatricesChainThroughTheSkeletonInPlace) {
  const PLAYER_SKELETON saved = *Player_GetStandardSkeleton();
  PLAYER_SKELETON k{};
  for (int32_t j = 1; j < PLAYER_SKELETON_JOINTS; ++j) k.parents[j - 1] = j == 2 ? 0 : j - 1;
  k.offsets[1] = {0, 10, 0, 0};
  ASSERT_EQ(Player_SetStandardSkeleton(&k), 1);
  KZMATRIX m[PLAYER_SKELETON_JOINTS];
  for (KZMATRIX& one : m) one = Unit(1, 0, 0);
  Util_MatrixFromAngleY(&m[0], 0x4000);
  const KZMATRIX root = Unit(0, 0, 500);
  EXPECT_EQ(Franchise_DrawPlayerSnapshot(m, m, &root), PLAYER_SKELETON_JOINTS);
  EXPECT_NEAR(m[0].m[3][2], 500, 1e-4f);
  // Joint 1: (1, 10, 0) through joint 0's quarter turn about y.
  KZMATRIX turn;
  Util_MatrixFromAngleY(&turn, 0x4000);
  EXPECT_NEAR(m[1].m[3][0], turn.m[0][0] + 10 * turn.m[1][0], 1e-4f);
  EXPECT_NEAR(m[1].m[3][1], 10, 1e-4f);
  EXPECT_NEAR(m[1].m[3][2], 500 + turn.m[0][2], 1e-4f);
  EXPECT_NEAR(m[2].m[3][2], m[1].m[3][2] - 10 * turn.m[1][2], 1e-4f) << "joint 2 hangs off the root too";
  EXPECT_NEAR(m[3].m[3][0], m[2].m[3][0] + turn.m[0][0], 1e-4f);
  Player_SetStandardSkeleton(&saved);
}

}  // namespace player_snapshot_test
