// The hand-off states in a started match: the lead fits the hands of the
// pair by the distance of the partner's joints, a participant with bit 6 of
// its second flag word gets weight 0 with the target still written, the
// receiver's update fits nothing, and the pair test answers from the states.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/passes/hand_off_events.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/core/path_clearance.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace hand_off_test {

using clip_fixture::Body;
using clip_fixture::WINDOW_MULTI;

// Every part on slot 0's spot, facing the same way.
int32_t SamePlace(const ANIM_MULTI_CLIP*, int32_t, float, float out[2], int32_t* heading) {
  out[0] = out[1] = 0.0f;
  *heading = 0;
  return 1;
}

// The giver's hand A at the root line, the receiver's hand A d cm to the
// side; every other joint far apart.
std::vector<CLIP_DESCRIPTION> Hands(float d) {
  return {Body({{14, {0.0f, 100.0f, 0.0f, 1.0f}}}, {-500.0f, 100.0f, 0.0f, 1.0f}, 31),
          Body({{14, {d, 100.0f, 0.0f, 1.0f}}}, {500.0f, 100.0f, 0.0f, 1.0f}, 31)};
}

class HandOff : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Actor_AttachCollisionBodies(0);
    GameTimer_InitRoot();
    MULTIANIM_SEAMS s{};
    s.Rules_GetLayoutPlacement = SamePlace;
    MultiAnim_SetSeams(&s);
    giver = Slot(Home(), 1);
    receiver = Slot(Home(), 2);
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  void StartPair(const WINDOW_MULTI& clip) {
    candidate = MULTI_ANIM_CANDIDATE{};
    MULTI_ANIM_MATCH m{};
    m.candidate = &candidate;
    m.list.resource = clip.Multi();
    m.list.count = 2;
    m.list.actors[0] = giver, m.list.actors[1] = receiver;
    m.list.rate = 1.0f;
    m.alignment.scale = 1.0f;
    ASSERT_EQ(MultiAnim_StartMatch(MultiAnim_GetHandOffUtil(), &m, &HANDOFF_GIVER_STATE, nullptr), 1);
    receiver->anim_state->desc = &HANDOFF_RECEIVER_STATE;
    for (GAME_ACTOR* a : {giver, receiver})
      for (ANIM_REACH_CHANNEL& c : a->anim_state->reach_channels) c = ANIM_REACH_CHANNEL{};
  }
  void Stop() {
    for (GAME_ACTOR* a : {giver, receiver}) {
      a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      MultiAnim_SwitchAnimState(a, &ANIM_STATE_MOVE, nullptr);
    }
  }
  MULTI_ANIM_CANDIDATE candidate{};
  GAME_ACTOR* giver = nullptr;
  GAME_ACTOR* receiver = nullptr;
};

TEST_F(HandOff, TheLeadFitsTheHandsByTheirDistance) {
  struct CASE {
    float d;
    float weight;
    int32_t mode;
  };
  const CASE cases[] = {{30.0f, 1.0f, 3}, {45.72f, 0.5f, 2}, {60.96f, 0.0f, 0}};
  for (const CASE& c : cases) {
    WINDOW_MULTI clip(Hands(c.d));
    StartPair(clip);
    EXPECT_EQ(MultiAnim_TestHandOffPair(giver), 1);
    // The receiver's update only holds the group: the lead fits the ring.
    EXPECT_EQ(MultiAnim_UpdateHandoffReceiver(receiver), 1);
    EXPECT_EQ(receiver->anim_state->reach_channels[0].state, 0) << c.d;
    EXPECT_EQ(MultiAnim_UpdateHandoffGiver(giver), 1);
    const ANIM_REACH_CHANNEL& h = giver->anim_state->reach_channels[0];
    EXPECT_NEAR(h.weight, c.weight, 1e-4f) << c.d;
    EXPECT_EQ(h.state, c.mode) << c.d;
    Stop();
  }
}

// While the lead's playback blends in at 0.5, a full contact is written
// at half weight and as a partial reach.
TEST_F(HandOff, ABlendingLeadWritesAFullContactAtTheBlendWeight) {
  WINDOW_MULTI clip(Hands(30.0f));
  StartPair(clip);
  ANIM_PLAYER* p = giver->anim_player;
  ANIM_JOINT* saved_pose = p->old_pose;
  static ANIM_JOINT frozen[ANIM_POSE_JOINTS];
  p->old_pose = frozen;
  p->blend_weight = 0.5f;
  EXPECT_EQ(MultiAnim_UpdateHandoffGiver(giver), 1);
  const ANIM_REACH_CHANNEL& h = giver->anim_state->reach_channels[0];
  EXPECT_NEAR(h.weight, 0.5f, 1e-5f);
  EXPECT_EQ(h.state, 2);
  p->old_pose = saved_pose;
  p->blend_weight = 0.0f;
  Stop();
}

TEST_F(HandOff, SecondFlagBitSixWritesTheTargetWithWeightZero) {
  WINDOW_MULTI clip(Hands(30.0f));
  StartPair(clip);
  giver->anim_state->flag_word2 |= 0x40u;
  EXPECT_EQ(MultiAnim_UpdateHandoffGiver(giver), 1);
  const ANIM_REACH_CHANNEL& h = giver->anim_state->reach_channels[0];
  EXPECT_EQ(h.weight, 0.0f);
  EXPECT_EQ(h.state, 0);
  EXPECT_GT(h.target.y, 50.0f) << "the target is written: the hand's height";
  giver->anim_state->flag_word2 &= ~0x40u;
  // Leaving breaks the pair for the other.
  MultiAnim_ExitHandoffGiver(giver);
  EXPECT_EQ(MultiAnim_TestHandOffPair(receiver), 0);
  EXPECT_EQ(giver->anim_state->flag_word1 & (1u << 17), 0u);
}


// The hand-off runs while both ends stand in their hand-off states on one
// group; a member that left breaks it, and so does an actor outside them.
TEST_F(HandOff, TheHandOffRunsWhileTheWholeRingIsInIt) {
  WINDOW_MULTI clip(Hands(30.0f));
  EXPECT_EQ(MultiAnim_IsHandOffRunning(giver), 0);
  StartPair(clip);
  EXPECT_EQ(MultiAnim_IsHandOffRunning(giver), 1);
  EXPECT_EQ(MultiAnim_IsHandOffRunning(receiver), 1);
  EXPECT_EQ(MultiAnim_IsHandOffRunning(Slot(Home(), 3)), 0);
  receiver->anim_state->desc = &ANIM_STATE_MOVE;  // he left
  EXPECT_EQ(MultiAnim_IsHandOffRunning(giver), 0);
  receiver->anim_state->desc = &HANDOFF_RECEIVER_STATE;
  EXPECT_EQ(MultiAnim_IsHandOffRunning(giver), 1);
  EXPECT_EQ(MultiAnim_IsHandOffRunning(nullptr), 0);
  Stop();
  EXPECT_EQ(MultiAnim_IsHandOffRunning(giver), 0);
}

}  // namespace hand_off_test
