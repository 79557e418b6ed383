// Cloth skinning, render vertices and the draw binding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/model/model.h"
#include "render/playermodel/cloth/cloth_skin.h"
#include "tests/render/playermodel/cloth/cloth_fixture.h"

namespace cloth_skin_test {
namespace {

using cloth_fixture::PALETTE;
using cloth_fixture::WINDOW_BLOCK;

TEST(CLOTH_SKIN, ParticlesTakeTheirBonesWeightedAndUnnormalisedThenTheSimulationSpace) {
  WINDOW_BLOCK window;
  cloth_writer::GARMENT g = cloth_fixture::Strip(8, 8);
  g.rest[4 * 3 + 1] = 2.0f;  // particle 3 at (3, 2, 0)
  g.skin[3] = cloth_writer::SKIN{{2, 0, 0}, {1024, 0, 0}};
  g.skin[5] = cloth_writer::SKIN{{2, 1, 0}, {256, 256, 0}};
  CLOTH_INSTANCE* in = cloth_fixture::Instance(&window, cloth_fixture::Bind(&window, g));
  PALETTE palette(3);
  // Bone 2: a quarter turn about z, then (10, 20, 30).
  palette.m[24 + 0] = 0, palette.m[24 + 1] = -1, palette.m[24 + 4] = 1, palette.m[24 + 5] = 0;
  palette.Translate(2, 10, 20, 30);
  palette.Translate(1, -2, 0, 0);
  KZMATRIX w{};
  for (int i = 0; i < 3; ++i) w.m[i][i] = 0.5f;
  w.m[3][0] = -1.0f, w.m[3][3] = 1.0f;
  alignas(16) float out[32];
  PlayerModel_SkinClothParticles(in, 6, &w, palette.data(), out);
  // (3, 2, 0) turned is (-2, 3, 0), moved (8, 23, 30), halved less 1 in x.
  EXPECT_FLOAT_EQ(out[12], 3.0f);
  EXPECT_FLOAT_EQ(out[13], 11.5f);
  EXPECT_FLOAT_EQ(out[14], 15.0f);
  EXPECT_FLOAT_EQ(out[15], 1.0f);
  // Particle 5 at (5, 0, 0): a quarter of (10, 25, 30) and of (3, 0, 0): short of the whole.
  EXPECT_FLOAT_EQ(out[20], 0.5f * 0.25f * 13.0f - 1.0f);
  EXPECT_FLOAT_EQ(out[21], 0.5f * 0.25f * 25.0f);
  EXPECT_FLOAT_EQ(out[23], 1.0f);
}

TEST(CLOTH_VERTICES, TheTangentFrameComesFromTheStencilsWithTheFacingsSign) {
  for (int sse2 = 0; sse2 < 2; ++sse2) {
    WINDOW_BLOCK window;
    cloth_writer::GARMENT g = cloth_fixture::Strip(16, 8);
    // Particle 8 at the origin; 7 and 9 along x, 10 above, 11 below.
    const float places[5][3] = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int i = 0; i < 5; ++i)
      for (int c = 0; c < 3; ++c) g.rest[4 * (7 + i) + c] = places[i][c];
    for (uint32_t facing : {1u, 2u, 3u}) g.vertices.push_back(cloth_writer::RENDER_VERTEX{8, -1, 1, 0, 2, 0, 3, 0, 0, facing, 0, 0});
    g.vertices.push_back(cloth_writer::RENDER_VERTEX{12, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0.5f, 0.5f});
    CLOTH_INSTANCE* in = cloth_fixture::Instance(&window, cloth_fixture::Bind(&window, g));
    std::memcpy(in->positions.get(), in->rest.get(), 16 * 16);
    std::memset(in->output_matrix, 0, sizeof in->output_matrix);
    // Model = simulation turned a quarter about y and moved 5 along z.
    in->output_matrix[0][2] = -1, in->output_matrix[1][1] = 1, in->output_matrix[2][0] = 1;
    in->output_matrix[3][2] = 5, in->output_matrix[3][3] = 1;
    CLOTH_RENDER_VERTEX out[4];
    (sse2 ? PlayerModel_WriteClothVerticesSse2 : PlayerModel_WriteClothVertices)(in, out);
    // D1 = (2, 0, 0) turned: (0, 0, -2); D2 = (0, -2, 0); D1 x D2 = (-4, 0, 0).
    EXPECT_EQ(out[0].position[0], 0.0f);
    EXPECT_EQ(out[0].position[2], 5.0f);
    const int16_t bitangent[4] = {0, 0, -32767, 0}, tangent[4] = {0, -32767, 0, 0};
    const int16_t front[4] = {-32767, 0, 0, 0}, back[4] = {32767, 0, 0, 0}, zero[4] = {0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(out[0].bitangent, bitangent, 8), 0) << out[0].bitangent[2];
    EXPECT_EQ(std::memcmp(out[0].tangent, tangent, 8), 0) << out[0].tangent[1];
    EXPECT_EQ(std::memcmp(out[0].normal, front, 8), 0) << "facing 1: +(D1 x D2)";
    EXPECT_EQ(std::memcmp(out[1].normal, back, 8), 0) << "facing 2: -(D1 x D2)";
    EXPECT_EQ(std::memcmp(out[2].normal, back, 8), 0) << "facing 3";
    EXPECT_EQ(std::memcmp(out[3].tangent, zero, 8), 0) << "coincident stencils: a zero frame";
    EXPECT_EQ(std::memcmp(out[3].normal, zero, 8), 0);
    EXPECT_EQ(std::memcmp(out[3].bitangent, zero, 8), 0);
    EXPECT_EQ(out[3].position[0], 0.0f) << "particle 12 at (12, 0, 0) turned onto -z";
    EXPECT_EQ(out[3].position[2], -7.0f);
  }
}

TEST(CLOTH_VERTICES, UnitComponentsQuantiseTowardZero) {
  const struct {
    float c;
    int16_t q;
  } cases[] = {{1.0f, 32767}, {-1.0f, -32767}, {0.5f, 16383}, {-0.00001f, 0}, {1.5f, 32767}, {-3.0f, -32767},
               {std::nanf(""), 32767}};
  for (const auto& c : cases) EXPECT_EQ(PlayerModel_QuantiseClothUnit(c.c), c.q) << c.c;
}

TEST(CLOTH_DRAW, TheBindingTakesTheFirstMeshsVertexBuffer) {
  WINDOW_BLOCK window;
  auto* model = reinterpret_cast<GFX_MODEL*>(window.Take(sizeof(GFX_MODEL), 16));
  auto* set = reinterpret_cast<GFX_MODEL_BUFFER_SET*>(window.Take(sizeof(GFX_MODEL_BUFFER_SET), 16));
  auto* stream = reinterpret_cast<GFX_MODEL_STREAM*>(window.Take(sizeof(GFX_MODEL_STREAM), 16));
  std::memset(model, 0, sizeof *model);
  std::memset(set, 0, sizeof *set);
  set->stream_count = 1;
  set->streams = stream;
  GFX_MESH_RECORD meshes[1] = {{model, nullptr, 0, nullptr}};
  GFX_MODEL_OBJECT object{1, meshes};
  GFX_SKINNED_PART part{};
  CLOTH_JOB_PARAMETERS job{};
  PlayerModel_DrawClothPart(&object, &part, &job);
  EXPECT_EQ(job.vertex_buffer, nullptr) << "a mesh without buffer sets has no vertex buffer";
  model->buffer_set_count = 1;
  model->buffer_sets = set;
  PlayerModel_DrawClothPart(&object, &part, &job);
  EXPECT_EQ(job.vertex_buffer, stream);

  CLOTH_JOB_PARAMETERS untouched{};
  PlayerModel_DrawClothPart(nullptr, &part, &untouched);
  PlayerModel_DrawClothPart(&object, nullptr, &untouched);
  GFX_MODEL_OBJECT empty{0, meshes};
  PlayerModel_DrawClothPart(&empty, &part, &untouched);
  EXPECT_EQ(untouched.vertex_buffer, nullptr);
  EXPECT_EQ(PlayerModel_GetFirstMesh(&empty), nullptr);
  EXPECT_EQ(PlayerModel_GetFirstMesh(nullptr), nullptr);
  EXPECT_EQ(PlayerModel_GetFirstMesh(&object), meshes);
  PlayerModel_DrawClothPart(&object, &part, nullptr);  // no job: drawn only
}

}  // namespace
}  // namespace cloth_skin_test
