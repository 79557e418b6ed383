// The started match the defender-spot tests share: live play, home (its
// basket at +z) attacking away, the defender slots clear, the gameplay time
// at 10 s (so a slot's reaction timer reads 10 s) and every player standing
// far out of the way until a test places him.
#pragma once
#include <gtest/gtest.h>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/match_fixture.h"

namespace defence_spot_fixture {

constexpr float kBasket = 1274.445f;  // the basket home attacks

class DEFENCE_SPOT_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    CourtEval_ResetDefenderSlots();
    GameType_SetState(GAME_STATE_LIVE);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    GameTimer_SetRootSeconds(10.0f);
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) {
      Place(a, -700.0f + 30.0f * static_cast<float>(i), -1200.0f);
      a->anim_state->stand_still_time = 1.0f;
    }
  }
  void TearDown() override {
    CourtEval_ResetDefenderSlots();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
};

}  // namespace defence_spot_fixture
