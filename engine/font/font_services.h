// What fonts and text layout need of the renderer. The engine stands below
// the render area, so the renderer hands these down at start-up as one
// table of functions (Util_SetTextRenderServices); tests hand down their
// own. Without a table a font binds with no textures, no material and
// glyph set 1 only, and drawing draws nothing; measuring needs none of it.
//
// Render objects that a font record keeps (page textures, texture
// parameters, the material) are 32-bit references that the renderer hands
// out and takes back; 0 is none. Main thread only.
#pragma once
#include <cstdint>

// Capability value from which glyph set 2 (and the second texture
// parameter) is usable.
constexpr uint32_t KZFONT_CAPABILITY_SET2 = 768;

// Scene parameters that the font code sets on textures.
constexpr uint32_t KZFONT_PARAM_COLOUR = 0x611CEFED;        // the text colour, four floats
constexpr uint32_t KZFONT_PARAM_TEXTURE_SIZE = 0x2891D1EA;  // width, height, 1/width, 1/height

// One glyph's quad. The quad's corners come from entry quad_index of the
// glyph set's geometry in the material (64-byte entries); they are placed
// at origin along the axes.
struct KZTEXT_GLYPH_QUAD {
  uint32_t material;
  uint32_t glyph_set;   // 1 or 2; 3 draws with both texture parameters bound
  uint32_t quad_index;  // in set 1, or in set 2 when glyph_set is 2
  uint32_t quad_index2;  // set 2's quad of the glyph when glyph_set is 3
  uint32_t texture;     // the page texture of the set drawn (set 1's when both)
  uint32_t texture2;    // set 2's page texture when glyph_set is 3, else 0
  uint32_t colour;      // 0xAARRGGBB
  float origin[4];      // the quad's origin in world space
  float axes[4][4];     // transform rows: horizontal, vertical, depth (scaled), translation
};

struct KZTEXT_RENDER_SERVICES {
  // The graphics device's capability value.
  uint32_t (*get_capability_value)();
  // The scene's first texture whose name hash matches; 0 for none
  // (Gfx_FindSceneTexture). Texture parameters are found the same way.
  uint32_t (*find_scene_texture)(void* scene, uint32_t name_hash);
  // The scene's material of that name hash; 0 for none.
  uint32_t (*find_scene_material)(void* scene, uint32_t name_hash);
  // Applies the sampler states of a font page.
  void (*set_font_sampler_states)(uint32_t texture);
  // 1 with the texture's size in texels.
  int (*get_texture_size)(uint32_t texture, uint32_t* width, uint32_t* height);
  // Sets a four-float parameter of a texture (Gfx_SetSceneTextureParameter).
  void (*set_texture_parameter)(uint32_t texture, uint32_t parameter_hash, const float value[4]);
  // The current view's world-to-clip matrix (row vectors, translation in
  // row 3) and its viewport's width and height in pixels; 0 without a view.
  int (*get_view_projection)(float view_projection[4][4], float viewport[2]);
  // Draws one glyph quad into the current frame.
  void (*draw_glyph_quad)(const KZTEXT_GLYPH_QUAD* quad);
};

// The table stays the caller's; null hands the services back to nothing.
void Util_SetTextRenderServices(const KZTEXT_RENDER_SERVICES* services);
const KZTEXT_RENDER_SERVICES* Util_GetTextRenderServices();
