// The renderer's half of the text services: scene textures and materials
// by name, texture parameters, the current view's projection, and glyph
// quads drawn through the glyph shader's batches.
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "engine/font/font_services.h"
#include "engine/memory/window.h"
#include "render/command/command_frame.h"
#include "render/device/headless_device.h"
#include "render/scene/scene.h"
#include "render/scene/scene_instance.h"
#include "render/text/text_services.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/primitive_batch.h"
#include "render/view/view.h"
#include "tests/render/command/replay_device_fixture.h"

namespace text_services_test {

namespace {

// A bound scene's records in the address window: two pages of one name
// (the first must win), one texture parameter and a definition whose
// glyph material has one quad in each glyph set.
struct SCENE_FIXTURE {
  GFX_SCENE_INSTANCE scene;
  GFX_SCENE_DEFINITION definitions[2];
  GFX_MATERIAL materials[2];
  GFX_MATERIAL_PART parts[2];
  GFX_GLYPH_GEOMETRY set1[1];
  GFX_GLYPH_GEOMETRY set2[1];
  GFX_TEXTURE textures[3];
  GFX_MATERIAL& material = materials[1];

  void Link() {
    scene.texture_count = 3;
    scene.textures = Window_ToOffset(textures);
    scene.definition_count = 2;
    scene.definitions = Window_ToOffset(definitions);
    // The glyph material is the second of the second definition.
    definitions[1].material_count = 2;
    definitions[1].materials = materials;
    materials[0].name_hash = 0xD4;
    materials[1].name_hash = 0xC3;
    materials[1].part_count_word = 2 << 1;
    materials[1].parts = parts;
    parts[0].constants = Window_ToOffset(set1);
    parts[0].constants_size = sizeof(set1);
    parts[1].constants = Window_ToOffset(set2);
    parts[1].constants_size = sizeof(set2);
  }
};

class TextServices : public ::testing::Test {
 protected:
  void SetUp() override {
    memory = Window_AllocPages(KZWINDOW_GRANULE, 1);
    ASSERT_NE(memory, nullptr);
    f = new (memory) SCENE_FIXTURE{};
    f->textures[0].name_hash = 0xA1;
    f->textures[0].width = 256;
    f->textures[0].height = 128;
    f->textures[1].name_hash = 0xA1;
    f->textures[2].name_hash = 0xB2;
    f->set1[0] = GFX_GLYPH_GEOMETRY{{{0, 0, 0, 0}, {10, 0, 0.5f, 0}, {10, 20, 0.5f, 1}, {0, 20, 0, 1}}};
    f->set2[0] = GFX_GLYPH_GEOMETRY{{{1, 1, 0, 0}, {2, 1, 1, 0}, {2, 2, 1, 1}, {1, 2, 0, 1}}};
    f->Link();
    device = Gfx_CreateHeadlessDevice();
    device->ClearDraws();
    services = Gfx_GetTextServices();
  }
  void TearDown() override {
    Gfx_SetView(nullptr);
    Gfx_DestroyHeadlessDevice();
    Window_FreePages(memory, KZWINDOW_GRANULE);
  }

  void* memory = nullptr;
  SCENE_FIXTURE* f = nullptr;
  GFX_HEADLESS_DEVICE* device = nullptr;
  const KZTEXT_RENDER_SERVICES* services = nullptr;
};

TEST_F(TextServices, SceneObjectsByNameAsWindowReferences) {
  EXPECT_EQ(services->get_capability_value(), KZFONT_CAPABILITY_SET2);
  const uint32_t page = services->find_scene_texture(&f->scene, 0xA1);
  EXPECT_EQ(page, Window_ToOffset(&f->textures[0]));
  EXPECT_EQ(services->find_scene_texture(&f->scene, 0xB2), Window_ToOffset(&f->textures[2]));
  EXPECT_EQ(services->find_scene_texture(&f->scene, 0xDD), 0u);
  EXPECT_EQ(services->find_scene_texture(nullptr, 0xA1), 0u);
  EXPECT_EQ(services->find_scene_material(&f->scene, 0xC3), Window_ToOffset(&f->material));
  EXPECT_EQ(services->find_scene_material(&f->scene, 0xA1), 0u);
  EXPECT_EQ(services->find_scene_material(nullptr, 0xC3), 0u);
  // A record whose bind was refused (still stored) is passed over.
  f->textures[0].flags |= GFX_TEXTURE_UNBOUND;
  EXPECT_EQ(services->find_scene_texture(&f->scene, 0xA1), Window_ToOffset(&f->textures[1]));
  f->textures[0].flags &= ~GFX_TEXTURE_UNBOUND;

  uint32_t w = 0, h = 0;
  ASSERT_EQ(services->get_texture_size(page, &w, &h), 1);
  EXPECT_EQ(w, 256u);
  EXPECT_EQ(h, 128u);
  EXPECT_EQ(services->get_texture_size(0, &w, &h), 0);

  services->set_font_sampler_states(page);
  EXPECT_EQ(f->textures[0].sampler.values[GFX_SAMPLER_ADDRESS_U], GFX_ADDRESS_CLAMP);
  EXPECT_EQ(f->textures[0].sampler.values[GFX_SAMPLER_MIN_FILTER], GFX_FILTER_LINEAR);
  services->set_font_sampler_states(0);  // none: nothing to set
}

TEST_F(TextServices, TextureParametersKeepFourFloatsByHash) {
  const float red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
  const uint32_t page = Window_ToOffset(&f->textures[0]);
  services->set_texture_parameter(page, KZFONT_PARAM_COLOUR, red);
  services->set_texture_parameter(page, KZFONT_PARAM_COLOUR, blue);  // replaces
  float got[4] = {};
  ASSERT_EQ(Gfx_FindTextureParameter(&f->textures[0], KZFONT_PARAM_COLOUR, got), 1);
  EXPECT_EQ(std::memcmp(got, blue, sizeof(got)), 0);
  for (uint32_t hash = 1; hash < GFX_TEXTURE_MAX_PARAMETERS; ++hash)
    EXPECT_EQ(Gfx_SetSceneTextureParameter(&f->textures[0], hash, red), 1);
  EXPECT_EQ(Gfx_SetSceneTextureParameter(&f->textures[0], 99, red), 0);  // full
  EXPECT_EQ(Gfx_FindTextureParameter(&f->textures[0], 99, got), 0);
}

TEST_F(TextServices, ViewProjectionAndViewportOfTheCurrentView) {
  float vp[4][4], viewport[2];
  Gfx_SetView(nullptr);  // whatever view an earlier test left on this buffer's writer
  EXPECT_EQ(services->get_view_projection(vp, viewport), 0);
  GFX_VIEW view;
  Gfx_InitScreenView(&view, nullptr);
  Gfx_SetView(&view);
  ASSERT_EQ(services->get_view_projection(vp, viewport), 1);
  EXPECT_EQ(viewport[0], 1280.0f);
  EXPECT_EQ(viewport[1], 720.0f);
  // A screen view maps target pixels to themselves, half a pixel up-left.
  const float p[4] = {100, 50, 0, 1};
  float clip[4] = {};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) clip[j] += p[i] * vp[i][j];
  EXPECT_NEAR((clip[0] / clip[3] + 1) * 0.5f * 1280.0f, 99.5f, 1e-3);
  EXPECT_NEAR((1 - clip[1] / clip[3]) * 0.5f * 720.0f, 49.5f, 1e-3);
}

// Glyph quads draw through batches of the glyph default shader, replayed
// on a headless device of the test's own.
class GlyphDraw : public replay_device_fixture::REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    Gfx_InitSceneDrawing();
    memory = Window_AllocPages(KZWINDOW_GRANULE, 1);
    ASSERT_NE(memory, nullptr);
    f = new (memory) SCENE_FIXTURE{};
    f->set1[0] = GFX_GLYPH_GEOMETRY{{{0, 0, 0, 0}, {10, 0, 0.5f, 0}, {10, 20, 0.5f, 1}, {0, 20, 0, 1}}};
    f->set2[0] = GFX_GLYPH_GEOMETRY{{{1, 1, 0, 0}, {2, 1, 1, 0}, {2, 2, 1, 1}, {1, 2, 0, 1}}};
    f->Link();
  }
  void TearDown() override {
    // The glyph shader's slot lets go of the test's page.
    GFX_MATERIAL_DESC none{};
    Gfx_ApplyDefaultShader(Gfx_GetDefaultShader(GFX_DEFAULT_GLYPH), &none);
    Gfx_SetView(nullptr);
    Window_FreePages(memory, KZWINDOW_GRANULE);
    REPLAY_DEVICE_TEST::TearDown();
  }
  void* memory = nullptr;
  SCENE_FIXTURE* f = nullptr;
};

TEST_F(GlyphDraw, EachGlyphIsAStripOverItsPageAndBadEntriesDrawNothing) {
  const float origin[4] = {100, 200, 5, 1};
  const float axes[4][4] = {{2, 0, 0, 0}, {0, -2, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  Gfx_ResetBatchStatistics();
  EXPECT_EQ(Gfx_DrawGlyphQuad(&f->material, 1, 0, 0, nullptr, nullptr, 0xFF336699u, origin, axes), 1);
  EXPECT_EQ(Gfx_DrawGlyphQuad(&f->material, 2, 0, 0, nullptr, nullptr, 0xFF336699u, origin, axes), 1);
  EXPECT_EQ(Gfx_DrawGlyphQuad(&f->material, 2, 1, 0, nullptr, nullptr, 0xFF336699u, origin, axes), 0) << "no such quad";
  EXPECT_EQ(Gfx_DrawGlyphQuad(nullptr, 1, 0, 0, nullptr, nullptr, 0xFF336699u, origin, axes), 0);
  EXPECT_EQ(Gfx_GetBatchStatistics()->vertex_bytes, 2 * 4 * 24u);
  Replay();
  const std::vector<GPU_HEADLESS_CALL> draws = Calls(28);
  ASSERT_EQ(draws.size(), 2u);
  for (const GPU_HEADLESS_CALL& d : draws) {
    EXPECT_EQ(d.args[0], 5u);
    EXPECT_EQ(d.args[1], 2u);
  }
  EXPECT_EQ(State().render_states[27], 1u) << "blended";
  EXPECT_EQ(State().sampler_states[0][5], 2u) << "pages sampled linearly";
}

// Both sets (set 3): pixel register 4 turns the second page on and
// register 3 maps set 1's coordinates onto set 2's quad (u doubled here);
// a later one-set glyph turns it off.
TEST_F(GlyphDraw, BothSetsMapOntoSetTwosQuadAndOneSetTurnsTheSecondPageOff) {
  const float origin[4] = {100, 200, 5, 1};
  const float axes[4][4] = {{2, 0, 0, 0}, {0, -2, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  EXPECT_EQ(Gfx_DrawGlyphQuad(&f->material, 3, 0, 0, &f->textures[0], &f->textures[1], 0xFF336699u, origin, axes), 1);
  Replay();
  const float on[4] = {1, 0, 0, 0}, map[4] = {2, 1, 0, 0};
  EXPECT_EQ(std::memcmp(State().pixel_constants[4], on, 16), 0);
  EXPECT_EQ(std::memcmp(State().pixel_constants[3], map, 16), 0);
  NewFrame();
  EXPECT_EQ(Gfx_DrawGlyphQuad(&f->material, 3, 0, 1, &f->textures[0], &f->textures[1], 0xFF336699u, origin, axes), 1)
      << "no such set 2 quad: set 1's page alone";
  EXPECT_EQ(Gfx_DrawGlyphQuad(&f->material, 1, 0, 0, &f->textures[0], nullptr, 0xFF336699u, origin, axes), 1);
  Replay();
  EXPECT_EQ(State().pixel_constants[4][0], 0.0f);
}

}  // namespace

}  // namespace text_services_test
