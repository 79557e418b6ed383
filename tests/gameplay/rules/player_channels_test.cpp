// The performance scale and the channel zones.
#include <gtest/gtest.h>

#include "gameplay/rules/player_channels.h"
#include "gameplay/rules/rules_queries.h"

namespace player_channels_test {

TEST(PlayerChannels, PointsMapOntoTheScoreAroundSeventyFive) {
  // The cases fit a slope of 1 out to 10 points either side of zero and one half beyond: 15 points
  // give 75 + 10 + 2.5 = 87.5.
  const struct {
    float points, score;
  } cases[] = {{0.0f, 75.0f}, {5.0f, 80.0f}, {15.0f, 87.5f}, {20.0f, 90.0f}, {-20.0f, 60.0f}, {-25.0f, 57.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Rules_MapChannelPointsToScore(c.points), c.score) << c.points;
  // The floor equals the score that -25 points map to.
  EXPECT_FLOAT_EQ(Rules_GetMinimumPerformanceScore(), 57.5f);
}

TEST(PlayerChannels, TheGradeFractionIsTheShareOfTheScoresBand) {
  // A score on a boundary opens the upper band, so 63 gives 0; 65 is halfway from 63 to 67, and
  // 120 is held at 1.
  const struct {
    float score, fraction;
  } cases[] = {{61.5f, 0.5f}, {63.0f, 0.0f}, {65.0f, 0.5f}, {96.0f, 0.75f}, {98.5f, 0.5f}, {100.0f, 1.0f},
               {57.5f, 0.0f}, {120.0f, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Rules_GetGradeFraction(c.score), c.fraction) << c.score;
  EXPECT_EQ(Rules_GradeFromScore(59.9f), 1);
  EXPECT_EQ(Rules_GradeFromScore(97.0f), 13);
}

// The baseline strip, both corners and the ellipse, by the attack
// direction; past the ellipse's rim and the corners' outer side, none.
TEST(PlayerChannels, TheZonesHoldTheBaselineTheCornersAndTheEllipse) {
  // The zone query takes no zone argument, so the shared zones are set up first.
  Rules_ResetChannelZones();
  const struct {
    // The sign picks the end of the court: z = -1400 is inside for -1 but outside for 1.
    int32_t direction;
    float x, z;
    int32_t in;
  } cases[] = {{1, 0.0f, 1400.0f, 1},      {-1, 0.0f, -1400.0f, 1},  {1, 0.0f, -1400.0f, 0},
               {1, -700.0f, 1250.0f, 1},   {1, 700.0f, 1250.0f, 1},  {1, 0.0f, 1099.12f - 213.0f, 1},
               {1, 150.0f, 1099.12f - 150.0f, 1}, {1, 160.0f, 1099.12f - 160.0f, 0},
               {1, 808.0f, 1335.405f, 0},   {1, 400.0f, 900.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(Rules_IsInChannelZone(c.direction, c.x, c.z), c.in) << c.x << " " << c.z;
}

}  // namespace player_channels_test
