#include "gameplay/players/court/court_zones.h"

#include <gtest/gtest.h>

namespace court_zones_test {

// The zone table as published: centre x, centre z, half-width, half-depth,
// outer half-width, outer half-depth.
constexpr float kTable[PLAYER_STORED_ZONES][6] = {
    {0.00f, 891.54f, 243.84f, 160.02f, 436.28f, 317.74f},
    {0.00f, 1242.06f, 243.84f, 190.50f, 436.28f, 360.85f},
    {0.00f, 1066.80f, 243.84f, 175.26f, 436.28f, 339.30f},
    {0.00f, 670.56f, 243.84f, 182.88f, 436.28f, 350.07f},
    {0.00f, 762.00f, 243.84f, 91.44f, 436.28f, 220.76f},
    {0.00f, 1173.48f, 243.84f, 259.08f, 436.28f, 457.83f},
    {0.00f, -716.28f, 762.00f, 238.76f, 1169.07f, 429.10f},
    {0.00f, 716.28f, 762.00f, 238.76f, 1169.07f, 429.10f},
    {0.00f, -238.76f, 762.00f, 238.76f, 1169.07f, 429.10f},
    {0.00f, 1193.80f, 762.00f, 238.76f, 1169.07f, 429.10f},
    {-502.92f, 830.58f, 259.08f, 220.98f, 457.83f, 403.95f},
    {-407.67f, 830.58f, 163.83f, 220.98f, 323.13f, 403.95f},
    {-563.88f, 1242.06f, 198.12f, 190.50f, 371.62f, 360.85f},
    {-121.92f, 830.58f, 121.92f, 220.98f, 263.86f, 403.95f},
    {-182.88f, 1242.06f, 182.88f, 190.50f, 350.07f, 360.85f},
    {-121.92f, 1066.80f, 121.92f, 175.26f, 263.86f, 339.30f},
    {-407.67f, 670.56f, 163.83f, 182.88f, 323.13f, 350.07f},
    {-381.00f, 670.56f, 381.00f, 182.88f, 630.26f, 350.07f},
    {-285.75f, 1173.48f, 285.75f, 259.08f, 495.55f, 457.83f},
    {-407.67f, 1173.48f, 163.83f, 259.08f, 323.13f, 457.83f},
    {-407.67f, 1280.16f, 163.83f, 152.40f, 323.13f, 306.97f},
    {-259.08f, -955.04f, 259.08f, 477.52f, 457.83f, 766.76f},
    {-259.08f, 477.52f, 259.08f, 477.52f, 457.83f, 766.76f},
    {-533.40f, -477.52f, 228.60f, 477.52f, 414.73f, 766.76f},
    {-259.08f, 477.52f, 259.08f, 477.52f, 457.83f, 766.76f},
    {-228.60f, 868.68f, 533.40f, 563.88f, 845.78f, 888.89f},
    {-228.60f, 1143.00f, 533.40f, 289.56f, 845.78f, 500.94f},
    {-259.08f, -793.50f, 259.08f, 238.50f, 457.83f, 428.73f},
    {-259.08f, 55.62f, 259.08f, 238.50f, 457.83f, 428.73f},
    {-228.60f, -466.00f, 533.40f, 239.00f, 845.78f, 429.44f},
    {-228.60f, 533.12f, 533.40f, 239.00f, 845.78f, 429.44f},
    {-381.00f, -466.00f, 381.00f, 239.00f, 630.26f, 429.44f},
    {-381.00f, 533.12f, 381.00f, 239.00f, 630.26f, 429.44f},
    {-228.60f, -38.50f, 533.40f, 238.50f, 845.78f, 428.73f},
    {-228.60f, 1010.62f, 533.40f, 238.50f, 845.78f, 428.73f},
    {-640.08f, -1193.80f, 121.92f, 238.76f, 263.86f, 429.10f},
    {-640.08f, 55.88f, 121.92f, 238.76f, 263.86f, 429.10f},
    {-533.40f, -563.88f, 228.60f, 563.88f, 414.73f, 888.89f},
    {-533.40f, 1112.52f, 228.60f, 563.88f, 414.73f, 888.89f},
    {228.60f, -792.48f, 533.40f, 335.28f, 845.78f, 565.60f},
    {228.60f, 883.92f, 533.40f, 335.28f, 845.78f, 565.60f},
};

void ExpectZone(const PLAYER_COURT_ZONE& z, const float* row, float centre_x, int32_t index) {
  EXPECT_EQ(z.centre_x, centre_x) << index;
  EXPECT_EQ(z.centre_z, row[1]) << index;
  EXPECT_EQ(z.half_width, row[2]) << index;
  EXPECT_EQ(z.half_depth, row[3]) << index;
  EXPECT_NEAR(z.outer_half_width, row[4], 0.01f) << index;
  EXPECT_NEAR(z.outer_half_depth, row[5], 0.01f) << index;
}

TEST(COURT_ZONES, StoredZonesMatchTheTable) {
  Player_InitCourtZones();
  for (int32_t i = 0; i < PLAYER_STORED_ZONES; ++i) {
    PLAYER_COURT_ZONE z{};
    ASSERT_EQ(Player_GetCourtZone(&z, i), 1);
    ExpectZone(z, kTable[i], kTable[i][0], i);
  }
  PLAYER_COURT_ZONE z4{};
  Player_GetCourtZone(&z4, 4);
  EXPECT_NEAR(z4.outer_half_width, 436.28f, 0.005f);
  EXPECT_NEAR(z4.outer_half_depth, 220.76f, 0.005f);
}

TEST(COURT_ZONES, MirroredZonesNegateOnlyCentreX) {
  Player_InitCourtZones();
  for (int32_t i = PLAYER_STORED_ZONES; i < PLAYER_COURT_ZONES; ++i) {
    PLAYER_COURT_ZONE z{};
    ASSERT_EQ(Player_GetCourtZone(&z, i), 1);
    const float* row = kTable[i - PLAYER_MIRROR_ZONE_OFFSET];
    ExpectZone(z, row, -row[0], i);
  }
  PLAYER_COURT_ZONE z{};
  Player_GetCourtZone(&z, 40);
  EXPECT_FLOAT_EQ(z.centre_x, 228.6f);
  Player_GetCourtZone(&z, 41);
  EXPECT_FLOAT_EQ(z.centre_x, 502.92f);
  EXPECT_FLOAT_EQ(z.centre_z, 830.58f);
  Player_GetCourtZone(&z, 71);
  EXPECT_FLOAT_EQ(z.centre_x, -228.6f);
  EXPECT_FLOAT_EQ(z.centre_z, 883.92f);
}

}  // namespace court_zones_test
