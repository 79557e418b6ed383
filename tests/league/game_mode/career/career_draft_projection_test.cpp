#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "league/game_mode/career/career_draft_projection.h"
#include "tools/career/draft_projection_writer.h"

namespace career_draft_projection_test {

struct CRITERION_CASE {
  int32_t archetype, k, stat;
  float low, high;
  int32_t weight;
};

TEST(CareerDraftProjection, TheWrittenTableHoldsTheKnownRowsAndEmptyOthers) {
  const std::vector<uint8_t> file = DraftProjectionWriter_Build();
  ASSERT_EQ(GameMode_InstallDraftProjection(file.data(), static_cast<uint32_t>(file.size())), 1);
  const CRITERION_CASE cases[] = {
      {0, 0, 18, 0, 10, 40}, {0, 4, 19, 4, 0, 10},       {1, 1, 55, 0, 32, 50},
      {6, 1, 55, 0, 32, 60}, {12, 4, 109, 0.25f, 0.5f, 15}, {23, 2, 67, 0, 10, 10},
      {2, 0, 0, 0, 0, 0},    {30, 4, 0, 0, 0, 0},        {31, 0, 0, 0, 0, 0},  // outside the table
      {0, 5, 0, 0, 0, 0},
  };
  for (const CRITERION_CASE& c : cases) {
    int32_t stat = -1, weight = -1;
    float low = -1, high = -1;
    GameMode_GetDraftCriterion(c.archetype, c.k, &stat, &low, &high, &weight);
    EXPECT_EQ(stat, c.stat) << c.archetype << "/" << c.k;
    EXPECT_FLOAT_EQ(low, c.low) << c.archetype << "/" << c.k;
    EXPECT_FLOAT_EQ(high, c.high) << c.archetype << "/" << c.k;
    EXPECT_EQ(weight, c.weight) << c.archetype << "/" << c.k;
  }
  GameMode_ResetDraftProjection();
}

TEST(CareerDraftProjection, ADamagedFileIsRefusedWholeAndTheTableKept) {
  const std::vector<uint8_t> good = DraftProjectionWriter_Build();
  ASSERT_EQ(GameMode_InstallDraftProjection(good.data(), static_cast<uint32_t>(good.size())), 1);
  DRAFT_PROJECTION_FILE base;
  std::memcpy(&base, good.data(), sizeof base);
  struct CASE {
    const char* name;
    void (*damage)(DRAFT_PROJECTION_FILE*);
  };
  const CASE cases[] = {
      {"magic", [](DRAFT_PROJECTION_FILE* t) { t->magic ^= 1; }},
      {"shape", [](DRAFT_PROJECTION_FILE* t) { t->criteria = 4; }},
      {"weights not 100", [](DRAFT_PROJECTION_FILE* t) { t->rows[0][0].weight = 39; }},
      {"weight below 0", [](DRAFT_PROJECTION_FILE* t) { t->rows[2][0].weight = -5; t->rows[2][1].weight = 105; }},
      {"bound not a number", [](DRAFT_PROJECTION_FILE* t) { t->rows[1][2].high = std::nanf(""); }},
      {"no range", [](DRAFT_PROJECTION_FILE* t) { t->rows[6][0].high = t->rows[6][0].low; }},
      // Both bounds finite, their distance not: the term would be inf / inf.
      {"range not a number", [](DRAFT_PROJECTION_FILE* t) { t->rows[0][1].low = -3e38f; t->rows[0][1].high = 3e38f; }},
  };
  for (const CASE& c : cases) {
    DRAFT_PROJECTION_FILE bad = base;
    c.damage(&bad);
    EXPECT_EQ(GameMode_InstallDraftProjection(&bad, sizeof bad), 0) << c.name;
    EXPECT_STRNE(GameMode_GetDraftProjectionError(), "") << c.name;
    int32_t weight = 0;
    GameMode_GetDraftCriterion(0, 0, nullptr, nullptr, nullptr, &weight);
    EXPECT_EQ(weight, 40) << c.name;
  }
  EXPECT_EQ(GameMode_InstallDraftProjection(good.data(), static_cast<uint32_t>(good.size() - 1)), 0);
  GameMode_ResetDraftProjection();
}

}  // namespace career_draft_projection_test
