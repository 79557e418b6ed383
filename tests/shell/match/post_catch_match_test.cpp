// The catch's finish in a started default match: the catching state ends in
// the ball code's finish, so a receiver who asked for a pass while he caught
// throws it as the catch ends, where the bare free-movement switch kept the
// request waiting. A catch with the post flag asks the multi-actor code for
// a post move alone; the default clip set has no such move, so it ends as a
// plain catch.
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/events/post_up.h"
#include "tests/shell/match/default_match.h"

namespace post_catch_match_test {

using default_match::DEFAULT_MATCH;

class POST_CATCH_MATCH : public match_fixture::GAME_START_TEST {};

// The live-play catches of a match: the first gets a pending pass, the
// second the post flag as well. Each ends out of the free-movement state
// it used to end in only when a move was taken.
TEST_F(POST_CATCH_MATCH, TheCatchEndsInTheBallCodesFinish) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  const struct {
    int32_t post_flag, pending;
  } catches[] = {{0, 4}, {1, 0}};
  int32_t done = 0;
  GAME_ACTOR* receiver = nullptr;
  for (int32_t f = 0; f < 60 * 90 && done < 2; ++f) {
    DEFAULT_MATCH::Step();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) continue;
    if (!receiver) {
      for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && !receiver; a = Actor_GetNextOfKind(a))
        if (a->anim_state && a->anim_state->desc == &ANIM_STATE_CATCHING && a->controller) receiver = a;
      if (!receiver) continue;
      receiver->anim_state->pending_catch = catches[done].post_flag;
      receiver->anim_state->pending_move = catches[done].pending;
      receiver->anim_state->pending_move_argument = 0;
      continue;
    }
    const ANIM_STATE_DESC* d = receiver->anim_state->desc;
    if (d == &ANIM_STATE_CATCHING) {
      // The catch's own capture may replace the pending pair: keep ours.
      receiver->anim_state->pending_move = catches[done].pending;
      continue;
    }
    receiver->anim_state->pending_catch = 0;
    EXPECT_NE(d, &Player_PostState) << "no solo post move in the default clips";
    if (catches[done].pending) {
      EXPECT_EQ(receiver->controller->requested_move, catches[done].pending) << "the pass taken at the catch's end";
      EXPECT_EQ(receiver->anim_state->pending_move, 0);
    }
    receiver = nullptr;
    ++done;
  }
  EXPECT_EQ(done, 2) << "two live-play catches";
}

}  // namespace post_catch_match_test
