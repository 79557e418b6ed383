// The bench props over the made-up props package, loaded through the scene
// and texture handlers and drawn on a headless device: each pass shows its
// own meshes, the bottle variant hides its other bottles, and the team and
// uniform dressings bind what the side and its uniform name.
#include "render/playermodel/bench_props.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "render/playermodel/dress/dress_lookup.h"
#include "render/playermodel/player_model.h"
#include "render/resource/texture_handler.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_part.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/players/bench_props_writer.h"

namespace bench_props_test {

using namespace package_test;

uint32_t Context() { return Util_HashString(BENCHPROPS_PACKAGE_NAME, 64); }

TEAMDATA g_teams[2];
UNIFORMDATA g_uniforms[2];
std::vector<std::pair<const GFX_SCENE_NODE*, const TEAMDATA*>> g_coloured;
int32_t g_registered = 0, g_scene_b = 0;

class BenchProps : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    if (!device) return;
    test_support::ResetResourceRegistry();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_RegisterTextureResourceHandler();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(BenchPropsWriter_BuildPackage(&bytes), 1);
    files.Add(BENCHPROPS_PACKAGE_NAME, bytes);
    ASSERT_EQ(LoadPackage(&context, Context(), BENCHPROPS_PACKAGE_NAME, &heap, &work), 1);
    g_coloured.clear();
    g_registered = g_scene_b = 0;
    g_teams[0] = g_teams[1] = TEAMDATA{};
    g_uniforms[0] = g_uniforms[1] = UNIFORMDATA{};
    BENCHPROPS_SERVICES s{};
    s.Main_GetSideTeam = [](int32_t side) -> const TEAMDATA* { return &g_teams[side & 1]; };
    s.Main_GetLoaderSideUniform = [](int32_t side) -> const UNIFORMDATA* { return &g_uniforms[side & 1]; };
    s.GameText_ApplyTeamColours = [](GFX_SCENE_NODE* n, const TEAMDATA* t, int32_t) { g_coloured.emplace_back(n, t); };
    s.Arena_RegisterVenueFxTweakables = [] { ++g_registered; };
    s.Main_SetupBenchSceneB = [](int32_t, GFX_TEXTURE* t, GFX_SCENE_INSTANCE* b) { g_scene_b += t && b ? 1 : 0; };
    BenchProps_SetServices(&s);
    BenchProps_Begin();
    BenchProps_SetEnabled(1);
  }
  void TearDown() override {
    if (device) {
      BenchProps_End();
      BenchProps_SetServices(nullptr);
      HandBackFrame();  // the drawn frame is done before its data goes
      Util_UnloadContextByHash(Context());
      // The props' bindings go before the textures they name.
      if (logo_loaded) Util_UnloadContextByHash(0xfd936591u);
      Gfx_GetSceneResourceHandler()->Unlink();
    }
    REPLAY_DEVICE_TEST::TearDown();
  }
  static GFX_SCENE_INSTANCE* A() { return BenchProps_GetState().scenes[0]; }
  static std::vector<std::u16string> Shown() {
    std::vector<std::u16string> out;
    auto* parts = reinterpret_cast<GFX_SCENE_PART*>(A()->Parts());
    for (int32_t i = 0; i < A()->part_count; ++i)
      if (!(parts[i].flags & GFX_PART_HIDDEN)) out.emplace_back(parts[i].name.get());
    return out;
  }
  size_t DrawnFor(int32_t pass) {
    NewFrame();
    BenchProps_Draw(pass);
    Replay();
    return Calls(27).size();
  }
  static GFX_TEXTURE* Bound(uint32_t material, uint32_t slot) {
    GFX_SCENE_NODE* n = PlayerModel_FindNode(A(), material);
    const GFX_TEXTURE_SLOT* s = n ? Gfx_FindTextureSlot(n->definition.get(), slot) : nullptr;
    if (!s) return nullptr;
    return reinterpret_cast<const GFX_TEXTURE_BINDING*>(n->data.get() + s->binding_offset)->texture.get();
  }
  static GFX_TEXTURE* Item(uint32_t name) {
    return static_cast<GFX_TEXTURE*>(
        Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, GFX_TEXTURE_RESOURCE_TYPE, 0, nullptr, 0));
  }

  PACKAGE_FILES files;
  TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(512 * 1024);
  KZSTATICCONTEXT context;
  KZSTATICCONTEXT logo;
  int32_t logo_loaded = 0;
};

TEST_F(BenchProps, EachPassDrawsItsOwnMeshesAndShadowsNever) {
  BenchProps_Bind(0, 0, Context());
  const BENCHPROPS_STATE& s = BenchProps_GetState();
  ASSERT_NE(A(), nullptr);
  ASSERT_NE(s.scenes[1], nullptr);
  ASSERT_NE(s.scenes[2], nullptr);
  ASSERT_NE(s.texture_d, nullptr);
  EXPECT_EQ(s.dirty, 1);
  BenchProps_Update(0.5f);
  EXPECT_EQ(s.dirty, 0);
  EXPECT_EQ(g_scene_b, 1) << "scene B is set up once, with texture D";
  BenchProps_Update(0.5f);
  EXPECT_EQ(g_scene_b, 1);
  EXPECT_FLOAT_EQ(A()->time, 1.0f) << "an enabled update advances the scenes";

  const size_t reflection_draws = DrawnFor(BENCHPROPS_REFLECTION_PASS);
  EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"bench_reflection", u"water_bottles_reflection",
                                                   u"g3_bottles_reflection"}));
  const size_t plain_draws = DrawnFor(2);
  EXPECT_EQ(Shown(), (std::vector<std::u16string>{u"bench", u"water_bottles", u"g3_bottles", u"g3_cups"}));
  // Every part draws the same bar; B joins the other passes, C every pass.
  ASSERT_GT(reflection_draws, 0u);
  const size_t per_scene = reflection_draws / 4;  // three meshes and C
  EXPECT_EQ(reflection_draws, 4 * per_scene);
  EXPECT_EQ(plain_draws, 6 * per_scene) << "four meshes, B and C";

  BenchProps_SetEnabled(0);
  EXPECT_EQ(DrawnFor(2), 0u);
}

TEST_F(BenchProps, TheBottleVariantHidesTheOtherBottlesAndDrawsFromTheEngineGenerator) {
  Util_SeedRandom(7);
  bool seen[2] = {false, false};
  for (int32_t round = 0; round < 64 && !(seen[0] && seen[1]); ++round) {
    const RANDOM_GENERATOR game = Util_GetGameRandomGenerator();
    const uint64_t engine_last = Util_GetRandomGenerator().last;
    BenchProps_Bind(BENCHPROPS_VENUE_BOTTLES, 0, Context());
    BenchProps_Update(0.0f);
    const int32_t variant = BenchProps_GetState().bottle_variant;
    ASSERT_GE(variant, 0);
    ASSERT_LT(variant, 6);
    EXPECT_NE(Util_GetRandomGenerator().last, engine_last) << "the engine's generator is drawn";
    EXPECT_EQ(Util_GetGameRandomGenerator().last, game.last) << "the match's generator is left alone";
    EXPECT_EQ(Bound(BENCHPROPS_BOTTLE_MATERIAL, BENCHPROPS_PROP_TEXTURE), Item(BENCHPROPS_BOTTLE_TEXTURES[variant]));
    DrawnFor(2);
    const std::vector<std::u16string> shown = variant == 0
                                                  ? std::vector<std::u16string>{u"bench", u"water_bottles"}
                                                  : std::vector<std::u16string>{u"bench", u"g3_bottles", u"g3_cups"};
    EXPECT_EQ(Shown(), shown) << variant;
    DrawnFor(BENCHPROPS_REFLECTION_PASS);
    for (const std::u16string& n : Shown()) EXPECT_NE(n.find(u"reflection"), std::u16string::npos);
    seen[variant == 0 ? 0 : 1] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]) << "both kinds of bottles within 64 draws";
}

TEST_F(BenchProps, TeamDressingBindsTheHomeLogoOnlyForTheHomeSideAndShowsOneNeckStyle) {
  g_uniforms[0].word4 = 3u << 9;  // neck style 3
  g_uniforms[1].word4 = 5u << 9;  // neck style 5: the first style's material
  for (int32_t side : {0, 1}) {
    BenchProps_Bind(BENCHPROPS_VENUE_TEAM, side, Context());
    BenchProps_Update(0.0f);
    // No logo package is loaded: the home side finds no logo and leaves the
    // material alone; the away side takes the default texture, which this
    // package lacks too.
    EXPECT_TRUE(g_coloured.empty()) << side;
    const uint32_t shown = side == 0 ? 0x4c1e452au : 0xe9e4cd03u;
    for (int32_t style = 0; style < 5; ++style) {
      const uint32_t m = BENCHPROPS_NECK_MATERIALS[style];
      GFX_SCENE_NODE* n = PlayerModel_FindNode(A(), m);
      ASSERT_NE(n, nullptr);
      EXPECT_EQ(PlayerDress_IsShown(n), m == shown ? 1 : 0) << side << " " << style;
    }
    GFX_SCENE_NODE* n = PlayerModel_FindNode(A(), shown);
    GFX_PARAMETER_HANDLE h{};
    ASSERT_EQ(Gfx_FindSceneParameter(n, 0x6d878a5fu, &h), 1);
    float v = 0;
    Gfx_ReadParameterFloatsHandle(h, &v, 1);
    EXPECT_FLOAT_EQ(v, 0.655f);
    EXPECT_EQ(n->flags & GFX_NODE_DRAWN_IN_PLACE, 0u);
    EXPECT_EQ(PlayerDress_IsShown(PlayerModel_FindNode(A(), BENCHPROPS_CAREER_MATERIAL)), 0);
  }
}

TEST_F(BenchProps, TheHomeLogoGoesToTheHomeSideAlone) {
  // A logo texture under the home logo context: the props package's label
  // texture registered again under that context's name.
  std::vector<uint8_t> bytes;
  std::vector<UNIFORM_CONTENT_ITEM> items = BenchPropsWriter_Items();
  std::vector<UNIFORM_CONTENT_ITEM> logo_items;
  for (UNIFORM_CONTENT_ITEM& i : items)
    if (i.name_hash == BENCHPROPS_TEXTURE_D) {
      i.name_hash = BENCHPROPS_LOGO_TEXTURE;
      logo_items.push_back(i);
    }
  ASSERT_EQ(UniformScenes_BuildPackage(logo_items, 0, &bytes), 1);
  files.Add("homelogo.iff", bytes);
  ASSERT_EQ(LoadPackage(&logo, 0xfd936591u, "homelogo.iff", &heap, &work), 1);
  logo_loaded = 1;
  g_teams[0].team_id = 3;
  for (int32_t side : {0, 1}) {
    g_coloured.clear();
    BenchProps_Bind(BENCHPROPS_VENUE_TEAM, side, Context());
    BenchProps_Update(0.0f);
    if (side == 0) {
      ASSERT_EQ(g_coloured.size(), 1u);
      EXPECT_EQ(g_coloured[0].second, &g_teams[0]);
      EXPECT_NE(Bound(BENCHPROPS_LOGO_MATERIAL, BENCHPROPS_PROP_TEXTURE), nullptr);
    } else {
      EXPECT_TRUE(g_coloured.empty()) << "the away side's default texture is not in this set";
    }
  }
}

// The home logo's package unloaded before the props that bind its texture
// (this fixture's device installs no texture module): the logo material
// names no texture from then on, and the props still draw and unload.
TEST_F(BenchProps, ALogoPackageUnloadedBeforeThePropsLeavesTheirMaterialNamingNone) {
  std::vector<uint8_t> bytes;
  std::vector<UNIFORM_CONTENT_ITEM> logo_items;
  for (UNIFORM_CONTENT_ITEM& i : BenchPropsWriter_Items())
    if (i.name_hash == BENCHPROPS_TEXTURE_D) {
      i.name_hash = BENCHPROPS_LOGO_TEXTURE;
      logo_items.push_back(i);
    }
  ASSERT_EQ(UniformScenes_BuildPackage(logo_items, 0, &bytes), 1);
  files.Add("homelogo.iff", bytes);
  ASSERT_EQ(LoadPackage(&logo, 0xfd936591u, "homelogo.iff", &heap, &work), 1);
  g_teams[0].team_id = 3;
  BenchProps_Bind(BENCHPROPS_VENUE_TEAM, 0, Context());
  BenchProps_Update(0.0f);
  ASSERT_NE(Bound(BENCHPROPS_LOGO_MATERIAL, BENCHPROPS_PROP_TEXTURE), nullptr);
  Util_UnloadContextByHash(0xfd936591u);
  EXPECT_EQ(Bound(BENCHPROPS_LOGO_MATERIAL, BENCHPROPS_PROP_TEXTURE), nullptr);
  EXPECT_GT(DrawnFor(1), 0u);
}

TEST_F(BenchProps, TheUniformVenueDressesInsideItsOwnTweakablesAndBindFindsNothingElsewhere) {
  g_uniforms[1].word4 = 2u << 9;
  BenchProps_Bind(BENCHPROPS_VENUE_UNIFORM, 1, Context());
  BenchProps_Update(0.0f);
  EXPECT_EQ(g_registered, 1);
  EXPECT_EQ(PlayerDress_IsShown(PlayerModel_FindNode(A(), 0xa784be6au)), 1);
  EXPECT_EQ(PlayerDress_IsShown(PlayerModel_FindNode(A(), 0xe9e4cd03u)), 0);
  // Another venue kind dresses nothing.
  g_registered = 0;
  BenchProps_Bind(7, 0, Context());
  BenchProps_Update(0.0f);
  EXPECT_EQ(g_registered, 0);
  // A context without the scenes keeps nothing dirty.
  BenchProps_Bind(BENCHPROPS_VENUE_TEAM, 0, 0x1234u);
  EXPECT_EQ(A(), nullptr);
  EXPECT_EQ(BenchProps_GetState().dirty, 0);
  BenchProps_Update(0.0f);
  EXPECT_EQ(DrawnFor(2), 0u);
}

}  // namespace bench_props_test

