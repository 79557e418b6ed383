// The facial expression controller: the expression table it reads, its
// channels' starts, ends, wraps and cross-fade, the gaze, look, blink and
// eye darts, the evaluation of poses through bound expression animations,
// the pose blend, the packed pose against a plain reference of its bit
// layout, the resolution of named poses and the shared face-parameter
// binding.
#include "presentation/events/facial_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/anim/clip/curve_anim.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "league/game_mode/settings/general_options.h"
#include "render/model/model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/anim/curve_writer.h"

namespace facial_controller_test {

// Rows of the table in use (the second variant: nothing blocks and the
// menu setting is 0): row 6 wraps, row 200 stops at its end, row 7 names an
// animation nobody loads.
constexpr int32_t kLooping = 6;
constexpr int32_t kOneShot = 200;
constexpr int32_t kUnloaded = 7;

int32_t done_calls = 0;
// Checks that the controller hands back the argument it was given: the tests pass the counter's
// own address, so a lost or swapped pointer fails here.
void Done(void* argument) {
  ++done_calls;
  EXPECT_EQ(argument, &done_calls);
}

// One value channel that holds `value` (in the writer's 12-bit units) and
// one translation channel at (x, 0, 0), over `frames`.
CURVE_WRITER_ITEM Animation(int32_t row, uint32_t frames, int32_t value, int32_t x) {
  // Two keys of equal value, at 0 and at the last frame, make the curve constant. A sample at any
  // time then gives the same number, so the tests can choose pose times freely.
  const auto flat = [frames](int32_t v) {
    return std::vector<CURVE_WRITER_KEY>{{0, v, 0, 0, 0.0f}, {int32_t(frames), v, 0, 0, 0.0f}};
  };
  CURVE_WRITER_ITEM item;
  // The hash comes from whichever table variant is in use at the time of the call, so the
  // expression services must be settled before an item is built.
  item.name_hash = TeamAI_GetFaceClipTable()[row].name_hash;
  item.curves.end_time = frames;
  // A channel of kind 3 takes one curve and one of kind 0 takes three, for x, y and z. Each item
  // has one of both, so only float 0 and transform 0 of an evaluated pose can differ from their
  // defaults.
  item.curves.channels.push_back({3, {flat(value)}});
  item.curves.channels.push_back({0, {flat(x), flat(0), flat(0)}});
  return item;
}

// Fixture that builds a package of seven constant animations in memory, loads it through the
// resource registry and resets one controller. The tests drive `c_` and read the result from
// `pose_`, which each update fills.
class Facial : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the items are built, since the services decide which variant's name hashes
    // the table shows.
    TeamAI_SetExpressionServices(nullptr);
    test_support::ResetResourceRegistry();
    Anim_RegisterCurveHandler();
    // Frames count 60 to the second: row 6 lasts 30 / 60 = 0.5 s and row 200 lasts 1 s. Rows 1 to
    // 5 get 8 or 25 frames, which equal their default lengths in the table (8 / 60 = 0.1333, 25 /
    // 60 = 0.4167). Row 7 is left out on purpose, as the refused start needs it.
    std::vector<CURVE_WRITER_ITEM> items = {Animation(kLooping, 30, 1000, 100), Animation(kOneShot, 60, -400, -300),
                                            Animation(1, 8, 0, 0),         Animation(2, 25, 0, 0),
                                            Animation(3, 25, 0, 0),        Animation(4, 8, 0, 0),
                                            Animation(5, 8, 0, 0)};
    std::vector<uint8_t> bytes;
    ASSERT_EQ(CurveWriter_BuildPackage(items, &bytes), 1);
    files_.Add("faces.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context_, 0x5e1f0a11u, "faces.iff", &heap_, &work_), 1);
    // Runs after the package is loaded, because the expressions are matched to animations that
    // must already be registered.
    Presentation_LoadExpressionAnimations();
    Presentation_ResetFacialController(&c_);
    done_calls = 0;
  }
  void TearDown() override {
    // Undoes SetUp backwards: the expressions let go of their animations before the package that
    // holds them is unloaded.
    Presentation_UnloadExpressionAnimations();
    context_.Unload();
    test_support::ResetResourceRegistry();
  }
  // Turns the writer's integer units into the float an evaluation returns, for values and
  // translations alike: 1000 gives about 0.977 and -400 about -0.391.
  static float Value(int32_t v) { return float(v) * 2.0f * 0.00048852f; }

  package_test::PACKAGE_FILES files_;
  package_test::TEST_HEAP heap_;
  std::vector<uint8_t> work_ = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context_;
  FACIAL_CONTROLLER c_;
  FACIAL_POSE pose_{};
};

// Needs no loaded animations, so it is a plain test that reads only the table. Columns `a` and `b`
// hold the name hashes of the first and the second variant; the other columns are shared by both.
TEST(FacialTable, TheTwoVariantsRowsAndWhichIsInUse) {
  const struct {
    int32_t row;
    uint32_t a, b;
    int32_t channel, loops;
    float length;
  } rows[] = {{0, 0x439d97acu, 0x25cbfc4fu, 1, 1, 0.0f},         {1, 0x1450cc6du, 0x1450cc6du, 0, 0, 0.13333334f},
              {2, 0xf0d5b56fu, 0xf0d5b56fu, 2, 0, 0.41666666f}, {3, 0x2a2452e5u, 0x2a2452e5u, 2, 0, 0.41666666f},
              {4, 0x037628f6u, 0x037628f6u, 2, 0, 0.13333334f}, {5, 0xa304da98u, 0xa304da98u, 2, 0, 0.13333334f}};
  // Static, so that the lambdas below can read them without a capture and the values can still
  // change after the services are installed.
  static int32_t blocked = 0, menu = 0;
  EXPRESSION_SERVICES s{};
  s.presentation_blocked = [] { return blocked; };
  s.menu_setting = [] { return menu; };
  TeamAI_SetExpressionServices(&s);
  for (int32_t variant = 0; variant < 2; ++variant) {
    menu = variant == 0 ? 2 : 0;
    // Fetched again on each turn, since the menu value set just above decides which variant comes
    // back.
    const FACE_CLIP* t = TeamAI_GetFaceClipTable();
    for (const auto& r : rows) {
      EXPECT_EQ(t[r.row].name_hash, variant == 0 ? r.a : r.b) << r.row;
      EXPECT_EQ(t[r.row].layer, r.channel) << r.row;
      EXPECT_EQ(t[r.row].loops, r.loops) << r.row;
      EXPECT_EQ(t[r.row].default_duration, r.length) << r.row;
    }
    int32_t looping = 0;
    // `loops` is summed as a 0 or 1 flag, which gives the number of wrapping rows. The variants
    // differ here although rows 0 to 5 agree.
    for (int32_t i = 0; i < FACE_CLIP_COUNT; ++i) looping += t[i].loops;
    EXPECT_EQ(looping, variant == 0 ? 208 : 145);
    // From row 6 on the table gives no default length, so a row's length has to come from its
    // loaded animation; without one it is 0, as ChannelsStartEndAndWrap shows for row 7.
    for (int32_t i = 6; i < FACE_CLIP_COUNT; ++i) {
      EXPECT_EQ(t[i].layer, 1);
      EXPECT_NE(t[i].name_hash, 0u);
      EXPECT_EQ(t[i].default_duration, 0.0f);
    }
  }
  // The menu goes back to 2, which chose the first variant above, so the second one can only come
  // from the block.
  blocked = 1;
  menu = 2;
  EXPECT_EQ(TeamAI_GetFaceClipTable()[0].name_hash, 0x25cbfc4fu) << "a blocked presentation takes the second";
  // `s` is a local, so the services are taken out before it goes out of scope.
  TeamAI_SetExpressionServices(nullptr);
}

// Follows one channel through a refused start, a run to its end, a wrap and the limits on start
// times. The steps build on each other: `done_calls` counts on across them, so their order
// matters.
TEST_F(Facial, ChannelsStartEndAndWrap) {
  EXPECT_FLOAT_EQ(Presentation_GetExpressionLength(kOneShot), 1.0f) << "60 frames";
  EXPECT_FLOAT_EQ(Presentation_GetExpressionLength(kUnloaded), 0.0f);
  // A start on a named row nobody loaded is refused and changes nothing.
  ASSERT_EQ(Presentation_SetFacialExpression(&c_, kOneShot, &Done, &done_calls, 0.0f, 0.2f), 1);
  // The whole controller is compared, so a refused start must also leave the running expression's
  // time and callback as they were.
  const FACIAL_CONTROLLER before = c_;
  EXPECT_EQ(Presentation_SetFacialExpression(&c_, kUnloaded, nullptr, nullptr, 0.0f, 0.2f), 0);
  EXPECT_EQ(std::memcmp(&before, &c_, sizeof c_), 0);
  // Row 301 is refused as well; the packing test draws its valid rows from 0 to 300.
  EXPECT_EQ(Presentation_SetFacialExpression(&c_, 301, nullptr, nullptr, 0.0f, 0.2f), 0);
  // A stopping expression ends exactly at its length, calling back once.
  const FACIAL_CHANNEL& e = c_.channels[FACIAL_CHANNEL_EXPRESSION];
  Presentation_UpdateFacialController(&c_, nullptr, 0.6f, &pose_);
  EXPECT_FLOAT_EQ(e.time, 0.6f);
  EXPECT_EQ(pose_.pairs[0].expression_a, kOneShot);
  // 0.6 + 0.6 would be 1.2, but the time stops at the length of 1.0 and the channel goes inactive.
  // That is why the third update does not call back again.
  Presentation_UpdateFacialController(&c_, nullptr, 0.6f, &pose_);
  EXPECT_EQ(e.time, 1.0f);
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(done_calls, 1);
  Presentation_UpdateFacialController(&c_, nullptr, 0.6f, &pose_);
  EXPECT_EQ(done_calls, 1);
  // A wrapping one goes on at its overshoot and is marked wrapped.
  ASSERT_EQ(Presentation_SetFacialExpression(&c_, kLooping, &Done, &done_calls, 0.0f, 0.2f), 1);
  // 0.7 passes the 0.5 s length, leaving 0.2. `Done` was given to this expression too, yet the
  // count stays at 1: the wrap does not call it.
  Presentation_UpdateFacialController(&c_, nullptr, 0.7f, &pose_);
  EXPECT_NEAR(e.time, 0.2f, 1e-6f);
  EXPECT_EQ(e.wrapped, 1);
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(done_calls, 1);
  // Start times are held inside the expression.
  const struct {
    float start, time;
  } starts[] = {{-1.0f, 0.0f}, {0.25f, 0.25f}, {3.0f, 0.5f}};
  // A start beyond the length is clamped, not wrapped: 3.0 becomes 0.5, where a wrap would give 0.
  // Each new start also clears the wrapped mark left by the step before.
  for (const auto& s : starts) {
    Presentation_SetFacialExpression(&c_, kLooping, nullptr, nullptr, s.start, 0.2f);
    EXPECT_FLOAT_EQ(e.time, s.time) << s.start;
    EXPECT_EQ(e.wrapped, 0);
  }
}

// In a pair, `a` is the new expression and `b` the one it replaces, and `blend` is the weight
// still given to `b`. It falls as 1 - elapsed / fade time.
TEST_F(Facial, ANewExpressionFadesFromTheLastUntilItsFadeTimeOrAWrap) {
  Presentation_SetFacialExpression(&c_, kOneShot, nullptr, nullptr, 0.3f, 0.2f);
  Presentation_UpdateFacialController(&c_, nullptr, 0.1f, &pose_);
  EXPECT_EQ(pose_.pairs[0].blend, 0.0f) << "nothing played before the first";
  Presentation_SetFacialExpression(&c_, kLooping, nullptr, nullptr, 0.0f, 0.2f);
  // 0.05 s of a 0.2 s fade leaves 1 - 0.25 = 0.75. The old expression is frozen at 0.3 + 0.1 = 0.4
  // and does not play on during the fade.
  Presentation_UpdateFacialController(&c_, nullptr, 0.05f, &pose_);
  EXPECT_EQ(pose_.pairs[0].expression_a, kLooping);
  EXPECT_EQ(pose_.pairs[0].expression_b, kOneShot);
  EXPECT_FLOAT_EQ(pose_.pairs[0].time_b, 0.4f) << "where the last stood at the start";
  EXPECT_FLOAT_EQ(pose_.pairs[0].blend, 0.75f);
  Presentation_UpdateFacialController(&c_, nullptr, 0.1f, &pose_);
  EXPECT_FLOAT_EQ(pose_.pairs[0].blend, 0.25f);
  Presentation_UpdateFacialController(&c_, nullptr, 0.1f, &pose_);
  EXPECT_EQ(pose_.pairs[0].blend, 0.0f) << "past the fade time";
  // A long fade cut short by the wrap.
  Presentation_SetFacialExpression(&c_, kLooping, nullptr, nullptr, 0.45f, 5.0f);
  Presentation_UpdateFacialController(&c_, nullptr, 0.01f, &pose_);
  EXPECT_GT(pose_.pairs[0].blend, 0.0f);
  // 0.45 + 0.01 + 0.1 = 0.56 passes the 0.5 s length. Only 0.11 s of the 5 s fade has gone, so the
  // weight of 0 here comes from the wrap alone.
  Presentation_UpdateFacialController(&c_, nullptr, 0.1f, &pose_);
  EXPECT_EQ(pose_.pairs[0].blend, 0.0f);
}

TEST_F(Facial, GazeLookBlinkAndEyeDarts) {
  c_.pose.look_x = c_.pose.look_y = 0.5f;
  c_.pose.look_flag = 1;
  int frames = 0;
  // Runs until both look values have reached 0. The limit of 100 frames keeps the test from
  // hanging if they only came near it.
  for (; frames < 100 && (c_.pose.look_x > 0.0f || c_.pose.look_y > 0.0f); ++frames)
    Presentation_UpdateFacialController(&c_, nullptr, 1.0f / 60, &pose_);
  EXPECT_LT(frames, 100) << "gaze 0 reaches 0 in finite time";
  EXPECT_EQ(pose_.look_flag, 0);
  const float target[3] = {10.0f, 20.0f, 30.0f};
  // Three floats go in; the fourth component of the pose's target is filled in as 1.
  Presentation_UpdateFacialController(&c_, target, 1.0f / 60, &pose_);
  EXPECT_EQ(pose_.look_flag, 1) << "an override keeps the look";
  EXPECT_EQ(pose_.look_target[2], 30.0f);
  EXPECT_EQ(pose_.look_target[3], 1.0f);
  c_.gaze_mode = 2;
  // 200 frames are about 3.3 s, enough for both values to climb to 1 and stay there.
  for (int i = 0; i < 200; ++i) Presentation_UpdateFacialController(&c_, nullptr, 1.0f / 60, &pose_);
  EXPECT_FLOAT_EQ(pose_.look_x, 1.0f);
  EXPECT_FLOAT_EQ(pose_.look_y, 1.0f);

  // The blink: 1.34 x the triangle over its default length, held at 1.
  const float d = 0.13333334f;
  // The triangle rises to 1 at half the length. At 0.1 of it the blink is 1.34 x 0.2 = 0.268, and
  // at 0.3 it is 1.34 x 0.6 = 0.804. From about 0.373 to 0.627 the product would exceed 1 and is
  // held there; 0.9 mirrors 0.1.
  const struct {
    float at, blink;
  } blinks[] = {{0.1f, 0.268f}, {0.3f, 0.804f}, {0.373f, 1.0f}, {0.5f, 1.0f}, {0.627f, 1.0f}, {0.9f, 0.268f}};
  for (const auto& b : blinks) {
    Presentation_SetFacialExpression(&c_, 1, nullptr, nullptr, 0.0f, 0.0f);
    Presentation_UpdateFacialController(&c_, nullptr, b.at * d, &pose_);
    EXPECT_NEAR(pose_.blink, b.blink, 2e-3f) << b.at;
  }
  // The last case stood at 0.9 of the length, so one more full length is certain to pass the end.
  Presentation_UpdateFacialController(&c_, nullptr, d, &pose_);
  EXPECT_EQ(pose_.blink, 0.0f) << "the blink over";
  // Eye darts at their midpoints.
  const struct {
    int32_t row;
    float offset;
  } darts[] = {{2, -0.5f}, {3, 0.5f}, {4, -0.18f}, {5, 0.18f}};
  for (const auto& e : darts) {
    Presentation_SetFacialExpression(&c_, e.row, nullptr, nullptr, 0.0f, 0.0f);
    // Each dart starts at time 0 with no fade, so a single update of half the length lands exactly
    // on the midpoint.
    Presentation_UpdateFacialController(&c_, nullptr, 0.5f * Presentation_GetExpressionLength(e.row), &pose_);
    EXPECT_NEAR(pose_.eye_offset, e.offset, 1e-5f) << e.row;
  }
}

// Evaluation mixes twice: inside each pair by its own `blend`, then between the two pairs by
// `pair_blend`. The cases move one weight at a time.
TEST_F(Facial, PosesEvaluateThroughTheirPairsAndBlends) {
  float f[FACIAL_RIG_FLOAT_COUNT];
  KZMATRIX t[FACIAL_RIG_TRANSFORM_COUNT];
  // Without a pose the outputs are still written: floats become 0 and transforms the identity.
  Presentation_EvaluateFacialPose(nullptr, f, t, FACIAL_RIG_FLOAT_COUNT, FACIAL_RIG_TRANSFORM_COUNT);
  EXPECT_EQ(f[0], 0.0f);
  EXPECT_EQ(t[19].m[0][0], 1.0f);
  EXPECT_EQ(t[19].m[3][3], 1.0f);
  // With A about 0.977 and B about -0.391, "A toward B" at 0.25 gives about 0.635, and halfway
  // between the pairs gives about 0.293.
  const float a = Value(1000), b = Value(-400), xa = Value(100), xb = Value(-300);
  const struct {
    const char* name;
    float pair_blend, blend;
    float value, x;
  } cases[] = {{"A", 0.0f, 0.0f, a, xa},
               {"B", 0.0f, 1.0f, b, xb},
               {"A toward B", 0.0f, 0.25f, a + 0.25f * (b - a), xa + 0.25f * (xb - xa)},
               {"the second pair", 1.0f, 0.0f, b, xb},
               {"pair toward pair", 0.5f, 0.0f, a + 0.5f * (b - a), xa + 0.5f * (xb - xa)}};
  for (const auto& c : cases) {
    FACIAL_POSE p{};
    p.pairs[0] = {kLooping, 0.1f, kOneShot, 0.2f, c.blend};
    // The second pair starts from B with a blend of 0, so it is worth plain B and `pair_blend`
    // alone decides how much of it shows.
    p.pairs[1] = {kOneShot, 0.1f, kLooping, 0.1f, 0.0f};
    p.pair_blend = c.pair_blend;
    Presentation_EvaluateFacialPose(&p, f, t, FACIAL_RIG_FLOAT_COUNT, FACIAL_RIG_TRANSFORM_COUNT);
    EXPECT_NEAR(f[0], c.value, 1e-4f) << c.name;
    EXPECT_NEAR(t[0].m[3][0], c.x, 1e-4f) << c.name;
    EXPECT_EQ(f[1], 0.0f) << c.name << ": the animation's one value";
    EXPECT_EQ(t[1].m[0][0], 1.0f) << c.name << ": and one transform";
  }
  // A sample set's rotation rows follow the second set from a factor of 0.5.
  float f1[1] = {0.0f}, f2[1] = {1.0f};
  KZMATRIX t1{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, t2{{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {4, 8, 12, 2}}};
  // The blend writes its result over the first set, so the second call needs a copy taken before
  // the first.
  KZMATRIX t1b = t1;
  // At 0.25 the rotation rows and the corner element stay those of `t1`, while the translation and
  // the floats are interpolated: 0.25 x 8 = 2 and 0.25 x 1 = 0.25.
  Presentation_BlendExpressionSamples(0.25f, f2, &t2, f1, &t1, 1, 1);
  EXPECT_EQ(t1.m[0][0], 1.0f);
  EXPECT_EQ(t1.m[3][3], 1.0f);
  EXPECT_EQ(t1.m[3][1], 2.0f);
  EXPECT_EQ(f1[0], 0.25f);
  // At 0.5 the rotation and the corner element switch over whole: the corner is 2, not the 1.5 a
  // mix would give. The translation is still interpolated, 0.5 x 12 = 6.
  Presentation_BlendExpressionSamples(0.5f, f2, &t2, f1, &t1b, 1, 1);
  EXPECT_EQ(t1b.m[0][1], 1.0f);
  EXPECT_EQ(t1b.m[3][3], 2.0f);
  EXPECT_EQ(t1b.m[3][2], 6.0f);
}

TEST(FacialPoses, TheBlendOfTwoPoses) {
  FACIAL_POSE a{}, b{};
  a.look_target[0] = 10.0f;
  b.look_target[0] = 30.0f;
  a.look_x = 0.2f;
  b.look_x = 0.6f;
  a.blink = 0.0f;
  b.blink = 1.0f;
  a.pairs[0] = {8, 0.5f, 0, 0.0f, 0.0f};
  b.pairs[0] = {9, 1.5f, 0, 0.0f, 0.0f};
  FACIAL_POSE out{};
  // Expressions are not mixed here. The first pair of each pose is kept as one of the two output
  // pairs and the factor is stored as `pair_blend`, which leaves the mixing to the evaluation. The
  // plain numbers are interpolated: 10 toward 30 by 0.25 is 15.
  Presentation_BlendFacialPoses(&a, &b, &out, 0.25f);
  EXPECT_EQ(out.look_flag, 0);
  EXPECT_FLOAT_EQ(out.look_target[0], 15.0f);
  EXPECT_FLOAT_EQ(out.look_x, 0.3f);
  EXPECT_FLOAT_EQ(out.blink, 0.25f);
  EXPECT_EQ(out.pairs[0].expression_a, 8);
  EXPECT_EQ(out.pairs[1].expression_a, 9);
  EXPECT_EQ(out.pair_blend, 0.25f);
  // Only b looks: its target, its look values scaled by x.
  b.look_flag = 1;
  // The target is taken whole from the pose that looks, 30 and not 15, and its look value fades
  // with its share: 0.6 x 0.25 = 0.15.
  Presentation_BlendFacialPoses(&a, &b, &out, 0.25f);
  EXPECT_EQ(out.look_flag, 1);
  EXPECT_EQ(out.look_target[0], 30.0f);
  EXPECT_FLOAT_EQ(out.look_x, 0.15f);
  // Only a looks: scaled by 1 - x.
  Presentation_BlendFacialPoses(&b, &a, &out, 0.25f);
  // The poses are swapped, so the looking one now has the share 0.75: 0.6 x 0.75 = 0.45.
  EXPECT_FLOAT_EQ(out.look_x, 0.45f);
}

// The packed layout written out plainly.
std::vector<uint8_t> Reference(const FACIAL_POSE& p) {
  // Clamps, then rounds to nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  const auto away = [](double v, double lo, double hi) {
    v = v < lo ? lo : (v > hi ? hi : v);
    return int64_t(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
  };
  // Clamps, then drops the fraction toward zero. Which fields round and which truncate is part of
  // the layout, so the two helpers are not interchangeable.
  const auto trunc = [](double v, double lo, double hi) { return int64_t(v < lo ? lo : (v > hi ? hi : v)); };
  std::vector<uint8_t> out;
  // Writes the low byte first, whatever the byte order of the machine.
  const auto put = [&out](uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
  };
  // Four fields fill 32 bits: 9 for each expression row, which holds up to 511, and 7 for each
  // look value. A look of 0.5 is 63.5 and is stored as 64.
  const uint64_t word = uint64_t(p.pairs[0].expression_a) | uint64_t(p.pairs[0].expression_b) << 9 |
                        uint64_t(away(p.look_x * 127.0, 0, 127)) << 18 | uint64_t(away(p.look_y * 127.0, 0, 127)) << 25;
  put(word, 4);
  // Times are whole sixtieths of a second, so 1.5 s is stored as 90 and the largest time is about
  // 1092 s.
  put(uint64_t(trunc(p.pairs[0].time_a * 60.0f, 0, 65535)), 2);
  put(uint64_t(trunc(p.pairs[0].time_b * 60.0f, 0, 65535)), 2);
  int64_t t[3];
  for (int i = 0; i < 3; ++i) t[i] = away(p.look_target[i], -32768, 32767);
  // The layout has no bit for the look flag; a target other than zero stands for it. A looking
  // pose whose target rounds to zero is therefore moved to (0, 1, 0).
  if (p.look_flag && !t[0] && !t[1] && !t[2]) t[1] = 1;
  for (int i = 0; i < 3; ++i) put(uint64_t(uint16_t(int16_t(t[i]))), 2);
  put(uint64_t(away(p.pairs[0].blend * 65535.0f, 0, 65535)), 2);
  // The step through a signed 16-bit value keeps the sign in two's complement: -0.5 becomes
  // -16383.
  put(uint64_t(uint16_t(int16_t(trunc(p.eye_offset * 32767.0f, -32768, 32767)))), 2);
  put(uint64_t(trunc(p.blink * 65535.0f, 0, 65535)), 2);
  return out;
}

// Checks one rounding case and one hand-made key, then 2000 random poses both byte for byte and
// after unpacking. The second pair and `pair_blend` have no place in the key.
TEST(FacialPoses, PackedPosesMatchTheLayoutAndComeBackWithinTheirSteps) {
  FACIAL_POSE p{};
  p.look_target[0] = 0.3f;
  p.look_target[1] = 0.2f;
  p.look_target[2] = 0.1f;
  p.look_flag = 1;
  FACIAL_POSE_KEY key;
  // All three components round to 0, so only the substitute y of 1 can carry the flag through.
  Presentation_PackFacialPose(&key, &p);
  FACIAL_POSE back{};
  Presentation_UnpackFacialPose(&back, &key);
  EXPECT_EQ(back.look_target[0], 0.0f);
  EXPECT_EQ(back.look_target[1], 1.0f);
  EXPECT_EQ(back.look_target[2], 0.0f);
  EXPECT_EQ(back.look_flag, 1) << "the flag survives";
  std::memset(key.bytes, 0, sizeof key.bytes);
  // Bytes 14 and 15 hold the pair's blend, after the 4-byte word, two times and three target
  // components. Full scale comes back as exactly 1, and the zero target as no look.
  key.bytes[14] = key.bytes[15] = 0xFF;
  Presentation_UnpackFacialPose(&back, &key);
  EXPECT_EQ(back.pairs[0].blend, 1.0f);
  EXPECT_EQ(back.look_flag, 0);

  // The seed is fixed, so a failing index can be run again with the same pose.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  for (int i = 0; i < 2000; ++i) {
    FACIAL_POSE q{};
    q.pairs[0] = {int32_t(rng() % 301), u(rng) * 5.0f, int32_t(rng() % 301), u(rng) * 5.0f, u(rng)};
    q.pairs[1] = {int32_t(rng() % 301), 1.0f, 2, 2.0f, 0.5f};
    q.look_x = u(rng);
    q.look_y = u(rng);
    q.look_flag = int32_t(rng() % 2);
    for (int k = 0; k < 3; ++k) q.look_target[k] = (u(rng) - 0.5f) * 2000.0f;
    q.look_target[3] = 1.0f;
    q.blink = u(rng);
    q.eye_offset = u(rng) * 2.0f - 1.0f;
    q.pair_blend = u(rng);
    Presentation_PackFacialPose(&key, &q);
    ASSERT_EQ(std::vector<uint8_t>(key.bytes, key.bytes + 20), Reference(q)) << i;
    // Starts as a copy of `q`, so fields the unpacking leaves alone can be told from those it
    // sets: the second pair stays, while `pair_blend` is put back to 0.
    FACIAL_POSE r = q;
    Presentation_UnpackFacialPose(&r, &key);
    EXPECT_EQ(r.pairs[0].expression_a, q.pairs[0].expression_a);
    EXPECT_EQ(r.pairs[0].expression_b, q.pairs[0].expression_b);
    // Truncated fields may be off by a whole step, as here and for blink and eye offset; rounded
    // ones by half a step.
    EXPECT_NEAR(r.pairs[0].time_a, q.pairs[0].time_a, 1.0f / 60);
    EXPECT_NEAR(r.pairs[0].blend, q.pairs[0].blend, 0.5f / 65535 + 1e-6f);
    EXPECT_NEAR(r.look_x, q.look_x, 0.5f / 127 + 1e-6f);
    EXPECT_NEAR(r.look_target[0], q.look_target[0], 0.5f);
    EXPECT_NEAR(r.blink, q.blink, 1.0f / 65535 + 1e-6f);
    EXPECT_NEAR(r.eye_offset, q.eye_offset, 1.0f / 32767 + 1e-6f);
    EXPECT_EQ(r.pairs[1].expression_a, q.pairs[1].expression_a) << "pair 2 untouched";
    EXPECT_EQ(r.pair_blend, 0.0f);
    EXPECT_EQ(r.look_target[3], 1.0f);
  }
}

// A pair names its animations by hash. A side counts as asked for only if its weight is not 0, so
// an unknown name is harmless at weight 0 and makes the result 0 otherwise.
TEST_F(Facial, NamedPosesResolveAgainstTheTable) {
  const uint32_t looping = TeamAI_GetFaceClipTable()[kLooping].name_hash;
  const uint32_t one_shot = TeamAI_GetFaceClipTable()[kOneShot].name_hash;
  // If just one side is found, the blend moves wholly to it: 0 for A, 1 for B. If neither is, row
  // 0 with a blend of 0 is the fallback. Times are held inside the expression, so -2 gives 0 and 9
  // gives 0.5.
  const struct {
    const char* name;
    FACIAL_NAMED_POSE::PAIR named;
    int32_t result, a, b;
    float time_a, time_b, blend;
  } cases[] = {
      {"both", {looping, 0.1f, one_shot, 0.2f, 0.5f}, 1, kLooping, kOneShot, 0.1f, 0.2f, 0.5f},
      {"A alone asked", {looping, -2.0f, 0xdeadu, 0.0f, 0.0f}, 1, kLooping, -1, 0.0f, 0.0f, 0.0f},
      {"B alone asked, held at its length", {0xdeadu, 0.0f, looping, 9.0f, 1.0f}, 1, -1, kLooping, 0.0f, 0.5f, 1.0f},
      {"A unknown", {0xdeadu, 0.3f, one_shot, 0.2f, 0.5f}, 0, -1, kOneShot, 0.0f, 0.2f, 1.0f},
      {"B unknown", {looping, 0.3f, 0xdeadu, 0.2f, 0.5f}, 0, kLooping, -1, 0.3f, 0.0f, 0.0f},
      {"neither", {0xdeadu, 0.3f, 0xbeefu, 0.2f, 0.5f}, 0, 0, -1, 0.0f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    FACIAL_PAIR out{-1, 0.0f, -1, 0.0f, -1.0f};
    EXPECT_EQ(Presentation_ResolveExpressionPair(&c.named, &out), c.result) << c.name;
    EXPECT_EQ(out.expression_a, c.a) << c.name;
    EXPECT_EQ(out.expression_b, c.b) << c.name;
    // A side without a row has no meaningful time, so its time is not compared.
    if (c.a >= 0) EXPECT_FLOAT_EQ(out.time_a, c.time_a) << c.name;
    if (c.b >= 0) EXPECT_FLOAT_EQ(out.time_b, c.time_b) << c.name;
    EXPECT_EQ(out.blend, c.blend) << c.name;
  }
  FACIAL_NAMED_POSE source{};
  source.pairs[0] = {looping, 0.1f, 0, 0.0f, 0.0f};
  source.pairs[1] = {one_shot, 0.1f, 0, 0.0f, 0.0f};
  source.look_flag = 1;
  source.look_target[1] = 7.0f;
  source.blink = 0.5f;
  source.pair_blend = 0.3f;
  FACIAL_POSE pose{};
  // Both pairs have a blend of 0, so only their first names need to resolve for a result of 1.
  // Look, blink and `pair_blend` are carried over unchanged.
  EXPECT_EQ(Presentation_ResolveFacialPose(&pose, &source), 1);
  EXPECT_EQ(pose.pairs[1].expression_a, kOneShot);
  EXPECT_EQ(pose.look_target[1], 7.0f);
  EXPECT_EQ(pose.pair_blend, 0.3f);
  EXPECT_EQ(pose.blink, 0.5f);
}

// A scene instance whose one part's model has the morphs named in order.
struct FACE_MODEL {
  explicit FACE_MODEL(const std::vector<uint32_t>& names) {
    // One zeroed block holds everything: the instance at 0, its part at 256, the model at 512 and
    // the morphs from 1024. It comes from the window allocator because the instance refers to its
    // part by a window offset, not by a pointer.
    memory = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
    std::memset(memory, 0, kBytes);
    auto* morphs = reinterpret_cast<GFX_MODEL_MORPH*>(memory + 1024);
    for (size_t i = 0; i < names.size(); ++i) morphs[i].name_hash = names[i];
    auto* model = reinterpret_cast<GFX_MODEL*>(memory + 512);
    model->morph_count = uint32_t(names.size());
    model->morphs = morphs;
    auto* part = reinterpret_cast<GFX_SCENE_PART*>(memory + 256);
    part->model = model;
    instance = reinterpret_cast<GFX_SCENE_INSTANCE*>(memory);
    instance->part_count = 1;
    instance->parts = Window_ToOffset(part);
  }
  ~FACE_MODEL() { Window_FreePages(memory, kBytes); }
  static constexpr uint64_t kBytes = 1 << 16;
  uint8_t* memory;
  GFX_SCENE_INSTANCE* instance;
};

// One table of morph indices is shared by all bound faces. The first binding fills it, later ones
// are only compared with it, and each binding counts as a user.
TEST_F(Facial, TheSharedParameterBindingAndItsWrites) {
  const std::vector<uint32_t> face = {0x11u, 0xf97dca14u, 0x276aaed8u, 0x22u};  // parameters 1 and 0
  const FACE_MODEL first(face), same(face), other({0xf97dca14u});
  ASSERT_EQ(Presentation_GetFacialParameterUsers(), 0);
  EXPECT_EQ(Presentation_BindFacialParameters(first.instance), 1);
  // The index is the morph's place in the model's list: parameter 0 is third in `face` and
  // parameter 1 second. A parameter the model lacks gets -1.
  EXPECT_EQ(Presentation_GetFacialParameterIndex(0), 2);
  EXPECT_EQ(Presentation_GetFacialParameterIndex(1), 1);
  EXPECT_EQ(Presentation_GetFacialParameterIndex(2), -1);
  EXPECT_EQ(Presentation_BindFacialParameters(same.instance), 1);
  // This model has parameter 1 at index 0 instead of 1. The result is 0, but it is still counted
  // as a user and needs its own unbinding.
  EXPECT_EQ(Presentation_BindFacialParameters(other.instance), 0) << "parameters at other indices";
  EXPECT_EQ(Presentation_GetFacialParameterUsers(), 3);
  // Faces not shown (menu setting 0): every bound value 0.
  float scratch[FACIAL_PARAMETER_COUNT];
  // Filled with 5 so that a written 0 can be told from an entry left alone.
  float values[4] = {5.0f, 5.0f, 5.0f, 5.0f};
  FACIAL_POSE pose{};
  pose.pairs[0] = {kLooping, 0.1f, 0, 0.0f, 0.0f};
  Presentation_WriteFacialParameters(&pose, scratch, values);
  EXPECT_EQ(values[0], 5.0f) << "not a face parameter";
  EXPECT_EQ(values[1], 0.0f);
  EXPECT_EQ(values[2], 0.0f);
  // Shown: float i of the pose's evaluation into bound parameter i.
  const int32_t kept = GameMode_GetPlayerDetailLevel();
  GameMode_SetPlayerDetailLevel(2);
  // Float 0 of the evaluation goes to parameter 0, which sits at index 2; that is why the
  // animation's value shows up in `values[2]`.
  Presentation_WriteFacialParameters(&pose, scratch, values);
  EXPECT_NEAR(values[2], Value(1000), 1e-4f) << "the animation's value channel";
  EXPECT_EQ(values[1], 0.0f) << "float 1: none in the animation";
  Presentation_WriteFacialParameters(nullptr, scratch, values);
  EXPECT_EQ(values[2], 0.0f) << "no pose";
  GameMode_SetPlayerDetailLevel(kept);
  // Three unbindings answer the three bindings, the mismatched one included, so the next test
  // finds no users.
  for (int i = 0; i < 3; ++i) Presentation_UnbindFacialParameters();
  EXPECT_EQ(Presentation_GetFacialParameterUsers(), 0);
}

}  // namespace facial_controller_test
