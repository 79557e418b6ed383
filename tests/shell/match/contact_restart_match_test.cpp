// A holder's contact foul in live play that no jump ball takes (the default
// game names no secondary actor to toss one) gives the ball to the defence: a throw-in from the sideline level with
// the ball, a restart due 3 s later while play waits, then the defence
// throwing in.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/events/contact_restart.h"
#include "tests/shell/match/default_match.h"

namespace contact_restart_match_test {
namespace {

using default_match::DEFAULT_MATCH;

constexpr int32_t kHeld = 1;
constexpr int32_t kWaiting = 18;

class CONTACT_RESTART_MATCH : public match_fixture::GAME_START_TEST {};

TEST_F(CONTACT_RESTART_MATCH, AHoldersContactFoulGivesTheDefenceASidelineThrowIn) {
  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    DEFAULT_MATCH match;
    DEFAULT_MATCH::Start(seed);
    GAME_ACTOR* holder = nullptr;
    for (int32_t f = 0; f < 4 * 60 * 60 && !holder; ++f) {
      DEFAULT_MATCH::Step();
      GAME_BALL* ball = Ball_GetCurrentBall();
      if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball && ball->state == kHeld && ball->holder &&
          ball->holder->physics && ball->holder->team == Rules_GetState()->offence)
        holder = ball->holder;
    }
    ASSERT_NE(holder, nullptr) << "no holder in live play";
    GAME_ACTOR* defender = match_fixture::NearestOnCourtOpponent(holder);
    ASSERT_NE(defender, nullptr);
    TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
    const float ball_x = Ball_GetCurrentBall()->position[0];
    const float now = Rules_Now();

    Ball_CheckContactFoul(holder, defender);
    EXPECT_EQ(GameType_GetCurrentStateId(), kWaiting);
    ASSERT_TRUE(Rules_IsPendingHookArmed());
    EXPECT_NEAR(Rules_GetPendingRecord()->due_time, now + TEAMAI_CONTACT_RESTART_DELAY, 1e-3f);
    const float* spot = Rules_GetState()->inbound_spot;
    EXPECT_GE(std::fabs(spot[0]), 762.0f) << "not a sideline spot";
    EXPECT_EQ(spot[0] < 0.0f, ball_x < 0.0f) << "the throw-in is on the other side of the ball";
    EXPECT_LE(std::fabs(spot[2]), TEAMAI_CONTACT_RESTART_Z_LIMIT + 1.0f);
    EXPECT_EQ(Rules_GetState()->inbound_team, defence);

    // Play waits out the delay, then the defence throws in.
    int32_t waited = 0;
    while (GameType_GetCurrentStateId() == kWaiting && waited < 20 * 60) DEFAULT_MATCH::Step(), ++waited;
    EXPECT_GE(waited, static_cast<int32_t>(TEAMAI_CONTACT_RESTART_DELAY * 60.0f) - 2);
    EXPECT_NE(GameType_GetCurrentStateId(), kWaiting) << "the restart never came";
    // The ball goes to the throw-in team's inbounder, and play goes on.
    const GAME_ACTOR* thrower = nullptr;
    for (int32_t f = 0; f < 20 * 60 && !thrower; ++f) {
      const GAME_BALL* ball = Ball_GetCurrentBall();
      if (ball && ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER && ball->holder->team == defence)
        thrower = ball->holder;
      DEFAULT_MATCH::Step();
    }
    EXPECT_NE(thrower, nullptr) << "the fouled-on team never got the ball; state " << GameType_GetCurrentStateId();
  }
}

}  // namespace
}  // namespace contact_restart_match_test
