#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "league/records/player_stat_value.h"

namespace player_stat_value_test {

const PLAYERDATA* const kPlayer = reinterpret_cast<const PLAYERDATA*>(uintptr_t{0x1000});
int32_t asked_scope = -1, asked_stat = -1;

float Value(const PLAYERDATA* player, int32_t stat, int32_t scope, int32_t) {
  asked_scope = scope;
  asked_stat = stat;
  return player == kPlayer ? 12.5f : -1.0f;
}
int32_t Pack(int32_t stat, float value) { return static_cast<int32_t>(std::lround(value * 100.0f)) + stat; }

// Without the engine a value reads 0 and rounds by truncation, safe at the
// edges; with it the season's value is asked and the engine's display form
// answers.
TEST(PlayerStatValue, ReadsTheSeasonValueAndRoundsToTheDisplayForm) {
  RosterRecord_SetStatServices(nullptr);
  EXPECT_EQ(RosterRecord_GetPlayerStatValue(kPlayer, 55), 0.0f);
  const struct {
    float value;
    int32_t shown;
  } cases[] = {{1.9f, 1},
               {-1.9f, -1},
               {0.0f, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {3e9f, std::numeric_limits<int32_t>::max()},
               {-3e9f, std::numeric_limits<int32_t>::min()}};
  for (const auto& c : cases) EXPECT_EQ(RosterRecord_RoundStatValue(55, c.value), c.shown) << c.value;

  const ROSTERRECORD_STAT_SERVICES services = {&Value, &Pack};
  RosterRecord_SetStatServices(&services);
  EXPECT_EQ(RosterRecord_GetPlayerStatValue(kPlayer, 55), 12.5f);
  EXPECT_EQ(asked_scope, ROSTERRECORD_STAT_SCOPE);
  EXPECT_EQ(asked_stat, 55);
  asked_stat = -1;
  EXPECT_EQ(RosterRecord_GetPlayerStatValue(nullptr, 55), 0.0f);
  EXPECT_EQ(asked_stat, -1) << "a null player asks nothing";
  EXPECT_EQ(RosterRecord_RoundStatValue(3, 1.234f), 126);
  RosterRecord_SetStatServices(nullptr);
}

}  // namespace player_stat_value_test
