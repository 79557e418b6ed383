/*
 * These tests check root motion sampling against small clips whose keys can be worked out by hand.
 * Samples at single times come first, and the deltas, offset states and predicted transforms that
 * follow are checked against differences of such samples. A height is handled unlike x and z
 * throughout: a delta carries the later height itself, not a change. The memo tests then compare
 * cached answers with direct sampling byte for byte, including after the clip is edited in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/anim/clip/anim_root.h"
#include "tests/support/clip_fixture.h"

namespace anim_root_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

// Keys at frames 0, 3 and 4 (gaps 2 and 0) at 30 keys per second.
CLIP_DESCRIPTION ThreeKeys(uint32_t flags) {
  CLIP_DESCRIPTION d = Plain(3);
  d.flags = flags;
  // A gap counts the frames skipped between two keys: 2 puts the second key at frame 0 + 2 + 1 =
  // 3, and 0 puts the third at frame 4. The duration is that last frame over 30, so the two have
  // to change together.
  d.gaps = {2, 0};
  d.duration = 4 / 30.0f;
  d.root_keys = {{0, 0, 0, 0}, {30, 12, -60, 1000}, {40, 10, -80, 2000}};
  return d;
}

TEST(AnimRoot, SamplesInterpolateBetweenTheKeysOfTheFrameAndStopAtTheLast) {
  WINDOW_CLIP c(ThreeKeys(0));
  struct CASE {
    float frame, x, y, z;
    int32_t heading;
  };
  // Stored heading 1000 / 8 = 125; a third of it rounds half away to 42 (x 8 = 336).
  const CASE cases[] = {{0, 0, 0, 0, 0},        {1, 10, 4, -20, 336},   {3, 30, 12, -60, 1000},
                        {3.5f, 35, 11, -70, 1504}, {4, 40, 10, -80, 2000}, {9, 40, 10, -80, 2000}};
  // Frame 3.5 is halfway between the stored headings 125 and 250: 187.5 rounds to 188, and 188 x 8
  // = 1504 where a plain average would give 1500. Frame 9 is past the last key and repeats it.
  for (const CASE& k : cases) {
    const ANIM_ROOT_SAMPLE s = Anim_SampleRoot(c.Clip(), k.frame / 30.0f);
    EXPECT_NEAR(s.x, k.x, 1e-3f) << k.frame;
    EXPECT_NEAR(s.y, k.y, 1e-3f) << k.frame;
    EXPECT_NEAR(s.z, k.z, 1e-3f) << k.frame;
    EXPECT_EQ(s.heading, k.heading) << k.frame;
  }
  EXPECT_EQ(Anim_SampleRootAngle(c.Clip(), 3 / 30.0f), 1000);
  EXPECT_NEAR(Anim_SampleRootHeight(c.Clip(), 3 / 30.0f), 12.0f, 1e-4f);
  ANIM_ROOT_SAMPLE_AT at;
  Anim_SampleRootAt(c.Clip(), 0.1f, &at);
  EXPECT_FLOAT_EQ(at.time, 0.1f);
  EXPECT_NEAR(at.x, 30.0f, 1e-3f);
}

TEST(AnimRoot, ADeltaTakesTheDifferencesButTheLaterHeight) {
  WINDOW_CLIP c(ThreeKeys(0));
  ANIM_ROOT_DELTA d;
  // From frame 3 to frame 4, x gives 40 - 30 and z gives -80 + 60, but y is 10, the height at
  // frame 4. A difference would have been 10 - 12 = -2.
  Anim_SampleRootDelta(c.Clip(), 3 / 30.0f, 4 / 30.0f, &d);
  EXPECT_NEAR(d.dx, 10.0f, 1e-3f);
  EXPECT_NEAR(d.y, 10.0f, 1e-3f) << "the height of the later sample itself";
  EXPECT_NEAR(d.dz, -20.0f, 1e-3f);
  EXPECT_EQ(d.heading, 1000);
  EXPECT_NEAR(d.dt, 1 / 30.0f, 1e-6f);
}

TEST(AnimRoot, AStatesRootDeltaRunsFromTheStartToTheClampedTimeWithItsOffset) {
  WINDOW_CLIP c(ThreeKeys(0));
  const ANIM_ROOT_OFFSET_STATE state{c.Clip(), {5.0f, -2.0f, 1.5f}};
  for (const float time : {-1.0f, 2 / 30.0f, 4 / 30.0f, 1.0f}) {
    SCOPED_TRACE(time);
    ANIM_ROOT_DELTA plain, got;
    // The expected delta clamps the time by hand to 0 and 4 / 30, so -1 gives a delta of no length
    // and 1 gives the whole clip. The offset is still added in both cases.
    Anim_SampleRootDelta(c.Clip(), 0.0f, std::fmin(std::fmax(time, 0.0f), 4 / 30.0f), &plain);
    Anim_GetRootDelta(&state, &got, time);
    EXPECT_FLOAT_EQ(got.dx, plain.dx + 5.0f);
    EXPECT_FLOAT_EQ(got.y, plain.y - 2.0f);
    EXPECT_FLOAT_EQ(got.dz, plain.dz + 1.5f);
    EXPECT_EQ(got.heading, plain.heading);
  }
  ANIM_ROOT_DELTA end;
  Anim_GetRootDelta(&state, &end, 1.0f);
  EXPECT_NEAR(end.dx, 40.0f + 5.0f, 1e-3f);  // past the end: the last key
  EXPECT_EQ(end.heading, 2000);
  const ANIM_ROOT_OFFSET_STATE bare{nullptr, {1, 1, 1}};
  // With no clip the delta is zero and the state's offset of 1 is left out.
  Anim_GetRootDelta(&bare, &end, 0.1f);
  EXPECT_EQ(end.dx, 0.0f);
}

TEST(AnimRoot, APredictedTransformIsTheScaledTravelInTheClipsFrameWithTheLaterHeight) {
  WINDOW_CLIP c(ThreeKeys(0));
  float out[4] = {9, 9, 9, 9};
  // The clip moves from x 10 to 40 and from z -20 to -80, which scale 2 turns into 60 and -120.
  // The height 10 at the later time becomes 20. The turn is returned unscaled, and it starts from
  // the rounded heading 336, not from a third of 1000.
  EXPECT_EQ(Anim_PredictRootTransform(c.Clip(), out, 2.0f, 1 / 30.0f, 4 / 30.0f), 2000 - 336);
  EXPECT_NEAR(out[0], 60.0f, 1e-3f);
  EXPECT_NEAR(out[1], 20.0f, 1e-3f) << "the later height, scaled";
  EXPECT_NEAR(out[2], -120.0f, 1e-3f);
  EXPECT_EQ(out[3], 1.0f);
  EXPECT_EQ(Anim_PredictRootTransform(c.Clip(), out, 1.0f, 4 / 30.0f, 0.0f), -2000) << "backwards: the turn back";
  EXPECT_EQ(Anim_PredictRootTransform(nullptr, out, 1.0f, 0.0f, 1.0f), 0);
  EXPECT_EQ(out[0] + out[1] + out[2], 0.0f);
  EXPECT_EQ(out[3], 1.0f);
}

TEST(AnimRoot, MirroredClipsAndClipsWithoutHeadings) {
  WINDOW_CLIP mirrored(ThreeKeys(ANIM_CLIP_MIRRORED));
  const ANIM_ROOT_SAMPLE m = Anim_SampleRoot(mirrored.Clip(), 3 / 30.0f);
  EXPECT_NEAR(m.x, -30.0f, 1e-3f);
  EXPECT_NEAR(m.z, -60.0f, 1e-3f);
  EXPECT_EQ(m.heading, -1000);

  WINDOW_CLIP bare(ThreeKeys(ANIM_CLIP_NO_ROOT_HEADING));
  // Keys of 6 bytes: the later keys are read where they were written.
  const ANIM_ROOT_SAMPLE b = Anim_SampleRoot(bare.Clip(), 3.5f / 30.0f);
  EXPECT_EQ(b.heading, 0);
  EXPECT_NEAR(b.x, 35.0f, 1e-3f);
  EXPECT_NEAR(b.z, -70.0f, 1e-3f);
}

TEST(AnimRoot, TwoKeysUseOneSegmentForEveryTime) {
  CLIP_DESCRIPTION d = Plain(2);
  // A gap of 9 puts the second key at frame 10, so x grows by 10 a frame. Frame -1 extends the
  // same line backwards to -10, while times past the last key are held at 100.
  d.gaps = {9};
  d.root_keys = {{0, 0, 0, 0}, {100, 0, 0, 0}};
  WINDOW_CLIP c(d);
  EXPECT_NEAR(Anim_SampleRoot(c.Clip(), 5 / 30.0f).x, 50.0f, 1e-3f);
  EXPECT_NEAR(Anim_SampleRoot(c.Clip(), 60.0f).x, 100.0f, 1e-3f) << "past the last key: the last key";
  EXPECT_NEAR(Anim_SampleRoot(c.Clip(), -1 / 30.0f).x, -10.0f, 1e-3f) << "no lower clamp";
}

TEST(AnimRoot, TheMemoAnswersAsSamplingDoesAndMissesOnAnotherClipOrChangedHeader) {
  WINDOW_CLIP c(ThreeKeys(0)), other(ThreeKeys(ANIM_CLIP_NO_ROOT_HEADING));
  ANIM_ROOT_MEMO memo;
  // Comparing bytes is stricter than comparing floats: 0 and -0 are equal as floats but differ
  // here, so a memo that returned the sample of one for the other could be caught.
  auto same = [](const ANIM_ROOT_SAMPLE& a, const ANIM_ROOT_SAMPLE& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  };
  // Forward slices, a repeat, a step back and -0: each the direct sample bit for bit.
  const float times[] = {0.0f, 1 / 30.0f, 1 / 30.0f, 3.5f / 30.0f, 2 / 30.0f, -0.0f, 9 / 30.0f};
  for (float t : times) EXPECT_TRUE(same(Anim_SampleRootMemo(&memo, c.Clip(), t), Anim_SampleRoot(c.Clip(), t))) << t;
  for (float t : times) {
    ANIM_ROOT_DELTA m, d;
    Anim_SampleRootDeltaMemo(&memo, c.Clip(), t, t + 1 / 30.0f, &m);
    Anim_SampleRootDelta(c.Clip(), t, t + 1 / 30.0f, &d);
    EXPECT_EQ(std::memcmp(&m, &d, sizeof m), 0) << t;
  }

  const float t = 3.5f / 30.0f;
  // The memo is filled from one clip and then asked for another at the same time, so a match on
  // time alone would return the wrong clip's heading.
  Anim_SampleRootMemo(&memo, c.Clip(), t);
  EXPECT_TRUE(same(Anim_SampleRootMemo(&memo, other.Clip(), t), Anim_SampleRoot(other.Clip(), t)));
  ANIM_CLIP* edited = const_cast<ANIM_CLIP*>(c.Clip());
  Anim_SampleRootMemo(&memo, edited, t);
  // The clip's address and the time stay the same through both edits, so the memo has to notice
  // the changed flag word and time scale themselves. Each edit stays in place for the checks after
  // it.
  edited->word_b |= ANIM_CLIP_MIRRORED;
  EXPECT_TRUE(same(Anim_SampleRootMemo(&memo, edited, t), Anim_SampleRoot(edited, t))) << "mirrored in place";
  edited->time_scale *= 2.0f;
  EXPECT_TRUE(same(Anim_SampleRootMemo(&memo, edited, t), Anim_SampleRoot(edited, t))) << "rescaled in place";
  const ANIM_ROOT_SAMPLE kept = Anim_SampleRootMemo(&memo, edited, t);
  Anim_ClearRootMemo(&memo);
  EXPECT_EQ(memo.clip, nullptr);
  EXPECT_TRUE(same(Anim_SampleRootMemo(&memo, edited, t), kept));
}

}  // namespace anim_root_test
