/*
 * Steps one timed turn by hand and checks that its end time stops it before the facing has reached
 * 0x4000.
 */
#include <gtest/gtest.h>

#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/game_timer.h"
#include "tests/support/match_fixture.h"

namespace timed_turn_test {
namespace {

class TimedTurn : public match_fixture::MATCH_TEST {};

TEST_F(TimedTurn, TurnsAtItsRateEachFrameUntilItsEndTime) {
  Start();
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  ASSERT_NE(a, nullptr);
  Anim_TurnActorTo(a, 0);
  GameTimer_StepRoot(0.1f);
  // The three steps that begin at 0, 0.1 and 0.2 add up to 12288, short of 0x4000 (16384). The
  // fourth begins at about 0.3, past 0.25, so it returns 0 and leaves the facing alone.
  ANIM_TIMED_TURN turn{a, 0x4000, 40960.0f, 0.0f, 0.25f};  // 4096 units a 0.1 s frame
  EXPECT_EQ(Anim_StepTimedTurn(&turn), 1);
  EXPECT_EQ(Anim_GetActorFacing(a), 4096);
  EXPECT_FLOAT_EQ(turn.time, 0.1f);
  EXPECT_EQ(Anim_StepTimedTurn(&turn), 1);
  EXPECT_EQ(Anim_StepTimedTurn(&turn), 1);  // 0.2 is still short of 0.25
  EXPECT_EQ(Anim_GetActorFacing(a), 3 * 4096);
  EXPECT_EQ(Anim_StepTimedTurn(&turn), 0);  // over: no further turn
  EXPECT_EQ(Anim_GetActorFacing(a), 3 * 4096);
  EXPECT_EQ(Anim_StepTimedTurn(nullptr), 0);
}

}  // namespace
}  // namespace timed_turn_test
