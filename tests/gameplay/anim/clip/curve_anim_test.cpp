/*
 * Exercises the curve animation format end to end: its number encodings, the sampler, the writer's
 * and the checker's refusals, and the resource handler that turns stored records into bound ones
 * and back. A CURVE_DESCRIPTION goes through the writer into stored bytes, which are copied into
 * window pages, checked, fixed up in place and then sampled. Expected samples come from a separate
 * double-precision Hermite evaluation, hand-worked rows and fixed matrices, so the sampler is not
 * measured against itself. The handler tests compare whole byte images, because binding rewrites
 * the record where it lies and unbinding has to restore it exactly. Tests that register the
 * handler also unlink it, since it sits in a registry shared by the whole process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/curve_anim.h"
#include "gameplay/anim/clip/curve_keys.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/anim/curve_writer.h"

namespace curve_anim_test {

using KEYS = std::vector<CURVE_WRITER_KEY>;

// The decoder borrows the vector's storage, so the vector must outlive it and must not be resized
// while it is in use. Fields other than the two stream pointers start at zero.
CURVE_DECODER StreamOf(const std::vector<uint8_t>& bytes) {
  CURVE_DECODER d{};
  d.times = bytes.data();
  d.times_end = bytes.data() + bytes.size();
  return d;
}

TEST(CurveKeys, VarintsTakeOneTwoOrFourBytesAndReadBack) {
  struct CASE {
    uint32_t value;
    std::vector<uint8_t> bytes;  // empty: only the length is fixed
    size_t length;
  };
  // The lengths change at 128 and 16384, and each longer form counts from a base. 200 is stored as
  // 0x80 0x48: 0x48 is 72, and 72 + 128 = 200. In the four-byte form 16384 is the base itself, and
  // the last row is the largest value: 14 high bits, 16 low bits and the base.
  const CASE cases[] = {
      {0, {0x00}, 1},         {127, {0x7F}, 1},  {128, {0x80, 0x00}, 2}, {200, {0x80, 0x48}, 2},
      {16383, {}, 2},         {16384, {0xBF, 0x80, 0x00, 0x00}, 4},    {16385, {}, 4},
      {0x3FFFFFFFu, {}, 4},   {(0x3FFFu << 16) + 0xFFFFu + 0x4000u, {}, 4},
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> b;
    ASSERT_TRUE(CurveWriter_AppendVarint(c.value, &b)) << c.value;
    EXPECT_EQ(b.size(), c.length) << c.value;
    if (!c.bytes.empty()) {
      EXPECT_EQ(b, c.bytes) << c.value;
    }
    b.push_back(0x55);  // the next delta is left in the stream
    CURVE_DECODER d = StreamOf(b);
    EXPECT_EQ(Anim_ReadCurveVarint(&d), c.value);
    // The read position must stop exactly behind this number, or every later delta of the stream
    // would be decoded from the wrong byte.
    EXPECT_EQ(d.times, b.data() + c.length);
    EXPECT_EQ(d.fault, 0);
  }
  std::vector<uint8_t> b;
  // One more than the largest value is refused, and the output vector stays untouched.
  EXPECT_EQ(CurveWriter_AppendVarint((0x3FFFu << 16) + 0xFFFFu + 0x4001u, &b), 0);
  EXPECT_TRUE(b.empty());
  // A two-byte form whose sum passes bit 14 without setting it stays two bytes.
  CURVE_DECODER d = StreamOf(b = {0xFF, 0xFF});
  // 0xFFFF without its top bit is 0x7FFF, and adding 128 gives 0x807F. Bit 14 of that sum is
  // clear, so no further bytes are taken.
  EXPECT_EQ(Anim_ReadCurveVarint(&d), 0x7FFFu + 128u);
  // A stream that ends inside a delta is a fault, not a read past it.
  d = StreamOf(b = {0xBF, 0x80, 0x00});
  // 0xBF80 without its top bit is 0x3F80, and adding 128 gives 0x4000. Bit 14 is set, which asks
  // for two more bytes, but one is left.
  Anim_ReadCurveVarint(&d);
  EXPECT_EQ(d.fault, 1);
}

TEST(CurveKeys, HalfFloatsDecodeExactlyAndTheWriterRoundsToThem) {
  struct CASE {
    uint16_t half;
    float value;
  };
  // The top exponent is an ordinary one here, not infinity or NaN as in IEEE half floats: 0x7C00
  // is 65536 and 0xFFFF is -131008, the largest magnitude. The rows from 0x0001 to 0x03FF cover
  // subnormals, next to the smallest normal at 0x0400.
  const CASE cases[] = {
      {0x0000, 0.0f},        {0x8000, -0.0f},        {0x3C00, 1.0f},          {0xC000, -2.0f},
      {0x3555, 0.33325195f}, {0x0001, 5.9604645e-8f}, {0x8001, -5.9604645e-8f}, {0x03FF, 6.0975552e-5f},
      {0x0400, 6.1035156e-5f}, {0x7BFF, 65504.0f},    {0x7C00, 65536.0f},      {0xFFFF, -131008.0f},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(Anim_HalfToFloat(c.half), c.value) << std::hex << c.half;
    // -0.0f compares equal to 0.0f, so the sign needs its own check.
    EXPECT_EQ(std::signbit(Anim_HalfToFloat(c.half)), std::signbit(c.value)) << std::hex << c.half;
    uint16_t back = 0;
    ASSERT_TRUE(CurveWriter_FloatToHalf(c.value, &back)) << c.value;
    EXPECT_EQ(back, c.half) << c.value;
  }
  uint16_t h = 0;
  EXPECT_TRUE(CurveWriter_FloatToHalf(1.0f + 1.0f / 2048, &h));  // a tie goes to the even mantissa
  EXPECT_EQ(h, 0x3C00);
  // 1 + 3/2048 lies halfway between 0x3C01 and 0x3C02 and goes up to the even one, while the tie
  // above went down.
  EXPECT_TRUE(CurveWriter_FloatToHalf(1.0f + 3.0f / 2048, &h));
  EXPECT_EQ(h, 0x3C02);
  // 140000 is beyond 131008, and the format has no code for NaN, so both are refused rather than
  // clamped.
  EXPECT_FALSE(CurveWriter_FloatToHalf(140000.0f, &h));
  EXPECT_FALSE(CurveWriter_FloatToHalf(NAN, &h));
}

// ------------------------------------------------------------ sampling

// A written record in window pages, bound as the handler binds it.
struct BOUND {
  // Keeps the bytes as written. The fix-up changes only the copy in the pages, and the size is
  // needed again to free them.
  std::vector<uint8_t> stored;
  void* pages = nullptr;
  explicit BOUND(const CURVE_DESCRIPTION& d) {
    // The ASSERT macros return from the enclosing function, which a constructor does not allow, so
    // a failure is recorded here and construction goes on.
    EXPECT_TRUE(CurveWriter_Build(d, &stored));
    pages = Window_AllocPages(stored.size(), 1);
    std::memcpy(pages, stored.data(), stored.size());
    // The check has to come before the fix-up, which follows the record's stored offsets.
    EXPECT_EQ(Anim_CheckCurveAnimation(pages, stored.size()), 1);
    Anim_FixUpCurveRecord(Record(), 1);
  }
  ~BOUND() { Window_FreePages(pages, stored.size()); }
  // A copy would free the same pages a second time.
  BOUND(const BOUND&) = delete;
  BOUND& operator=(const BOUND&) = delete;
  CURVEANIM_RECORD* Record() const { return static_cast<CURVEANIM_RECORD*>(pages); }
};

CURVE_DESCRIPTION OneChannel(uint32_t kind, std::vector<KEYS> curves, uint32_t end) {
  CURVE_DESCRIPTION d;
  d.end_time = end;
  d.channels.push_back({kind, std::move(curves)});
  return d;
}

// The scale from a key's stored integer to a curve value: 1000 becomes 0.97704. The 12-bit range
// of -2048 to 2047 therefore covers about -2 to 2.
double Value(int32_t v) { return v * 2.0 * 0.00048852; }

// The Hermite reference, over the key list rather than a window: a leading
// flat key at 0, the keys, then flat keys at the end time.
double Reference(const KEYS& keys, uint32_t end, double tick) {
  struct K {
    double t, v, tangent;
    uint32_t in, out;
  };
  std::vector<K> e;
  // The leading key gives a centred slope at the first real key a neighbour to its left, with the
  // same value and the same time.
  e.push_back({0, Value(keys[0].value), 0, 0, 0});
  for (const CURVE_WRITER_KEY& k : keys)
    e.push_back({k.time / 60.0, Value(k.value), static_cast<double>(k.tangent), k.in_mode, k.out_mode});
  // The hold keys repeat the last key's value at the end time, even if that key lies later than
  // the end.
  e.push_back({end / 60.0, e.back().v, 0, 0, 0});
  e.push_back(e.back());
  // Keys may share a time. With keys at 0 and 0, the centred slope of the first spans the leading
  // key and the second, a distance of 0, and counts as flat instead of dividing by zero.
  auto slope = [](double dv, double dt) { return dt != 0 ? dv / dt : 0.0; };
  // Outgoing slope in value per second: mode 1 looks to the next key, 2 spans both neighbours, 3
  // takes the key's explicit tangent, and 0 is flat. The incoming side differs in mode 1, which
  // looks back.
  auto out = [&](size_t i) {
    switch (e[i].out) {
      case 1: return slope(e[i + 1].v - e[i].v, e[i + 1].t - e[i].t);
      case 2: return slope(e[i + 1].v - e[i - 1].v, e[i + 1].t - e[i - 1].t);
      case 3: return e[i].tangent;
    }
    return 0.0;
  };
  auto in = [&](size_t i) {
    switch (e[i].in) {
      case 1: return slope(e[i].v - e[i - 1].v, e[i].t - e[i - 1].t);
      case 2: return slope(e[i + 1].v - e[i - 1].v, e[i + 1].t - e[i - 1].t);
      case 3: return e[i].tangent;
    }
    return 0.0;
  };
  const double t = std::fmin(std::fmax(tick, 0.0), static_cast<double>(end)) / 60.0;
  // Entry 1 is the first real key, so the first segment runs from 1 to 2. The search ends within
  // the list because t is clamped to the end time and the hold keys stand there.
  size_t j = 2;
  while (e[j].t < t) ++j;
  const K& a = e[j - 1];
  const K& b = e[j];
  const double l = b.t - a.t;
  // Happens at tick 0 when the first two keys share time 0: the earlier key's value counts. For
  // keys 5 and 400 at time 0, tick 0 gives Value(5), and any later tick starts from 400.
  if (l == 0) return a.v;
  const double s = (t - a.t) / l;
  // The slopes are per second while s runs from 0 to 1, so both tangent terms are multiplied by
  // the segment length l.
  return (2 * s * s * s - 3 * s * s + 1) * a.v + (s * s * s - 2 * s * s + s) * l * out(j - 1) +
         (-2 * s * s * s + 3 * s * s) * b.v + (s * s * s - s * s) * l * in(j);
}

TEST(CurveSample, CurvesFollowTheHermiteTableAndHoldOutsideTheirTime) {
  struct CASE {
    const char* name;
    uint32_t end;
    KEYS keys;
  };
  // Key fields are time, value, in mode, out mode and tangent. The keys cover all four modes on
  // both sides, equal times, a last key beyond the end, and a curve of zero length.
  const CASE cases[] = {
      {"every mode",
       60,
       {{0, 1000, 0, 3, 1.5f}, {20, -500, 1, 2}, {45, 300, 3, 0, -0.75f}, {60, 800, 2, 1}}},
      {"the first key's slopes meet the leading key", 40, {{0, -2048, 0, 2}, {10, 2047, 2, 1}, {40, 0, 1, 0}}},
      {"the last key past the end", 50, {{0, 100, 0, 1}, {30, 700, 2, 2}, {90, -900, 2, 0}}},
      {"a delta of 0 and a long one", 300, {{0, 5, 0, 2}, {0, 400, 2, 2}, {250, -40, 1, 3, 20.0f}, {400, 9, 3, 3, -3.0f}}},
      {"two keys, end 0", 0, {{0, 321, 3, 3, 2.0f}, {7, -1}}},
  };
  // Besides ticks on and between keys, the list goes below 0 and far past each end time, so
  // clamping is compared with the reference too.
  const double ticks[] = {-30, -0.5, 0, 0.25, 1, 7, 10, 12.5, 20, 29.75, 33, 45, 50, 59, 60, 61, 250, 299, 300, 1e9};
  for (const CASE& c : cases) {
    BOUND b(OneChannel(3, {c.keys}, c.end));
    for (double t : ticks) {
      const double want = Reference(c.keys, c.end, t);
      EXPECT_NEAR(Anim_SampleCurve(b.Record(), 0, static_cast<float>(t)), want, 1e-4 * (1 + std::fabs(want)))
          << c.name << " at " << t;
    }
    // Outside its time the curve holds its first and its last value.
    EXPECT_EQ(Anim_SampleCurve(b.Record(), 0, -100.0f), Anim_SampleCurve(b.Record(), 0, 0.0f)) << c.name;
    EXPECT_EQ(Anim_SampleCurve(b.Record(), 0, 1e6f), Anim_SampleCurve(b.Record(), 0, static_cast<float>(c.end)))
        << c.name;
  }
}

TEST(CurveSample, FlatModesGiveASmoothStep) {
  BOUND b(OneChannel(4, {{{0, 0}, {30, 2000}}}, 30));
  const float y2 = static_cast<float>(Value(2000));
  EXPECT_FLOAT_EQ(Anim_SampleCurve(b.Record(), 0, 0.0f), 0.0f);
  EXPECT_NEAR(Anim_SampleCurve(b.Record(), 0, 15.0f), y2 / 2, 1e-6f);
  EXPECT_NEAR(Anim_SampleCurve(b.Record(), 0, 30.0f), y2, 1e-6f);
  // No slope at either end: a hundredth of a tick moves it by far less than
  // a straight line would.
  const float line = y2 * 0.01f / 30.0f;
  // Near a flat end the curve rises by about 3s^2 of the height, the line by s. With s = 0.01/30
  // that ratio is 3s = 0.001, well below the hundredth allowed.
  EXPECT_LT(Anim_SampleCurve(b.Record(), 0, 0.01f), line / 100);
  EXPECT_LT(y2 - Anim_SampleCurve(b.Record(), 0, 29.99f), line / 100);
}

// Worked by hand from the Hermite basis over one second: flat ends rise as
// the smooth step 3s^2 - 2s^3; explicit tangents 2 out and -1 in add
// (s^3 - 2s^2 + s) 2 and (s^3 - s^2) (-1).
TEST(CurveSample, TwoKeysGiveTheWorkedHermiteTable) {
  struct ROW {
    float tick;
    double flat, explicit_tangents;
  };
  // At tick 30, s is 0.5. The flat curve is at half of 1.95408. The other has 0.5 * 1.000489 =
  // 0.5002445 from its values, 0.125 * 2 from the first tangent and -0.125 * -1 from the second,
  // together 0.8752445.
  const ROW rows[] = {{0, 0, 0},
                      {15, 0.3053250, 0.4844514},
                      {30, 0.9770400, 0.8752445},
                      {45, 1.6487550, 1.0785376},
                      {60, 1.9540800, 1.0004890}};
  BOUND flat(OneChannel(4, {{{0, 0}, {60, 2000}}}, 60));
  BOUND tangents(OneChannel(4, {{{0, 0, 0, 3, 2.0f}, {60, 1024, 3, 0, -1.0f}}}, 60));
  for (const ROW& r : rows) {
    EXPECT_NEAR(Anim_SampleCurve(flat.Record(), 0, r.tick), r.flat, 1e-6) << r.tick;
    EXPECT_NEAR(Anim_SampleCurve(tangents.Record(), 0, r.tick), r.explicit_tangents, 1e-6) << r.tick;
  }
  EXPECT_EQ(Anim_SampleCurve(flat.Record(), 1, 30.0f), 0.0f) << "a curve the record has not";
}

TEST(CurveKeys, TheWindowStartsWithALeadingKeyAndEndsInHoldKeys) {
  BOUND b(OneChannel(3, {{{0, 16, 0, 3, 1.0f}, {10, 32, 2, 1}, {25, 48, 3, 3, -0.5f}}}, 20));
  const CURVEANIM_RECORD* r = b.Record();
  // Filled by hand, without a curve header's offsets. That works because the record has a single
  // curve, whose times, keys and tangents begin at the start of their parts.
  CURVE_DECODER d{};
  d.end_time = r->end_time;
  d.times = r->times.get();
  d.keys = r->keys.get();
  d.tangents = r->tangents.get();
  Anim_StartCurveWindow(&d);
  const int32_t times[] = {0, 0, 10, 25};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Anim_CurveWindowKey(&d, i).time, times[i]) << i;
  EXPECT_EQ(Anim_CurveWindowKey(&d, 0).word & CURVE_KEY_MODES, 0) << "the leading key is flat";
  // The out mode is in the two lowest bits: this key is flat in and explicit out, which makes 3.
  EXPECT_EQ(Anim_CurveWindowKey(&d, 1).word & CURVE_KEY_MODES, 3);
  EXPECT_EQ(Anim_CurveOutTangent(&d, 1), 1.0f);
  EXPECT_EQ(Anim_CurveInTangent(&d, 1), 0.0f);
  // Centred in, one-sided out, over the neighbours' values in seconds.
  const float v0 = Anim_CurveWindowKey(&d, 1).value, v2 = Anim_CurveWindowKey(&d, 3).value;
  EXPECT_FLOAT_EQ(Anim_CurveInTangent(&d, 2), (v2 - v0) / (25.0f / 60));
  EXPECT_FLOAT_EQ(Anim_CurveOutTangent(&d, 2), (v2 - Anim_CurveWindowKey(&d, 2).value) / (15.0f / 60));
  EXPECT_EQ(Anim_CurveInTangent(&d, 3), -0.5f);
  // The key at 25 is past the end: what follows holds its value at the end
  // time with both modes flat, however often the window moves on.
  const uint8_t* stream = d.times;
  for (int step = 0; step < 3; ++step) {
    Anim_AdvanceCurveWindow(&d);
    const CURVE_KEY& k = Anim_CurveWindowKey(&d, 3);
    EXPECT_EQ(k.time, 20) << step;
    // The value sits above the four mode bits, so 48 << 4 means value 48 with both modes 0.
    EXPECT_EQ(k.word, 48 << 4) << step;
    EXPECT_EQ(Anim_CurveInTangent(&d, 3), 0.0f) << step;
  }
  EXPECT_EQ(d.times, stream) << "nothing more is read";
}

TEST(CurveSample, ChannelsWriteTheirMatricesAndValuesInOrder) {
  const auto flat = [](int32_t v) { return KEYS{{0, v}, {20, v}}; };
  CURVE_DESCRIPTION d;
  d.end_time = 20;
  // Kinds 3 and 4 take one curve and fill the value array; 0, 1 and 2 take three, three and six
  // curves and fill the matrix array. Each array has its own running index, so the second value
  // lands in v[1] although two matrix channels lie between. Kind 2 lists its angles before its
  // translation.
  d.channels = {{3, {flat(100)}},
                {0, {flat(1000), flat(-1000), flat(2000)}},
                {1, {flat(0), flat(0), flat(0)}},
                {4, {flat(-7)}},
                {2, {flat(2047), flat(-2048), flat(1), flat(10), flat(20), flat(30)}}};
  BOUND b(d);
  KZMATRIX m[3];
  float v[2] = {};
  EXPECT_EQ(Anim_SampleCurveAnimation(b.Record(), 10.0f, m, v), 5);
  EXPECT_FLOAT_EQ(v[0], static_cast<float>(Value(100)));
  EXPECT_FLOAT_EQ(v[1], static_cast<float>(Value(-7)));
  const float t0[] = {static_cast<float>(Value(1000)), static_cast<float>(Value(-1000)), static_cast<float>(Value(2000)), 1};
  for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(m[0].m[3][c], t0[c]);
  EXPECT_FLOAT_EQ(m[0].m[0][0], 1.0f);
  EXPECT_FLOAT_EQ(m[0].m[1][1], 1.0f);
  // Angles of 2.0000009, -2.001 and 0.00098 truncate to 2, -2 and 0 angle units.
  KZMATRIX want;
  Util_EulerToMatrix(&want, 0, 0, 0);
  EXPECT_EQ(std::memcmp(&m[1], &want, sizeof want), 0);
  Util_EulerToMatrix(&want, 2, -2, 0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(m[2].m[r][c], want.m[r][c]);
  EXPECT_FLOAT_EQ(m[2].m[3][0], static_cast<float>(Value(10)));
  EXPECT_FLOAT_EQ(m[2].m[3][2], static_cast<float>(Value(30)));
  EXPECT_FLOAT_EQ(m[2].m[3][3], 1.0f);
  // Without matrices the angle channels still consume their curves.
  float only[2] = {};
  // If a skipped matrix channel left its curves unread, the value channel of kind 4 would sample
  // one of them and only[1] would differ.
  EXPECT_EQ(Anim_SampleCurveAnimation(b.Record(), 10.0f, nullptr, only), 5);
  EXPECT_EQ(only[1], v[1]);
  KZMATRIX again[3];
  EXPECT_EQ(Anim_SampleCurveAnimation(b.Record(), 10.0f, again, nullptr), 5);
  EXPECT_EQ(std::memcmp(again, m, sizeof m), 0);

  BOUND empty(CURVE_DESCRIPTION{});
  EXPECT_EQ(Anim_SampleCurveAnimation(empty.Record(), 5.0f, m, v), 0);
}

TEST(CurveWriter, DescriptionsThatSamplingCouldReadPastAreRefused) {
  struct CASE {
    const char* name;
    CURVE_DESCRIPTION d;
  };
  // The last key may lie past the end, as a key at 90 with end 50 does in the sampling test, but
  // none may follow a key that has reached it. Two keys are the minimum even with an end time of
  // 0. The kind 0 case has one curve where three are needed.
  const CASE cases[] = {
      {"one key", OneChannel(3, {{{0, 1}}}, 0)},
      {"first key not at 0", OneChannel(3, {{{1, 1}, {10, 1}}}, 10)},
      {"last key before the end", OneChannel(3, {{{0, 1}, {9, 1}}}, 10)},
      {"a key after the end", OneChannel(3, {{{0, 1}, {10, 1}, {12, 1}}}, 10)},
      {"time going back", OneChannel(3, {{{0, 1}, {5, 1}, {4, 1}, {10, 1}}}, 10)},
      {"value past 12 bits", OneChannel(3, {{{0, 2048}, {10, 1}}}, 10)},
      {"mode 4", OneChannel(3, {{{0, 1, 4}, {10, 1}}}, 10)},
      {"tangent past the format", OneChannel(3, {{{0, 1, 3, 0, 1e6f}, {10, 1}}}, 10)},
      {"curve count of the kind", OneChannel(0, {{{0, 1}, {10, 1}}}, 10)},
      {"kind 8", OneChannel(8, {{{0, 1}, {10, 1}}}, 10)},
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> out;
    EXPECT_EQ(CurveWriter_Build(c.d, &out), 0) << c.name;
  }
}

// ------------------------------------------------------------- handler

// One item at the start of one block of animation data.
struct PACKAGE {
  KZPACKAGE_HEADER header;
  KZPACKAGE_BLOCK block;
  KZPTR32<RESOURCE_ITEM> table[1];
  RESOURCE_ITEM item;
};

struct ONE_ITEM {
  // Allocated by the initialiser, before the constructor body runs. The data pages have to wait
  // for the body, where their size is known.
  PACKAGE* p = static_cast<PACKAGE*>(Window_AllocPages(sizeof(PACKAGE), 1));
  uint8_t* data = nullptr;
  uint32_t size = 0;
  explicit ONE_ITEM(const std::vector<uint8_t>& bytes, uint32_t kind = CURVEANIM_DATA_KIND) {
    size = static_cast<uint32_t>(bytes.size());
    data = static_cast<uint8_t*>(Window_AllocPages(size, 1));
    std::memcpy(data, bytes.data(), size);
    std::memset(p, 0, sizeof *p);
    p->item = {0x1234u, CURVEANIM_RESOURCE_TYPE, 1, {0}};
    p->table[0] = &p->item;
    p->block.data_kind = kind;
    p->block.size = size;
    // The block stores its address as a window offset, which is why the bytes are first copied
    // into window pages.
    p->block.address = Window_ToOffset(data);
    p->header.block_count = 1;
    p->header.blocks = &p->block;
    p->header.item_count = 1;
    p->header.items = p->table;
  }
  ~ONE_ITEM() {
    Window_FreePages(data, size);
    Window_FreePages(p, sizeof(PACKAGE));
  }
  ONE_ITEM(const ONE_ITEM&) = delete;
  ONE_ITEM& operator=(const ONE_ITEM&) = delete;
  int Bind() { return Anim_GetCurveHandler().Bind(&p->item, &p->header); }
  int Unbind() { return Anim_GetCurveHandler().Unbind(&p->item, &p->header); }
  // Returns a copy, so an image taken before a bind or unbind can be compared with the bytes
  // afterwards.
  std::vector<uint8_t> Bytes() const { return {data, data + size}; }
  CURVEANIM_RECORD* Record() const { return reinterpret_cast<CURVEANIM_RECORD*>(data); }
};

// Steps such as 0 to 16500 exceed 16383 and need four-byte deltas. The last curve ends with one,
// which the cut-off case below relies on. Three keys have explicit tangents, so the tangent part
// is not empty.
CURVE_DESCRIPTION Sample() {
  CURVE_DESCRIPTION d = OneChannel(0, {{{0, 10, 0, 3, 0.5f}, {200, 20, 2, 2}, {16500, 30}},
                                       {{0, -10}, {16500, -20, 3, 3, -1.0f}},
                                       {{0, 1, 0, 1}, {100, 2, 1, 1}, {16500, 3, 1, 0}}},
                                   16500);
  d.channels.push_back({4, {{{0, 400, 0, 3, 0.25f}, {16500, -400}}}});
  return d;
}

TEST(CurveHandler, BindConvertsThePointersAndUnbindGivesEveryByteBack) {
  std::vector<uint8_t> stored;
  ASSERT_TRUE(CurveWriter_Build(Sample(), &stored));
  ONE_ITEM item(stored);
  ASSERT_EQ(item.Bind(), 1);
  const std::vector<uint8_t> bound = item.Bytes();
  const CURVEANIM_RECORD* r = item.Record();
  // The record takes 60 bytes, with its four pointers at 44, 48, 52 and 56, and the curve headers
  // follow directly.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(r->curves.get()), item.data + 60);
  EXPECT_NE(r->tangents.get(), nullptr);
  EXPECT_EQ(std::memcmp(bound.data() + 60, stored.data() + 60, stored.size() - 60), 0)
      << "only the record's four pointers are written";
  KZMATRIX m;
  float v = 0;
  EXPECT_EQ(Anim_SampleCurveAnimation(r, 8000.0f, &m, &v), 2);
  EXPECT_NEAR(v, Reference({{0, 400, 0, 3, 0.25f}, {16500, -400}}, 16500, 8000.0), 1e-4);
  EXPECT_EQ(item.Bind(), 1) << "a bound record stays as it is";
  EXPECT_EQ(item.Bytes(), bound);
  ASSERT_EQ(item.Unbind(), 1);
  EXPECT_EQ(item.Bytes(), stored);
  EXPECT_EQ(item.Unbind(), 1) << "a stored record stays as it is";
  EXPECT_EQ(item.Bytes(), stored);
  ASSERT_EQ(item.Bind(), 1);
  // The images can match because the data still lies at the same window address.
  EXPECT_EQ(item.Bytes(), bound);

  ONE_ITEM other(stored, 0x12345678u);
  EXPECT_EQ(other.Bind(), 0) << "no data of the animation kind";
  EXPECT_EQ(other.Unbind(), 1);
}

// Overwrites four bytes at a byte offset in the machine's own byte order. The caller must keep at
// + 4 within the vector, which is not checked.
void Put32(std::vector<uint8_t>* b, size_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

TEST(CurveHandler, ADamagedRecordIsRefusedWithNothingWritten) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(CurveWriter_Build(Sample(), &good));
  // A stored pointer is the distance from its own position plus 1. Curve headers at 60 give the
  // word at 44 the value 17, and 44 + 17 - 1 = 60. Targets are 4-aligned, so a stored word is odd,
  // a bound one even, and 0 means no data.
  const uint32_t curves_at = 44 + Get32(good, 44) - 1;
  const uint32_t keys_at = 48 + Get32(good, 48) - 1;
  const uint32_t tangents_at = 52 + Get32(good, 52) - 1;
  const uint32_t times_at = 56 + Get32(good, 56) - 1;
  struct CASE {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the part offsets are passed
    // as arguments.
    void (*damage)(std::vector<uint8_t>* b, uint32_t curves, uint32_t keys, uint32_t tangents, uint32_t times);
  };
  // A curve header has 12 bytes: time offset at 0, key index at 4, tangent index at 8; c + 12 * 3
  // is the last of Sample's four. The word 1 - 8 at 48 wraps and points to 48 - 8 = 40, inside the
  // record.
  const CASE cases[] = {
      {"short of the record", [](std::vector<uint8_t>* b, uint32_t, uint32_t, uint32_t, uint32_t) { b->resize(56); }},
      {"101 channels",
       [](std::vector<uint8_t>* b, uint32_t, uint32_t, uint32_t, uint32_t) { (*b)[42] = 101; }},
      {"more channels than curve headers",
       [](std::vector<uint8_t>* b, uint32_t, uint32_t, uint32_t, uint32_t) { (*b)[42] = 40; }},
      {"a pointer past the item",
       [](std::vector<uint8_t>* b, uint32_t, uint32_t, uint32_t, uint32_t) { Put32(b, 56, static_cast<uint32_t>(b->size()) + 1); }},
      {"a part over the record",
       [](std::vector<uint8_t>* b, uint32_t, uint32_t, uint32_t, uint32_t) { Put32(b, 48, 1 - 8); }},
      {"a part not 4-aligned",
       [](std::vector<uint8_t>* b, uint32_t, uint32_t, uint32_t, uint32_t) { Put32(b, 56, Get32(*b, 56) + 2); }},
      {"a bound word beside stored ones",
       [](std::vector<uint8_t>* b, uint32_t, uint32_t, uint32_t, uint32_t) { Put32(b, 52, Get32(*b, 52) + 1); }},
      {"no key words", [](std::vector<uint8_t>* b, uint32_t, uint32_t, uint32_t, uint32_t) { Put32(b, 48, 0); }},
      {"no tangents for an explicit key",
       [](std::vector<uint8_t>* b, uint32_t, uint32_t, uint32_t, uint32_t) { Put32(b, 52, 0); }},
      {"a negative key index",
       [](std::vector<uint8_t>* b, uint32_t c, uint32_t, uint32_t, uint32_t) { Put32(b, c + 4, 0xFFFFFFFFu); }},
      {"a key index past the keys",
       [](std::vector<uint8_t>* b, uint32_t c, uint32_t, uint32_t, uint32_t) { Put32(b, c + 12 * 3 + 4, 0x10000u); }},
      {"a tangent index past the tangents",
       [](std::vector<uint8_t>* b, uint32_t c, uint32_t, uint32_t, uint32_t) { Put32(b, c + 12 * 3 + 8, 100000u); }},
      {"a time offset past the stream",
       [](std::vector<uint8_t>* b, uint32_t c, uint32_t, uint32_t, uint32_t) { Put32(b, c + 12 * 2, 0x7FFFFFF0u); }},
      {"deltas of 0 that never reach the end",
       [](std::vector<uint8_t>* b, uint32_t, uint32_t, uint32_t, uint32_t t) {
         // Each zero byte decodes as a delta of 0, so the times stay at 0 and the check has to
         // give up at the end of the stream.
         std::memset(b->data() + t, 0, b->size() - t);
       }},
      {"the last delta cut off",
       [](std::vector<uint8_t>* b, uint32_t, uint32_t, uint32_t, uint32_t t) {
         // The time stream is last: end the item inside the final four-byte delta.
         while (b->size() > t && (*b)[b->size() - 1] == 0) b->pop_back();
         // The loop above removed trailing zero bytes, so this takes a nonzero byte of the last
         // delta itself. The next loop restores the 4-byte length.
         b->pop_back();
         while (b->size() & 3u) b->pop_back();
       }},
      {"a tangent read past the tangent words",
       [](std::vector<uint8_t>* b, uint32_t c, uint32_t k, uint32_t tg, uint32_t) {
         // The last curve's two keys both turn explicit from the last tangent
         // slot on: the second reads the time stream that follows.
         const uint32_t last_key = (tg - k) / 2 - 1;
         (*b)[k + 2 * last_key] |= 3;
         // The sample's tangents fill slots 0 to 2. From slot 3 the first key still reads inside
         // the part, and the second would need slot 4, which is already the time stream.
         Put32(b, c + 12 * 3 + 8, 3);
       }},
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> b = good;
    c.damage(&b, curves_at, keys_at, tangents_at, times_at);
    ONE_ITEM item(b);
    EXPECT_EQ(item.Bind(), 0) << c.name;
    // A refused bind must leave the bytes as they were; pointers converted halfway would make a
    // record neither stored nor bound.
    EXPECT_EQ(item.Bytes(), b) << c.name;
    EXPECT_EQ(Anim_CheckCurveAnimation(item.data, item.size), 0) << c.name;
  }
}

// Written packages, loaded through the engine with the handler registered.
struct CurvePackage : ::testing::Test {
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  static constexpr uint32_t kGroup = "curves.iff"_kzhash;

  void SetUp() override {
    // The reset comes first, so the handler is added to a fresh list.
    test_support::ResetResourceRegistry();
    Anim_RegisterCurveHandler();
  }
  // The handler object outlives the fixture, so it has to leave the list before another test
  // resets or registers.
  void TearDown() override { Anim_GetCurveHandler().Unlink(); }
  int Load(KZSTATICCONTEXT* c, const std::vector<uint8_t>& file) {
    files.Add("curves.iff", file);
    return Util_LoadContext(c, kGroup, package_test::Path("curves.iff").c_str(), 0, &heap.list, nullptr,
                            work.data(), static_cast<uint32_t>(work.size()), 0, package_test::kTag, __LINE__);
  }
  static CURVEANIM_RECORD* Find(KZSTATICCONTEXT* c, uint32_t name) {
    RESOURCE_ITEM* item = Util_FindItemInTable(c->header, name, CURVEANIM_RESOURCE_TYPE);
    return item ? static_cast<CURVEANIM_RECORD*>(Util_FindResourceChunk(item, c->header, CURVEANIM_DATA_KIND, nullptr))
                : nullptr;
  }
};

TEST_F(CurvePackage, WrittenItemsBindOnLoadAndADamagedOneIsRefusedAlone) {
  const KEYS ramp = {{0, -600, 0, 1}, {40, 600, 1, 0}};
  std::vector<uint8_t> file;
  ASSERT_TRUE(CurveWriter_BuildPackage({{0x20u, Sample()}, {0x10u, OneChannel(3, {ramp}, 40)}}, &file));
  KZSTATICCONTEXT c;
  ASSERT_EQ(Load(&c, file), 1);
  CURVEANIM_RECORD* ramp_record = Find(&c, 0x10u);
  CURVEANIM_RECORD* sample = Find(&c, 0x20u);
  ASSERT_NE(ramp_record, nullptr);
  ASSERT_NE(sample, nullptr);
  float v = 0;
  EXPECT_EQ(Anim_SampleCurveAnimation(ramp_record, 10.0f, nullptr, &v), 1);
  // One-sided slopes at both ends make the segment a straight line: a quarter of the way from -600
  // to 600 is -300, or about -0.2931.
  EXPECT_NEAR(v, Reference(ramp, 40, 10.0), 1e-5);
  KZMATRIX m;
  EXPECT_EQ(Anim_SampleCurveAnimation(sample, 16500.0f, &m, &v), 2);
  // The second curve of the translation channel is its y, held at the last key's -20.
  EXPECT_NEAR(m.m[3][1], Value(-20), 1e-4);
  EXPECT_EQ(Util_UnloadContextByHash(kGroup), 1);
  EXPECT_EQ(heap.Used(), 0u);

  // The first item in the block loses its tangent words: its bind refuses
  // it, writing nothing (the load reports the refusal), and the item after
  // it still binds.
  std::vector<uint8_t> bad = file, stored;
  ASSERT_TRUE(CurveWriter_Build(Sample(), &stored));
  // Stored pointers are relative to their own position, so the record appears in the package byte
  // for byte as the writer built it alone.
  const auto at = std::search(bad.begin(), bad.end(), stored.begin(), stored.end());
  ASSERT_NE(at, bad.end());
  // Clears the tangent pointer at 52. The record still has explicit keys, so it must be refused.
  std::memset(&*at + 52, 0, 4);
  EXPECT_EQ(Load(&c, bad), 0);
  sample = Find(&c, 0x20u);
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->tangents.offset, 0u);
  EXPECT_EQ(sample->curves.offset & 1u, 1u) << "left in its stored form";
  ramp_record = Find(&c, 0x10u);
  ASSERT_NE(ramp_record, nullptr);
  EXPECT_EQ(ramp_record->keys.offset & 1u, 0u) << "bound";
  EXPECT_EQ(Anim_SampleCurveAnimation(ramp_record, 10.0f, nullptr, &v), 1);
  c.Unload();  // a failed load is not linked; its unload unbinds what bound
  EXPECT_EQ(heap.Used(), 0u);
}

TEST(CurveHandler, TheHandlerGoesBeforeTheSentinel) {
  Anim_RegisterCurveHandler();
  const KZRESOURCEHANDLER* head = &Util_GetResourceRegistry().handlers;
  // The list is a ring around a sentinel, so the entry before the head is the last handler in it.
  EXPECT_EQ(head->prev, &Anim_GetCurveHandler());
  EXPECT_EQ(Util_FindHandlerInList(head, CURVEANIM_RESOURCE_TYPE), &Anim_GetCurveHandler());
  // No fixture cleans up here, so the test removes the handler itself.
  Anim_GetCurveHandler().Unlink();
}

}  // namespace curve_anim_test
