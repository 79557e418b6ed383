// A started match in which one SINGLE challenge plays: its hooks
// installed (on the drill block when its option exists there) and its
// attempt at stage 6; the drill, the challenge drill and the session are
// undone at tear-down.
#pragma once
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/drills/challenge_hooks.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "tests/support/match_fixture.h"

namespace challenge_match_fixture {

class CHALLENGE_MATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    CourtEval_EndDrill();
    GameType_EndChallengeDrill();
    GameType_ResetChallengeSession();
    GAME_START_TEST::TearDown();
  }
  // Live play from the seed, then the kind's challenge started.
  void StartSingle(int32_t kind, uint32_t seed) {
    StartLiveGame(seed);
    GameType_SetChallengeMode(CHALLENGE_MODE_SINGLE);
    EXPECT_EQ(GameType_StartChallenge(kind, 1), 1);
    if (!GameType_StartChallengeDrill(kind)) GameType_GetChallengeDescriptor(kind)->installer();
    GameType_SetDrillStage(6);
  }
};

}  // namespace challenge_match_fixture
