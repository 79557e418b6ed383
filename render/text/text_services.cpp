#include "render/text/text_services.h"

#include <cstring>

#include "engine/font/font_services.h"
#include "engine/memory/window.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/device/headless_device.h"
#include "render/resource/mesh_state.h"
#include "render/scene/materials/default_shader.h"
#include "render/scene/materials/material.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/scene.h"
#include "render/scene/scene_instance.h"
#include "render/view/view.h"

namespace text_services_local {

uint32_t ToReference(const void* object) { return object && Window_Contains(object) ? Window_ToOffset(object) : 0; }

template <typename T>
T* FromReference(uint32_t reference) {
  return static_cast<T*>(Window_FromOffset(reference));
}

struct VERTEX {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
static_assert(sizeof(VERTEX) == 24, "the plain layout");

// A font page: its red channel the coverage, sampled linearly and clamped,
// blended by the text colour's alpha.
GFX_MATERIAL_DESC PageDescription(GFX_TEXTURE* texture) {
  GFX_MATERIAL_DESC d{};
  d.texture = texture;
  d.flags = GFX_DESC_ALL_PASSES | 15u << 1;
  d.colour0 = 0xFFFFFFFFu;
  d.colour1 = 0;  // no shadow
  d.alpha_function = 8;
  d.blend_operation = 1;
  d.source_blend = 5;
  d.destination_blend = 6;
  d.min_filter = d.mag_filter = GFX_FILTER_LINEAR;
  d.mip_filter = GFX_FILTER_NONE;
  d.address_u = d.address_v = GFX_ADDRESS_CLAMP;
  return d;
}

uint32_t GetCapabilityValue() { return Gfx_GetCapabilityValue(); }

uint32_t FindSceneTexture(void* scene, uint32_t name_hash) {
  return ToReference(Gfx_FindSceneTexture(static_cast<const GFX_SCENE_INSTANCE*>(scene), name_hash));
}

uint32_t FindSceneMaterial(void* scene, uint32_t name_hash) {
  return ToReference(Gfx_FindSceneInstanceMaterial(static_cast<const GFX_SCENE_INSTANCE*>(scene), name_hash));
}

void SetFontSamplerStates(uint32_t texture) { Gfx_SetFontSamplerStates(FromReference<GFX_TEXTURE>(texture)); }

int GetTextureSize(uint32_t reference, uint32_t* width, uint32_t* height) {
  const GFX_TEXTURE* texture = FromReference<GFX_TEXTURE>(reference);
  if (!texture) return 0;
  if (width) *width = texture->width;
  if (height) *height = texture->height;
  return 1;
}

void SetTextureParameter(uint32_t texture, uint32_t parameter_hash, const float value[4]) {
  Gfx_SetSceneTextureParameter(FromReference<GFX_TEXTURE>(texture), parameter_hash, value);
}

int GetViewProjection(float view_projection[4][4], float viewport[2]) {
  GFX_VIEW* view = Gfx_GetCurrentView();
  if (!view) return 0;
  view->Update();
  std::memcpy(view_projection, view->view_projection.m, sizeof(view->view_projection.m));
  viewport[0] = static_cast<float>(view->device_viewport.width);
  viewport[1] = static_cast<float>(view->device_viewport.height);
  return 1;
}

void DrawGlyphQuad(const KZTEXT_GLYPH_QUAD* quad) {
  Gfx_DrawGlyphQuad(FromReference<GFX_MATERIAL>(quad->material), quad->glyph_set, quad->quad_index,
                    quad->quad_index2, FromReference<GFX_TEXTURE>(quad->texture), FromReference<GFX_TEXTURE>(quad->texture2),
                    quad->colour, quad->origin, quad->axes);
}

constexpr KZTEXT_RENDER_SERVICES kServices = {
    &GetCapabilityValue, &FindSceneTexture, &FindSceneMaterial, &SetFontSamplerStates,
    &GetTextureSize,     &SetTextureParameter, &GetViewProjection, &DrawGlyphQuad,
};

}  // namespace text_services_local

int Gfx_DrawGlyphQuad(const GFX_MATERIAL* material, uint32_t glyph_set, uint32_t quad_index,
                      uint32_t quad_index2, GFX_TEXTURE* texture, GFX_TEXTURE* texture2, uint32_t colour,
                      const float origin[4], const float axes[4][4]) {
  using text_services_local::VERTEX;
  GFX_COMMAND_WRITER* w = Gfx_GetCommandWriter();
  GFX_DEFAULT_SHADER* shader = Gfx_GetDefaultShader(GFX_DEFAULT_GLYPH);
  if (!material || !origin || !axes || !w || !shader) return 0;
  const GFX_GLYPH_GEOMETRY* quads = nullptr;
  const GFX_GLYPH_GEOMETRY* second_quads = nullptr;
  if (quad_index >= Gfx_GetGlyphQuads(material, glyph_set == 2 ? 2 : 1, &quads)) return 0;
  const GFX_GLYPH_GEOMETRY& quad = quads[quad_index];
  const GFX_MATERIAL_DESC d = text_services_local::PageDescription(texture);
  GFX_SCENE_NODE* node = Gfx_ApplyDefaultShader(shader, &d);
  if (GFX_VIEW* view = Gfx_GetCurrentView())
    Gfx_SetViewConstants(w, view);
  else
    Gfx_SetScreenConstants(w, Gfx_GetBackBuffer()->width, Gfx_GetBackBuffer()->height);
  // The second page (pixel registers 3 and 4, stage 1), after the writer's
  // pending entries (the view's constants ran them): set 2's texture
  // coordinates from set 1's across the quad's opposite corners.
  const int both = glyph_set == 3 && texture2 && quad_index2 < Gfx_GetGlyphQuads(material, 2, &second_quads);
  float map[4] = {1, 1, 0, 0};
  const float second[4] = {both ? 1.0f : 0.0f, 0, 0, 0};
  if (both) {
    const GFX_GLYPH_GEOMETRY& other = second_quads[quad_index2];
    for (int k = 0; k < 2; ++k) {
      const float from = quad.corners[2][2 + k] - quad.corners[0][2 + k];
      map[k] = from != 0.0f ? (other.corners[2][2 + k] - other.corners[0][2 + k]) / from : 0.0f;
      map[2 + k] = other.corners[0][2 + k] - quad.corners[0][2 + k] * map[k];
    }
    Gfx_RecordSampler(w, 1, texture2, 0);
  }
  Gfx_SetPixelConstant(w, 3, map, 1);
  Gfx_SetPixelConstant(w, 4, second, 1);
  auto* v = reinterpret_cast<VERTEX*>(Gfx_BeginPrimitives(GFX_DRAW_TRIANGLE_STRIP, Gfx_GetPlainVertexLayout(), node, nullptr));
  if (!v) return 0;
  // The corners run round the quad; a strip takes them as 0, 1, 3, 2.
  constexpr int kStrip[4] = {0, 1, 3, 2};
  for (int i = 0; i < 4; ++i) {
    const float* c = quad.corners[kStrip[i]];
    float p[3];
    for (int j = 0; j < 3; ++j) p[j] = origin[j] + c[0] * axes[0][j] + c[1] * axes[1][j];
    v[i] = VERTEX{p[0], p[1], p[2], colour, c[2], c[3]};
  }
  Gfx_EndPrimitives(4);
  return 1;
}

const KZTEXT_RENDER_SERVICES* Gfx_GetTextServices() { return &text_services_local::kServices; }

void Gfx_InstallTextServices() { Util_SetTextRenderServices(&text_services_local::kServices); }
