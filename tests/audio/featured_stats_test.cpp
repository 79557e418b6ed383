/*
 * Runs the short list of featured stats through its order of calls: begin with a subject and
 * scope, add ids, sort, then read by index. The list and the rank service are shared by the whole
 * program, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include "audio/events/featured_stats.h"

namespace featured_stats_test {

class FeaturedStats : public ::testing::Test {
 protected:
  void TearDown() override {
    Audio_SetFeaturedStatServices(nullptr);
    Audio_BeginFeaturedStats(0, 0, nullptr, nullptr);
  }
};

TEST_F(FeaturedStats, EntriesReadOnceSortedBySubjectRank) {
  // The lowest rank comes first: 55 ranks 45, 18 ranks 82, 17 ranks 83, 3 ranks 97 and 1 ranks 99.
  static const AUDIO_FEATURED_STAT_SERVICES ranks = {
      [](const void*, int32_t id, int32_t scope) { return scope == 21 ? 100 - id : 0; }, nullptr};
  Audio_SetFeaturedStatServices(&ranks);
  int subject = 0;
  ASSERT_EQ(Audio_BeginFeaturedStats(0, 21, &subject, nullptr), 1);
  for (int32_t id : {3, 55, 224, 18, 1, 17, 19}) Audio_AddFeaturedStat(id);  // 224 refused, the sixth dropped
  // Entries can be read only after the sort, so 0 comes back although five ids are stored.
  EXPECT_EQ(Audio_GetFeaturedStat(0), 0);
  Audio_SortFeaturedStats();
  EXPECT_EQ(Audio_GetFeaturedStat(0), 55);
  EXPECT_EQ(Audio_GetFeaturedStat(1), 18);
  EXPECT_EQ(Audio_GetFeaturedStat(4), 1);
  EXPECT_EQ(Audio_GetFeaturedStat(5), 0);
  EXPECT_EQ(Audio_GetFeaturedStat(-1), 0);

  // A refused begin leaves the list; an accepted one clears it.
  EXPECT_EQ(Audio_BeginFeaturedStats(2, 20, nullptr, nullptr), 0);
  EXPECT_EQ(Audio_BeginFeaturedStats(0, 39, nullptr, nullptr), 0);
  EXPECT_EQ(Audio_GetFeaturedStat(0), 55);
  ASSERT_EQ(Audio_BeginFeaturedStats(1, 20, nullptr, nullptr), 1);
  Audio_AddFeaturedStat(19);
  Audio_AddFeaturedStat(3);
  Audio_SortFeaturedStats();  // no subject: the order they came in
  EXPECT_EQ(Audio_GetFeaturedStat(0), 19);
  EXPECT_EQ(Audio_GetFeaturedStat(2), 0);
}

}  // namespace featured_stats_test
