// The on-court player's main and secondary programs on the default data
// set's block and body table, over seeded poses and inputs: a fingerprint
// of every word they write (bones, part values, model values), recorded
// from the programs before their runs were reorganised for speed, and the
// same from both builds of each. A change to what either computes, down to
// one bit, shows here.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "render/rig/programs/floor_main.h"
#include "render/rig/programs/floor_secondary_rig.h"
#include "tests/render/rig/rig_test_matrices.h"
#include "tools/rig/rig_block_writer.h"

namespace floor_programs_exact_test {

namespace {

struct alignas(16) POSE {
  KZMATRIX c[RIG_BODY_CHANNELS];
};
struct alignas(16) INPUTS {
  float v[425];
};
struct alignas(16) MAIN_RUN {
  KZMATRIX o[RIG_FLOOR_MAIN_OUTPUTS];
  float part[RIG_FLOOR_PART_VALUES];
  float model[10];
};
struct alignas(16) SECOND_RUN {
  KZMATRIX o[RIG_BODY_OUTPUTS];
  float part[35];
  float model[10];
};

// FNV-1a over 32-bit words, floats by their bits.
struct HASH {
  uint64_t h = 14695981039346656037ull;
  void Add(const void* bytes, size_t size) {
    const auto* b = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
};

// Uniform in [lo, hi) from the generator's raw words, so that the draws
// are the same with any standard library.
float Uniform(std::mt19937* random, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>((*random)() >> 8) * (1.0f / 16777216.0f);
}

// Every channel turned by up to 70 degrees about each axis (the project's
// own 16-bit angles), the root moved; the inputs spread over and past the
// remaps' ranges, the look-at target in front, the look weights in (0, 1).
void Seed(std::mt19937* random, POSE* pose, INPUTS* in) {
  for (KZMATRIX& m : pose->c) {
    // One draw at a time: the order of a call's arguments is the compiler's.
    const float x = Uniform(random, -70, 70), y = Uniform(random, -70, 70), z = Uniform(random, -70, 70);
    m = rig_test_matrices::Euler(x, y, z);
  }
  pose->c[0].m[3][0] = Uniform(random, -200, 200);
  pose->c[0].m[3][1] = Uniform(random, 80, 120);
  pose->c[0].m[3][2] = Uniform(random, -200, 200);
  for (float& v : in->v) v = Uniform(random, -0.5f, 1.5f);
  in->v[12] = Uniform(random, -100, 100);
  in->v[13] = Uniform(random, 120, 220);
  in->v[14] = 200.0f;
  for (int i = 368; i <= 370; ++i) in->v[i] = Uniform(random, 0.0f, 1.0f);
}

struct FINGERPRINTS {
  uint64_t main, secondary;
};

FINGERPRINTS Fingerprints(int32_t runs) {
  const std::vector<float> block = RigBlockWriter_FloorMain();
  std::mt19937 random(166);
  HASH main, secondary;
  for (int32_t r = 0; r < runs; ++r) {
    POSE pose;
    INPUTS in;
    Seed(&random, &pose, &in);
    MAIN_RUN a;
    SECOND_RUN b;
    std::memset(&a, 0, sizeof(a));
    std::memset(&b, 0, sizeof(b));
    RigFloor_EvaluateWithBlock(block.data(), &pose.c[0].m[0][0], in.v, &a.o[0].m[0][0], a.part, a.model);
    Rig_EvaluateFloorSecondary(&pose.c[0].m[0][0], in.v, &b.o[0].m[0][0], b.part, b.model);
    main.Add(&a, sizeof(a));
    secondary.Add(&b, sizeof(b));
  }
  return {main.h, secondary.h};
}

}  // namespace

// Both builds of each program, the AVX2 one where the processor has it and
// the one for any processor.
TEST(FloorProgramsExact, BothProgramsWriteTheBitsRecordedBeforeTheirSpeedWork) {
  const int32_t wide = RigBody_WideBuilds();
  for (int32_t on : {1, 0}) {
    RigBody_SetWideBuilds(on);
    SCOPED_TRACE(RigBody_WideBuilds() ? "AVX2 builds" : "builds for any processor");
    const FINGERPRINTS f = Fingerprints(24);
    EXPECT_EQ(f.main, 0x9107bc4d083008caull) << std::hex << f.main;
    EXPECT_EQ(f.secondary, 0xd016f6f40058e91aull) << std::hex << f.secondary;
  }
  RigBody_SetWideBuilds(wide);
}

}  // namespace floor_programs_exact_test
