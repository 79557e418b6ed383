#include <gtest/gtest.h>

#include <vector>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/drills/tutorial_objectives.h"

namespace tutorial_objectives_test {
namespace {

std::vector<float> popups;
int32_t locked_group = -2;

const TUTORIAL_OBJECTIVE_SERVICES kServices = {
    [](uint32_t, int32_t, float value) { popups.push_back(value); },
    [] { popups.clear(); },
    [](int32_t group) { return group == locked_group ? 1 : 0; },
};

class TUTORIAL_OBJECTIVES_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    Tutorial_SetObjectiveServices(&kServices);
    // The entries stamp the root clock: a match test before leaves it running.
    GameTimer_SetRootSeconds(0.0f);
    popups.clear();
    locked_group = -2;
    GameType_ClearDrillCues(&record_);
  }
  void TearDown() override {
    Tutorial_SetObjectiveServices(nullptr);
    GameTimer_SetRootSeconds(0.0f);
  }
  TutorialObjectiveRecord record_{};
};

TEST_F(TUTORIAL_OBJECTIVES_TEST, ABareSuccessScoresOneAndAMadeBasketDoublesIt) {
  EXPECT_EQ(record_.Score(), 1);
  GameType_AddDrillCue(&record_, Tutorial_GetModifier(TUTORIAL_MOD_MADE_BASKET));
  EXPECT_EQ(record_.Score(), 2);
  // With award points the factor doubles them, and an add modifier adds.
  record_.Award(Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, 1));  // 300
  GameType_AddDrillCue(&record_, Tutorial_GetModifier(TUTORIAL_MOD_DEFENSIVE_STOP));
  EXPECT_EQ(record_.Score(), (300 + 100) * 2);
  record_.Award(Tutorial_FindAwardRow(TUTORIAL_AWARDS_SPECIAL_SHOT, 3));  // -100
  EXPECT_EQ(record_.Score(), (300 + 100) * 2 - 100);
}

TEST_F(TUTORIAL_OBJECTIVES_TEST, ARowPaysUpToItsMostAwardsAndALockedRowCountsWithoutPaying) {
  const TutorialAwardRow* once = Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, 5);  // 100, most 1
  EXPECT_EQ(record_.Award(once), 1);
  EXPECT_EQ(record_.Award(once), 1);  // still counts for the notification
  EXPECT_EQ(record_.bonus, 100);
  const TutorialAwardRow* thrice = Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, 0);  // 100, most 3
  for (int32_t i = 0; i < 5; ++i) record_.Award(thrice);
  EXPECT_EQ(record_.bonus, 100 + 300);
  EXPECT_EQ(popups.size(), 4u);
  locked_group = 3;
  EXPECT_EQ(record_.Award(Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, 1)), 1);
  EXPECT_EQ(record_.bonus, 400);
  EXPECT_EQ(record_.entry_count, 2);
  EXPECT_EQ(record_.Award(nullptr), 0);
  EXPECT_EQ(Tutorial_FindAwardRow(TUTORIAL_AWARDS_MOVE, 99), nullptr);
  // The bit tables take the first row sharing a bit.
  EXPECT_EQ(Tutorial_FindAwardRow(TUTORIAL_AWARDS_SHOT_FLAG, 0x6)->key, 0x2u);
  EXPECT_EQ(Tutorial_FindAwardRow(TUTORIAL_AWARDS_MASKED_ACTION, 0x4000)->points, 50);
}

TEST_F(TUTORIAL_OBJECTIVES_TEST, OnlyEightRowsAndFourModifiersAreHeld) {
  for (uint32_t key = 0; key < 9; ++key)
    EXPECT_EQ(record_.Award(Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, key)), key < 8 ? 1 : 0) << key;
  popups.clear();
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(GameType_AddDrillCue(&record_, Tutorial_GetModifier(TUTORIAL_MOD_TEAM_ACTION)), 1);
  EXPECT_EQ(GameType_AddDrillCue(&record_, Tutorial_GetModifier(TUTORIAL_MOD_STEAL)), 0);
  EXPECT_EQ(popups.size(), 4u);  // the dropped one posts nothing
  EXPECT_EQ(record_.modifier_count, 4);
  GameTimer_SetRootSeconds(3.0f);
  record_.Award(Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, 0));
  EXPECT_EQ(record_.LastEntryTime(), 0.0f);  // the last entry, not the latest time
  GameType_ClearDrillCues(&record_);
  EXPECT_EQ(record_.entry_count, 0);
  EXPECT_TRUE(popups.empty());
}

TEST_F(TUTORIAL_OBJECTIVES_TEST, AgingLowersEachEntrysRowCounterByItsCountPlusOneNotBelowZero) {
  const TutorialAwardRow* once = Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, 5);
  const TutorialAwardRow* thrice = Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, 0);
  const TutorialAwardRow* untouched = Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, 2);
  record_.Award(once);                                // count 0
  for (int32_t i = 0; i < 3; ++i) record_.Award(thrice);  // count 2
  struct CASE {
    int32_t once_before, thrice_before, once_after, thrice_after;
  };
  const CASE cases[] = {{5, 5, 4, 2}, {1, 3, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.once_before * 10 + c.thrice_before);
    once->counter = c.once_before;
    thrice->counter = c.thrice_before;
    untouched->counter = 7;
    GameType_AgeDrillCues(&record_);
    EXPECT_EQ(once->counter, c.once_after);
    EXPECT_EQ(thrice->counter, c.thrice_after);
    EXPECT_EQ(untouched->counter, 7) << "a row without an entry keeps its counter";
  }
  GameType_AgeDrillCues(nullptr);
  GameType_ClearDrillCues(&record_);
  untouched->counter = 7;
  GameType_AgeDrillCues(&record_);
  EXPECT_EQ(untouched->counter, 7);
  Tutorial_ClearAwardCounters();
}

}  // namespace
}  // namespace tutorial_objectives_test
