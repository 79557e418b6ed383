// The jersey program as a whole on the rest pose and on random poses: what
// it reads (only its seventeen channels and four stretches of inputs), what
// it writes (every output and floats 0-19 on every run, floats from 20 left
// alone), and that a run depends on nothing but its arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "render/rig/programs/floor_jersey_rig.h"
#include "render/rig/rig_program.h"
#include "tests/render/rig/rig_test_matrices.h"

namespace floor_jersey_rig_test {

namespace {

struct alignas(16) POSE {
  KZMATRIX c[RIG_BODY_CHANNELS];
};
struct alignas(16) BONES {
  KZMATRIX o[RIG_BODY_OUTPUTS];
};
struct INPUTS {
  float v[425];
};
struct RESULT {
  BONES out;
  float part[32];
};

// A turn of up to `limit` radians about a random axis, row-vector form.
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

using rig_test_matrices::Identity;

// The rest pose (root at the pelvis height) or every channel turned at
// random, the root also moved.
POSE Pose(std::mt19937* random) {
  POSE p;
  for (auto& m : p.c) m = Identity();
  p.c[0].m[3][1] = 100.0f;
  if (!random) return p;
  for (auto& m : p.c) m = RandomTurn(random, 0.9);
  std::uniform_real_distribution<float> d(-50.0f, 50.0f);
  p.c[0].m[3][0] = d(*random), p.c[0].m[3][1] = 100.0f + d(*random) * 0.2f, p.c[0].m[3][2] = d(*random);
  return p;
}

INPUTS Look(std::mt19937* random) {
  INPUTS in{};
  std::uniform_real_distribution<float> d(-300.0f, 300.0f), w(-0.25f, 1.25f);
  in.v[12] = d(*random), in.v[13] = 150.0f + d(*random) * 0.3f, in.v[14] = d(*random);
  in.v[368] = w(*random), in.v[369] = w(*random), in.v[370] = w(*random);
  return in;
}

// One run through the computer's entry form into a table filled with
// `fill` bytes.
RESULT RunJersey(const POSE& pose, const INPUTS& in, unsigned char fill) {
  RESULT r;
  std::memset(&r, fill, sizeof r);
  const RIG_PROGRAM program = Rig_EnterFloorJersey;
  program(&pose.c[0].m[0][0], in.v, nullptr, &r.out.o[0].m[0][0], r.part, nullptr);
  return r;
}

bool Same(const RESULT& a, const RESULT& b) {
  return std::memcmp(&a.out, &b.out, sizeof a.out) == 0 && std::memcmp(a.part, b.part, 20 * sizeof(float)) == 0;
}

}  // namespace

TEST(FloorJerseyRig, WritesEveryOutputAndFloatsZeroToNineteenOnly) {
  std::mt19937 random(181);
  for (int trial = 0; trial < 24; ++trial) {
    const POSE pose = trial == 0 ? Pose(nullptr) : Pose(&random);
    const INPUTS in = Look(&random);
    const RESULT r = RunJersey(pose, in, 0xFF);  // NaN everywhere before the run
    for (int j = 0; j < RIG_BODY_OUTPUTS; ++j)
      for (int i = 0; i < 16; ++i) ASSERT_TRUE(std::isfinite(r.out.o[j].m[i / 4][i % 4])) << trial << " " << j;
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(std::isfinite(r.part[i])) << trial << " " << i;
    uint32_t bits;
    for (int i = 20; i < 32; ++i) {
      std::memcpy(&bits, &r.part[i], 4);
      EXPECT_EQ(bits, 0xFFFFFFFFu) << i;
    }
    // Output 0 is channel 0 byte for byte; two runs over different prior
    // contents agree bit for bit.
    EXPECT_EQ(std::memcmp(&r.out.o[0], &pose.c[0], sizeof(KZMATRIX)), 0);
    EXPECT_TRUE(Same(r, RunJersey(pose, in, 0x00))) << trial;
  }
}

TEST(FloorJerseyRig, UnreadChannelsAndInputsChangeNothing) {
  std::mt19937 random(1472);
  std::uniform_real_distribution<float> noise(-1000.0f, 1000.0f);
  for (int trial = 0; trial < 8; ++trial) {
    const POSE pose = Pose(&random);
    const INPUTS in = Look(&random);
    const RESULT base = RunJersey(pose, in, 0x00);
    POSE other = pose;
    for (int ch : {1, 5, 11, 17})
      for (int i = 0; i < 16; ++i) other.c[ch].m[i / 4][i % 4] = noise(random);
    for (int ch = 21; ch < RIG_BODY_CHANNELS; ++ch)
      for (int i = 0; i < 16; ++i) other.c[ch].m[i / 4][i % 4] = noise(random);
    INPUTS more = in;
    for (int i = 0; i < 425; ++i) {
      const int byte = 4 * i;
      const bool read = (byte >= 48 && byte < 60) || (byte >= 1472 && byte < 1484);
      if (!read) more.v[i] = noise(random);
    }
    EXPECT_TRUE(Same(base, RunJersey(other, more, 0x00))) << trial;
  }
}

TEST(FloorJerseyRig, LookWeightsZeroIgnoreTheTarget) {
  std::mt19937 random(7);
  const POSE pose = Pose(&random);
  INPUTS a{}, b{};
  a.v[12] = 500.0f, a.v[13] = 20.0f, a.v[14] = -40.0f;
  b.v[12] = -80.0f, b.v[13] = 300.0f, b.v[14] = 900.0f;
  EXPECT_TRUE(Same(RunJersey(pose, a, 0x00), RunJersey(pose, b, 0x00)));
  a.v[369] = b.v[369] = 1.0f;  // the neck now follows the target
  EXPECT_FALSE(Same(RunJersey(pose, a, 0x00), RunJersey(pose, b, 0x00)));
}

}  // namespace floor_jersey_rig_test
