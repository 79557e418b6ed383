// A scene's textures and materials as the text code binds to them: fonts
// find their page textures and texture parameters among the scene's
// 240-byte texture records and their glyph material among the materials of
// the scene's definitions.
//
// A glyph material keeps the quads of glyph set 1 in its first part's
// static constants and those of set 2 in its second part's, as 64-byte
// geometry entries: four corners of (x, y) in glyph units and (u, v) on
// the page.
#pragma once
#include <cstdint>

struct GFX_MATERIAL;
struct GFX_SCENE_INSTANCE;
struct GFX_TEXTURE;

struct GFX_GLYPH_GEOMETRY {
  float corners[4][4];  // x, y, u, v
};
static_assert(sizeof(GFX_GLYPH_GEOMETRY) == 64, "a glyph quad's geometry entry");

// The bound scene's first texture (material) whose name hash matches; null
// for none or a null scene. A texture record its bind refused is passed
// over.
GFX_TEXTURE* Gfx_FindSceneTexture(const GFX_SCENE_INSTANCE* scene, uint32_t name_hash);
GFX_MATERIAL* Gfx_FindSceneInstanceMaterial(const GFX_SCENE_INSTANCE* scene, uint32_t name_hash);
// The quads of glyph set `set` (1 or 2) of a bound material and their
// count; 0 when its part has none.
uint32_t Gfx_GetGlyphQuads(const GFX_MATERIAL* material, uint32_t set, const GFX_GLYPH_GEOMETRY** quads);
