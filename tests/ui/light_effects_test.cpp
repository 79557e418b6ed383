// The arena lights' glows and flares: the name rules, the flicker, the
// flare's placement and strength, and the UI scenes' resolution fade.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "render/resource/texture_handler.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/players/player_texture_writer.h"
#include "render/scene/scene_node.h"
#include "tests/render/scene/scene_fixture.h"
#include "engine/loading/scene_list.h"
#include "engine/memory/window.h"
#include "ui/scene/light_effects.h"
#include "ui/scene/ui_scene_registry.h"

namespace light_effects_test {

using scene_fixture::BOUND_SCENE;

// A bound scene whose lights are named and placed as given.
scene_writer::SCENE Lights(std::initializer_list<const char16_t*> names, const float at[3]) {
  scene_writer::SCENE s;
  for (const char16_t* n : names) {
    scene_writer::ITEM light{n, 0};
    for (int32_t k = 0; k < 3; ++k) light.position[k] = at[k];
    s.items2.push_back(light);
  }
  return s;
}

// Scans the whole table; kind 1 is a glow and kind 2 a flare.
int32_t Count(uint32_t kind) {
  int32_t n = 0;
  for (const GAMETEXT_LIGHT_EFFECT& e : GameText_GetLightEffects().entries) n += e.kind == kind;
  return n;
}

TEST(LightEffects, NamesMakeGlowsAndFlaresByTheFlareMode) {
  GameText_InitLightEffects();
  EXPECT_EQ(GameText_GetLightEffects().glow_size, 800);
  EXPECT_EQ(GameText_GetLightEffects().glow_count, 0) << "no glow textures loaded";
  EXPECT_EQ(GameText_GetLightEffects().glows[0], nullptr);
  struct ROW {
    const char16_t* name;
    int32_t flare_mode;
    int32_t glows, flares;
  };
  // A name holding "light", in any case, makes a glow, and in mode 1 a flare as well. A name
  // holding "flare" makes a flare in mode 0 only, and "light" wins when both are present, so
  // LightFlare gives one glow and no flare.
  const ROW rows[] = {{u"Ceiling_LIGHT_03", 0, 1, 0}, {u"ceiling_light", 1, 1, 1}, {u"FlareRig", 0, 0, 1},
                      {u"FlareRig", 1, 0, 0},         {u"spot", 0, 0, 0},          {u"LightFlare", 0, 1, 0}};
  const float at[3] = {1.0f, 2.0f, 3.0f};
  for (const ROW& r : rows) {
    BOUND_SCENE scene(Lights({r.name}, at));
    ASSERT_EQ(scene.bound, 1);
    ASSERT_EQ(GameText_GetSceneLightCount(scene.block.Scene()), 1);
    GameText_InitLightEffects();
    GameText_SetFlareMode(r.flare_mode);
    GameText_AddSceneLights(scene.block.Scene());
    GameText_AddSceneLights(scene.block.Scene());  // the same scene added twice counts twice
    EXPECT_EQ(Count(1), 2 * r.glows) << static_cast<int>(r.name[0]) << " mode " << r.flare_mode;
    EXPECT_EQ(Count(2), 2 * r.flares);
  }
  GameText_InitLightEffects();
  GameText_SetGlowSize(640);
  BOUND_SCENE one(Lights({u"spot", u"light"}, at));
  GameText_AddSceneLights(one.block.Scene());
  const GAMETEXT_LIGHT_EFFECT& glow = GameText_GetLightEffects().entries[0];
  EXPECT_EQ(glow.size, 640.0f);
  EXPECT_EQ(glow.intensity, 0);
  EXPECT_EQ(glow.position[0], 1.0f);
  EXPECT_EQ(glow.position[2], 3.0f) << "the light's matrix gives its position";
  EXPECT_EQ(glow.position[3], 1.0f);
  GameText_SetFlareMode(1);
  // The table is not emptied first, so it already holds one glow. Thirty lights in mode 1 ask for
  // 60 more entries: 28 of them fill it to 1 + 56 = 57, the 29th puts its glow in the 58th and
  // last slot, and its flare and the whole 30th light are dropped.
  BOUND_SCENE many(Lights(std::initializer_list<const char16_t*>(
                              {u"light", u"light", u"light", u"light", u"light", u"light", u"light", u"light", u"light",
                               u"light", u"light", u"light", u"light", u"light", u"light", u"light", u"light", u"light",
                               u"light", u"light", u"light", u"light", u"light", u"light", u"light", u"light", u"light",
                               u"light", u"light", u"light"}),
                          at));
  GameText_AddSceneLights(many.block.Scene());
  EXPECT_EQ(Count(1) + Count(2), GAMETEXT_LIGHT_EFFECTS) << "a full table drops the rest";
  EXPECT_EQ(Count(1), 30) << "after one glow, a glow and a flare each: the 29th light keeps only its glow";
  EXPECT_EQ(GameText_GetSceneLightCount(nullptr), 0);
  BOUND_SCENE none(scene_writer::SCENE{});
  EXPECT_EQ(GameText_GetSceneLightCount(none.block.Scene()), 0) << "no light array";
  GameText_ClearLightEffects();
  // This scene gave a glow earlier in the test, so a count of 0 comes from the cleared state and
  // not from its names.
  GameText_AddSceneLights(one.block.Scene());
  EXPECT_EQ(Count(1), 0) << "nothing while the effects are cleared (disabled)";
}

TEST(LightEffects, GlowsFlickerWithinTheRange) {
  GameText_InitLightEffects();
  const float at[3] = {};
  BOUND_SCENE scene(Lights({u"light", u"light", u"light", u"light", u"light"}, at));
  // Five lights added four times make 20 glows, so 50 frames give 1000 intensities to judge the
  // range by.
  for (int32_t i = 0; i < 4; ++i) GameText_AddSceneLights(scene.block.Scene());
  GameText_FlickerLights(0.0f);
  EXPECT_EQ(GameText_GetLightEffects().entries[0].intensity, 0) << "a frame time of 0 changes nothing";
  Util_SeedRandom(9);
  // Both start outside the range, so the first glow seen replaces them. With no glow at all, high
  // - low would be -1001 and the spread check would fail.
  int32_t low = 1000, high = -1;
  for (int32_t f = 0; f < 50; ++f) {
    GameText_FlickerLights(1.0f / 60.0f);
    for (const GAMETEXT_LIGHT_EFFECT& e : GameText_GetLightEffects().entries)
      if (e.kind == 1) low = std::min(low, e.intensity), high = std::max(high, e.intensity);
  }
  EXPECT_GE(low, 128);
  EXPECT_LE(high, 150);
  EXPECT_GT(high - low, 15) << "the draws spread over the range";
  // The random generator is shared, so tests that run after this one start from a known seed
  // instead of the state left by these draws.
  Util_SeedRandom(1);
}

TEST(LightEffects, AFlareWeakensAwayFromTheCentre) {
  const float view[4] = {0.0f, 0.0f, 640.0f, 480.0f};
  GAMETEXT_FLARE_QUAD q[GAMETEXT_FLARE_ELEMENTS];
  float a = 0.0f, b = 0.0f;
  ASSERT_EQ(GameText_PlaceFlare(view, 320.0f, 240.0f, 150, 30.0f, q, &a, &b), GAMETEXT_FLARE_ELEMENTS);
  EXPECT_FLOAT_EQ(a, 1.0f) << "at the centre";
  EXPECT_FLOAT_EQ(b, 10.0f);
  EXPECT_FLOAT_EQ(q[0].x, 320.0f);
  EXPECT_EQ(q[0].colour, 0x40E4913Bu) << "full alpha at strength 1";
  // 0.0035714286 is 1 / 280, so the half size expected here is 10 * 8 * 30 = 2400.
  EXPECT_NEAR(q[7].half, 10.0f * 8.0f * 30.0f * 280.0f * 0.0035714286f, 0.01f);
  // Off centre the elements spread along the axis through the centre.
  ASSERT_EQ(GameText_PlaceFlare(view, 220.0f, 240.0f, 150, 30.0f, q, &a, &b), GAMETEXT_FLARE_ELEMENTS);
  EXPECT_GT(q[7].x, 320.0f) << "past the centre on the far side";
  // 280 is 0.4375 of the 640 wide view, the distance at which the strength reaches 0. At 100 from
  // the centre it is 1 - 100 / 280 = 0.643, and the alpha 0x40 becomes 64 * 0.643 = 41.1, cut to
  // 41.
  EXPECT_NEAR(a, 1.0f - 100.0f / 280.0f, 1e-5f);
  EXPECT_EQ(q[0].colour >> 24, static_cast<uint32_t>(0x40 * a));
  // A distance of exactly 280 already gives no elements, so the limit itself is out of reach. The
  // corner in the next check is 400 away.
  EXPECT_EQ(GameText_PlaceFlare(view, 320.0f - 280.0f, 240.0f, 150, 30.0f, q, &a, &b), 0) << "0.4375 widths away";
  EXPECT_EQ(GameText_PlaceFlare(view, 0.0f, 0.0f, 150, 30.0f, q, &a, &b), 0);
  // Init puts the glow size back to 800, which another test changes to 640. The margin is then
  // 400: an x of -399 is inside and -401 outside, and a y of 880 = 480 + 400 lies exactly on the
  // edge, which counts as inside.
  GameText_InitLightEffects();
  const float rect[4] = {0.0f, 0.0f, 640.0f, 480.0f};
  const float inside[2] = {-399.0f, 100.0f}, outside[2] = {-401.0f, 100.0f}, below[2] = {100.0f, 880.0f};
  EXPECT_EQ(GameText_IsInsideView(rect, inside), 1) << "within half the glow size";
  EXPECT_EQ(GameText_IsInsideView(rect, outside), 0);
  EXPECT_EQ(GameText_IsInsideView(rect, below), 1);
}

TEST(LightEffects, TheResolutionFadeFollowsTheDisplayHeight) {
  struct ROW {
    int32_t height;
    float fade;
  };
  // The fade falls in a straight line from 1 at 480 to 0 at 720 and is clamped beyond both ends:
  // 600 gives 1 - 120 / 240 = 0.5.
  const ROW rows[] = {{480, 1.0f}, {360, 1.0f}, {600, 0.5f}, {720, 0.0f}, {1080, 0.0f}};
  for (const ROW& r : rows) EXPECT_FLOAT_EQ(GameText_GetResolutionFade(r.height), r.fade) << r.height;

  scene_writer::SCENE s;
  scene_writer::DEFINITION d;
  d.name_hash = 0x500u;
  d.data_size = 16;
  scene_writer::PARAMETER p;
  p.name_hash = GAMETEXT_RESOLUTION_PARAMETER;
  p.type_hash = 0x0f14fd0cu;
  p.flags = scene_writer::Flags(0, 1);
  p.stride = 16;
  p.format = 0x00c30204u;
  d.parameters.push_back(p);
  s.definitions.push_back(d);
  scene_writer::DEFINITION none;
  none.name_hash = 0x501u;
  none.data_size = 16;
  s.definitions.push_back(none);
  for (int32_t i = 0; i < 2; ++i) {
    scene_writer::NODE n;
    n.name_hash = 0x600u + static_cast<uint32_t>(i);
    n.definition = i;
    n.data.assign(16, 0);
    s.nodes.push_back(n);
  }
  scene_fixture::BOUND_SCENE scene(s);
  ASSERT_EQ(scene.bound, 1);
  scene.Node(0)->change_count = 0;
  const uint32_t other = scene.Node(1)->change_count;
  // Drops nodes remembered from earlier scenes, so that the update further down deals with this
  // scene alone.
  GameText_ForgetResolutionNodes();
  GameText_PrepareUiScene(scene.block.Scene());
  GFX_PARAMETER_HANDLE h{};
  ASSERT_TRUE(Gfx_FindSceneParameter(scene.Node(0), GAMETEXT_RESOLUTION_PARAMETER, &h));
  // -1 lies outside the fade's range of 0 to 1, so a read that stored nothing could not pass for
  // the expected 0.
  float v = -1.0f;
  ASSERT_TRUE(Gfx_ReadParameterFloatsHandle(h, &v, 1));
  EXPECT_FLOAT_EQ(v, GameText_GetResolutionFade(720)) << "the display's height (the default mode)";
  EXPECT_EQ(scene.Node(1)->change_count, other) << "a node without the parameter is left alone";
  const uint32_t changes = scene.Node(0)->change_count;
  GameText_UpdateResolutionFade();
  EXPECT_EQ(scene.Node(0)->change_count, changes) << "an unchanged fade is not written again";
  // The remembered nodes lie in this scene's memory, which goes away when the test ends; left in
  // the list, they would be stale for a later update.
  GameText_ForgetResolutionNodes();
}

// Numbered textures are found in order up to the first missing one, and
// never more than the list holds.
TEST(LightEffects, NumberedTexturesStopAtTheFirstGapAndAtTheCapacity) {
  test_support::ResetResourceRegistry();
  Gfx_RegisterTextureResourceHandler();
  std::vector<PLAYER_TEXTURE_LAYER> layers;
  // flaretest002 is left out on purpose, so 003 exists but lies beyond the gap and must not be
  // found.
  for (const char* n : {"glowtest000", "glowtest001", "glowtest002", "glowtest003", "glowtest004", "flaretest000",
                        "flaretest001", "flaretest003"})
    layers.push_back({n, 4, 1, 0xFFFFFFFFu});
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(PlayerTextureWriter_BuildPackage(layers, &bytes));
  package_test::PACKAGE_FILES files;
  files.Add("numbered.iff", bytes);
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(1 << 16);
  KZSTATICCONTEXT context;
  ASSERT_EQ(package_test::LoadPackage(&context, "NUMBERED_TEST"_kzhash, "numbered.iff", &heap, &work), 1);
  // One slot more than the capacity, for the null that ends the list: finding four textures puts
  // that null in out[4].
  GFX_TEXTURE* out[GAMETEXT_FLARE_TEXTURES + 1] = {};
  const uint32_t glow = Util_HashString("glowtest", KZHASH_NO_LIMIT);
  EXPECT_EQ(GameText_FindNumberedTextures(glow, out, GAMETEXT_GLOW_TEXTURES), 3) << "five exist, three are kept";
  EXPECT_NE(out[2], nullptr);
  EXPECT_EQ(out[3], nullptr) << "the list ends after its capacity";
  EXPECT_EQ(GameText_FindNumberedTextures(glow, out, GAMETEXT_FLARE_TEXTURES), 4);
  const uint32_t flare = Util_HashString("flaretest", KZHASH_NO_LIMIT);
  EXPECT_EQ(GameText_FindNumberedTextures(flare, out, GAMETEXT_FLARE_TEXTURES), 2) << "002 is missing";
  // This slot held a glow texture from the call before, so a null here proves that the search
  // writes the end mark itself.
  EXPECT_EQ(out[2], nullptr);
  context.Unload();
  test_support::ResetResourceRegistry();
}

// A scene list's items by index from its head, none at or past its count.
TEST(UiSceneList, ItemsByIndexUpToTheCount) {
  auto* bytes = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(bytes, nullptr);
  auto* head = reinterpret_cast<KZUI_SCENE_LINKS*>(bytes);
  KZUI_SCENE_LINKS* scenes[3];
  for (int32_t i = 0; i < 3; ++i) scenes[i] = reinterpret_cast<KZUI_SCENE_LINKS*>(bytes + 64 * (i + 1));
  head->next = head, head->prev = head;
  EXPECT_EQ(GameText_GetSceneItem(head, 0), nullptr) << "an empty list";
  for (KZUI_SCENE_LINKS* s : scenes) {  // appended at the end
    // The new item takes the old tail from head->prev before the next line overwrites it. There
    // too the old tail's next has to be set first, or head->prev would already be the new item.
    s->prev = head->prev.get(), s->next = head;
    head->prev->next = s, head->prev = s;
  }
  struct ROW {
    int32_t index;
    void* item;
  };
  // Index 3 equals the count and would come round to the head, which is not an item, so it must
  // give null, as -1 does.
  const ROW rows[] = {{0, scenes[0]}, {2, scenes[2]}, {3, nullptr}, {-1, nullptr}};
  for (const ROW& r : rows) EXPECT_EQ(GameText_GetSceneItem(head, r.index), r.item) << r.index;
  EXPECT_EQ(GameText_GetSceneItem(nullptr, 0), nullptr);
  Window_FreePages(bytes, KZWINDOW_GRANULE);
}

}  // namespace light_effects_test
