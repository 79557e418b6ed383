// A started match with user 0 on the home side's first court slot, the
// user input records in place (no bindings) and the move-drill tracker
// clear at game time 10 s. Gameplay tests only.
#pragma once
#include <gtest/gtest.h>

#include "engine/input/user_input.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/drills/move_drill_tracker.h"
#include "tests/support/match_fixture.h"

namespace drill_fixture {

class DRILL_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Controller_ResetUserInput(records_);
    for (int32_t i = 0; i < USER_ACTION_COLUMNS; ++i) map_[i] = -1;
    records_[0].map_a = map_;
    Player_ClearMoveDrillTracker();
    GameTimer_SetRootSeconds(10.0f);
    actor_ = Slot(Home(), 1);
    actor_->controller->user_slot = 0;
  }
  void TearDown() override {
    Player_ClearMoveDrillTracker();
    Controller_ResetUserInput(nullptr);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }

  USER_INPUT_RECORD records_[USER_INPUT_USERS];
  int32_t map_[USER_ACTION_COLUMNS];
  GAME_ACTOR* actor_ = nullptr;
};

}  // namespace drill_fixture
