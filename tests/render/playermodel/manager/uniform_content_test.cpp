// The uniform content as the writers make it, loaded through the scene and
// texture handlers: the tables find their garments by name, the shared
// low-detail bodies take their blend targets, and the sweat's droplet
// texture and spray scene are there.
#include <gtest/gtest.h>

#include <vector>

#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "render/model/model.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/manager/player_sweat.h"
#include "render/playermodel/manager/uniform_tables.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/cloth/cloth_writer.h"
#include "tools/model/model_writer.h"
#include "tools/players/uniform_scenes.h"

namespace uniform_content_test {

using namespace package_test;

// Builds the uniform content in memory, loads it as two packages and checks what the game's
// lookups then find. Each test starts from a fresh registry with both packages loaded, calls the
// table builder or the shared body loader, and follows the returned scene instances down to their
// models, streams and blend weights. The model tables are shared state, so the tests that rebuild
// them save a copy first and put it back at the end.
class UniformContent : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  // The order matters: the registry is reset before the handlers are registered, and they are
  // registered before the packages load, since loading passes resources to them. A failed ASSERT
  // here skips the test body, but TearDown still runs.
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_RegisterTextureResourceHandler();
    const std::vector<UNIFORM_CONTENT_ITEM> items = UniformScenes_AllItems();
    std::vector<uint8_t> any, shorts;
    ASSERT_EQ(UniformScenes_BuildPackage(items, 0, &any), 1);
    // The same item list is written twice, once for context 0 and once for the shorts context.
    ASSERT_EQ(UniformScenes_BuildPackage(items, UNIFORM_SHORTS_CONTEXT, &shorts), 1);
    files.Add("uniforms.iff", any);
    files.Add("shorts.iff", shorts);
    // The first context is known by its file name's hash and the second by the shorts constant;
    // TearDown unloads them by these same values.
    ASSERT_EQ(LoadPackage(&contexts[0], Util_HashString("uniforms.iff", 64), "uniforms.iff", &heap, &work), 1);
    ASSERT_EQ(LoadPackage(&contexts[1], UNIFORM_SHORTS_CONTEXT, "shorts.iff", &heap, &work), 1);
  }
  // Contexts are unloaded while the scene handler is still linked and the device still up, so the
  // base TearDown comes last.
  void TearDown() override {
    Util_UnloadContextByHash(UNIFORM_SHORTS_CONTEXT);
    Util_UnloadContextByHash(Util_HashString("uniforms.iff", 64));
    Gfx_GetSceneResourceHandler()->Unlink();
    REPLAY_DEVICE_TEST::TearDown();
  }

  PACKAGE_FILES files;
  // The contexts are loaded with this heap and work buffer, which as members outlive the unloading
  // in TearDown.
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(512 * 1024);
  KZSTATICCONTEXT contexts[2];
};

TEST_F(UniformContent, TheTablesFindTheWrittenGarments) {
  UNIFORM_MODEL_TABLES& t = PlayerModel_GetUniformModelTables();
  // The tables are reached by reference, so the build below writes the shared ones. Restoring this
  // copy keeps pointers into the packages from staying there after TearDown unloads them.
  const UNIFORM_MODEL_TABLES kept = t;
  PlayerModel_BuildUniformModelTables();
  // The indices are table, cut and body kind; table 0 holds the plain models, 1 the high-detail
  // and 2 the low-detail ones.
  EXPECT_NE(t.jerseys[0][1][2], nullptr) << "jersey_v_fat";
  EXPECT_NE(t.jerseys[1][1][2], nullptr) << "jersey_v_fat_hi_static";
  EXPECT_NE(t.jerseys[2][1][2], nullptr) << "jersey_v_fat_lo_static";
  EXPECT_EQ(t.jerseys[1][5][0], t.jerseys[0][5][0]) << "a classic cut's thin body: the plain name";
  EXPECT_EQ(t.jerseys[3][1][2], nullptr) << "no cloth definition is written";
  EXPECT_NE(t.shorts[0][2][0], nullptr) << "shortsclassicreg";
  EXPECT_NE(t.shorts[2][2][0], nullptr) << "shortsclassicreg_lo_static";
  // Body kinds 0 and 3 share one model in this style, so the pointers are equal.
  EXPECT_EQ(t.shorts[0][2][0], t.shorts[0][2][3]);
  EXPECT_EQ(t.shorts[0][1][1], nullptr) << "style 1 lives in its own context, not loaded here";
  t = kept;
}

// The plain and high-detail garments are drawn through the cloth: each
// mesh holds its cloth's render vertices at the cloth stride, so the cloth
// output lands in it; the low-detail ones stay plain meshes.
TEST_F(UniformContent, TheClothDrawnGarmentsAreMeshesOfTheirClothsVertices) {
  UNIFORM_MODEL_TABLES& t = PlayerModel_GetUniformModelTables();
  const UNIFORM_MODEL_TABLES kept = t;
  PlayerModel_BuildUniformModelTables();
  // Goes from a table entry to the first stream of the first part's model. A null entry, model or
  // buffer set gives null, which the callers assert on instead of crashing.
  const auto stream = [](void* entry) -> const GFX_MODEL_STREAM* {
    auto* scene = static_cast<GFX_SCENE_INSTANCE*>(entry);
    const GFX_MODEL* model = scene ? reinterpret_cast<GFX_SCENE_PART*>(scene->Parts())[0].model.get() : nullptr;
    return model && model->buffer_sets ? model->buffer_sets.get()->streams.get() : nullptr;
  };
  // An ASSERT inside this lambda leaves only the lambda, so the loops below go on to the next
  // garment. Taking the array by reference fixes its length at UNIFORM_TABLES.
  const auto check = [&](void* const (&tables)[UNIFORM_TABLES], const char16_t* cloth_name, const char* what) {
    const cloth_writer::GARMENT g = cloth_writer::ClothWriter_NamedGarment(cloth_name);
    for (int32_t table : {0, 1}) {
      const GFX_MODEL_STREAM* s = stream(tables[table]);
      ASSERT_NE(s, nullptr) << what << " " << table;
      EXPECT_EQ(s->stride, 36u) << what << " " << table;
      // The size ties the mesh to the cloth's vertex count: a cloth of 100 vertices needs exactly
      // 3600 bytes.
      EXPECT_EQ(s->byte_size, 36u * g.vertices.size()) << what << " " << table;
    }
    const GFX_MODEL_STREAM* low = stream(tables[2]);
    ASSERT_NE(low, nullptr) << what;
    EXPECT_NE(low->stride, 36u) << what;
  };
  char16_t name[256];
  for (int32_t cut = 0; cut < UNIFORM_JERSEY_CUTS; ++cut)
    for (int32_t kind = 0; kind < UNIFORM_BODY_KINDS; ++kind) {
      // The plain name serves twice: it names the garment in messages' place of lookup for the
      // cloth, and both the plain and high-detail meshes are measured against that one cloth.
      ASSERT_TRUE(PlayerModel_FormatJerseyModelName(cut, kind, 0, name, 256));
      void* const tables[UNIFORM_TABLES] = {t.jerseys[0][cut][kind], t.jerseys[1][cut][kind], t.jerseys[2][cut][kind],
                                            t.jerseys[3][cut][kind]};
      check(tables, name, "jersey");
    }
  // Style 1 is left out because its models are not in the contexts loaded here.
  for (int32_t style : {0, 2})
    for (int32_t kind = 0; kind < UNIFORM_BODY_KINDS; ++kind) {
      ASSERT_TRUE(PlayerModel_FormatShortsModelName(style, kind, 0, name, 256));
      void* const tables[UNIFORM_TABLES] = {t.shorts[0][style][kind], t.shorts[1][style][kind], t.shorts[2][style][kind],
                                            t.shorts[3][style][kind]};
      check(tables, name, "shorts");
    }
  // The jersey is wider than the shorts and sits above them on the body.
  const cloth_writer::GARMENT jersey = cloth_writer::ClothWriter_NamedGarment(u"jersey_v_reg");
  const cloth_writer::GARMENT shorts = cloth_writer::ClothWriter_NamedGarment(u"shortsreg");
  // Index 1 of a position is the height. The checks use the first jersey vertex and the last
  // shorts vertex, so they depend on the order in which the writer lists them.
  EXPECT_GT(cloth_writer::ClothWriter_RestVertices(jersey).front().position[1], 55.0f);
  EXPECT_LT(cloth_writer::ClothWriter_RestVertices(shorts).back().position[1], -25.0f);
  t = kept;
}

TEST_F(UniformContent, SharedBodiesTakeTheirBlendTargetsAndTheSweatFindsItsAssets) {
  PlayerModel_LoadSharedBodies();
  GFX_SCENE_INSTANCE* plain = PlayerModel_GetSharedBody(1);
  ASSERT_NE(plain, nullptr);
  // The default body's model also serves below to find the morph index for the other kinds.
  const GFX_MODEL* model = reinterpret_cast<GFX_SCENE_PART*>(plain->Parts())[0].model.get();
  ASSERT_NE(model, nullptr);
  // Kind 1 is the default body and has no blend target to check, so it is skipped.
  for (int32_t kind : {0, 2, 3}) {
    GFX_SCENE_INSTANCE* body = PlayerModel_GetSharedBody(kind);
    ASSERT_NE(body, nullptr) << kind;
    EXPECT_NE(body, plain);
    const auto* weights =
        reinterpret_cast<const float*>(reinterpret_cast<GFX_SCENE_PART*>(body->Parts())[0].parameter_values.get());
    const int32_t target = Gfx_FindModelMorph(model, PLAYERMODEL_SHARED_BODY_KINDS[kind]);
    ASSERT_GE(target, 0) << kind;
    // Exactly one of the three weights is 1: a target of 1 gives 0, 1, 0.
    for (int32_t m = 0; m < 3; ++m) EXPECT_EQ(weights[m], m == target ? 1.0f : 0.0f) << kind << " " << m;
  }
  const auto* base =
      reinterpret_cast<const float*>(reinterpret_cast<GFX_SCENE_PART*>(plain->Parts())[0].parameter_values.get());
  EXPECT_EQ(base[0] + base[1] + base[2], 0.0f) << "the default body is the resource, unblended";
  // The body pointers taken above are not used after this; the getter must return null once the
  // bodies are released.
  PlayerModel_ReleaseSharedBodies();
  EXPECT_EQ(PlayerModel_GetSharedBody(0), nullptr);

  // The kind table holds name hashes, and the same values are what the morph lookup above searches
  // for.
  EXPECT_EQ(Util_HashString("skinny", 64), PLAYERMODEL_SHARED_BODY_KINDS[0]);
  EXPECT_EQ(Util_HashString("fat", 64), PLAYERMODEL_SHARED_BODY_KINDS[2]);
  EXPECT_NE(PlayerSweat_GetSprayScene(), nullptr);
  EXPECT_NE(Util_FindResource(KZRESOURCE_DATA_KIND, 0, PLAYERSWEAT_DROPLET_TEXTURE, GFX_TEXTURE_RESOURCE_TYPE, 0,
                              nullptr, 0),
            nullptr);
}

}  // namespace uniform_content_test
