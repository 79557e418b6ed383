/*
 * Plays small synthetic clips through the animation player and checks the time, weights, blend
 * timers, root height, pose and facing it leaves behind. Tests that need an actor build a RIG,
 * start a clip on it, advance the player by a frame time and read the player's fields back. The
 * ramp clips make root height and joint angle a direct measure of clip time, so a wrong time also
 * shows up as a wrong pose. Callbacks are plain functions and report through globals, which a test
 * must reset before the call it measures. The last test compares a hash of a seeded run of
 * cross-fades with a fixed value.
 */
#include "gameplay/anim/clip/anim_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/services/small_math.h"
#include "tests/support/anim_crossfade_run.h"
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
    // Half the joint's angle, as a quaternion needs it. Key 15 is at 0.5 s: the joint has turned
    // 45 degrees, so the y component is the sine of 22.5 degrees and the root stands at 15 cm.
    const float half = 0.5f * (k / 30.0f) * 1.5707964f;
    d.keys[k][0] = Joint({std::cos(half), 0, std::sin(half), 0});
    d.root_keys[k].y = static_cast<float>(k);
  }
  return d;
}

// One actor with its player, physics and state, all zeroed except for what the player's set-up
// writes. The order of the members matters: player refers into records, so records must be
// initialised first. The actor holds pointers to its sibling members, so a copied RIG would still
// point into the source; build a new one for each case.
struct RIG {
  ANIM_PLAYER_RECORDS records = {};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 1, 1u, nullptr);
  ACTOR_PHYSICS physics = {};
  ANIM_STATE state = {};
  GAME_ACTOR actor = {};
  RIG() {
    actor.anim_player = &player;
    actor.anim_state = &state;
    actor.physics = &physics;
  }
};

// Shared by the end callbacks below and never reset by them, so each case sets it to 0 just before
// the advance.
int g_ends = 0;
void CountEnd(GAME_ACTOR*, const ANIM_CLIP*) { ++g_ends; }
// Counts like CountEnd, but also passes the end on to the player's own handler, which rewinds a
// looping clip. With CountEnd alone the clip is left standing at its end.
void EndThenCount(GAME_ACTOR* a, const ANIM_CLIP* c) {
  ++g_ends;
  Anim_OnAnimationEnd(a, c);
}

TEST(AnimPlayer, StartSetsLayerAAndSamplesThePose) {
  WINDOW_CLIP c(Ramp(0));
  RIG r;
  *r.player.layer_b = ANIM_LAYER{c.Clip(), 0.5f, 1.0f, 0.5f, 1.0f};
  // Marks the hand-made layer B as playing and blending, so that the start below has an active
  // second layer to drop.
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
  // Time stays at 0.5 because the frame time is 0, yet the pose is sampled: key 15 gives a height
  // of 15 cm and a y component of sin(22.5 degrees).
  Anim_AdvancePlayback(&r.player, &r.actor, 0.0f, nullptr, nullptr, 0);  // evaluates the pose only
  EXPECT_NEAR(r.player.root_height, 15.0f, 0.2f);
  EXPECT_NEAR(r.player.pose[0].rotation.y, std::sin(0.25f * 1.5707964f), 2e-3f);
}

TEST(AnimPlayer, AdvanceWrapsLoopsAndStopsAtTheEnd) {
  WINDOW_CLIP loop(Ramp(ANIM_CLIP_LOOPS));
  WINDOW_CLIP once(Ramp(0));
  // Here expected is layer A's time after the frame and ends is the number of end callbacks during
  // it.
  struct CASE {
    const ANIM_CLIP* clip;
    float time, rate, dt;
    ANIM_END_CALLBACK end;
    float expected;
    int ends;
  };
  // Clips last one second, so the results can be traced by hand. From 0.9 at rate 2, a frame of
  // 1.2 s covers 2.4 s of clip: 3.3 in all, which is three ends and a rest of 0.3. The clip that
  // does not loop uses 0.1 s to reach its end from 0.9, reports that end and eleven empty slices,
  // then plays the remaining 0.4 s from 0, which makes 12 ends.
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
    // The whole frame time must be accounted for, also when the clip was restarted on the way or
    // ran at rate 0.
    EXPECT_NEAR(r.player.advanced_time, k.dt, 1e-6f);
    // The root rises 30 cm a second, so this ties the sampled pose to the final time and not to
    // the time before the last wrap.
    EXPECT_NEAR(r.player.root_height, 30.0f * r.player.layer_a->time, 0.2f);
  }
}

TEST(AnimPlayer, AShortLoopCannotHangTheFrame) {
  CLIP_DESCRIPTION d = Plain(2, 0);
  d.flags = ANIM_CLIP_LOOPS;
  WINDOW_CLIP c(d);
  RIG r;
  Anim_PlayerStartClip(&r.player, c.Clip(), 0.0f, 1.0f);
  // The frame is vastly longer than the two-key loop, so the first thing tested is that the call
  // returns at all. It must still report the full 1000 s as advanced.
  EXPECT_EQ(Anim_AdvancePlayback(&r.player, &r.actor, 1000.0f, nullptr, Anim_OnAnimationEnd, 0), 0.0f);
  EXPECT_NEAR(r.player.advanced_time, 1000.0f, 1e-3f);
}

TEST(AnimPlayer, EndOfAClipThatDoesNotLoopResetsAnUnlockedRootModifier) {
  WINDOW_CLIP once(Ramp(0));
  RIG r;
  Anim_PlayerStartClip(&r.player, once.Clip(), 0.5f, 1.0f);
  // A scale other than the default of 1, so that a reset can be seen. The same end is reported
  // twice and only the lock word differs: with 1 the scale stays 3, with 0 it returns to 1.
  r.physics.root_modifier.x_scale = 3.0f;
  r.physics.lock_word = 1;
  Anim_OnAnimationEnd(&r.actor, once.Clip());
  EXPECT_EQ(r.physics.root_modifier.x_scale, 3.0f);
  EXPECT_EQ(r.player.layer_a->time, 0.5f);
  r.physics.lock_word = 0;
  Anim_OnAnimationEnd(&r.actor, once.Clip());
  EXPECT_EQ(r.physics.root_modifier.x_scale, 1.0f);
}


// ------------------------------------------------------------ frame trace

// Looping, one second, the root 30 cm/s along z; a cutting event (92) with a
// touch (87) at the same time, and a touch (88) at 0 that comes round after
// the loop end.
CLIP_DESCRIPTION Traced() {
  CLIP_DESCRIPTION d = Ramp(ANIM_CLIP_LOOPS);
  // Motion along z lets the trace show distance as well as time: a slice of 0.05 s must report
  // 1.50 cm.
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = static_cast<float>(k);
  d.events = {{88, 0.0f, {}}, {92, 0.75f, {}}, {87, 0.75f, {}}};
  return d;
}

std::vector<std::string> g_trace;
// The side words as last seen, index 0 for event 88 and index 1 for event 87. Both start at 0 like
// the words in a new RIG, so the first non-zero write counts as a change.
int32_t g_seen[2];

// The touch handlers write the side words: a change is the handler's run.
void NoteHandlers(GAME_ACTOR* a) {
  // Handlers have no callback of their own, so their runs are found by comparison. Each tracing
  // callback calls this before it adds its own line, which puts a handler that ran since the
  // previous callback ahead of the new entry. A handler that wrote the value already there would
  // go unnoticed.
  for (int i = 0; i < 2; ++i) {
    if (a->anim_state->side_contact[i] != g_seen[i]) {
      g_seen[i] = a->anim_state->side_contact[i];
      g_trace.push_back(i ? "handler 87" : "handler 88");
    }
  }
}
void TraceRoot(GAME_ACTOR* a, const ANIM_ROOT_DELTA* d) {
  NoteHandlers(a);
  char text[64];
  // The lowest flag bit is 1 while the blend-in runs, so the trace shows in which slice the blend
  // has ended.
  std::snprintf(text, sizeof text, "root %.3f %.2f blend %u", d->dt, d->dz, a->anim_player->player_flags & 1u);
  g_trace.push_back(text);
}
void TraceEnd(GAME_ACTOR* a, const ANIM_CLIP* c) {
  NoteHandlers(a);
  g_trace.push_back("end");
  // Without this call the loop would not be rewound by its end callback, and the trace after the
  // end would differ.
  Anim_OnAnimationEnd(a, c);
}

TEST(AnimPlayer, FrameTraceOfACutALoopEndAndABlendEnd) {
  WINDOW_CLIP c(Traced());
  RIG r;
  Anim_PlayerStartClip(&r.player, c.Clip(), 0.5f, 1.0f);
  // A blend of 0.1 s from 0.7 ends at 0.8, just after the events at 0.75. The frame of 0.5 s is
  // therefore cut at 0.75, 0.8 and 1.0, and its slices of 0.05, 0.05, 0.2 and 0.2 s add up to the
  // whole frame.
  Anim_PlayOnActor(&r.actor, c.Clip(), nullptr, 0.7f, 0, 0.1f, 1.0f, 1.0f, 0, 0, 0, 0, 0xFFFFFFFFu, nullptr);
  g_trace.clear();
  g_seen[0] = g_seen[1] = 0;
  EXPECT_EQ(Anim_AdvancePlayback(&r.player, &r.actor, 0.5f, TraceRoot, TraceEnd, 0), 0.0f);
  // The event at 0 is handled after the last root callback, so no callback is left to note it.
  // Without this extra call the final entry would be missing.
  NoteHandlers(&r.actor);
  const std::vector<std::string> expected = {
      "root 0.050 1.50 blend 1",  // cut at 0.75 ...
      "handler 87",               // ... whose events run after the root callback
      "root 0.050 1.50 blend 1",  // the blend-in ends at 0.8
      "root 0.200 6.00 blend 0",  // to the loop end
      "end",                      // rewinds to 0
      "root 0.200 6.00 blend 0",  // the rest of the frame, from 0 ...
      "handler 88",               // ... taking the event at 0
  };
  EXPECT_EQ(g_trace, expected);
  EXPECT_NEAR(r.player.layer_a->time, 0.2f, 1e-5f);
  EXPECT_NEAR(r.player.advanced_time, 0.5f, 1e-6f);
  EXPECT_EQ(r.player.first_slice, 0);
}

int g_roots = 0;
ANIM_ROOT_DELTA g_last = {};
void CountRoot(GAME_ACTOR*, const ANIM_ROOT_DELTA* d) {
  ++g_roots;
  g_last = *d;
}

// Checks what the root callback receives for unusual frame times, rates and headings, and that the
// pose is evaluated even when no slice runs.
TEST(AnimPlayer, SliceEdges) {
  WINDOW_CLIP c(Traced());
  struct CASE {
    const char* what;
    float time, rate, dt;
    int32_t heading;
    int roots;
    float slice_dt, dx, dz, end_time;
  };
  // At 30 cm a second a slice of 0.1 s moves the root 3 cm along z. A heading of 0x4000 is a
  // quarter turn, so the same 3 cm arrive as dx with dz at 0; at rate -1 they arrive as -3 in dz.
  // An infinite frame time is treated like 0: no callback, and the clip time stays.
  const CASE cases[] = {
      {"dt 0 runs no slice", 0.4f, 1.0f, 0.0f, 0, 0, 0.0f, 0.0f, 0.0f, 0.4f},
      {"rate 0 spends dt in one slice", 0.4f, 0.0f, 0.3f, 0, 1, 0.3f, 0.0f, 0.0f, 0.4f},
      {"the root delta turns by the heading", 0.2f, 1.0f, 0.1f, 0x4000, 1, 0.1f, 3.0f, 0.0f, 0.3f},
      {"backwards", 0.5f, -1.0f, 0.1f, 0, 1, 0.1f, 0.0f, -3.0f, 0.4f},
      {"a frame time without end runs no slice", 0.4f, 1.0f, INFINITY, 0, 0, 0.0f, 0.0f, 0.0f, 0.4f},
  };
  for (const CASE& k : cases) {
    RIG r;
    Anim_PlayerStartClip(&r.player, c.Clip(), k.time, k.rate);
    Anim_SetHeading(&r.player, k.heading);
    // A height the clip never has. The check at the end of the loop can pass only if the advance
    // wrote a new one, also in the cases without a slice.
    r.player.root_height = -1.0f;
    g_roots = 0;
    // Cleared so that a case without a root callback reads zeros and not the delta of the case
    // before it.
    g_last = {};
    Anim_AdvancePlayback(&r.player, &r.actor, k.dt, CountRoot, Anim_OnAnimationEnd, 1);
    EXPECT_EQ(g_roots, k.roots) << k.what;
    EXPECT_NEAR(g_last.dt, k.slice_dt, 1e-6f) << k.what;
    EXPECT_NEAR(g_last.dx, k.dx, 1e-3f) << k.what;
    EXPECT_NEAR(g_last.dz, k.dz, 1e-3f) << k.what;
    EXPECT_NEAR(r.player.layer_a->time, k.end_time, 1e-6f) << k.what;
    EXPECT_NEAR(r.player.root_height, 30.0f * k.end_time, 0.2f) << k.what << ": the pose is evaluated";
  }
}

// ------------------------------------------------------------ early end

const ANIM_CLIP* g_next_clip = nullptr;
// Starts the following clip from inside the end callback, so the test can see whether the frame
// goes on with a layer that was replaced in the middle of the advance. The target clip comes from
// g_next_clip, which must be set before the advance.
void EndIntoNext(GAME_ACTOR* a, const ANIM_CLIP*) {
  ++g_ends;
  Anim_PlayerStartClip(a->anim_player, g_next_clip, 0.0f, 1.0f);
}

TEST(AnimPlayer, EarlyEndOnlyWithoutASignificantEventAhead) {
  WINDOW_CLIP next(Ramp(ANIM_CLIP_LOOPS));
  g_next_clip = next.Clip();
  struct CASE {
    const char* what;
    std::vector<CLIP_WRITER_EVENT> events;
    uint32_t flags;
    int32_t no_events;
    int32_t blending;
    int ends;
  };
  // All cases stand at 0.95 in a clip of one second with a threshold of 0.1, so the remaining 0.05
  // s is short enough for an early end. An event at 0.98 is still ahead, while one at 0.9 has
  // passed and no longer holds the clip back.
  const CASE cases[] = {
      {"nothing ahead", {}, 0, 0, 0, 1},
      {"an event of a significant kind ahead", {{20, 0.98f, {}}}, 0, 0, 0, 0},
      {"only a skippable kind ahead", {{62, 0.98f, {}}}, 0, 0, 0, 1},
      {"a significant kind behind", {{20, 0.9f, {}}}, 0, 0, 0, 1},
      {"no events asked for", {{20, 0.98f, {}}}, 0, 1, 0, 1},
      {"a looping clip", {}, ANIM_CLIP_LOOPS, 0, 0, 0},
      {"during a blend-in", {}, 0, 0, 1, 0},
  };
  for (const CASE& k : cases) {
    CLIP_DESCRIPTION d = Ramp(k.flags);
    d.events = k.events;
    WINDOW_CLIP c(d);
    RIG r;
    Anim_PlayerStartClip(&r.player, c.Clip(), 0.95f, 1.0f);
    r.player.end_threshold = 0.1f;
    if (k.blending) {
      r.player.player_flags |= ANIM_PLAYER_BLENDING;
      // One second is far more than the frame of 0.01 s, so the blend-in is still running when the
      // early end is decided.
      r.player.blend_time = r.player.joint_blend_time = 1.0f;
    }
    g_ends = 0;
    Anim_AdvancePlayback(&r.player, &r.actor, 0.01f, nullptr, EndIntoNext, k.no_events);
    EXPECT_EQ(g_ends, k.ends) << k.what;
    if (k.ends) {
      EXPECT_EQ(r.player.layer_a->clip, next.Clip()) << k.what;
      // The old clip uses none of the frame: all of the 0.01 s goes to the new clip, which started
      // at 0. Without an early end the old clip simply moves from 0.95 to 0.96.
      EXPECT_NEAR(r.player.layer_a->time, 0.01f, 1e-6f) << k.what << ": ends at once, the frame goes on";
    } else {
      EXPECT_NEAR(r.player.layer_a->time, 0.96f, 1e-5f) << k.what;
    }
  }
}

// ------------------------------------------------------------ starts

TEST(AnimPlayer, AutomaticBlendTimeFollowsTheCurveClamped) {
  WINDOW_CLIP c(Ramp(ANIM_CLIP_LOOPS));
  // Only joint 0 has a factor of 0.5; the language fills the other entries with 0.
  static const float kHalf[ANIM_POSE_JOINTS] = {0.5f};
  static const ANIM_BLEND_TABLE kHalfTable = {kHalf};
  struct CASE {
    const char* what;
    // Two points as distance and time, then the time used for a held pose. Distances outside the
    // two points take the time of the nearer one.
    float curve[5];
    int32_t held;  // started during a blend-in: the held end of the curve
    float rate;
    float blend;   // 0: automatic
    const ANIM_BLEND_TABLE* table;
    float expected;
  };
  // The distance is 0 throughout. With points (1, 0.1) and (2, 0.3) it lies below the low end, so
  // the time is 0.1, and rate 2 doubles it to 0.2. With (-1, 0.4) and (1, 0.2) it lies midway,
  // giving 0.3; the negative rate counts by its size. A given time of 0.2 at rate -2 becomes 0.4
  // in the same way.
  const CASE cases[] = {
      {"the set-up curve", {0, 1 / 6.0f, 1, 1 / 6.0f, 1 / 6.0f}, 0, 1.0f, 0, nullptr, 1 / 6.0f},
      {"below the curve's low end", {1, 0.1f, 2, 0.3f, 0.5f}, 0, 2.0f, 0, nullptr, 0.2f},
      {"above its high end", {-2, 0.1f, -1, 0.3f, 0.5f}, 0, 1.0f, 0, nullptr, 0.3f},
      {"the held end", {-2, 0.1f, -1, 0.3f, 0.5f}, 1, 1.0f, 0, nullptr, 0.5f},
      {"a falling curve", {-1, 0.4f, 1, 0.2f, 0.2f}, 0, -1.0f, 0, nullptr, 0.3f},
      {"a given time scales with the rate", {0, 0, 1, 0, 0}, 0, -2.0f, 0.2f, nullptr, 0.4f},
      {"per-joint factors", {0, 1 / 6.0f, 1, 1 / 6.0f, 1 / 6.0f}, 0, 1.0f, 0, &kHalfTable, 1 / 6.0f},
  };
  // Every start is at the time on show, so the pose distance is 0.
  for (const CASE& k : cases) {
    RIG r;
    r.player.blend_curve = k.curve;
    Anim_PlayerStartClip(&r.player, c.Clip(), 0.5f, 1.0f);
    // Leaves a blend-in running, so that the start under test has to hold the old pose and takes
    // the curve's last value.
    if (k.held) Anim_PlayOnActor(&r.actor, c.Clip(), nullptr, 0.5f, 0, 0.5f, 1.0f, 1.0f, 0, 0, 0, 0, ~0u, nullptr);
    Anim_PlayOnActor(&r.actor, c.Clip(), nullptr, 0.5f, 0, k.blend, k.rate, 1.0f, 0, 0, 0, 0, ~0u, k.table);
    EXPECT_EQ(r.player.hold_old_pose, k.held) << k.what;
    EXPECT_NEAR(r.player.blend_time, k.expected, 1e-6f) << k.what;
    EXPECT_NEAR(r.player.blend_rate * r.player.blend_time, 1.0f, 1e-5f) << k.what;
    // A joint factor of 0.5 doubles the time for the joints: 1/6 s of blend gives 1/3 s here,
    // while blend_time itself is unchanged.
    EXPECT_NEAR(r.player.joint_blend_time, k.expected / (k.table ? 0.5f : 1.0f), 1e-6f) << k.what;
    EXPECT_EQ(r.player.blend_elapsed, 0.0f) << k.what;
  }
}

// Sync-allowed cycles: one second with one cycle, one second with two.
CLIP_DESCRIPTION Cycle(uint32_t cycles) {
  CLIP_DESCRIPTION d = Ramp(ANIM_CLIP_LOOPS);
  // Ramp sets this word to 0x10; here it is cleared so that the rates of a pair are synchronised.
  d.word_c = 0;
  d.cycles = cycles;
  return d;
}

TEST(AnimPlayer, TwoLayerStartSyncsRatesAndKeepsTheOldLayers) {
  WINDOW_CLIP a(Cycle(1)), b(Cycle(2)), before(Ramp(0));
  RIG r;
  Anim_PlayerStartClip(&r.player, before.Clip(), 0.3f, 1.0f);
  // Kept from before the start, so that the check below compares the address of the record and not
  // just its contents.
  ANIM_LAYER* first = r.player.layer_a;
  Anim_PlayOnActor(&r.actor, a.Clip(), b.Clip(), 0.4f, 0.1f, 0.2f, 1.0f, 1.0f, 0, 0, 0.5f, 9, ~0u, nullptr);
  EXPECT_EQ(r.player.old_layer_a, first) << "the records are exchanged, not copied";
  EXPECT_EQ(r.player.old_layer_a->clip, before.Clip());
  EXPECT_FLOAT_EQ(r.player.old_layer_a->time, 0.3f);
  const ANIM_LAYER& la = *r.player.layer_a;
  const ANIM_LAYER& lb = *r.player.layer_b;
  EXPECT_EQ(la.clip, a.Clip());
  EXPECT_EQ(lb.clip, b.Clip());
  EXPECT_FLOAT_EQ(la.weight, 0.5f);
  EXPECT_FLOAT_EQ(lb.weight, 0.5f);
  EXPECT_FLOAT_EQ(la.rate, 1.5f);   // 0.5 x 1 + 0.5 x (1 x 1 / 0.5)
  EXPECT_FLOAT_EQ(lb.rate, 0.75f);  // 0.5 x (1 x 0.5 / 1) + 0.5 x 1
  EXPECT_EQ(la.end_time, ANIM_NO_END_TIME);
  EXPECT_EQ(r.player.player_flags & 7u, ANIM_PLAYER_BLENDING | ANIM_PLAYER_LAYER_B);
  EXPECT_EQ(r.player.user_word, 9);
  EXPECT_EQ(r.player.first_slice, 1);
  // The blend time of 0.2 is measured in layer A's clip time, so A goes from 0.4 to 0.6, where the
  // root is at 18 cm. At rate 1.5 that takes 0.2 / 1.5 s, in which layer B moves from 0.1 to 0.2,
  // or 6 cm.
  EXPECT_NEAR(r.player.blend_end_height_a, 30.0f * 0.6f, 0.2f);
  // Layer B during the blend: at 0.1 + (0.2 / 1.5) x 0.75.
  EXPECT_NEAR(r.player.blend_end_height_b, 30.0f * 0.2f, 0.2f);

  // A second start during the blend-in holds the old pose; old B took part.
  Anim_PlayOnActor(&r.actor, a.Clip(), nullptr, 0.0f, 0, 0.2f, 1.0f, 1.0f, 0, 0, 0, 0, ~0u, nullptr);
  EXPECT_EQ(r.player.hold_old_pose, 1);
  EXPECT_EQ(r.player.player_flags & 7u, ANIM_PLAYER_BLENDING);
  EXPECT_EQ(r.player.layer_b->clip, nullptr);
  EXPECT_EQ(r.player.layer_b->weight, 0.0f);
}

// An overlay on layer B that has run out keeps being reported as ended in
// every slice; once stopped, the base layer plays alone: no further ends,
// its weight 1 and the pose (the root rises 30 cm a second) its own.
const ANIM_CLIP* g_ended = nullptr;
int g_overlay_ends = 0;
// Counts only the overlay's ends, so that an end of the base clip could not blur the result. It
// rewinds nothing, which leaves the overlay standing at its end.
void CountOverlayEnd(GAME_ACTOR*, const ANIM_CLIP* c) { g_overlay_ends += c == g_ended ? 1 : 0; }

TEST(AnimPlayer, AStoppedOverlayLayerEndsNoMoreAndTheBaseLayerPlaysAlone) {
  WINDOW_CLIP base(Ramp(ANIM_CLIP_LOOPS)), overlay(Plain(7, 1));
  RIG r;
  Anim_SetClipOnActor(&r.actor, base.Clip(), overlay.Clip(), 0.0f, 0.0f, 1.0f, 1.0f, 0.4f, 0);
  g_ended = overlay.Clip();
  g_overlay_ends = 0;
  // 24 frames of 1/60 s make 0.4 s, which carries the overlay past its end while the base loop is
  // still in its first round.
  for (int i = 0; i < 24; ++i) Anim_AdvancePlayback(&r.player, &r.actor, 1.0f / 60.0f, nullptr, CountOverlayEnd, 0);
  EXPECT_GT(g_overlay_ends, 1) << "past its end the overlay is reported again and again";
  // The base has a weight of 1 - 0.4 = 0.6 and the overlay adds no height. At 0.4 s that gives 0.6
  // x 12 = 7.2 cm instead of the base clip's own 12 cm.
  EXPECT_NEAR(r.player.root_height, 0.6f * 30.0f * r.player.layer_a->time, 0.3f) << "the overlay weighs in";

  Anim_StopOverlayLayer(&r.player);
  EXPECT_EQ(r.player.layer_a->weight, 1.0f);
  EXPECT_EQ(r.player.layer_b->weight, 0.0f);
  EXPECT_EQ(r.player.layer_b->end_time, ANIM_NO_END_TIME);
  EXPECT_EQ(r.player.player_flags & ANIM_PLAYER_LAYER_B, 0u);
  g_overlay_ends = 0;
  const float before = r.player.layer_a->time;
  for (int i = 0; i < 12; ++i) Anim_AdvancePlayback(&r.player, &r.actor, 1.0f / 60.0f, nullptr, CountOverlayEnd, 0);
  EXPECT_EQ(g_overlay_ends, 0);
  EXPECT_NEAR(r.player.layer_a->time, before + 0.2f, 1e-4f);
  EXPECT_NEAR(r.player.root_height, 30.0f * r.player.layer_a->time, 0.2f);
  Anim_StopOverlayLayer(nullptr);  // no player: nothing
}

TEST(AnimPlayer, NegativeStartTimeTakesTheCycleEntry) {
  WINDOW_CLIP once(Ramp(0)), loop(Cycle(1)), other(Cycle(2));
  RIG r;
  Anim_PlayerStartClip(&r.player, other.Clip(), 0.3f, 1.0f);
  Anim_PlayOnActor(&r.actor, once.Clip(), nullptr, -1.0f, 0, 0, 1.0f, 1.0f, 0, 0, 0, 0, ~0u, nullptr);
  EXPECT_EQ(r.player.layer_a->time, 0.0f) << "a clip that does not loop";
  // Puts the other clip back on show. Otherwise the next start would enter from the clip that does
  // not loop, which is a different case.
  Anim_PlayerStartClip(&r.player, other.Clip(), 0.3f, 1.0f);
  Anim_PlayOnActor(&r.actor, loop.Clip(), nullptr, -1.0f, 0, 0, 1.0f, 1.0f, 0, 0, 0, 0, ~0u, nullptr);
  // Standing: a quarter cycle past the half, plus a frame's 1/15 s.
  EXPECT_NEAR(r.player.layer_a->time, 0.5f + 1.0f / 15.0f, 1e-6f);
  Anim_PlayOnActor(&r.actor, loop.Clip(), nullptr, -1.0f, 0, 0, 1.0f, 1.0f, 0, 0, 0, 0, ~0u, nullptr);
  EXPECT_NEAR(r.player.layer_a->time, 0.5f + 1.0f / 15.0f, 1e-6f) << "the same clip keeps its time";
}

// ------------------------------------------------------------ setters

TEST(AnimPlayer, DirectSettersEndOrKeepTheBlendIn) {
  WINDOW_CLIP a(Cycle(1)), b(Cycle(2));
  RIG r;
  Anim_PlayOnActor(&r.actor, a.Clip(), b.Clip(), 0.4f, 0.2f, 0.3f, 1.0f, 1.0f, 0, 0, 0.5f, 3, ~0u, nullptr);
  ASSERT_TRUE(r.player.player_flags & ANIM_PLAYER_BLENDING);
  // Set by hand because no frame has run yet; an elapsed time of 0 would look the same scaled or
  // unscaled.
  r.player.blend_elapsed = 0.1f;
  const float blend = r.player.blend_time;
  // Keeping the blend-in with a clip already playing: the timers follow A's new rate.
  Anim_SetClipPair(&r.player, a.Clip(), b.Clip(), 0.5f, 0.25f, 2.0f, 1.0f, 0.5f, 1);
  EXPECT_TRUE(r.player.player_flags & ANIM_PLAYER_BLENDING);
  const float ra = 0.5f * 2.0f + 0.5f * 2.0f;  // 2: the cycle exchange of (2, 1)
  EXPECT_FLOAT_EQ(r.player.layer_a->rate, ra);
  // Layer A goes from rate 1.5 to 2, so both timers grow by 4/3: 0.3 becomes 0.4 and 0.1 becomes
  // about 0.133. The blend stays one third done.
  const float s = ra / 1.5f;
  EXPECT_NEAR(r.player.blend_time, blend * s, 1e-6f);
  EXPECT_NEAR(r.player.blend_elapsed, 0.1f * s, 1e-6f);
  EXPECT_FLOAT_EQ(r.player.layer_a->time, 0.5f);
  EXPECT_EQ(r.player.user_word, 3);

  // Without keeping it: the blend-in ends, the height and pose are mixed.
  Anim_SetClipOnActor(&r.actor, a.Clip(), b.Clip(), 0.5f, 0.25f, 1.0f, 1.0f, 0.25f, 0);
  EXPECT_EQ(r.player.player_flags & 7u, ANIM_PLAYER_LAYER_B);
  // Layer A at 0.5 gives 15 cm and layer B at 0.25 gives 7.5 cm; weighted 0.75 and 0.25 they make
  // 13.125 cm. This is read without any advance, so the setter itself must evaluate the pose.
  EXPECT_NEAR(r.player.root_height, 0.75f * 15.0f + 0.25f * 7.5f, 0.2f);
  // This setter clears the user word, while Anim_SetClipPair above left it at 3.
  EXPECT_EQ(r.player.user_word, 0);
  const float half = 0.5f * ((0.75f * 0.5f + 0.25f * 0.25f) / 1.0f) * 1.5707964f;
  EXPECT_NEAR(r.player.pose[0].rotation.y, std::sin(half), 3e-3f);

  // Anim_SetLayerWeight: weights, then the cycle exchange of the rates.
  Anim_SetLayerWeight(&r.player, 1.0f, 1.0f, 0.5f);
  EXPECT_FLOAT_EQ(r.player.layer_a->weight, 0.5f);
  EXPECT_FLOAT_EQ(r.player.layer_b->weight, 0.5f);
  EXPECT_FLOAT_EQ(r.player.layer_a->rate, 1.5f);
  EXPECT_FLOAT_EQ(r.player.layer_b->rate, 0.75f);

  Anim_SetClip(&r.actor, a.Clip(), 0.1f, 1.0f);
  EXPECT_EQ(r.player.player_flags & 7u, 0u) << "one clip: layer B is not played";
}

TEST(AnimPlayer, StartTurns) {
  WINDOW_CLIP c(Ramp(ANIM_CLIP_LOOPS));
  struct CASE {
    const char* what;
    int32_t turn, flag, pending, fresh_delta;  // fresh_delta: a blend-in whose turn is still fresh
    int32_t heading, turn_delta;
  };
  // Starts at the time on show: the new pose's root does not turn, so the
  // root turn delta is the offset the start leaves (minus the turn).
  const CASE cases[] = {
      {"a turn is applied after the offset", 0x400, 1, 0, 0, 0x400, -0x400},
      {"without the turn flag the turn is the clip's", 0x400, 0, 0, 0, 0, -0x400},
      {"a pending turn is applied first", 0x400, 1, 0x100, 0, 0x400, -0x300},
      {"a fresh blend-in's turn becomes pending", 0, 0, 0, 0x10, 0, 0x30},
  };
  for (const CASE& k : cases) {
    RIG r;
    Anim_PlayerStartClip(&r.player, c.Clip(), 0.5f, 1.0f);
    r.player.pending_turn = k.pending;
    // Imitates a blend-in whose turn has not been used yet. The offset of 0x20 is set as well, so
    // the expected 0x30 shows that both parts are carried over.
    if (k.fresh_delta) {
      r.player.player_flags |= ANIM_PLAYER_BLENDING;
      r.player.turn_fresh = 1;
      r.player.root_turn_delta = k.fresh_delta;
      r.player.root_turn_offset = 0x20;
    }
    Anim_PlayOnActor(&r.actor, c.Clip(), nullptr, 0.5f, 0, 0.1f, 1.0f, 1.0f, k.turn, k.flag, 0, 0, ~0u, nullptr);
    EXPECT_EQ(r.player.heading, k.heading) << k.what;
    EXPECT_EQ(r.physics.facing, k.heading) << k.what << ": the clip has no root heading";
    EXPECT_EQ(r.player.pending_turn, 0) << k.what;
    EXPECT_EQ(r.player.root_turn_delta, k.turn_delta) << k.what;
    EXPECT_EQ(r.player.root_turn_offset, 0) << k.what;
    EXPECT_EQ(r.player.turn_fresh, 1) << k.what;
  }
}

TEST(AnimPlayer, CopiedRecordsPlayOnTheirOwn) {
  WINDOW_CLIP c(Traced());
  RIG r;
  Anim_PlayOnActor(&r.actor, c.Clip(), nullptr, 0.2f, 0, 0.1f, 1.0f, 1.0f, 0, 0, 0, 0, ~0u, nullptr);
  ANIM_PLAYER_RECORDS copy;
  // The player points into its own records, so a copy has to be pointed at the new ones. The start
  // above has exchanged the layer records, hence the check that the current and old roles are
  // carried over and not set back to their first order.
  ANIM_PLAYER* p = Anim_CopyPlayerRecords(&copy, &r.player);
  EXPECT_EQ(p->layer_a, &copy.layers[0]);
  EXPECT_EQ(p->old_layer_a, &copy.layers[2]) << "the exchanged records keep their roles";
  EXPECT_EQ(p->pose, copy.pose);
  EXPECT_EQ(p->layer_a->clip, c.Clip());
  // Runs without an actor, with no callbacks and no events. The 0.3 s also take the copy past its
  // 0.1 s blend-in, so the checks on the source would show any state the two still shared.
  Anim_AdvancePlayback(p, nullptr, 0.3f, nullptr, nullptr, 1);
  EXPECT_NEAR(p->layer_a->time, 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(r.player.layer_a->time, 0.2f);
  EXPECT_EQ(r.player.player_flags & ANIM_PLAYER_BLENDING, ANIM_PLAYER_BLENDING);
}

// ------------------------------------------------------------ facing

// Root headings rising 0x100 a key (the clip turns 0x1E00 over a second).
CLIP_DESCRIPTION Turning(uint32_t flags) {
  CLIP_DESCRIPTION d = Ramp(ANIM_CLIP_LOOPS | flags);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].heading = static_cast<int32_t>(k) * 0x100;
  return d;
}

TEST(AnimPlayer, FacingFollowsTheRootDrivenClip) {
  WINDOW_CLIP plain(Turning(0)), driven(Turning(ANIM_CLIP_ROOT_FACING));
  RIG r;
  Anim_SetHeading(&r.player, 0x2000);
  // Differs from the heading on purpose, so the next start shows which of the two it builds on.
  r.physics.facing = 0x5000;
  // From a clip that is not root-driven, the physics facing is the clip's
  // root heading in the heading's frame.
  Anim_PlayOnActor(&r.actor, driven.Clip(), nullptr, 0.1f, 0, 0.1f, 1.0f, 1.0f, 0, 0, 0, 0, ~0u, nullptr);
  EXPECT_EQ(r.physics.facing, 0x2000 + 0x300);
  EXPECT_EQ(Anim_GetActorFacing(&r.actor), 0x2300) << "a root-driven clip: the physics facing";
  // From a root-driven clip the heading takes the physics facing.
  r.physics.facing = 0x4000;
  Anim_PlayOnActor(&r.actor, plain.Clip(), nullptr, 0.2f, 0, 0.1f, 1.0f, 1.0f, 0, 0, 0, 0, ~0u, nullptr);
  EXPECT_EQ(r.player.heading, 0x4000);
  EXPECT_EQ(r.state.facing_target, 0x4000);
  EXPECT_EQ(r.physics.facing, 0x4000 + 0x600);
  EXPECT_EQ(Anim_GetActorFacing(&r.actor), 0x4000) << "not root-driven: the heading";
  // A state's own facing wins.
  r.state.state_flags |= ANIM_STATE_OWN_FACING;
  r.state.own_facing = 0x1000;
  // The clip starts at 0, where its root heading is 0, so heading and physics facing must both
  // equal the state's own 0x1000. The 0x4000 left by the previous start must not survive.
  Anim_SetClipOnActor(&r.actor, driven.Clip(), nullptr, 0.0f, 0, 1.0f, 1.0f, 0, 0);
  EXPECT_EQ(r.player.heading, 0x1000);
  EXPECT_EQ(r.physics.facing, 0x1000);
  EXPECT_EQ(Anim_GetActorFacing(&r.actor), 0x1000);
}

// ------------------------------------------------------------ determinism

TEST(AnimPlayer, SeededCrossFadesGiveOnePoseHash) {
  const uint64_t first = anim_crossfade_run::Run(77);
  // Running the same seed again in one process shows that a run leaves nothing behind that changes
  // the next. The other seed guards against a hash that ignores the poses.
  EXPECT_EQ(anim_crossfade_run::Run(77), first);
  EXPECT_NE(anim_crossfade_run::Run(78), first);
  // Two equal runs cannot show that the results have changed since an earlier build; the fixed
  // value can. Replace it only when a change to the blended poses is intended. On failure the new
  // hash is printed in hex.
  EXPECT_EQ(first, 0x6429ecb70ea89846ull) << std::hex << first;
}

}  // namespace anim_player_test
