#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "league/game_mode/career/career_moments.h"
#include "league/game_mode/career/career_tables.h"
#include "tools/career/career_table_writer.h"

namespace career_tables_test {

TEST(CareerMomentKinds, RewardsAndTheEmptyRow) {
  EXPECT_EQ(GameMode_GetMomentReward(1), 250);
  EXPECT_EQ(GameMode_GetMomentReward(19), 2000);
  EXPECT_EQ(GameMode_GetMomentReward(38), 100);
  EXPECT_EQ(GameMode_GetMomentReward(0), 0);
  EXPECT_EQ(GameMode_GetMomentReward(39), 0);
  const CAREER_MOMENT_KIND_ROW* row = GameMode_GetMomentKindRow(14);
  EXPECT_EQ(row->packed & 0x7Fu, 100u);     // chance
  EXPECT_EQ(row->packed >> 7 & 0x7Fu, 90u);  // priority
  EXPECT_EQ(row->title_hash, 0xB76EDC01u);
}

TEST(CareerTables, DefaultsAndDamagedFiles) {
  GameMode_ResetCareerTables();
  EXPECT_EQ(GameMode_GetCapTableValue(2, 19), 99);
  EXPECT_EQ(GameMode_GetCostMultiplier(0, 0), 1.0f);
  EXPECT_EQ(GameMode_GetHeightRow(0)[0].factor, 1.0f);
  EXPECT_EQ(GameMode_IsListedStarPlayer(0), 0);

  const std::vector<uint8_t> good = CareerTableWriter_Build();
  ASSERT_EQ(GameMode_InstallCareerTables(good.data(), static_cast<uint32_t>(good.size())), 1);
  EXPECT_EQ(GameMode_GetCapTableValue(2, 19), 75);
  EXPECT_EQ(GameMode_GetCostMultiplier(150, 30), 0.5f);
  EXPECT_EQ(GameMode_GetCostMultiplier(35, 2), 2.0f);
  EXPECT_EQ(GameMode_IsListedStarPlayer(0), 0);  // the data names no star

  using PATCH = void (*)(CAREER_TABLE_FILE*);
  const PATCH patches[] = {
      [](CAREER_TABLE_FILE* t) { t->magic ^= 1; },
      [](CAREER_TABLE_FILE* t) { t->version = 2; },
      [](CAREER_TABLE_FILE* t) { t->fields = 150; },
      [](CAREER_TABLE_FILE* t) { t->star_count = CAREER_TABLE_STARS + 1; },
      [](CAREER_TABLE_FILE* t) { t->caps[4][4] = 100; },
      [](CAREER_TABLE_FILE* t) { t->caps[4][4] = 0; },
      [](CAREER_TABLE_FILE* t) { t->multipliers[9][1] = NAN; },
      [](CAREER_TABLE_FILE* t) { t->multipliers[9][1] = -0.5f; },
      [](CAREER_TABLE_FILE* t) { t->heights[2][3].height_cm = INFINITY; },
      [](CAREER_TABLE_FILE* t) { t->heights[2][3].factor = NAN; },
  };
  for (size_t i = 0; i < sizeof patches / sizeof patches[0]; ++i) {
    CAREER_TABLE_FILE t;
    std::memcpy(&t, good.data(), sizeof t);
    patches[i](&t);
    EXPECT_EQ(GameMode_InstallCareerTables(&t, sizeof t), 0) << "patch " << i;
    EXPECT_STRNE(GameMode_GetCareerTablesError(), "") << "patch " << i;
    EXPECT_EQ(GameMode_GetCapTableValue(2, 19), 75) << "the installed tables stay, patch " << i;
  }
  EXPECT_EQ(GameMode_InstallCareerTables(good.data(), static_cast<uint32_t>(good.size()) - 1), 0);
  EXPECT_EQ(GameMode_InstallCareerTables(nullptr, sizeof(CAREER_TABLE_FILE)), 0);

  // Star ids past the count never match.
  CAREER_TABLE_FILE t;
  std::memcpy(&t, good.data(), sizeof t);
  t.star_count = 1;
  t.star_ids[0] = 1013;
  t.star_ids[1] = 77;
  ASSERT_EQ(GameMode_InstallCareerTables(&t, sizeof t), 1);
  EXPECT_EQ(GameMode_IsListedStarPlayer(1013), 1);
  EXPECT_EQ(GameMode_IsListedStarPlayer(77), 0);
  GameMode_ResetCareerTables();
}

TEST(CareerMomentState, LoadRefusesABadRecentCount) {
  CAREER_MOMENT_STATE* state = GameMode_GetCareerMomentState();
  std::memset(state, 0, sizeof *state);
  CAREER_MOMENT_STATE saved = {};
  saved.active_kind = 7;
  saved.recent_count = 5;
  saved.recent[4] = {3, 1};
  ASSERT_EQ(GameMode_LoadCareerMoments(&saved), 1);
  EXPECT_EQ(std::memcmp(state, &saved, sizeof saved), 0);

  CAREER_MOMENT_STATE bad = saved;
  for (int32_t count : {6, -1}) {
    bad.recent_count = count;
    EXPECT_EQ(GameMode_LoadCareerMoments(&bad), 0) << count;
    EXPECT_EQ(std::memcmp(state, &saved, sizeof saved), 0) << count;
  }
  std::vector<uint8_t> out(GameMode_GetCareerMomentStateSize());
  GameMode_SaveCareerMoments(out.data());
  EXPECT_EQ(std::memcmp(out.data(), &saved, sizeof saved), 0);
  std::memset(state, 0, sizeof *state);
}

}  // namespace career_tables_test
