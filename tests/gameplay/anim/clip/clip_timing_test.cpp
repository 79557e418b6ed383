/*
 * These tests cover how a clip's time is turned into root motion, events and matching positions in
 * other clips. Nearly all of them build one-second clips with the same helper, so a time in
 * seconds is also a fraction of the clip and the expected values can be worked out by hand. Most
 * run a table of cases whose first field names the case in a failure message. The foot phase test
 * also depends on the global timer's last step, which it sets and puts back.
 */
#include "gameplay/anim/clip/clip_timing.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "tests/support/clip_fixture.h"

namespace clip_timing_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

// One second, 31 keys: the root rises 30 cm/s, moves 30 cm/s along z and
// turns 0x100 a key.
CLIP_DESCRIPTION Moving(uint32_t flags, uint32_t cycles = 1, std::vector<CLIP_WRITER_EVENT> events = {}) {
  CLIP_DESCRIPTION d = Plain(31);
  d.flags = flags;
  d.cycles = cycles;
  for (uint32_t k = 0; k < 31; ++k) {
    // Key k stands at frame k, so height and z at time t are both 30 t. The heading step 0x100 is
    // a multiple of 8, so it survives being stored in eighths without rounding.
    d.root_keys[k].y = d.root_keys[k].z = static_cast<float>(k);
    d.root_keys[k].heading = static_cast<int32_t>(k) * 0x100;
  }
  d.events = std::move(events);
  return d;
}

TEST(ClipTiming, LayerRootDeltaAcrossLoopEnds) {
  WINDOW_CLIP once(Moving(0)), loop(Moving(ANIM_CLIP_LOOPS));
  struct CASE {
    const char* what;
    const ANIM_CLIP* clip;
    float time, rate, dt;
    int32_t ok;
    float dz, y;
    int32_t heading;
  };
  // The layer moves on by rate x dt. Starting at 0.5 and adding 2.7 ends at 3.2: 15 to the end of
  // the first pass, two full passes of 30, then 6 into the next, while the height is that of time
  // 0.2, which is 6. In the last case 0.5 + 2 x 0.75 = 2.0 lands on a loop end and takes the
  // height of the clip's end, 30, not the 0 of its start.
  const CASE cases[] = {
      {"inside the clip", once.Clip(), 0.2f, 1.0f, 0.3f, 1, 9.0f, 15.0f, 0x900},
      {"past the end of a clip that does not loop", once.Clip(), 0.5f, 1.0f, 0.7f, 0, 0, 0, 0},
      {"a negative start", once.Clip(), -0.1f, 1.0f, 0.05f, 0, 0, 0, 0},
      {"more than two cycles", loop.Clip(), 0.5f, 1.0f, 2.7f, 1, 15.0f + 30.0f + 30.0f + 6.0f, 6.0f,
       0xF00 + 0x1E00 * 2 + 0x600},
      {"ending on a loop end", loop.Clip(), 0.5f, 2.0f, 0.75f, 1, 45.0f, 30.0f, 0xF00 + 0x1E00},
  };
  for (const CASE& k : cases) {
    const ANIM_LAYER layer = {k.clip, k.time, k.rate, 1.0f, ANIM_NO_END_TIME};
    // Filling the output with -1 lets the failing cases show that nothing was written.
    ANIM_ROOT_DELTA d = {-1, -1, -1, -1, -1};
    EXPECT_EQ(Anim_LayerRootDelta(&d, &layer, k.dt), k.ok) << k.what;
    if (!k.ok) {
      EXPECT_EQ(d.dz, -1.0f) << k.what << ": the output is untouched";
      continue;
    }
    EXPECT_NEAR(d.dz, k.dz, 1e-3f) << k.what;
    EXPECT_NEAR(d.y, k.y, 1e-3f) << k.what;
    EXPECT_EQ(d.heading, k.heading) << k.what;
  }
}

TEST(ClipTiming, OldLayersRootMotionBlendsIn) {
  WINDOW_CLIP c(Moving(ANIM_CLIP_LOOPS));
  struct CASE {
    const char* what;
    uint32_t flags;
    int32_t hold, two;
    float x, z;
  };
  // New motion (4, 8) at weight 0.25; the old layer's (0, 3) turned a
  // quarter to (3, 0); with old B at twice the rate, (0, 0.5 x 3 + 0.5 x 6).
  const CASE cases[] = {
      {"mixed by the blend weight", ANIM_PLAYER_BLENDING, 0, 0, 4 * 0.25f + 3 * 0.75f, 8 * 0.25f},
      {"both old layers", ANIM_PLAYER_BLENDING | ANIM_PLAYER_OLD_B_BLENDS, 0, 1, 4 * 0.25f + 4.5f * 0.75f, 8 * 0.25f},
      {"old B without its mask bit", ANIM_PLAYER_BLENDING | ANIM_PLAYER_OLD_B_BLENDS, 0, 0, 4 * 0.25f + 3 * 0.75f, 2},
      {"from a held pose", ANIM_PLAYER_BLENDING, 1, 0, 4, 8},
      {"no blend-in", 0, 0, 0, 4, 8},
  };
  for (const CASE& k : cases) {
    // Fresh records for each case keep flags and layers from carrying over into the next.
    ANIM_PLAYER_RECORDS records;
    ANIM_PLAYER* p = Anim_SetUpPlayer(&records, 1, 1u, nullptr);
    *p->old_layer_a = {c.Clip(), 0.2f, 1.0f, 0.5f, ANIM_NO_END_TIME};
    *p->old_layer_b = {c.Clip(), 0.2f, 2.0f, 0.5f, ANIM_NO_END_TIME};
    p->player_flags = k.flags;
    // A held old pose has no motion of its own to mix in, so the new displacement passes through
    // whole instead of being scaled down by the blend weight.
    p->hold_old_pose = k.hold;
    p->old_mask = k.two ? 1u : 0u;
    // Sine 1 and cosine 0 make a quarter turn. The clip itself moves along z, so the old motion
    // appearing in x shows that the turn was applied: 4 x 0.25 + 3 x 0.75 = 3.25.
    p->saved_sin = 1.0f;
    p->saved_cos = 0.0f;
    p->blend_weight = 0.25f;
    ANIM_ROOT_DELTA d = {4, 7, 8, 0, 0.1f};
    Anim_BlendRootDisplacement(p, &d, 0.1f);
    EXPECT_NEAR(d.dx, k.x, 1e-4f) << k.what;
    EXPECT_NEAR(d.dz, k.z, 1e-4f) << k.what;
    EXPECT_EQ(d.y, 7.0f) << k.what << ": the height is left alone";
  }
}

TEST(ClipTiming, EventSweeps) {
  WINDOW_CLIP c(Moving(ANIM_CLIP_LOOPS, 1, {{87, 0.0f, {}}, {20, 0.25f, {}}, {62, 0.25f, {}}, {88, 0.5f, {}}, {89, 1.0f, {}}}));
  struct CASE {
    const char* what;
    int32_t limit, wrap;
    float from, to;
    std::vector<int32_t> ids;
  };
  // A sweep leaves out an event at its starting time and takes one at its end, so two sweeps that
  // meet at 0.5 report event 88 once. An event at time 0 would then be missed going forward, and
  // the wrap flag is what brings 87 in. Going backward, the order is reversed as well, so 62 comes
  // before 20 although both are at 0.25.
  const CASE cases[] = {
      {"forward from 0 with the wrap flag", 16, 1, 0.0f, 0.5f, {87, 20, 62, 88}},
      {"forward from 0 without it", 16, 0, 0.0f, 0.5f, {20, 62, 88}},
      {"the count limit", 2, 1, 0.0f, 0.5f, {87, 20}},
      {"to the end", 16, 0, 0.5f, 1.0f, {89}},
      {"backward", 16, 0, 0.5f, 0.0f, {62, 20, 87}},
      {"backward from the end", 16, 0, 1.0f, 0.5f, {88}},
      {"backward to the end with the wrap flag", 16, 1, 1.0f, 1.0f, {}},
      {"an empty step", 16, 0, 0.3f, 0.3f, {}},
  };
  for (const CASE& k : cases) {
    const ANIM_EVENT* out[16];
    // The return value points one past the last event written. The buffer holds 16, the largest
    // limit in the table.
    const ANIM_EVENT** end = Anim_CollectEventsInRange(k.limit, k.wrap, c.Clip(), k.from, k.to, out);
    std::vector<int32_t> ids;
    for (const ANIM_EVENT** e = out; e < end; ++e) ids.push_back((*e)->id);
    EXPECT_EQ(ids, k.ids) << k.what;
  }
  // 20 is of a kind that counts; 62 of a skippable one.
  EXPECT_EQ(Anim_NoSignificantEventBetween(c.Clip(), 0.25f, 1.0f), 1) << "strictly between";
  // Starting at 0.2 brings event 20 at 0.25 inside the range. In the neighbouring checks it lies
  // exactly on an end of the range and is left out, and 62 and 88 do not count even when inside.
  EXPECT_EQ(Anim_NoSignificantEventBetween(c.Clip(), 0.2f, 1.0f), 0);
  EXPECT_EQ(Anim_NoSignificantEventBetween(c.Clip(), 0.0f, 0.25f), 1);
  EXPECT_EQ(Anim_NoSignificantEventBetween(c.Clip(), -3.4e38f, 0.3f), 0);
}

TEST(ClipTiming, CycleRatesAndPhases) {
  WINDOW_CLIP one(Moving(ANIM_CLIP_LOOPS, 1)), two(Moving(ANIM_CLIP_LOOPS, 2)),
      mirrored(Moving(ANIM_CLIP_LOOPS | ANIM_CLIP_MIRRORED, 2)), none(Moving(ANIM_CLIP_LOOPS, 0)),
      mirrored_one(Moving(ANIM_CLIP_LOOPS | ANIM_CLIP_MIRRORED, 1));
  CLIP_DESCRIPTION excluded = Moving(ANIM_CLIP_LOOPS, 2);
  excluded.word_c = ANIM_CLIP_NO_PHASE_MATCH;
  WINDOW_CLIP off(excluded);
  struct RATES {
    const char* what;
    const ANIM_CLIP* b;
    int32_t sync;
    float a_out, b_out;
  };
  // Synced rates bring both cycles to one length. With weight 0.25, clip A runs at 1.25 and its 1
  // s cycle takes 0.8 s, and clip B runs at 0.625 and its 0.5 s cycle takes 0.8 s too.
  const RATES rates[] = {
      {"cycles of 1 s and 0.5 s", two.Clip(), 1, 0.75f * 1.0f + 0.25f * 2.0f, 0.75f * 0.5f + 0.25f},
      {"a phase count of 0 counts as 1", none.Clip(), 1, 1.0f, 1.0f},
      {"no sync asked", two.Clip(), 0, 1.0f, 1.0f},
      {"excluded from phase sync", off.Clip(), 1, 1.0f, 1.0f},
  };
  for (const RATES& k : rates) {
    float a = 0, b = 0;
    Anim_SyncCycleRates(one.Clip(), k.b, 1.0f, 1.0f, 0.25f, k.sync, &a, &b);
    EXPECT_FLOAT_EQ(a, k.a_out) << k.what;
    EXPECT_FLOAT_EQ(b, k.b_out) << k.what;
  }
  struct PHASE {
    const char* what;
    const ANIM_CLIP *target, *source;
    float time, expected;
  };
  // The position within the source's cycle is kept and placed in the target's first cycle: 0.8 in
  // a clip of two cycles is 0.6 into the second. A mirrored target adds half a cycle, so 0.9
  // becomes 1.4 cycles, which is 0.7 in a clip of two cycles but wraps to 0.4 in a clip of one.
  // The same clip returns its time untouched; mapping 0.8 would have moved it to 0.3.
  const PHASE phases[] = {
      {"the same clip", two.Clip(), two.Clip(), 0.8f, 0.8f},
      {"into the first of two cycles", two.Clip(), one.Clip(), 0.3f, 0.15f},
      {"from the second of two cycles", one.Clip(), two.Clip(), 0.8f, 0.6f},
      {"mirrored: half a cycle on", mirrored.Clip(), one.Clip(), 0.3f, 0.4f},
      {"mirrored, two cycles", mirrored.Clip(), one.Clip(), 0.9f, 0.7f},
      {"mirrored past the end wraps", mirrored_one.Clip(), one.Clip(), 0.9f, 0.4f},
  };
  for (const PHASE& k : phases) EXPECT_NEAR(Anim_MapCyclePhase(k.target, k.source, k.time), k.expected, 1e-6f) << k.what;
}

TEST(ClipTiming, PhasePairs) {
  // Side plants exchanged when mirrored; 26 and 28 are not phase marks; a
  // looping clip gets its wrapped neighbours.
  WINDOW_CLIP c(Moving(ANIM_CLIP_LOOPS, 1, {{23, 0.0f, {}}, {26, 0.1f, {}}, {24, 0.3f, {}}, {28, 0.4f, {}},
                                             {57, 0.6f, {}}, {23, 0.9f, {}}}));
  ANIM_PHASE_PAIR buffer[ANIM_PHASE_BUFFER];
  ANIM_PHASE_PAIR *first, *end;
  // The third argument asks for mirrored ids, so 23 and 24 trade places. The last mark at 0.9 also
  // appears at 0.9 - 1 = -0.1, and the first kept one at 0.3 + 1 = 1.3, which gives times near
  // either loop end a neighbour on both sides.
  Anim_CollectPhaseEvents(buffer, c.Clip(), 1, &first, &end);
  struct PAIR {
    float time;
    int32_t id;
  };
  // The mark at 0 repeats the last one (both 24 once mirrored) and is dropped.
  const PAIR expected[] = {{-0.1f, 24}, {0.3f, 23}, {0.6f, 57}, {0.9f, 24}, {1.3f, 23}};
  ASSERT_EQ(end - first, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(first[i].time, expected[i].time, 1e-6f) << i;
    EXPECT_EQ(first[i].id, expected[i].id) << i;
  }
  const ANIM_PHASE_PAIR *previous, *next;
  Anim_BracketPhasePairs(first, end, 0.6f, &previous, &next);
  EXPECT_EQ(next, first + 2) << "the first pair at or after the time";
  EXPECT_EQ(previous, first + 1);
  // Past the last pair there is no next, and before the first there is no previous; the missing
  // side comes back null, so callers have to check both.
  Anim_BracketPhasePairs(first, end, 2.0f, &previous, &next);
  EXPECT_EQ(next, nullptr);
  EXPECT_EQ(previous, end - 1);
  Anim_BracketPhasePairs(first, end, -1.0f, &previous, &next);
  EXPECT_EQ(previous, nullptr);

  struct CASE {
    const char* what;
    int32_t id;
    float offset, expected;
  };
  // The result is the mark's time less the offset: 0.6 - 0.1 = 0.5. It may not cross a
  // neighbouring pair: an offset of 0.5 would give 0.1, before the pair at 0.3, and is held at
  // 0.31, while -0.5 would give 1.1 and is held at 0.89. Id 25 is absent, so the plant at 0.3
  // stands in for it.
  const CASE cases[] = {
      {"nearest the middle", 57, 0.1f, 0.5f},
      {"kept after the pair before", 57, 0.5f, 0.31f},
      {"kept before the pair after", 57, -0.5f, 0.89f},
      {"a missing plant takes any plant", 25, 0.0f, 0.3f},
      {"a missing mark that is not a plant", 27, 0.0f, ANIM_NO_PHASE_TIME},
  };
  for (const CASE& k : cases) EXPECT_NEAR(Anim_PhaseTimeForEvent(first, end, k.id, k.offset), k.expected, 1e-6f) << k.what;
}

TEST(ClipTiming, FootPhaseMatch) {
  GAME_TIMER_ROOT* root = GameTimer_GetRoot();
  const float step = root->lastStep;
  // The timer is shared with other tests, so its step is zeroed here for exact results and
  // restored at the end. The checks in between use EXPECT, which carries on after a failure; an
  // ASSERT could return before the restore.
  root->lastStep = 0.0f;
  WINDOW_CLIP a(Moving(ANIM_CLIP_LOOPS, 2, {{23, 0.2f, {}}, {24, 0.7f, {}}}));
  WINDOW_CLIP b(Moving(ANIM_CLIP_LOOPS, 2, {{23, 0.4f, {}}, {24, 0.9f, {}}}));
  WINDOW_CLIP c(Moving(ANIM_CLIP_LOOPS, 1, {{27, 0.3f, {}}}));
  WINDOW_CLIP d(Moving(ANIM_CLIP_LOOPS, 1, {{27, 0.6f, {}}}));
  WINDOW_CLIP bare(Moving(ANIM_CLIP_LOOPS, 1));
  EXPECT_NEAR(Anim_MatchFootPhaseTime(a.Clip(), b.Clip(), 0.5f), 0.4f, 1e-6f) << "between plants: the last plant";
  // The first clip is at 0.1, which is 0.2 before its mark at 0.3, so the second is entered 0.2
  // before its own mark at 0.6. The check below, with a step of 0.05, moves that entry from 0.4 to
  // 0.35.
  EXPECT_NEAR(Anim_MatchFootPhaseTime(c.Clip(), d.Clip(), 0.1f), 0.4f, 1e-6f) << "as long before the next mark";
  root->lastStep = 0.05f;
  EXPECT_NEAR(Anim_MatchFootPhaseTime(c.Clip(), d.Clip(), 0.1f), 0.35f, 1e-6f) << "a frame ahead";
  EXPECT_EQ(Anim_MatchFootPhaseTime(bare.Clip(), d.Clip(), 0.1f), ANIM_NO_PHASE_TIME);
  EXPECT_EQ(Anim_MatchFootPhaseTime(c.Clip(), bare.Clip(), 0.1f), ANIM_NO_PHASE_TIME);
  EXPECT_EQ(Anim_MatchFootPhaseTime(c.Clip(), a.Clip(), 0.1f), ANIM_NO_PHASE_TIME) << "no plant stands in for 27";
  root->lastStep = step;
}

TEST(ClipTiming, CycleEntry) {
  WINDOW_CLIP once(Moving(0, 1)), one(Moving(ANIM_CLIP_LOOPS, 1)), none(Moving(ANIM_CLIP_LOOPS, 0)),
      four(Moving(ANIM_CLIP_LOOPS, 4)), eleven(Moving(ANIM_CLIP_LOOPS, 11)), other(Moving(ANIM_CLIP_LOOPS, 1));
  // The scale sits in the second byte of the word and is the sideways speed at which the entry
  // shifts by its full quarter cycle. The clips left out return 0 in the table.
  for (WINDOW_CLIP* w : {&one, &four, &eleven}) w->Clip()->word_b |= 100u << 8;  // speed scale 100
  ACTOR_PHYSICS physics = {};
  GAME_ACTOR actor = {};
  actor.physics = &physics;
  actor.scale = 1.0f;
  struct CASE {
    const char* what;
    const ANIM_CLIP* cycle;
    float side, forward;
    float expected;
  };
  const float f = 1.0f / 15.0f;
  // Sideways speed over the scale, held at 1, gives up to a quarter cycle: 50 of 100 gives 0.125.
  // Moving forward that is the entry itself, and without forward motion it is taken off 0.5, so
  // standing gives 0.5 and full speed gives 0.25 either way. The result is divided by the cycle
  // count, and then f is added. Eleven cycles follow their own rule, with entries picked by
  // direction.
  const CASE cases[] = {
      {"a clip that does not loop", once.Clip(), 0, 0, 0.0f},
      {"a phase count of 0", none.Clip(), 0, 0, 0.0f},
      {"standing", one.Clip(), 0, 0, 0.5f + f},
      {"sideways right, past the scale", one.Clip(), 200, 0, 0.25f + f},
      {"sideways right, half the scale, forward", one.Clip(), 50, 10, 0.125f + f},
      {"four cycles", four.Clip(), 200, 0, 0.25f / 4 + f},
      {"eleven: standing", eleven.Clip(), 0, 0, 0.0f + f},
      {"eleven: right and forward", eleven.Clip(), 200, 10, 0.5f + f},
      {"eleven: right and back", eleven.Clip(), 50, -10, 0.75f + f},
  };
  for (const CASE& k : cases) {
    physics.velocity[0] = k.side;  // facing +z: x is across
    physics.velocity[2] = k.forward;
    EXPECT_NEAR(Anim_CycleEntryTime(&actor, other.Clip(), k.cycle, 0.3f), k.expected, 1e-6f) << k.what;
  }
  // Staying in the same clip returns the given time as it is, without f.
  EXPECT_EQ(Anim_CycleEntryTime(&actor, one.Clip(), one.Clip(), 0.3f), 0.3f) << "the same clip";
  physics.velocity[0] = 5000.0f;
  physics.velocity[2] = 0.0f;
  // The actor's scale divides the speed before it is compared with the clip's: 5000 / 100 = 50.
  actor.scale = 100.0f;  // scaled down to 50: half the scale
  EXPECT_NEAR(Anim_CycleEntryTime(&actor, other.Clip(), one.Clip(), 0.3f), 0.5f - 0.125f + f, 1e-6f);
}

}  // namespace clip_timing_test
