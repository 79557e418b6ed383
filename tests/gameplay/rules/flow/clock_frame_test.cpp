// The clocks in a started match: held from the game start, started by a
// player's touch in live play, counted down by the frame step and stopped
// by a stoppage, while the root's own counts run on.
#include <gtest/gtest.h>

#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/ball/flow/game_flow.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace clock_frame_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CLOCK_FRAME : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    GameType_SetRuleWord(0, 1);  // a shot clock
    Util_GetGameRandomGenerator().Seed(3);
    Player_StartGame(1);
  }
  static void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Player_StepGameFrame(kFrame);
  }
};

TEST_F(CLOCK_FRAME, ATouchInLivePlayStartsTheClocksAndAStoppageStopsThem) {
  const float length = Rules_GetPeriodLength();
  EXPECT_FLOAT_EQ(Rules_GetGameClock(), length);
  EXPECT_FLOAT_EQ(Rules_GetShotClock(), 24.0f);
  Frames(30);
  EXPECT_FLOAT_EQ(Rules_GetGameClock(), length) << "held from the game start";
  EXPECT_FLOAT_EQ(Rules_GetShotClock(), 24.0f);

  // Outside live play a touch marks the ball but starts nothing.
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* receiver = Slot(Home(), 2);
  ball->last_holder = Slot(Home(), 1);
  ball->flags &= ~0x10u;
  Rules_OnPlayerTouchesBall(receiver, ball);
  EXPECT_NE(ball->flags & 0x10u, 0u) << "touched by another than its last holder";
  EXPECT_EQ(Rules_AreClocksRunning(), 0);

  // A catch in live play starts the game clock; every clock under it runs
  // with the frames.
  GameType_SetState(GAME_STATE_LIVE);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  Rules_OnPlayerTouchesBall(receiver, ball);
  EXPECT_EQ(Rules_AreClocksRunning(), 1);
  const float game = Rules_GetGameClock(), shot = Rules_GetShotClock();
  Frames(60);
  if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && Rules_AreClocksRunning()) {
    EXPECT_NEAR(Rules_GetGameClock(), game - 1.0f, 1e-3f);
    EXPECT_NEAR(Rules_GetShotClock(), shot - 1.0f, 1e-3f);
  } else {
    ADD_FAILURE() << "play left the live state: " << GameType_GetCurrentStateId();
  }

  // A change of possession restarts the possession clock; a stoppage then
  // stops the game and shot clocks and the backcourt count under them,
  // while the possession clock under the root runs on.
  Rules_ChangePossession();
  Frames(6);
  Rules_StopGameClock();
  const float stopped = Rules_GetGameClock(), stopped_shot = Rules_GetShotClock();
  const float backcourt = Rules_GetBackcourtClock()->value, possession = Rules_GetPossessionClock()->value;
  Frames(30);
  EXPECT_FLOAT_EQ(Rules_GetGameClock(), stopped);
  EXPECT_FLOAT_EQ(Rules_GetShotClock(), stopped_shot);
  EXPECT_FLOAT_EQ(Rules_GetBackcourtClock()->value, backcourt);
  EXPECT_NEAR(Rules_GetPossessionClock()->value, possession - 0.5f, 1e-3f);

  // A defender's touch in live play starts the clock again and marks the
  // defence's touch.
  Rules_GetState()->defence_touched_ball = 0;
  Rules_OnPlayerTouchesBall(Slot(Rules_GetState()->defence, 3), ball);
  EXPECT_EQ(Rules_GetState()->defence_touched_ball, 1);
  EXPECT_EQ(Rules_AreClocksRunning(), 1);
  // A touch by someone who is not an on-court player does nothing.
  Rules_StopGameClock();
  Rules_OnPlayerTouchesBall(Actor_GetKindHead(ACTOR_KIND_REFEREE), ball);
  EXPECT_EQ(Rules_AreClocksRunning(), 0);
}

// A clock stopped with less than its floor left is raised to the floor,
// which replays time the players on the court have played: their court
// time gives it back, so their minutes add up to the game's length.
TEST_F(CLOCK_FRAME, AStoppedClockRaisedToItsFloorTakesTheReplayedTimeOffTheMinutes) {
  GameType_SetState(GAME_STATE_LIVE);
  GAME_ACTOR* p = Slot(Home(), 1);
  ASSERT_NE(p, nullptr);
  PLAYER_GAME_STATE* s = Player_GetActorGameState(p);
  ASSERT_NE(s, nullptr);
  struct {
    float left;   // on the running clock when it stops
    float floor;  // what the stop and the game flow leave
  } const cases[] = {{0.02f, BALL_CLOCK_FLOOR}, {0.2f, BALL_CLOCK_FLOOR}, {30.0f, 30.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    Rules_GetGameClockTimer()->value = c.left;
    s->rules_record.court_timer.value = 100.0f;
    Rules_StopGameClock();
    Ball_UpdateGameFlow();
    EXPECT_FLOAT_EQ(Rules_GetGameClock(), c.floor);
    EXPECT_NEAR(s->rules_record.court_timer.value, 100.0f - (c.floor - c.left), 1e-4f);
  }
}

}  // namespace
}  // namespace clock_frame_test
