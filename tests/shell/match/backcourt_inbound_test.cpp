// A default match's inbounds from under the other side's basket: the side
// that throws in brings all five over the half line within seconds while it
// keeps the ball (before, its trailers stood in the backcourt and a
// thrower-in stayed where he had passed, for the rest of the possession).
#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/shell/match/default_match.h"

namespace backcourt_inbound_test {

using default_match::DEFAULT_MATCH;

class BACKCOURT_INBOUND : public match_fixture::GAME_START_TEST {};

float Ahead(const GAME_ACTOR* a, const TEAM_GAME_RECORD* team) {
  return a->physics->position[2] * static_cast<float>(Actor_GetAttackDirection(team));
}

// The last of the side's on-court players, along its attack.
float Deepest(const TEAM_GAME_RECORD* team) {
  float z = 1e30f;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
    if (Actor_GetCourtSlot(p) > 0) z = std::min(z, Ahead(p, team));
  return z;
}

TEST_F(BACKCOURT_INBOUND, EveryAttackerCrossesTheHalfLineWithinEightSecondsOfTheInbound) {
  constexpr int32_t kWithin = 8 * 60;
  constexpr int32_t kHeld = 1, kPass = 5;
  for (const uint32_t seed : {1u, 4u}) {
    SCOPED_TRACE(seed);
    DEFAULT_MATCH match;
    DEFAULT_MATCH::Start(seed);
    int32_t crossed = 0, inbounds = 0;
    int32_t before = GameType_GetCurrentStateId();
    for (int32_t f = 0; f < 60 * 240 && crossed < 2; ++f) {
      DEFAULT_MATCH::Step();
      const int32_t state = GameType_GetCurrentStateId();
      const bool started = before == GAME_STATE_DEAD_BALL && state == GAME_STATE_LIVE;
      before = state;
      TEAM_GAME_RECORD* o = Rules_GetState()->offence;
      const GAME_BALL* ball = Ball_GetCurrentBall();
      if (!started || !o || ball->position[2] * static_cast<float>(Actor_GetAttackDirection(o)) >= 0.0f) continue;
      ++inbounds;
      // Followed until all five are over, or live play ends or the side no
      // longer has the ball (a shot, a loose ball, the other side's).
      int32_t g = 0;
      for (; g < kWithin && Deepest(o) <= 0.0f; ++g, ++f) {
        DEFAULT_MATCH::Step();
        const bool ours = ball->state == kHeld ? ball->holder && ball->holder->team == o
                                               : ball->state == kPass && ball->last_holder && ball->last_holder->team == o;
        if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || Rules_GetState()->offence != o || !ours) break;
      }
      before = GameType_GetCurrentStateId();
      if (Deepest(o) > 0.0f) {
        ++crossed;
        continue;
      }
      EXPECT_LT(g, kWithin) << "inbound " << inbounds << ": a player stayed behind the half line, "
                            << -Deepest(o) << " cm back";
    }
    EXPECT_EQ(crossed, 2) << "of " << inbounds << " backcourt inbounds";
  }
}

}  // namespace backcourt_inbound_test
