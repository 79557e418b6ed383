#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "render/model/character_ao.h"
#include "render/model/model.h"
#include "render/resource/texture_handler.h"
#include "render/view/view.h"
#include "render/display/display.h"
#include "render/effects/stereo.h"
#include "render/render_services.h"
#include "render/scene/materials/material.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tools/effects/effects_writer.h"

namespace character_ao_test {

using namespace package_test;

TEST(AOCapsules, ResourcesAreCheckedBeforeUse) {
  EFFECTS_CAPSULES two = EffectsWriter_DefaultPlayerCapsules();
  const std::vector<uint8_t> good = EffectsWriter_BuildCapsules(two);
  alignas(16) uint8_t buffer[512];
  ASSERT_LE(good.size(), sizeof buffer);
  std::memcpy(buffer, good.data(), good.size());
  uint32_t segments = 0, spheres = 0;
  const AO_SPHERE_RECORD* table = nullptr;
  ASSERT_EQ(Gfx_CheckAOCapsules(buffer, static_cast<uint32_t>(good.size()), &segments, &spheres, &table), 1);
  EXPECT_EQ(segments, 2u);
  EXPECT_EQ(spheres, 3u);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(table), buffer + 32) << "two segments end at 24: the table at 32";
  EXPECT_FLOAT_EQ(table[1].t, 0.5f);

  struct CASE {
    const char* what;
    uint32_t word_at, word;
    uint32_t size;
  } cases[] = {
      {"short of the counts", 0, 2, 7},
      {"a sphere past the end", 0, 2, static_cast<uint32_t>(good.size()) - 1},
      {"more segments than bytes", 0, 0x10000000u, static_cast<uint32_t>(good.size())},
      {"more spheres than bytes", 4, 0xFFFFFFFFu, static_cast<uint32_t>(good.size())},
      {"a segment naming sphere 3 of 3", 12, 3, static_cast<uint32_t>(good.size())},
  };
  for (const CASE& c : cases) {
    std::memcpy(buffer, good.data(), good.size());
    std::memcpy(buffer + c.word_at, &c.word, 4);
    EXPECT_EQ(Gfx_CheckAOCapsules(buffer, c.size, nullptr, nullptr, nullptr), 0) << c.what;
  }
  const std::vector<uint8_t> empty = EffectsWriter_BuildCapsules(EFFECTS_CAPSULES{});
  EXPECT_EQ(Gfx_CheckAOCapsules(empty.data(), 8, &segments, &spheres, nullptr), 1);
  EXPECT_EQ(spheres, 0u);
}

TEST(AOTextures, BlobLevelZeroIsAHalfDiscABandAndAHalfDisc) {
  std::vector<uint8_t> t(64 * 128);
  Gfx_BuildAOBlobLevel(0, t.data());
  // d = 2/64: texel (k, n) at x = (k + 0.5)/32 - 1, y = (n + 0.5)/32 - 1.
  auto expect = [](int k, int n) {
    const double x = (k + 0.5) / 32.0 - 1.0, y = (n + 0.5) / 32.0 - 1.0;
    const double v = (1.0 - std::sqrt(x * x + y * y)) * 255.0;
    return static_cast<int>(v < 0 ? 0 : v > 255 ? 255 : v);
  };
  EXPECT_EQ(t[0], 0) << "the corner lies outside the disc";
  EXPECT_EQ(t[31 * 64 + 31], expect(31, 31));
  EXPECT_EQ(t[31 * 64 + 31], 249) << "(1 - sqrt(2)/64) * 255";
  EXPECT_EQ(t[10 * 64 + 20], expect(20, 10));
  for (int n = 32; n < 96; ++n) EXPECT_EQ(std::memcmp(&t[n * 64], &t[31 * 64], 64), 0) << n;
  for (int n = 96; n < 128; ++n) EXPECT_EQ(std::memcmp(&t[n * 64], &t[(127 - n) * 64], 64), 0) << n;
}

// One capsule from (0, 10, 0) to (10, 10, 0), both radius 1, under a light
// at elevation 45 and azimuth 0: the light comes along (1, 1, 0)/sqrt 2, so
// P = (1, 1, 0), the floor points are F_A = (-10, 0, 0) and F_B = (0, 0, 0),
// n = (-1, 1, 0)/sqrt 2 and m = (0, 0, -1).
TEST(AOShape, OneCapsulesTwentyFourVertices) {
  AO_LIGHT light{};
  light.elevation = 45;
  light.azimuth = 0;
  light.spread = 9.5f;
  Gfx_DeriveAOLight(&light, 0);
  ASSERT_NEAR(light.direction[0], 0.70710678f, 1e-4f);
  ASSERT_NEAR(light.direction[1], 0.70710678f, 1e-4f);
  ASSERT_NEAR(light.direction[2], 0.0f, 1e-6f);
  const float a[4] = {0, 10, 0, 1}, b[4] = {10, 10, 0, 1};
  float points[13][3], intensity[13];
  Gfx_ShapeAOCapsule(a, b, &light, 275.0f, points, intensity);
  const double G = light.tan_spread * light.inv_cos_elevation;
  const double s = 1.0 * light.inv_cos_spread + 10.0 * G;  // both ends alike
  const double along = std::sqrt(2.0) * s / (1.0 - G / std::sqrt(2.0));
  const double expect[13][2] = {{along, s},   {along, 0},         {along, -s},        {0, s},   {0, 0},
                                {0, -s},      {-10, s},           {-10, 0},           {-10, -s}, {-10 - along, s},
                                {-10 - along, 0}, {-10 - along, -s}, {-5, 0}};
  for (int k = 0; k < 13; ++k) {
    EXPECT_NEAR(points[k][0], expect[k][0], 1e-3) << k;
    EXPECT_NEAR(points[k][1], 0.0, 1e-4) << k;
    EXPECT_NEAR(points[k][2], expect[k][1], 1e-3) << k;
    EXPECT_NEAR(intensity[k], 255.0 * 10 / 275, 1e-3) << k;
  }
  uint8_t v[24][8];
  Gfx_WriteAOVertices(points, intensity, v);
  for (int i = 0; i < 24; ++i) {
    const int k = AO_STRIP_POINTS[i];
    int16_t x, z;
    std::memcpy(&x, v[i], 2);
    std::memcpy(&z, v[i] + 2, 2);
    EXPECT_EQ(x, static_cast<int16_t>(points[k][0] * 10.0f)) << i;
    EXPECT_EQ(z, static_cast<int16_t>(points[k][2] * 10.0f)) << i;
    EXPECT_EQ(v[i][4], k);
    EXPECT_EQ(v[i][5], 9) << "255 * 10 / 275 truncated";
  }
  // Far off the court the coordinates saturate instead of wrapping.
  points[4][0] = 5000.0f;
  points[4][2] = -1.0e9f;
  Gfx_WriteAOVertices(points, intensity, v);
  int16_t x, z;
  std::memcpy(&x, v[2], 2);
  std::memcpy(&z, v[2] + 2, 2);
  EXPECT_EQ(AO_STRIP_POINTS[2], 4);
  EXPECT_EQ(x, 32767);
  EXPECT_EQ(z, -32768);
}

// The module over "colorfx.iff" as the writer ships it, with a made-up
// two-joint model ("root", "tip") in the address window.
class AO_MODULE : public ::testing::Test {
 protected:
  void SetUp() override {
    Gfx_RegisterTextureResourceHandler();
    Gfx_RegisterAOCapsuleHandler();
    std::vector<uint8_t> file;
    ASSERT_EQ(EffectsWriter_BuildPackage(&file), 1);
    files.Add("colorfx.iff", file);
    ASSERT_EQ(LoadPackage(&context, EFFECTS_PACKAGE_CONTEXT, "colorfx.iff", &heap, &work), 1);
    page = Window_AllocPages(4096, 1);
    ASSERT_NE(page, nullptr);
    auto* joints = static_cast<GFX_MODEL_JOINT*>(page);
    joints[0] = GFX_MODEL_JOINT{};
    joints[1] = GFX_MODEL_JOINT{};
    joints[0].name_hash = Util_HashWideString(u"root", KZHASH_NO_LIMIT);
    joints[1].name_hash = Util_HashWideString(u"tip", KZHASH_NO_LIMIT);
    model = reinterpret_cast<GFX_MODEL*>(static_cast<uint8_t*>(page) + 256);
    std::memset(static_cast<void*>(model), 0, sizeof(GFX_MODEL));
    model->joint_count = 2;
    model->joints.offset = Window_ToOffset(joints);
    for (int j = 0; j < 2; ++j)
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrices[j].m[r][c] = r == c ? 1.0f : 0.0f;
    matrices[1].m[3][0] = 10.0f;  // the tip 10 along x
    matrices[0].m[3][1] = matrices[1].m[3][1] = 5.0f;
  }
  void TearDown() override {
    Gfx_SetView(nullptr);
    while (Gfx_GetCharacterAOReferences() > 0) Gfx_ReleaseCharacterAO();
    Util_UnloadContextByHash(EFFECTS_PACKAGE_CONTEXT);
    Gfx_GetTextureResourceHandler()->Unlink();
    Gfx_GetAOCapsuleHandler()->Unlink();
    Window_FreePages(page, 4096);
  }
  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 20);
  KZSTATICCONTEXT context;
  void* page = nullptr;
  GFX_MODEL* model = nullptr;
  KZMATRIX matrices[2];
};

TEST_F(AO_MODULE, TwoStartsOneReleaseKeepsItRunningAndThePlayerKindTakesTheModelsJoints) {
  Gfx_InitCharacterAO(0);
  Gfx_InitCharacterAO(0);
  Gfx_ReleaseCharacterAO();
  EXPECT_EQ(Gfx_GetCharacterAOReferences(), 1);
  ASSERT_NE(Gfx_GetAOBlobTexture(), nullptr);
  Gfx_RegisterAOCaster(6, 1, model);
  const AO_CAPSULE_SET* set = Gfx_GetAOCapsuleSet(6);
  ASSERT_EQ(set->sphere_count, 3);
  EXPECT_EQ(set->segment_count, 2);
  EXPECT_EQ(set->spheres[0].joint_a, 0);
  EXPECT_EQ(set->spheres[0].joint_b, 1);
  EXPECT_EQ(Gfx_GetAOCapsuleSet(3)->sphere_count, 0) << "the cheerleader kind ships empty";
  Gfx_AllocAOBounds();
  Gfx_AddAOCaster(6, matrices);
  float out[19][4];
  AO_CASTER caster = *Gfx_GetAOCaster(0);
  ASSERT_EQ(Gfx_PlaceAOCasters(&caster, 1, nullptr, out, 19), 3);
  // Centres at t = 0, 0.5 and 1 between the two joints.
  EXPECT_FLOAT_EQ(out[1][0], 5.0f);
  EXPECT_FLOAT_EQ(out[1][1], 5.0f);
  EXPECT_FLOAT_EQ(out[2][0], 10.0f);
  EXPECT_FLOAT_EQ(out[0][3], 0.18f);
  Gfx_ReleaseCharacterAO();
  EXPECT_EQ(Gfx_GetCharacterAOReferences(), 0);
  Gfx_RegisterAOCaster(6, 2, model);
  Gfx_AddAOCaster(6, matrices);
  EXPECT_EQ(Gfx_GetAOCasterCount(), 0) << "nothing is listed while the module is stopped";
}

TEST_F(AO_MODULE, The129thCasterAndCastersBeyondTheRegisteredOnesAreIgnored) {
  Gfx_InitCharacterAO(0);
  Gfx_RegisterAOCaster(6, 1, model);
  Gfx_RegisterAOCaster(6, 1, model);
  Gfx_AddAOCaster(6, matrices);
  Gfx_AddAOCaster(6, matrices);
  EXPECT_EQ(Gfx_GetAOCasterCount(), 1) << "one pair registered once";
  for (uint32_t key = 2; key <= 200; ++key) Gfx_RegisterAOCaster(6, key, model);
  for (int i = 0; i < 200; ++i) Gfx_AddAOCaster(6, matrices);
  EXPECT_EQ(Gfx_GetAOCasterCount(), AO_MAX_CASTERS);
  Gfx_ClearAOCasters();
  EXPECT_EQ(Gfx_GetAOCasterCount(), 0);
}

TEST_F(AO_MODULE, ACasterWhoseShadowLiesOutsideASidePlaneIsCulledAndCountsNoSpheres) {
  Gfx_InitCharacterAO(0);
  Gfx_RegisterAOCaster(6, 1, model);
  Gfx_RegisterAOCaster(6, 2, model);
  Gfx_AllocAOBounds();
  KZMATRIX far_matrices[2] = {matrices[0], matrices[1]};
  far_matrices[0].m[3][0] += 1000.0f;
  far_matrices[1].m[3][0] += 1000.0f;
  AO_CASTER casters[2] = {{6, far_matrices, 0, 1}, {6, matrices, 0, 1}};
  // Negated planes: inside is n.p + d < 0. The first keeps x below 500;
  // the others hold everything.
  const float planes[4][4] = {{1, 0, 0, -500}, {0, 0, 0, -1}, {0, 0, 0, -1}, {0, 0, 0, -1}};
  float out[40][4];
  EXPECT_EQ(Gfx_PlaceAOCasters(casters, 2, planes, out, 40), 3);
  EXPECT_EQ(casters[0].active, 0);
  EXPECT_EQ(casters[1].active, 1);
  EXPECT_FLOAT_EQ(out[1][0], 5.0f) << "the kept caster's spheres overwrite the culled one's";
  // A shadow reaching across the plane keeps its caster.
  AO_CASTER near_edge[1] = {{6, matrices, 0, 1}};
  const float edge[4][4] = {{1, 0, 0, -6}, {0, 0, 0, -1}, {0, 0, 0, -1}, {0, 0, 0, -1}};
  EXPECT_EQ(Gfx_PlaceAOCasters(near_edge, 1, edge, out, 40), 3);
  // No room left in the frame's spheres: the caster is dropped.
  AO_CASTER full[1] = {{6, matrices, 0, 1}};
  EXPECT_EQ(Gfx_PlaceAOCasters(full, 1, nullptr, out, 2), 0);
  EXPECT_EQ(full[0].active, 0);
}

TEST_F(AO_MODULE, ThePassRebuildsTheRampOnlyWhenTheShadingChangesAndEmptiesItsLists) {
  Gfx_InitCharacterAO(0);
  Gfx_RegisterAOCaster(6, 1, model);
  Gfx_AllocAOBounds();
  Gfx_SetView(Gfx_GetMainView());
  const uint32_t builds = Gfx_GetAORampBuilds();
  for (int frame = 0; frame < 3; ++frame) {
    Gfx_AddAOCaster(6, matrices);
    const float ball[3] = {0, 12, -40};
    Gfx_AddAOBlob(ball, 12);
    Gfx_DrawCharacterAO();
    EXPECT_EQ(Gfx_GetAOCasterCount(), 0);
  }
  EXPECT_EQ(Gfx_GetAORampBuilds(), builds + 1) << "built once for the first light, kept since";
  Gfx_GetAOShading()->ramp_top = 0.6f;
  Gfx_AddAOCaster(6, matrices);
  Gfx_DrawCharacterAO();
  EXPECT_EQ(Gfx_GetAORampBuilds(), builds + 2);
  Gfx_SetView(nullptr);
}

TEST(AOTextures, TheRampFollowsTheShadingParameters) {
  AO_SHADING s = {275, 5, -2.2f, 0.25f, 0.5f};
  std::vector<uint8_t> ramp(256 * 256);
  Gfx_BuildAORamp(&s, ramp.data());
  // Row 0: n = 255, f = 2.8, g = 0.5; column 255 saturates at 1 * 0.5.
  EXPECT_EQ(ramp[255], static_cast<uint8_t>(0.5f * 255.0f));
  // Row 255: n = 0, f = -2.2: every column clamps to 0.
  for (int j = 0; j < 256; ++j) EXPECT_EQ(ramp[255 * 256 + j], 0) << j;
  EXPECT_EQ(ramp[100], static_cast<uint8_t>(std::min(1.0f, 100.0f / 255.0f * 2.8f) * 0.5f * 255.0f));
}

// A node of two materials: "Default" (states 3, 13, 67, 4, 10, 11) and the
// enabled one the shadows' states go into.
TEST(AOMaterial, TheEnabledMaterialTakesItsStatesFromTheDefaultOne) {
  using namespace scene_writer;
  auto state = [](uint32_t number, uint16_t at) {
    PARAMETER p;
    p.name_hash = scene_fixture::H(u"state") + number;
    p.flags = Flags(2, 3);
    p.index = static_cast<uint16_t>(number);
    p.value_offset = at;
    return p;
  };
  SCENE sc;
  DEFINITION d;
  d.name_hash = scene_fixture::H(u"floor");
  d.data_size = 112;
  const uint32_t from[] = {3, 13, 67, 4, 10, 11};
  const uint32_t into[] = {3, 13, 67, 6, 7, 4, 10, 11};
  for (int m = 0; m < 2; ++m) {
    MATERIAL mat;
    mat.name_hash = m ? scene_fixture::H(u"shadowed") : Util_HashNameConst("Default");
    mat.enable_offset = static_cast<uint16_t>(4 * m);
    PART part;
    part.name_hash = scene_fixture::H(u"body");
    part.record_offset = static_cast<uint16_t>(8 + 16 * m);
    part.draw_kind = 5;
    part.count_offset = 40;
    if (m == 0)
      for (int i = 0; i < 6; ++i) part.parameters.push_back(state(from[i], static_cast<uint16_t>(48 + 4 * i)));
    else
      for (int i = 0; i < 8; ++i) part.parameters.push_back(state(into[i], static_cast<uint16_t>(72 + 4 * i)));
    mat.parts.push_back(part);
    d.materials.push_back(mat);
  }
  PARAMETER ao_switch;  // the shadows' switch, a float at 104
  ao_switch.name_hash = 0x2906fbaeu;
  ao_switch.value_offset = 104;
  d.parameters.push_back(ao_switch);
  sc.definitions.push_back(d);
  NODE n;
  n.definition = 0;
  n.data.assign(112, 0);
  sc.nodes.push_back(n);
  scene_fixture::BOUND_SCENE scene(sc);
  ASSERT_TRUE(scene.bound);
  GFX_SCENE_NODE* node = scene.Node(0);
  Gfx_EnableMaterialByIndex(node, 1);
  GFX_PARAMETER_HANDLE defaults, shadowed;
  ASSERT_EQ(Gfx_FindScenePart(node, Util_HashNameConst("Default"), scene_fixture::H(u"body"), &defaults), 1);
  ASSERT_EQ(Gfx_FindScenePart(node, scene_fixture::H(u"shadowed"), scene_fixture::H(u"body"), &shadowed), 1);
  auto read = [&](uint32_t number) {
    int found = 0;
    return Gfx_GetPartRenderState(shadowed, number, &found);
  };
  // Blending and alpha testing on: booleans, the blend op and the alpha
  // reference and function copied, the blend factors source alpha over its
  // inverse.
  const uint32_t values[] = {7, 3, 4, 2, 90, 6};
  for (int i = 0; i < 6; ++i) Gfx_SetPartRenderState(defaults, from[i], values[i]);
  Gfx_ConfigureAOMaterial(node);
  const struct {
    uint32_t state, want;
  } on[] = {{3, 1}, {13, 1}, {67, 4}, {6, 5}, {7, 6}, {4, 1}, {10, 90}, {11, 6}};
  for (const auto& c : on) EXPECT_EQ(read(c.state), c.want) << "state " << c.state;
  // Both off: the dependent states stay as they were.
  for (int i = 0; i < 6; ++i) Gfx_SetPartRenderState(defaults, from[i], 0);
  Gfx_SetPartRenderState(defaults, 67, 9);
  Gfx_ConfigureAOMaterial(node);
  for (const auto& c : on) EXPECT_EQ(read(c.state), c.state == 3 || c.state == 13 || c.state == 4 ? 0u : c.want) << "state " << c.state;
  // Binding the shadows' parameters marks the switch set and configures.
  Gfx_SetPartRenderState(defaults, 13, 1);
  Gfx_BindAOParameters(node, 0);
  float value = 0.0f;
  std::memcpy(&value, node->data.get() + 104, 4);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(read(13), 1u);
}

// The pass's three conditions read the arena, stereo output, the venue and
// the front-end setting; each row changes one of them.
namespace {
struct AO_CONDITION_WORLD {
  int32_t arena_alternate, stereo_mode, menu_setting, second_venue, venue_kind_3_to_5;
};
AO_CONDITION_WORLD world;
STADIUMDATA* const CURRENT_VENUE = reinterpret_cast<STADIUMDATA*>(&world);
}  // namespace

TEST(AOConditions, AlternateLightingVenueSkipAndLightCountFollowTheirServices) {
  struct ROW {
    const char* name;
    AO_CONDITION_WORLD in;
    int32_t alternate, skipped, lights;
  };
  const ROW rows[] = {
      {"nothing asked", {0, 0, 0, 0, 0}, 0, 0, 2},
      {"arena asks", {1, 0, 0, 0, 0}, 1, 0, 2},
      {"arena asks under stereo", {1, 2, 0, 0, 0}, 0, 0, 2},
      {"front-end setting 2", {0, 0, 2, 0, 0}, 0, 0, 1},
      {"front-end setting 1", {0, 0, 1, 0, 0}, 0, 0, 2},
      {"second venue, kind 3 to 5", {0, 0, 0, 1, 1}, 0, 1, 2},
      {"second venue, other kind", {0, 0, 0, 1, 0}, 0, 0, 2},
      {"kind 3 to 5, no second venue", {0, 0, 0, 0, 1}, 0, 0, 2},
  };
  GFX_RENDER_SERVICES services{};
  services.Arena_IsAOAlternateLighting = [] { return world.arena_alternate; };
  services.GameMode_GetMenuSetting = [] { return world.menu_setting; };
  services.GameMode_GetVenue = [] { return CURRENT_VENUE; };
  services.GameMode_GetSecondVenue = []() -> const STADIUMDATA* { return world.second_venue ? CURRENT_VENUE : nullptr; };
  services.Venue_IsKindThreeToFive = [](const STADIUMDATA* venue) {
    return venue == CURRENT_VENUE ? world.venue_kind_3_to_5 : 0;
  };
  Gfx_SetRenderServices(&services);
  for (const ROW& r : rows) {
    world = r.in;
    Gfx_SetStereoMode(r.in.stereo_mode);
    EXPECT_EQ(Gfx_IsAOAlternateLightingWanted(), r.alternate) << r.name;
    EXPECT_EQ(Gfx_IsAOCapsulePassSkipped(), r.skipped) << r.name;
    EXPECT_EQ(Gfx_GetAOLightCount(), r.lights) << r.name;
  }
  Gfx_SetStereoMode(0);
  // A world without those layers: no alternate lighting, no skip, two lights.
  Gfx_SetRenderServices(nullptr);
  EXPECT_EQ(Gfx_IsAOAlternateLightingWanted(), 0);
  EXPECT_EQ(Gfx_IsAOCapsulePassSkipped(), 0);
  EXPECT_EQ(Gfx_GetAOLightCount(), 2);
}

}  // namespace character_ao_test
