#include <gtest/gtest.h>

#include "modes/franchise/franchise_queries.h"

namespace franchise_queries_test {

TEST(FranchiseQueries, PickGradesStartAtTheSecondThreshold) {
  struct Case {
    int32_t value, grade;
  } cases[] = {{0, 0}, {499999, 0}, {500000, 0}, {1499999, 0}, {1500000, 1}, {31999999, 8}, {32000000, 9},
               {40000000, 9}};
  for (const Case& c : cases) EXPECT_EQ(Franchise_GradePickValue(c.value), c.grade) << c.value;
}

}  // namespace franchise_queries_test
