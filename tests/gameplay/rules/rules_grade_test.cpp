#include <gtest/gtest.h>

#include "gameplay/rules/rules_queries.h"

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

}  // namespace rules_grade_test
