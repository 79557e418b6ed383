/*
 * Draws UI vertices through the default shader and gets the textures they need onto the device.
 * UiDraw_Primitives selects a node, opens a batch, writes the transformed vertices into it and
 * closes it with the count. Selecting a node also requests its texture, so a texture's first draw
 * starts its creation.
 */
#include "ui/scene/ui_primitives.h"

#include "engine/font/font.h"
#include "engine/memory/window.h"
#include "render/command/module_data.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/scene/primitive_batch.h"

void UiDraw_RequestTexture(GFX_TEXTURE* texture) {
  // State 1: the record is set up and no creation is posted yet.
  if (texture && Gfx_GetGpuResourceState(&texture->device) == 1) Gfx_RequestGpuObject(&texture->device, 0, nullptr);
}

void UiDraw_RequestFontPages(const KZFONT_DATA* font) {
  if (!font) return;
  for (int set = 0; set < 2; ++set) {
    // Set without a page array is passed over by the loop condition, and a zero entry is a page
    // with no texture.
    const uint32_t* pages = font->page_textures[set].get();
    for (uint32_t i = 0; pages && i < font->page_count[set]; ++i)
      if (pages[i]) UiDraw_RequestTexture(static_cast<GFX_TEXTURE*>(Window_FromOffset(pages[i])));
  }
}

void UiDraw_Transform(const float (*m)[4], float x, float y, float z, float out[3]) {
  if (!m) {
    out[0] = x;
    out[1] = y;
    out[2] = z;
    return;
  }
  // The fourth matrix row is the translation: with rows (1,0,0,0), (0,-1,0,0), (0,0,1,0),
  // (0,0,-3,1), the point (3, 4, 1) becomes (3, -4, -2).
  for (int j = 0; j < 3; ++j) out[j] = x * m[0][j] + y * m[1][j] + z * m[2][j] + m[3][j];
}

GFX_SCENE_NODE* UiDraw_SelectNode(GFX_TEXTURE* texture, int32_t additive) {
  UiDraw_RequestTexture(texture);
  GFX_MATERIAL_DESC d{};
  d.texture = texture;
  d.flags = GFX_DESC_ALL_PASSES | 15u << 1 | (texture ? 0u : GFX_DESC_UNTEXTURED);
  d.colour0 = 0xFFFFFFFFu;
  d.alpha_function = 8;
  d.blend_operation = 1;
  d.source_blend = 5;
  d.destination_blend = additive ? 2u : 6u;
  return Gfx_SelectDefaultShader(&d, 0);
}

int32_t UiDraw_Primitives(uint32_t type, const GFX_PLAIN_VERTEX* vertices, uint32_t count, GFX_TEXTURE* texture,
                          const float (*matrix)[4], int32_t additive) {
  if (!vertices || count == 0 || !Gfx_GetCommandWriter()) return 0;
  GFX_SCENE_NODE* node = UiDraw_SelectNode(texture, additive);
  if (!node) return 0;
  auto* v = reinterpret_cast<GFX_PLAIN_VERTEX*>(Gfx_BeginPrimitives(type, Gfx_GetPlainVertexLayout(), node, nullptr));
  if (!v) return 0;
  for (uint32_t i = 0; i < count; ++i) {
    // The whole vertex is copied first for its colour and texture coordinates, then its position
    // is overwritten.
    v[i] = vertices[i];
    float p[3];
    UiDraw_Transform(matrix, vertices[i].x, vertices[i].y, vertices[i].z, p);
    v[i].x = p[0];
    v[i].y = p[1];
    v[i].z = p[2];
  }
  Gfx_EndPrimitives(count);
  return 1;
}
