// A loose ball in the program's frame with the default clips: live play's
// loose-ball pass sends the computer's players after it and the nearest
// one gathers it off the floor with the set's gather clip.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_order.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace loose_ball_frame_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kGatherCategory = 0x22;

class LooseBallInAMatch : public match_fixture::GAME_START_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips;
};

// The ball dropped loose at the elbow: within a few seconds a player has
// gone into the gather state on it and holds it.
TEST_F(LooseBallInAMatch, TheNearestPlayerRunsOntoTheBallAndGathersIt) {
  TEAM_GAME_RECORD* o = StartLivePossession(7);
  const float d = static_cast<float>(Actor_GetAttackDirection(o));
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_ReleaseFromHolder(ball, 7);
  const float spot[4] = {250.0f, 0.0f, d * 900.0f, 1.0f};
  Ball_StopMotion(ball);
  Ball_PlaceLooseAt(spot);
  bool gathering = false;
  for (int32_t f = 0; f < 60 * 6 && !ball->holder; ++f) {
    Player_StepGameFrame(kFrame);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      if (Anim_GetStateCategory(p) == kGatherCategory && p->anim_state->grab_ball == ball) gathering = true;
  }
  EXPECT_TRUE(gathering);
  ASSERT_NE(ball->holder, nullptr) << "ball state " << ball->state;
  EXPECT_EQ(ball->state, 1);
}

}  // namespace loose_ball_frame_test
