/*
 * Checks what Actor_ExitAnimState changes on an actor. Each test starts a match, writes chosen
 * values straight into the actor's anim state, physics record or behaviour stack, calls the exit
 * and reads the same records back. Three effects are covered: a pending facing moves into the anim
 * player, the root modifier resets unless the physics record is locked, and a hold value is stored
 * for some kinds of actor.
 */
#include <gtest/gtest.h>

#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "tests/support/match_fixture.h"

namespace anim_state_exit_test {

using match_fixture::MATCH_TEST;

TEST_F(MATCH_TEST, ExitSettlesAPendingFacingOnce) {
  Start();
  GAME_ACTOR* p = Slot(Home(), 1);
  ANIM_STATE* s = p->anim_state;
  s->state_flags = ANIM_STATE_OWN_FACING | ANIM_STATE_MOVE_LOCK | 4u;
  s->own_facing = 0x4000;
  // All ones at the start let the comparisons below catch a bit cleared too many as well as one
  // cleared too few.
  s->playback_flags = 0xFFFFFFFFu;
  s->playback_flags2 = 0xFFFFFFFFu;
  p->physics->root_modifier.x_scale = 3.0f;
  Actor_ExitAnimState(p);
  EXPECT_EQ(s->state_flags, 4u) << "settling the locomotion also opens the move lock";
  // 0x4000 is a quarter of a 0x10000 turn, hence sine 1 and cosine 0 below.
  EXPECT_EQ(p->anim_player->heading, 0x4000);
  EXPECT_NEAR(p->anim_player->sin_heading, 1.0f, 1e-6f);
  EXPECT_NEAR(p->anim_player->cos_heading, 0.0f, 1e-6f);
  EXPECT_EQ(s->facing_target, 0x4000);
  EXPECT_EQ(s->playback_flags, ~(1u << 17));
  EXPECT_EQ(s->playback_flags2, ~((1u << 0) | (1u << 1) | (1u << 2) | (1u << 3) | (1u << 6) | (1u << 16)));
  EXPECT_EQ(p->physics->root_modifier.x_scale, 1.0f) << "no lock word: the root modifier resets";
  // A second exit finds nothing pending and changes nothing more.
  s->own_facing = 0x2000;
  // The flag decides, not the value: with ANIM_STATE_OWN_FACING gone, the new 0x2000 is ignored.
  Actor_ExitAnimState(p);
  EXPECT_EQ(p->anim_player->heading, 0x4000);
  EXPECT_EQ(s->facing_target, 0x4000);
  EXPECT_EQ(s->playback_flags, ~(1u << 17));
  Actor_ExitAnimState(nullptr);
}

TEST_F(MATCH_TEST, ALockedPhysicsRecordKeepsItsRootModifier) {
  Start();
  GAME_ACTOR* p = Slot(Away(), 2);
  p->physics->lock_word = 1;
  p->physics->root_modifier.x_scale = 3.0f;
  Actor_ExitAnimState(p);
  EXPECT_EQ(p->physics->root_modifier.x_scale, 3.0f);
}

// The hold value goes to kinds 1, 2, 4, 5 and 12 with the hold-still row on
// their stack; a referee keeps his.
TEST_F(MATCH_TEST, HoldStillGivesTheHoldValueByKind) {
  Start();
  struct CASE {
    GAME_ACTOR* actor;
    float expected;
  };
  const CASE cases[] = {
      {Slot(Home(), 3), 109.728f},
      {Actor_GetFirstBench(), 109.728f},
      {Actor_GetKindHead(ACTOR_KIND_COACH), 109.728f},
      {Actor_GetKindHead(ACTOR_KIND_SECOND_COACH), 109.728f},
      {Actor_GetKindHead(ACTOR_KIND_REFEREE), 0.0f},
  };
  for (const CASE& c : cases) {
    ASSERT_NE(c.actor, nullptr);
    Behavior_Push(c.actor, &Behavior_GameTypeIdle);
    Behavior_Push(c.actor, &Behavior_Committed);  // the search runs from the top down
    // Cleared first, so 109.728 can only come from the exit.
    c.actor->physics->hold_value = 0.0f;
    Actor_ExitAnimState(c.actor);
    EXPECT_FLOAT_EQ(c.actor->physics->hold_value, c.expected) << c.actor->kind;
  }
  // A home player like the first case, so the missing row alone keeps the value at 0.
  GAME_ACTOR* without = Slot(Home(), 4);
  without->physics->hold_value = 0.0f;
  Actor_ExitAnimState(without);
  EXPECT_FLOAT_EQ(without->physics->hold_value, 0.0f) << "no hold-still row";
}

}  // namespace anim_state_exit_test
