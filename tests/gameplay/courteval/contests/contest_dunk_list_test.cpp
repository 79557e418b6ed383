#include "gameplay/courteval/contests/dunk_contest_update.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/anim/body/dunk_flight.h"
#include "gameplay/anim/courtside/contest_dunks.h"
#include "tests/support/default_clips_fixture.h"

namespace contest_dunk_list_test {

// Every shipped contest dunk, plain and mirrored, starts out on the floor
// facing the rim: the clip runs straight, so a dunk turned away from the
// rim would release beside it, out of a dunk's reach.
TEST(ContestDunkList, EveryShippedDunkRunsAtTheRim) {
  default_clips_fixture::LOADED_CLIPS clips;
  int32_t count = 0;
  const ANIM_CONTEST_DUNK_ENTRY* list = CourtEval_GetContestDunkList(&count);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(count, 2);
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
      ANIM_FLIGHT_PLAN plan{};
      ANIM_DUNK_PLAN_RESULT result{};
      Anim_BuildDunkFlightPlanEx(&plan, 1.0f, &list[i].dunk, 0, mirrored, ANIM_CONTEST_RIM_POINT, &result);
      const float dx = ANIM_CONTEST_RIM_POINT[0] - plan.start[0], dz = ANIM_CONTEST_RIM_POINT[2] - plan.start[2];
      EXPECT_GT(std::hypot(dx, dz), 200.0f) << "entry " << i << " mirrored " << mirrored;
      const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
      const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(plan.start_facing - toward));
      EXPECT_LT(std::abs(off), 182) << "entry " << i << " mirrored " << mirrored << " faces within a degree";
    }
  }
}

}  // namespace contest_dunk_list_test
