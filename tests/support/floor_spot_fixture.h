// A started five-a-side match with the home team on offence, the offence
// slot records and floor spots cleared around each test, and a helper that
// puts a player on a floor spot (his position there, the spot his).
// Gameplay tests only.
#pragma once
#include <gtest/gtest.h>

#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/support/match_fixture.h"

namespace floor_spot_fixture {

class FLOOR_SPOT_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetRuleWord(4, 5);
    TeamAI_ResetSlotStates();
    TeamAI_ResetFloorSpots();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
  }
  void TearDown() override {
    TeamAI_ResetSlotStates();
    TeamAI_ResetFloorSpots();
    MATCH_TEST::TearDown();
  }
  // With take clear only the position moves.
  static void AtSpot(GAME_ACTOR* a, int32_t spot, bool take = true) {
    float p[4];
    TeamAI_GetSpotPoint(a->team, spot, p);
    Place(a, p[0], p[2]);
    if (take) TeamAI_TakeSpot(a, spot);
  }
};

}  // namespace floor_spot_fixture
