// The on-court player's main program: its driver network on tagged blocks
// (which record feeds which sum, part value and face sum), its model values
// and remaps, the body against the jersey program on the made-up block,
// what a run leaves alone, and the block's layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/matrix.h"
#include "gameplay/anim/services/small_math.h"
#include "render/math/math_kernels.h"
#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/programs/floor_main.h"
#include "tools/rig/rig_block_writer.h"
#include "tests/render/rig/rig_test_matrices.h"

namespace floor_main_test {

namespace {

struct alignas(16) POSE {
  KZMATRIX c[RIG_BODY_CHANNELS];
};
struct alignas(16) BONES {
  KZMATRIX o[RIG_FLOOR_MAIN_OUTPUTS];
};
struct alignas(16) INPUTS {
  float v[425];
};
struct RUN {
  BONES out;
  float part[24];
  float model[12];
  RIG_FACE_GROUP_INPUT face;
};

// The lid sum resting at block float `rest`, by RIG_FACE_LID.
int32_t LidOf(int32_t rest) {
  for (int32_t i = 0; i < RIG_FACE_LIDS; ++i)
    if (RIG_FLOOR_LID_ROWS[i].rest == rest) return i;
  return -1;
}

// Driver sum k (475-625), or the whole of a lid sum (its head and tail):
// what a sum adds up to before the face group's curves.
float Sum(const RUN& r, int32_t k) {
  const int32_t lid = LidOf(k);
  if (lid < 0) return r.face.sum[k - RIG_FACE_FIRST_SUM];
  const RIG_FACE_LID_SUM& s = r.face.lid[lid];
  float v = s.head;
  for (int32_t t = 0; t < s.tail_count; ++t) v += s.tail[t];
  return v;
}

// The sum a place of the wiring feeds: the lid sum's rest float for a
// handed term.
int32_t SumOfPlace(int16_t at) {
  if (at < RIG_FLOOR_HANDED_PLACE) return at;
  int32_t slot = at - RIG_FLOOR_HANDED_PLACE;
  for (const RIG_FLOOR_LID_ROW& row : RIG_FLOOR_LID_ROWS) {
    if (slot < row.terms) return row.rest;
    slot -= row.terms;
  }
  return -1;
}

// The rows of the lid sums in their order of addition, by RIG_FACE_LID: the
// records of the terms before the eye-look curves, then after them (r an
// input remap, c a curve, k a constant remap; 0 ends a list).
struct LID_TERM {
  char kind;
  int32_t record;
};
struct LID_ROW {
  int32_t rest;
  LID_TERM before[6], after[3];
};
const LID_ROW kLidRows[RIG_FACE_LIDS] = {
    {599, {{'r', 1776}, {'r', 5432}, {'c', 9000}, {'r', 2528}, {'r', 2456}}, {{'r', 1092}, {'r', 1184}, {'r', 1312}}},
    {171, {{'c', 9008}}, {{'k', 755}}},
    {608, {{'r', 1772}, {'r', 5596}, {'r', 5428}, {'c', 8968}, {'r', 2516}, {'r', 2440}}, {{'r', 1304}}},
    {172, {{'c', 8976}, {'r', 2520}, {'r', 2444}}, {{'r', 1308}, {'k', 740}}},
    {583, {{'r', 1588}, {'r', 5080}, {'c', 8936}, {'r', 2356}, {'r', 2288}}, {{'r', 1096}, {'r', 1040}, {'r', 1244}}},
    {169, {{'c', 8944}}, {{'k', 715}}},
    {592, {{'r', 1584}, {'r', 5240}, {'r', 5076}, {'c', 8904}, {'r', 2348}, {'r', 2272}}, {{'r', 1236}}},
    {170, {{'c', 8928}, {'r', 2284}}, {{'k', 710}}},
    {168, {{'c', 8912}, {'r', 2352}, {'r', 2276}}, {{'r', 1240}, {'k', 700}}},
};

using rig_test_matrices::Identity;

// A turn of up to `limit` radians about a random axis.
KZMATRIX RandomTurn(std::mt19937* random, double limit) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  double x, y, z, n;
  do {
    x = u(*random), y = u(*random), z = u(*random);
    n = std::sqrt(x * x + y * y + z * z);
  } while (n < 0.1 || n > 1.0);
  x /= n, y /= n, z /= n;
  const double a = limit * u(*random), c = std::cos(a), s = std::sin(a), k = 1.0 - c;
  const double r[3][3] = {{c + x * x * k, x * y * k + z * s, x * z * k - y * s},
                          {x * y * k - z * s, c + y * y * k, y * z * k + x * s},
                          {x * z * k + y * s, y * z * k - x * s, c + z * z * k}};
  KZMATRIX m{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m.m[i][j] = static_cast<float>(r[i][j]);
  m.m[3][3] = 1.0f;
  return m;
}

POSE Pose(std::mt19937* random) {
  POSE p;
  for (KZMATRIX& m : p.c) m = random ? RandomTurn(random, 0.6) : Identity();
  p.c[0].m[3][1] = 100.0f;
  if (random) p.c[0].m[3][0] = 50.0f, p.c[0].m[3][2] = -30.0f;
  return p;
}

INPUTS Inputs(std::mt19937* random) {
  INPUTS in{};
  if (!random) return in;
  std::uniform_real_distribution<float> u(-0.5f, 1.5f);
  for (float& v : in.v) v = u(*random);
  in.v[12] = 40.0f, in.v[13] = 170.0f, in.v[14] = 200.0f;  // the look-at target
  for (int i = 368; i <= 370; ++i) in.v[i] = 0.5f * (u(*random) + 0.5f);
  return in;
}

void Evaluate(const std::vector<float>& block, const POSE& pose, const INPUTS& in, RUN* r) {
  RigFloor_EvaluateWithBlock(block.data(), &pose.c[0].m[0][0], in.v, &r->out.o[0].m[0][0], r->part, r->model);
}

// A block whose every term record yields its own first float index (gain 0,
// offset the index; a curve's four values the index) and every rest value 0.
std::vector<float> Tagged() {
  std::vector<float> b(RIG_FLOOR_BLOCK_FLOATS, 0.0f);
  for (int32_t r = 1040; r <= 5784; r += 4) b[r + 1] = static_cast<float>(r);
  for (int32_t r = 635; r <= 1035; r += 5) b[r + 2] = static_cast<float>(r);
  for (int32_t r = 8152; r <= 9840; r += 8)
    for (int i = 0; i < 4; ++i) b[r + i] = static_cast<float>(r), b[r + 4 + i] = static_cast<float>(i);
  return b;
}

void Drivers(const std::vector<float>& block, const INPUTS& in, RUN* r) {
  RigFloor_EvaluateDrivers(block.data(), in.v, r->part, r->model, &r->face);
}

}  // namespace

// Each part value reads the record its table names; the floats from 15 up
// are left as they were.
TEST(FloorMainDrivers, PartValuesReadTheirRecordsAndLeaveTheRestAlone) {
  const int32_t records[RIG_FLOOR_PART_VALUES] = {1364, 2952, 5784, 5780, 2392, 2564, 4640, 1368,
                                                  5692, 5288, 5644, 3580, 3448, 3204, 3076};
  RUN r;
  for (float& v : r.part) v = -7.0f;
  Drivers(Tagged(), Inputs(nullptr), &r);
  for (int32_t k = 0; k < RIG_FLOOR_PART_VALUES; ++k) EXPECT_EQ(r.part[k], static_cast<float>(records[k])) << k;
  for (int32_t k = RIG_FLOOR_PART_VALUES; k < 24; ++k) EXPECT_EQ(r.part[k], -7.0f) << k;
}

// A block of zeros but one record (tagged 1) and its input moves exactly
// the sum the wiring gives it: the rows the face group and sums 490 and
// 497 quote, the first term of input 1500, the curves of 1532 and the last
// curve of 1012.
TEST(FloorMainDrivers, EachQuotedRecordFeedsItsSum) {
  struct CASE {
    int32_t record;
    char kind;  // r input remap, c curve, k constant remap
    int32_t sum;
  };
  const CASE cases[] = {
      {5776, 'r', -1},  // the first term of 1500: whichever sum the table gives it, 1 there
      {9840, 'c', 522}, {9832, 'c', 549}, {9824, 'c', 621}, {9816, 'c', 620}, {9808, 'c', 619},
      {9800, 'c', 539}, {9792, 'c', 538}, {9784, 'c', 618}, {9776, 'c', 614}, {9768, 'c', 613},
      {8920, 'c', 490}, {2280, 'r', 490}, {705, 'k', 490}, {9016, 'c', 497}, {760, 'k', 497},
      {9024, 'c', 498}, {8992, 'c', 496}, {8984, 'c', 495}, {8152, 'c', -1},
      {1772, 'r', 608}, {5596, 'r', 608}, {5428, 'r', 608}, {8968, 'c', 608}, {2516, 'r', 608},
      {2440, 'r', 608}, {1304, 'r', 608}, {8976, 'c', 172}, {2520, 'r', 172}, {2444, 'r', 172},
      {1308, 'r', 172}, {740, 'k', 172}, {1776, 'r', 599}, {5432, 'r', 599}, {9000, 'c', 599},
      {2528, 'r', 599}, {2456, 'r', 599}, {1092, 'r', 599}, {1184, 'r', 599}, {1312, 'r', 599},
      {9008, 'c', 171}, {755, 'k', 171}, {1588, 'r', 583}, {5080, 'r', 583}, {8936, 'c', 583},
      {2356, 'r', 583}, {2288, 'r', 583}, {1096, 'r', 583}, {1040, 'r', 583}, {1244, 'r', 583},
      {8944, 'c', 169}, {715, 'k', 169}, {1584, 'r', 592}, {5240, 'r', 592}, {5076, 'r', 592},
      {8904, 'c', 592}, {2348, 'r', 592}, {2272, 'r', 592}, {1236, 'r', 592}, {8928, 'c', 170},
      {2284, 'r', 170}, {710, 'k', 170}, {8912, 'c', 168}, {2352, 'r', 168}, {2276, 'r', 168},
      {1240, 'r', 168}, {700, 'k', 168}};
  for (const CASE& c : cases) {
    std::vector<float> b(RIG_FLOOR_BLOCK_FLOATS, 0.0f);
    if (c.kind == 'r') b[c.record + 1] = 1.0f;
    if (c.kind == 'k') b[c.record + 2] = 1.0f;
    if (c.kind == 'c')
      for (int i = 0; i < 4; ++i) b[c.record + i] = 1.0f, b[c.record + 4 + i] = static_cast<float>(i);
    RUN r;
    Drivers(b, Inputs(nullptr), &r);
    int32_t moved = -1, count = 0;
    for (int32_t k : {168, 169, 170, 171, 172})
      if (Sum(r, k) != 0.0f) moved = k, ++count;
    for (int32_t k = 475; k <= 625; ++k)
      if (Sum(r, k) != 0.0f) moved = k, ++count;
    EXPECT_EQ(count, 1) << "record " << c.record;
    if (c.sum >= 0) EXPECT_EQ(moved, c.sum) << "record " << c.record;
    if (moved >= 0) EXPECT_EQ(Sum(r, moved), 1.0f) << "record " << c.record;
  }
}

// One record tagged 1 (the rest of the block 0).
std::vector<float> OneRecord(int32_t record, char kind) {
  std::vector<float> b(RIG_FLOOR_BLOCK_FLOATS, 0.0f);
  if (kind == 'r') b[record + 1] = 1.0f;
  if (kind == 'k') b[record + 2] = 1.0f;
  if (kind == 'c')
    for (int i = 0; i < 4; ++i) b[record + i] = 1.0f, b[record + 4 + i] = static_cast<float>(i);
  return b;
}

// The face group's nine lid sums take exactly the terms their rows quote,
// in the rows' order: those before the eye-look curves totalled with the
// rest value into the head, those after them as the tail.
TEST(FloorMainDrivers, TheLidSumsAreTheirRows) {
  int32_t handed = 0;
  for (int32_t lid = 0; lid < RIG_FACE_LIDS; ++lid) {
    const LID_ROW& row = kLidRows[lid];
    std::vector<LID_TERM> terms;
    int32_t head = 0;
    for (const LID_TERM& t : row.before)
      if (t.record) terms.push_back(t), ++head;
    for (const LID_TERM& t : row.after)
      if (t.record) terms.push_back(t);
    const int32_t tail = static_cast<int32_t>(terms.size()) - head;
    for (int32_t i = 0; i < static_cast<int32_t>(terms.size()); ++i, ++handed) {
      std::vector<float> b = OneRecord(terms[i].record, terms[i].kind);
      b[row.rest] = 0.5f;  // the head starts from it
      RUN r;
      Drivers(b, Inputs(nullptr), &r);
      const RIG_FACE_LID_SUM& got = r.face.lid[lid];
      EXPECT_EQ(got.tail_count, tail) << "lid sum " << row.rest;
      EXPECT_EQ(got.head, i < head ? 1.5f : 0.5f) << "record " << terms[i].record;
      for (int32_t k = 0; k < tail; ++k)
        EXPECT_EQ(got.tail[k], i == head + k ? 1.0f : 0.0f) << "record " << terms[i].record;
    }
  }
  EXPECT_EQ(handed, RIG_FLOOR_HANDED_TERMS);
}

// On the tagged block every sum is the sum of its terms' records in the
// wiring's order (rest 0), the quoted rows exactly those records, and each
// sum of the stage has 1 to 26 terms, at most one per input.
TEST(FloorMainDrivers, SumsAreTheirRowsOnATaggedBlock) {
  RUN r;
  Drivers(Tagged(), Inputs(nullptr), &r);
  EXPECT_EQ(Sum(r, 490), 8920.0f + 2280.0f + 705.0f);
  EXPECT_EQ(Sum(r, 497), 9016.0f + 760.0f);
  EXPECT_EQ(Sum(r, 171), 9008.0f + 755.0f);
  EXPECT_EQ(Sum(r, 169), 8944.0f + 715.0f);
  EXPECT_EQ(Sum(r, 170), 8928.0f + 2284.0f + 710.0f);
  // The table's shape, walked as the stage walks it.
  std::vector<int32_t> terms(626, 0), slots(RIG_FLOOR_HANDED_TERMS, 0);
  std::vector<std::vector<int32_t>> inputs(626);
  auto count = [&](int16_t at) {
    ASSERT_TRUE((at >= 477 && at <= 625) || (at >= RIG_FLOOR_HANDED_PLACE && SumOfPlace(at) >= 0)) << at;
    if (at >= RIG_FLOOR_HANDED_PLACE) ++slots[at - RIG_FLOOR_HANDED_PLACE];
    ++terms[SumOfPlace(at)];
  };
  int32_t t = 0;
  for (const RIG_FLOOR_INPUT_TERMS& in : RIG_FLOOR_INPUT_ORDER)
    for (int32_t i = 0; i < in.terms + in.parts; ++i, ++t) {
      const int16_t at = RIG_FLOOR_TERM_PLACE[t];
      EXPECT_EQ(at < 0, i >= in.terms) << "only part-value remaps go to partValues";
      if (at < 0) continue;
      count(at);
      const int32_t sum = SumOfPlace(at);
      for (int32_t seen : inputs[sum]) EXPECT_NE(seen, in.input) << "two terms of one input in sum " << sum;
      inputs[sum].push_back(in.input);
    }
  for (; t < RIG_FLOOR_TERM_COUNT; ++t) count(RIG_FLOOR_TERM_PLACE[t]);
  for (int32_t s = 0; s < RIG_FLOOR_HANDED_TERMS; ++s) EXPECT_EQ(slots[s], 1) << "handed place " << s;
  for (const RIG_FLOOR_LID_ROW& row : RIG_FLOOR_LID_ROWS) EXPECT_EQ(terms[row.rest], row.terms) << row.rest;
  int32_t stage_terms = 0, handed = 0;
  for (int32_t k = 477; k <= 625; ++k) {
    const int face = k == 583 || k == 592 || k == 599 || k == 608;
    if (k == 553 || k == 554) {
      EXPECT_EQ(terms[k], 0);
    } else if (face) {
      handed += terms[k];
    } else {
      EXPECT_GE(terms[k], 1) << k;
      EXPECT_LE(terms[k], 26) << k;
      stage_terms += terms[k];
    }
  }
  for (int32_t k = 168; k <= 172; ++k) handed += terms[k];
  EXPECT_EQ(stage_terms, 1418);
  EXPECT_EQ(handed, 47);
  EXPECT_EQ(terms[475] + terms[476], 0);
}

// Random records and inputs (bounds either way round, a NaN input): every
// sum is its rest value plus its terms, each one remap or curve of its
// record, bit for bit: the stage's own sums added in evaluation order, the
// lid sums in their rows' order, the terms after the eye-look curves kept
// apart in order.
TEST(FloorMainDrivers, RandomRecordsGiveTheTermByTermSums) {
  std::mt19937 random(17);
  std::uniform_real_distribution<float> u(-2.0f, 2.0f);
  std::vector<float> b(RIG_FLOOR_BLOCK_FLOATS);
  for (float& v : b) v = u(random);
  for (int32_t r = 8152; r <= 9840; r += 8)
    for (int i = 0; i < 4; ++i) b[r + 4 + i] = static_cast<float>(i) - 1.0f;  // ascending knots
  INPUTS in = Inputs(&random);
  in.v[1572 / 4] = std::nanf("");
  RUN r;
  Drivers(b, in, &r);
  std::vector<float> sum(626, 0.0f), part(RIG_FLOOR_PART_VALUES, 0.0f);
  std::vector<float> by_record(RIG_FLOOR_BLOCK_FLOATS, 0.0f);  // the handed terms, by record
  for (int32_t k = 475; k <= 625; ++k) sum[k] = b[k];
  int32_t remap = 5784, curve = 9840, t = 0;
  auto add = [&](float v, int32_t record) {
    const int16_t at = RIG_FLOOR_TERM_PLACE[t++];
    if (at >= RIG_FLOOR_HANDED_PLACE)
      by_record[record] = v;
    else if (at >= 0)
      sum[at] += v;
    else
      part[-1 - at] = v;
  };
  for (const RIG_FLOOR_INPUT_TERMS& input : RIG_FLOOR_INPUT_ORDER) {
    const float x = in.v[input.input / 4];
    for (int32_t i = 0; i < input.terms + input.parts; ++i) {
      if (i >= input.terms || input.kind == RIG_FLOOR_REMAP) {
        add(RigFloor_InputRemap(&b[remap], x), remap);
        remap -= 4;
      } else {
        const auto* values = reinterpret_cast<const KZVECTOR4*>(&b[curve]);
        add(input.kind == RIG_FLOOR_CURVE3 ? Gfx_EvalCurve3(values + 1, values, x) : Gfx_EvalCurve4(values + 1, values, x),
            curve);
        curve -= 8;
      }
    }
  }
  for (int32_t c = 0; c < RIG_FLOOR_CONSTANT_REMAPS; ++c)
    add(RigFloor_ConstantRemap(&b[1035 - 5 * c]), 1035 - 5 * c);
  sum[475] = b[475] - RigBody_OrderedRemap(&b[627], in.v[1488 / 4]);
  sum[476] = b[476] - RigBody_OrderedRemap(&b[631], in.v[1484 / 4]);
  for (int32_t k = 475; k <= 625; ++k) {
    if (LidOf(k) >= 0) continue;
    EXPECT_EQ(std::memcmp(&r.face.sum[k - RIG_FACE_FIRST_SUM], &sum[k], 4), 0) << k;
  }
  for (int32_t i = 0; i < RIG_FACE_LIDS; ++i) {
    const LID_ROW& row = kLidRows[i];
    const RIG_FACE_LID_SUM& got = r.face.lid[i];
    float head = b[row.rest];
    for (const LID_TERM& term : row.before)
      if (term.record) head += by_record[term.record];
    EXPECT_EQ(std::memcmp(&got.head, &head, 4), 0) << "lid sum " << row.rest;
    int32_t tails = 0;
    for (const LID_TERM& term : row.after) {
      if (!term.record) continue;
      EXPECT_EQ(std::memcmp(&got.tail[tails], &by_record[term.record], 4), 0) << "lid sum " << row.rest;
      ++tails;
    }
    EXPECT_EQ(got.tail_count, tails) << "lid sum " << row.rest;
  }
  for (int32_t k = 0; k < RIG_FLOOR_PART_VALUES; ++k) EXPECT_EQ(std::memcmp(&r.part[k], &part[k], 4), 0) << k;
  int nan_sums = 0;
  for (int32_t k = 0; k < RIG_FACE_SUMS; ++k) nan_sums += std::isnan(r.face.sum[k]);
  EXPECT_GT(nan_sums, 0) << "a NaN input makes the sums it feeds NaN";
}

// With every term 0 each sum stands at its rest value (475 and 476 less
// remaps of 0); modelValues 0-7 are the eight inputs bit for bit.
TEST(FloorMainDrivers, RestValuesAndModelValues) {
  const std::vector<float> block = RigBlockWriter_FloorMain();
  RUN r;
  Drivers(block, Inputs(nullptr), &r);
  for (int32_t k = 475; k <= 625; ++k) EXPECT_EQ(Sum(r, k), block[k]) << k;
  for (int32_t k = 168; k <= 172; ++k) EXPECT_EQ(Sum(r, k), block[k]) << k;

  std::mt19937 random(5);
  INPUTS in = Inputs(&random);
  const uint32_t nan = 0x7fc01234u;
  std::memcpy(&in.v[820 / 4], &nan, 4);
  in.v[1668 / 4] = -3.0e-39f;  // a denormal
  Drivers(block, in, &r);
  const int32_t bytes[8] = {564, 692, 820, 1204, 1332, 1396, 1460, 1668};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(std::memcmp(&r.model[i], &in.v[bytes[i] / 4], 4), 0) << i;
}

// Remaps clamp the lower bound first, then the upper; a NaN stays NaN; the
// remaps 627 and 631 keep their own field order.
TEST(FloorMainDrivers, RemapEdgeCases) {
  struct CASE {
    float lower, upper, x, expect;
  };
  const CASE cases[] = {{0.0f, 1.0f, -5.0f, -1.0f}, {0.0f, 1.0f, 0.25f, -0.5f}, {0.0f, 1.0f, 7.0f, 1.0f},
                        {0.0f, 1.0f, 0.0f, -1.0f},  {0.0f, 1.0f, 1.0f, 1.0f},   {1.0f, 0.0f, -5.0f, -3.0f},
                        {1.0f, 0.0f, 0.5f, -3.0f},  {1.0f, 0.0f, 9.0f, -3.0f}};
  for (const CASE& c : cases) {
    const float input[4] = {2.0f, -1.0f, c.upper, c.lower};
    const float constant[5] = {c.x, 2.0f, -1.0f, c.upper, c.lower};
    const float ordered[4] = {2.0f, c.upper, c.lower, -1.0f};
    EXPECT_EQ(RigFloor_InputRemap(input, c.x), c.expect) << c.x;
    EXPECT_EQ(RigFloor_ConstantRemap(constant), c.expect) << c.x;
    EXPECT_EQ(RigBody_OrderedRemap(ordered, c.x), c.expect) << c.x;
  }
  const float input[4] = {2.0f, -1.0f, 1.0f, 0.0f};
  EXPECT_TRUE(std::isnan(RigFloor_InputRemap(input, std::nanf(""))));
}

// With the made-up block the body is the jersey's: outputs 0-32 in place,
// the template's from 33 at k + 29 (the face group aside).
TEST(FloorMainBody, TheBodyIsTheJerseysWithTheWritersBlock) {
  const std::vector<float> block = RigBlockWriter_FloorMain();
  std::mt19937 random(11);
  for (int trial = 0; trial < 6; ++trial) {
    const POSE pose = Pose(trial ? &random : nullptr);
    const INPUTS in = Inputs(trial ? &random : nullptr);
    RUN main;
    Evaluate(block, pose, in, &main);
    alignas(16) KZMATRIX jersey[RIG_BODY_OUTPUTS];
    float part[20];
    Rig_EvaluateFloorJersey(&pose.c[0].m[0][0], in.v, &jersey[0].m[0][0], part, nullptr);
    double worst = 0;
    for (int32_t j = 0; j < RIG_BODY_OUTPUTS; ++j) {
      const KZMATRIX& m = main.out.o[j < 33 ? j : j + 29];
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
          const double d = std::fabs(m.m[r][c] - jersey[j].m[r][c]);
          EXPECT_LE(d, 1e-4) << "template output " << j << " row " << r << " column " << c << " trial " << trial;
          worst = std::fmax(worst, d);
        }
    }
  }
}

// A run changes nothing it does not own and depends on nothing it does
// not read: bone 0 is channel 0 bit for bit, channels 1, 5, 11, 17, 21 and
// 22 change no output, a rerun is bit-identical, and partValues from 15 and
// modelValues from 10 keep their values.
TEST(FloorMainBody, WhatARunReadsAndLeaves) {
  const std::vector<float> block = RigBlockWriter_FloorMain();
  std::mt19937 random(3);
  const POSE pose = Pose(&random);
  const INPUTS in = Inputs(&random);
  RUN a, b;
  std::memset(&a, 0x5a, sizeof(a));
  std::memset(&b, 0x5a, sizeof(b));
  Evaluate(block, pose, in, &a);
  Evaluate(block, pose, in, &b);
  EXPECT_EQ(std::memcmp(&a.out, &b.out, sizeof(a.out)), 0);
  EXPECT_EQ(std::memcmp(a.part, b.part, sizeof(a.part)), 0);
  EXPECT_EQ(std::memcmp(&a.out.o[0], &pose.c[0], 64), 0);
  uint32_t word;
  for (int32_t k = RIG_FLOOR_PART_VALUES; k < 24; ++k) {
    std::memcpy(&word, &a.part[k], 4);
    EXPECT_EQ(word, 0x5a5a5a5au) << k;
  }
  for (int32_t k = 10; k < 12; ++k) {
    std::memcpy(&word, &a.model[k], 4);
    EXPECT_EQ(word, 0x5a5a5a5au) << k;
  }
  POSE other = pose;
  for (int32_t c : {1, 5, 11, 17, 21, 22}) other.c[c] = RandomTurn(&random, 1.0);
  Evaluate(block, other, in, &b);
  EXPECT_EQ(std::memcmp(&a.out, &b.out, sizeof(a.out)), 0);
}

// The lids' selections: at a pitch exactly at block float 180 the first lid
// takes factor 187 (and at 179 the second lid 185).
TEST(FloorMainBody, ALidPitchAtItsThresholdTakesTheUpFactor) {
  std::vector<float> block = RigBlockWriter_FloorMain();
  // Hold the eyes' pitch at 10 degrees, whatever the pose.
  RIG_BODY_CONSTANTS k = RIG_FLOOR_BODY_TABLE;
  int32_t pitch_at = -1;
  RigFloor_VisitBody(k, [&](float* field, int32_t, int32_t at) {
    if (field == &k.eye_pitch_lo) pitch_at = at;
  });
  ASSERT_GE(pitch_at, 0);
  block[pitch_at] = block[pitch_at + 1] = 10.0f;
  block[180] = block[179] = 10.0f;
  const POSE pose = Pose(nullptr);
  const INPUTS in = Inputs(nullptr);
  RUN at, up, below;
  Evaluate(block, pose, in, &at);
  std::vector<float> same = block;
  same[188] = same[187];
  same[186] = same[185];
  Evaluate(same, pose, in, &up);
  for (int32_t j = 29; j <= 32; ++j) EXPECT_EQ(std::memcmp(&at.out.o[j], &up.out.o[j], 64), 0) << j;
  std::vector<float> above = block;
  above[180] = above[179] = 10.5f;
  Evaluate(above, pose, in, &below);
  for (int32_t j : {29, 30, 31, 32}) EXPECT_NE(std::memcmp(&at.out.o[j], &below.out.o[j], 64), 0) << j;
}

// A twist chain whose g0 a equals its limit exactly takes the wrapped
// branch (g2 a - block float 215): with g0 and the limit 0 the +x leg's
// segments (outputs 2-5) are those of a limit below, not above.
TEST(FloorMainBody, ATwistExactlyAtItsLimitWraps) {
  std::vector<float> block = RigBlockWriter_FloorMain();
  block[244] = 0.0f;  // g0 of the +x leg
  std::mt19937 random(7);
  const POSE pose = Pose(&random);
  const INPUTS in = Inputs(nullptr);
  RUN at, below, above;
  auto run_with = [&](float limit, RUN* r) {
    std::vector<float> b = block;
    b[205] = limit;
    Evaluate(b, pose, in, r);
  };
  run_with(0.0f, &at);
  run_with(-1.0f, &below);
  run_with(1.0f, &above);
  for (int32_t j = 2; j <= 5; ++j) {
    EXPECT_EQ(std::memcmp(&at.out.o[j], &below.out.o[j], 64), 0) << j;
    EXPECT_NE(std::memcmp(&at.out.o[j], &above.out.o[j], 64), 0) << j;
  }
  EXPECT_EQ(std::memcmp(&at.out.o[14], &above.out.o[14], 4 * 64), 0) << "the -x leg's chain has limits of its own";
}

// A stretch joint's sx and sz scale it across its length: doubling sx of
// output 141 (block float 301) doubles the determinant of its rows; its
// neighbours stay as they were.
TEST(FloorMainBody, AStretchJointsSxAndSzScaleItAcross) {
  auto det = [](const KZMATRIX& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
           m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
           m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
  };
  std::vector<float> block = RigBlockWriter_FloorMain();
  std::mt19937 random(13);
  const POSE pose = Pose(&random);
  const INPUTS in = Inputs(nullptr);
  RUN plain, wide;
  Evaluate(block, pose, in, &plain);
  block[301] *= 2.0f;
  block[300] *= 3.0f;
  Evaluate(block, pose, in, &wide);
  EXPECT_NEAR(det(wide.out.o[141]) / det(plain.out.o[141]), 6.0, 1e-4);
  EXPECT_EQ(std::memcmp(&wide.out.o[142], &plain.out.o[142], 5 * 64), 0);
}

// The rig's own divisions put no infinity or NaN into a bone, the face
// group's outputs 33-61 included: look-at weights whose blend sums to 0
// take the default points, and a torso turn whose knots coincide splits at
// the knot (the first value at and below it, the second above).
TEST(FloorMainBody, UnguardedDivisionsAreGuarded) {
  const std::vector<float> block = RigBlockWriter_FloorMain();
  std::mt19937 random(19);
  const POSE pose = Pose(&random);
  INPUTS in = Inputs(&random);
  for (int i = 368; i <= 370; ++i) in.v[i] = 1.0e30f;  // (1 - w) + w is 0
  RUN r, resting;
  Evaluate(block, pose, in, &r);
  for (int i = 368; i <= 370; ++i) in.v[i] = 0.0f;  // the default points as they stand
  Evaluate(block, pose, in, &resting);
  for (int32_t j = 0; j < RIG_FLOOR_MAIN_OUTPUTS; ++j) {
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(std::isfinite((&r.out.o[j].m[0][0])[i])) << "output " << j;
    EXPECT_EQ(std::memcmp(&r.out.o[j], &resting.out.o[j], 64), 0) << "output " << j;
  }

  RIG_BODY_CONSTANTS k = RIG_FLOOR_BODY_TABLE;
  k.torso_bearing = 0.0f;
  k.torso_span = RIG_SPAN{0.0f, 1};
  const float lo = -k.torso_turn * (0.5f - k.torso_height_lo), hi = k.torso_turn * (0.5f - k.torso_height_lo);
  struct CASE {
    float yaw, expect;
  };
  const CASE cases[] = {{-1.0f, lo}, {0.0f, lo}, {1.0f, hi}, {std::nanf(""), hi}};
  for (const CASE& c : cases) EXPECT_FLOAT_EQ(RigBody_TorsoTurn(k, c.yaw, 0.5f), c.expect) << c.yaw;
}

// With the pose at rest, inputs 0 and no pre-rotation on outputs 89-104,
// the -x hand's fifteen bones are their block matrices times output 89.
TEST(FloorMainBody, TheFingersAreTheirBlockMatricesTimesTheHand) {
  std::vector<float> block = RigBlockWriter_FloorMain();
  for (int32_t n = 0; n < 114; ++n) {
    const int32_t out = RIG_FLOOR_PREROTATED[n];
    if (out < 89 || out > 104) continue;
    float* rows = &block[6012 + 12 * (113 - n)];
    for (int i = 0; i < 12; ++i) rows[i] = i % 5 == 0 ? 1.0f : 0.0f;
  }
  RIG_BODY_CONSTANTS k{};
  int32_t at_of[15];
  for (int32_t i = 0; i < 15; ++i) {
    at_of[i] = -1;
    RigFloor_VisitBody(k, [&](float* field, int32_t, int32_t at) {
      if (field == &k.arm[1].fingers[i].m[0][0]) at_of[i] = at;
    });
    ASSERT_GE(at_of[i], 0);
  }
  RUN r;
  Evaluate(block, Pose(nullptr), Inputs(nullptr), &r);
  for (int32_t i = 0; i < 15; ++i) {
    alignas(16) KZMATRIX finger, expected;
    std::memcpy(&finger, &block[at_of[i]], 64);
    Util_MultiplyAffine(&expected, &finger, &r.out.o[89]);
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b) EXPECT_NEAR(r.out.o[90 + i].m[a][b], expected.m[a][b], 1e-5) << 90 + i;
  }
}

// The neck's look-at turns are Er(b_x, 387, 388) Er(408, b_y, 409): with
// b_x and b_y held by their remaps (gains their own), output 26's rows are the quarter-turn
// product R (worked by hand from Rx Ry Rz) times those of the run with
// every angle 0. The last case tells the factors' order apart.
TEST(FloorMainBody, TheNecksLookAtTurnsTakeTheBlocksAngles) {
  const float q = 1.5707964f;  // a quarter turn
  struct CASE {
    float bx, a387, a388, a408, by, a409;
    float r[3][3];
  };
  const CASE cases[] = {
      {0, 0, q, 0, 0, 0, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},   // Rz
      {0, q, 0, 0, 0, 0, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},   // Ry
      {0, 0, 0, q, 0, 0, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}},   // Rx
      {0, 0, 0, 0, 0, q, {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}},   // Rz
      {q, 0, q, 0, 0, 0, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},    // Rx(b_x) Rz
      {0, 0, 0, q, q, 0, {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}},  // Rx Ry(b_y)
      {0, 0, q, q, 0, 0, {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}},  // Rz, then Rx
  };
  const std::vector<float> written = RigBlockWriter_FloorMain();
  RIG_BODY_CONSTANTS k{};
  int32_t yaw_at = -1, pitch_at = -1;
  RigFloor_VisitBody(k, [&](float* field, int32_t, int32_t at) {
    if (field == &k.neck_yaw.lo) yaw_at = at;
    if (field == &k.neck_pitch.lo) pitch_at = at;
  });
  ASSERT_GE(yaw_at, 0);
  ASSERT_GE(pitch_at, 0);
  // (clamp(x, lo, hi) + bias) gain + offset: b_y is by (lo = hi = by,
  // gain 1: the record's own gain, not a compiled one) whatever the
  // bearing, and b_x the offset with gain 0.
  auto with = [&](float bx, float a387, float a388, float a408, float by, float a409) {
    std::vector<float> b = written;
    b[yaw_at] = b[yaw_at + 1] = by;
    b[yaw_at + 2] = b[yaw_at + 4] = 0.0f;
    b[yaw_at + 3] = 1.0f;
    b[pitch_at + 3] = 0.0f;
    b[pitch_at + 4] = bx;
    b[387] = a387, b[388] = a388, b[408] = a408, b[409] = a409;
    return b;
  };
  std::mt19937 random(23);
  const POSE pose = Pose(&random);
  const INPUTS in = Inputs(&random);
  RUN base;
  Evaluate(with(0, 0, 0, 0, 0, 0), pose, in, &base);
  for (const CASE& c : cases) {
    RUN r;
    Evaluate(with(c.bx, c.a387, c.a388, c.a408, c.by, c.a409), pose, in, &r);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        float expect = 0.0f;
        for (int n = 0; n < 3; ++n) expect += c.r[i][n] * base.out.o[26].m[n][j];
        EXPECT_NEAR(r.out.o[26].m[i][j], expect, 1e-5)
            << "case " << &c - cases << " row " << i << " column " << j;
      }
  }
}

// The legs' fixed points are the block's whole vectors: with no
// pre-rotation, each joint sits at its point in its parent's frame, x and z
// included (the template has them at 0).
TEST(FloorMainBody, TheLegsFixedPointsAreTheBlocksVectors) {
  std::vector<float> block = RigBlockWriter_FloorMain();
  for (int32_t n = 0; n < 114; ++n) {
    float* rows = &block[6012 + 12 * (113 - n)];
    for (int i = 0; i < 12; ++i) rows[i] = i % 5 == 0 ? 1.0f : 0.0f;
  }
  RIG_BODY_CONSTANTS k{};
  struct CASE {
    const KZVECTOR4* field;
    KZVECTOR4 point;
    int32_t child, parent;
  };
  const CASE cases[] = {
      {&k.knee_point, {1.5f, 10.2793f, -2.0f, 1.0f}, 18, 17},
      {&k.knee_point, {1.5f, 10.2793f, -2.0f, 1.0f}, 6, 5},
      {&k.upper_shin_point[0], {-0.5f, 5.1f, 0.75f, 1.0f}, 19, 18},
      {&k.upper_shin_point[1], {0.5f, 5.2f, -0.75f, 1.0f}, 7, 6},
      {&k.lower_shin_point[0], {0.25f, 20.0f, 1.0f, 1.0f}, 20, 19},
      {&k.ankle_point[0], {2.0f, 19.0f, -1.0f, 1.0f}, 21, 20},
      {&k.ankle_point[1], {-2.0f, 21.0f, 1.0f, 1.0f}, 9, 8},
      {&k.toe_point, {1.0f, 14.0f, 3.0f, 1.0f}, 22, 21},
      {&k.toe_point, {1.0f, 14.0f, 3.0f, 1.0f}, 10, 9},
  };
  std::mt19937 random(29);
  const POSE pose = Pose(&random);
  const INPUTS in = Inputs(&random);
  for (const CASE& c : cases) {
    int32_t at = -1;
    RigFloor_VisitBody(k, [&](float* field, int32_t, int32_t a) {
      if (field == &c.field->x) at = a;
    });
    ASSERT_GE(at, 0);
    std::vector<float> b = block;
    std::memcpy(&b[at], &c.point, 16);
    RUN r;
    Evaluate(b, pose, in, &r);
    alignas(16) KZMATRIX inverse;
    alignas(16) KZVECTOR4 p = {r.out.o[c.child].m[3][0], r.out.o[c.child].m[3][1], r.out.o[c.child].m[3][2], 1.0f};
    alignas(16) KZVECTOR4 local;
    Util_InvertRigidMatrix(&inverse, &r.out.o[c.parent]);
    Util_TransformPoint(&inverse, &p, &local);
    EXPECT_NEAR(local.x, c.point.x, 1e-4) << "output " << c.child;
    EXPECT_NEAR(local.y, c.point.y, 1e-4) << "output " << c.child;
    EXPECT_NEAR(local.z, c.point.z, 1e-4) << "output " << c.child;
  }
}

// The thigh helpers' roll hint is the block's: reversed, it turns outputs
// 12 and 24 half about their aim (rows 0 and 2 negated, row 1 and the
// position kept).
TEST(FloorMainBody, TheThighHelpersHintIsTheBlocks) {
  std::vector<float> block = RigBlockWriter_FloorMain();
  for (int32_t n = 0; n < 114; ++n) {
    float* rows = &block[6012 + 12 * (113 - n)];
    for (int i = 0; i < 12; ++i) rows[i] = i % 5 == 0 ? 1.0f : 0.0f;
  }
  RIG_BODY_CONSTANTS k{};
  int32_t at = -1;
  RigFloor_VisitBody(k, [&](float* f, int32_t, int32_t a) {
    if (f == &k.thigh_helper_hint.x) at = a;
  });
  ASSERT_GE(at, 0);
  std::mt19937 random(37);
  const POSE pose = Pose(&random);
  const INPUTS in = Inputs(&random);
  RUN a, b;
  Evaluate(block, pose, in, &a);
  block[at] = -block[at];
  Evaluate(block, pose, in, &b);
  const float sign[4] = {-1.0f, 1.0f, -1.0f, 1.0f};
  for (int32_t j : {12, 24})
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(b.out.o[j].m[r][c], sign[r] * a.out.o[j].m[r][c], 1e-4) << j << r << c;
}

// The toe's limits are the block's: each moved far enough to change its
// branch moves the toes (outputs 10 and 22) and leaves the ankles as they
// were.
TEST(FloorMainBody, TheToesLimitsAreTheBlocks) {
  RIG_BODY_CONSTANTS k{};
  struct CASE {
    const float* field;
    float value;
  };
  const CASE cases[] = {
      {&k.toe_threshold, 1.0e6f},     // always the dropped branch
      {&k.toe_drop, 50.0f},           // with the threshold above: a lower tip
      {&k.floor_top, -1000.0f},       // tip and ball held under the floor
      {&k.correction_floor, -1.0e6f}, // the ball's correction at its upper bound
  };
  auto at_of = [&](const float* field) {
    int32_t at = -1;
    RigFloor_VisitBody(k, [&](float* f, int32_t count, int32_t a) {
      if (field >= f && field < f + count) at = a + static_cast<int32_t>(field - f);
    });
    return at;
  };
  std::vector<float> base = RigBlockWriter_FloorMain();
  const int32_t threshold_at = at_of(&k.toe_threshold);
  ASSERT_GE(threshold_at, 0);
  std::mt19937 random(31);
  const POSE pose = Pose(&random);
  const INPUTS in = Inputs(&random);
  for (const CASE& c : cases) {
    const int32_t at = at_of(c.field);
    ASSERT_GE(at, 0) << &c - cases;
    std::vector<float> before = base;
    if (c.field == &k.toe_drop) before[threshold_at] = 1.0e6f;
    std::vector<float> after = before;
    after[at] = c.value;
    RUN a, b;
    Evaluate(before, pose, in, &a);
    Evaluate(after, pose, in, &b);
    for (int32_t j : {10, 22}) EXPECT_NE(std::memcmp(&a.out.o[j], &b.out.o[j], 64), 0) << "case " << &c - cases;
    for (int32_t j : {9, 21}) EXPECT_EQ(std::memcmp(&a.out.o[j], &b.out.o[j], 64), 0) << "case " << &c - cases;
  }
}

// The angle steps the program's rotations are made of: (0, 90, 0) degrees
// turns x onto -z; 0.002 degrees rounds to no unit and 0.003 to one; the x
// angle of a matrix pitched by exactly +-90 degrees is 0.
TEST(FloorMainBody, EulerAndAngleSteps) {
  alignas(16) KZMATRIX m;
  Util_MatrixFromAngles16(&m, Util_DegreesToAngle16(0.0f), Util_DegreesToAngle16(90.0f), Util_DegreesToAngle16(0.0f));
  const float rows[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.m[i][j], rows[i][j], 1e-6) << i << j;
  EXPECT_EQ(Util_DegreesToAngle16(0.002f), 0);
  EXPECT_EQ(Util_DegreesToAngle16(0.003f), 1);
  for (float pitch : {90.0f, -90.0f}) {
    Util_MatrixFromAngles16(&m, Util_DegreesToAngle16(30.0f), Util_DegreesToAngle16(pitch), 0);
    EXPECT_EQ(Util_MatrixAngleX(&m), 0.0f) << pitch;
  }
}

// Every float of the template's record has a block position of its own,
// inside the block and clear of the network's records, and no float of the
// record is walked twice (a run over a field's neighbours would read a
// flag word or a later field from the block and leave the floats beyond it
// compiled in).
TEST(FloorMainLayout, TheBodysConstantsHavePlacesOfTheirOwn) {
  std::vector<int32_t> owner(RIG_FLOOR_BLOCK_FLOATS, -1);
  static RIG_BODY_CONSTANTS k{};
  std::vector<int32_t> walked(sizeof(k) / 4, -1);
  int32_t field = 0;
  RigFloor_VisitBody(k, [&](float* at_field, int32_t count, int32_t at) {
    ASSERT_GE(at, 0) << "field " << field;
    ASSERT_LE(at + count, RIG_FLOOR_BLOCK_FLOATS) << "field " << field;
    const size_t first = static_cast<size_t>(at_field - reinterpret_cast<float*>(&k));
    for (size_t i = first; i < first + static_cast<size_t>(count); ++i) {
      EXPECT_EQ(walked[i], -1) << "record float " << i << " of fields " << walked[i] << " and " << field;
      walked[i] = field;
    }
    for (int32_t i = at; i < at + count; ++i) {
      EXPECT_EQ(owner[i], -1) << "float " << i << " of fields " << owner[i] << " and " << field;
      EXPECT_FALSE(i >= 475 && i <= 5787) << "float " << i << " is the network's";
      EXPECT_FALSE(i >= 8152 && i <= 9847) << "float " << i << " is a curve's";
      owner[i] = field;
    }
    ++field;
  });
}

}  // namespace floor_main_test
