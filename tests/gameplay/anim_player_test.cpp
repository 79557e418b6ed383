#include "gameplay/anim/anim_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/anim_pose.h"
#include "gameplay/anim/anim_state.h"
#include "tests/support/clip_fixture.h"

namespace anim_player_test {

using clip_fixture::Joint;
using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

// 31 keys over one second: joint 0 turns about y from 0 to 90 degrees and
// the root rises from 0 to 30 cm, so time can be read back from either.
CLIP_DESCRIPTION Ramp(uint32_t flags) {
  CLIP_DESCRIPTION d = Plain(31, 1);
  d.flags = flags;
  d.rotation_mask = 1;
  d.word_c = 0x10;
  for (uint32_t k = 0; k < 31; ++k) {
    const float half = 0.5f * (k / 30.0f) * 1.5707964f;
    d.keys[k][0] = Joint({std::cos(half), 0, std::sin(half), 0});
    d.root_keys[k].y = static_cast<float>(k);
  }
  return d;
}

struct RIG {
  ANIM_PLAYER_RECORDS records = {};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 1, 1u, nullptr);
  ACTOR_PHYSICS physics = {};
  GAME_ACTOR actor = {};
  RIG() {
    actor.anim_player = &player;
    actor.physics = &physics;
  }
};

int g_ends = 0;
void CountEnd(GAME_ACTOR*, const ANIM_CLIP*) { ++g_ends; }
void EndThenCount(GAME_ACTOR* a, const ANIM_CLIP* c) {
  ++g_ends;
  Anim_OnAnimationEnd(a, c);
}

TEST(AnimPlayer, StartSetsLayerAAndSamplesThePose) {
  WINDOW_CLIP c(Ramp(0));
  RIG r;
  *r.player.layer_b = ANIM_LAYER{c.Clip(), 0.5f, 1.0f, 0.5f, 1.0f};
  r.player.player_flags = ANIM_PLAYER_LAYER_B | ANIM_PLAYER_BLENDING;
  Anim_PlayOnActorSimple(&r.actor, c.Clip(), -1.0f, 0.0f, 1.5f, 0, 0, 77, nullptr);
  EXPECT_EQ(r.player.layer_a->clip, c.Clip());
  EXPECT_EQ(r.player.layer_a->time, 0.0f);  // a clip that does not loop enters at 0
  EXPECT_EQ(r.player.layer_a->rate, 1.5f);
  EXPECT_EQ(r.player.layer_a->weight, 1.0f);
  EXPECT_EQ(r.player.layer_b->clip, nullptr);
  EXPECT_EQ(r.player.player_flags & 7u, ANIM_PLAYER_BLENDING);  // the old layer B takes no part
  EXPECT_EQ(r.player.clip_word, 0x10u);
  EXPECT_EQ(r.player.user_word, 77);
  EXPECT_EQ(r.player.first_slice, 1);
  EXPECT_EQ(r.player.active_mask, 1u);

  Anim_PlayOnActor(&r.actor, c.Clip(), nullptr, 0.5f, 0, 0, 1.0f, 1.0f, 0, 0, 0, 0, 0xFFFFFFFFu, nullptr);
  Anim_AdvancePlayback(&r.player, &r.actor, 0.0f, nullptr, nullptr, 0);  // evaluates the pose only
  EXPECT_NEAR(r.player.root_height, 15.0f, 0.2f);
  EXPECT_NEAR(r.player.pose[0].rotation.y, std::sin(0.25f * 1.5707964f), 2e-3f);
}

TEST(AnimPlayer, AdvanceWrapsLoopsAndStopsAtTheEnd) {
  WINDOW_CLIP loop(Ramp(ANIM_CLIP_LOOPS));
  WINDOW_CLIP once(Ramp(0));
  struct CASE {
    const ANIM_CLIP* clip;
    float time, rate, dt;
    ANIM_END_CALLBACK end;
    float expected;
    int ends;
  };
  const CASE cases[] = {
      {loop.Clip(), 0.2f, 1.0f, 0.3f, CountEnd, 0.5f, 0},       // inside the clip
      {loop.Clip(), 0.9f, 1.0f, 0.25f, nullptr, 0.15f, 0},      // stuck at its end: restarted
      {loop.Clip(), 0.9f, 1.0f, 0.25f, EndThenCount, 0.15f, 1}, // the end callback rewinds
      {loop.Clip(), 0.9f, 2.0f, 1.2f, EndThenCount, 0.3f, 3},   // several ends in a frame
      {loop.Clip(), 0.1f, -1.0f, 0.25f, EndThenCount, 0.85f, 1},
      // At its end a clip that does not loop ends in every slice; the
      // eleventh empty one restarts it from 0.
      {once.Clip(), 0.9f, 1.0f, 0.5f, CountEnd, 0.4f, 12},
      {once.Clip(), 1.0f, 1.0f, 0.5f, CountEnd, 0.5f, 11},
      {once.Clip(), 0.3f, 0.0f, 0.5f, CountEnd, 0.3f, 0},       // rate 0 takes the frame
      {once.Clip(), 0.3f, 1.0f, 0.0f, CountEnd, 0.3f, 0},       // dt 0 runs no slice
  };
  for (const CASE& k : cases) {
    RIG r;
    Anim_PlayerStartClip(&r.player, k.clip, k.time, k.rate);
    g_ends = 0;
    EXPECT_EQ(Anim_AdvancePlayback(&r.player, &r.actor, k.dt, nullptr, k.end, 0), 0.0f);
    EXPECT_NEAR(r.player.layer_a->time, k.expected, 1e-5f) << k.time << " " << k.rate << " " << k.dt;
    EXPECT_EQ(g_ends, k.ends) << k.time << " " << k.rate << " " << k.dt;
    EXPECT_NEAR(r.player.advanced_time, k.dt, 1e-6f);
    EXPECT_NEAR(r.player.root_height, 30.0f * r.player.layer_a->time, 0.2f);
  }
}

TEST(AnimPlayer, AShortLoopCannotHangTheFrame) {
  CLIP_DESCRIPTION d = Plain(2, 0);
  d.flags = ANIM_CLIP_LOOPS;
  WINDOW_CLIP c(d);
  RIG r;
  Anim_PlayerStartClip(&r.player, c.Clip(), 0.0f, 1.0f);
  EXPECT_EQ(Anim_AdvancePlayback(&r.player, &r.actor, 1000.0f, nullptr, Anim_OnAnimationEnd, 0), 0.0f);
  EXPECT_NEAR(r.player.advanced_time, 1000.0f, 1e-3f);
}

TEST(AnimPlayer, EndOfAClipThatDoesNotLoopResetsAnUnlockedRootModifier) {
  WINDOW_CLIP once(Ramp(0));
  RIG r;
  Anim_PlayerStartClip(&r.player, once.Clip(), 0.5f, 1.0f);
  r.physics.root_modifier.x_scale = 3.0f;
  r.physics.lock_word = 1;
  Anim_OnAnimationEnd(&r.actor, once.Clip());
  EXPECT_EQ(r.physics.root_modifier.x_scale, 3.0f);
  EXPECT_EQ(r.player.layer_a->time, 0.5f);
  r.physics.lock_word = 0;
  Anim_OnAnimationEnd(&r.actor, once.Clip());
  EXPECT_EQ(r.physics.root_modifier.x_scale, 1.0f);
}

}  // namespace anim_player_test
