// A default match through the program's frame step: a thrown-in pass is
// caught and live play resumes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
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

// The thrower-in's walk to his spot runs at the middle of a locomotion
// speed band: with his walk's speeds (0.9 and 0.625, 0.625 and 0.4 when slow)
// snapped, the stick never shows one of them unsnapped while he walks in the
// locomotion state. Most throwers-in walk in the free-movement state, where
// the speed is not snapped: the seeds play on until one's game has a
// thrower-in walking in locomotion (seed 20's does).
TEST_F(THROW_IN_CATCH, TheThrowerInWalksToHisSpotAtTheMiddleOfASpeedBand) {
  int32_t snapped = 0, raw = 0;
  std::string tried;
  for (const uint32_t seed : {20u, 3u, 5u, 8u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    default_match::DEFAULT_MATCH match;
    default_match::SCALE_LEVEL level(1);
    default_match::DEFAULT_MATCH::Start(seed);
    const RULES_STATE* r = Rules_GetState();
    snapped = 0;
    const void* last_table = nullptr;
    const GAME_ACTOR* last_thrower = nullptr;
    for (int32_t f = 0; f < 4 * 7200 && snapped < 60; ++f) {
      default_match::DEFAULT_MATCH::Step();
      GAME_ACTOR* t = r->inbounder;
      if (GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL || !t || !t->anim_state || !t->controller) continue;
      const BEHAVIOR_ENTRY* top = Behavior_GetTop(t);
      if (!top || top->row != &BEHAVIOR_TAKE_INBOUND_SPOT) continue;
      if (t->anim_state->desc != &ANIM_STATE_LOCOMOTION || !t->anim_state->choice_table) continue;
      // The walk snaps its speed to the bands of the table it has when it
      // steers; a frame whose state changed the table after that tells
      // nothing.
      const void* table = t->anim_state->choice_table;
      const bool settled = table == last_table && t == last_thrower;
      last_table = table;
      last_thrower = t;
      if (!settled) continue;
      const float m = t->controller->stick_magnitude;
      for (const float speed : {0.9f, 0.625f, 0.4f}) {
        const float band = Anim_GetLocomotionSpeed(t, speed);
        if (std::fabs(band - speed) < 0.002f) continue;  // a band whose middle is the speed tells nothing
        raw += m == speed;
        snapped += m == band;
      }
    }
    if (snapped > 0) break;
    tried += " " + std::to_string(seed);
  }
  EXPECT_EQ(raw, 0);
  EXPECT_GT(snapped, 0) << "no thrower-in walked in locomotion in the seeds' games:" << tried;
}

}  // namespace throw_in_catch_test
