#include "gameplay/anim/shooting_state.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/body_contact.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_clip.h"
#include "gameplay/anim/anim_predicates.h"
#include "gameplay/anim/anim_state.h"
#include "gameplay/anim/state_routines.h"
#include "gameplay/anim/transitional_states.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/game_state.h"
#include "gameplay/players/player_queries.h"
#include "gameplay/players/player_rating.h"
#include "gameplay/teamai/actor_ai_record.h"
#include "tests/support/match_fixture.h"

namespace shooting_state_test {

using match_fixture::MATCH_TEST;

struct WORLD {
  float time_to_release = 0.0f;
  float hold = 0.0f;
  int32_t picks = 0;
  ANIM_CLIP step = {};
};
WORLD world;

class SHOOTING_STATE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    world = WORLD{};
    shooter = Slot(Home(), 1);
    for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), 700.0f, 0.0f);
    ANIM_STATE* st = shooter->anim_state;
    st->desc = &StateMoves17;
    st->state_flags |= ANIM_STATE_MOVE_LOCK;
    Ball_SetHolder(Ball_GetCurrentBall(), shooter);
    ANIM_SHOOTING_SERVICES sv{};
    sv.Anim_GetTimeToRelease = [](const GAME_ACTOR*) { return world.time_to_release; };
    sv.Player_GetScriptStepClip = [](const GAME_ACTOR*, float* t) -> const ANIM_CLIP* {
      *t = 0.0f;
      return &world.step;
    };
    sv.Input_GetShotHold = [](const GAME_ACTOR*, int32_t* second) {
      *second = 0;
      return world.hold;
    };
    sv.Anim_PickCatchPlacement = [](GAME_ACTOR*, const float*, float) {
      ++world.picks;
      return 1;
    };
    Anim_SetShootingServices(&sv);
    SetRating(shooter, 6, 80);
    SetRating(shooter, 8, 95);
  }
  void TearDown() override {
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    Anim_SetShootingServices(nullptr);
    MATCH_TEST::TearDown();
  }
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_SetGameFlags(0, 1);
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  // Facing the basket, in the air on a changeable shot.
  void ReadyToChange(float progress) {
    ANIM_STATE* s = shooter->anim_state;
    const float dir = static_cast<float>(Player_GetAttackDirection(shooter));
    Place(shooter, 0.0f, dir * 800.0f);
    s->shot_progress[0] = progress;
    s->shot_progress[1] = 1.0f;
    s->script_height = 30.0f;
    s->shot_leaves_floor = 0;
    s->change_allowed = s->change_done = s->change_refused = 0;
    s->change_stick_stored = 0;
    s->shot_factor = 1.0f;
    GameType_SetState(GAMETYPE_STATE_LIVE);
  }
  void Human(float hold) {
    shooter->controller->user_slot = 0;
    shooter->controller->buttons = 1u << 5;
    world.hold = hold;
  }
  GAME_ACTOR* shooter = nullptr;
};

TEST_F(SHOOTING_STATE_TEST, PassRequestedInAShotLeavesWhenItsReleaseHolds) {
  ACTOR_CONTROLLER* c = shooter->controller;
  c->requested_move = 3;
  c->move_arg = 2;
  EXPECT_EQ(Anim_UpdateShotState(shooter), 0);
  EXPECT_EQ(shooter->anim_state->shot_pass_move, 3) << "queued: no time to release yet";
  EXPECT_EQ(shooter->anim_state->desc, &StateMoves17);

  c->requested_move = 5;
  Anim_UpdateShotState(shooter);
  EXPECT_EQ(shooter->anim_state->shot_pass_move, 3) << "another pass does not replace the queued one";
  c->requested_move = 7;
  Anim_UpdateShotState(shooter);
  EXPECT_EQ(shooter->anim_state->shot_pass_move, 7) << "move 7 always replaces it";

  c->requested_move = 0;
  world.time_to_release = 0.3f;
  Anim_UpdateShotState(shooter);
  EXPECT_EQ(shooter->anim_state->shot_pass_move, 0);
  EXPECT_EQ(c->requested_move, 7);
  EXPECT_EQ(shooter->anim_state->flag_word1 & (1u << 5), 1u << 5);
  EXPECT_EQ(shooter->anim_state->desc, Anim_GetMoveState(7)) << "left through the move table in the same frame";
}

TEST_F(SHOOTING_STATE_TEST, HumanChangesOnceWithinItsProgressWindow) {
  struct CASE {
    float progress;
    bool changes;
  } cases[] = {{0.1f, true}, {0.4f, true}, {0.41f, false}, {0.09f, false}};
  for (const CASE& k : cases) {
    ReadyToChange(k.progress);
    world.picks = 0;
    Human(0.5f);
    Anim_UpdateShotState(shooter);
    EXPECT_EQ(shooter->anim_state->change_allowed, 1) << "a light hold allows the change";
    EXPECT_EQ(world.picks, 0) << "but never requests it";
    Human(0.9f);
    Anim_UpdateShotState(shooter);
    Anim_UpdateShotState(shooter);
    EXPECT_EQ(world.picks, k.changes ? 1 : 0) << k.progress;
    EXPECT_EQ(shooter->anim_state->change_done, k.changes ? 1 : 0) << k.progress;
    const float factor = k.changes ? (80.0f / 99.0f - 0.4f) * 0.6f + 0.6f : 1.0f;
    EXPECT_NEAR(shooter->anim_state->shot_factor, factor, 1e-5f) << k.progress;
  }
}

TEST_F(SHOOTING_STATE_TEST, ComputerChangesOnlyAgainstThreeDefendersInFront) {
  const float dir = static_cast<float>(Player_GetAttackDirection(shooter));
  for (int32_t defenders : {2, 3}) {
    ReadyToChange(0.2f);
    world.picks = 0;
    shooter->controller->user_slot = -1;
    for (int32_t s = 1; s <= 5; ++s) {
      GAME_ACTOR* d = Slot(Away(), s);
      if (s <= defenders) {
        Place(d, (s - 2) * 30.0f, dir * 900.0f);
        d->anim_player->player_flags |= 1u << 19;
      } else {
        Place(d, 700.0f, 0.0f);
      }
    }
    Anim_UpdateShotState(shooter);
    EXPECT_EQ(world.picks, defenders >= 3 ? 1 : 0) << defenders << " defenders";
  }
}

TEST_F(SHOOTING_STATE_TEST, PumpFakeMakesTheNextShotTheFollowUp) {
  ACTOR_CONTROLLER* c = shooter->controller;
  c->requested_move = 25;
  Anim_UpdateShotState(shooter);
  EXPECT_EQ(shooter->anim_state->follow_up_move, 0) << "no pump-fake yet";
  c->requested_move = 18;
  Anim_UpdateShotState(shooter);
  EXPECT_EQ(shooter->anim_state->follow_up_move, 19);
  c->requested_move = 25;
  Anim_UpdateShotState(shooter);
  EXPECT_EQ(shooter->anim_state->follow_up_move, 25);
  c->requested_move = 30;
  Anim_UpdateShotState(shooter);
  EXPECT_EQ(shooter->anim_state->follow_up_move, 25) << "replaced once";

  shooter->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  c->requested_move = 0;
  Anim_UpdateShotState(shooter);
  EXPECT_EQ(shooter->anim_state->desc, &ANIM_STATE_LOCOMOTION) << "unlocked: back to free movement";
}

TEST_F(SHOOTING_STATE_TEST, ScriptedDefenceLinksTheGroupInARing) {
  Actor_AttachCollisionBodies(0);
  GAME_ACTOR* d1 = Slot(Away(), 1);
  GAME_ACTOR* d2 = Slot(Away(), 2);
  ASSERT_TRUE(shooter->body && d1->body && d2->body);
  Anim_StartScriptedDefence(d1, shooter, &world, 1, 0.0f, 0, 5.0f, -5.0f, 9, 1);
  EXPECT_EQ(d1->anim_state->desc, &ANIM_STATE_HOLD);
  EXPECT_NE(d1->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  const ANIM_HOLD_WORDS* w = Anim_StateParams<ANIM_HOLD_WORDS>(d1->anim_state);
  EXPECT_EQ(w->pair_actor, shooter);
  EXPECT_EQ(w->frozen, 9);
  EXPECT_EQ(w->dx, 5.0f);
  EXPECT_EQ(w->dz, -5.0f);
  EXPECT_EQ(shooter->body->linked_actor, d1);
  EXPECT_EQ(d1->body->linked_actor, shooter);
  Anim_StartScriptedDefence(d2, shooter, &world, 2, 0.0f, 0, 0.0f, 0.0f, 0, 0);
  EXPECT_EQ(shooter->body->linked_actor, d1);
  EXPECT_EQ(d1->body->linked_actor, d2);
  EXPECT_EQ(d2->body->linked_actor, shooter);
  for (GAME_ACTOR* a : {shooter, d1, d2}) {
    EXPECT_EQ(a->body->priority, 2000);
    EXPECT_NE(a->body->flags & (1u << 5), 0u);
  }
  EXPECT_EQ(Anim_GetScriptedDefenceGroup()->count, 3);
}

}  // namespace shooting_state_test
