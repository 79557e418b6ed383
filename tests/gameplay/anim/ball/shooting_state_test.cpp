#include "gameplay/anim/ball/shooting_state.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "tests/support/default_clips_fixture.h"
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
    GameType_SetState(GAME_STATE_LIVE);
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
    shooter->physics->facing = 0x2000;
    Player_GetScriptRecord(shooter)->shot.ball_angle = 0.0f;
    Anim_UpdateShotState(shooter);
    Anim_UpdateShotState(shooter);
    EXPECT_EQ(world.picks, k.changes ? 1 : 0) << k.progress;
    EXPECT_FLOAT_EQ(Player_GetScriptRecord(shooter)->shot.ball_angle, k.changes ? -45.0f : 0.0f);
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
        d->anim_player->clip_word |= 1u << 19;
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
  // The shooter holds the ball, which the locomotion state would send
  // straight back: free movement keeps him in ANIM_STATE_LOCOMOTION.
  ASSERT_TRUE(Anim_ActorHoldsBall(shooter));
  EXPECT_EQ(shooter->anim_state->desc, &ANIM_STATE_LOCOMOTION) << "unlocked: back to free movement";
}

// A locked shot state whose player has lost the ball and stands in a
// standing clip for more than 3 s is stale: it is left. A running clip, or a
// shot clip's busy bits, keeps it.
class SHOOTING_STATE_CLIPS_TEST : public SHOOTING_STATE_TEST {
 protected:
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(SHOOTING_STATE_CLIPS_TEST, AStandingClipWithoutTheBallLeavesAStaleShotState) {
  struct CASE {
    uint32_t clip;
    float in_state;
    bool leaves;
  };
  for (const CASE& c : {CASE{ANIM_CLIP_IDLE, 3.5f, true}, CASE{ANIM_CLIP_IDLE, 2.5f, false},
                        CASE{ANIM_CLIP_JOG, 3.5f, false}, CASE{ANIM_CLIP_SHOT_JUMP, 3.5f, false}}) {
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    ANIM_STATE* st = shooter->anim_state;
    Anim_PlayOnActorSimple(shooter, clips_.Clip(c.clip), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    if (c.clip == ANIM_CLIP_SHOT_JUMP) shooter->anim_player->clip_word |= 1u << 4;  // standing, but busy
    st->desc = &StateMoves17;
    st->state_flags |= ANIM_STATE_MOVE_LOCK;
    st->time_in_state = c.in_state;
    shooter->controller->requested_move = 0;
    Anim_UpdateShotState(shooter);
    EXPECT_EQ(st->desc != &StateMoves17, c.leaves) << std::hex << c.clip << " " << c.in_state;
    EXPECT_EQ((st->state_flags & ANIM_STATE_MOVE_LOCK) == 0, c.leaves) << std::hex << c.clip << " " << c.in_state;
  }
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

struct CALLS {
  int32_t rolls = 0;
  int32_t resolved = 0;
  float probability = 0.0f;
};
CALLS calls;

TEST_F(SHOOTING_STATE_TEST, OneContactCallPerShotAgainstABlocker) {
  // The block attempt, and the scripted slide that shares its category.
  const ANIM_STATE_DESC& block = JUMP_BLOCK_STATE;
  static const ANIM_STATE_DESC slide = {0x0d000000u};
  static const ANIM_STATE_DESC other = {0x0e000000u};
  ANIM_SHOOTING_SERVICES sv{};
  sv.Rules_RollCall = [](GAME_ACTOR*, int32_t kind, float p) {
    ++calls.rolls;
    calls.probability = p;
    return kind == 4 ? 1 : 0;
  };
  sv.Ball_ResolveShotContact = [](GAME_ACTOR*, GAME_ACTOR*, int32_t mode) { calls.resolved += mode == 0; };
  Anim_SetShootingServices(&sv);
  GAME_ACTOR* d = Slot(Away(), 1);
  ANIM_STATE* s = shooter->anim_state;
  struct CASE {
    const ANIM_STATE_DESC* partner_state;
    int32_t game_state, flag;
    bool rolls;
  } cases[] = {{&block, 10, 1, true},  {&other, 10, 1, false}, {&slide, 10, 1, false},
               {&block, 14, 1, false}, {&block, 10, 0, false}};
  for (const CASE& c : cases) {
    calls = CALLS{};
    s->partner = d;
    d->anim_state->desc = c.partner_state;
    GameType_SetState(c.game_state);
    s->contact_flag = c.flag;
    s->contact_flag_stamp = 0.0f;
    s->contact_marks[0] = s->contact_marks[1] = 0;
    s->contact_probability = 0.4f;
    Anim_CheckShotContactCall(shooter);
    Anim_CheckShotContactCall(shooter);
    EXPECT_EQ(calls.rolls, c.rolls ? 1 : 0) << c.game_state << " " << c.flag;
    EXPECT_EQ(calls.resolved, c.rolls ? 1 : 0);
    if (c.rolls) {
      EXPECT_FLOAT_EQ(calls.probability, 0.4f);
    }
  }
}

struct TARGETS {
  float points[3][4] = {};
};
TARGETS targets;

TEST_F(SHOOTING_STATE_TEST, DefendersAtTheScriptedTargetsReactToTheShot) {
  ANIM_SHOOTING_SERVICES sv{};
  sv.Player_GetScriptStepClip = [](const GAME_ACTOR*, float* t) -> const ANIM_CLIP* {
    *t = 0.0f;
    return &world.step;
  };
  sv.Player_GetScriptStepTargetCount = [](const GAME_ACTOR*) { return 3; };
  sv.MultiAnim_PredictTargetPoint = [](GAME_ACTOR*, int32_t i, float, float out[4]) {
    for (int32_t k = 0; k < 4; ++k) out[k] = targets.points[i][k];
    return 1;
  };
  Anim_SetShootingServices(&sv);
  static const uint32_t running[2] = {};
  NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(shooter);
  r->next = running;
  GAME_ACTOR* near = Slot(Away(), 2);
  Place(near, 100.0f, 0.0f);
  targets.points[1][0] = 100.0f + 120.0f;  // within 121.92 of him
  targets.points[2][0] = -700.0f;           // nobody within reach
  targets.points[2][2] = 1400.0f;
  ANIM_STATE* s = shooter->anim_state;

  near->anim_state->contact_flag = 1;  // a fresh contact keeps him out
  near->anim_state->contact_flag_stamp = GameTimer_GetRootSeconds();
  Anim_UpdateShotState(shooter);
  EXPECT_EQ(s->shot_target_count, 0);
  EXPECT_NE(near->anim_state->desc, &ANIM_STATE_HOLD);

  near->anim_state->contact_flag = 0;
  Anim_UpdateShotState(shooter);
  EXPECT_EQ(near->anim_state->desc, &ANIM_STATE_HOLD);
  EXPECT_EQ(s->shot_targets_used, 1u << 1);
  EXPECT_EQ(s->shot_target_count, 1);
  EXPECT_EQ(Anim_GetScriptedDefenceGroup()->participants[0], shooter);
  EXPECT_EQ(Anim_GetScriptedDefenceGroup()->slots[1], 1);
  Anim_UpdateShotState(shooter);
  EXPECT_EQ(Anim_GetScriptedDefenceGroup()->count, 2) << "a used target is not started again";
  r->next = nullptr;
}

TEST_F(SHOOTING_STATE_TEST, ThePathWindowMovesTheShooterElseTheAnchorSteers) {
  static int32_t steers = 0;
  ANIM_SHOOTING_SERVICES sv{};
  sv.Player_GetScriptStepClip = [](const GAME_ACTOR*, float* t) -> const ANIM_CLIP* {
    *t = 0.0f;
    return &world.step;
  };
  sv.Anim_GetTimeToRelease = [](const GAME_ACTOR*) { return world.time_to_release; };
  sv.Ball_SteerToLandingAnchor = [](GAME_ACTOR*) { return ++steers, 1; };
  Anim_SetShootingServices(&sv);
  ANIM_STATE* s = shooter->anim_state;
  ANIM_LAYER* layer = shooter->anim_player->layer_a;
  ASSERT_NE(layer, nullptr);
  Place(shooter, 0.0f, 0.0f);
  s->shot_path_start = 0.2f;
  s->shot_path_end = 0.6f;
  s->shot_path_delta[0] = 40.0f;
  s->shot_path_delta[1] = -80.0f;
  s->shot_path_progress = 0.0f;
  s->landing_anchor_flag = 1;
  layer->rate = 1.0f;
  layer->time = 0.4f;
  Anim_UpdateShotState(shooter);
  EXPECT_NEAR(shooter->physics->position[0], 20.0f, 1e-4f);
  EXPECT_NEAR(shooter->physics->position[2], -40.0f, 1e-4f);
  EXPECT_EQ(steers, 0) << "the window, not the anchor";
  layer->rate = -1.0f;  // played backwards: no window, the anchor steers
  world.time_to_release = 0.2f;
  Anim_UpdateShotState(shooter);
  EXPECT_NEAR(shooter->physics->position[0], 20.0f, 1e-4f);
  EXPECT_EQ(steers, 1);
  EXPECT_EQ(s->landing_anchor_flag, 1);
  world.time_to_release = 0.0f;  // released: the anchor lets go
  Anim_UpdateShotState(shooter);
  EXPECT_EQ(s->landing_anchor_flag, 0);
  s->shot_path_end = 0.0f;
  layer->rate = 1.0f;
}

}  // namespace shooting_state_test
