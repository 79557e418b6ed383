// A default match through the program's frame step: a thrown-in pass is
// caught and live play resumes.
#include <gtest/gtest.h>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/shell/match/default_match.h"

namespace throw_in_catch_test {

class THROW_IN_CATCH : public match_fixture::GAME_START_TEST {};

TEST_F(THROW_IN_CATCH, TheFirstThrowInPassIsCaughtAndLivePlayResumes) {
  default_match::DEFAULT_MATCH match;
  // The program's level (module start-up sets it): the thrower-in's pass
  // is then a special play's, whose records are the second fallback lists.
  default_match::SCALE_LEVEL level(1);
  default_match::DEFAULT_MATCH::Start(7);
  const RULES_STATE* r = Rules_GetState();
  // A throw-in whose count runs out is handed in by the rules, not caught:
  // the test waits for the first thrown-in pass.
  GAME_ACTOR* inbounder = nullptr;
  bool caught = false;
  for (int32_t f = 0; f < 4 * 7200 && !caught; ++f) {
    default_match::DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    const int32_t state = GameType_GetCurrentStateId();
    if (state == GAME_STATE_DEAD_BALL && b && b->holder && b->holder == r->inbounder) inbounder = r->inbounder;
    if (!inbounder || state != GAME_STATE_LIVE) continue;
    ASSERT_NE(b->holder, nullptr);
    EXPECT_NE(b->holder, inbounder);
    EXPECT_EQ(b->holder->team, inbounder->team);
    EXPECT_GT(Rules_GetGameClock(), 0.0f);
    caught = Anim_GetStateCategory(b->holder) == 0x11;  // caught in the catch state
    inbounder = nullptr;
  }
  EXPECT_TRUE(caught);
}

}  // namespace throw_in_catch_test
