// The training camp's drills and driver: the nine drills' items, scoring
// marking an item done, the record met once every item is, a reset, the
// driver's phases and its return from free play, and a default text for
// every text the camp names.
#include <gtest/gtest.h>

#include <set>
#include <vector>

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
      const uint32_t* buttons = nullptr;
      const uint32_t* texts = nullptr;
      const int32_t inputs = TrainingCamp_GetItemInputs(d, i, &buttons, &texts);
      ASSERT_GE(inputs, 1) << d << " " << i;
      for (int32_t k = 0; k < inputs; ++k) EXPECT_TRUE(buttons[k] && spelled.count(texts[k])) << d << " " << i << " " << k;
    }
  }
}

// A practised move's inputs: the next one moves the try on, a wrong one
// ends it missed, the last one ends it hit; a finished try is shown for 2 s
// and then the fresh try is; presses outside practice or of other buttons
// change nothing.
TEST(TrainingCamp, PracticePressesWorkThroughTheMovesInputsAndAFinishedTryShowsForTwoSeconds) {
  const uint32_t* buttons = nullptr;
  ASSERT_EQ(TrainingCamp_GetItemInputs(0, 2, &buttons, nullptr), 3);  // "Between the legs"
  const auto progress = [] {
    const TRAINING_CAMP_INPUT_PROGRESS p = Rules_GetTutorialInputProgress();
    return std::vector<int32_t>{p.next, p.finished, p.success};
  };
  TrainingCamp_Tick(5.0f);  // past any earlier test's try
  TrainingCamp_SetUpItem(0, 2);
  TrainingCamp_MatchInput(buttons[0]);
  TrainingCamp_StartPractice(0, 2);
  EXPECT_EQ(progress(), (std::vector<int32_t>{0, -1, 0})) << "a press before practice counts for nothing";
  TrainingCamp_MatchInput(buttons[0]);
  EXPECT_EQ(progress(), (std::vector<int32_t>{1, -1, 0}));
  TrainingCamp_MatchInput(0x10000u);  // not one of the camp's buttons
  EXPECT_EQ(progress(), (std::vector<int32_t>{1, -1, 0}));
  TrainingCamp_MatchInput(buttons[0] == 0x1u ? 0x2u : 0x1u);
  EXPECT_EQ(progress(), (std::vector<int32_t>{-1, 2, 0})) << "a wrong button misses";
  TrainingCamp_Tick(1.9f);
  EXPECT_EQ(progress(), (std::vector<int32_t>{-1, 2, 0}));
  TrainingCamp_Tick(0.2f);
  EXPECT_EQ(progress(), (std::vector<int32_t>{0, -1, 0})) << "the fresh try after 2 s";
  for (int32_t k = 0; k < 3; ++k) TrainingCamp_MatchInput(buttons[k]);
  EXPECT_EQ(progress(), (std::vector<int32_t>{-1, 2, 1}));
  TrainingCamp_Tick(2.5f);
  TrainingCamp_ScoreItem(0, 2);
  TrainingCamp_MatchInput(buttons[0]);
  EXPECT_EQ(progress(), (std::vector<int32_t>{0, -1, 0})) << "scored: practice is over";
  TrainingCamp_ResetProgress(0);
}

// Each drill's main actor and its moves take roles the five positions
// give; other positions have none.
TEST(TrainingCamp, TheRolesComeFromThePositionsAndEveryDrillNamesOne) {
  uint32_t all = 0;
  for (int32_t p = 0; p < 5; ++p) {
    EXPECT_NE(TrainingCamp_GetPositionRole(p), 0u) << p;
    EXPECT_EQ(all & TrainingCamp_GetPositionRole(p), 0u) << "one bit a position";
    all |= TrainingCamp_GetPositionRole(p);
  }
  EXPECT_EQ(TrainingCamp_GetPositionRole(5), 0u);
  EXPECT_EQ(TrainingCamp_GetPositionRole(-1), 0u);
  for (int32_t d = 0; d < TRAINING_CAMP_DRILLS; ++d) {
    EXPECT_NE(TrainingCamp_GetMainRoleMask(d) & all, 0u) << d;
    EXPECT_NE(TrainingCamp_GetItemRoleMask(d, 0) & all, 0u) << d;
  }
  EXPECT_EQ(TrainingCamp_GetMainRoleMask(TRAINING_CAMP_DRILLS), 0u);
  EXPECT_EQ(TrainingCamp_GetItemRoleMask(0, TRAINING_CAMP_MAX_ITEMS), 0u);
}

}  // namespace training_camp_test
