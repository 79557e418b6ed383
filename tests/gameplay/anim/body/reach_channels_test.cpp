#include "gameplay/anim/body/reach_channels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"

namespace reach_channels_test {

// What the rig was handed, per limb, and the weight it reports back.
struct FAKE_RIG {
  KZVECTOR4 target[ANIM_REACH_CHANNELS] = {};
  float weight[ANIM_REACH_CHANNELS] = {};
  int32_t argument[ANIM_REACH_CHANNELS] = {};
  int32_t cleared[ANIM_REACH_CHANNELS] = {};
  float reported[ANIM_REACH_CHANNELS] = {};
};
FAKE_RIG* g_rig = nullptr;

int32_t FakeSet(ACTOR_PHYSICS*, int32_t limb, KZVECTOR4* target, float weight, int32_t argument) {
  g_rig->target[limb] = *target;
  g_rig->weight[limb] = weight;
  g_rig->argument[limb] = argument;
  return 7;
}
void FakeClear(ACTOR_PHYSICS*, int32_t limb) { ++g_rig->cleared[limb]; }
float FakeWeight(const ACTOR_PHYSICS*, int32_t limb) { return g_rig->reported[limb]; }

KZVECTOR4 P(float x, float y, float z, float w = 1.0f) { return {x, y, z, w}; }

class REACH_CHANNELS : public ::testing::Test {
 protected:
  void SetUp() override {
    g_rig = &rig;
    const ANIM_REACH_SERVICES services = {&FakeSet, &FakeClear, &FakeWeight};
    Anim_SetReachServices(&services);
    GameTimer_ResetTree();
    state = std::make_unique<ANIM_STATE>();
    player = std::make_unique<ANIM_PLAYER>();
    actor.kind = ACTOR_KIND_PLAYER;
    actor.anim_state = state.get();
    actor.anim_player = player.get();
    actor.physics = &physics;
  }
  void TearDown() override {
    Anim_SetReachServices(nullptr);
    g_rig = nullptr;
  }
  // A frame of dt: the timer steps first, as in the gameplay step.
  void Frame(float dt = kDt) { GameTimer_StepRoot(dt); }
  int32_t Set(int32_t channel, const KZVECTOR4& target, float weight, int32_t argument = 5, int32_t immediate = 0) {
    return Anim_SetReachTarget(&actor, channel, &target, weight, argument, immediate);
  }
  const ANIM_REACH_CHANNEL& Ch(int32_t i) const { return state->reach_channels[i]; }

  static constexpr float kDt = 0.025f;  // a step of 0.25 in weight
  FAKE_RIG rig;
  std::unique_ptr<ANIM_STATE> state;
  std::unique_ptr<ANIM_PLAYER> player;
  ACTOR_PHYSICS physics{};
  GAME_ACTOR actor{};
};

TEST_F(REACH_CHANNELS, AChannelFadesFullyInWithinATenthOfASecond) {
  const KZVECTOR4 t = P(10.0f, 150.0f, 20.0f);
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
  const int32_t states[] = {2, 2, 2, 3, 3};
  for (int32_t f = 0; f < 5; ++f) {
    SCOPED_TRACE(f);
    Frame();
    EXPECT_EQ(Set(0, t, 1.0f), 7);  // the setter's result
    EXPECT_FLOAT_EQ(Ch(0).weight, expected[f]);
    EXPECT_EQ(Ch(0).state, states[f]);
    EXPECT_FLOAT_EQ(rig.weight[0], expected[f]);
    EXPECT_EQ(rig.argument[0], 5);
    EXPECT_EQ(Ch(0).stamp, GameTimer_GetStepCount());
  }
  // A lower request steps down at the same rate, a partial one stops there.
  Frame();
  Set(0, t, 0.6f);
  EXPECT_FLOAT_EQ(Ch(0).weight, 0.75f);
  EXPECT_EQ(Ch(0).state, 1);
  Frame();
  Set(0, t, 0.6f);
  EXPECT_FLOAT_EQ(Ch(0).weight, 0.6f);
}

TEST_F(REACH_CHANNELS, AJumpFadesOutAtTheOldTargetAndInAtTheNew) {
  const KZVECTOR4 a = P(0.0f, 150.0f, 0.0f), near = P(10.0f, 150.0f, 0.0f), far = P(30.0f, 150.0f, 0.0f);
  Frame();
  Set(1, a, 1.0f, 5, 1);
  ASSERT_EQ(Ch(1).state, 3);
  // Within 15.24 a full channel follows at once.
  Frame();
  Set(1, near, 1.0f, 6);
  EXPECT_EQ(Ch(1).state, 3);
  EXPECT_FLOAT_EQ(rig.target[1].x, 10.0f);
  EXPECT_EQ(rig.argument[1], 6);

  // 20 cm on: out at the old target with the old argument, then in at the new.
  struct STEP {
    float weight;
    float x;
    int32_t argument;
    int32_t state;
  };
  const STEP steps[] = {{0.75f, 10.0f, 6, 1}, {0.5f, 10.0f, 6, 1}, {0.25f, 10.0f, 6, 1},
                        {0.01f, 30.0f, 9, 2}, {0.26f, 30.0f, 9, 2}, {0.51f, 30.0f, 9, 2}};
  for (const STEP& s : steps) {
    SCOPED_TRACE(s.weight);
    Frame();
    Set(1, far, 1.0f, 9);
    EXPECT_FLOAT_EQ(Ch(1).weight, s.weight);
    EXPECT_FLOAT_EQ(rig.weight[1], s.weight);
    EXPECT_FLOAT_EQ(rig.target[1].x, s.x);
    EXPECT_FLOAT_EQ(Ch(1).target.x, s.x);
    EXPECT_EQ(rig.argument[1], s.argument);
    EXPECT_EQ(Ch(1).state, s.state);
  }

  // A change of target kind from an offset (w 0) is a jump at any distance.
  Frame();
  Set(2, P(1.0f, 0.0f, 0.0f, 0.0f), 1.0f, 1, 1);
  Frame();
  Set(2, P(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 1);
  EXPECT_EQ(Ch(2).state, 1);
  EXPECT_FLOAT_EQ(rig.target[2].w, 0.0f);
}

TEST_F(REACH_CHANNELS, StaleChannelsFadeAndAHoldersHandIsCutAtOnce) {
  const KZVECTOR4 t = P(5.0f, 120.0f, 5.0f);
  Frame();
  for (int32_t i : {0, 2, 3}) Set(i, t, 1.0f, 4, 1);
  // Set this frame: nothing fades.
  Anim_FadeStaleReachChannels(&actor, 0x3F);
  EXPECT_FLOAT_EQ(Ch(0).weight, 1.0f);

  Frame();
  rig.reported[3] = 1.0f;  // the rig has not used channel 3's weight yet
  Anim_FadeStaleReachChannels(&actor, 0x0F);
  EXPECT_FLOAT_EQ(Ch(0).weight, 0.75f);
  EXPECT_FLOAT_EQ(Ch(2).weight, 0.75f);
  EXPECT_FLOAT_EQ(Ch(3).weight, 1.0f);
  EXPECT_EQ(Ch(0).state, 1);
  EXPECT_FLOAT_EQ(rig.target[0].x, 5.0f);  // faded at its last target
  EXPECT_EQ(rig.argument[0], 4);
  Anim_FadeStaleReachChannels(&actor, 0x0F);  // once a frame: now stamped
  EXPECT_FLOAT_EQ(Ch(0).weight, 0.75f);
  for (int32_t f = 0; f < 3; ++f) {
    Frame();
    Anim_FadeStaleReachChannels(&actor, 0x01);
  }
  EXPECT_EQ(Ch(0).state, 0);
  EXPECT_FLOAT_EQ(Ch(0).weight, 0.0f);
  EXPECT_EQ(rig.argument[0], 1);  // an off channel's argument
  EXPECT_FLOAT_EQ(Ch(2).weight, 0.75f);  // not in the mask

  // A ball holder's hand channel goes at once, other channels still fade.
  int32_t ball = 0;
  ACTOR_ATTACHMENT held{ACTOR_ATTACHMENT_BALL, nullptr, &ball};
  actor.attachments = &held;
  Frame();
  Set(1, t, 1.0f, 4, 1);
  Frame();
  Anim_FadeStaleReachChannels(&actor, 0x06);
  EXPECT_EQ(Ch(1).state, 0);
  EXPECT_FLOAT_EQ(rig.weight[1], 0.0f);
  EXPECT_FLOAT_EQ(Ch(2).weight, 0.5f);
  actor.attachments = nullptr;
}

TEST_F(REACH_CHANNELS, DisabledChannelsFadeOutAndStayOff) {
  const KZVECTOR4 t = P(5.0f, 120.0f, 5.0f);
  Frame();
  Set(0, t, 1.0f, 4, 1);
  state->flag_word2 |= ANIM_REACH_DISABLED;
  const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
  for (float w : expected) {
    Frame();
    Set(0, t, 1.0f);
    EXPECT_FLOAT_EQ(Ch(0).weight, w);
  }
  EXPECT_EQ(Ch(0).state, 0);
  // An immediate set is refused its weight as well.
  Set(4, t, 1.0f, 4, 1);
  EXPECT_EQ(Ch(4).state, 0);
  EXPECT_FLOAT_EQ(rig.weight[4], 0.0f);
}

TEST_F(REACH_CHANNELS, ImmediateSetsAndClearing) {
  const KZVECTOR4 t = P(5.0f, 120.0f, 5.0f);
  struct CASE {
    float weight;
    int32_t state;
    float kept;
  };
  const CASE cases[] = {{0.5f, 2, 0.5f}, {1.0f, 3, 1.0f}, {0.0f, 0, 0.0f}, {-0.5f, 0, 0.0f}, {1.5f, 3, 1.0f}};
  Frame();
  for (int32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(cases[i].weight);
    Set(i, t, cases[i].weight, 3, 1);
    EXPECT_EQ(Ch(i).state, cases[i].state);
    EXPECT_FLOAT_EQ(Ch(i).weight, cases[i].kept);
    EXPECT_FLOAT_EQ(rig.weight[i], cases[i].kept);
  }
  EXPECT_EQ(Anim_ClearReachChannels(&actor, 0x03), 0x13u);  // 2 and 3 were off
  std::memset(rig.cleared, 0, sizeof rig.cleared);
  Set(5, t, 1.0f, 3, 1);
  Frame();
  // Channels 0, 1 and 5 were on; 1 is kept.
  EXPECT_EQ(Anim_ClearReachChannels(&actor, 0x02), 0x23u);
  for (int32_t i : {0, 5}) {
    EXPECT_EQ(Ch(i).state, 0);
    EXPECT_EQ(Ch(i).weight, 0.0f);
    EXPECT_EQ(Ch(i).target.x, 0.0f);
    EXPECT_EQ(Ch(i).stamp, GameTimer_GetStepCount());
    EXPECT_EQ(rig.cleared[i], 1);
  }
  EXPECT_EQ(Ch(1).state, 3);
  EXPECT_EQ(rig.cleared[1], 0);
  EXPECT_EQ(Set(6, t, 1.0f), 0);  // no such channel
  // Without a test rig the writes land in the physics record's own slots.
  Anim_SetReachServices(nullptr);
  EXPECT_EQ(Set(0, t, 1.0f), 1);
  EXPECT_EQ(Ch(0).state, 2);
  EXPECT_EQ(physics.limb_targets[0].weight, Ch(0).weight);
  EXPECT_GT(physics.limb_targets[0].weight, 0.0f);
}

// A player in the action state with action kind 2 and lean factor c.
class TURN_LEAN : public REACH_CHANNELS {
 protected:
  void Act(int32_t kind, float c) {
    state->desc = &ANIM_STATE_ACTION;
    std::memcpy(state->params, &kind, 4);
    std::memcpy(state->params + 4 * 42, &c, 4);
  }
  // One frame turned by `turn`; returns the lean applied to the two joints
  // (as the turns of their quaternions about y, in 16-bit units).
  int32_t Step(int32_t turn, int32_t* a, int32_t* b) {
    Frame(1.0f / 60.0f);
    player->heading = (player->heading + turn) & 0xFFFF;
    KZQUATERNION qa = {1, 0, 0, 0}, qb = {1, 0, 0, 0};
    const int32_t r = Anim_UpdateTurnLean(&actor, &qa, &qb);
    *a = static_cast<int32_t>(std::atan2(qa.y, qa.w) * 2.0f * 65536.0f / 6.2831853f);
    *b = static_cast<int32_t>(std::atan2(qb.y, qb.w) * 2.0f * 65536.0f / 6.2831853f);
    EXPECT_EQ(qa.x, 0.0f);
    EXPECT_EQ(qa.z, 0.0f);
    return r;
  }
};

TEST_F(TURN_LEAN, ATurnDuringATimedActionLeansAgainstIt) {
  Act(2, 1.0f);
  int32_t a = 0, b = 0, applied = 0;
  for (int32_t f = 0; f < 30; ++f) applied += Step(300, &a, &b);
  ASSERT_GT(applied, 0);
  // Leaning against the turn, split 0.3 : 0.7, clamped at 2549.
  EXPECT_LT(a, 0);
  EXPECT_NEAR(b, a * 7 / 3, 4);
  for (int32_t f = 0; f < 60; ++f) Step(1000, &a, &b);
  EXPECT_NEAR(a, -static_cast<int32_t>(0.3f * 2549), 2);
  EXPECT_NEAR(b, -static_cast<int32_t>(0.7f * 2549), 2);

  // A turn too small to lean on: nothing applied.
  Act(2, 1.0f);
  state->turn_lean_spring.Init(0, 100.0f, 20.0f);
  EXPECT_EQ(Step(40, &a, &b), 0);  // target 40 x 7.2 = 288 < 547, value still small
  EXPECT_EQ(a, 0);
}

TEST_F(TURN_LEAN, OtherStatesKindsAndHeldPosesDoNotLean) {
  int32_t a = 0, b = 0;
  struct CASE {
    const char* name;
    int32_t actor_kind;
    int32_t action_kind;
    int32_t held;
    int32_t in_action;
  };
  const CASE cases[] = {{"timed action", ACTOR_KIND_PLAYER, 2, 0, 1}, {"other action kind", ACTOR_KIND_PLAYER, 5, 0, 1},
                        {"bench player", ACTOR_KIND_BENCH, 2, 0, 1},  {"held pose", ACTOR_KIND_PLAYER, 2, 1, 1},
                        {"move state", ACTOR_KIND_PLAYER, 2, 0, 0}};
  for (const CASE& k : cases) {
    SCOPED_TRACE(k.name);
    Act(k.action_kind, 1.0f);
    if (!k.in_action) state->desc = &ANIM_STATE_MOVE;
    actor.kind = k.actor_kind;
    player->hold_old_pose = k.held;
    int32_t applied = 0;
    for (int32_t f = 0; f < 20; ++f) applied += Step(1500, &a, &b);
    const bool leans = k.actor_kind == ACTOR_KIND_PLAYER && k.action_kind == 2 && !k.held && k.in_action;
    EXPECT_EQ(applied > 0, leans);
    if (!leans) {
      EXPECT_EQ(state->turn_lean_spring.position, 0);
      EXPECT_EQ(state->turn_lean_spring.stiffness, 100.0f);
      EXPECT_EQ(state->turn_lean_spring.damping, 20.0f);
    }
    // Leaving the state resets the spring for the next case.
    state->desc = &ANIM_STATE_MOVE;
    Step(0, &a, &b);
    EXPECT_EQ(state->turn_lean_spring.position, 0);
  }
}

}  // namespace reach_channels_test
