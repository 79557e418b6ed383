#include "gameplay/anim/ball/free_throw_states.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/game_type_fixture.h"

namespace free_throw_states_test {

TEST(FreeThrowChance, FollowsTheTimingErrorAndTheRating) {
  struct CASE {
    int32_t rating;
    float error, chance;
  } cases[] = {
      {90, 0.025f, 0.89f}, {50, 0.025f, 0.56f}, {90, -0.025f, 0.89f},  // early counts as late
      {90, 0.25f, 0.01f},  {50, 0.25f, 0.0f},   {90, 0.26f, 0.0f},   {99, 0.0f, 0.89f},  // curves clamp
  };
  ANIM_FREE_THROW_SEQUENCE* q = Anim_GetFreeThrowSequence();
  for (const CASE& c : cases) {
    q->shooter_rating = c.rating;
    EXPECT_NEAR(Anim_GetFreeThrowMissChance(c.error), c.chance, 1e-5f) << c.rating << " " << c.error;
  }
  EXPECT_NEAR(Anim_GetFreeThrowMeterSpeed(70, 0), 0.012f * 2.4f, 1e-6f);
  EXPECT_NEAR(Anim_GetFreeThrowMeterSpeed(95, 4), 0.018f * 1.6f, 1e-6f);
  EXPECT_NEAR(Anim_GetFreeThrowMeterSpeed(65, 1), 0.0105f * 2.0f, 1e-6f);
  Anim_ResetFreeThrowSequence();
}

// --------------------------------------------------------------- the rig

float g_axes[2] = {};  // axis 2, axis 3
uint32_t g_pressed = 0;
int32_t g_requests = 0;
float Axis(int32_t, int32_t axis) { return g_axes[axis - 2]; }
uint32_t Pressed(int32_t) { return g_pressed; }
void Request(int32_t, int32_t) { ++g_requests; }

struct FreeThrow : ::testing::Test {
  game_type_fixture::NORMAL_GAME game_type_;
  ANIM_PLAYER_RECORDS records = {};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 21, 0x7FFFFFu, nullptr);
  ACTOR_PHYSICS physics = {};
  ANIM_STATE state = {};
  ACTOR_CONTROLLER controller = {};
  COLLISION_BODY body = {};
  PLAYER_ACTOR actor = {};
  void SetUp() override {
    actor.kind = ACTOR_KIND_BENCH;  // not an on-court player: rating 70
    actor.scale = actor.base_scale = 1.0f;
    actor.anim_player = &player;
    actor.physics = &physics;
    actor.anim_state = &state;
    actor.controller = &controller;
    actor.body = &body;
    physics.position[3] = 1.0f;
    controller.user_slot = 0;
    g_axes[0] = g_axes[1] = 0.0f;
    g_pressed = 0;
    g_requests = 0;
    ANIM_FREE_THROW_SERVICES s = {};
    s.stick_axis = Axis;
    s.pressed = Pressed;
    s.sequence_request = Request;
    Anim_SetFreeThrowServices(&s);
    Anim_ResetFreeThrowSequence();
    Rules_ResetState();
    GameType_SetState(14);
    GameTimer_InitRoot();
  }
  void TearDown() override {
    Anim_SetFreeThrowServices(nullptr);
    Anim_ResetFreeThrowSequence();
    GameType_ResetStates();
    GameMode_SetScaleLevel(0, 0, 0);
    GameTimer_DetachRoot();
  }
  void Enter(const ANIM_STATE_DESC* d) {
    state.desc = d;
    Anim_FillStateParams(&state);
    d->enter(&actor);
  }
  void Frame(float dt) {
    GameTimer_StepRoot(dt);
    state.time_in_state += dt;
    if (state.desc->update) state.desc->update(&actor);
  }
};

TEST_F(FreeThrow, StickMagnitudeSnapsEachAxisToHundredths) {
  g_axes[0] = 0.004f;
  g_axes[1] = -0.895f;
  EXPECT_NEAR(Anim_GetSequenceStickMagnitude(0), 0.9f, 1e-6f);
  EXPECT_EQ(Anim_GetSequenceStickMagnitude(-1), 0.0f);
}

TEST_F(FreeThrow, IdleReleasesByStickOnlyAfterTheStickCameBack) {
  Enter(&ANIM_STATE_FREE_THROW_IDLE);
  EXPECT_EQ(Anim_GetFreeThrowSequence()->user_slot, 0);
  EXPECT_EQ(Anim_GetFreeThrowSequence()->shooter_rating, 70);
  g_axes[1] = -0.95f;  // held pushed from the start
  for (int32_t i = 0; i < 3; ++i) Frame(1.0f / 60.0f);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_IDLE);
  g_axes[1] = -0.51f;  // not yet back
  Frame(1.0f / 60.0f);
  g_axes[1] = -0.95f;
  Frame(1.0f / 60.0f);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_IDLE);
  g_axes[1] = -0.5f;
  Frame(1.0f / 60.0f);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_IDLE);
  g_axes[1] = 0.95f;  // pushed, but upward
  Frame(1.0f / 60.0f);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_IDLE);
  g_axes[1] = -0.9f;
  Frame(1.0f / 60.0f);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_METER);
  EXPECT_EQ(g_requests, 1);
  EXPECT_TRUE(controller.assist_flags & (1u << 3));  // the meter takes the controller
}

TEST_F(FreeThrow, IdleForcesTheRequestWhenTheCountdownRunsOut) {
  struct CASE {
    int32_t level;
    float seconds;
  } cases[] = {{0, 15.0f}, {2, 10.0f}, {4, 5.0f}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.level);
    GameMode_SetScaleLevel(0, 0, c.level);
    Enter(&ANIM_STATE_FREE_THROW_IDLE);
    const int32_t frames = static_cast<int32_t>(c.seconds * 4.0f);
    for (int32_t i = 0; i + 1 < frames; ++i) Frame(0.25f);
    EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_IDLE);
    Frame(0.25f);
    EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_METER);
  }
  // Outside game states 14 and 15 the idle does nothing.
  GameType_SetState(10);
  Enter(&ANIM_STATE_FREE_THROW_IDLE);
  for (int32_t i = 0; i < 100; ++i) Frame(0.25f);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_IDLE);
}

TEST_F(FreeThrow, AComputerShooterHasNoSlotAndNoCountdown) {
  controller.user_slot = -1;
  Enter(&ANIM_STATE_FREE_THROW_IDLE);
  EXPECT_EQ(Anim_GetFreeThrowSequence()->user_slot, -1);
  g_axes[1] = -0.95f;
  for (int32_t i = 0; i < 80; ++i) Frame(0.25f);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_IDLE);
}

TEST_F(FreeThrow, WithoutARoutineClipTheStartGoesStraightToIdle) {
  Enter(&ANIM_STATE_FREE_THROW_START);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_IDLE);
  EXPECT_EQ(state.move_index, -1);
  EXPECT_EQ(state.prev_desc, &ANIM_STATE_FREE_THROW_START);
}

TEST_F(FreeThrow, TheHoldFinishPullsBackAtMost200PerAxis) {
  Enter(&ANIM_STATE_FREE_THROW_WAIT);
  physics.position[0] = 30.0f;
  physics.position[2] = -40.0f;
  state.desc->finish(&actor, nullptr);  // no spot yet: stores this one
  physics.position[0] = 530.0f;
  physics.position[2] = -90.0f;
  state.desc->finish(&actor, nullptr);
  EXPECT_FLOAT_EQ(physics.position[0], 330.0f);
  EXPECT_FLOAT_EQ(physics.position[2], -40.0f);
  state.desc->finish(&actor, nullptr);
  EXPECT_FLOAT_EQ(physics.position[0], 130.0f);
}

TEST_F(FreeThrow, SetReleasesOnAPushOnceTheStickWasReleased) {
  Enter(&ANIM_STATE_FREE_THROW_IDLE);
  Anim_StartFreeThrowSet(&actor);
  ASSERT_EQ(state.desc, &ANIM_STATE_FREE_THROW_SET);
  g_axes[1] = -0.95f;
  Frame(1.0f / 60.0f);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_SET);  // stick not yet released this attempt
  EXPECT_TRUE(body.flags & (1u << 5));
  EXPECT_EQ(body.priority, 900);
  g_pressed = 1u << 3;
  Frame(1.0f / 60.0f);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_SHOT);
  EXPECT_EQ(body.priority, 900);  // the set's exit let go, the shot holds again
  state.desc->exit(&actor);
  EXPECT_FALSE(body.flags & (1u << 5));
  EXPECT_EQ(body.priority, 0);
  // Without a release the set clip's end shoots.
  Anim_StartFreeThrowSet(&actor);
  g_pressed = 0;
  Frame(1.0f / 60.0f);
  ASSERT_EQ(state.desc, &ANIM_STATE_FREE_THROW_SET);
  state.desc->finish(&actor, nullptr);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_SHOT);
  EXPECT_TRUE(state.state_flags & ANIM_STATE_MOVE_LOCK);
}

TEST_F(FreeThrow, ThePlantedFootFollowsTheShootingHandUnlessPlaced) {
  struct CASE {
    int32_t mode, teleport, expected;
  } cases[] = {{1, 0, 2}, {3, 0, 2}, {1, 1, 1}, {0, 0, 0}};
  for (const CASE& c : cases) {
    state.foot_lock_mode = c.mode;
    physics.teleport = c.teleport;
    Enter(&ANIM_STATE_FREE_THROW_METER);
    EXPECT_EQ(state.foot_lock_mode, c.expected) << c.mode << " " << c.teleport;
  }
}

int32_t g_scripted = 0;
int32_t Scripted(GAME_ACTOR*) { return g_scripted; }

TEST_F(FreeThrow, TheMeterFinishHandsAScriptedShooterOnOrReturnsHimToHisMove) {
  ANIM_FREE_THROW_SERVICES s = {};
  s.scripted_hand_over = Scripted;
  Anim_SetFreeThrowServices(&s);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  // The game type has no idle: the holder lets the ball go and shoots.
  g_scripted = 1;
  Ball_SetHolder(ball, &actor);
  Enter(&ANIM_STATE_FREE_THROW_METER);
  state.desc->finish(&actor, nullptr);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_SHOT);
  EXPECT_TRUE(state.state_flags & ANIM_STATE_MOVE_LOCK);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 8);
  // Play type 3 with option 3 shoots without asking the game type.
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(3);
  Ball_SetHolder(ball, &actor);
  Enter(&ANIM_STATE_FREE_THROW_METER);
  state.desc->finish(&actor, nullptr);
  EXPECT_EQ(state.desc, &ANIM_STATE_FREE_THROW_SHOT);
  EXPECT_EQ(ball->holder, &actor);
  GameMode_SetPlayType(0);
  GameMode_SetPlayTypeOption(0);
  Ball_SetHolder(ball, nullptr);
  // Outside game state 14 (or without the scripted pair) the requested move follows.
  GameType_SetState(15);
  Enter(&ANIM_STATE_FREE_THROW_METER);
  state.desc->finish(&actor, nullptr);
  EXPECT_NE(state.desc, &ANIM_STATE_FREE_THROW_SHOT);
  g_scripted = 0;
}

}  // namespace free_throw_states_test
