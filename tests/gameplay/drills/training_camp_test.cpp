// The training camp's drills and driver: the nine drills' items, scoring
// marking an item done, the record met once every item is, a reset, the
// driver's phases and its return from free play, and a default text for
// every text the camp names.
#include <gtest/gtest.h>

#include <set>

#include "gameplay/drills/training_camp.h"

namespace training_camp_test {

TEST(TrainingCamp, ScoringMarksItemsDoneUntilTheRecordIsMetAndAResetClearsIt) {
  for (int32_t d = 0; d < TRAINING_CAMP_DRILLS; ++d) TrainingCamp_ResetProgress(d);
  EXPECT_EQ(TrainingCamp_GetItemCount(-1), 0);
  EXPECT_EQ(TrainingCamp_GetItemCount(TRAINING_CAMP_DRILLS), 0);
  const int32_t n = TrainingCamp_GetItemCount(0);
  ASSERT_GE(n, 2);
  EXPECT_EQ(TrainingCamp_IsRequirementMet(0), 0);
  TrainingCamp_SetUpItem(0, 0);
  EXPECT_EQ(TrainingCamp_GetDriver().phase, TRAINING_CAMP_SET_UP);
  TrainingCamp_ScoreItem(0, 0);
  EXPECT_EQ(TrainingCamp_IsItemDone(0, 0), 1);
  EXPECT_EQ(TrainingCamp_GetDoneCount(0), 1);
  EXPECT_EQ(TrainingCamp_IsRequirementMet(0), 0) << "one item left";
  TrainingCamp_ScoreItem(0, n);  // past the drill's items
  EXPECT_EQ(TrainingCamp_GetDoneCount(0), 1);
  for (int32_t i = 1; i < n; ++i) TrainingCamp_ScoreItem(0, i);
  EXPECT_EQ(TrainingCamp_IsRequirementMet(0), 1);
  EXPECT_EQ(TrainingCamp_GetDoneCount(1), 0) << "another drill keeps its own progress";
  TrainingCamp_ResetProgress(0);
  EXPECT_EQ(TrainingCamp_GetDoneCount(0), 0);

  // Free play keeps the item it left for the resume.
  TrainingCamp_StartPractice(2, 1);
  TrainingCamp_EnterFreePlay(2);
  EXPECT_EQ(TrainingCamp_GetDriver().phase, TRAINING_CAMP_FREE_PLAY);
  TrainingCamp_Resume();
  EXPECT_EQ(TrainingCamp_GetDriver().phase, TRAINING_CAMP_PRACTICE);
  EXPECT_EQ(TrainingCamp_GetDriver().item, 1);
}

TEST(TrainingCamp, EveryTextTheCampNamesHasADefaultAndEachItemATipAndARetryLine) {
  std::set<uint32_t> spelled;
  uint32_t id = 0;
  for (int32_t i = 0; TrainingCamp_GetDefaultText(i, &id); ++i) spelled.insert(id);
  for (int32_t d = 0; d < TRAINING_CAMP_DRILLS; ++d) {
    ASSERT_GT(TrainingCamp_GetItemCount(d), 0) << d;
    EXPECT_TRUE(spelled.count(TrainingCamp_GetTitleText(d))) << d;
    EXPECT_TRUE(spelled.count(TrainingCamp_GetRecordText(d))) << d;
    for (int32_t i = 0; i < TrainingCamp_GetItemCount(d); ++i) {
      EXPECT_TRUE(spelled.count(TrainingCamp_GetItemNameText(d, i))) << d << " " << i;
      const TRAINING_CAMP_COACH_LINE* lines = nullptr;
      ASSERT_EQ(TrainingCamp_GetCoachLines(d, i, &lines), 2);
      EXPECT_EQ(lines[0].retry, 0);
      EXPECT_EQ(lines[1].retry, 1);
      EXPECT_TRUE(spelled.count(lines[0].text) && spelled.count(lines[1].text)) << d << " " << i;
    }
  }
}

}  // namespace training_camp_test
