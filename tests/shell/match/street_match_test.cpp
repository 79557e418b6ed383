// Street games played by the program's own services in a match with the
// default clips: the rules' dead ball of a made basket ends when the check
// ball puts the ball back in play.
#include <gtest/gtest.h>

#include "gameplay/gametype/game_type_current.h"
#include "gameplay/gametype/street_games.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/shell/match/default_match.h"
#include "tests/support/street_fixture.h"

namespace street_match_test {
namespace {

class STREET_PLAY : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    GameType_DestroyCurrent();
    match_fixture::GAME_START_TEST::TearDown();
  }
};

// The dead ball gates the inbound, the players' expressions and the
// coaches' stoppage work, so live play must end it, in the half-court and
// the full-court legends games alike.
TEST_F(STREET_PLAY, LivePlayAfterABasketEndsTheDeadBall) {
  for (const int32_t kind : {6, 8}) {
    default_match::DEFAULT_MATCH match;
    ASSERT_EQ(street_fixture::Start(kind, street_fixture::Options()), 1) << kind;
    default_match::DEFAULT_MATCH::Start(7);
    const RULES_STATE* r = Rules_GetState();
    int32_t f = 0;
    for (; f < 60 * 120 && !r->dead_ball; ++f) default_match::DEFAULT_MATCH::Step();
    ASSERT_EQ(r->dead_ball, 1) << kind << ": a basket within two minutes";
    for (; f < 60 * 150 && GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL; ++f)
      default_match::DEFAULT_MATCH::Step();
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL) << kind << ": the check ball";
    for (; f < 60 * 150 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f)
      default_match::DEFAULT_MATCH::Step();
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE) << kind;
    default_match::DEFAULT_MATCH::Step();
    EXPECT_EQ(r->dead_ball, 0) << kind;
    GameType_DestroyCurrent();
  }
}

}  // namespace
}  // namespace street_match_test
