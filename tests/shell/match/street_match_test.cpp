// Street games played by the program's own services in a match with the
// default clips: the rules' dead ball of a made basket ends when the check
// ball puts the ball back in play, and a user's button press shortens the
// wait for the check ball.
#include <gtest/gtest.h>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/street/street_games.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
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
    default_match::DEFAULT_MATCH::Start(1);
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

// In the half-court legends game the check ball after a basket comes 2 s
// into the dead ball; a user pressing the skip button (the players' poll of
// every controller slot) brings it at 0.5 s.
int32_t g_press = 0;
TEST_F(STREET_PLAY, AButtonPressShortensTheCheckBallWait) {
  PLAYER_MODE_SERVICES saved = *Player_GetModeServices();
  int32_t frames[2] = {};
  for (const int32_t press : {0, 1}) {
    SCOPED_TRACE(press);
    g_press = 0;
    default_match::DEFAULT_MATCH match;
    ASSERT_EQ(street_fixture::Start(6, street_fixture::Options()), 1);
    default_match::DEFAULT_MATCH::Start(1);
    PLAYER_MODE_SERVICES mode = *Player_GetModeServices();
    mode.input_pressed = [](int32_t slot, int32_t) { return slot == 0 && g_press ? 0x4u : 0u; };
    Player_SetModeServices(&mode);
    RULES_STATE* r = Rules_GetState();
    int32_t f = 0;
    for (; f < 60 * 120 && !r->dead_ball; ++f) default_match::DEFAULT_MATCH::Step();
    ASSERT_EQ(r->dead_ball, 1) << "a basket within two minutes";
    for (; f < 60 * 150 && GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL; ++f)
      default_match::DEFAULT_MATCH::Step();
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
    r->inbounder = nullptr;
    g_press = press;
    int32_t n = 0;
    for (; n < 60 * 5 && !r->inbounder; ++n) default_match::DEFAULT_MATCH::Step();
    frames[press] = n;
    g_press = 0;
    Player_SetModeServices(&saved);
    GameType_DestroyCurrent();
  }
  // Both count from the same frame of the dead ball, so the press takes
  // the 1.5 s between the two waits off.
  EXPECT_LT(frames[1], frames[0]);
  EXPECT_NEAR(frames[0] - frames[1], 90, 3);
}

}  // namespace
}  // namespace street_match_test
