// The cloth solver: substeps, integration, constraints, spaces, and the two
// kernel forms against each other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "render/playermodel/cloth/cloth_collision.h"
#include "render/playermodel/cloth/cloth_skin.h"
#include "render/render_services.h"
#include "tests/render/playermodel/cloth/cloth_fixture.h"

namespace cloth_solver_test {
namespace {

using cloth_fixture::PALETTE;
using cloth_fixture::WINDOW_BLOCK;

const float kDown[4] = {0.0f, -1.0f, 0.0f, 0.0f};
const float kNoForce[4] = {0.0f, 0.0f, 0.0f, 0.0f};

TEST(CLOTH_SOLVER, CeilToIntRoundsUpNonNegativeValues) {
  const struct {
    float x;
    int32_t n;
  } cases[] = {{0.0f, 0}, {2.0f, 2}, {2.3f, 3}, {0.01f, 1}, {-1.5f, -1}, {7.999f, 8}};
  for (const auto& c : cases) EXPECT_EQ(Util_CeilToInt(c.x), c.n) << c.x;
}

// The substep count and length show in the reciprocal the step leaves.
TEST(CLOTH_SOLVER, SubstepsComeFromTheRateAndAShortStepUsesAQuarterSubstep) {
  const float rate = 64.0f;
  const struct {
    float dt;
    float reciprocal;  // 1 / h'
    const char* what;
  } cases[] = {{2.3f / rate, 3.0f / (2.3f / rate), "2.3 substeps give 3 of dt / 3"},
               {1.0f / rate, rate, "one whole substep"},
               {0.1f / rate, 4.0f * rate, "below a quarter: h' = 1 / (4 rate)"},
               {-2.3f / rate, -3.0f / (2.3f / rate), "negative dt: n from |dt|, h' negative"},
               {-0.1f / rate, -4.0f * rate, "negative and short"}};
  for (const auto& c : cases) {
    for (int sse2 = 0; sse2 < 2; ++sse2) {
      WINDOW_BLOCK window;
      CLOTH_INSTANCE* in = cloth_fixture::Instance(&window, cloth_fixture::Bind(&window, cloth_fixture::Strip(16, 8)));
      PALETTE palette(1);
      PlayerModel_ResetCloth(in, palette.data(), 1.0f);
      (sse2 ? PlayerModel_StepClothSse2 : PlayerModel_StepCloth)(in, palette.data(), 1.0f, kDown, c.dt);
      EXPECT_NEAR(in->inverse_substep, c.reciprocal, std::fabs(c.reciprocal) * 1e-5f) << c.what;
    }
  }
}

// Free particle 8 from rest, no velocity, only the force: it moves by
// G = force x factor x h^2 / 2 per substep, h the true dt / n.
TEST(CLOTH_SOLVER, TheForceTermUsesTheTrueSubstepEvenWhenTheVelocityFactorUsesAQuarter) {
  const float rate = 64.0f;
  for (float dt : {0.1f / rate, 1.0f / rate, 3.0f / rate}) {
    WINDOW_BLOCK window;
    cloth_writer::GARMENT g = cloth_fixture::Strip(16, 8);
    g.force_factor = 980.0f;
    g.damping = 1.0f;  // no velocity carried between substeps
    CLOTH_INSTANCE* in = cloth_fixture::Instance(&window, cloth_fixture::Bind(&window, g));
    PALETTE palette(1);
    PlayerModel_ResetCloth(in, palette.data(), 1.0f);
    PlayerModel_StepCloth(in, palette.data(), 1.0f, kDown, dt);
    const int n = Util_CeilToInt(dt * rate);
    const float h = dt / n;
    EXPECT_NEAR(in->positions.get()[4 * 8 + 1], -n * 980.0f * h * h * 0.5f, 1e-6f) << dt;
    EXPECT_EQ(in->positions.get()[4 * 8 + 0], 8.0f);
  }
}

TEST(CLOTH_SOLVER, PinnedParticlesEndExactlyOnTheirSkinnedTargets) {
  for (float dt : {1.0f / 60.0f, 2.3f / 60.0f, 7.0f / 60.0f}) {
    for (int sse2 = 0; sse2 < 2; ++sse2) {
      WINDOW_BLOCK window;
      CLOTH_INSTANCE* in = cloth_fixture::Instance(&window, cloth_fixture::Bind(&window, cloth_writer::ClothWriter_DefaultGarment()));
      PALETTE palette(4);
      (sse2 ? PlayerModel_ResetClothSse2 : PlayerModel_ResetCloth)(in, palette.data(), 1.0f);
      palette.Translate(1, 3.0f, -2.0f, 1.0f);
      palette.Translate(2, 0.0f, 5.0f, 4.0f);
      palette.Translate(3, -6.0f, 1.0f, 0.0f);
      (sse2 ? PlayerModel_StepClothSse2 : PlayerModel_StepCloth)(in, palette.data(), 1.0f, kDown, dt);
      KZMATRIX w{};
      for (int i = 0; i < 4; ++i) w.m[i][i] = 1.0f;
      alignas(16) float target[16 * 4];
      PlayerModel_SkinClothParticles(in, 16, &w, palette.data(), target);
      (sse2 ? PlayerModel_CollideClothPinnedSse2 : PlayerModel_CollideClothPinned)(in, target);
      for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 4; ++c)
          EXPECT_NEAR(in->positions.get()[4 * i + c], target[4 * i + c], 1e-4f) << "particle " << i << " dt " << dt;
    }
  }
}

TEST(CLOTH_SOLVER, ARootJumpFeedsAtMostTheSpeedLimitIntoTheFreeParticles) {
  WINDOW_BLOCK window;
  cloth_writer::GARMENT g = cloth_fixture::Strip(16, 8);
  g.max_speed_horizontal = 30.0f;
  g.max_speed_vertical = 10.0f;
  g.inertia_horizontal = g.inertia_vertical = 0.5f;
  g.damping = 1.0f;
  CLOTH_INSTANCE* in = cloth_fixture::Instance(&window, cloth_fixture::Bind(&window, g));
  PALETTE palette(1);
  PlayerModel_ResetCloth(in, palette.data(), 1.0f);
  palette.Translate(0, 1000.0f, -1000.0f, 0.2f);  // far in x and y, a little in z
  const float dt = 2.0f / 64.0f;  // two substeps
  PlayerModel_StepCloth(in, palette.data(), 1.0f, kNoForce, dt);
  // Simulation space moves with the root: a free particle is carried along
  // but for the inertia, which lags behind the jump, clamped per axis.
  const float* p = in->positions.get() + 4 * 8;
  EXPECT_FLOAT_EQ(p[0], 8.0f - 30.0f * dt);
  EXPECT_FLOAT_EQ(p[1], 10.0f * dt);
  EXPECT_FLOAT_EQ(p[2], -0.5f * 0.2f) << "within the limit: the inertia's share of the motion";
  EXPECT_EQ(in->last_root[0], 1000.0f);
  EXPECT_EQ(in->last_inertia_step[0], -30.0f * dt / 2.0f) << "C of the last substep, world x is simulation x";
}

TEST(CLOTH_SOLVER, WithDampingOneTheVelocityIsDroppedAndWithZeroItIsKept) {
  for (float damping : {0.0f, 1.0f}) {
    WINDOW_BLOCK window;
    cloth_writer::GARMENT g = cloth_fixture::Strip(16, 8);
    g.damping = damping;
    CLOTH_INSTANCE* in = cloth_fixture::Instance(&window, cloth_fixture::Bind(&window, g));
    PALETTE palette(1);
    PlayerModel_ResetCloth(in, palette.data(), 1.0f);
    in->previous.get()[4 * 9 + 2] -= 0.5f;  // particle 9 moving along z
    in->inverse_substep = 64.0f;            // as after a step of the same length
    PlayerModel_StepCloth(in, palette.data(), 1.0f, kNoForce, 1.0f / 64.0f);
    EXPECT_FLOAT_EQ(in->positions.get()[4 * 9 + 2], damping == 1.0f ? 0.0f : 0.5f) << damping;
  }
}

TEST(CLOTH_SOLVER, AZeroOrNonFiniteStepMovesNothingButRecordsTheRoot) {
  const float steps[] = {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
  for (float dt : steps) {
    for (int sse2 = 0; sse2 < 2; ++sse2) {
      WINDOW_BLOCK window;
      CLOTH_INSTANCE* in = cloth_fixture::Instance(&window, cloth_fixture::Bind(&window, cloth_writer::ClothWriter_DefaultGarment()));
      PALETTE palette(4);
      PlayerModel_ResetCloth(in, palette.data(), 1.0f);
      std::vector<float> before(in->positions.get(), in->positions.get() + 4 * 64);
      const float inverse = in->inverse_substep;
      palette.Translate(0, 5.0f, 6.0f, 7.0f);
      (sse2 ? PlayerModel_StepClothSse2 : PlayerModel_StepCloth)(in, palette.data(), 2.0f, kDown, dt);
      EXPECT_EQ(std::memcmp(before.data(), in->positions.get(), before.size() * 4), 0) << dt;
      EXPECT_EQ(in->inverse_substep, inverse);
      EXPECT_EQ(in->last_root[1], 6.0f) << "that frame's root motion is not applied later";
      EXPECT_EQ(in->output_matrix[0][0], 0.5f) << "the spaces follow the scale";
    }
  }
}

// Two free particles, one constraint of each kind: the endpoints' motion.
struct PAIR {
  WINDOW_BLOCK window;
  CLOTH_INSTANCE* in = nullptr;
  PAIR(float length, float wa, float wb, bool minimum) {
    cloth_writer::GARMENT g = cloth_fixture::Strip(16, 8);
    (minimum ? g.min_distances : g.distances).push_back(cloth_writer::CONSTRAINT{8, 9, length, wa, wb});
    in = cloth_fixture::Instance(&window, cloth_fixture::Bind(&window, g));
  }
  float* At(int i) { return in->positions.get() + 4 * i; }
  void Place(float a, float b) {
    At(8)[0] = a, At(9)[0] = b;
    At(8)[1] = At(9)[1] = At(8)[2] = At(9)[2] = 0.0f;
    At(8)[3] = At(9)[3] = 1.0f;
  }
};

TEST(CLOTH_CONSTRAINTS, DistancePairsMoveByTheirWeightedErrorInBothForms) {
  const struct {
    float a, b, length, wa, wb;
    float end_a, end_b;
    const char* what;
  } cases[] = {{0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, "weights 1: each end moves by the whole error"},
               {0.0f, 2.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, "weight 0 stays put"},
               {0.0f, 0.5f, 1.0f, 1.0f, 1.0f, -0.5f, 1.0f, "a compressed pair is pushed apart"},
               {3.0f, 3.0f, 1.0f, 1.0f, 1.0f, 3.0f, 3.0f, "a coincident pair gets no correction"}};
  for (const auto& c : cases) {
    for (int sse2 = 0; sse2 < 2; ++sse2) {
      PAIR pair(c.length, c.wa, c.wb, false);
      pair.Place(c.a, c.b);
      (sse2 ? PlayerModel_SolveClothDistancesSse2 : PlayerModel_SolveClothDistances)(pair.in);
      EXPECT_NEAR(pair.At(8)[0], c.end_a, 1e-5f) << c.what << (sse2 ? " (SSE2)" : "");
      EXPECT_NEAR(pair.At(9)[0], c.end_b, 1e-5f) << c.what << (sse2 ? " (SSE2)" : "");
      EXPECT_EQ(pair.At(8)[3], 1.0f);
    }
  }
}

TEST(CLOTH_CONSTRAINTS, MinimumDistancesOnlyPushCloserPairsApartByTheScaledLength) {
  const struct {
    float b, scale, end_b;
    const char* what;
  } cases[] = {{3.0f, 1.0f, 3.0f, "a longer pair is unchanged"},
               {0.5f, 1.0f, 1.0f, "a closer pair is pushed to the length"},
               {1.5f, 2.0f, 2.0f, "the length is scaled"},
               {0.0f, 1.0f, 0.0f, "a coincident pair gets no correction"}};
  for (const auto& c : cases) {
    for (int sse2 = 0; sse2 < 2; ++sse2) {
      PAIR pair(1.0f, 0.0f, 1.0f, true);
      pair.in->min_distance_scale = c.scale;
      pair.Place(0.0f, c.b);
      (sse2 ? PlayerModel_SolveClothMinDistanceSse2 : PlayerModel_SolveClothMinDistance)(pair.in);
      EXPECT_NEAR(pair.At(9)[0], c.end_b, 1e-5f) << c.what;
      EXPECT_EQ(pair.At(8)[0], 0.0f);
    }
  }
}

// A root of scale 2 turned about y: world points map into either space and
// the output matrix brings simulated points back into the model's space.
TEST(CLOTH_SPACES, BothSpacesLeadBackToModelSpace) {
  const float c = std::cos(0.7f), s = std::sin(0.7f), k = 2.0f;
  const float root[12] = {k * c, 0.0f, k * s, 10.0f, 0.0f, k, 0.0f, -3.0f, -k * s, 0.0f, k * c, 4.0f};
  const float model[3] = {1.0f, 2.0f, 3.0f};
  float world[3];
  for (int i = 0; i < 3; ++i) world[i] = root[4 * i] * model[0] + root[4 * i + 1] * model[1] + root[4 * i + 2] * model[2] + root[4 * i + 3];
  for (uint32_t model_space : {0u, 1u}) {
    WINDOW_BLOCK window;
    cloth_writer::GARMENT g = cloth_fixture::Strip(8, 8);
    g.model_space = model_space;
    CLOTH_INSTANCE* in = cloth_fixture::Instance(&window, cloth_fixture::Bind(&window, g));
    const KZMATRIX w = PlayerModel_ComputeClothSpaces(in, root, k);
    float sim[4], back[3];
    for (int j = 0; j < 4; ++j) sim[j] = world[0] * w.m[0][j] + world[1] * w.m[1][j] + world[2] * w.m[2][j] + w.m[3][j];
    EXPECT_NEAR(sim[3], 1.0f, 1e-6f);
    for (int j = 0; j < 3; ++j)
      back[j] = sim[0] * in->output_matrix[0][j] + sim[1] * in->output_matrix[1][j] + sim[2] * in->output_matrix[2][j] +
                in->output_matrix[3][j];
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(back[j], model[j], 1e-4f) << "space " << model_space << " axis " << j;
    if (model_space) {
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(sim[j], model[j], 1e-4f) << "simulated in the model's own space";
    } else {
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(sim[j], (world[j] - root[4 * j + 3]) / k, 1e-5f) << "world axes";
    }
  }
}

// The writer's garment walked, turned and stopped for 40 frames in both forms.
TEST(CLOTH_FORMS, TheSseAndSse2FormsAgreeOverAWalk) {
  WINDOW_BLOCK window;
  CLOTH_RESOURCE* r = cloth_fixture::Bind(&window, cloth_writer::ClothWriter_DefaultGarment());
  CLOTH_INSTANCE* forms[2] = {cloth_fixture::Instance(&window, r), cloth_fixture::Instance(&window, r)};
  PALETTE palette(4);
  for (int f = 0; f < 40; ++f) {
    const float a = 0.05f * f;
    palette.m[0] = std::cos(a), palette.m[2] = std::sin(a), palette.m[8] = -std::sin(a), palette.m[10] = std::cos(a);
    palette.Translate(0, 3.0f * f, 0.0f, f < 30 ? 1.5f * f : 45.0f);
    palette.Translate(2, 0.0f, 2.0f * std::sin(0.4f * f), 4.0f * std::sin(0.3f * f));
    palette.Translate(3, 0.0f, -2.0f * std::sin(0.4f * f), -4.0f * std::sin(0.3f * f));
    if (f == 0) {
      PlayerModel_ResetCloth(forms[0], palette.data(), 1.0f);
      PlayerModel_ResetClothSse2(forms[1], palette.data(), 1.0f);
    }
    PlayerModel_StepCloth(forms[0], palette.data(), 1.0f, kDown, 1.0f / 60.0f);
    PlayerModel_StepClothSse2(forms[1], palette.data(), 1.0f, kDown, 1.0f / 60.0f);
  }
  // Within 1e-4 of each value's size (positions reach 100).
  for (int i = 0; i < 4 * 64; ++i) {
    const float a = forms[0]->positions.get()[i], b = forms[1]->positions.get()[i];
    EXPECT_LE(std::fabs(a - b), 1e-4f * std::fmax(1.0f, std::fabs(a))) << "component " << i;
  }
  EXPECT_GT(cloth_fixture::Distance(forms[0]->positions.get() + 4 * 60, forms[0]->rest.get() + 4 * 60), 1.0f)
      << "the hem moved";
  alignas(16) CLOTH_RENDER_VERTEX out[2][32];
  PlayerModel_WriteClothVertices(forms[0], out[0]);
  PlayerModel_WriteClothVerticesSse2(forms[1], out[1]);
  for (int v = 0; v < 32; ++v) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(out[0][v].position[c], out[1][v].position[c], 1e-3f);
      // 1e-4 of a unit vector and one step of the truncation: 4 steps of 1/32767.
      EXPECT_NEAR(out[0][v].normal[c], out[1][v].normal[c], 4);
      EXPECT_NEAR(out[0][v].tangent[c], out[1][v].tangent[c], 4);
    }
  }
}

TEST(CLOTH_FORMS, ARunResetsWhenAskedThenSteps) {
  WINDOW_BLOCK window;
  CLOTH_RESOURCE* r = cloth_fixture::Bind(&window, cloth_writer::ClothWriter_DefaultGarment());
  CLOTH_INSTANCE* run = cloth_fixture::Instance(&window, r);
  CLOTH_INSTANCE* by_hand = cloth_fixture::Instance(&window, r);
  alignas(16) float matrices[48] = {};
  for (int b = 0; b < 4; ++b) matrices[12 * b] = matrices[12 * b + 5] = matrices[12 * b + 10] = 1.0f;
  float* palette = reinterpret_cast<float*>(window.Take(sizeof matrices, 16));
  std::memcpy(palette, matrices, sizeof matrices);
  GFX_SKINNED_PART part{{Gfx_PaletteHeader(1, 4, 3, 4), 1.0f, 48, reinterpret_cast<uint8_t*>(palette)}, nullptr};
  CLOTH_JOB_PARAMETERS job{run, &part, nullptr, nullptr, 1.0f, {0.0f, -1.0f, 0.0f, 0.0f}, 1, 1.0f / 60.0f};
  // The garment's bindings name bones 0-3: a palette of three is refused.
  part.palette.header = Gfx_PaletteHeader(1, 4, 3, 3);
  EXPECT_EQ(PlayerModel_ClothPaletteFits(run, &part), 0);
  std::vector<uint8_t> untouched(reinterpret_cast<uint8_t*>(run), reinterpret_cast<uint8_t*>(run) + 208);
  PlayerModel_RunClothSimulation(&job);
  EXPECT_EQ(std::memcmp(untouched.data(), run, 208), 0) << "nothing ran";
  part.palette.header = Gfx_PaletteHeader(1, 4, 3, 4);
  EXPECT_EQ(PlayerModel_ClothPaletteFits(run, &part), 1);
  EXPECT_EQ(PlayerModel_ClothPaletteFits(run, nullptr), 0);
  PlayerModel_RunClothSimulation(&job);
  PlayerModel_ResetCloth(by_hand, palette, 1.0f);
  PlayerModel_StepCloth(by_hand, palette, 1.0f, kDown, 1.0f / 60.0f);
  EXPECT_EQ(std::memcmp(run->positions.get(), by_hand->positions.get(), 16 * 64), 0)
      << "no processor test is handed down here: the SSE form";
}

// The processor test handed down chooses the form of the run and of the
// vertex writer; without it (a world without the shell) the SSE forms run.
TEST(CLOTH_FORMS, TheProcessorTestChoosesTheKernels) {
  WINDOW_BLOCK window;
  CLOTH_RESOURCE* r = cloth_fixture::Bind(&window, cloth_writer::ClothWriter_DefaultGarment());
  auto* palette = reinterpret_cast<float*>(window.Take(48 * 4, 16));
  std::memset(palette, 0, 48 * 4);
  for (int b = 0; b < 4; ++b) palette[12 * b] = palette[12 * b + 5] = palette[12 * b + 10] = 1.0f;
  palette[3] = 4.0f;
  GFX_SKINNED_PART part{{Gfx_PaletteHeader(1, 4, 3, 4), 1.0f, 48, reinterpret_cast<uint8_t*>(palette)}, nullptr};
  std::vector<float> ran[2];
  for (int sse2 = 0; sse2 < 2; ++sse2) {
    GFX_RENDER_SERVICES services{};
    services.Main_HasSse2 = [] { return int32_t{1}; };
    Gfx_SetRenderServices(sse2 ? &services : nullptr);
    CLOTH_INSTANCE* chosen = cloth_fixture::Instance(&window, r);
    CLOTH_INSTANCE* direct = cloth_fixture::Instance(&window, r);
    auto* out = reinterpret_cast<CLOTH_RENDER_VERTEX*>(window.Take(PlayerModel_ClothOutputSize(chosen)));
    CLOTH_RENDER_VERTEX expected[32];
    CLOTH_JOB_PARAMETERS job{chosen, &part, nullptr, out, 1.0f, {0.0f, -1.0f, 0.0f, 0.0f}, 1, 1.0f / 60.0f};
    PlayerModel_RunClothSimulation(&job);
    PlayerModel_WriteClothOutput(&job);
    (sse2 ? PlayerModel_ResetClothSse2 : PlayerModel_ResetCloth)(direct, palette, 1.0f);
    (sse2 ? PlayerModel_StepClothSse2 : PlayerModel_StepCloth)(direct, palette, 1.0f, kDown, 1.0f / 60.0f);
    (sse2 ? PlayerModel_WriteClothVerticesSse2 : PlayerModel_WriteClothVertices)(direct, expected);
    Gfx_SetRenderServices(nullptr);
    EXPECT_EQ(std::memcmp(chosen->positions.get(), direct->positions.get(), 16 * 64), 0) << sse2;
    EXPECT_EQ(std::memcmp(out, expected, sizeof expected), 0) << sse2;
    ran[sse2].assign(chosen->positions.get(), chosen->positions.get() + 4 * 64);
  }
  EXPECT_NE(ran[0], ran[1]) << "the forms differ in the last bits, so the choice shows";
}

}  // namespace
}  // namespace cloth_solver_test
