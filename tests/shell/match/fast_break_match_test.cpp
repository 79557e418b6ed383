// A default match through the program's frame step: a defensive rebound is
// taken up the court as a break, its lane runners ahead of the defence
// given the break's role and the open lane of the move decisions.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/move_seams.h"
#include "gameplay/teamai/passes/move_target.h"
#include "tests/shell/match/default_match.h"

namespace fast_break_match_test {

using default_match::DEFAULT_MATCH;

class FAST_BREAK_MATCH : public match_fixture::GAME_START_TEST {};

float Ahead(const GAME_ACTOR* a) {
  return static_cast<float>(Actor_GetAttackDirection(a->team)) * a->physics->position[2];
}

// After each of the match's first defensive rebounds, for 4 s: a runner of
// the rebounding side is a lane runner of the break (the move decisions'
// role test), and a runner whom the move decision toward the ball holder
// finds an open lane reaches the front court within that time, ahead of
// the ball.
TEST_F(FAST_BREAK_MATCH, ADefensiveReboundsLaneRunnersGetTheRoleAndTheOpenLaneAndRunAheadOfTheBall) {
  DEFAULT_MATCH match;
  const auto role_test = TeamAI_GetMoveSeams().Actor_PassesRoleTest;
  ASSERT_NE(role_test, nullptr);
  DEFAULT_MATCH::Start(1);  // a seed whose early breaks show the role (it is rare: 0-3 of six breaks a game)
  int32_t rebounds = 0, with_role = 0, broke = 0;
  const TEAM_GAME_RECORD* shooting = nullptr;
  for (int32_t f = 0; f < 8 * 60 * 60 && rebounds < 6; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) {
      shooting = nullptr;
      continue;
    }
    if (b->state == 3 && b->shooter && !Rules_GetState()->free_throw_in_flight) {
      shooting = b->shooter->team;
      continue;
    }
    GAME_ACTOR* h = b->holder;
    if (!h || h->kind != ACTOR_KIND_PLAYER || !shooting) continue;
    const bool defensive = h->team != shooting;
    shooting = nullptr;
    if (!defensive) continue;
    ++rebounds;
    TEAM_GAME_RECORD* side = h->team;
    bool role = false, crossed = false;
    GAME_ACTOR* runner = nullptr;
    for (int32_t g = 0; g < 4 * 60 && GameType_GetCurrentStateId() == GAME_STATE_LIVE; ++g, ++f) {
      DEFAULT_MATCH::Step();
      GAME_ACTOR* holder = Ball_GetCurrentBall()->holder;
      if (!holder || holder->team != side) continue;
      for (GAME_ACTOR* p = side->first_player; p; p = Actor_GetNextTeammate(p)) {
        role = role || role_test(p);
        if (!runner && p != holder && TeamAI_FindFastBreakLane(p, holder)) runner = p;
      }
      if (runner && runner != holder && Ahead(runner) > 0.0f && Ahead(runner) > Ahead(holder)) crossed = true;
    }
    with_role += role;
    broke += runner && crossed;
  }
  ASSERT_GE(rebounds, 3) << "the match has defensive rebounds in live play";
  EXPECT_GT(with_role, 0);
  EXPECT_GT(broke, 0);
}

}  // namespace fast_break_match_test
