#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_game_order.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/courtside/single_clip_states.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace anim_step_test {

using match_fixture::MATCH_TEST;

std::vector<std::string>* g_trace = nullptr;
void Note(const char* what) {
  if (g_trace) g_trace->push_back(what);
}
void Hook(ACTOR_CONTROLLER* c, void*) {
  Note("hook");
  c->requested_move = 0;
}
void EnterA(GAME_ACTOR*) { Note("enter A"); }
int32_t UpdateA(GAME_ACTOR*) {
  Note("update A");
  return 7;
}
void ExitA(GAME_ACTOR*) { Note("exit A"); }
const ANIM_STATE_DESC kStateA = {0x05000000u, EnterA, UpdateA, nullptr, ExitA};
const ANIM_STATE_DESC kChoiceStateA = {0x05000002u, EnterA, UpdateA, nullptr, ExitA};

// A referee with its own records; the root's last step is dt.
struct SOLO {
  GAME_ACTOR actor{};
  ANIM_STATE state{};
  ACTOR_CONTROLLER controller{};
  ANIM_PLAYER_RECORDS records{};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 21, 0x7FFFFFu, nullptr);
  ANIM_JOINT* pose = player.pose;
  ACTOR_PHYSICS physics{};
  std::vector<std::string> trace;
  explicit SOLO(float dt = 1.0f / 30.0f) {
    actor.kind = ACTOR_KIND_REFEREE;
    actor.anim_state = &state;
    actor.controller = &controller;
    actor.anim_player = &player;
    actor.physics = &physics;
    for (int32_t j = 0; j < ANIM_POSE_JOINTS; ++j) pose[j].rotation = {1.0f, 0.0f, 0.0f, 0.0f};
    controller.on_state_switch = Hook;
    state.desc = &kStateA;
    Anim_ResetMoveSpring(&actor);
    g_trace = &trace;
    GameTimer_InitRoot();
    GameTimer_StepRoot(dt);
  }
  ~SOLO() { g_trace = nullptr; }
  float TargetMagnitude() const {
    const KZVECTOR4& t = state.move_spring.target;
    return std::sqrt(t.x * t.x + t.z * t.z);
  }
};

TEST(AnimStepActor, TraceOfANewMoveSwitchesWithoutHooks) {
  SOLO s(0.05f);
  s.state.move_index = 3;
  s.state.time_in_state = 2.0f;
  s.controller.requested_move = 121;
  EXPECT_EQ(Anim_StepActor(&s.actor), 0) << "the move's state has no update";
  EXPECT_EQ(s.trace, (std::vector<std::string>{"exit A"}));
  EXPECT_EQ(s.state.move_index, 121);
  EXPECT_EQ(s.state.desc, &StateMove121);
  EXPECT_EQ(s.state.prev_desc, &kStateA);
  EXPECT_EQ(s.state.prev_time_in_state, 2.0f);
  EXPECT_EQ(s.state.time_in_state, 0.05f);
  EXPECT_EQ(s.controller.requested_move, 121) << "the step calls no controller hook";

  // The same move again: no switch; the update runs and its result returns.
  s.trace.clear();
  s.state.desc = &kStateA;
  EXPECT_EQ(Anim_StepActor(&s.actor), 7);
  EXPECT_EQ(s.trace, (std::vector<std::string>{"update A"}));
  EXPECT_FLOAT_EQ(s.state.time_in_state, 0.1f);
  // A state whose id asks for the choice returns the choice play's result.
  s.state.desc = &kChoiceStateA;
  EXPECT_EQ(Anim_StepActor(&s.actor), 0);
}

TEST(AnimStepActor, TheMoveLockHoldsUnlessForced) {
  struct CASE {
    uint32_t flags;
    int32_t force;
    bool switches;
  };
  for (const CASE& c : {CASE{0u, 0, true}, CASE{1u, 0, false}, CASE{1u, 1, true}, CASE{2u, 0, true}}) {
    SOLO s;
    s.state.move_index = 0;
    s.state.state_flags = c.flags;
    s.controller.requested_move = 99;
    s.controller.force_switch = c.force;
    Anim_StepActor(&s.actor);
    EXPECT_EQ(s.state.desc == &StateMoves99, c.switches) << c.flags << " " << c.force;
    EXPECT_EQ(s.state.move_index, c.switches ? 99 : 0);
  }
}

// 2,000 seeded frames of random moves, locks and force flags against the
// switch rule: move index, previous pair and time in state.
TEST(AnimStepActor, AMoveOutsideTheTableKeepsTheState) {
  for (const int32_t move : {-1, ANIM_MOVE_COUNT, 1000}) {
    SOLO s;
    s.state.move_index = 0;
    s.controller.requested_move = move;
    Anim_StepActor(&s.actor);
    EXPECT_EQ(s.state.desc, &kStateA) << move;
    EXPECT_EQ(s.state.move_index, 0) << move;
    s.controller.on_state_switch = nullptr;
    Anim_SwitchToRequestedMove(&s.actor);
    EXPECT_EQ(s.state.desc, &kStateA) << move;
    EXPECT_EQ(s.state.move_index, 0) << move;
  }
}

// The move-table states whose updates let go of the actor hand over to
// the step within the same frame; one that would switch nothing stays.
TEST(AnimStepActor, StateUpdatesHandOverToTheStep) {
  const float dt = 1.0f / 30.0f;
  {
    SOLO s(dt);
    s.state.desc = &ANIM_STATE_SPECTATOR_FIDGET;
    s.state.move_index = 155;
    s.state.state_flags = ANIM_STATE_MOVE_LOCK;
    s.controller.requested_move = 157;
    // Row 0 of the sequence table plays: the state holds the actor.
    clip_fixture::WINDOW_CLIP clip(clip_fixture::Plain(31));
    ANIM_SEQUENCE_CLIP_ROW& row = Anim_GetSequenceClipTable(0, 0)->rows[0];
    row = {{1u, clip.Clip()}, 0.0f, 0.25f};
    Anim_StepActor(&s.actor);
    EXPECT_EQ(s.state.desc, &ANIM_STATE_SEQUENCE_A) << "the lock is opened and the step switches";
    EXPECT_EQ(s.state.move_index, 157);
    EXPECT_EQ(s.state.prev_desc, &ANIM_STATE_SPECTATOR_FIDGET);
    EXPECT_EQ(s.state.time_in_state, dt);
    // Move 157's state leaves for move 0's once layer A passes the row's end time.
    EXPECT_EQ(s.state.saved_time, 0.25f);
    s.player.layer_a->time = 0.25f;
    Anim_StepActor(&s.actor);
    EXPECT_EQ(s.state.desc, &ANIM_STATE_SEQUENCE_A) << "equal is not past";
    s.player.layer_a->time = 0.3f;
    Anim_StepActor(&s.actor);
    EXPECT_EQ(s.state.desc, &ANIM_STATE_LOCOMOTION) << "move 0's state hands on to locomotion";
    row = {};
  }
  for (int32_t requested : {152, 150}) {
    SOLO s(dt);
    s.state.desc = &ANIM_STATE_BENCH_SEAT_POSE;
    s.state.move_index = 152;
    s.state.state_flags = ANIM_STATE_MOVE_LOCK;
    s.controller.requested_move = requested;
    Anim_StepActor(&s.actor);
    EXPECT_EQ(s.state.state_flags & ANIM_STATE_MOVE_LOCK, 0u) << requested;
    // A standing actor asked to get up walks off at once.
    if (requested == 152) EXPECT_EQ(s.state.desc, &ANIM_STATE_BENCH_SEAT_POSE);
    else EXPECT_NE(s.state.desc, &ANIM_STATE_BENCH_STAND_UP);
    EXPECT_EQ(s.state.move_index, requested);
    EXPECT_EQ(s.state.time_in_state, dt) << "one step each";
  }
}

TEST_F(MATCH_TEST, SeededRunFollowsTheSwitchRule) {
  Start();
  GAME_ACTOR* p = Slot(Home(), 1);
  ANIM_STATE* s = p->anim_state;
  ACTOR_CONTROLLER* c = p->controller;
  std::mt19937 rng(20261218u);
  struct MODEL {
    int32_t move_index;
    const ANIM_STATE_DESC* desc;
    const ANIM_STATE_DESC* prev_desc;
    float time, prev_time;
  } m{s->move_index, s->desc, s->prev_desc, s->time_in_state, s->prev_time_in_state};
  GameTimer_InitRoot();
  int32_t switches = 0;
  for (int32_t frame = 0; frame < 2000; ++frame) {
    const float dt = static_cast<float>(1 + rng() % 4) / 120.0f;
    GameTimer_StepRoot(dt);
    // Mostly the same move, so that states last a while. The states whose
    // updates switch on their own (moves 152-158) stay out of the model, and
    // so does the twin clip, whose enter hands over while no clip is loaded.
    if (rng() % 4 == 0) {
      int32_t move = static_cast<int32_t>(rng() % ANIM_MOVE_COUNT);
      while (ANIM_MOVE_TABLE[static_cast<size_t>(move)]->update || move == 167) move = (move + 1) % ANIM_MOVE_COUNT;
      c->requested_move = move;
    }
    const bool lock = rng() % 3 == 0;
    s->state_flags = lock ? (s->state_flags | ANIM_STATE_MOVE_LOCK) : (s->state_flags & ~ANIM_STATE_MOVE_LOCK);
    c->force_switch = rng() % 5 == 0 ? 1 : 0;
    if (m.move_index != c->requested_move && (!lock || c->force_switch)) {
      m.prev_desc = m.desc;
      m.prev_time = m.time;
      m.time = 0.0f;
      m.desc = ANIM_MOVE_TABLE[static_cast<size_t>(c->requested_move)];
      // The free-movement dispatcher hands on at once, and the hand-over
      // keeps the previous pair: move 0 (none pending) to the locomotion
      // state, another move of its own to ANIM_STATE_LOCOMOTION.
      if (m.desc == &ANIM_STATE_MOVE)
        m.desc = c->requested_move == 0 ? &ANIM_STATE_ACTION : &ANIM_STATE_LOCOMOTION;
      m.move_index = c->requested_move;
      ++switches;
    }
    m.time += dt;
    Anim_StepActor(p);
    ASSERT_EQ(s->move_index, m.move_index) << frame;
    ASSERT_EQ(s->desc, m.desc) << frame;
    ASSERT_EQ(s->prev_desc, m.prev_desc) << frame;
    ASSERT_EQ(s->prev_time_in_state, m.prev_time) << frame;
    ASSERT_EQ(s->time_in_state, m.time) << frame;
  }
  EXPECT_GT(switches, 100);
}

TEST(AnimStepLocomotion, AHardTurnCapsTheStickAndReleasingCountsDown) {
  SOLO s;
  s.controller.stick_magnitude = 1.0f;
  Anim_SetLocomotion(&s.state, 0, 1.0f);
  // The stick runs a quarter turn ahead of the filtered direction.
  int32_t frames = 0;
  while (s.state.hard_turn_time < 0.5f && frames < 60) {
    s.controller.stick_angle = (s.state.move_angle + 0x4000) & 0xFFFF;
    Anim_StepLocomotion(&s.actor);
    ++frames;
  }
  ASSERT_GE(s.state.hard_turn_time, 0.5f);
  EXPECT_NEAR(frames / 30.0f, 0.5f, 0.04f);
  s.controller.stick_angle = (s.state.move_angle + 0x4000) & 0xFFFF;
  Anim_StepLocomotion(&s.actor);
  EXPECT_FLOAT_EQ(s.TargetMagnitude(), 0.625f) << "the usable stick after 0.5 s";
  // Below 0.9 the time is capped at 0.5 s and counts down.
  s.state.hard_turn_time = 0.8f;
  s.controller.stick_magnitude = 0.5f;
  Anim_StepLocomotion(&s.actor);
  EXPECT_FLOAT_EQ(s.state.hard_turn_time, 0.5f - 1.0f / 30.0f);
  s.state.hard_turn_time = 0.01f;
  Anim_StepLocomotion(&s.actor);
  EXPECT_EQ(s.state.hard_turn_time, 0.0f);
}

TEST(AnimStepLocomotion, TheStopButtonStopsInTheSameFrame) {
  SOLO s;
  Anim_SetLocomotion(&s.state, 0x1000, 0.9f);
  s.state.move_spring.velocity = {1.0f, 0.0f, 2.0f, 0.0f};
  s.state.flag_word1 = 0xFFFFFFFFu;
  s.controller.stick_magnitude = 1.0f;
  s.controller.stick_angle = 0x6000;
  s.controller.buttons = ANIM_BUTTON_STOP;
  Anim_StepLocomotion(&s.actor);
  EXPECT_EQ(s.state.speed, 0.0f);
  EXPECT_EQ(s.state.move_angle, 0x6000);
  EXPECT_EQ(s.state.move_spring.position.x, 0.0f);
  EXPECT_EQ(s.state.move_spring.position.z, 0.0f);
  EXPECT_EQ(s.state.move_spring.velocity.z, 0.0f);
  EXPECT_EQ(s.state.flag_word1, ~ANIM_FLAG_WORD1_LOCOMOTION);
}

TEST(AnimStepLocomotion, SpeedChangesAndTheirStrideTransitions) {
  struct CASE {
    const char* name;
    float speed, stick;
    uint32_t stride_on;
    uint32_t expect_flags;  // bits 2..4 after the step
  };
  const CASE cases[] = {
      {"steady: no transition", 0.5f, 0.5f, ANIM_STRIDE_ON, ANIM_STRIDE_SETTLED},
      {"pushed: speed-up", 0.0f, 1.0f, ANIM_STRIDE_ON, ANIM_STRIDE_SPEEDING_UP},
      {"released: slow-down", 0.8f, 0.0f, ANIM_STRIDE_ON, ANIM_STRIDE_SLOWING_DOWN},
      {"stride off: targets stay", 0.0f, 1.0f, 0u, ANIM_STRIDE_SETTLED},
  };
  for (const CASE& c : cases) {
    SOLO s;
    Anim_ResetStride(&s.actor);
    s.state.stride_flags |= c.stride_on;
    Anim_SetLocomotion(&s.state, 0, c.speed);
    s.controller.stick_magnitude = c.stick;
    Anim_StepLocomotion(&s.actor);
    EXPECT_EQ(s.state.stride_flags & 0x1Cu, c.expect_flags) << c.name;
    if (c.expect_flags == ANIM_STRIDE_SETTLED) {
      EXPECT_EQ(s.state.bob_spring.target, 0.0f) << c.name;
      EXPECT_EQ(s.state.lean_spring.target, 0) << c.name;
    }
  }
}

TEST(AnimStride, TransitionsConvertTheirRemainingTime) {
  SOLO s;
  Anim_ResetStride(&s.actor);
  // 0.4 s of slow-down left becomes 0.4 s of speed-up.
  s.state.stride_flags = ANIM_STRIDE_ON | ANIM_STRIDE_SLOWING_DOWN;
  s.state.stride_time = 0.4f;
  Anim_StartSpeedUp(&s.actor, 0x1234);
  EXPECT_NEAR(s.state.stride_time, 0.4f, 1e-6f);
  EXPECT_EQ(s.state.stride_flags, ANIM_STRIDE_ON | ANIM_STRIDE_SPEEDING_UP);
  EXPECT_EQ(s.state.stride_angle, 0x1234);
  // The curve at a third of the way: between (0.2, 0.8) and (0.35, 1.0).
  const float c = 0.8f + (0.33333331f - 0.2f) / 0.15f * 0.2f;
  EXPECT_NEAR(s.state.bob_spring.target, 1.27f * c, 1e-4f);
  EXPECT_NEAR(s.state.lean_spring.target, static_cast<int32_t>(1274.0f * c), 1);
  // A running speed-up continues; a slow-down converts it back.
  Anim_StartSpeedUp(&s.actor, 0x2000);
  EXPECT_NEAR(s.state.stride_time, 0.4f, 1e-6f);
  Anim_StartSlowDown(&s.actor, 0x3000);
  EXPECT_NEAR(s.state.stride_time, (0.6f - 0.4f) * 1.6666666f * 1.2f, 1e-6f);
  EXPECT_EQ(s.state.stride_flags, ANIM_STRIDE_ON | ANIM_STRIDE_SLOWING_DOWN);
  EXPECT_LT(s.state.bob_spring.target, 0.0f);
  // From settled, the times come from the speed.
  s.state.stride_flags = ANIM_STRIDE_ON | ANIM_STRIDE_SETTLED;
  s.state.speed = 0.25f;
  Anim_StartSlowDown(&s.actor, 0);
  EXPECT_FLOAT_EQ(s.state.stride_time, 0.3f);
  s.state.stride_flags = ANIM_STRIDE_ON | ANIM_STRIDE_SETTLED;
  Anim_StartSpeedUp(&s.actor, 0);
  EXPECT_FLOAT_EQ(s.state.stride_time, 0.45f);
  // With bit 0 clear nothing moves.
  s.state.stride_flags = ANIM_STRIDE_SETTLED;
  s.state.bob_spring.target = 0.0f;
  Anim_StartSpeedUp(&s.actor, 0);
  Anim_StartSlowDown(&s.actor, 0);
  EXPECT_EQ(s.state.bob_spring.target, 0.0f);
  EXPECT_EQ(s.state.stride_flags, ANIM_STRIDE_SETTLED);
}

TEST(AnimStride, StepLeansThePoseAndBobsTheRoot) {
  SOLO s(1.0f / 60.0f);
  Anim_ResetStride(&s.actor);
  // Without the lean bit the springs run but nothing is touched.
  s.state.lean_spring.position = 500;
  s.state.lean_spring.target = 500;
  s.state.bob_spring.position = s.state.bob_spring.target = 1.0f;
  s.state.stride_flags = ANIM_STRIDE_ON;
  EXPECT_EQ(Anim_StepStride(&s.actor), 0);
  EXPECT_EQ(s.state.stride_flags, ANIM_STRIDE_ON | ANIM_STRIDE_SETTLED);
  EXPECT_EQ(s.pose[0].rotation.w, 1.0f);
  EXPECT_EQ(s.physics.position[1], 0.0f);
  // With it: joint 0 turns one way, joints 2 and 6 the other; the root rises.
  s.state.stride_flags = ANIM_STRIDE_ON | ANIM_STRIDE_LEAN;
  s.state.stride_angle = 0;
  EXPECT_EQ(Anim_StepStride(&s.actor), 1);
  EXPECT_LT(s.pose[0].rotation.w, 1.0f);
  EXPECT_NEAR(s.pose[2].rotation.x, -s.pose[0].rotation.x, 1e-6f);
  EXPECT_NEAR(s.pose[6].rotation.x, -s.pose[0].rotation.x, 1e-6f);
  EXPECT_EQ(s.pose[1].rotation.w, 1.0f);
  EXPECT_NEAR(s.physics.position[1], 1.0f, 1e-4f);
  // The feet keep their height: both foot slots hold the lift as an offset.
  for (const int32_t slot : {LIMB_SLOT_FOOT_A, LIMB_SLOT_FOOT_B}) {
    const LIMB_TARGET& t = s.physics.limb_targets[slot];
    EXPECT_EQ(t.weight, 1.0f) << slot;
    EXPECT_EQ(t.use_limits, 1) << slot;
    EXPECT_NEAR(t.target[1], -s.physics.position[1], 1e-6f) << slot;
    EXPECT_EQ(t.target[0], 0.0f);
    EXPECT_EQ(t.target[2], 0.0f);
    EXPECT_EQ(t.target[3], 0.0f);
  }
  for (const int32_t slot : {0, 1, 2, 3}) EXPECT_EQ(s.physics.limb_targets[slot].weight, 0.0f) << slot;
  // A transition marked settled is ended before the springs step.
  s.state.stride_flags = ANIM_STRIDE_ON | ANIM_STRIDE_SPEEDING_UP | ANIM_STRIDE_SETTLED;
  s.state.stride_time = 0.3f;
  Anim_StepStride(&s.actor);
  EXPECT_EQ(s.state.stride_time, 0.0f);
  EXPECT_EQ(s.state.bob_spring.target, 0.0f);
  EXPECT_EQ(s.state.stride_flags & (ANIM_STRIDE_SPEEDING_UP | ANIM_STRIDE_SLOWING_DOWN), 0u);
}

TEST(AnimLocomotionSetters, PointTheSpringAlongTheDirection) {
  SOLO s;
  Anim_SetLocomotion(&s.state, 0x4000, 1.5f);
  EXPECT_EQ(s.state.speed, 1.0f);
  EXPECT_NEAR(s.state.move_spring.position.x, 1.0f, 1e-6f);
  EXPECT_NEAR(s.state.move_spring.position.z, 0.0f, 1e-6f);
  s.state.move_spring.velocity.x = 3.0f;
  EXPECT_EQ(Anim_SetSpeedKeepAngle(&s.state, -1.0f), 0x4000);
  EXPECT_EQ(s.state.speed, 0.0f);
  EXPECT_EQ(s.state.move_spring.velocity.x, 0.0f);
}

// The exit locomotion: the stick against the actor's actual motion, held
// inside the playing clip's speed band for a player.
TEST(AnimExitLocomotion, StickMotionAndSpeedBand) {
  struct CASE {
    const char* name;
    int32_t kind;
    float stick;
    int32_t stick_angle;
    float vx, vz;
    uint32_t clip_word, flag_word1;
    float current;
    float speed;
    int32_t angle;
  };
  const CASE cases[] = {
      {"no stick: the facing", ACTOR_KIND_REFEREE, 0.0f, 0x4000, 250.0f, 0.0f, 0u, 0u, 0.5f, 0.0f, 0x2000},
      {"referee: stick angle", ACTOR_KIND_REFEREE, 0.8f, 0x4000, 250.0f, 0.0f, 0u, 0u, 0.0f, 0.8f, 0x4000},
      {"half the speed sideways", ACTOR_KIND_REFEREE, 1.0f, 0x4000, 0.0f, 250.0f, 0u, 0u, 0.0f, 0.5f, 0x4000},
      {"player: motion angle", ACTOR_KIND_PLAYER, 1.0f, 0x4000, 0.0f, 125.0f, 0u, 0u, 0.0f, 0.25f, 0},
      {"walk clip band", ACTOR_KIND_PLAYER, 1.0f, 0x4000, 0.0f, 250.0f, 1u << 4, 0u, 0.0f, 0.399f, 0x4000},
      {"run clip band above r", ACTOR_KIND_PLAYER, 0.5f, 0, 0.0f, 100.0f, 1u << 7, 0u, 0.7f, 0.69f, 0},
      {"bit 28: no band", ACTOR_KIND_PLAYER, 0.5f, 0, 0.0f, 100.0f, 1u << 7, 1u << 28, 0.7f, 0.4f, 0},
  };
  for (const CASE& c : cases) {
    SOLO s;
    s.actor.kind = c.kind;
    s.player.heading = 0x2000;
    s.controller.stick_magnitude = c.stick;
    s.controller.stick_angle = c.stick_angle;
    s.physics.velocity[0] = c.vx;
    s.physics.velocity[2] = c.vz;
    s.player.clip_word = c.clip_word;
    s.state.flag_word1 = c.flag_word1;
    s.state.speed = c.current;
    float speed = -1.0f;
    int32_t angle = -1;
    Anim_ComputeExitLocomotion(&s.actor, &speed, &angle);
    EXPECT_NEAR(speed, c.speed, 1e-5f) << c.name;
    EXPECT_EQ(angle, c.angle) << c.name;
  }
  // Settling re-seeds the filter and opens the move lock.
  SOLO s;
  s.controller.stick_magnitude = 0.8f;
  s.controller.stick_angle = 0x4000;
  s.physics.velocity[0] = 250.0f;
  s.state.state_flags = ANIM_STATE_MOVE_LOCK | 4u;
  Anim_SettleLocomotion(&s.actor);
  EXPECT_FLOAT_EQ(s.state.speed, 0.8f);
  EXPECT_EQ(s.state.move_angle, 0x4000);
  EXPECT_NEAR(s.state.move_spring.position.x, 0.8f, 1e-6f);
  EXPECT_EQ(s.state.state_flags, 4u);
}

}  // namespace anim_step_test
