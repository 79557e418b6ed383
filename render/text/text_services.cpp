#include "render/text/text_services.h"

#include <cstring>

#include "engine/font/font_services.h"
#include "engine/memory/window.h"
#include "render/command/command_frame.h"
#include "render/device/headless_device.h"
#include "render/scene/scene.h"
#include "render/view/view.h"

namespace text_services_local {

uint32_t ToReference(const void* object) { return object && Window_Contains(object) ? Window_ToOffset(object) : 0; }

template <typename T>
T* FromReference(uint32_t reference) {
  return static_cast<T*>(Window_FromOffset(reference));
}

// Replay: the device keeps the glyph as drawn.
void DrawGlyph(GFX_REPLAY_CONTEXT*, void* data) {
  if (GFX_HEADLESS_DEVICE* device = Gfx_GetDevice()) device->RecordGlyph(*static_cast<const GFX_HEADLESS_GLYPH*>(data));
}

uint32_t GetCapabilityValue() { return Gfx_GetCapabilityValue(); }

uint32_t FindSceneTexture(void* scene, uint32_t name_hash) {
  return ToReference(Gfx_FindSceneTexture(static_cast<GFX_SCENE*>(scene), name_hash));
}

uint32_t FindSceneMaterial(void* scene, uint32_t name_hash) {
  return ToReference(Gfx_FindSceneMaterial(static_cast<GFX_SCENE*>(scene), name_hash));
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
  Gfx_DrawGlyphQuad(FromReference<GFX_SCENE_MATERIAL>(quad->material), quad->glyph_set, quad->quad_index,
                    FromReference<GFX_TEXTURE>(quad->texture), FromReference<GFX_TEXTURE>(quad->texture2),
                    quad->colour, quad->origin, quad->axes);
}

constexpr KZTEXT_RENDER_SERVICES kServices = {
    &GetCapabilityValue, &FindSceneTexture, &FindSceneMaterial, &SetFontSamplerStates,
    &GetTextureSize,     &SetTextureParameter, &GetViewProjection, &DrawGlyphQuad,
};

}  // namespace text_services_local

int Gfx_DrawGlyphQuad(const GFX_SCENE_MATERIAL* material, uint32_t glyph_set, uint32_t quad_index,
                      GFX_TEXTURE* texture, GFX_TEXTURE* texture2, uint32_t colour, const float origin[4],
                      const float axes[4][4]) {
  if (!material || !origin || !axes) return 0;
  const uint32_t set = glyph_set == 2 ? 1 : 0;
  if (!material->quads[set] || quad_index >= material->quad_count[set]) return 0;
  const GFX_GLYPH_GEOMETRY& quad = material->quads[set][quad_index];
  GFX_HEADLESS_GLYPH* glyph = static_cast<GFX_HEADLESS_GLYPH*>(Gfx_AllocFrameMemory(sizeof(GFX_HEADLESS_GLYPH)));
  if (!glyph) return 0;
  glyph->texture = texture;
  glyph->texture2 = texture2;
  glyph->colour = colour;
  glyph->glyph_set = glyph_set;
  for (int c = 0; c < 4; ++c) {
    const float x = quad.corners[c][0], y = quad.corners[c][1];
    for (int j = 0; j < 3; ++j) glyph->corners[c][j] = origin[j] + x * axes[0][j] + y * axes[1][j];
    glyph->uv[c][0] = quad.corners[c][2];
    glyph->uv[c][1] = quad.corners[c][3];
  }
  return Gfx_AddDrawCallback(nullptr, &text_services_local::DrawGlyph, glyph);
}

const KZTEXT_RENDER_SERVICES* Gfx_GetTextServices() { return &text_services_local::kServices; }

void Gfx_InstallTextServices() { Util_SetTextRenderServices(&text_services_local::kServices); }
