// What the ball actions ask of other code, answered in a default match: the
// shot start tells the rules of the shot while the shooter still holds his
// ball, so a counting ball's shot calls the defence's help.
#include <gtest/gtest.h>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/ball/reaction_queue.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/shot_start.h"
#include "gameplay/rules/holder_picks.h"
#include "tests/shell/match/default_match.h"

namespace ball_actions_wiring_test {
namespace {

using default_match::DEFAULT_MATCH;

constexpr int32_t kFrames = 4 * 60 * 60;
constexpr int32_t kHeld = 1;
constexpr uint32_t kCountingBall = 0x200u;  // the flag a practice's counting ball carries

class BALL_ACTIONS_WIRING : public match_fixture::GAME_START_TEST {
 protected:
  // The help the notices call, counted when it comes from a shooter who
  // has just moved on into the shot state with his ball.
  static inline int32_t from_shot_state = 0;
  struct COUNTED_HELP {
    COUNTED_HELP() {
      from_shot_state = 0;
      RULES_NOTICE_SERVICES s{};
      s.Ball_QueueDefenceHelp = [] {
        const GAME_BALL* ball = Ball_GetCurrentBall();
        const GAME_ACTOR* holder = ball ? ball->holder : nullptr;
        if (holder && holder->anim_state && holder->anim_state->desc == &MULTIANIM_STATE_SHOT) ++from_shot_state;
        Ball_QueueDefenceHelp();
      };
      Rules_SetNoticeServices(&s);
    }
    ~COUNTED_HELP() {
      RULES_NOTICE_SERVICES s{};
      s.Ball_QueueDefenceHelp = &Ball_QueueDefenceHelp;
      Rules_SetNoticeServices(&s);
    }
  };
};

// Every ball a holder gets in live play counts; some shot of the first
// minutes moves on into the shot state and its notice reaches the help.
TEST_F(BALL_ACTIONS_WIRING, AShotStartIsNoticedByTheRulesInAMatch) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    DEFAULT_MATCH match;
    COUNTED_HELP help;
    DEFAULT_MATCH::Start(seed);
    for (int32_t f = 0; f < kFrames && !from_shot_state; ++f) {
      GAME_BALL* ball = Ball_GetCurrentBall();
      if (GameType_GetCurrentStateId() == GAMETYPE_STATE_LIVE && ball && ball->state == kHeld)
        ball->flags |= kCountingBall;
      DEFAULT_MATCH::Step();
    }
    EXPECT_GT(from_shot_state, 0) << "no shot start was told to the rules";
  }
}

}  // namespace
}  // namespace ball_actions_wiring_test
