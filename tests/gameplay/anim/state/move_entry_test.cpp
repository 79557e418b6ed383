#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/match_fixture.h"

namespace move_entry_test {

using match_fixture::MATCH_TEST;

const ANIM_STATE_DESC kBefore = {0x03000000u};

class MOVE_ENTRY_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_AttachAiRecords();
    Actor_AttachCollisionBodies(0);
    GameTimer_InitRoot();
  }
  // Time in kBefore, then the arrival in free movement.
  static void Arrive(GAME_ACTOR* a, int32_t mode) {
    Anim_SwitchState(a, &kBefore, 0);
    a->anim_state->time_in_state = 0.5f;
    Anim_SetMoveMode(a->anim_state, mode);
    Anim_SwitchState(a, &ANIM_STATE_MOVE, 0);
  }
};

TEST_F(MOVE_ENTRY_TEST, TheModeDecidesWhereTheDispatcherHandsOn) {
  GAME_ACTOR* player = Slot(Home(), 1);
  GAME_ACTOR* bench = Actor_GetFirstBench();
  // A player with no move pending moves freely in the locomotion state
  // whatever the mode; with a move pending the mode decides.
  struct CASE {
    GAME_ACTOR* actor;
    int32_t mode;
    const ANIM_STATE_DESC* free_lands;
    const ANIM_STATE_DESC* pending_lands;
  } cases[] = {
      {player, 0, &ANIM_STATE_ACTION, &ANIM_STATE_LOCOMOTION},
      {player, 3, &ANIM_STATE_ACTION, &ANIM_STATE_ACTION},
      {player, 5, &ANIM_STATE_ACTION, &ANIM_STATE_LOCOMOTION},
      {player, 6, &ANIM_STATE_ACTION, &ANIM_STATE_ACTION},
      {player, 7, &ANIM_STATE_ACTION, &ANIM_STATE_LOCOMOTION},
      {player, 9, &ANIM_STATE_ACTION, &ANIM_STATE_LOCOMOTION},
      // Mode 2: only an actor in the players' locomotion table.
      {player, 2, &ANIM_STATE_ACTION, &ANIM_STATE_ACTION},
      {Actor_GetKindHead(ACTOR_KIND_REFEREE), 2, &ANIM_STATE_LOCOMOTION, &ANIM_STATE_LOCOMOTION},
      {bench, 0, &ANIM_STATE_LOCOMOTION, &ANIM_STATE_LOCOMOTION},
  };
  for (const CASE& c : cases)
    for (const int32_t pending : {0, 1}) {
      if (c.actor->controller) c.actor->controller->requested_move = pending ? 19 : 0;
      c.actor->anim_state->launch_stamps[0] = c.actor->anim_state->launch_stamps[1] = 4.0f;
      Arrive(c.actor, c.mode);
      EXPECT_EQ(c.actor->anim_state->desc, pending ? c.pending_lands : c.free_lands)
          << c.actor->kind << " mode " << c.mode << " pending " << pending;
      EXPECT_EQ(c.actor->anim_state->move_index, 0);
      EXPECT_EQ(c.actor->anim_state->launch_stamps[0] + c.actor->anim_state->launch_stamps[1], 0.0f);
      EXPECT_EQ(c.actor->anim_state->prev_desc, &kBefore) << "the hand-on keeps the state before";
      if (c.actor->controller) c.actor->controller->requested_move = 0;
    }
}

const ANIM_STATE_DESC kFollowUp = {0x05000000u, [](GAME_ACTOR* a) { a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK; }};

TEST_F(MOVE_ENTRY_TEST, AChoiceThatSwitchesOrALockedFollowUpKeepsTheDispatcherOut) {
  GAME_ACTOR* a = Slot(Home(), 1);
  ANIM_CHOICE entry{};
  entry.kind = ANIM_CHOICE_SWITCH;
  entry.state_desc = &kFollowUp;
  // The switching choice takes the actor to its state; the dispatcher
  // leaves it there.
  Anim_SwitchState(a, &kBefore, 0);
  a->anim_state->choice_table = nullptr;
  a->anim_state->choice_entry = &entry;
  Anim_SwitchState(a, &ANIM_STATE_MOVE, 0);
  EXPECT_EQ(a->anim_state->desc, &kFollowUp);
  // A locked actor whose entry names another state stays in free movement
  // for it; unlocked, or without a follow-up, it goes on to the locomotion
  // state.
  entry.kind = ANIM_CHOICE_FACE;
  for (const bool lock : {true, false}) {
    Anim_SwitchState(a, &kBefore, 0);
    a->anim_state->choice_entry = &entry;
    a->anim_state->state_flags = lock ? ANIM_STATE_MOVE_LOCK : 0u;
    Anim_SwitchState(a, &ANIM_STATE_MOVE, 0);
    EXPECT_EQ(a->anim_state->desc, lock ? &ANIM_STATE_MOVE : &ANIM_STATE_ACTION) << lock;
  }
}

TEST_F(MOVE_ENTRY_TEST, ModeOneKeepsThePreviousPairAndPicksActionOrAStance) {
  GAME_ACTOR* a = Slot(Home(), 2);
  Arrive(a, 1);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_ACTION) << "a player without the ball may act";
  EXPECT_EQ(a->anim_state->prev_desc, &kBefore);
  EXPECT_EQ(a->anim_state->prev_time_in_state, 0.5f);
  // With the ball outside game states 8 and 14, and outside the stance
  // states: facing the move.
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  Arrive(a, 1);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_MOVE_FACING);
  EXPECT_EQ(a->anim_state->prev_desc, &kBefore);
  EXPECT_EQ(a->anim_state->prev_time_in_state, 0.5f);
}

// The locomotion state sends a ball holder on at once outside game states 8
// and 14; free movement keeps him out of it instead of switching him back
// and forth every frame.
TEST_F(MOVE_ENTRY_TEST, ABallHolderMovesFreelyOutsideTheLocomotionStateExceptInStates8And14) {
  GAME_ACTOR* a = Slot(Home(), 2);
  Ball_SetHolder(Ball_GetCurrentBall(), a);
  const struct {
    int32_t game_state;
    const ANIM_STATE_DESC* lands;
  } cases[] = {{GAME_STATE_LIVE, &ANIM_STATE_LOCOMOTION}, {8, &ANIM_STATE_ACTION}, {14, &ANIM_STATE_ACTION}};
  for (const auto& c : cases) {
    GameType_SetState(c.game_state);
    Arrive(a, 0);
    EXPECT_EQ(a->anim_state->desc, c.lands) << c.game_state;
    for (int32_t f = 1; f <= 3; ++f) {
      GameTimer_StepRoot(1.0f / 60.0f);
      Anim_StepActor(a);
      EXPECT_EQ(a->anim_state->desc, c.lands) << c.game_state << " frame " << f;
      EXPECT_FLOAT_EQ(a->anim_state->time_in_state, static_cast<float>(f) / 60.0f) << "one state throughout";
    }
  }
  GameType_SetState(GAME_STATE_LIVE);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Arrive(a, 0);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_ACTION) << "without the ball";
}

TEST_F(MOVE_ENTRY_TEST, AScaleWithinTheToleranceIsKeptAndRadiiAreRefreshed) {
  GAME_ACTOR* a = Slot(Home(), 3);
  struct CASE {
    int32_t kind;
    float scale, kept;
  } cases[] = {{ACTOR_KIND_PLAYER, 1.009f, 1.009f}, {ACTOR_KIND_PLAYER, 1.02f, 1.0f}, {ACTOR_KIND_PLAYER, 0.98f, 1.0f}};
  for (const CASE& c : cases) {
    a->base_scale = 1.0f;
    a->scale = c.scale;
    a->body->radius = a->body->capped_radius = 1.0f;
    Arrive(a, 0);
    EXPECT_FLOAT_EQ(a->scale, c.kept) << c.scale;
    EXPECT_FLOAT_EQ(a->body->radius, Actor_GetCollisionRadius(a));
    EXPECT_FLOAT_EQ(a->body->capped_radius, std::min(a->scale * 30.48f, Actor_GetCollisionRadius(a)));
  }
  // A bench player's scale is not the dispatcher's.
  GAME_ACTOR* b = Actor_GetFirstBench();
  b->base_scale = 1.0f;
  b->scale = 1.2f;
  Arrive(b, 0);
  EXPECT_FLOAT_EQ(b->scale, 1.2f);
  // Without a body the radius refresh is skipped.
  COLLISION_BODY* body = a->body;
  a->body = nullptr;
  Arrive(a, 0);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_ACTION);
  a->body = body;
}

TEST_F(MOVE_ENTRY_TEST, LocomotionCyclesThroughTheDispatcherAndAnActionGetsTheScratchReset) {
  GAME_ACTOR* a = Slot(Home(), 4);
  // With a move still pending the finish cycles through the dispatcher.
  a->controller->requested_move = 19;
  Arrive(a, 0);
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  a->anim_state->time_in_state = 2.0f;
  ANIM_STATE_LOCOMOTION.finish(a, nullptr);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_LOCOMOTION);
  EXPECT_EQ(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(a->anim_state->prev_desc, &ANIM_STATE_LOCOMOTION);

  Anim_SetMoveMode(a->anim_state, 3);
  a->controller->stick_magnitude = 0.8f;
  a->anim_state->history_block[7] = 5;
  ANIM_STATE_LOCOMOTION.finish(a, nullptr);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_ACTION);
  EXPECT_EQ(a->controller->stick_magnitude, 0.0f) << "the action branch resets the scratch";
  EXPECT_EQ(a->anim_state->history_block[7], 0);
  EXPECT_EQ(a->controller->requested_move, 0) << "the locomotion state's enter took the move";

  // With none pending the finish goes straight on to the locomotion state.
  Anim_SetMoveMode(a->anim_state, 0);
  Anim_SwitchState(a, &ANIM_STATE_LOCOMOTION, 0);
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  ANIM_STATE_LOCOMOTION.finish(a, nullptr);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_ACTION);
  EXPECT_EQ(a->anim_state->prev_desc, &ANIM_STATE_LOCOMOTION);
  EXPECT_EQ(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

TEST_F(MOVE_ENTRY_TEST, TheScratchResetClearsTheSameOutsideAnAction) {
  GAME_ACTOR* a = Slot(Away(), 1);
  ANIM_STATE* s = a->anim_state;
  s->desc = &kBefore;
  a->controller->stick_magnitude = 1.0f;
  s->state_flags = ANIM_STATE_OWN_FACING | ANIM_STATE_MOVE_LOCK;
  s->flag_word1 = 0x20000u | 0x4u;
  s->root_adjust_bits = 3u;
  s->history_block[0] = s->history_block[39] = 7;
  s->history_time = 1.0f;
  s->history_move = 12;
  Anim_SetLocomotion(s, 0x1000, 0.9f);
  a->ai_record->reach_time = 2.0f;
  Anim_ResetStateScratch(a);
  EXPECT_EQ(a->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(s->state_flags, ANIM_STATE_MOVE_LOCK) << "only the own-facing bit goes";
  EXPECT_EQ(s->flag_word1, 0x4u);
  EXPECT_EQ(s->root_adjust_bits, 0u);
  EXPECT_EQ(s->history_block[0] + s->history_block[39] + s->history_move, 0);
  EXPECT_EQ(s->history_time, 0.0f);
  EXPECT_EQ(s->speed, 0.0f);
  EXPECT_EQ(s->move_angle, 0x1000) << "the desired move keeps its angle";
  EXPECT_EQ(a->ai_record->reach_time, 0.0f);
  EXPECT_EQ(s->desc, &kBefore);
}

}  // namespace move_entry_test
