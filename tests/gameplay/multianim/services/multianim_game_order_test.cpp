/*
 * Checks the small shared records of the multi-actor animation services with two players and one
 * referee allocated and no match running. The tests set state by hand, call one reset, step or
 * per-frame pass, then check both what changed and what had to stay. That state is global, so
 * TearDown clears it before the actors it may point at are released.
 */
#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/tendencies/gameplay_utilities.h"
#include "gameplay/multianim/core/multi_anim_frame.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"

namespace multianim_game_order_test {

struct MultiAnimGameOrder : ::testing::Test {
  void SetUp() override {
    Actor_ClearActorList();
    const int32_t id = Player_AllocatePlayerActors(2, 0);
    // The referee's id carries on from the value the player allocation returns.
    Actor_AllocateReferees(1, id);
    Anim_InitGameplay();
  }
  void TearDown() override {
    MultiAnim_SetLocomotionSets(nullptr);  // the game start installed the shipped sets
    // Partners and the pairing reference are actor pointers, so they are cleared while the actors
    // still exist.
    MultiAnim_ResetState();
    MultiAnim_ResetGameState();
    MultiAnim_ClearPairingReference();
    MultiAnim_SetCountdown(0.0f);
    Actor_ReleaseReferees();
    Actor_ReleasePlayerActors();
    Actor_ClearActorList();
  }
};

TEST_F(MultiAnimGameOrder, TheStartRecordsKeepWhatTheirCallersSet) {
  GAME_ACTOR* player = Actor_GetFirstPlayer();
  MultiAnim_SetPairingReference(player);
  EXPECT_EQ(MultiAnim_GetPairingReference(), player);
  MultiAnim_ClearPairingReference();
  EXPECT_EQ(MultiAnim_GetPairingReference(), nullptr);

  MultiAnim_SetCountdown(0.05f);
  // 0.05 - 0.02 leaves 0.03; the later step of 0.05 then takes it to -0.02, so a caller can't wait
  // for exactly 0.
  MultiAnim_StepCountdown(0.02f);
  MultiAnim_StepCountdown(0.0f);
  EXPECT_FLOAT_EQ(MultiAnim_GetCountdown(), 0.03f) << "a frame of dt 0 leaves it";
  MultiAnim_StepCountdown(0.05f);
  EXPECT_FLOAT_EQ(MultiAnim_GetCountdown(), -0.02f) << "nothing stops it at 0";
}

TEST_F(MultiAnimGameOrder, TheResetsClearTheModulesStateAndTheFramePassFreesTheRequestPool) {
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  GAME_ACTOR* b = Actor_GetNextOfKind(a);
  MultiAnim_RequestStoppageReset();
  MultiAnim_GetBallPrediction()->active = 1;
  MultiAnim_SetStatePartner(a, b);
  // Raising the used count alone makes the pool report no room; no requests need to be stored.
  Actor_GetReactionPool()->used = ACTOR_REACTION_POOL;
  ASSERT_EQ(Actor_HasReactionRoom(), 0);

  MultiAnim_UpdateOffenceRequests();
  EXPECT_EQ(Actor_HasReactionRoom(), 1) << "a frame frees the pool";
  EXPECT_EQ(MultiAnim_IsStoppageResetRequested(), 1) << "the frame pass leaves the restart alone";

  // The frame pass has just emptied the pool, so it is given a count again; otherwise the zero
  // below would prove nothing about the reset.
  Actor_GetReactionPool()->used = 3;
  MultiAnim_ResetState();
  EXPECT_EQ(MultiAnim_IsStoppageResetRequested(), 0);
  EXPECT_EQ(MultiAnim_GetBallPrediction()->active, 0);
  EXPECT_EQ(Actor_GetReactionPool()->used, 0);
  EXPECT_EQ(MultiAnim_GetPartnerActor(a), b) << "partners go with the per-game reset";
  MultiAnim_ResetGameState();
  EXPECT_EQ(MultiAnim_GetPartnerActor(a), nullptr);
}

TEST_F(MultiAnimGameOrder, SavingThePhysicsStatesCopiesEveryActorsPositionIntoItsPreviousOne) {
  float x = 10.0f;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, x += 10.0f) {
    ASSERT_NE(a->physics, nullptr);
    // Positions differ per actor (10, 1, -10, then 20, 1, -20), so a copy taken from a neighbour
    // would show.
    const float pos[4] = {x, 1.0f, -x, 1.0f};
    for (int32_t c = 0; c < 4; ++c) a->physics->position[c] = pos[c];
    a->physics->velocity[0] = 5.0f;
  }
  MultiAnim_SnapshotActorPhysics();
  int32_t actors = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++actors) {
    for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(a->physics->previous_position[c], a->physics->position[c]);
    EXPECT_FLOAT_EQ(a->physics->velocity[0], 5.0f) << "only the position is saved";
  }
  EXPECT_EQ(actors, 3) << "the referee too";
}

}  // namespace multianim_game_order_test
