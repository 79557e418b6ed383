// Coloured and textured primitives of UI drawing through the engine's
// default shaders: vertices (x, y, z, colour, u, v) placed under a 4 x 4
// row-vector matrix (none: as given) in the current view, alpha-blended
// (or added), never alpha-tested. Nothing is drawn without a command
// writer or a shader. Main thread only.
#pragma once
#include <cstdint>

#include "render/scene/materials/default_shader.h"

struct GFX_TEXTURE;
struct KZFONT_DATA;

// Primitive types as the batches take them.
constexpr uint32_t UI_PRIM_LINE_STRIP = 3;
constexpr uint32_t UI_PRIM_TRIANGLE_STRIP = 5;
constexpr uint32_t UI_PRIM_TRIANGLE_FAN = 6;

struct GFX_SCENE_NODE;
// The default shader's node that draws with the texture (none: untextured),
// its texture asked for; null without a shader.
GFX_SCENE_NODE* UiDraw_SelectNode(GFX_TEXTURE* texture, int32_t additive);
// 1 when the vertices went into the frame.
int32_t UiDraw_Primitives(uint32_t type, const GFX_PLAIN_VERTEX* vertices, uint32_t count, GFX_TEXTURE* texture,
                          const float (*matrix)[4], int32_t additive = 0);
// The point (x, y, z, 1) under the matrix (row vectors); null: unchanged.
void UiDraw_Transform(const float (*matrix)[4], float x, float y, float z, float out[3]);
// A loaded texture has no device object until something asks for one: the
// UI asks when it draws one that has none (made where the device lives, it
// shows from a later frame). The font form asks for every page of a font.
void UiDraw_RequestTexture(GFX_TEXTURE* texture);
void UiDraw_RequestFontPages(const KZFONT_DATA* font);
