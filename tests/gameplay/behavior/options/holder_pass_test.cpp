// The computer ball holder's lead pass to a team-mate ahead, in a staged
// live-play frame.
#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/players/order/team_game_record.h"
#include "tests/support/match_fixture.h"

namespace holder_pass_test {

namespace {

class HolderPass : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    StageHomePass();
    passer_ = Slot(Home(), 1);
    receiver_ = Slot(Home(), 2);
    // Nobody but the two near the pass: the other home players stand far
    // off on the far sideline, the away side far back (the stage).
    for (int32_t slot = 3; slot <= 5; ++slot) Place(Slot(Home(), slot), 700.0f, -200.0f * static_cast<float>(slot));
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      for (float& v : a->physics->velocity) v = 0.0f;
  }
  GAME_ACTOR* passer_ = nullptr;
  GAME_ACTOR* receiver_ = nullptr;
};

}  // namespace

// A team-mate ahead takes the lead pass while he is slow (below 121.92
// cm/s over the floor) or comes back toward the passer; one running on
// away from him does not. The speed is his velocity in cm/s: a jog of
// 300 cm/s is not slow.
TEST_F(HolderPass, TheLeadPassNeedsTheMateSlowOrComingBack) {
  const struct {
    float vz;
    bool facing_passer;
    int32_t expected;
    const char* what;
  } cases[] = {
      {0.0f, false, 1, "standing"},
      {100.0f, false, 1, "walking below 121.92 cm/s"},
      {300.0f, false, 0, "jogging away from the passer"},
      {600.0f, false, 0, "sprinting away from the passer"},
      {300.0f, true, 1, "jogging back toward the passer"},
  };
  for (const auto& c : cases) {
    receiver_->physics->velocity[0] = 0.0f;
    receiver_->physics->velocity[2] = c.facing_passer ? -c.vz : c.vz;
    // The passer stands toward -z of him (z 300 against 900).
    Anim_TurnActorTo(receiver_, c.facing_passer ? 0x8000 : 0);
    EXPECT_EQ(Behavior_CanTakeLeadPass(receiver_, passer_), c.expected) << c.what;
  }
}

}  // namespace holder_pass_test
