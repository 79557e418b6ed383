#pragma once
// A live default game with the first player holding the current ball 500
// in front of the basket he attacks, everyone else parked in the other
// half: the shot tests' scene.

#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "tests/support/match_fixture.h"

namespace shooter_fixture {

class SHOOTER_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(5);
    shooter_ = Actor_GetFirstPlayer();
    ASSERT_NE(shooter_, nullptr);
    ball_ = Ball_GetCurrentBall();
    d_ = static_cast<float>(Actor_GetAttackDirection(shooter_->team));
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      if (a != shooter_) Place(a, -700.0f + 20.0f * static_cast<float>(i), -d_ * 900.0f);
    Place(shooter_, 100.0f, d_ * (1274.445f - 500.0f));
    Ball_SetHolder(ball_, shooter_);
    ball_->state = 1;
  }
  void TearDown() override {
    Rules_ClearShotBlock();  // a released shot opened it; a game start does not clear it
    GAME_START_TEST::TearDown();
  }
  GAME_ACTOR* shooter_ = nullptr;
  GAME_BALL* ball_ = nullptr;
  float d_ = 1.0f;  // the shooter's attack direction
};

}  // namespace shooter_fixture
