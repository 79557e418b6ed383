#include <gtest/gtest.h>

#include "gameplay/courteval/offence/move_decision.h"

namespace move_decision_test {

// Each setter writes its word into the listed options only; the options
// past the count keep what they had.
TEST(MoveDecisionSetters, OnlyTheListedOptionsTakeTheValue) {
  MOVE_DECISION d{};
  for (MOVE_OPTION& o : d.options) o.pass_kind = o.lead_side = o.flight_code = -7;
  d.option_count = 3;
  Player_SetDecisionListKinds(&d, 2);
  Player_SetDecisionSides(&d, 1);
  Player_SetDecisionWord3(&d, 4);
  for (int32_t i = 0; i < MOVE_OPTIONS; ++i) {
    const bool listed = i < 3;
    EXPECT_EQ(d.options[i].pass_kind, listed ? 2 : -7) << i;
    EXPECT_EQ(d.options[i].lead_side, listed ? 1 : -7) << i;
    EXPECT_EQ(d.options[i].flight_code, listed ? 4 : -7) << i;
  }
  // A count beyond the table stops at its end; no record, nothing.
  d.option_count = 99;
  Player_SetDecisionSides(&d, 2);
  EXPECT_EQ(d.options[MOVE_OPTIONS - 1].lead_side, 2);
  Player_SetDecisionSides(nullptr, 2);
}

}  // namespace move_decision_test
