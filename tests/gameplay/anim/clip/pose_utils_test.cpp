/*
 * Checks the helpers around clip poses: matrix inversion, table lookup, headings and turns, bone
 * chains, event search, blend timing and copies of pose data. The tests are independent, and many
 * walk a table of cases that names or prints the failing one. Event tests use looping one-second
 * clips, where a cursor pairs an event with a loop offset, so its time may lie outside the clip's
 * own second.
 */
#include "gameplay/anim/clip/pose_utils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quaternion.h"
#include "gameplay/players/clips/pose_chains.h"
#include "tests/support/clip_fixture.h"

namespace pose_utils_test {
namespace {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

// Both matrices are row-major. Checking m x inv alone is enough, since for square matrices a right
// inverse is also the left one.
void ExpectProductIsIdentity(const float m[9], const float inv[9]) {
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) {
      float sum = 0.0f;
      for (int32_t k = 0; k < 3; ++k) sum += m[r * 3 + k] * inv[k * 3 + c];
      EXPECT_NEAR(sum, r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
    }
}

TEST(POSE_UTILS_INVERT3, InvertsByCofactorsAndRefusesASingularMatrix) {
  const float m[9] = {2, 0, 1, 1, 3, 0, 0, -1, 4};
  float inv[9];
  ASSERT_EQ(Util_InvertMatrix3(m, inv), 1);
  ExpectProductIsIdentity(m, inv);
  float in_place[9];
  for (int32_t i = 0; i < 9; ++i) in_place[i] = m[i];
  // Input and output may be the same array, so no entry may be overwritten while its old value is
  // still needed.
  ASSERT_EQ(Util_InvertMatrix3(in_place, in_place), 1);
  for (int32_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(in_place[i], inv[i]) << i;

  const float singular[9] = {1, 2, 3, 2, 4, 6, 0, 1, 1};  // row 1 = 2 x row 0
  EXPECT_EQ(Util_InvertMatrix3(singular, inv), 0);
  // The output is written even on failure, here with a non-finite number, so a caller must test
  // the return value before using it.
  EXPECT_FALSE(std::isfinite(inv[0]));
}

TEST(POSE_UTILS_SEGMENTS, BlendsTheRowsAroundXAfterClampingEachRowToItsValues) {
  // Row 0 rises 0 -> 10 over s 0..1; row 1 falls 100 -> 50 over s 0..2.
  const ANIM_SEGMENT_ROW rows[] = {{1.0f, 0.0f, 1.0f, 0.0f, 10.0f}, {3.0f, 0.0f, 2.0f, 100.0f, 50.0f}};
  // A row holds its x, the start and end of its s range and the values there. At s = 0.5 row 0
  // gives 5 and row 1 gives 87.5; x = 2 lies midway, so 46.25.
  struct CASE {
    const char* name;
    float x, s, y;
  } const cases[] = {
      {"before the first row", 0.0f, 0.5f, 5.0f},
      {"on the first row", 1.0f, 0.5f, 5.0f},
      {"halfway between", 2.0f, 0.5f, (5.0f + 87.5f) / 2.0f},
      {"past the last row", 9.0f, 1.0f, 75.0f},
      {"each row clamped above its end", 2.0f, 4.0f, (10.0f + 50.0f) / 2.0f},
      {"each row clamped below its start", 2.0f, -1.0f, (0.0f + 100.0f) / 2.0f},
  };
  // Clamping comes before the blend: at s = 4 the rows give 10 and 50, mean 30, while running on
  // past their ends would give 40 and 0, mean 20.
  for (const CASE& c : cases) EXPECT_FLOAT_EQ(Anim_EvalSegmentTable(2, rows, c.x, c.s), c.y) << c.name;
  // A range of zero width acts as a step and must not be divided by: below s = 1 the first value
  // holds, from 1 on the second.
  const ANIM_SEGMENT_ROW step[] = {{0.0f, 1.0f, 1.0f, 2.0f, 8.0f}};
  EXPECT_EQ(Anim_EvalSegmentTable(1, step, 0.0f, 0.5f), 2.0f);
  EXPECT_EQ(Anim_EvalSegmentTable(1, step, 0.0f, 1.0f), 8.0f);
  EXPECT_EQ(Anim_EvalSegmentTable(0, rows, 2.0f, 0.5f), 0.0f);
}

TEST(POSE_UTILS_HEADING, DifferenceOfPlanarHeadingsWrapsToSixteenBits) {
  const float ahead[4] = {0, 0, 1, 0}, right[4] = {1, 5, 0, 0};  // y is not read
  // These lie about 10 units either side of the half turn, where the 16-bit heading changes sign.
  // The plain difference is near -65515 and wraps to about 21.
  const float back_left[4] = {-0.001f, 0, -1, 0}, back_right[4] = {0.001f, 0, -1, 0};
  EXPECT_EQ(Anim_HeadingDifference(ahead, right), 0x4000);
  EXPECT_EQ(Anim_HeadingDifference(right, ahead), -0x4000);
  // Across the back: a small turn, not almost a whole one.
  const int32_t d = Anim_HeadingDifference(back_right, back_left);
  EXPECT_GT(d, 0);
  EXPECT_LT(d, 100);
}

// Over the standard skeleton the chain gives every joint the world rotation
// its parent walk gives it.
TEST(POSE_UTILS_BONE_CHAIN, AgreesWithEachJointsParentWalk) {
  const PLAYER_SKELETON* sk = Player_GetStandardSkeleton();
  ANIM_JOINT joints[PLAYER_SKELETON_JOINTS];
  KZQUATERNION local[PLAYER_SKELETON_JOINTS], out[PLAYER_SKELETON_JOINTS];
  for (int32_t j = 0; j < PLAYER_SKELETON_JOINTS; ++j) {
    // Turning each joint about two axes by its own amounts keeps the rotations from commuting, so
    // a wrong parent or a swapped product shows up.
    Util_QuaternionFromAngleY(&local[j], 1000 * (j + 1));
    Util_RotateQuaternionX(&local[j], 700 * j - 3000);
    joints[j] = clip_fixture::Joint(local[j]);
  }
  // The root has no parent to compose with, so its world rotation is put in place before the chain
  // builds on it.
  out[0] = local[0];
  Anim_ComposeBoneChain(out, local, sk->parents, PLAYER_SKELETON_JOINTS);
  for (int32_t j = 0; j < PLAYER_SKELETON_JOINTS; ++j) {
    KZQUATERNION walk;
    Player_GetJointWorldRotationIn(joints, j, &walk);
    EXPECT_NEAR(out[j].w, walk.w, 1e-5f) << j;
    EXPECT_NEAR(out[j].x, walk.x, 1e-5f) << j;
    EXPECT_NEAR(out[j].y, walk.y, 1e-5f) << j;
    EXPECT_NEAR(out[j].z, walk.z, 1e-5f) << j;
  }
}

// A looping 1 s clip with the given events.
CLIP_DESCRIPTION Events(std::vector<CLIP_WRITER_EVENT> events) {
  CLIP_DESCRIPTION d = Plain(31);
  d.events = std::move(events);
  return d;
}

TEST(POSE_UTILS_EVENT_CURSOR, FindsTheNearestOccurrenceAcrossTheLoopAndStepsWithTheWrap) {
  WINDOW_CLIP clip(Events({{57, 0.2f, {}}, {27, 0.5f, {}}, {57, 0.7f, {}}}));
  ANIM_EVENT_CURSOR c{clip.Clip(), nullptr, 0.0f};
  struct CASE {
    float time, at, offset;
  } const cases[] = {
      {0.3f, 0.2f, 0.0f}, {0.99f, 0.2f, 1.0f}, {-0.2f, 0.7f, -1.0f}, {0.95f, 0.7f, 0.0f} /* tie: earliest */};
  // For 0.99 the event at 1.2 is 0.21 away and the one at 0.7 is 0.29 away, so the next loop wins.
  // The last case must stay last, since the steps below start from where it leaves the cursor.
  for (const CASE& k : cases) {
    ASSERT_EQ(Anim_FindNearestEvent(&c, 57, k.time), 1) << k.time;
    EXPECT_FLOAT_EQ(c.event->time, k.at) << k.time;
    EXPECT_FLOAT_EQ(c.loop_offset, k.offset) << k.time;
  }
  // From 0.7: forward wraps to 0.2 of the next loop, back returns.
  ASSERT_EQ(Anim_StepEventForward(&c, 57), 1);
  EXPECT_FLOAT_EQ(Anim_GetCursorTime(&c), 1.2f);
  ASSERT_EQ(Anim_StepEventBack(&c, 57), 1);
  EXPECT_FLOAT_EQ(Anim_GetCursorTime(&c), 0.7f);
  ASSERT_EQ(Anim_StepEventBack(&c, 57), 1);
  EXPECT_FLOAT_EQ(Anim_GetCursorTime(&c), 0.2f);
  ASSERT_EQ(Anim_StepEventBack(&c, 57), 1);
  EXPECT_FLOAT_EQ(Anim_GetCursorTime(&c), -0.3f);
  // Another event from where the cursor stands.
  ASSERT_EQ(Anim_StepEventForward(&c, 27), 1);
  // From -0.3 the next event 27 is at 0.5; its occurrence in the loop before, at -0.5, is already
  // behind.
  EXPECT_FLOAT_EQ(Anim_GetCursorTime(&c), 0.5f);
  // A missing event leaves the cursor.
  EXPECT_EQ(Anim_FindNearestEvent(&c, 41, 0.0f), 0);
  EXPECT_EQ(Anim_StepEventForward(&c, 41), 0);
  EXPECT_EQ(Anim_StepEventBack(&c, 41), 0);
  EXPECT_FLOAT_EQ(Anim_GetCursorTime(&c), 0.5f);
}

TEST(POSE_UTILS_EVENT_SCAN, FindsASliceStoppingEventOfTheRangeEitherWay) {
  // 24 is not of the class, 30 is, 92 is of the class but past the ids.
  WINDOW_CLIP clip(Events({{24, 0.2f, {}}, {30, 0.5f, {}}, {92, 0.8f, {}}}));
  // The cases rest on these flags of the event table, so a change there stops the test here
  // instead of confusing its results.
  ASSERT_TRUE(Anim_GetEventKind(30)->flags & ANIM_EVENT_STOPS_SLICE);
  ASSERT_TRUE(Anim_GetEventKind(92)->flags & ANIM_EVENT_STOPS_SLICE);
  ASSERT_FALSE(Anim_GetEventKind(24)->flags & ANIM_EVENT_STOPS_SLICE);
  // Both ends count, as 0.5 to 0.5 finds its event. A range given backwards does not wrap through
  // the loop: 0.6 to 0.4 finds the event at 0.5.
  struct CASE {
    float from, to;
    int32_t found;
  } const cases[] = {{0.0f, 0.4f, 0}, {0.0f, 0.6f, 1}, {0.6f, 0.4f, 1}, {0.5f, 0.5f, 1}, {0.6f, 1.0f, 0}};
  for (const CASE& c : cases)
    EXPECT_EQ(Anim_ScanEventsBetween(clip.Clip(), c.from, c.to), c.found) << c.from << ".." << c.to;
  EXPECT_EQ(Anim_ScanEventsBetween(nullptr, 0.0f, 1.0f), 0);
}

TEST(POSE_UTILS_EVENT_PAIR, MovesTheSecondClipOneEvent57OnOrBack) {
  constexpr int32_t kGiven = 30;
  WINDOW_CLIP ahead(Events({{57, 0.1f, {}}, {27, 0.3f, {}}, {kGiven, 0.4f, {}}}));
  WINDOW_CLIP behind(Events({{27, 0.2f, {}}, {57, 0.9f, {}}, {kGiven, 0.95f, {}}}));  // 57 at -0.1, given at -0.05
  WINDOW_CLIP second_a(Events({{57, 0.2f, {}}, {kGiven, 0.3f, {}}, {27, 0.5f, {}}, {57, 0.6f, {}}}));
  WINDOW_CLIP second_b(Events({{57, 0.2f, {}}, {27, 0.5f, {}}, {57, 0.6f, {}}, {kGiven, 0.9f, {}}}));
  WINDOW_CLIP no_57(Events({{27, 0.5f, {}}}));
  // In second_a the event 57 nearest to 0.35 is at 0.2, but the given event at 0.3 has passed, so
  // the next one, 0.6, is expected. In second_b the nearest to 0.45 is at 0.6, and with event 27
  // at 0.5 still to come the one before, 0.2, is expected.
  struct CASE {
    const char* name;
    const ANIM_CLIP *first, *second;
    float target;
    int32_t result;
    float second_time;
  } const cases[] = {
      {"target past the second's given event: on", ahead.Clip(), second_a.Clip(), 0.35f, 1, 0.6f},
      {"target before it: stays", ahead.Clip(), second_a.Clip(), 0.25f, 1, 0.2f},
      {"first's given event behind, contact past the target: back", behind.Clip(), second_b.Clip(), 0.45f, 1, 0.2f},
      {"contact before the target: stays", behind.Clip(), second_b.Clip(), 0.55f, 1, 0.6f},
      {"second lacks event 57", ahead.Clip(), no_57.Clip(), 0.35f, 0, 0.0f},
  };
  for (const CASE& c : cases) {
    ANIM_EVENT_PAIR pair{{c.first, nullptr, 0.0f}, {c.second, nullptr, 0.0f}, c.target};
    EXPECT_EQ(Anim_AlignPairedEvents(&pair, kGiven), c.result) << c.name;
    if (!c.result) continue;
    EXPECT_NEAR(Anim_GetCursorTime(&pair.first), c.first == behind.Clip() ? -0.1f : 0.1f, 1e-6f) << c.name;
    EXPECT_NEAR(Anim_GetCursorTime(&pair.second), c.second_time, 1e-6f) << c.name;
  }
}


TEST(POSE_UTILS_POSE_POINT, KeepsThePositionWithWOneAndAddsItInMetres) {
  const float position[4] = {152.4f, -30.0f, 1274.445f, 7.0f};
  ANIM_POSE_POINT p{};
  Anim_PoseFromPosition(&p, position);
  const float metres[3] = {1.524f, -0.3f, 12.74445f};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(p.position[i], position[i]) << i;
    EXPECT_NEAR(p.metres[i], metres[i], 1e-5f) << i;
  }
  EXPECT_FLOAT_EQ(p.position[3], 1.0f);
  EXPECT_FLOAT_EQ(p.metres[3], 1.0f);
}

// Both deviations must stay under 5462 (30 degrees); the first reaching it
// ends the test, whichever angle it is, across the 16-bit wrap too.
TEST(POSE_UTILS_ANGLE_DEVIATION, BothDeviationsStayUnderThirtyDegrees) {
  struct CASE {
    const char* what;
    int32_t a;
    float scale;
    int32_t offset;
    int32_t angles[2];
    int32_t pass;
  };
  // An angle is met exactly when a = scale x angle + offset, as in 4000 = 2 x 2000. For 32000
  // against -32000 the difference of 64000 wraps to -1536, well inside the limit.
  const CASE cases[] = {
      {"both on", 1000, 1.0f, 0, {1000, 1000}, 1},
      {"just under on the first", 1000 + 5461, 1.0f, 0, {1000, 1000 + 5461}, 1},
      {"the limit on the first", 1000 + 5462, 1.0f, 0, {1000, 1000 + 5462}, 0},
      {"the limit on the second only", 0, 1.0f, 0, {0, -5462}, 0},
      {"the offset counts", 6000, 1.0f, 6000, {0, 0}, 1},
      {"the scale counts", 4000, 2.0f, 0, {2000, 2000}, 1},
      {"across the wrap", 32000, 1.0f, 0, {-32000, -32000}, 1},
  };
  for (const CASE& k : cases) EXPECT_EQ(Anim_TestAngleDeviation(k.a, k.scale, k.offset, k.angles), k.pass) << k.what;
}

TEST(POSE_UTILS_TURN_CODE, ByTurningFlagsDirectionAndCourt) {
  const float inside[4] = {700.0f, 0.0f, 1400.0f, 1.0f};
  const float wide[4] = {762.5f, 0.0f, 0.0f, 1.0f};
  const float deep[4] = {0.0f, 0.0f, -1433.0f, 1.0f};
  struct CASE {
    uint32_t flags;
    int32_t direction;
    const float* at;
    int32_t code;
  };
  // Without a turning flag the code is 0, 1 or 2 for a zero, positive or negative direction. With
  // one, zero gives 3, positive 4 inside the court and 5 outside, negative 6 and 7. The
  // direction's size does not count.
  const CASE cases[] = {
      {0, 0, inside, 0},       {0, -5, inside, 2},     {0, 9, wide, 1},         // no turning flags: the court does not count
      {0x100, 0, wide, 3},     {0x080, -1, inside, 6}, {0x200, 1, inside, 4},
      {0x380, -1, wide, 7},    {0x380, 1, deep, 5},    {0x400, -1, wide, 2},    // 0x400 is not a turning flag
  };
  for (const CASE& k : cases)
    EXPECT_EQ(Anim_ClassifyTurn(k.flags, k.direction, k.at), k.code) << std::hex << k.flags << " " << k.direction;
}

TEST(POSE_UTILS_BLEND_WINDOW, EasesTheRateOutOverTheWindowByOneFrameAtATime) {
  struct CASE {
    float start, end, remaining, length, rate;
    float expected;
    float end_after;
  };
  // In the notes w is end - start but at least one frame, r is remaining and c the given rate. The
  // rate moves f / w of the way to a target picked from r: for r = 0.8 the target is 0.6, so the
  // result is 1 - 0.4 / 30 = 0.9867.
  const float f = 1.0f / 30.0f;
  const CASE cases[] = {
      {0, 1, 0.1f, 2, 1, 1.0f + (0.1f - 1.0f) * f, 1},    // under w / 4: r / w
      {0, 1, 0.5f, 2, 1, 1.0f - 0.75f * f, 0.25f},       // under 5w / 8: 0.25, the end pulled in
      {0, 1, 0.8f, 2, 1, 1.0f - 0.4f * f, 1},            // rising: 0.25 + 0.75 x 0.175 / 0.375
      {0, 1, 1.5f, 2, 1, 1, 1},                          // beyond the window: c
      {0, 1, 3.0f, 2, 0.1f, 0.25f, 1},                   // the rate is at least 0.25
      {0, 1, -1.0f, 2, 1, 1.0f - f, 1},                  // no time left: toward 0
      {0, 0, 0.005f, 2, 1, 0.15f, 0},                    // a one-frame window reaches its target
  };
  for (const CASE& c : cases) {
    // The call may write the window's end, as the 0.5 case shows, so each case gets a new window.
    ANIM_BLEND_WINDOW w{c.start, c.end, c.remaining, c.length};
    EXPECT_NEAR(Anim_GetBlendWindow(&w, c.rate), c.expected, 1e-5f) << c.remaining << " " << c.rate;
    EXPECT_FLOAT_EQ(w.end, c.end_after) << c.remaining;
  }
  EXPECT_FLOAT_EQ(Anim_GetBlendWindow(nullptr, 0.5f), 0.5f);
}

TEST(POSE_UTILS_RELEASE_BLEND, APassTakesItsOwnBlendElseTheCodedOrTheStateTime) {
  // The last field is a time in hundredths of a second; 90 would give 0.9 s, so using it for a
  // pass would show.
  const ANIM_RELEASE_TIMING pass{ANIM_RELEASE_PASS_KIND, ANIM_RELEASE_PASS_FLAG, 0.4f, 90};
  const ANIM_RELEASE_TIMING unflagged{ANIM_RELEASE_PASS_KIND, 0, 0.4f, 25};
  const ANIM_RELEASE_TIMING uncoded{2, ANIM_RELEASE_PASS_FLAG, 0.4f, 0};
  struct CASE {
    const ANIM_RELEASE_TIMING* release;
    float state_time, arrival, now;
    float expected;
  };
  // A pass scales its 0.4 s by the time left until arrival over 0.4, kept within 0.01 to 1. An
  // arrival of 0 means unknown and keeps the full 0.4. A state time is held to 0.05 to 3 s when a
  // release has no code.
  const CASE cases[] = {
      {&pass, 1, 10.2f, 10, 0.2f},     // arrives halfway through the blend
      {&pass, 1, 10.0f, 10, 0.004f},   // at least 0.01 of it
      {&pass, 1, 11.0f, 10, 0.4f},     // arrives after it
      {&pass, 1, 0.0f, 10, 0.4f},      // no arrival known
      {&unflagged, 1, 10.2f, 10, 0.25f},
      {&uncoded, 0.01f, 0, 10, 0.05f},
      {&uncoded, 5, 0, 10, 3},
      {&uncoded, 1.2f, 0, 10, 1.2f},
      {nullptr, 0.7f, 0, 10, 0.7f},
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(Anim_GetReleaseBlendTime(c.state_time, c.release, c.arrival, c.now), c.expected, 1e-5f)
        << c.state_time << " " << c.arrival;
}

TEST(POSE_UTILS_POSE_BLOCK, CopiesTheParameterListAndPointsTheCopyAtIt) {
  int32_t params[ANIM_POSE_BLOCK_PARAMS];
  for (int32_t i = 0; i < ANIM_POSE_BLOCK_PARAMS; ++i) params[i] = 100 + i;
  const ANIM_POSE_BLOCK source{nullptr, 0.5f, 0.75f, 0x12u, params};
  ANIM_POSE_BLOCK out{};
  int32_t words[ANIM_POSE_BLOCK_PARAMS] = {};
  // The caller owns words and out points into it, so words must live as long as out is used.
  Anim_CopyPoseBlock(&source, &out, words);
  EXPECT_EQ(out.params, words);
  EXPECT_FLOAT_EQ(out.time, 0.5f);
  EXPECT_FLOAT_EQ(out.weight, 0.75f);
  EXPECT_EQ(out.flags, 0x12u);
  params[0] = -1;  // the copy does not follow the source
  for (int32_t i = 0; i < ANIM_POSE_BLOCK_PARAMS; ++i) EXPECT_EQ(words[i], 100 + i) << i;

  const ANIM_POSE_BLOCK bare{nullptr, 0, 0, 0, nullptr};
  // words still holds 143 at index 43 from the first copy, so a source without parameters has to
  // clear the list, not skip it.
  Anim_CopyPoseBlock(&bare, &out, words);
  EXPECT_EQ(out.params, words);
  EXPECT_EQ(words[43], 0);
}

}  // namespace
}  // namespace pose_utils_test
