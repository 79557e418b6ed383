/*
 * Finds textures and materials in a bound scene by a linear walk over their arrays, and reads
 * glyph quads out of a material part's constants; a null scene, array or material gives null or 0.
 */
#include "render/scene/scene.h"

#include "render/resource/texture.h"
#include "render/scene/scene_instance.h"

GFX_TEXTURE* Gfx_FindSceneTexture(const GFX_SCENE_INSTANCE* scene, uint32_t name_hash) {
  // A record its bind refused is no texture.
  auto* textures = scene ? Gfx_ScenePtr<GFX_TEXTURE>(scene->textures) : nullptr;
  for (int32_t i = 0; textures && i < scene->texture_count; ++i)
    if (textures[i].name_hash == name_hash && !(textures[i].flags & GFX_TEXTURE_UNBOUND)) return &textures[i];
  return nullptr;
}

GFX_MATERIAL* Gfx_FindSceneInstanceMaterial(const GFX_SCENE_INSTANCE* scene, uint32_t name_hash) {
  GFX_SCENE_DEFINITION* definitions = scene ? scene->Definitions() : nullptr;
  for (int32_t i = 0; definitions && i < scene->definition_count; ++i) {
    GFX_MATERIAL* materials = definitions[i].materials.get();
    for (uint32_t m = 0; materials && m < definitions[i].material_count; ++m)
      if (materials[m].name_hash == name_hash) return &materials[m];
  }
  return nullptr;
}

uint32_t Gfx_GetGlyphQuads(const GFX_MATERIAL* material, uint32_t set, const GFX_GLYPH_GEOMETRY** quads) {
  *quads = nullptr;
  const GFX_MATERIAL_PART* parts = material ? material->parts.get() : nullptr;
  // Set 1 reads parts[0] and set 2 reads parts[1], so a material with a single part answers 0 for
  // set 2.
  if (!parts || set < 1 || set > 2 || material->PartCount() < set) return 0;
  const GFX_MATERIAL_PART& part = parts[set - 1];
  *quads = Gfx_ScenePtr<const GFX_GLYPH_GEOMETRY>(part.constants);
  // The division drops a partial entry: 200 bytes of constants give 3 quads.
  return *quads ? part.constants_size / sizeof(GFX_GLYPH_GEOMETRY) : 0;
}
