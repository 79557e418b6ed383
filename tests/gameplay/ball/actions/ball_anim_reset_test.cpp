#include <gtest/gtest.h>

#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/actions/ball_anim_reset.h"
#include "gameplay/ball/core/game_ball.h"
#include "tests/support/match_fixture.h"

namespace ball_anim_reset_test {

using match_fixture::MATCH_TEST;

class BALL_ANIM_RESET_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    actor_ = Slot(Home(), 1);
    Ball_AttachToActor(Ball_GetCurrentBall(), actor_);
    ANIM_STATE* s = actor_->anim_state;
    Anim_SwitchState(actor_, &ANIM_STATE_ACTION, 0);
    s->flag_word1 = ANIM_ACTION_FLAGS | ANIM_BALL_IN_HANDS | 0x4u;
    s->state_flags |= ANIM_STATE_MOVE_LOCK;
    s->history_block[0] = 5;
    actor_->anim_player->heading = 0x1234;
    s->facing_target = 0x4000;
    s->move_index = 9;
    actor_->physics->blend_channel.idle = 0;
    actor_->physics->blend_channel.weights[0] = 0.25f;
  }
  GAME_ACTOR* actor_ = nullptr;
};

// The restore: with reset mode 1 the full reset (facing, word 0) without a
// re-grip, else the plain restore; both clear the action flags, the lock
// and the marks, reset the blend and end in the default state with the
// reset-in-progress flag clear. Only the full reset with a re-grip keeps
// the ball in the hands.
TEST_F(BALL_ANIM_RESET_TEST, TheRestoreIsTheFullResetOnlyInResetModeOne) {
  struct CASE {
    const char* what;
    int32_t mode;  // -1: Anim_ResetActorToDefault with a re-grip
    int32_t facing_taken;
    uint32_t flags_left;
  } cases[] = {
      {"reset mode 1", 1, 1, 0x4u},
      {"reset mode 0", 0, 0, 0x4u},
      {"full reset with a re-grip", -1, 1, 0x4u | ANIM_BALL_IN_HANDS},
  };
  for (const CASE& c : cases) {
    SetUp();
    ANIM_STATE* s = actor_->anim_state;
    s->reset_mode = c.mode;
    if (c.mode < 0) {
      Anim_ResetActorToDefault(actor_, 1);
    } else {
      Ball_RestoreActorDefaultAnim(actor_);
    }
    EXPECT_EQ(s->flag_word1, c.flags_left) << c.what;
    EXPECT_EQ(s->state_flags & ANIM_STATE_MOVE_LOCK, 0u) << c.what;
    EXPECT_EQ(s->history_block[0], 0) << c.what;
    EXPECT_EQ(s->desc, &ANIM_STATE_LOCOMOTION) << c.what;
    EXPECT_EQ(actor_->physics->blend_channel.weights[0], 1.0f) << c.what;
    EXPECT_EQ(s->facing_target, c.facing_taken ? 0x1234 : 0x4000) << c.what;
    EXPECT_EQ(s->move_index, c.facing_taken ? 0 : 9) << c.what;
    TearDown();
  }
  SetUp();
}

}  // namespace ball_anim_reset_test
