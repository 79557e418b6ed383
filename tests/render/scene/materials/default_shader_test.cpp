// The default shaders: which record a description selects and what it
// writes into the record's node.
#include <gtest/gtest.h>

#include <new>

#include "engine/memory/window.h"
#include "render/device/headless_device.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/materials/material.h"
#include "render/scene/materials/texture_slot.h"

namespace default_shader_test {

// Textures in window pages (slots bind only those).
struct WINDOW_TEXTURES {
  static constexpr uint32_t kBytes = 3 * sizeof(GFX_TEXTURE) + 64;
  uint8_t* memory = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
  GFX_TEXTURE* plain = new (memory) GFX_TEXTURE;
  GFX_TEXTURE* cube = new (memory + sizeof(GFX_TEXTURE)) GFX_TEXTURE;
  GFX_TEXTURE* volume = new (memory + 2 * sizeof(GFX_TEXTURE)) GFX_TEXTURE;
  WINDOW_TEXTURES() {
    for (GFX_TEXTURE* t : {plain, cube, volume}) Gfx_CreateTexture(t, GFX_FORMAT_A8R8G8B8, 4, 4, 1, 1, 1, nullptr, 1, 0, nullptr, 0);
    cube->flags = (cube->flags & ~GFX_TEXTURE_KIND_MASK) | GFX_TEXTURE_KIND_CUBE;
    volume->depth = 2;
  }
  ~WINDOW_TEXTURES() {
    for (GFX_TEXTURE* t : {plain, cube, volume}) {
      Gfx_ReleaseTexture(t);
      t->~GFX_TEXTURE();
    }
    Window_FreePages(memory, kBytes);
  }
};

GFX_MATERIAL_DESC Opaque(GFX_TEXTURE* texture) {
  GFX_MATERIAL_DESC d{};
  d.texture = texture;
  d.flags = GFX_DESC_ALL_PASSES | (15u << 1);
  d.colour0 = 0xffffffffu;
  d.alpha_function = 8;
  d.blend_operation = 1;
  d.source_blend = 2;
  d.destination_blend = 1;
  return d;
}

uint32_t State(GFX_SCENE_NODE* node, uint32_t state) {
  GFX_PARAMETER_HANDLE part;
  Gfx_FindScenePart(node, GFX_DEFAULT_MATERIAL, GFX_DEFAULT_PART, &part);
  int found = 0;
  const uint32_t v = Gfx_GetPartRenderState(part, state, &found);
  EXPECT_EQ(found, 1) << state;
  return v;
}

TEST(DEFAULT_SHADERS, TheDescriptionPicksTheRecord) {
  ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
  WINDOW_TEXTURES t;
  const struct {
    GFX_TEXTURE* texture;
    uint32_t flags;
    int32_t variant;
    uint32_t node;
  } cases[] = {
      {nullptr, 0, 0, GFX_DEFAULT_2D},           {t.plain, 0, 0, GFX_DEFAULT_2D},
      {t.cube, 0, 0, GFX_DEFAULT_CUBE},          {t.cube, GFX_DESC_UNTEXTURED, 0, GFX_DEFAULT_2D},
      {t.volume, 0, 0, GFX_DEFAULT_VOLUME},      {t.plain, 0, 1, GFX_DEFAULT_SPECIAL},
  };
  for (const auto& c : cases) {
    GFX_MATERIAL_DESC d = Opaque(c.texture);
    d.flags |= c.flags;
    GFX_SCENE_NODE* node = Gfx_SelectDefaultShader(&d, c.variant);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->name_hash, c.node) << std::hex << c.node;
    Gfx_SetSlotTexture(static_cast<GFX_TEXTURE_SLOT*>(Gfx_GetDefaultShader(c.node)->slot.entry), node->data.get(),
                       nullptr);
  }
  EXPECT_NE(Gfx_GetFallbackNode(), nullptr);
  EXPECT_EQ(Gfx_MakeDefaultShaders(), 1) << "made once";
}

TEST(DEFAULT_SHADERS, BlendingAndAlphaTestFollowTheDescription) {
  ASSERT_EQ(Gfx_MakeDefaultShaders(), 1);
  GFX_MATERIAL_DESC d = Opaque(nullptr);
  GFX_SCENE_NODE* node = Gfx_SelectDefaultShader(&d, 0);
  EXPECT_EQ(State(node, 13), 0u) << "add, one, zero: blending off";
  EXPECT_EQ(State(node, 4), 0u) << "alpha function 8: no alpha test";
  EXPECT_EQ(node->pass_mask, 0xffffffffu);
  const struct {
    uint32_t operation, source, destination, blending;
  } blends[] = {{1, 2, 1, 0}, {1, 5, 6, 1}, {1, 2, 2, 1}, {2, 2, 1, 1}, {1, 1, 1, 1}};
  for (const auto& b : blends) {
    d.blend_operation = b.operation;
    d.source_blend = b.source;
    d.destination_blend = b.destination;
    Gfx_SelectDefaultShader(&d, 0);
    EXPECT_EQ(State(node, 13), b.blending) << b.operation << " " << b.source << " " << b.destination;
    EXPECT_EQ(State(node, 67), b.operation);
    EXPECT_EQ(State(node, 6), b.source);
    EXPECT_EQ(State(node, 7), b.destination);
  }
  d.alpha_function = 5;
  d.flags = (d.flags & 0x00ffffe1u) | 0x80u << 24 | (0x5u << 1) | 0x20;
  d.flags &= ~GFX_DESC_ALL_PASSES;
  Gfx_SelectDefaultShader(&d, 0);
  EXPECT_EQ(State(node, 4), 1u);
  EXPECT_EQ(State(node, 11), 5u);
  EXPECT_EQ(State(node, 10), 0x80u) << "alpha reference from bits 24-31";
  EXPECT_EQ(State(node, 65), 0x5u) << "colour mask from bits 1-4";
  EXPECT_EQ(State(node, 3), 1u) << "state 3 from bit 5";
  EXPECT_EQ(node->pass_mask, 0u) << "flag 0 clear: in no pass";
  // Colour 0 reaches the part's constants as four floats.
  d.colour0 = 0x80ff0000u;
  Gfx_SelectDefaultShader(&d, 0);
  GFX_PARAMETER_HANDLE colour;
  ASSERT_EQ(Gfx_FindSceneParameter(node, GFX_DEFAULT_COLOUR0, &colour), 1);
  float rgba[4] = {};
  Gfx_ReadParameterFloatsHandle(colour, rgba, 4);
  EXPECT_FLOAT_EQ(rgba[0], 1.0f);
  EXPECT_FLOAT_EQ(rgba[1], 0.0f);
  EXPECT_FLOAT_EQ(rgba[2], 0.0f);
  EXPECT_NEAR(rgba[3], 128.0f / 255.0f, 1e-6);
}

}  // namespace default_shader_test
