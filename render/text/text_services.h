// Glyph quads, and the renderer's half of the text code's services: the
// table of functions that fonts and text layout call (engine/font), filled
// from the headless device, the scene and the current view.
//
// Render objects cross to the engine as 32-bit references: the window
// offset of the texture or material (0 for none, and for objects outside
// the address window).
//
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_MATERIAL;
struct GFX_TEXTURE;
struct KZTEXT_RENDER_SERVICES;

// Draws one glyph quad into the current frame through a batch of the glyph
// default shader over the page texture, in the current view: entry
// quad_index of the material's geometry for glyph set 2 when glyph_set is
// 2, else set 1's, its corners placed at origin + x * axes[0] + y *
// axes[1]. With both sets (glyph_set 3) the quad is set 1's and texture2,
// set 2's page, is sampled too (stage 1) where set 2's entry quad_index2
// maps set 1's texture coordinates: the coverage is the mean of the two
// pages'. 0 when the material has no such entry, or there is no frame or
// shader.
int Gfx_DrawGlyphQuad(const GFX_MATERIAL* material, uint32_t glyph_set, uint32_t quad_index,
                      uint32_t quad_index2, GFX_TEXTURE* texture, GFX_TEXTURE* texture2, uint32_t colour,
                      const float origin[4], const float axes[4][4]);

// The table, and its hand-over to the engine (start-up, once).
const KZTEXT_RENDER_SERVICES* Gfx_GetTextServices();
void Gfx_InstallTextServices();
