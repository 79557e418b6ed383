#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/shell/match/default_match.h"

namespace locomotion_goal_match_test {

class LOCOMOTION_GOAL_IN_A_DEFAULT_MATCH : public match_fixture::GAME_START_TEST {};

// In a default match the locomotion choices' goal test tells a moving
// player from one at his spot: a player short of his goal moves clearly
// faster, on average, than one at it, and both answers come up in live
// play (with nothing behind the test every player stood at his goal).
TEST_F(LOCOMOTION_GOAL_IN_A_DEFAULT_MATCH, PlayersShortOfTheirGoalMoveFasterThanPlayersAtIt) {
  default_match::SCALE_LEVEL level(1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  int64_t counts[2] = {0, 0};
  double speeds[2] = {0.0, 0.0};
  for (int32_t f = 0; f < 60 * 90; ++f) {
    default_match::DEFAULT_MATCH::Step();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) continue;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (Actor_GetCourtSlot(a) <= 0 || !a->anim_state || !a->physics) continue;
      const int32_t at_goal = MultiAnim_HasReachedLocomotionGoal(a) ? 1 : 0;
      ++counts[at_goal];
      speeds[at_goal] += std::hypot(a->physics->velocity[0], a->physics->velocity[2]);
    }
  }
  ASSERT_GT(counts[0], 0) << "some live-play frames find a player short of his goal";
  ASSERT_GT(counts[1], 0) << "some find a player at it";
  const double short_speed = speeds[0] / static_cast<double>(counts[0]);
  const double at_speed = speeds[1] / static_cast<double>(counts[1]);
  EXPECT_GT(short_speed, 1.5 * at_speed) << "short of the goal " << short_speed << " cm/s, at it " << at_speed;
}

}  // namespace locomotion_goal_match_test
