#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "stats/availability/stat_availability.h"
#include "stats/ids/stat_ids.h"
#include "stats/value/stat_value.h"

namespace stat_ids_test {

// What the presentation and the commentary's featured list lend the aliases.
struct ALIAS_SOURCES {
  int32_t script = 0;
  int32_t ready = 0;
  int32_t featured[5] = {};
};
ALIAS_SOURCES sources;

class StatAliases : public ::testing::Test {
 protected:
  void SetUp() override {
    sources = {};
    static const STATS_ALIAS_SERVICES aliases = {
        [] { return sources.script; },
        [](int32_t k) { return sources.ready && k >= 0 && k < 5 ? sources.featured[k] : 0; }};
    Stats_SetAliasServices(&aliases);
  }
  void TearDown() override { Stats_SetAliasServices(nullptr); }
};

TEST_F(StatAliases, TheScriptStatAndTheFeaturedListResolveOneLevel) {
  sources.script = 55;
  EXPECT_EQ(Stats_ResolveAlias(218), 55);
  EXPECT_EQ(Stats_GetValueType(218), STATS_VALUE_COUNT);
  sources.script = 109;
  EXPECT_EQ(Stats_GetValueType(218), STATS_VALUE_FRACTION);
  EXPECT_EQ(Stats_IsDerived(218), 1);
  sources.script = 0;  // after the presentation resets
  EXPECT_EQ(Stats_ResolveAlias(218), 0);
  EXPECT_EQ(Stats_GetPlayerValue(nullptr, 218, 0, 0), 0.0f);

  sources.featured[0] = 18;
  sources.featured[1] = 218;
  for (int32_t id = 219; id <= 223; ++id) EXPECT_EQ(Stats_ResolveAlias(id), 0) << id;  // not sorted yet
  sources.ready = 1;
  EXPECT_EQ(Stats_ResolveAlias(219), 18);
  // An alias naming an alias is not resolved again: 218 taken as an id is invalid.
  sources.script = 55;
  EXPECT_EQ(Stats_ResolveAlias(220), 218);
  EXPECT_EQ(Stats_IsPlayerStatAvailable(220, 0), 0);
  EXPECT_EQ(Stats_ResolveAlias(221), 0);
  EXPECT_EQ(Stats_ResolveAlias(217), 217);
  EXPECT_EQ(Stats_ResolveAlias(224), 224);
  sources.featured[2] = 400;  // a target outside the id space counts as none
  EXPECT_EQ(Stats_ResolveAlias(221), 0);
}

TEST(StatIds, PackingByValueType) {
  struct CASE {
    int32_t id;
    float value;
    int32_t packed;
  };
  for (const CASE& c : {CASE{55, -2.7f, -2}, CASE{55, 31.9f, 31}, CASE{109, 0.5f, 8192}, CASE{109, -0.25f, -4096},
                        CASE{56, 1.005f, 100}, CASE{56, 1.125f, 113}, CASE{56, 600000.0f, 52428700},
                        CASE{114, 25.4567f, 25457}, CASE{114, 1.0e9f, 524287000}, CASE{136, -0.0005f, -1},
                        CASE{0, 7.9f, 7}, CASE{223, 3.5f, 3}}) {
    EXPECT_EQ(Stats_PackRankValue(c.id, c.value), c.packed) << c.id << " " << c.value;
  }
  EXPECT_EQ(Stats_PackRankValue(55, std::nanf("")), 0);
  EXPECT_EQ(Stats_PackRankValue(109, 1.0e9f), std::numeric_limits<int32_t>::max());  // fractions are not clamped
}

TEST(StatIds, ValueTypesAtTheRangeEdges) {
  struct CASE {
    int32_t id, type;
  };
  for (const CASE& c : {CASE{55, 0}, CASE{56, 1}, CASE{58, 1}, CASE{59, 0}, CASE{108, 0}, CASE{109, 3}, CASE{112, 3},
                        CASE{113, 2}, CASE{134, 2}, CASE{135, 1}, CASE{136, 2}, CASE{137, 1}, CASE{145, 3}, CASE{146, 2},
                        CASE{147, 0}, CASE{174, 0}, CASE{175, 2}, CASE{176, 0}, CASE{183, 3}, CASE{186, 0},
                        CASE{195, 0}, CASE{196, 1}, CASE{197, 1}, CASE{198, 0}, CASE{-5, 0}, CASE{400, 0}})
    EXPECT_EQ(Stats_GetValueType(c.id), c.type) << c.id;
  EXPECT_EQ(Stats_LeaderCategories[13].stat_id, 183);
  EXPECT_EQ(Stats_LeaderCategories[39].lower_is_better, 1);
  EXPECT_EQ(Stats_ScopeChoices[8], 14);
}

TEST(StatIds, SaturatingConversion) {
  EXPECT_EQ(Stats_SaturateToInt(std::nan("")), 0);
  EXPECT_EQ(Stats_SaturateToInt(1.0e12), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Stats_SaturateToInt(-1.0e12), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Stats_SaturateToInt(-std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Stats_SaturateToInt(-7.9), -7);
}

}  // namespace stat_ids_test
