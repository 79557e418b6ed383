// A scene's textures and materials, the least the text code binds to:
// fonts find their page textures, texture parameters and glyph material
// in the scene they arrive with.
//
// A material keeps the glyph quads of the two glyph sets as 64-byte
// geometry entries: four corners of (x, y) in glyph units and (u, v) on
// the page.
#pragma once
#include <cstdint>

struct GFX_TEXTURE;

struct GFX_GLYPH_GEOMETRY {
  float corners[4][4];  // x, y, u, v
};
static_assert(sizeof(GFX_GLYPH_GEOMETRY) == 64, "a glyph quad's geometry entry");

struct GFX_SCENE_MATERIAL {
  uint32_t name_hash;
  uint32_t quad_count[2];  // glyph set 1, glyph set 2
  const GFX_GLYPH_GEOMETRY* quads[2];
};

struct GFX_SCENE {
  uint32_t texture_count;
  GFX_TEXTURE* textures;
  uint32_t material_count;
  GFX_SCENE_MATERIAL* materials;
};

// The scene's first texture (material) whose name hash matches; null for
// none or a null scene.
GFX_TEXTURE* Gfx_FindSceneTexture(GFX_SCENE* scene, uint32_t name_hash);
GFX_SCENE_MATERIAL* Gfx_FindSceneMaterial(GFX_SCENE* scene, uint32_t name_hash);
