#include <gtest/gtest.h>

#include "engine/hash/name_hash.h"
#include "gameplay/rules/stats/rules_queries.h"

namespace rules_grade_test {

// One grade step at each threshold, the threshold itself inside the step.
TEST(RulesGrade, StepsAtTheThresholds) {
  struct CASE {
    float score;
    int32_t grade;
  };
  for (const CASE& c : {CASE{-5, 1}, {0, 1}, {59.99f, 1}, {60, 2}, {63, 3}, {66.9f, 3}, {67, 4}, {70, 5}, {73, 6},
                        {75, 6}, {77, 7}, {80, 8}, {83, 9}, {87, 10}, {90, 11}, {93, 12}, {96.9f, 12}, {97, 13},
                        {150, 13}})
    EXPECT_EQ(Rules_GetRatingGrade(c.score), c.grade) << c.score;
}

// The grade's letter text; the table's entries by index, none outside.
TEST(RulesGrade, LetterTextsOfTheGrades) {
  EXPECT_EQ(Rules_GetRatingGradeText(59.9f), "F"_kzhash);
  EXPECT_EQ(Rules_GetRatingGradeText(60.0f), "D-"_kzhash);
  EXPECT_EQ(Rules_GetRatingGradeText(85.0f), "B"_kzhash);
  EXPECT_EQ(Rules_GetRatingGradeText(97.0f), "A+"_kzhash);
  EXPECT_EQ(Rules_GetRatingGradeText(130.0f), "A+"_kzhash);
  EXPECT_EQ(Rules_GetHashTableEntry(0), "F"_kzhash);
  EXPECT_EQ(Rules_GetHashTableEntry(12), "A+"_kzhash);
  EXPECT_EQ(Rules_GetHashTableEntry(13), 0u);
  EXPECT_EQ(Rules_GetHashTableEntry(-1), 0u);
}

}  // namespace rules_grade_test
